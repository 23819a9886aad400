#include "tests/ui/random_walk/walk_played_drags.h"

#include <utility>

#include "tests/support/played_pointer.h"

namespace drelk::testing_support {

int PlayDrags(WindowHandle window, int x, int y, const std::vector<PlayedDrag>& drags,
              const std::function<void(std::function<void()>)>& duringPress, const std::function<void()>& flush) {
  test::PlayedPointer pointer(window, x, y);
  pointer.MoveBy(0, 0);
  flush();
  for (const PlayedDrag& drag : drags) {
    if (drag.aim) {
      pointer.MoveTo(drag.aim->x, drag.aim->y);
      flush();
    }
    pointer.DragBy(drag.dx, drag.dy, drag.steps, duringPress);
    flush();
    pointer.DeliverWarpMotion();
    flush();
  }
  return pointer.Warps();
}

}  // namespace drelk::testing_support
