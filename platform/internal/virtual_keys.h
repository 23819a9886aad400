#pragma once

// Only platform code includes this header: the one mapping between Qt keys
// and virtual-key codes.

#include <Qt>

namespace drelk {

// The virtual-key code of a Qt key; 0 for a key without one. Keypad keys
// carry Qt::KeypadModifier.
int VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual-key code; keypad is set for the numeric keypad's keys.
int QtKeyOfVirtualKey(int virtualKey, bool& keypad);

// Ctrl 1, Shift 2, Alt 4.
int ModifierSum(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersOfSum(int sum);
// 1 left, 2 right, 16 middle.
int ButtonFlags(Qt::MouseButtons buttons);
Qt::MouseButtons QtButtonsOfFlags(int flags);

}  // namespace drelk
