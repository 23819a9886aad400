// A pour hatched again lies as one drawn fresh over the same outline with the
// same settings would on the board as it now is: the same hatch lines, none
// missing, none left over.
#include "tests/ui/random_walk/walk_fresh_hatch.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/board_document.h"
#include "elements/composite/copper_pour.h"
#include "tests/core/pour_hatch_checks.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"

namespace drelk::testing_support {
namespace {

// A hatch line as the file keeps its ends and width, the ends in order.
std::string HatchLine(const Track& track) {
  long long a[2] = {ScaledRecordValue(track.start.x), ScaledRecordValue(track.start.y)};
  long long b[2] = {ScaledRecordValue(track.end.x), ScaledRecordValue(track.end.y)};
  if (b[0] < a[0] || (b[0] == a[0] && b[1] < a[1])) std::swap(a, b);
  return std::to_string(a[0]) + "," + std::to_string(a[1]) + " " + std::to_string(b[0]) + "," + std::to_string(b[1]) +
         " width=" + std::to_string(ScaledRecordValue(track.width));
}

std::multiset<std::string> HatchLines(const TrackList& hatch) {
  std::multiset<std::string> lines;
  for (const auto& track : hatch)
    if (track) lines.insert(HatchLine(*track));
  return lines;
}

std::string Unlike(const CopperPour& pour) {
  const CopperPour fresh = test::FreshPourOver(pour);
  const std::multiset<std::string> had = HatchLines(pour.hatch);
  const std::multiset<std::string> wanted = HatchLines(fresh.hatch);
  if (had == wanted) return {};
  std::vector<std::string> extra;
  std::vector<std::string> missing;
  std::set_difference(had.begin(), had.end(), wanted.begin(), wanted.end(), std::back_inserter(extra));
  std::set_difference(wanted.begin(), wanted.end(), had.begin(), had.end(), std::back_inserter(missing));
  // The ends are worked out anew each time: one a ten-thousandth of a mil
  // apart is the same line.
  for (auto line = extra.begin(); line != extra.end();) {
    const auto partner = std::find_if(missing.begin(), missing.end(),
                                      [&](const std::string& other) { return LineNear(*line, other, 2); });
    if (partner == missing.end()) {
      ++line;
      continue;
    }
    missing.erase(partner);
    line = extra.erase(line);
  }
  if (extra.empty() && missing.empty()) return {};
  std::string why = "  the pour " + PrintElementLine(pour) + "\n  holds " + std::to_string(had.size()) +
                    " hatch lines, a pour drawn fresh over its outline " + std::to_string(wanted.size()) + "\n";
  if (!missing.empty()) why += "  missing: " + missing.front() + " (" + std::to_string(missing.size()) + " in all)\n";
  if (!extra.empty()) why += "  not in the fresh one: " + extra.front() + " (" + std::to_string(extra.size()) + " in all)\n";
  return why;
}

}  // namespace

PourHatches PourHatchesNow() {
  PourHatches hatches;
  for (BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (const auto* pour = dynamic_cast<const CopperPour*>(e.get()); pour != nullptr && pour->IsLive())
        hatches[e.get()] = HatchLines(pour->hatch);
  return hatches;
}

std::string HatchUnlikeAFreshPour(const std::vector<std::string>& before, const PourHatches* hatchesBefore) {
  const std::set<std::string> was(before.begin(), before.end());
  for (BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements) {
      const auto* pour = dynamic_cast<const CopperPour*>(e.get());
      if (pour == nullptr || !pour->IsLive() || pour->outline.empty()) continue;
      const bool hatchedAgain =
          hatchesBefore != nullptr && (!hatchesBefore->contains(e.get()) || hatchesBefore->at(e.get()) != HatchLines(pour->hatch));
      if (!hatchedAgain && was.contains(PrintElementLine(*pour))) continue;
      if (std::string why = Unlike(*pour); !why.empty()) return why;
    }
  return {};
}

}  // namespace drelk::testing_support
