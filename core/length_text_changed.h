#pragma once

#include <string>

namespace drelk {

// Whether a length text the user edited differs from the text shown. The
// edited text first loses the blanks at either end and, ending neither in
// "mil" nor in "mm" (any letter case), gets the current unit appended, in the
// caller's variable too. Texts are compared byte for
// byte, not as numbers: "10" typed over "10.0000mil" counts as a change.
int LengthTextChanged(const std::string& shown, std::string& edited);

}  // namespace drelk
