/*
 * Checks the mapping between Qt keys and virtual key codes, first by a table from Qt to code, then
 * by a round trip from code to Qt and back.
 */
#include "platform/internal/virtual_keys.h"

#include <gtest/gtest.h>

namespace drelk {
namespace {

// Modifiers matter in two ways: a shifted symbol maps to the key that carries it, so Ampersand
// gives '7', and the keypad flag separates keys sharing a Qt code, so Minus gives 109 with it and
// 189 without.
TEST(VirtualKeys, QtKeysMapToTheirKeyCodes) {
  const struct {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int virtualKey;
  } cases[] = {
      {Qt::Key_A, Qt::NoModifier, 'A'},          {Qt::Key_A, Qt::ShiftModifier, 'A'},
      {Qt::Key_7, Qt::NoModifier, '7'},          {Qt::Key_Ampersand, Qt::ShiftModifier, '7'},
      {Qt::Key_Tab, Qt::NoModifier, 9},          {Qt::Key_Backtab, Qt::ShiftModifier, 9},
      {Qt::Key_Escape, Qt::NoModifier, 27},      {Qt::Key_Delete, Qt::NoModifier, 46},
      {Qt::Key_F4, Qt::NoModifier, 115},         {Qt::Key_QuoteLeft, Qt::NoModifier, 192},
      {Qt::Key_Plus, Qt::KeypadModifier, 107},   {Qt::Key_Minus, Qt::KeypadModifier, 109},
      {Qt::Key_Asterisk, Qt::KeypadModifier, 106}, {Qt::Key_Slash, Qt::KeypadModifier, 111},
      {Qt::Key_Minus, Qt::NoModifier, 189},      {Qt::Key_Plus, Qt::ShiftModifier, 187},
      {Qt::Key_5, Qt::KeypadModifier, 101},      {Qt::Key_Shift, Qt::ShiftModifier, 16},
      {Qt::Key_unknown, Qt::NoModifier, 0},
  };
  for (const auto& test : cases) EXPECT_EQ(VirtualKeyOfQtKey(test.qtKey, test.modifiers), test.virtualKey) << test.qtKey;
}

TEST(VirtualKeys, KeyCodesGoBackToQtKeys) {
  // The letters are written as int{'A'} because a braced list in a range-for needs one element
  // type.
  for (int vk : {int{'A'}, int{'Z'}, int{'0'}, 9, 13, 27, 32, 33, 37, 40, 46, 112, 192, 106, 107, 109, 111, 96, 105}) {
    bool keypad = false;
    const int qtKey = QtKeyOfVirtualKey(vk, keypad);
    // The keypad flag must travel back with the key, or a code such as 109 could return as 189.
    EXPECT_EQ(VirtualKeyOfQtKey(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier), vk) << vk;
  }
}

}  // namespace
}  // namespace drelk
