#pragma once

#include <string>
#include <vector>

#include "core/element.h"

namespace drelk::testing_support {

// Each live pour of the board hatched again in a step (its print line is not
// among `before`, the element lines before the step), and `alsoThis` (a pour
// the step hatched again whatever its line shows; may be null), compared with
// a pour drawn fresh over its outline, of its net and settings, on the board
// as it is: the hatch lines must be the same. "" when they are; else what
// differs, naming the pour and the first differing line.
std::string HatchUnlikeAFreshPour(const std::vector<std::string>& before, const Element* alsoThis = nullptr);

}  // namespace drelk::testing_support
