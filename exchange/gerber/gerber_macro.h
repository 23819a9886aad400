#pragma once
// Aperture macros: the body of an %AM statement, and its primitives evaluated
// for the modifiers an %AD statement hands over.

#include <string>
#include <string_view>
#include <vector>

#include "exchange/gerber/gerber_format.h"
#include "exchange/gerber/gerber_records.h"

namespace drelk {

struct GerberMacro {
  std::string name;
  std::vector<std::string> statements;  // split at "*", line ends dropped
};

// The macro of an %AM statement's text (without "AM"); the name is empty when
// the statement names none.
GerberMacro ReadGerberMacro(std::string_view text);

// The primitives of the macro for these modifiers ($1, $2, ...), lengths
// converted with the format's unit. Comments and variable definitions are
// used up here; a primitive of an unknown code is kept with its code.
std::vector<GerberPrimitive> EvaluateGerberMacro(const GerberMacro& macro, const std::vector<double>& modifiers,
                                                 const GerberFormat& format);

// An arithmetic expression of a macro ("$1+$1", "1.08239X$1", "-(2x$3)/4");
// unknown variables are 0, a malformed tail is ignored.
double EvaluateGerberExpression(std::string_view text, const std::vector<double>& variables);

}  // namespace drelk
