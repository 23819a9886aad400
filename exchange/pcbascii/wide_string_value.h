#pragma once

#include <string>
#include <string_view>

namespace drelk {

// A WIDESTRING value, UTF-16 code units as comma-separated decimal numbers
// ("71,78,68"), as UTF-8. A unit that is no number, and a surrogate without
// its partner, become U+FFFD.
std::string DecodeWideStringValue(std::string_view value);

}  // namespace drelk
