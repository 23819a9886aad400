#pragma once

#include <string>

namespace drelk {

// A length typed into a settings box: a whole decimal number, optionally
// followed by "mil" or "mm" (any letter case), blanks allowed around it. True
// and the length in mil when the text is such a number and not negative;
// false for anything else (letters, an empty text, "-5mil").
bool ReadLengthInput(const std::string& text, double& mil);

}  // namespace drelk
