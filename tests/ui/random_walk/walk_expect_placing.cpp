// What the pad array and the component tool must place, from the person's
// clicks: the pad array one grid of default pads from the first click toward
// the second, at the pitch, each named by its cell; the component tool one
// component of the footprint chosen at each click, its parts where the
// library holds them turned and flipped as the defaults say, numbered on from
// the default designator. Nothing else changes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"

namespace drelk::testing_support {

struct RandomWalkTest::ComponentRun {
  // The footprint current in the library when the command opens ("" none).
  std::string footprint;
  // Whether it is the walk's own library (another, made by 生成封装库 from a
  // board, holds what the walk does not follow).
  bool ownLibrary = false;
  ComponentProperties defaults;
  // Every designator the board's list holds: a deleted component stays in
  // the list, and its designator still counts as taken.
  std::vector<std::string> designators;
};

namespace {

// Units of the print: 1/10000 mil.
long long U(double mil) { return ScaledRecordValue(mil); }

// The pad array's pitch: the tool starts with 20 mil both ways and only its
// keys change it, which the walk never gives.
constexpr long long kPitch = 200000;
// Rounding of a value written in mil.
constexpr long long kSlack = 3;

struct At {
  long long x = 0;
  long long y = 0;
};

std::optional<At> PointOf(const std::string& line) {
  At at;
  if (std::sscanf(PrintLineField(line, "points").c_str(), "%lld,%lld", &at.x, &at.y) != 2) return std::nullopt;
  return at;
}

// Where the cursor may have stood on one axis for a click at `v` (mil): on
// the cursor step nearest it, counted from the drawing origin (either of two
// on the half), or anywhere within the snap distance of that when the cursor
// snapped. Intervals in print units.
std::vector<std::pair<long long, long long>> CursorPlaces(double v, double origin, bool snapped) {
  const double step = gSettings.cursor.step;
  std::vector<std::pair<long long, long long>> places;
  if (snapped || !(step > 1e-7)) {
    const long long reach = U(step / 2 + gSettings.snap.distance) + kSlack;
    places.push_back({U(v) - reach, U(v) + reach});
    return places;
  }
  const double k = std::floor((v - origin) / step);
  for (double g : {origin + (k - 1) * step, origin + k * step, origin + (k + 1) * step, origin + (k + 2) * step}) {
    if (std::fabs(g - v) > step / 2 + 1e-3) continue;
    const long long at = U(std::clamp(g, 0.0, kBoardSpaceExtent));
    places.push_back({at - kSlack, at + kSlack});
  }
  return places;
}

bool Within(long long value, const std::vector<std::pair<long long, long long>>& places) {
  return std::any_of(places.begin(), places.end(),
                     [&](const auto& p) { return value >= p.first && value <= p.second; });
}

// Whether a cursor somewhere in `places` gives `steps` pitches from `corner`
// toward the side `sign` (+1 beyond it, -1 at or before it).
bool GivesSteps(long long corner, int sign, long long steps,
                const std::vector<std::pair<long long, long long>>& places) {
  for (const auto& [lo, hi] : places) {
    long long from = 0;
    long long to = 0;
    if (sign > 0) {
      from = corner + std::max(steps * kPitch, 1LL);
      to = corner + (steps + 1) * kPitch - 1;
    } else {
      from = corner - (steps + 1) * kPitch + 1;
      to = corner - steps * kPitch;
    }
    if (std::max(from, lo - kSlack) <= std::min(to, hi + kSlack)) return true;
  }
  return false;
}

// A, B ... Y without I, O, Q, S and X, then AA ... DY.
std::string Letters(int index) {
  static const std::string kLetters = "ABCDEFGHJKLMNPRTUVWY";
  const int n = static_cast<int>(kLetters.size());
  if (index < 1 || index > 100) return {};
  if (index <= n) return std::string(1, kLetters[static_cast<std::size_t>(index - 1)]);
  const int pair = index - n - 1;
  return std::string(1, static_cast<char>('A' + pair / n)) + kLetters[static_cast<std::size_t>(pair % n)];
}

// The name of the cell at row r, column c (from 1, the first corner's cell
// 1, 1): along a single row or column its number; else, dragged right and up
// or left and down, columns lettered and rows numbered, the other two ways
// rows lettered.
std::string CellName(int r, int c, int sx, int sy, bool singleLine) {
  if (singleLine) return std::to_string(r == 1 ? c : r);
  if (sx == sy) return Letters(c) + std::to_string(r);
  return Letters(r) + std::to_string(c);
}

// The distinct values, sorted, of values within kSlack of one another.
std::vector<long long> Distinct(std::vector<long long> values) {
  std::sort(values.begin(), values.end());
  std::vector<long long> out;
  for (long long v : values)
    if (out.empty() || v - out.back() > kSlack) out.push_back(v);
  return out;
}

bool EvenlySpaced(const std::vector<long long>& values) {
  for (std::size_t i = 1; i < values.size(); ++i)
    if (std::llabs(values[i] - values[i - 1] - kPitch) > kSlack) return false;
  return true;
}

long long IndexOf(const std::vector<long long>& values, long long v) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (std::llabs(values[i] - v) <= kSlack) return static_cast<long long>(i);
  return -1;
}

std::string Mil(const Point& p) { return "X" + std::to_string(p.x) + " Y" + std::to_string(p.y) + " mil"; }

// The part of a pad's line that gives its sizes and hole.
std::string PadSizesOf(const std::string& line) {
  const std::size_t from = line.find(" width=");
  const std::size_t to = line.find(" rotation=");
  return from == std::string::npos || to == std::string::npos ? std::string() : line.substr(from, to - from);
}

// The default pad's sizes as its line prints them; a round hole's slot is
// the hole itself.
std::string DefaultPadSizes() {
  PadRecord pad = PadAsPlaced(gSettings.elementDefaults.pad);
  if (pad.holeShape == kPadHoleRound) pad.slotLength = pad.holeSize;
  return PrintPadSizes(pad);
}

int OtherSide(int layer) {
  switch (layer) {
    case 1: return 16;
    case 16: return 1;
    case 17: return 18;
    case 18: return 17;
    default: return layer;
  }
}

// A footprint point turned and flipped as the component is: a bottom
// component is its footprint mirrored across its own vertical axis through
// the pad box's centre (the walk's footprints are symmetric, so that axis
// runs through the origin), then turned counter-clockwise by its rotation.
Point Placed(const Point& p, double rotation, bool bottom) {
  const double x = bottom ? -p.x : p.x;
  const double a = rotation * 3.1415926535 / 180.0;
  return Point{std::cos(a) * x - std::sin(a) * p.y, std::sin(a) * x + std::cos(a) * p.y};
}

double AngleApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The answers given to the designator question, in order ("是" or "否").
std::vector<std::string> DesignatorAnswers(const std::string& log) {
  std::vector<std::string> answers;
  const std::string question = "元件编号已经存在";
  for (std::size_t at = log.find(question); at != std::string::npos; at = log.find(question, at + 1)) {
    const std::size_t arrow = log.find(" → ", at);
    const std::size_t end = log.find(']', arrow);
    if (arrow != std::string::npos && end != std::string::npos)
      answers.push_back(log.substr(arrow + std::string(" → ").size(), end - arrow - std::string(" → ").size()));
  }
  return answers;
}

// The text block of a component line ("designator" or "comment").
std::string TextBlock(const std::string& head, const std::string& which) {
  const std::size_t from = head.find(" " + which + "={");
  if (from == std::string::npos) return {};
  return head.substr(from + which.size() + 3, head.find(" }", from) - from - which.size() - 3);
}

}  // namespace

void RandomWalkTest::ExpectPadArray(const std::vector<std::string>& before, const std::vector<PlacedClick>& clicks) {
  if (!BoardShown() || model_.stepFault || clicks.empty()) return;
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);
  const std::string sizes = DefaultPadSizes();
  std::vector<std::string> pads;
  std::vector<std::string> others;
  for (const std::string& line : come)
    (line.rfind("FP/", 0) == 0 && PadSizesOf(line) == sizes && PointOf(line) ? pads : others).push_back(line);
  std::string why;
  // Only a second click finishes a grid; a third starts another that Close
  // drops unfinished.
  if (clicks.size() >= 2) {
    const auto first = [&](int axis) {
      return CursorPlaces(axis == 0 ? clicks[0].at.x : clicks[0].at.y, axis == 0 ? gDrawingOrigin.x : gDrawingOrigin.y,
                          clicks[0].snapped);
    };
    const auto second = [&](int axis) {
      return CursorPlaces(axis == 0 ? clicks[1].at.x : clicks[1].at.y, axis == 0 ? gDrawingOrigin.x : gDrawingOrigin.y,
                          clicks[1].snapped);
    };
    if (pads.empty()) {
      // A grid of more than 10000 cells is refused with a message.
      const auto most = [&](int axis) {
        long long far = 0;
        for (const auto& a : first(axis))
          for (const auto& b : second(axis))
            far = std::max({far, std::llabs(b.second - a.first), std::llabs(b.first - a.second)});
        return far / kPitch + 1;
      };
      const bool tooMany = static_cast<double>(most(0)) * static_cast<double>(most(1)) > 10000.0 &&
                           walkQuestions_.PartAsked("数量过多");
      if (!tooMany) why = "no pad placed";
    } else {
      std::vector<long long> xs;
      std::vector<long long> ys;
      for (const std::string& line : pads) {
        xs.push_back(PointOf(line)->x);
        ys.push_back(PointOf(line)->y);
      }
      xs = Distinct(xs);
      ys = Distinct(ys);
      std::vector<std::vector<std::string>> cells(xs.size() * ys.size());
      for (const std::string& line : pads) {
        const At at = *PointOf(line);
        cells[static_cast<std::size_t>(IndexOf(xs, at.x)) * ys.size() + static_cast<std::size_t>(IndexOf(ys, at.y))]
            .push_back(PrintLineField(line, "text"));
      }
      const bool whole = std::all_of(cells.begin(), cells.end(), [](const auto& c) { return c.size() == 1; });
      if (!EvenlySpaced(xs) || !EvenlySpaced(ys)) {
        why = "the pads are not spaced by the pitch of 20 mil";
      } else if (!whole) {
        why = "the pads do not fill a grid, one each";
      } else {
        const long long nx = static_cast<long long>(xs.size()) - 1;
        const long long ny = static_cast<long long>(ys.size()) - 1;
        const bool singleLine = nx == 0 || ny == 0;
        why = "no corner of the grid lies at the first click with its far corner toward the second, named by cell";
        for (int sx : {1, -1})
          for (int sy : {1, -1}) {
            const long long fx = sx > 0 ? xs.front() : xs.back();
            const long long fy = sy > 0 ? ys.front() : ys.back();
            if (!Within(fx, first(0)) || !Within(fy, first(1)) || !GivesSteps(fx, sx, nx, second(0)) ||
                !GivesSteps(fy, sy, ny, second(1)))
              continue;
            bool named = true;
            for (std::size_t i = 0; i < xs.size(); ++i)
              for (std::size_t j = 0; j < ys.size(); ++j) {
                const int c = static_cast<int>(sx > 0 ? i : xs.size() - 1 - i) + 1;
                const int r = static_cast<int>(sy > 0 ? j : ys.size() - 1 - j) + 1;
                named = named && cells[i * ys.size() + j].front() == CellName(r, c, sx, sy, singleLine);
              }
            if (named) why.clear();
          }
      }
    }
  } else if (!pads.empty()) {
    why = "pads placed without a second click";
  }
  if (why.empty() && others.empty() && gone.empty()) return;
  std::string text = "&L.列阵焊盘 clicked " + std::to_string(clicks.size()) + " times did not place one grid of" + sizes +
                     " from the first click toward the second and nothing else" + (why.empty() ? "" : ": " + why) + "\n";
  for (const PlacedClick& click : clicks)
    text += "  click at " + Mil(click.at) + (click.snapped ? " (snapped)" : "") + "\n";
  for (const std::string& line : pads) text += "  pad: " + line + "\n";
  for (const std::string& line : others) text += "  placed otherwise: " + line + "\n";
  for (const std::string& line : gone) text += "  gone: " + line + "\n";
  model_.stepFault = Fault{"k", "tool", text,
                           !others.empty() ? PrintLineSubject(others.front()) + " extra"
                           : !gone.empty() ? PrintLineSubject(gone.front()) + " gone"
                                           : "FP array"};
}

std::shared_ptr<const RandomWalkTest::ComponentRun> RandomWalkTest::ComponentRunBefore() const {
  auto run = std::make_shared<ComponentRun>();
  if (library_) {
    run->footprint = library_->GetCurrentName();
    run->ownLibrary = std::filesystem::path(library_->GetPath()).filename() == "walk.DKlib";
  }
  run->defaults = gSettings.elementDefaults.component;
  for (const auto& component : gBoard.components)
    if (component) run->designators.push_back(component->GetDesignator());
  return run;
}

void RandomWalkTest::ExpectComponents(const std::vector<std::string>& before, const ComponentRun& run,
                                      const std::vector<PlacedClick>& clicks, bool turnedOver) {
  if (!BoardShown() || model_.stepFault || !library_) return;
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);
  const bool refused = walkQuestions_.PartAsked("[提示|没有打开封装库，或没有选择封装，当前元件不可放置！");
  const auto own = std::find_if(WalkFootprints().begin(), WalkFootprints().end(),
                                [&](const WalkFootprint& f) { return run.ownLibrary && f.name == run.footprint; });
  // The parts are known of the walk's own footprints alone.
  const WalkFootprint* footprint = own == WalkFootprints().end() ? nullptr : &*own;
  // A library that lost a footprint's body (one 新建封装 or 生成封装库 wrote
  // over) has nothing to place: the tool refuses and says so.
  const bool lost = !run.footprint.empty() &&
                    walkQuestions_.PartAsked("【" + run.footprint + "】封装的数据已丢失");
  std::vector<std::string> problems;
  if (run.footprint.empty()) {
    // No footprint chosen: the tool refuses and says why.
    if (!refused) problems.push_back("no footprint was chosen and nothing said the component cannot be placed");
    if (!come.empty()) problems.push_back("a component placed with no footprint chosen");
  } else if (lost) {
    if (footprint != nullptr) problems.push_back("the walk's own library lost the body of " + run.footprint);
    if (!come.empty()) problems.push_back("a component placed from a footprint whose body is lost");
  } else if (refused) {
    problems.push_back("the footprint " + run.footprint + " was chosen, yet the tool said none was");
  }
  const ComponentProperties& d = run.defaults;
  const bool bottom = (d.side != 1) != turnedOver;
  std::vector<std::string> answers = DesignatorAnswers(walkQuestions_.PartLog());
  std::size_t answered = 0;
  std::vector<std::string> taken = run.designators;
  std::string designator = d.designatorText.text;
  for (std::size_t i = 0; i < clicks.size() && !run.footprint.empty() && !lost; ++i) {
    const PlacedClick& click = clicks[i];
    // Where the tool said it cannot place the component, a click places
    // nothing (the component would reach beyond what the board file keeps:
    // never one of the walk's own small footprints, in the board space).
    if (click.refused) {
      if (footprint != nullptr)
        problems.push_back("the tool said " + run.footprint + " cannot be placed at " + Mil(click.at));
      continue;
    }
    // The designator the component gets: on a clash the question comes; 是
    // takes the next free name of the series, 否 keeps the clash.
    std::string expected = designator;
    if (std::find(taken.begin(), taken.end(), expected) != taken.end()) {
      if (answered >= answers.size()) {
        problems.push_back("no question came for the designator " + expected + " the board already holds");
      } else if (answers[answered++] == "是") {
        while (std::find(taken.begin(), taken.end(), expected) != taken.end())
          expected = NextSequentialName(expected, 0, 1);
      }
    }
    taken.push_back(expected);
    designator = NextSequentialName(expected, 0, 1);
    // The component at this click: its parts as the footprint holds them,
    // turned and flipped, about an origin at the click's cursor.
    const long long reach = U(gSettings.cursor.step / 2 + (click.snapped ? gSettings.snap.distance : 0.0)) + kSlack;
    std::string miss = "nothing placed at " + Mil(click.at) + " as " + expected;
    for (auto line = come.begin(); line != come.end(); ++line) {
      if (line->rfind("COMP " + expected + " ", 0) != 0) continue;
      const ComponentParts split = SplitComponentLine(*line);
      std::vector<std::string> parts = split.parts;
      const std::string& head = split.head;
      std::string wrong;
      const std::string designatorBlock = TextBlock(head, "designator");
      const std::string commentBlock = TextBlock(head, "comment");
      const int commentShown = d.commentText.text.empty() ? 0 : d.commentShown;
      if (PrintLineField(head, "pattern") != run.footprint) wrong = "pattern";
      else if (PrintLineField(head, "side") != (bottom ? "16" : "1")) wrong = "side";
      else if (AngleApart(std::atof(PrintLineField(head, "rotation").c_str()) / 10000.0, d.rotation) > 1e-3)
        wrong = "rotation";
      else if (PrintLineField(head, "shown") != std::to_string(d.designatorShown) + "/" + std::to_string(commentShown))
        wrong = "shown";
      else if (PrintLineField(commentBlock, "text") != d.commentText.text) wrong = "comment text";
      // Start lays both texts unmirrored on the top overlay; a flip to the
      // bottom mirrors them. Where they sit over the parts, and their angle
      // after a flip, are the reader's own layout of the parts' box, which
      // the walk does not work out.
      for (const auto& [block, record] :
           {std::pair{designatorBlock, &d.designatorText}, std::pair{commentBlock, &d.commentText}})
        if (wrong.empty() && (PrintLineField(block, "height") != std::to_string(U(record->height)) ||
                              PrintLineField(block, "stroke") != std::to_string(U(record->strokeWidth)) ||
                              PrintLineField(block, "font") != std::to_string(record->fontKind) ||
                              PrintLineField(block, "mirror") != (bottom ? "1" : "0")))
          wrong = "a text's height, stroke, font or mirror";
      // The parts, known of the walk's own footprints alone.
      const auto partsWrong = [&]() -> std::string {
        // The origin, from the first pad, lies at the click's cursor.
        const Point first = Placed(footprint->pads.front().at, d.rotation, bottom);
        std::optional<At> origin;
        for (const std::string& part : parts)
          if (part.rfind("FP/", 0) == 0 && PrintLineField(part, "text") == "1" && PointOf(part))
            origin = At{PointOf(part)->x - U(first.x), PointOf(part)->y - U(first.y)};
        if (!origin) return "no pad 1";
        if (std::llabs(origin->x - U(click.at.x)) > reach || std::llabs(origin->y - U(click.at.y)) > reach)
          return "origin " + std::to_string(origin->x) + "," + std::to_string(origin->y) + " off the click";
        const auto take = [&](const std::string& kind, const std::vector<Point>& points, const std::string& sizes,
                              const std::string& name) {
          const auto found = std::find_if(parts.begin(), parts.end(), [&](const std::string& part) {
            if (part.rfind(kind + " ", 0) != 0 || part.find(sizes) == std::string::npos) return false;
            if (!name.empty() && PrintLineField(part, "text") != name) return false;
            long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            const int read =
                std::sscanf(part.c_str() + part.find(" points="), " points=%lld,%lld %lld,%lld", &x0, &y0, &x1, &y1);
            const auto near = [&](long long x, long long y, const Point& p) {
              return std::llabs(x - origin->x - U(p.x)) <= kSlack && std::llabs(y - origin->y - U(p.y)) <= kSlack;
            };
            // A line's two ends, either way round: a person cannot tell them apart.
            if (points.size() == 2)
              return read == 4 && ((near(x0, y0, points[0]) && near(x1, y1, points[1])) ||
                                   (near(x0, y0, points[1]) && near(x1, y1, points[0])));
            return read >= 2 && near(x0, y0, points[0]);
          });
          if (found == parts.end()) return false;
          parts.erase(found);
          return true;
        };
        int name = 0;
        for (const WalkFootprintPad& p : footprint->pads) {
          Pad pad;
          PadSetUpOptions options;
          options.multiLayer = p.hole > 0 ? 1 : 0;
          pad.SetUp({}, p.hole, 1, p.width, p.height, "2", std::to_string(++name), options);
          if (!take("FP/" + std::to_string(bottom ? OtherSide(1) : 1), {Placed(p.at, d.rotation, bottom)},
                    PadSizesOf(PrintElementLine(pad)), std::to_string(name)))
            return "pad " + std::to_string(name);
        }
        const double o = footprint->outline;
        if (!take("FT/" + std::to_string(bottom ? OtherSide(17) : 17),
                  {Placed({-o, o / 2}, d.rotation, bottom), Placed({o, o / 2}, d.rotation, bottom)},
                  " width=" + std::to_string(U(8.0)), ""))
          return "the silkscreen line";
        return parts.empty() ? std::string() : "a part the footprint does not hold: " + parts.front();
      };
      if (wrong.empty() && footprint != nullptr) wrong = partsWrong();
      if (!wrong.empty()) {
        miss = "the component " + expected + " at " + Mil(click.at) + " differs (" + wrong + "): " + *line;
        continue;
      }
      come.erase(line);
      miss.clear();
      break;
    }
    if (!miss.empty()) problems.push_back(miss);
  }
  if (answered < answers.size()) problems.push_back("a designator question came for no clash");
  for (const std::string& line : come) problems.push_back("placed otherwise: " + line);
  for (const std::string& line : gone) problems.push_back("gone: " + line);
  if (problems.empty()) return;
  std::string text = "&C.元件 (" + (run.footprint.empty() ? std::string("no footprint") : run.footprint) + ", side " +
                     std::to_string(d.side) + (turnedOver ? " turned over" : "") + ", rotation " +
                     std::to_string(d.rotation) + ", from " +
                     d.designatorText.text + ") clicked " + std::to_string(clicks.size()) +
                     " times did not place one component at each click and nothing else:\n";
  for (const std::string& problem : problems) text += "  " + problem + "\n";
  model_.stepFault = Fault{"k", "tool", text,
                           !gone.empty()   ? PrintLineSubject(gone.front()) + " gone"
                           : !come.empty() ? PrintLineSubject(come.front()) + " extra"
                                           : "COMP placed"};
}

}  // namespace drelk::testing_support
