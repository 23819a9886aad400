#pragma once

#include "core/key_codes.h"

namespace drelk {

// Keys (keyboard key codes) that a moving element reacts to, as the move
// loop passes them to Element::MoveAndApplyKey. Space (kKeySpace) turns by the
// default rotation angle.
constexpr int kKeyOtherSide = 76;  // 'L': over to the other side of the board
constexpr int kKeyX = 88;          // mirror
constexpr int kKeyY = 89;          // turn by 180 degrees and mirror

}  // namespace drelk
