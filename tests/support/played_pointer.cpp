/*
 * Plays the mouse for a window by keeping the pointer's place in screen coordinates and sending
 * each step of the hand as an event in client pixels. The installed hooks are static functions and
 * find the live instance through one global pointer. Client points are worked out from the
 * window's box at each use, so they follow a window that moves.
 */
#include "tests/support/played_pointer.h"

#include "platform/input_driver.h"

namespace drelk::test {
namespace {

PlayedPointer* gPlayed = nullptr;

}  // namespace

// Each instance saves what it replaces, so nested instances must end in the reverse order of their
// making.
PlayedPointer::PlayedPointer(WindowHandle window, int x, int y) : window_(window) {
  int ox = 0;
  int oy = 0;
  ClientOrigin(ox, oy);
  screenX_ = ox + x;
  screenY_ = oy + y;
  previousPlayed_ = gPlayed;
  gPlayed = this;
  previousShift_ = InstallPointerShift(&PlayedPointer::Shift);
  previousPosition_ = InstallPointerPosition(&PlayedPointer::Position);
}

PlayedPointer::~PlayedPointer() {
  InstallPointerPosition(previousPosition_);
  InstallPointerShift(previousShift_);
  gPlayed = previousPlayed_;
}

void PlayedPointer::Shift(std::int32_t dx, std::int32_t dy) {
  if (gPlayed == nullptr) return;
  gPlayed->screenX_ += dx;
  gPlayed->screenY_ += dy;
  ++gPlayed->warps_;
  // Several warps before the next event merge into one pending motion, though each is counted.
  if (gPlayed->warpsReportMotion_) gPlayed->warpMotionPending_ = true;
}

ScreenPoint PlayedPointer::Position() {
  if (gPlayed == nullptr) return {};
  return {gPlayed->screenX_, gPlayed->screenY_};
}

void PlayedPointer::ClientOrigin(int& x, int& y) const {
  WindowBox box;
  if (!GetWindowBox(window_, box)) box = WindowBox{};
  x = box.left;
  y = box.top;
}

int PlayedPointer::X() const {
  int ox = 0;
  int oy = 0;
  ClientOrigin(ox, oy);
  return screenX_ - ox;
}

int PlayedPointer::Y() const {
  int ox = 0;
  int oy = 0;
  ClientOrigin(ox, oy);
  return screenY_ - oy;
}

void PlayedPointer::SendMotion() { SendMouseMove(window_, X(), Y(), held_, modifiers_); }

void PlayedPointer::DeliverWarpMotion() {
  if (!warpMotionPending_) return;
  // Cleared before sending, so a warp made while the window handles this motion stays pending for
  // the next event.
  warpMotionPending_ = false;
  SendMotion();
}

void PlayedPointer::MoveBy(int dx, int dy) {
  DeliverWarpMotion();
  screenX_ += dx;
  screenY_ += dy;
  SendMotion();
}

void PlayedPointer::MoveTo(int x, int y) { MoveBy(x - X(), y - Y()); }

void PlayedPointer::Press(int button) {
  DeliverWarpMotion();
  // Changed before sending: a press reports its own button as held, a release does not.
  held_ |= button;
  SendMouseButton(window_, MouseAction::kPress, button, X(), Y(), held_, modifiers_);
}

void PlayedPointer::Release(int button) {
  DeliverWarpMotion();
  held_ &= ~button;
  SendMouseButton(window_, MouseAction::kRelease, button, X(), Y(), held_, modifiers_);
}

void PlayedPointer::DragBy(int dx, int dy, int steps, const WaitQueue& duringPress, int button) {
  if (steps < 1) steps = 1;
  // The share of the path made by the i-th motion.
  auto step = [=, this](int i) {
    // Differences of running totals lose nothing to rounding: 10 in 3 steps gives 3, 3 and 4.
    MoveBy(dx * i / steps - dx * (i - 1) / steps, dy * i / steps - dy * (i - 1) / steps);
  };
  int next = 1;
  if (duringPress) {
    duringPress([step] { step(1); });
    next = 2;
  }
  Press(button);
  for (int i = next; i <= steps; ++i) step(i);
  Release(button);
}

}  // namespace drelk::test
