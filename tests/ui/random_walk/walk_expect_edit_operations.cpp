// What the edit operations must do, from the person's clicks and the values
// typed in their window: 插入元素 places copies of the first element picked
// at equal steps toward the second (a pad's copies numbered on by the
// increment), 图元偏移 places copies of a track or an arc one distance after
// the other on the side clicked, and 倒圆角 replaces the corner of two tracks
// by an arc of the radius set, tangent to both, the tracks cut back to its
// ends. Nothing else changes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/track.h"
#include "interaction/command_controller.h"
#include "interaction/edit_operation_tool.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_played_drags.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

constexpr double kTol = 1e-7;
// A file unit is 1/10000 mil.
constexpr double kUnits = 10000.0;

struct Xy {
  double x = 0.0;
  double y = 0.0;
};

Xy operator+(Xy a, Xy b) { return {a.x + b.x, a.y + b.y}; }
Xy operator-(Xy a, Xy b) { return {a.x - b.x, a.y - b.y}; }
Xy operator*(Xy a, double k) { return {a.x * k, a.y * k}; }
double Dot(Xy a, Xy b) { return a.x * b.x + a.y * b.y; }
double Cross(Xy a, Xy b) { return a.x * b.y - a.y * b.x; }
double Length(Xy a) { return std::hypot(a.x, a.y); }
Xy Of(const Point& p) { return {p.x, p.y}; }

std::string MilToTwoPlaces(Xy p) {
  char text[64];
  std::snprintf(text, sizeof text, "X%.2f Y%.2f mil", p.x, p.y);
  return text;
}

// A place field of a print line ("points=12,34" or "56,78"), in mil.
std::optional<Xy> PlaceOf(const std::string& field) {
  const auto place = PrintPlace(field);
  if (!place) return std::nullopt;
  return Xy{place->first / kUnits, place->second / kUnits};
}

// The places of a line's field `name` and those that follow it.
std::vector<Xy> PlacesOf(const std::string& line, const std::string& name) {
  const std::vector<std::string> fields = PrintFields(line);
  std::vector<Xy> places;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].rfind(name + "=", 0) != 0) continue;
    for (std::size_t j = i; j < fields.size(); ++j) {
      const std::optional<Xy> p = PlaceOf(fields[j]);
      if (!p) break;
      places.push_back(*p);
    }
    break;
  }
  return places;
}

double NumberOf(const std::string& line, const std::string& name) {
  return std::atof(PrintLineField(line, name).c_str()) / kUnits;
}

std::string Units(double mil) { return std::to_string(ScaledRecordValue(mil)); }
std::string RecordPlace(Xy p) { return Units(p.x) + "," + Units(p.y); }

// The line with every place in it moved by `by`.
std::string Shifted(const std::string& line, Xy by) {
  std::vector<std::string> fields = PrintFields(line);
  for (std::string& f : fields) {
    const std::optional<Xy> p = PlaceOf(f);
    if (!p) continue;
    const std::size_t eq = f.find('=');
    f = (eq == std::string::npos ? std::string() : f.substr(0, eq + 1)) + RecordPlace(*p + by);
  }
  return JoinedFields(fields);
}

// An element's reference point, as an insert steps from it: a track's
// middle, an arc's centre, a pad's, via's or fill's place, a text's.
std::optional<Xy> ReferenceOf(const std::string& line) {
  if (line.rfind("FS/", 0) == 0) {
    const std::vector<Xy> at = PlacesOf(line, "at");
    return at.empty() ? std::nullopt : std::optional<Xy>(at.front());
  }
  const std::vector<Xy> points = PlacesOf(line, "points");
  if (points.empty()) return std::nullopt;
  if (line.rfind("FT/", 0) == 0 && points.size() == 2) return (points[0] + points[1]) * 0.5;
  return points.front();
}

// Whether two lines hold the same but for their numbers, each within `slack`
// file units; the two angles after "angles=" compare round the circle, within
// `angleSlack`.
bool Close(const std::string& expected, const std::string& found, long long slack, long long angleSlack = 0) {
  const std::vector<std::string> a = PrintFields(expected);
  const std::vector<std::string> b = PrintFields(found);
  if (a.size() != b.size()) return false;
  const auto split = [](const std::string& field, std::string& shape, std::vector<long long>& numbers) {
    for (std::size_t i = 0; i < field.size();) {
      const bool sign =
          field[i] == '-' && i + 1 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]));
      if (sign || std::isdigit(static_cast<unsigned char>(field[i]))) {
        std::size_t used = 0;
        numbers.push_back(std::stoll(field.substr(i), &used));
        shape += '#';
        i += used;
      } else {
        shape += field[i++];
      }
    }
  };
  int angles = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].rfind("angles=", 0) == 0) angles = 2;
    const bool angle = angles-- > 0;
    if (a[i] == b[i]) continue;
    // Texts and names compare exactly.
    if (a[i].find('"') != std::string::npos) return false;
    std::string shapeA;
    std::string shapeB;
    std::vector<long long> na;
    std::vector<long long> nb;
    split(a[i], shapeA, na);
    split(b[i], shapeB, nb);
    if (shapeA != shapeB || na.size() != nb.size()) return false;
    for (std::size_t k = 0; k < na.size(); ++k) {
      long long off = std::llabs(na[k] - nb[k]);
      if (angle) off = std::min(off, std::llabs(off - 3600000));
      if (off > (angle ? angleSlack : slack)) return false;
    }
  }
  return true;
}

// A live element of a layer (a component's parts are never picked) whose
// place to click lies in the board area.
std::vector<Element*> ElementsInView(const std::function<PixelPoint(const Element&)>& at) {
  std::vector<Element*> found;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive()) {
        const PixelPoint p = at(*e);
        if (p.x >= 4 && p.y >= 4 && p.x < gViewClientWidth - 4 && p.y < gViewClientHeight - 4) found.push_back(e.get());
      }
  return found;
}

// Which side of a track's line a point lies on, as an offset or a fillet
// takes it: 1 to the left of start→end, 2 to the right, 0 on the line or so
// near it that the walk cannot tell the sides apart.
int SideOf(Xy start, Xy end, Xy point) {
  const double length = Length(end - start);
  if (length <= kTol) return 0;
  const double off = Cross(end - start, point - start) / length;
  if (std::fabs(off) < 1e-3) return 0;
  return off > 0 ? 1 : 2;
}

double DegreesOf(Xy from, Xy to) {
  double angle = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi;
  if (angle < 0) angle += 360.0;
  return angle;
}

}  // namespace

// --- 插入元素 and 图元偏移 ----------------------------------------------------

void RandomWalkTest::EditOperationAction(WalkRng& rng, const MenuPath& path) {
  const bool insert = path.back() == "&I.插入元素";
  // The values the operation uses: those the window held before the step,
  // or those the person types in it now.
  const EditOperationSettings set = gSettings.editOperations;
  editOperationTyped_.reset();
  const bool acts = BoardShown() && Available(path) && gCommandController.IsIdle() != 0;
  const std::vector<std::string> before = ElementLines(false);
  // Mostly the person aims: at an element, then (insert) at another of its
  // kind, or (offset) beside the first, on one side of it.
  Element* first = nullptr;
  Element* second = nullptr;
  std::vector<PixelPoint> aims;
  if (acts && rng.Chance(85)) {
    const std::vector<Element*> candidates = ElementsInView([](const Element& e) { return PixelOnElement(e); });
    // An offset moves tracks and arcs alone; an insert numbers pads on.
    std::vector<Element*> mostly;
    for (Element* e : candidates)
      if (insert ? e->GetKind() == std::string(ElementKind::kPad)
                 : e->GetKind() == std::string(ElementKind::kTrack) || e->GetKind() == std::string(ElementKind::kArc))
        mostly.push_back(e);
    // An arc, where one lies in view, half the times an offset aims.
    if (!insert && rng.Chance(50)) {
      std::vector<Element*> arcs;
      for (Element* e : mostly)
        if (e->GetKind() == std::string(ElementKind::kArc)) arcs.push_back(e);
      if (!arcs.empty()) mostly = arcs;
    }
    const bool preferred = mostly.size() > (insert ? 1u : 0u) && rng.Chance(insert ? 50 : 80);
    const std::vector<Element*>& from = preferred ? mostly : candidates;
    if (!from.empty()) first = from[static_cast<std::size_t>(rng.Below(static_cast<int>(from.size())))];
  }
  if (first != nullptr) {
    aims.push_back(PixelOnElement(*first));
    said_ += " on " + first->GetIdentity().kind + " " + std::to_string(first->GetId());
    if (insert) {
      std::vector<Element*> others;
      for (Element* e : ElementsInView([](const Element& e) { return PixelOnElement(e); }))
        if (e != first && e->GetKind() == first->GetKind()) others.push_back(e);
      if (!others.empty()) {
        second = others[static_cast<std::size_t>(rng.Below(static_cast<int>(others.size())))];
        aims.push_back(PixelOnElement(*second));
        said_ += " and " + second->GetIdentity().kind + " " + std::to_string(second->GetId());
      }
    } else {
      // Beside the element, across its line (a track) or in or out of its
      // circle (an arc), by some pixels.
      // One draw a statement, so that every compiler draws in this order.
      const int distance = rng.Between(12, 60);
      const int away = distance * (rng.Chance(50) ? 1 : -1);
      PixelPoint beside{aims[0].x + away, aims[0].y + away};
      if (const auto* track = dynamic_cast<const Track*>(first)) {
        const PixelPoint a = ViewPointToScreen(track->start);
        const PixelPoint b = ViewPointToScreen(track->end);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length > 0.5)
          beside = PixelPoint{aims[0].x + static_cast<int>(std::lround(-(b.y - a.y) / length * away)),
                              aims[0].y + static_cast<int>(std::lround((b.x - a.x) / length * away))};
      } else if (const auto* arc = dynamic_cast<const Arc*>(first)) {
        const PixelPoint centre = ViewPointToScreen(arc->centre);
        const double k = away > 0 ? 1.0 + away / 40.0 : 0.5 + away / 200.0;
        beside = PixelPoint{centre.x + static_cast<int>(std::lround((aims[0].x - centre.x) * k)),
                            centre.y + static_cast<int>(std::lround((aims[0].y - centre.y) * k))};
      }
      aims.push_back(
          PixelPoint{std::clamp(beside.x, 4, gViewClientWidth - 4), std::clamp(beside.y, 4, gViewClientHeight - 4)});
    }
  }
  Menu(path);
  const std::size_t clicks = rng.Chance(10) ? 1 : 2;
  // Esc before the second click goes back to waiting for a first pick.
  const bool escape = clicks == 2 && rng.Chance(10);
  const PixelPoint start = aims.empty() ? RandomPixel(rng) : aims[0];
  std::vector<PixelPoint> hand{{0, 0}};
  for (std::size_t i = 1; i < clicks; ++i) hand.push_back(PixelPoint{rng.Between(-80, 80), rng.Between(-80, 80)});
  Element* const meant[] = {first, second};
  // The elements as they lay: the second click's operation may have
  // changed them by the time its release is read.
  const std::unique_ptr<Element> asLaid[] = {first != nullptr ? first->Copy() : nullptr,
                                             second != nullptr ? second->Copy() : nullptr};
  std::vector<Point> cursors(clicks);
  std::vector<bool> hit(clicks, false);
  std::size_t pressing = 0;
  const std::vector<PixelPoint> clicked = PlayClicks(
      BoardHandle(), start, clicks,
      [&](std::size_t i, PixelPoint now) {
        const PixelPoint to = i < aims.size() ? aims[i] : PixelPoint{now.x + hand[i].x, now.y + hand[i].y};
        return PixelPoint{std::clamp(to.x, 4, gViewClientWidth - 4) - now.x,
                          std::clamp(to.y, 4, gViewClientHeight - 4) - now.y};
      },
      ReleaseAfter([&] {
        // The click picks where the press put the cursor (snapped onto a
        // point of the board where one lies near).
        Element* const e = pressing < 2 ? asLaid[pressing].get() : nullptr;
        cursors[pressing] = gSettings.cursor.position;
        hit[pressing] = e != nullptr && IsLayerPickable(e->GetLayer()) != 0 && e->HitTest(cursors[pressing]) != 0;
      }),
      [this] { Flush(); },
      [&](std::size_t i) {
        if (i == 1 && escape) {
          said_ += " Esc";
          Key(27);
        }
        // The element meant is the one picked when it lies under the click
        // (the person chooses its row when the pick list offers several).
        pressing = i;
        Element* const e = i < 2 ? meant[i] : nullptr;
        pickList_.wanted = e != nullptr ? std::optional<ElementRef>(WalkedPartRef(*e)) : std::nullopt;
      });
  pickList_.wanted.reset();
  for (const PixelPoint& at : clicked) said_ += " " + Pixel(at);
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (!acts || !BoardShown() || model_.stepFault) return;
  // The values used: those confirmed in the window, else those it held.
  int count = insert ? set.insertCount : set.offsetCount;
  int increment = set.insertIncrement;
  double distance = set.offsetDistance;
  if (editOperationTyped_) {
    if (insert) {
      count = static_cast<int>(editOperationTyped_->first);
      increment = editOperationTyped_->second;
    } else {
      distance = editOperationTyped_->first;
      count = editOperationTyped_->second;
    }
  }
  const std::string command = insert ? "插入元素" : "图元偏移";
  // The lines the operation must add; nullopt where the walk cannot know
  // what was picked (a click off the element meant, or on nothing meant).
  std::optional<std::vector<std::string>> expected = std::vector<std::string>{};
  long long slack = 3;
  const bool operates = clicks == 2 && !escape && count > 0 && count <= kMaxEditOperationCopies;
  if (operates && !(first != nullptr && hit[0])) expected.reset();
  if (expected && operates && insert) {
    // The second pick must be another element of the first one's kind: one
    // the person did not mean may be picked where the click lies.
    if (second == nullptr || !hit[1]) {
      expected.reset();
    } else if (first->GetKind() != std::string(ElementKind::kCopperPour)) {
      // A pour is refused as a pick: every pour's reference point is the
      // same, and all the copies would land on the first pour.
      const std::string a = PrintElementLine(*first);
      const std::optional<Xy> from = ReferenceOf(a);
      const std::optional<Xy> to = ReferenceOf(PrintElementLine(*second));
      if (!from || !to) {
        expected.reset();
      } else {
        const Xy step = (*to - *from) * (1.0 / (count + 1));
        const bool pad = first->GetKind() == std::string(ElementKind::kPad);
        std::string name = pad ? PrintLineField(a, "text") : std::string();
        for (int i = 1; i <= count; ++i) {
          std::string copy = a;
          if (pad) {
            name = NextNumberedName(name, increment);
            copy = WithField(copy, "text", "\"" + name + "\"");
          }
          expected->push_back(Shifted(copy, step * i));
        }
      }
    }
  } else if (expected && operates && distance > kTol) {
    const std::string a = PrintElementLine(*first);
    const Xy side = Of(cursors[1]);
    if (dynamic_cast<const Track*>(first) != nullptr) {
      const std::vector<Xy> ends = PlacesOf(a, "points");
      const int which = ends.size() == 2 ? SideOf(ends[0], ends[1], side) : 0;
      if (which == 0) {
        expected.reset();
      } else {
        const Xy along = (ends[1] - ends[0]) * (1.0 / Length(ends[1] - ends[0]));
        const Xy left{-along.y, along.x};
        const Xy by = left * (which == 1 ? distance : -distance);
        for (int i = 1; i <= count; ++i) expected->push_back(Shifted(a, by * i));
        // The track's direction is taken from its stored ends: the shorter
        // the track, the further off the copies' places may be.
        slack += static_cast<long long>(count * distance / Length(ends[1] - ends[0]));
      }
    } else if (dynamic_cast<const Arc*>(first) != nullptr) {
      const std::vector<Xy> centre = PlacesOf(a, "points");
      const double radius = NumberOf(a, "radius");
      const double off = centre.empty() ? 0.0 : Length(side - centre.front()) - radius;
      if (std::fabs(off) < 1e-3) {
        expected.reset();
      } else {
        // Inwards a copy is refused once the radius would not stay above
        // nothing, and so is every one after it.
        for (int i = 1; i <= count; ++i) {
          const double r = off > 0 ? radius + i * distance : radius - i * distance;
          if (r <= kTol) break;
          expected->push_back(WithField(a, "radius", Units(r)));
        }
      }
    }
  }
  if (!expected) {
    said_ += " (the pick is not the one meant)";
    return;
  }
  said_ += " (" + std::to_string(expected->size()) + " copies due)";
  std::vector<std::string> gone = LinesMinus(before, ElementLines(false));
  std::vector<std::string> come = LinesMinus(ElementLines(false), before);
  DropHatchedAgain(gone, come);
  std::vector<std::string> missing;
  for (const std::string& line : *expected) {
    const auto found =
        std::find_if(come.begin(), come.end(), [&](const std::string& c) { return Close(line, c, slack); });
    if (found == come.end())
      missing.push_back(line);
    else
      come.erase(found);
  }
  if (missing.empty() && come.empty() && gone.empty()) return;
  std::string text = command + " (" +
                     (insert ? "count " + std::to_string(count) + ", increment " + std::to_string(increment)
                             : "distance " + std::to_string(distance) + " mil, count " + std::to_string(count)) +
                     ") did not place the copies it makes and nothing else:\n";
  for (std::size_t i = 0; i < clicks; ++i) text += "  click at " + MilToTwoPlaces(Of(cursors[i])) + "\n";
  if (first != nullptr) text += "  picked first: " + PrintElementLine(*first) + "\n";
  if (second != nullptr) text += "  picked second: " + PrintElementLine(*second) + "\n";
  text += Listed("expected: ", missing) + Listed("placed otherwise: ", come) + Listed("gone: ", gone);
  model_.stepFault = Fault{"k", "edit operation", text,
                           command + (!missing.empty() ? " missing"
                                      : !come.empty()  ? " extra"
                                                       : " gone")};
}

// --- 倒圆角 ------------------------------------------------------------------

void RandomWalkTest::FilletAction(WalkRng& rng) {
  // Two tracks of one layer meeting at an end: the corner they make.
  std::vector<std::pair<Element*, Element*>> corners;
  for (BoardLayer& layer : gBoard.layers) {
    for (auto& a : layer.elements) {
      if (!a->IsLive() || a->GetKind() != std::string("FT")) continue;
      for (auto& b : layer.elements) {
        if (b.get() == a.get() || !b->IsLive() || b->GetKind() != std::string("FT")) continue;
        if (a->GetPoint(2).x == b->GetPoint(1).x && a->GetPoint(2).y == b->GetPoint(1).y)
          corners.push_back({a.get(), b.get()});
      }
    }
  }
  if (corners.empty()) return;
  const auto [first, second] = corners[static_cast<std::size_t>(rng.Below(static_cast<int>(corners.size())))];
  const Point corner = first->GetPoint(2);
  const Point a = first->GetPoint(1);
  const Point b = second->GetPoint(2);
  const auto along = [&](Point from, double t) {
    return ViewPointToScreen(Point{corner.x + (from.x - corner.x) * t, corner.y + (from.y - corner.y) * t});
  };
  const PixelPoint onFirst = along(a, 0.5);
  const PixelPoint onSecond = along(b, 0.5);
  const PixelPoint inside = ViewPointToScreen(Point{corner.x + (a.x - corner.x) * 0.2 + (b.x - corner.x) * 0.2,
                                                    corner.y + (a.y - corner.y) * 0.2 + (b.y - corner.y) * 0.2});
  said_ += " at " + Pixel(ViewPointToScreen(corner));
  const EditOperationSettings set = gSettings.editOperations;
  editOperationTyped_.reset();
  const bool acts = BoardShown() && Available({"&P.放置", "&E.倒圆角"}) && gCommandController.IsIdle() != 0;
  const std::vector<std::string> before = ElementLines(false);
  const std::string firstLine = PrintElementLine(*first);
  const std::string secondLine = PrintElementLine(*second);
  AnswerWindowsAsPerson(rng);
  Menu({"&P.放置", "&E.倒圆角"});
  // The person clicks each track, then inside the corner; where several
  // elements lie under a click, the track meant is chosen.
  const std::vector<PixelPoint> aims{onFirst, onSecond, inside};
  Element* const meant[] = {first, second};
  // The tracks as they lay: the second click's fillet has hidden them by
  // the time its release is read.
  const std::unique_ptr<Element> asLaid[] = {first->Copy(), second->Copy()};
  Point cursors[2];
  bool hit[2] = {false, false};
  std::size_t pressing = 0;
  PlayClicks(
      BoardHandle(), onFirst, aims.size(),
      [&](std::size_t i, PixelPoint now) {
        return PixelPoint{aims[i].x - now.x, aims[i].y - now.y};
      },
      ReleaseAfter([&] {
        if (pressing >= 2) return;
        cursors[pressing] = gSettings.cursor.position;
        hit[pressing] = IsLayerPickable(asLaid[pressing]->GetLayer()) != 0 && asLaid[pressing]->HitTest(cursors[pressing]) != 0;
      }),
      [this] { Flush(); },
      [&](std::size_t i) {
        pressing = i;
        pickList_.wanted.reset();
        if (i < 2) pickList_.wanted = meant[i]->GetIdentity();
      });
  pickList_.wanted.reset();
  CloseCommand();
  ForgetUnusedAnswers();
  model_.mayHavePicked = true;
  if (!acts || !BoardShown() || model_.stepFault) return;
  if (!hit[0] || !hit[1]) {
    said_ += " (a click off the track meant)";
    return;
  }
  const double radius = editOperationTyped_ ? editOperationTyped_->first : set.filletRadius;
  ExpectFillet(before, firstLine, secondLine, cursors[0], cursors[1], radius);
}

void RandomWalkTest::ExpectFillet(const std::vector<std::string>& before, const std::string& firstLine,
                                  const std::string& secondLine, const Point& firstClick, const Point& secondClick,
                                  double radius) {
  const Xy click1 = Of(firstClick);
  const Xy click2 = Of(secondClick);
  const std::vector<Xy> t1 = PlacesOf(firstLine, "points");
  const std::vector<Xy> t2 = PlacesOf(secondLine, "points");
  if (t1.size() != 2 || t2.size() != 2) return;
  // What a fillet is, from the two tracks alone: the first ends where the
  // second starts, at the corner; each is clicked on its own part, so the
  // arc belongs in the angle the two tracks make. It is the arc of the
  // radius set tangent to both, each track cut back along itself to where
  // the arc touches it (shorter, never longer, never turned round), the arc
  // taking the short way between them. Where that cannot be (the tracks run
  // one way, or the arc would touch a line beyond a track's far end, so that
  // the track would turn round), or where it is there already (a sharp
  // corner of two tracks that meet), nothing changes.
  std::vector<std::string> expected;
  std::string why;
  bool known = true;
  [&] {
    const Xy corner = t1[1];
    const double l1 = Length(t1[0] - corner);
    const double l2 = Length(t2[1] - corner);
    if (l1 <= kTol || l2 <= kTol || Length(t2[0] - corner) > kTol) {
      known = false;
      return;
    }
    // Each click is taken at its foot on its track: one off the track's own
    // length, or a hair from the corner, means another part than the
    // track. On the corner itself (where the cursor snaps) the whole track
    // is the part clicked.
    const auto along = [](Xy click, Xy from, Xy to) {
      const Xy d = to - from;
      return Dot(click - from, d) / Dot(d, d);
    };
    const auto ownPart = [](double at, double length) {
      return std::fabs(at * length) <= 1e-6 || (at * length >= 1e-3 && at <= 1.0);
    };
    if (!ownPart(along(click1, corner, t1[0]), l1) || !ownPart(along(click2, corner, t2[1]), l2)) {
      known = false;
      return;
    }
    // The directions from the corner along each track and the angle between.
    const Xy u1 = (t1[0] - corner) * (1.0 / l1);
    const Xy u2 = (t2[1] - corner) * (1.0 / l2);
    const double across = Cross(u1, u2);
    const double angle = std::atan2(std::fabs(across), Dot(u1, u2));
    if (std::fabs(across) < 1e-4) {
      // One straight line (either way): no corner to round.
      known = std::fabs(across) < 1e-6;
      why = "parallel";
      return;
    }
    if (radius <= kTol) {
      why = "already there";
      return;
    }
    // The arc touches each track this far from the corner.
    const double reach = radius / std::tan(angle / 2.0);
    if (std::fabs(reach - l1) < 1e-3 || std::fabs(reach - l2) < 1e-3) {
      known = false;
      return;
    }
    if (reach > l1 || reach > l2) {
      why = "a track would turn round";
      return;
    }
    const Xy touch1 = corner + u1 * reach;
    const Xy touch2 = corner + u2 * reach;
    const Xy bisector = (u1 + u2) * (1.0 / Length(u1 + u2));
    const Xy centre = corner + bisector * (radius / std::sin(angle / 2.0));
    expected.push_back(WithCoordinate(WithCoordinate(firstLine, "points", 1, 0, ScaledRecordValue(touch1.x)), "points",
                                      1, 1, ScaledRecordValue(touch1.y)));
    expected.push_back(WithCoordinate(WithCoordinate(secondLine, "points", 0, 0, ScaledRecordValue(touch2.x)), "points",
                                      0, 1, ScaledRecordValue(touch2.y)));
    // The arc runs counter-clockwise from its start angle: the short way
    // from one touching point to the other. On the first track's layer, of
    // its width, on the net the two tracks share (a copper layer's), else none.
    const double a1 = DegreesOf(centre, touch1);
    const double a2 = DegreesOf(centre, touch2);
    const double sweep = std::fmod(a2 - a1 + 360.0, 360.0);
    const bool fromFirst = sweep < 180.0;
    const std::string layer = firstLine.substr(3, firstLine.find(' ') - 3);
    const int layerNumber = std::atoi(layer.c_str());
    const std::string net = PrintLineField(firstLine, "net");
    const bool shared = net == PrintLineField(secondLine, "net") && layerNumber >= 1 && layerNumber <= kLastCopperLayer;
    expected.push_back("FA/" + layer + " net=\"" + (shared ? net : "") + "\" points=" + RecordPlace(centre) + " radius=" + Units(radius) +
                       " angles=" + Units(fromFirst ? a1 : a2) + " " + Units(fromFirst ? a2 : a1) +
                       " width=" + PrintLineField(firstLine, "width"));
  }();
  if (!known) {
    said_ += " (the walk cannot tell what the fillet makes)";
    return;
  }
  std::vector<std::string> gone = LinesMinus(before, ElementLines(false));
  std::vector<std::string> come = LinesMinus(ElementLines(false), before);
  DropHatchedAgain(gone, come);
  said_ += expected.empty() ? " (refused: " + why + ")" : " (rounded)";
  std::vector<std::string> goneExpected;
  if (!expected.empty()) goneExpected = {firstLine, secondLine};
  // The ends are worked out anew from the stored points: a little off the
  // program's, and an arc's angles the more so the smaller its radius.
  const long long angleSlack = 100 + static_cast<long long>(0.005 / std::max(radius, 0.1) * 180.0 / std::numbers::pi * kUnits);
  std::vector<std::string> missing;
  for (const std::string& line : expected) {
    const auto found =
        std::find_if(come.begin(), come.end(), [&](const std::string& c) { return Close(line, c, 50, angleSlack); });
    if (found == come.end())
      missing.push_back(line);
    else
      come.erase(found);
  }
  for (const std::string& line : goneExpected) {
    const auto found = std::find(gone.begin(), gone.end(), line);
    if (found == gone.end())
      missing.push_back("hidden: " + line);
    else
      gone.erase(found);
  }
  if (missing.empty() && come.empty() && gone.empty()) return;
  char radiusText[32];
  std::snprintf(radiusText, sizeof radiusText, "%g", radius);
  std::string text =
      std::string("倒圆角 of radius ") + radiusText + " mil" + (why.empty() ? "" : " (refused: " + why + ")") +
      " did not replace the corner by an arc tangent to both tracks, cut back to its ends, and nothing else:\n" +
      "  clicks at " + MilToTwoPlaces(click1) + ", " + MilToTwoPlaces(click2) + "\n  first: " + firstLine + "\n  second: " + secondLine +
      "\n" + Listed("expected: ", missing) + Listed("made otherwise: ", come) + Listed("gone: ", gone);
  model_.stepFault = Fault{"k", "fillet", text,
                           std::string("倒圆角") + (!missing.empty() ? " missing"
                                                    : !come.empty()  ? " extra"
                                                                     : " gone")};
}

}  // namespace drelk::testing_support
