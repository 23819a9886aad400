#pragma once

#include <cstdint>

// Releases of the left mouse button, whichever window of the program had
// them. A press on one window learns from the count whether its release went
// to another one (a pop-up shown meanwhile takes the pointer with it), and
// so never hears of it itself.
namespace drelk {

// The left-button releases seen so far; only a change means anything. The
// count starts with the first call.
std::uint64_t LeftButtonReleaseCount();

}  // namespace drelk
