#pragma once

#include <string>
#include <string_view>

namespace drelk {

// A WIDESTRING value, UTF-16 code units as comma-separated decimal numbers
// ("71,78,68"), as UTF-8. A unit that is no number, and a surrogate without
// its partner, become U+FFFD.
std::string DecodeWideStringValue(std::string_view value);

// The value of a UTF-8 text in that form: every character survives, as the
// value holds only digits and commas. A byte that starts no UTF-8 character
// becomes U+FFFD.
std::string EncodeWideStringValue(std::string_view utf8);

}  // namespace drelk
