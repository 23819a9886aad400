// What a placing tool must do, from the person's clicks: the pad and via
// tools place one pad or via for each click, at the cursor step nearest it
// (or on the point it snapped to), with the sizes the settings hold, and
// change nothing else.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/settings_record.h"
#include "elements/primitive/pad.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"

namespace drelk::testing_support {
namespace {

bool Near(const std::string& line, const Point& click, long long reach) {
  long long x = 0;
  long long y = 0;
  if (std::sscanf(PrintLineField(line, "points").c_str(), "%lld,%lld", &x, &y) != 2) return false;
  return std::llabs(x - ScaledRecordValue(click.x)) <= reach && std::llabs(y - ScaledRecordValue(click.y)) <= reach;
}

}  // namespace

void RandomWalkTest::ExpectPlaced(const std::string& tool, const std::vector<std::string>& before,
                                  const std::vector<Point>& clicks, int snaps) {
  if (!BoardShown() || model_.stepFault) return;
  const bool via = tool == "&V.过孔";
  const std::string kind = via ? "FV/" : "FP/";
  // A round hole's slot is the hole itself.
  PadRecord pad = gSettings.elementDefaults.pad;
  if (pad.holeShape == kPadHoleRound) pad.slotLength = pad.holeSize;
  const std::string sizes = via ? PrintViaSizes(gSettings.elementDefaults.via) : PrintPadSizes(pad);
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  // A pour near a new pad or via is hatched again: no change of its own.
  DropHatchedAgain(gone, come);
  // Each click finds its own: on the cursor step nearest it, or within the
  // snap distance of that.
  const long long reach =
      ScaledRecordValue(gSettings.cursor.step / 2 + (snaps > 0 ? gSettings.snap.distance : 0.0)) + 2;
  std::vector<Point> unplaced;
  std::vector<std::string> left = come;
  for (const Point& click : clicks) {
    const auto found = std::find_if(left.begin(), left.end(), [&](const std::string& line) {
      return line.rfind(kind, 0) == 0 && line.find(sizes + " ") != std::string::npos && Near(line, click, reach);
    });
    if (found == left.end())
      unplaced.push_back(click);
    else
      left.erase(found);
  }
  if (unplaced.empty() && left.empty() && gone.empty()) return;
  std::string text = tool + " clicked " + std::to_string(clicks.size()) + " times did not place one" + sizes +
                     " at each click and nothing else:\n";
  for (const Point& click : unplaced)
    text += "  nothing placed at X" + std::to_string(click.x) + " Y" + std::to_string(click.y) + " mil\n";
  for (const std::string& line : left) text += "  placed otherwise: " + line + "\n";
  for (const std::string& line : gone) text += "  gone: " + line + "\n";
  model_.stepFault = Fault{"k", "tool", text,
                           !unplaced.empty() ? kind + " unplaced"
                           : !left.empty()   ? PrintLineSubject(left.front()) + " extra"
                                             : PrintLineSubject(gone.front()) + " gone"};
}

}  // namespace drelk::testing_support
