// A drag out and back by the same pixels, with the pointer as the X server
// plays it (the program's warps move it, and the hand goes on from where it
// then is): every element ends where it was, give or take a snap onto the
// cursor step for each grab of a point off it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

const Component* OwnerOf(const Element& element) {
  for (const auto& component : gBoard.components)
    for (const auto& child : component->children)
      if (child.get() == &element) return component.get();
  return nullptr;
}

// Pours are dragged from where they are pressed, a component's parts from
// the component's origin (or from the press, while the origin is out of the
// window); every other kind from one of its own points.
bool AnchoredOnItsOwnPoint(const Element& element) {
  return dynamic_cast<const CopperPour*>(&element) == nullptr && OwnerOf(element) == nullptr;
}

PixelRect PixelBoxOf(const Point& min, const Point& max) {
  const PixelPoint a = ViewPointToScreen(min);
  const PixelPoint b = ViewPointToScreen(max);
  return PixelRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

PixelRect PixelBox(const Element& element) {
  const Bounds box = element.GetBoundsGrown();
  return PixelBoxOf(box.min, box.max);
}

// Whether a place printed (file units) lies on the cursor step from the
// drawing origin, to the file's rounding.
bool OnCursorStep(const std::pair<long long, long long>& place) {
  const double step = gSettings.cursor.step;
  if (step <= 1e-7) return true;
  const auto on = [step](long long v, double origin) {
    const double steps = (static_cast<double>(v) / 10000.0 - origin) / step;
    return std::fabs(steps - std::round(steps)) * step <= 2e-4;
  };
  return on(place.first, gDrawingOrigin.x) && on(place.second, gDrawingOrigin.y);
}

// A component's designator or comment is dragged alone (the row chosen, or
// the only one offered where the text lies over the component): the line is
// the same but for that text's anchor, which the drag puts onto the cursor
// step nearest the hand, unless it snapped onto another element's point.
bool TextOfTheComponentMovedAlone(const std::string& was, const std::string& now, const PrintShift& expected,
                                  long long reach, bool onTheStep) {
  if (was.rfind("COMP ", 0) != 0 || now.rfind("COMP ", 0) != 0) return false;
  const std::vector<std::string> a = PrintFields(was);
  const std::vector<std::string> b = PrintFields(now);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (a[i].rfind("at=", 0) != 0 || b[i].rfind("at=", 0) != 0) return false;
    const auto p = PrintPlace(a[i]);
    const auto q = PrintPlace(b[i]);
    if (!p || !q || std::llabs(q->first - p->first - expected.x) > reach ||
        std::llabs(q->second - p->second - expected.y) > reach || (onTheStep && !OnCursorStep(*q)))
      return false;
  }
  return true;
}

}  // namespace

// The drag out puts what it moved on the cursor step, not on the pixels the
// hand went: the pixel the hand comes back to may lie a hair beside a line's
// edge, and a press there grabs whatever lies under it instead. A person
// presses on the element where it is seen; one dragged from its own point
// starts from that point wherever it is pressed.
PixelPoint RandomWalkTest::PressOnWhatMovedOut(PixelPoint back) {
  if (!pickList_.wanted || pickList_.wanted->componentId != 0) return back;
  Element* moved = gBoard.FindElementByRef(*pickList_.wanted);
  if (moved == nullptr || !moved->IsLive() || !AnchoredOnItsOwnPoint(*moved) || moved->HitTest(CursorAt(back)) != 0)
    return back;
  const PixelPoint on = PixelOnElement(*moved);
  if (!InView(on) || moved->HitTest(CursorAt(on)) == 0) return back;
  said_ += " (back from " + Pixel(on) + " on it)";
  return on;
}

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
  int dx = std::clamp(rng.Between(-60, 60), 4 - from.x, gViewClientWidth - 4 - from.x);
  int dy = std::clamp(rng.Between(-60, 60), 4 - from.y, gViewClientHeight - 4 - from.y);
  const int trips = rng.Between(1, 4);
  const int steps = rng.Between(1, 4);
  // The box dragged stays inside `within` both ways, a snap's pixels to
  // spare; false when it is not inside to begin with.
  const int spare = static_cast<int>(std::ceil(gSettings.cursor.step * gViewPixelsPerInch * gViewZoom / 1000.0)) + 2;
  const auto keepInside = [&](const PixelRect& box, const PixelRect& within) {
    const int left = within.left + spare - box.left;
    const int right = within.right - spare - box.right;
    const int up = within.top + spare - box.top;
    const int down = within.bottom - spare - box.bottom;
    if (left > 0 || right < 0 || up > 0 || down < 0) return false;
    dx = std::clamp(dx, left, right);
    dy = std::clamp(dy, up, down);
    return true;
  };
  // The drag starts only with the pointer put on the element's own point (an
  // end, a corner, its centre): a person sees it refused when that point lies
  // outside the window and grabs it elsewhere. Such an element is kept in
  // view.
  if (AnchoredOnItsOwnPoint(*element) &&
      !keepInside(PixelBox(*element), PixelRect{0, 0, gViewClientWidth, gViewClientHeight})) {
    said_ += " (its points out of view)";
    return;
  }
  // The cursor stops at the board space's edges: an element dragged beyond
  // them stays at the edge while the hand goes on, and the way back then
  // starts beside it. The point grabbed (the element's own, the press or a
  // component's origin, which may lie beyond its part's box) stays inside.
  PixelRect grabbed = PixelBox(*element);
  const auto take = [&grabbed](const PixelPoint& p) {
    grabbed = PixelRect{std::min(grabbed.left, p.x), std::min(grabbed.top, p.y), std::max(grabbed.right, p.x),
                        std::max(grabbed.bottom, p.y)};
  };
  take(from);
  if (const Component* owner = OwnerOf(*element)) take(ViewPointToScreen(owner->GetProperties().origin));
  if (!keepInside(grabbed, PixelBoxOf(Point{0.0, 0.0}, Point{kBoardSpaceExtent, kBoardSpaceExtent}))) {
    said_ += " (at the board space's edge)";
    return;
  }
  said_ += " " + element->GetIdentity().kind + " at (" + std::to_string(from.x) + "," + std::to_string(from.y) +
           ") by (" + std::to_string(dx) + "," + std::to_string(dy) + ") and back, " + std::to_string(trips) +
           " times";
  const std::vector<std::string> before = ElementLines(false);
  // Where the press finds several elements the person chooses the one
  // dragged from the list, and drags back what the drag out moved (moved,
  // it is on the board under a new id). A drag out that moved nothing (the
  // press grabbed nothing) is not dragged back.
  pickList_.wanted = WalkedPartRef(*element);
  int warps = 0;
  // Dropped within reach of another element's point, the dragged part snaps
  // onto it: the element may then end that far from the pixels played.
  bool snapped = false;
  bool missedOnTheWayBack = false;
  const auto lookForSnap = [&snapped] { snapped = snapped || gSettings.snap.snapped != 0; };
  // Each grab of a point off the cursor step (an arc's end, grabbed by the
  // end nearer the press, one trip this end, the next the other) snaps the
  // element by less than a step: so many snaps are allowed.
  int offStepGrabs = 0;
  const auto countOffStep = [&offStepGrabs] {
    const double step = gSettings.cursor.step;
    const Point grabbed = gSettings.cursor.referencePoint;
    const auto off = [step](double v, double origin) {
      const double steps = (v - origin) / step;
      return std::fabs(steps - std::round(steps)) * step > 1e-4;
    };
    if (step > 1e-7 && (off(grabbed.x, gDrawingOrigin.x) || off(grabbed.y, gDrawingOrigin.y))) ++offStepGrabs;
  };
  // The press may grab another element lying under the one chosen (a track
  // wide enough to cover it): the board space's edges were kept for the
  // chosen one only, so the other may stop at an edge on the way out. What
  // the person then knows is that the way back takes it back by the pixels
  // the hand went.
  const std::string chosenLine = PrintElementLine(*element);
  bool grabbedAnother = false;
  std::vector<std::string> lastOut;
  for (int trip = 0; trip < trips; ++trip) {
    // Each time pressed where the part grabbed is, as the person sees it.
    const std::vector<std::string> was = ElementLines(false);
    warps += DragsFrom(from, {{dx, dy, steps, from}}, lookForSnap);
    countOffStep();
    const std::vector<std::string> afterOut = ElementLines(false);
    if (afterOut == was) {
      said_ += " (nothing moved)";
      break;
    }
    if (trip == 0 && std::count(afterOut.begin(), afterOut.end(), chosenLine) ==
                         std::count(was.begin(), was.end(), chosenLine)) {
      grabbedAnother = true;
      said_ += " (the press grabbed another element under it)";
    }
    if (gBoard.pickedElement && gBoard.pickedElement->GetId() != 0) pickList_.wanted = gBoard.pickedElement->GetIdentity();
    // From now on the person drags what the drag out moved, and nothing else.
    pickList_.wantedOnly = true;
    const PixelPoint to = PressOnWhatMovedOut(PixelPoint{from.x + dx, from.y + dy});
    const std::vector<std::string> out = ElementLines(false);
    lastOut = out;
    warps += DragsFrom(to, {{-dx, -dy, steps, to}}, lookForSnap);
    countOffStep();
    if (ElementLines(false) == out) {
      // A line thinner than a pixel is hit only where its pixel's board
      // point lies on it, and the drag out left it on the cursor step, not
      // on the pixel: the press beside it grabs nothing, as the person's
      // would. The element is then where the drag out put it.
      said_ += " (missed it on the way back)";
      missedOnTheWayBack = true;
      break;
    }
    if (gBoard.pickedElement && gBoard.pickedElement->GetId() != 0) pickList_.wanted = gBoard.pickedElement->GetIdentity();
  }
  pickList_.wanted.reset();
  pickList_.wantedOnly = false;
  if (warps > 0) said_ += " (" + std::to_string(warps) + " warps)";
  model_.mayHavePicked = true;
  const std::vector<std::string>& base = grabbedAnother && !lastOut.empty() ? lastOut : before;
  std::vector<std::string> gone = Gone(base, ElementLines(false));
  std::vector<std::string> come = Gone(ElementLines(false), base);
  // Each element moved is back within a snap of where it was (or of where
  // the drag out put it, when the way back missed it) for each grab of a
  // point off the cursor step: onto the cursor step, or onto the pixel the
  // pointer can reach when that is larger.
  const double pixel = 1000.0 / (gViewPixelsPerInch * gViewZoom);
  const double snap = snapped ? 2 * gSettings.snap.distance : 0.0;
  if (snapped) said_ += " (snapped)";
  if (offStepGrabs > 1) said_ += " (" + std::to_string(offStepGrabs) + " grabs off the cursor step)";
  const long long step =
      ScaledRecordValue(std::max(gSettings.cursor.step, pixel) * std::max(1, offStepGrabs) + snap) + 2;
  // Screen y runs down, board y up. Against where the drag out left it, the
  // way back is the whole way back (none when it missed).
  const PrintShift expected =
      &base == &lastOut ? (missedOnTheWayBack ? PrintShift{0, 0}
                                              : PrintShift{ScaledRecordValue(-dx * pixel), ScaledRecordValue(dy * pixel)})
      : missedOnTheWayBack ? PrintShift{ScaledRecordValue(dx * pixel), ScaledRecordValue(-dy * pixel)}
                           : PrintShift{0, 0};
  for (auto c = come.begin(); c != come.end();) {
    const auto g = std::find_if(gone.begin(), gone.end(), [&](const std::string& was) {
      std::optional<PrintShift> shift;
      return (ShiftedLine(was, *c, shift, SetAnew{}) && std::llabs(shift->x - expected.x) <= step &&
              std::llabs(shift->y - expected.y) <= step) ||
             TextOfTheComponentMovedAlone(was, *c, expected, step, !snapped && gSettings.cursor.axisLock == 0);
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
