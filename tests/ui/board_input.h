#pragma once

#include "core/point.h"
#include "core/view_transform.h"
#include "platform/input_driver.h"

// What a person's hand does on the drawing board, as the window system
// delivers it: a key typed, the pointer brought onto a board point and a
// button clicked there.
namespace drelk::testing_support {

inline void TypeKeyOnBoard(WindowHandle board, int virtualKey) {
  SendKey(board, true, virtualKey, 0);
  SendKey(board, false, virtualKey, 0);
}

inline void MovePointerOnBoard(WindowHandle board, const Point& p) {
  const PixelPoint at = ViewPointToScreen(p);
  SendMouseMove(board, at.x, at.y, 0);
}

// button: 1 left, 2 right, 16 middle.
inline void ClickOnBoard(WindowHandle board, const Point& p, int button = 1) {
  MovePointerOnBoard(board, p);
  const PixelPoint at = ViewPointToScreen(p);
  SendMouseButton(board, MouseAction::kPress, button, at.x, at.y, button);
  SendMouseButton(board, MouseAction::kRelease, button, at.x, at.y, 0);
}

}  // namespace drelk::testing_support
