/*
 * Plays left drags, left clicks and right clicks on a window through a played pointer that each
 * call makes for itself. Moves are relative, so a hand goes on from where the program's warps left
 * the pointer; just a drag's aim is an absolute point. The caller's callbacks run the program's
 * waiting work between the pointer's events, and their order around press and release decides what
 * the program sees.
 */
#include "tests/ui/random_walk/walk_played_drags.h"

#include <utility>

#include "tests/support/played_pointer.h"

namespace drelk::testing_support {

int PlayDrags(WindowHandle window, int x, int y, const std::vector<PlayedDrag>& drags,
              const std::function<void(std::function<void()>)>& duringPress, const std::function<void()>& flush, const std::function<void()>& held) {
  test::PlayedPointer pointer(window, x, y);
  pointer.MoveBy(0, 0);
  flush();
  for (const PlayedDrag& drag : drags) {
    if (drag.aim) {
      pointer.MoveTo(drag.aim->x, drag.aim->y);
      flush();
    }
    // As the pointer's DragBy, with a look at the board while the button is
    // still held after the last motion.
    const int steps = drag.steps < 1 ? 1 : drag.steps;
    // Each step is the difference of two rounded running totals, so the steps add up to exactly dx
    // and dy: dx 10 in 3 steps goes 3, 3, 4.
    auto step = [&pointer, &drag, steps](int i) {
      pointer.MoveBy(drag.dx * i / steps - drag.dx * (i - 1) / steps, drag.dy * i / steps - drag.dy * (i - 1) / steps);
    };
    int next = 1;
    if (duringPress) {
      // The queued motion is step 1, so the loop after the press begins at 2. It refers to this
      // pointer and drag and has to run while both still live.
      duringPress([step] { step(1); });
      next = 2;
    }
    pointer.Press(test::PlayedPointer::kLeft);
    for (int i = next; i <= steps; ++i) step(i);
    pointer.DeliverWarpMotion();
    if (held) held();
    pointer.Release(test::PlayedPointer::kLeft);
    flush();
    pointer.DeliverWarpMotion();
    flush();
  }
  return pointer.Warps();
}

std::vector<PixelPoint> PlayClicks(WindowHandle window, PixelPoint start, const std::vector<PixelPoint>& moves,
                                   const std::function<void(std::function<void()>)>& duringPress,
                                   const std::function<void()>& flush,
                                   const std::function<void(std::size_t)>& beforePress) {
  return PlayClicks(
      window, start, moves.size(), [&moves](std::size_t i, PixelPoint) { return moves[i]; }, duringPress, flush,
      beforePress);
}

std::vector<PixelPoint> PlayClicks(WindowHandle window, PixelPoint start, std::size_t count,
                                   const std::function<PixelPoint(std::size_t, PixelPoint)>& move,
                                   const std::function<void(std::function<void()>)>& duringPress,
                                   const std::function<void()>& flush,
                                   const std::function<void(std::size_t)>& beforePress) {
  test::PlayedPointer pointer(window, start.x, start.y);
  std::vector<PixelPoint> clicked;
  for (std::size_t i = 0; i < count; ++i) {
    // The position handed to `move` already holds the warps of the click before.
    const PixelPoint by = move(i, PixelPoint{pointer.X(), pointer.Y()});
    pointer.MoveBy(by.x, by.y);
    flush();
    pointer.DeliverWarpMotion();
    if (beforePress) beforePress(i);
    // Noted before the press, so a warp the click itself causes does not count.
    clicked.push_back(PixelPoint{pointer.X(), pointer.Y()});
    // The release is queued ahead of the press, since the press may not return until it comes.
    // Unlike in PlayDrags, `duringPress` is called untested and must be set.
    duringPress([&pointer] { pointer.Release(test::PlayedPointer::kLeft); });
    pointer.Press(test::PlayedPointer::kLeft);
    flush();
    pointer.DeliverWarpMotion();
    flush();
  }
  return clicked;
}

int PlayRightClicks(WindowHandle window, PixelPoint at, int most, const std::function<bool()>& more,
                    const std::function<void()>& flush) {
  test::PlayedPointer pointer(window, at.x, at.y);
  pointer.MoveBy(0, 0);
  flush();
  // `most` is tested before `more()`, which is asked anew once the last click's work is flushed.
  int clicks = 0;
  // A right press starts no wait of the program: the release follows it.
  for (; clicks < most && more(); ++clicks) {
    pointer.Press(test::PlayedPointer::kRight);
    pointer.Release(test::PlayedPointer::kRight);
    flush();
    pointer.DeliverWarpMotion();
    flush();
  }
  return clicks;
}

}  // namespace drelk::testing_support
