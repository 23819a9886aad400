// What the circle and arc tool must do, from the person's clicks: each figure
// the clicks complete (two clicks for a circle, three for an arc; Esc steps
// back one click, and at a figure's start closes the command) is one arc on
// the current layer, with the width set, of the figure's geometry, and nothing
// else changes. A circle has its centre at the first click and runs through
// the second; a half circle stands on the first two clicks as its diameter and
// bulges toward the third; a three-point arc runs from the first click to the
// second through the third. A figure whose circle the board file cannot keep
// is refused.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"

namespace drelk::testing_support {
namespace {

constexpr const char* kCircle = "&U.正圆";
constexpr const char* kTwoPoint = "&E.弧(两点画半圆)";
constexpr const char* kThreePoint = "&R.弧(三点定弧)";

// Where a click's point lies: within `reach` mil of `at`.
struct Disc {
  Point at;
  double reach = 0.0;
};

struct ArcSeen {
  int layer = 0;
  Point centre;
  double radius = 0.0;
  double start = 0.0;  // degrees; the arc runs counter-clockwise to `end`
  double end = 0.0;
  long long width = 0;
  std::string line;

  double Sweep() const {
    double sweep = end - start;
    while (sweep <= 1e-9) sweep += 360.0;
    return sweep;
  }
  Point At(double degrees) const {
    const double turn = degrees * std::numbers::pi / 180.0;
    return Point{centre.x + radius * std::cos(turn), centre.y + radius * std::sin(turn)};
  }
};

double LengthBetween(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

std::optional<ArcSeen> ArcOf(const std::string& line) {
  if (line.rfind("FA/", 0) != 0) return std::nullopt;
  ArcSeen arc;
  arc.line = line;
  arc.layer = std::atoi(line.c_str() + 3);
  long long cx = 0, cy = 0, r = 0, s = 0, e = 0;
  const std::size_t at = line.find(" points=");
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at, " points=%lld,%lld radius=%lld angles=%lld %lld width=%lld", &cx, &cy, &r, &s, &e,
                  &arc.width) != 6)
    return std::nullopt;
  arc.centre = Point{cx / 10000.0, cy / 10000.0};
  arc.radius = r / 10000.0;
  arc.start = s / 10000.0;
  arc.end = e / 10000.0;
  return arc;
}

// What the file's rounding (a ten-thousandth of a mil, of a degree) and the
// arithmetic leave off a point of an arc of radius r.
double Slack(double r) { return 3e-4 + 2e-6 * r; }

// One end at each of the two discs, in either order.
bool EndsAt(const ArcSeen& arc, const Disc& a, const Disc& b) {
  const double slack = Slack(arc.radius);
  const Point s = arc.At(arc.start);
  const Point e = arc.At(arc.end);
  return (LengthBetween(s, a.at) <= a.reach + slack && LengthBetween(e, b.at) <= b.reach + slack) ||
         (LengthBetween(s, b.at) <= b.reach + slack && LengthBetween(e, a.at) <= a.reach + slack);
}

// Why the arc is not the figure the discs make ("" when it may be).
std::string WhyNot(const std::string& mode, const ArcSeen& arc, const std::vector<Disc>& d) {
  const double slack = Slack(arc.radius);
  if (mode == kCircle) {
    if (std::fabs(arc.Sweep() - 360.0) > 1e-3) return "not a whole circle";
    if (LengthBetween(arc.centre, d[0].at) > d[0].reach + slack) return "its centre is not at the first click";
    if (std::fabs(LengthBetween(arc.centre, d[1].at) - arc.radius) > d[1].reach + slack)
      return "it does not run through the second click";
    return "";
  }
  if (!EndsAt(arc, d[0], d[1])) return "its ends are not at the first two clicks";
  if (mode == kTwoPoint) {
    if (std::fabs(arc.Sweep() - 180.0) > 1e-3) return "not a half circle";
    // The half circle's middle lies on the third click's side of the chord.
    const double middle = (arc.start + 90.0) * std::numbers::pi / 180.0;
    const double side = (d[2].at.x - arc.centre.x) * std::cos(middle) + (d[2].at.y - arc.centre.y) * std::sin(middle);
    if (side < -(d[2].reach + slack)) return "it bulges away from the third click";
    return "";
  }
  const double fromCentre = LengthBetween(arc.centre, d[2].at);
  if (std::fabs(fromCentre - arc.radius) > d[2].reach + slack) return "its circle does not run through the third click";
  // Counter-clockwise from start to end, it passes the third click.
  const double angle = std::atan2(d[2].at.y - arc.centre.y, d[2].at.x - arc.centre.x) * 180.0 / std::numbers::pi;
  const double along = std::fmod(angle - arc.start + 720.0, 360.0);
  const double margin = fromCentre > 1e-9 ? (d[2].reach + slack) / fromCentre * 180.0 / std::numbers::pi : 360.0;
  if (along > arc.Sweep() + margin && along < 360.0 - margin)
    return "it sweeps the other way round, not through the third click";
  return "";
}

// Whether the discs may hold a figure that has no arc (a radius of 0, three
// points on one line): its last click then keeps nothing.
bool MayBeDegenerate(const std::string& mode, const std::vector<Disc>& d) {
  const double slack = Slack(0.0);
  const double chord = LengthBetween(d[0].at, d[1].at);
  if (chord <= d[0].reach + d[1].reach + slack) return true;
  if (mode != kThreePoint) return false;
  const double cross =
      (d[1].at.x - d[0].at.x) * (d[2].at.y - d[0].at.y) - (d[1].at.y - d[0].at.y) * (d[2].at.x - d[0].at.x);
  return std::fabs(cross) / chord <= d[0].reach + d[1].reach + d[2].reach + slack;
}

// Whether the three-point figure's circle may hold a centre or a radius the
// board file cannot keep (an int32 of 1/10000 mil): three clicks nearly on one
// line make a huge circle, which the tool refuses to place. Each click may lie
// anywhere in its disc, so the circle is tried through the discs' centres and
// their edge points along each axis.
bool MayLieBeyondTheFile(const std::string& mode, const std::vector<Disc>& d) {
  if (mode != kThreePoint) return false;
  constexpr double kFileHolds = 214748.3647;
  const double moves[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& m0 : moves)
    for (const auto& m1 : moves)
      for (const auto& m2 : moves) {
        const Point a{d[0].at.x + m0[0] * d[0].reach, d[0].at.y + m0[1] * d[0].reach};
        const Point b{d[1].at.x + m1[0] * d[1].reach, d[1].at.y + m1[1] * d[1].reach};
        const Point c{d[2].at.x + m2[0] * d[2].reach, d[2].at.y + m2[1] * d[2].reach};
        const double twiceArea = 2.0 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        if (std::fabs(twiceArea) < 1e-12) return true;
        const double a2 = a.x * a.x + a.y * a.y;
        const double b2 = b.x * b.x + b.y * b.y;
        const double c2 = c.x * c.x + c.y * c.y;
        const Point centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / twiceArea,
                           (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / twiceArea};
        const double radius = LengthBetween(centre, a);
        if (std::fabs(centre.x) > kFileHolds || std::fabs(centre.y) > kFileHolds || radius > kFileHolds)
          return true;
      }
  return false;
}

// The clicks of each figure completed, by the order of the clicks and the
// Esc before the click `escapeAt` (after the last when it equals their
// number). Nullopt when the Esc closed the command with clicks still to
// come: those clicks pick on the board, which the walk does not follow here.
std::optional<std::vector<std::vector<std::size_t>>> Figures(std::size_t perFigure, std::size_t clicks, int escapeAt) {
  std::vector<std::vector<std::size_t>> figures;
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i <= clicks; ++i) {
    if (static_cast<int>(i) == escapeAt) {
      if (open.empty()) {
        if (i < clicks) return std::nullopt;
      } else {
        open.pop_back();
      }
    }
    if (i == clicks) break;
    open.push_back(i);
    if (open.size() == perFigure) {
      figures.push_back(open);
      open.clear();
    }
  }
  return figures;
}

// A key of the tool that changes the width: the width it leaves.
double WidthAfterKey(double width, bool wider) {
  const double step = gSettings.elementDefaults.adjustStep;
  if (wider) return width + step;
  width -= step;
  return width < -1e-7 ? 0.0 : width;
}

}  // namespace

bool RandomWalkTest::ArcTool(const std::string& item) {
  return item == kCircle || item == kTwoPoint || item == kThreePoint;
}

void RandomWalkTest::PressArcWidthKeys(WalkRng& rng, ArcGesture& gesture) {
  // Now and then the person widens ('D') or narrows ('A') the line first.
  if (!rng.Chance(30)) return;
  const int presses = rng.Between(1, 3);
  for (int i = 0; i < presses; ++i) {
    const bool wider = rng.Chance(60);
    said_ += wider ? " D" : " A";
    Key(wider ? 'D' : 'A');
    gesture.width = WidthAfterKey(gesture.width, wider);
  }
}

void RandomWalkTest::ExpectArcs(const std::vector<std::string>& before, const ArcGesture& gesture,
                                const std::vector<PixelPoint>& clicked, int escapeAt) {
  if (!BoardShown() || model_.stepFault) return;
  const std::string& mode = gesture.tool;
  const auto figures = Figures(mode == kCircle ? 2 : 3, clicked.size(), escapeAt);
  if (!figures) return;
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);

  // A click's point is the cursor step nearest the pointer (a half step goes
  // away from the origin; within a hair of one the walk allows either), held
  // to the board space, unless the cursor snapped onto an element's point
  // within the snap distance: the walk allows that by any element whose box
  // comes that near (it does not know every element's hot points), the arcs
  // just placed left out. The tool's own snap onto arcs it kept needs a
  // second figure in one command, which a step's clicks never complete. The
  // step and the origin are the settings' own.
  std::vector<Bounds> boxes;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements) {
      if (!e || !e->IsLive()) continue;
      const std::string line = PrintElementLine(*e);
      if (ArcOf(line) && std::find(come.begin(), come.end(), line) != come.end()) continue;
      boxes.push_back(e->GetBoundsGrown());
    }
  for (const auto& c : gBoard.components)
    if (c && c->IsLive()) boxes.push_back(c->GetBoundsGrown());
  const double step = gSettings.cursor.step;
  const double snap = gSettings.snap.distance;
  const auto discOf = [&](PixelPoint pixel) {
    const Point raw{ViewScreenToBoard(pixel.x, 1), ViewScreenToBoard(pixel.y, 2)};
    const double origin[2] = {gDrawingOrigin.x, gDrawingOrigin.y};
    double at[2] = {raw.x, raw.y};
    double off[2] = {0.0, 0.0};
    for (int axis = 0; axis < 2 && step > 1e-7; ++axis) {
      const double q = (at[axis] - origin[axis]) / step;
      if (std::fabs(std::fabs(q - std::trunc(q)) - 0.5) < 1e-5) {
        off[axis] = step / 2;
      } else {
        at[axis] = std::round(q) * step + origin[axis];
      }
    }
    Disc disc{Point{std::clamp(at[0], 0.0, kBoardSpaceExtent), std::clamp(at[1], 0.0, kBoardSpaceExtent)},
              std::hypot(off[0], off[1])};
    const double near = snap + disc.reach;
    for (const Bounds& box : boxes)
      if (disc.at.x >= box.min.x - near && disc.at.x <= box.max.x + near && disc.at.y >= box.min.y - near &&
          disc.at.y <= box.max.y + near) {
        disc.reach += snap * std::sqrt(2.0);
        break;
      }
    return disc;
  };

  const long long width = ScaledRecordValue(gesture.width);
  std::vector<ArcSeen> arcs;
  std::vector<std::string> others;
  for (const std::string& line : come) {
    const std::optional<ArcSeen> arc = ArcOf(line);
    if (arc && arc->layer == gesture.layer && arc->width == width)
      arcs.push_back(*arc);
    else
      others.push_back(line);
  }
  // An unusable current layer refuses every figure.
  const bool layerUsable = IsLayerEnabled(gesture.layer, 1) != 0;
  std::string why;
  for (const std::vector<std::size_t>& figure : *figures) {
    std::vector<Disc> discs;
    for (std::size_t i : figure) discs.push_back(discOf(clicked[i]));
    std::string whyNot = "nothing placed";
    const auto match = std::find_if(arcs.begin(), arcs.end(), [&](const ArcSeen& arc) {
      whyNot = WhyNot(mode, arc, discs);
      return whyNot.empty();
    });
    if (match != arcs.end()) {
      arcs.erase(match);
      continue;
    }
    if (!layerUsable || MayBeDegenerate(mode, discs) || MayLieBeyondTheFile(mode, discs)) continue;
    why += "  figure of clicks";
    for (std::size_t n = 0; n < figure.size(); ++n)
      why += " " + std::to_string(figure[n] + 1) + " (X" + std::to_string(discs[n].at.x) + " Y" +
             std::to_string(discs[n].at.y) + " mil, within " + std::to_string(discs[n].reach) + ")";
    why += ": " + whyNot + "\n";
  }
  if (why.empty() && arcs.empty() && others.empty() && gone.empty()) return;
  std::string text = mode + " clicked " + std::to_string(clicked.size()) + " times" +
                     (escapeAt >= 0 ? " (Esc before click " + std::to_string(escapeAt + 1) + ")" : "") +
                     " did not place one arc of width=" + std::to_string(width) + " on layer " +
                     std::to_string(gesture.layer) + " for each figure and nothing else:\n" + why;
  for (const ArcSeen& arc : arcs) text += "  placed otherwise: " + arc.line + "\n";
  for (const std::string& line : others) text += "  placed otherwise: " + line + "\n";
  for (const std::string& line : gone) text += "  gone: " + line + "\n";
  model_.stepFault = Fault{"k", "tool", text,
                           !why.empty()      ? "FA figure"
                           : !arcs.empty()   ? "FA extra"
                           : !others.empty() ? PrintLineSubject(others.front()) + " extra"
                                             : PrintLineSubject(gone.front()) + " gone"};
}

}  // namespace drelk::testing_support
