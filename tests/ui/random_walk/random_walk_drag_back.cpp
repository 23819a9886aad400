// A drag out and back by the same pixels, with the pointer as the X server
// plays it (the program's warps move it, and the hand goes on from where it
// then is): every element ends where it was, give or take the one snap onto
// the cursor step, however many trips.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"

namespace drelk::testing_support {
namespace {

std::vector<std::string> Gone(const std::vector<std::string>& from, const std::vector<std::string>& in) {
  std::vector<std::string> gone;
  std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(gone));
  return gone;
}

}  // namespace

void RandomWalkTest::DragOutAndBackAction(WalkRng& rng) {
  if (!BoardShown()) return;
  ZoomInOverAnEndOnAWholePixel(rng, 40);
  Element* element = RandomLiveElement(rng);
  if (element == nullptr) return;
  const PixelPoint from = PixelOnElement(*element);
  if (!InView(from)) {
    said_ += " (out of view)";
    return;
  }
  const int dx = std::clamp(rng.Between(-60, 60), 4 - from.x, gViewClientWidth - 4 - from.x);
  const int dy = std::clamp(rng.Between(-60, 60), 4 - from.y, gViewClientHeight - 4 - from.y);
  const int trips = rng.Between(1, 4);
  const int steps = rng.Between(1, 4);
  said_ += " " + element->GetIdentity().kind + " at (" + std::to_string(from.x) + "," + std::to_string(from.y) +
           ") by (" + std::to_string(dx) + "," + std::to_string(dy) + ") and back, " + std::to_string(trips) +
           " times";
  const std::vector<std::string> before = ElementLines(false);
  std::vector<PlayedDrag> drags;
  for (int trip = 0; trip < trips; ++trip) {
    // Each time pressed where the part grabbed is, as the person sees it.
    drags.push_back({dx, dy, steps, from});
    drags.push_back({-dx, -dy, steps, PixelPoint{from.x + dx, from.y + dy}});
  }
  const int warps = DragsFrom(from, drags);
  if (warps > 0) said_ += " (" + std::to_string(warps) + " warps)";
  model_.mayHavePicked = true;
  std::vector<std::string> gone = Gone(before, ElementLines(false));
  std::vector<std::string> come = Gone(ElementLines(false), before);
  // Each element moved is back within one snap of where it was: onto the
  // cursor step, or onto the pixel the pointer can reach when that is larger.
  const double pixel = 1000.0 / (gViewPixelsPerInch * gViewZoom);
  const long long step = ScaledRecordValue(std::max(gSettings.cursor.step, pixel)) + 2;
  for (auto c = come.begin(); c != come.end();) {
    const auto g = std::find_if(gone.begin(), gone.end(), [&](const std::string& was) {
      std::optional<PrintShift> shift;
      return ShiftedLine(was, *c, shift, SetAnew{}) && std::llabs(shift->x) <= step && std::llabs(shift->y) <= step;
    });
    if (g == gone.end()) {
      ++c;
      continue;
    }
    gone.erase(g);
    c = come.erase(c);
  }
  if (gone.empty() && come.empty()) return;
  std::string text = "dragged out and back by the same pixels, the board is not where it was (cursor step " +
                     std::to_string(gSettings.cursor.step) + " mil, a pixel " + std::to_string(pixel) + " mil):\n";
  for (const std::string& line : gone) text += "  was " + line + "\n";
  for (const std::string& line : come) text += "  now " + line + "\n";
  model_.stepFault = Fault{"h", "out and back", text, PrintLineSubject(!gone.empty() ? gone.front() : come.front())};
}

}  // namespace drelk::testing_support
