/*
 * Translates between Qt's keys, modifiers and mouse buttons and the numeric codes and flag sums of
 * classic window messages. Letters, digits and function keys are converted by their distance from
 * the start of a range, the rest by searching small tables. The key mapping is not one to one:
 * several Qt keys share a code, and the way back yields just one of them.
 */
#include "platform/internal/virtual_keys.h"

#include <array>
#include <utility>

namespace drelk {

namespace {

// Keys whose code is not a letter, a digit or a function key.
constexpr std::array<std::pair<int, int>, 33> kNamedKeys = {{
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},     {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},        {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},       {Qt::Key_Up, 38},          {Qt::Key_Right, 39},      {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},     {Qt::Key_Delete, 46},      {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},     {Qt::Key_Minus, 189},      {Qt::Key_Period, 190},    {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
}};

// The numeric keypad's operators.
constexpr std::array<std::pair<int, int>, 5> kKeypadKeys = {{
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
}};

// Shifted symbols name the key they are typed on (US layout), as the key
// code does.
constexpr std::array<std::pair<int, int>, 21> kShiftedKeys = {{
    {Qt::Key_Exclam, '1'},      {Qt::Key_At, '2'},          {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},     {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},  {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},   {Qt::Key_ParenRight, '0'},  {Qt::Key_Underscore, 189}, {Qt::Key_Plus, 187},
    {Qt::Key_BraceLeft, 219},   {Qt::Key_BraceRight, 221},  {Qt::Key_Bar, 220},        {Qt::Key_Colon, 186},
    {Qt::Key_QuoteDbl, 222},    {Qt::Key_Less, 188},        {Qt::Key_Greater, 190},    {Qt::Key_Question, 191},
    {Qt::Key_AsciiTilde, 192},
}};

}  // namespace

// The keypad is tried first because its keys share Qt codes with the main block: Key_Minus gives
// 109 with the keypad modifier and 189 without it. A keypad key not matched there, such as Enter,
// goes on to the general tables and gives 13.
int VirtualKeyOfQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    for (const auto& [qt, vk] : kKeypadKeys)
      if (qt == qtKey) return vk;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  for (const auto& [qt, vk] : kNamedKeys)
    if (qt == qtKey) return vk;
  // Reached for symbols typed with Shift: Key_Exclam gives '1', the code of the key it is typed
  // on. An asterisk from the keypad has already left above as 106, so here it means '8'.
  for (const auto& [qt, vk] : kShiftedKeys)
    if (qt == qtKey) return vk;
  // No code is known for the key; the message filter then leaves the event to the window without
  // reporting it.
  return 0;
}

// Sets keypad on every path, so the caller need not initialise it. Code 101 gives Key_5 with
// keypad true, while '5' gives Key_5 with keypad false.
int QtKeyOfVirtualKey(int virtualKey, bool& keypad) {
  keypad = false;
  if (virtualKey >= 'A' && virtualKey <= 'Z') return Qt::Key_A + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return Qt::Key_0 + (virtualKey - '0');
  if (virtualKey >= 112 && virtualKey <= 135) return Qt::Key_F1 + (virtualKey - 112);
  if (virtualKey >= 96 && virtualKey <= 105) {
    keypad = true;
    return Qt::Key_0 + (virtualKey - 96);
  }
  for (const auto& [qt, vk] : kKeypadKeys) {
    if (vk == virtualKey) {
      keypad = true;
      return qt;
    }
  }
  // The first match wins, so the table's order matters: 9 gives Key_Tab and not Key_Backtab, 13
  // gives Key_Return and not Key_Enter.
  for (const auto& [qt, vk] : kNamedKeys)
    if (vk == virtualKey) return qt;
  return Qt::Key_unknown;
}

int ModifierSum(Qt::KeyboardModifiers modifiers) {
  return ((modifiers & Qt::ControlModifier) ? 1 : 0) + ((modifiers & Qt::ShiftModifier) ? 2 : 0) +
         ((modifiers & Qt::AltModifier) ? 4 : 0);
}

// The reverse of ModifierSum: 5 gives Ctrl and Alt. Other bits are ignored.
Qt::KeyboardModifiers QtModifiersOfSum(int sum) {
  Qt::KeyboardModifiers modifiers;
  if (sum & 1) modifiers |= Qt::ControlModifier;
  if (sum & 2) modifiers |= Qt::ShiftModifier;
  if (sum & 4) modifiers |= Qt::AltModifier;
  return modifiers;
}

// Leaves the values 4 and 8 unused, which MouseKeyFlags adds for Shift and Ctrl. Left and middle
// together give 17.
int ButtonFlags(Qt::MouseButtons buttons) {
  return ((buttons & Qt::LeftButton) ? 1 : 0) + ((buttons & Qt::RightButton) ? 2 : 0) +
         ((buttons & Qt::MiddleButton) ? 16 : 0);
}

// Shift and Ctrl bits are passed over, so a full set of mouse key flags may be given: 9 (left with
// Ctrl) yields the left button.
Qt::MouseButtons QtButtonsOfFlags(int flags) {
  Qt::MouseButtons buttons;
  if (flags & 1) buttons |= Qt::LeftButton;
  if (flags & 2) buttons |= Qt::RightButton;
  if (flags & 16) buttons |= Qt::MiddleButton;
  return buttons;
}

}  // namespace drelk
