#pragma once

#include <cstdint>

#include "core/point.h"

// Where the drawing board's mouse, wheel and key input enters the canvas
// logic: it pans and zooms itself, snaps the pointer to the cursor grid, tells
// clicks, picks, drags and area selections apart and hands the rest to the
// command controller.
namespace drelk {

// Flags that carry a gesture from one handler to the next.
struct CanvasButtonState {
  std::int32_t rightDown = 0;
  std::int32_t leftDown = 0;
  std::int32_t moved = 0;
  std::int32_t doubleClick = 0;
};

class CanvasInput {
 public:
  // x, y are client pixels; keyFlags the mouse key flags (1 left, 2 right,
  // 4 Shift, 8 Ctrl, 16 middle); modifiers the sum Ctrl 1, Shift 2, Alt 4.
  void OnMouseMove(int x, int y, int keyFlags);
  void OnLeftButtonDown(int x, int y, int keyFlags);
  void OnLeftButtonUp(int x, int y, int keyFlags);
  void OnMiddleButtonDown(int x, int y, int keyFlags);
  void OnMiddleButtonUp(int x, int y, int keyFlags);
  void OnRightButtonDown(int x, int y, int keyFlags);
  void OnRightButtonUp(int x, int y, int keyFlags);
  void OnLeftButtonDoubleClick(int x, int y, int keyFlags);
  void OnKeyDown(int key, int modifiers);
  int IsIdle() const;
  void RefreshCanvas();
  void OnKeyUp(int key, int modifiers);
  void SendTabKey();
  void OnMouseWheel(int delta, int keyFlags);
  void Reserved() {}

  CanvasButtonState buttons;
  PixelPoint lastPointer;
  std::int32_t wheelBusy = 0;
  PixelPoint pressPoint;

 private:
  // The pointer at a left click's own position, snapped and handed to the
  // open command as a move there would be.
  void TakeClickPoint(int x, int y, int keyFlags);
};

// The wait after a left press before it counts as held, in milliseconds.
inline constexpr int kLeftPressWaitMs = 300;
// The most event-loop passes the press waits for a move after a pick.
inline constexpr int kMoveWaitPasses = 1000000;

}  // namespace drelk
