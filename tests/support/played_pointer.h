#pragma once

#include <cstdint>
#include <functional>

#include "platform/form.h"
#include "platform/mouse_pointer.h"
#include "platform/native_window.h"

namespace drelk::test {

// The mouse pointer played as the X server plays it. It holds the pointer's
// place on the screen; the program's warps (ShiftMousePointer,
// MovePointerToClientPoint) move that place, and a warp reports a motion
// there, delivered before the next event of the hand. The hand moves the
// pointer by relative steps from wherever it now is, whatever the program
// did to it, and every motion, press and release reaches the window at the
// pointer's place then. Points are the window's client pixels; the window is
// a child window (its box on the screen is its client area).
//
// While an instance lives it is the pointer the program sees; the previous
// pointer comes back when it goes. A motion made while the program waits
// inside a press is played from that wait (the caller's wait seam).
class PlayedPointer {
 public:
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;
  static constexpr int kMiddle = 16;

  // The pointer starts over client point (x, y), without a motion.
  PlayedPointer(WindowHandle window, int x, int y);
  ~PlayedPointer();
  PlayedPointer(const PlayedPointer&) = delete;
  PlayedPointer& operator=(const PlayedPointer&) = delete;

  // The hand: one motion event at the pointer's new place.
  void MoveBy(int dx, int dy);
  // The hand carried to a client point (one motion there), to aim.
  void MoveTo(int x, int y);
  void Press(int button = kLeft);
  void Release(int button = kLeft);
  // Queues a batch to run during the program's next wait (the caller's
  // wait seam, e.g. the fixture's DuringNextWait).
  using WaitQueue = std::function<void(std::function<void()>)>;
  // Press, `steps` motions adding up to (dx, dy), release. The first motion
  // is made during the press's wait when `duringPress` is given (a left
  // press waits before it picks and starts a drag), the rest after it.
  void DragBy(int dx, int dy, int steps, const WaitQueue& duringPress, int button = kLeft);
  // Modifier sum (Ctrl 1, Shift 2, Alt 4) sent with the following events.
  void SetModifiers(int modifiers) { modifiers_ = modifiers; }
  // Whether a warp reports a motion (as X does); on by default.
  void SetWarpsReportMotion(bool report) { warpsReportMotion_ = report; }
  // Delivers the motion a warp left pending, if any.
  void DeliverWarpMotion();

  // The pointer's place in the window's client pixels.
  int X() const;
  int Y() const;
  int Warps() const { return warps_; }

 private:
  static void Shift(std::int32_t dx, std::int32_t dy);
  static ScreenPoint Position();
  void ClientOrigin(int& x, int& y) const;
  void SendMotion();

  WindowHandle window_;
  int screenX_ = 0;
  int screenY_ = 0;
  int held_ = 0;
  int modifiers_ = 0;
  int warps_ = 0;
  bool warpsReportMotion_ = true;
  bool warpMotionPending_ = false;
  PlayedPointer* previousPlayed_ = nullptr;
  PointerShiftFunction previousShift_ = nullptr;
  PointerPositionFunction previousPosition_ = nullptr;
};

}  // namespace drelk::test
