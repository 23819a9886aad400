// What a placing tool must do, from the person's clicks: the pad and via
// tools place one pad or via for each click, at the cursor step nearest it
// (or on the point it snapped to), with every field the settings hold (a
// pad's name numbered on at each click), and change nothing else; the track tool places one joined run of legs from the
// first click, each toward the next click.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/element_kind.h"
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

// Gives each click a line it accepts, as many clicks as can be: a matching,
// so that a line within reach of two clicks (one snapped toward the other's
// place) goes to the click no other line serves. The line of each click, or
// npos.
std::vector<std::size_t> LinesOfClicks(std::size_t clicks, std::size_t lines,
                                       const std::function<bool(std::size_t, std::size_t)>& accepts) {
  constexpr std::size_t kNone = std::string::npos;
  std::vector<std::size_t> lineOf(clicks, kNone);
  std::vector<std::size_t> clickOf(lines, kNone);
  std::vector<std::size_t> seenIn(lines, kNone);
  // Augmenting paths: a click whose lines are all taken moves a taker on to
  // another line of its own where it has one.
  const std::function<bool(std::size_t, std::size_t)> take = [&](std::size_t click, std::size_t round) {
    for (std::size_t line = 0; line < lines; ++line) {
      if (seenIn[line] == round || !accepts(click, line)) continue;
      seenIn[line] = round;
      if (clickOf[line] == kNone || take(clickOf[line], round)) {
        clickOf[line] = click;
        lineOf[click] = line;
        return true;
      }
    }
    return false;
  };
  for (std::size_t click = 0; click < clicks; ++click) take(click, click);
  return lineOf;
}

struct Leg {
  long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string line;
};

std::optional<Leg> LegOf(const std::string& line) {
  Leg leg{0, 0, 0, 0, line};
  const std::size_t at = line.find(" points=");
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at, " points=%lld,%lld %lld,%lld", &leg.x0, &leg.y0, &leg.x1, &leg.y1) != 4)
    return std::nullopt;
  return leg;
}

// Whether (dx, dy) runs along an axis, or (diagonals too) at 45 degrees,
// within `reach`.
bool Routed(long long dx, long long dy, bool diagonals, long long reach) {
  dx = std::llabs(dx);
  dy = std::llabs(dy);
  return std::min(dx, dy) <= reach || (diagonals && std::llabs(dx - dy) <= reach);
}

// Whether some point within `reach` of (dx, dy) on each axis is so routed: a
// click snapped across a 45-degree line (the run's own leg) moves both of its
// offsets, each by up to the reach, so the diagonal's test allows twice that.
bool RoutedNear(long long dx, long long dy, bool diagonals, long long reach) {
  dx = std::llabs(dx);
  dy = std::llabs(dy);
  return std::min(dx, dy) <= reach || (diagonals && std::llabs(dx - dy) <= 2 * reach);
}

// A line with its nets left out: a run settles nets (merges them, gives its
// net to the pads it met), which changes other elements in their nets alone
// (a pour's outline and hatch with it, the pour hatched again).
std::string WithoutNets(const std::string& line) {
  static const std::regex kNet(" (net|shown-as|outline-nets|hatch-nets)=\"[^\"]*\"| hatch=[0-9]+");
  if (line.rfind("COMP ", 0) != 0) return std::regex_replace(line, kNet, "");
  // A component's parts are sorted by their lines, nets and all.
  ComponentParts split = SplitComponentLine(line);
  std::string bare = std::regex_replace(split.head, kNet, "");
  for (std::string& part : split.parts) part = std::regex_replace(part, kNet, "");
  std::sort(split.parts.begin(), split.parts.end());
  for (const std::string& part : split.parts) bare += " {" + part + "}";
  return bare;
}

}  // namespace

void RandomWalkTest::ExpectPlaced(const std::string& tool, const std::vector<std::string>& before,
                                  const std::vector<Point>& clicks, int snaps, const std::string& firstPadName,
                                  const std::optional<PadRecord>& padSet, const std::optional<ViaRecord>& viaTyped) {
  if (!BoardShown() || model_.stepFault) return;
  const bool via = tool == "&V.过孔";
  // Every field the settings give it: a pad's layer, sizes, shapes, hole,
  // turn and name, numbered on by one at each click; a via's sizes, hole and
  // span. Neither is given a net.
  PadRecord pad = PadAsPlaced(padSet ? *padSet : gSettings.elementDefaults.pad);
  // A round hole's slot is the hole itself.
  if (pad.holeShape == kPadHoleRound) pad.slotLength = pad.holeSize;
  const ViaRecord& viaSet = viaTyped ? *viaTyped : gSettings.elementDefaults.via;
  const std::string kind = via ? "FV/" : "FP/" + std::to_string(pad.layer) + " ";
  const std::string sizes =
      via ? PrintViaSizes(viaSet) + " span=" + std::to_string(viaSet.startLayer) + "-" + std::to_string(viaSet.endLayer)
          : PrintPadSizes(pad) + " rotation=" + std::to_string(ScaledRecordValue(pad.rotation));
  std::vector<std::string> names;
  for (std::string name = firstPadName; names.size() < clicks.size(); name = NextNumberedName(name, 1))
    names.push_back(name);
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  // A pour near a new pad or via is hatched again: no change of its own.
  DropHatchedAgain(gone, come);
  // Each click finds its own: on the cursor step nearest it, or within the
  // snap distance of that.
  const long long reach =
      ScaledRecordValue(gSettings.cursor.step / 2 + (snaps > 0 ? gSettings.snap.distance : 0.0)) + 2;
  const auto tailOf = [&](std::size_t click) {
    return via ? sizes : sizes + " text=\"" + names[click] + "\"";
  };
  const std::vector<std::size_t> lineOf = LinesOfClicks(clicks.size(), come.size(), [&](std::size_t i, std::size_t c) {
    const std::string& line = come[c];
    const std::string tail = tailOf(i);
    return line.rfind(kind, 0) == 0 && PrintLineField(line, "net").empty() && line.size() >= tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0 && Near(line, clicks[i], reach);
  });
  std::vector<std::string> unplaced;
  std::vector<bool> taken(come.size(), false);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    if (lineOf[i] != std::string::npos)
      taken[lineOf[i]] = true;
    else
      unplaced.push_back("  nothing placed at X" + std::to_string(clicks[i].x) + " Y" + std::to_string(clicks[i].y) +
                         " mil as " + kind + "net=\"\"" + tailOf(i) + "\n");
  }
  std::vector<std::string> left;
  for (std::size_t c = 0; c < come.size(); ++c)
    if (!taken[c]) left.push_back(come[c]);
  if (unplaced.empty() && left.empty() && gone.empty()) return;
  std::string text = tool + " clicked " + std::to_string(clicks.size()) +
                     " times did not place one with the fields set at each click and nothing else:\n";
  for (const std::string& line : unplaced) text += line;
  for (const std::string& line : left) text += "  placed otherwise: " + line + "\n";
  for (const std::string& line : gone) text += "  gone: " + line + "\n";
  model_.stepFault = Fault{"k", "tool", text,
                           !unplaced.empty() ? kind.substr(0, 2) + " unplaced"
                           : !left.empty()   ? PrintLineSubject(left.front()) + " extra"
                                             : PrintLineSubject(gone.front()) + " gone"};
}

void RandomWalkTest::ExpectTrackRun(const std::vector<std::string>& before, const std::vector<Point>& clicks,
                                    const TrackRunSet& set) {
  if (!BoardShown() || model_.stepFault || clicks.empty()) return;
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);
  // Whatever changed in its nets alone is the run's settling of nets.
  std::vector<std::string> goneBare;
  for (const std::string& line : gone) goneBare.push_back(WithoutNets(line));
  std::vector<std::string> others;
  std::vector<Leg> legs;
  // The legs lie on the layers current at the clicks, the layer keys having
  // moved the run on; a via joins the two copper layers where it changed.
  std::vector<int> layers = set.clickLayers;
  layers.push_back(set.layer);
  const auto layerOf = [](const std::string& line) { return std::atoi(line.c_str() + line.find('/') + 1); };
  const std::string width = "width=" + std::to_string(ScaledRecordValue(set.width));
  std::vector<std::string> vias;
  for (const std::string& line : come) {
    const auto bare = std::find(goneBare.begin(), goneBare.end(), WithoutNets(line));
    if (bare != goneBare.end()) {
      gone.erase(gone.begin() + (bare - goneBare.begin()));
      goneBare.erase(bare);
      continue;
    }
    const std::optional<Leg> leg = LegOf(line);
    if (line.rfind("FT/", 0) == 0 && std::count(layers.begin(), layers.end(), layerOf(line)) > 0 &&
        PrintLineField(line, "width") == width.substr(6) && leg)
      legs.push_back(*leg);
    else if (line.rfind("FV/", 0) == 0)
      vias.push_back(line);
    else
      others.push_back(line);
  }
  // The via a layer change puts in: the via tool's sizes, spanning the layer
  // before and the layer after, at the end of the run so far.
  const ViaRecord& viaSet = gSettings.elementDefaults.via;
  const auto viaTail = [&](const Leg& leg, int before, int after) {
    return " points=" + std::to_string(leg.x0) + "," + std::to_string(leg.y0) +
           " width=" + std::to_string(ScaledRecordValue(viaSet.diameter)) +
           " hole=" + std::to_string(ScaledRecordValue(viaSet.holeSize)) + " span=" + std::to_string(std::min(before, after)) + "-" +
           std::to_string(std::max(before, after));
  };
  // The cursor step, or a snap onto another element or onto the run's own
  // legs, may put a click's point off the hand's by that much.
  const long long reach = ScaledRecordValue(gSettings.cursor.step / 2 + gSettings.snap.distance) + 2;
  const auto x = [](const Point& p) { return ScaledRecordValue(p.x); };
  const auto y = [](const Point& p) { return ScaledRecordValue(p.y); };
  // The run from the first click, leg after joined leg, in the order the
  // legs were kept. A run may come back over its own points (a click snapped
  // onto its start or a leg's end), so no leg need start where no other ends:
  // every order of the legs (a few) is tried, and the run is one when some
  // order joins them all.
  // How far an order joins its legs, so that the fault told is the one of
  // the order that came furthest.
  std::size_t joined = 0;
  const auto whyOf = [&](const std::vector<Leg>& order) -> std::string {
    long long endX = x(clicks.front());
    long long endY = y(clicks.front());
    joined = 0;
    int onLayer = set.layer;
    std::vector<std::string> viasLeft = vias;
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Leg& leg = order[i];
      if (i == 0 ? std::llabs(leg.x0 - endX) > reach || std::llabs(leg.y0 - endY) > reach
                 : leg.x0 != endX || leg.y0 != endY)
        return i == 0 ? "no leg starts at the first click" : "a leg is not joined to the run";
      joined = i + 1;
      if (const int layer = layerOf(leg.line); layer != onLayer) {
        const std::string tail = viaTail(leg, onLayer, layer);
        const auto via = std::find_if(viasLeft.begin(), viasLeft.end(), [&tail](const std::string& line) {
          return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
        });
        if (onLayer < 1 || onLayer > kLastCopperLayer || layer < 1 || layer > kLastCopperLayer)
          return "the run left layer " + std::to_string(onLayer) + " for layer " + std::to_string(layer) +
                 ", not both copper: " + leg.line;
        if (via == viasLeft.end())
          return "no via" + tail + " where the run changed layer: " + leg.line;
        viasLeft.erase(via);
        onLayer = layer;
      }
      if (!Routed(leg.x1 - leg.x0, leg.y1 - leg.y0, set.mode != 3, 2) && set.mode != 1)
        return "a leg is not routed as the corner mode says: " + leg.line;
      endX = leg.x1;
      endY = leg.y1;
    }
    // Each click keeps the first leg of its route; what is left of the route
    // to the last click is its second leg (none when straight).
    if (clicks.size() > 1) {
      const long long dx = x(clicks.back()) - endX;
      const long long dy = y(clicks.back()) - endY;
      const bool reached = set.mode == 1 ? std::llabs(dx) <= reach && std::llabs(dy) <= reach
                                         : RoutedNear(dx, dy, set.mode != 3, reach);
      if (!reached) return "the run stops short of the last click";
    }
    if (!viasLeft.empty()) return "a via where the run did not change layer: " + viasLeft.front();
    return "";
  };
  std::string why;
  if (legs.size() + 1 > clicks.size()) {
    why = "more legs than clicks after the first";
  } else {
    std::vector<Leg> order = legs;
    const auto byLine = [](const Leg& a, const Leg& b) { return a.line < b.line; };
    std::sort(order.begin(), order.end(), byLine);
    why = whyOf(order);
    std::size_t furthest = joined;
    while (!why.empty() && std::next_permutation(order.begin(), order.end(), byLine)) {
      const std::string orderWhy = whyOf(order);
      if (orderWhy.empty() || joined > furthest) {
        why = orderWhy;
        furthest = joined;
      }
    }
  }
  if (why.empty() && others.empty() && gone.empty()) return;
  std::string text = "&T线 clicked " + std::to_string(clicks.size()) + " times (corner mode " + std::to_string(set.mode) +
                     ") did not place one run of" + " " + width + " from layer " + std::to_string(set.layer) +
                     " from the clicks and nothing else" + (why.empty() ? "" : ": " + why) + "\n";
  for (const Point& click : clicks) text += "  click at X" + std::to_string(click.x) + " Y" + std::to_string(click.y) + " mil\n";
  for (const Leg& leg : legs) text += "  leg: " + leg.line + "\n";
  for (const std::string& line : vias) text += "  via: " + line + "\n";
  for (const std::string& line : others) text += "  placed otherwise: " + line + "\n";
  for (const std::string& line : gone) text += "  gone: " + line + "\n";
  model_.stepFault = Fault{"k", "tool", text,
                           !others.empty() ? PrintLineSubject(others.front()) + " extra"
                           : !gone.empty() ? PrintLineSubject(gone.front()) + " gone"
                                           : "FT run"};
}

}  // namespace drelk::testing_support
