#pragma once
// Left drags with the pointer as the X server plays it (the program's warps
// move it, the hand goes on from where it then is), kept apart from the
// window's form header, whose pointer seam shares a name with the one the
// played pointer installs.

#include <functional>
#include <optional>
#include <vector>

#include "core/point.h"
#include "platform/native_window.h"

namespace drelk::testing_support {

struct PlayedDrag {
  int dx = 0;
  int dy = 0;
  int steps = 1;
  // Where the hand aims before it presses (client pixels), when it does.
  std::optional<PixelPoint> aim = {};
};

// Rests the pointer on client point (x, y), then plays the drags one after
// the other from wherever the pointer then is; `duringPress` queues a motion
// for the press's wait, `flush` runs what the program's waits left. Gives the
// number of the program's warps. `held` runs after each drag's last motion,
// before its release.
int PlayDrags(WindowHandle window, int x, int y, const std::vector<PlayedDrag>& drags,
              const std::function<void(std::function<void()>)>& duringPress, const std::function<void()>& flush,
              const std::function<void()>& held = {});

// Left clicks with the pointer as the X server plays it: it rests on client
// point `start`; before the i-th click the hand moves by moves[i] from
// wherever the pointer then is, `beforePress(i)` runs, and the release comes
// during the press's wait (`duringPress`). Gives where each click landed.
std::vector<PixelPoint> PlayClicks(WindowHandle window, PixelPoint start, const std::vector<PixelPoint>& moves,
                                   const std::function<void(std::function<void()>)>& duringPress,
                                   const std::function<void()>& flush,
                                   const std::function<void(std::size_t)>& beforePress = {});
// The same, with the i-th move chosen from where the pointer then is (after
// the program's warps): `count` clicks.
std::vector<PixelPoint> PlayClicks(WindowHandle window, PixelPoint start, std::size_t count,
                                   const std::function<PixelPoint(std::size_t, PixelPoint)>& move,
                                   const std::function<void(std::function<void()>)>& duringPress,
                                   const std::function<void()>& flush,
                                   const std::function<void(std::size_t)>& beforePress = {});

// Right clicks with the pointer as the X server plays it: the hand rests on
// client point `at`, then clicks where the pointer is, as long as `more()`
// says and at most `most` times; the program's warps move the pointer
// between the clicks. Gives the number of clicks.
int PlayRightClicks(WindowHandle window, PixelPoint at, int most, const std::function<bool()>& more,
                    const std::function<void()>& flush);

}  // namespace drelk::testing_support
