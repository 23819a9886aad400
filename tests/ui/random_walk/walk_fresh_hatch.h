#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/element.h"

namespace drelk::testing_support {

// The hatch lines of each live pour of the board, as the file keeps them.
using PourHatches = std::map<const Element*, std::multiset<std::string>>;
PourHatches PourHatchesNow();

// Each live pour of the board hatched again in a step (its print line is not
// among `before`, the element lines before the step, or its hatch lines are
// not those `hatchesBefore` holds for it, where given), compared with
// a pour drawn fresh over its outline, of its net and settings, on the board
// as it is: the hatch lines must be the same. "" when they are; else what
// differs, naming the pour and the first differing line.
std::string HatchUnlikeAFreshPour(const std::vector<std::string>& before, const PourHatches* hatchesBefore = nullptr);

}  // namespace drelk::testing_support
