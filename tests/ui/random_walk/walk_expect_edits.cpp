// What the editing commands must do, from what the person did: Delete takes
// the element picked, or the selection, and nothing else; a move of the
// selection moves all of it by one shift and nothing else; a drag lands the
// element on the cursor step nearest the hand (as far as the cursor goes in
// the board space), or on what it snapped onto.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "interaction/command_controller.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_played_drags.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

Point Distance(const Point& a, const Point& b) { return Point{b.x - a.x, b.y - a.y}; }

// The shifts a drag may give along one axis. The point grabbed (one of the
// element's own, in [lo, hi], or for a pour the press's cursor point, held to
// the board space) goes by the hand only as far as the cursor goes, and the
// cursor stops at the board space's edges: a point grabbed beyond an edge is
// taken onto it. The further along the point grabbed, the smaller the shift.
void ShiftsHeldToTheBoardSpace(double lo, double hi, double hand, double& least, double& most) {
  const auto held = [](double v) { return std::clamp(v, 0.0, kBoardSpaceExtent); };
  const auto shift = [&](double grabbed) { return held(grabbed + hand) - grabbed; };
  least = shift(std::max(hi, held(hi)));
  most = shift(std::min(lo, held(lo)));
}

}  // namespace

std::vector<std::string> RandomWalkTest::LinesAfterDelete(bool pick, bool selection) {
  const bool picked = pick && gBoard.pickedValid == 1 && gBoard.pickedElement && gBoard.pickedElement->GetId() != 0;
  const ElementRef ref = picked ? gBoard.pickedElement->GetIdentity() : ElementRef{};
  std::vector<std::string> lines;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements) {
      if (!e || !e->IsLive() || (selection && e->IsSelected() != 0)) continue;
      if (picked && ref.kind != ElementKind::kComponent && e->GetIdentity() == ref) continue;
      lines.push_back(PrintElementLine(*e));
    }
  for (const auto& c : gBoard.components) {
    if (!c || !c->IsLive() || (selection && c->IsSelected() != 0)) continue;
    const bool part = picked && ref.kind == ElementKind::kComponent && ref.componentId == c->GetId();
    if (part && ref.id == kPartWholeComponent) continue;
    lines.push_back(PrintComponentLine(*c, part ? ref.id : 0));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

void RandomWalkTest::ExpectLines(const std::vector<std::string>& expected, const std::string& command) {
  const std::vector<std::string> found = ElementLines(false);
  if (found == expected || model_.stepFault) return;
  const std::vector<std::string> missing = LinesMinus(expected, found);
  const std::vector<std::string> extra = LinesMinus(found, expected);
  model_.stepFault =
      Fault{"k", command, command + " left the board otherwise than it takes:\n" + Listed("expected: ", missing) +
                              Listed("found:    ", extra),
            PrintLineSubject(!missing.empty() ? missing.front() : extra.front()) + (missing.empty() ? " extra" : " missing")};
}

std::optional<PrintShift> RandomWalkTest::ExpectOneShift(const std::vector<std::string>& before,
                                                         const std::vector<std::string>& moving,
                                                         std::optional<PrintShift> shift, const std::string& command) {
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> movingSorted = moving;
  std::sort(movingSorted.begin(), movingSorted.end());
  // What stays must stay as it was; what moves is paired with its copy by a
  // matching, so that look-alike lines a shift apart (one moved onto the
  // place another left) each find their own.
  const std::vector<std::string> staying = LinesMinus(before, movingSorted);
  const std::vector<std::string> changed = LinesMinus(staying, after);
  const std::vector<std::string> arrived = LinesMinus(after, staying);
  struct Tried {
    PrintShift shift;
    std::vector<std::string> behind;
    std::vector<std::string> gone;
    std::vector<std::string> come;
    std::size_t Left() const { return behind.size() + gone.size() + come.size(); }
  };
  const auto tryShift = [&](const PrintShift& s) {
    ShiftPairing pairing = PairShifted(movingSorted, arrived, s, SetAnew{});
    Tried tried{s, std::move(pairing.fromLeft), changed, std::move(pairing.toLeft)};
    DropHatchedAgain(tried.gone, tried.come);
    return tried;
  };
  // A shift not known beforehand is read off the copies of the moving line
  // with the fewest look-alikes; a shift of nothing (both clicks on one
  // cursor point) moves nothing.
  std::vector<PrintShift> shifts;
  if (shift) {
    shifts.push_back(*shift);
  } else {
    std::map<std::string, std::size_t> alike;
    for (const std::string& line : arrived) ++alike[ShiftlessKey(line, SetAnew{})];
    const std::string* reader = nullptr;
    std::size_t fewest = 0;
    for (const std::string& line : movingSorted) {
      const auto found = alike.find(ShiftlessKey(line, SetAnew{}));
      if (found != alike.end() && (reader == nullptr || found->second < fewest)) {
        reader = &line;
        fewest = found->second;
      }
    }
    shifts.push_back(PrintShift{});
    if (reader != nullptr)
      for (const std::string& now : arrived) {
        std::optional<PrintShift> candidate;
        if (!ShiftedLine(*reader, now, candidate, SetAnew{}) || !candidate) continue;
        if (std::none_of(shifts.begin(), shifts.end(),
                         [&](const PrintShift& t) { return t.x == candidate->x && t.y == candidate->y; }))
          shifts.push_back(*candidate);
      }
  }
  std::optional<Tried> best;
  for (const PrintShift& s : shifts) {
    Tried tried = tryShift(s);
    if (tried.Left() == 0) return s;
    if (!best || tried.Left() < best->Left()) best = std::move(tried);
  }
  if (!model_.stepFault) {
    const bool read = !shift && shifts.size() > 1;
    model_.stepFault = Fault{
        "k", command,
        command + " did not move the selection by one shift and nothing else" +
            (shift || read ? " (shift " + std::to_string(best->shift.x) + "," + std::to_string(best->shift.y) + ")"
                           : std::string()) +
            ":\n" + Listed("not moved with the rest: ", best->behind) + Listed("was:  ", best->gone) +
            Listed("now:  ", best->come),
        PrintLineSubject(!best->behind.empty() ? best->behind.front()
                         : !best->gone.empty() ? best->gone.front()
                                               : best->come.front()) +
            " moved"};
  }
  return std::nullopt;
}

void RandomWalkTest::ExpectNearTheHand(const PrintShift& shift, const Point& least, const Point& most, double slack,
                                       const std::string& command) {
  // Screen y runs down, board y up: the shifts are in board mil already.
  const long long reach = ScaledRecordValue(slack) + 2;
  const auto within = [reach](long long v, double lo, double hi) {
    return v >= ScaledRecordValue(lo) - reach && v <= ScaledRecordValue(hi) + reach;
  };
  if (within(shift.x, least.x, most.x) && within(shift.y, least.y, most.y)) return;
  if (model_.stepFault) return;
  const auto span = [](double lo, double hi) {
    const std::string a = std::to_string(ScaledRecordValue(lo));
    return lo == hi ? a : a + ".." + std::to_string(ScaledRecordValue(hi));
  };
  model_.stepFault = Fault{"k", command + " landing",
                           command + " moved by " + std::to_string(shift.x) + "," + std::to_string(shift.y) +
                               " (1/10000 mil), the hand by " + span(least.x, most.x) + "," + span(least.y, most.y) +
                               ": more than " + std::to_string(reach) + " apart (cursor step " +
                               std::to_string(gSettings.cursor.step) + " mil, snap " +
                               std::to_string(gSettings.snap.distance) + " mil)",
                           "landing"};
}

Point RandomWalkTest::CursorAt(PixelPoint at) { return CursorAt(at, gViewOrigin, gViewZoom, gViewPixelsPerInch); }

Point RandomWalkTest::CursorAt(PixelPoint at, const Point& origin, double zoom, double pixelsPerInch) {
  return Point{std::clamp((at.x - origin.x) / pixelsPerInch * 1000.0 / zoom, 0.0, kBoardSpaceExtent),
               std::clamp((origin.y - at.y) / pixelsPerInch * 1000.0 / zoom, 0.0, kBoardSpaceExtent)};
}

void RandomWalkTest::PlayedClick(PixelPoint at) {
  PlayClicks(
      BoardHandle(), at, {{0, 0}}, [this](std::function<void()> release) { batches_.Push(std::move(release)); },
      [this] { Flush(); });
}

std::vector<PixelPoint> RandomWalkTest::PlayClicksNearOneAnother(WalkRng& rng, PixelPoint start, int clicks,
                                                                  const std::function<void(std::size_t)>& each,
                                                                  std::optional<PixelPoint> span) {
  std::vector<PixelPoint> hand{{0, 0}};
  for (int i = 1; i < clicks; ++i)
    hand.push_back(span && i == 1 ? *span : PixelPoint{rng.Between(-80, 80), rng.Between(-80, 80)});
  return PlayClicks(
      BoardHandle(), start, hand.size(),
      [&hand](std::size_t i, PixelPoint now) {
        return PixelPoint{std::clamp(now.x + hand[i].x, 4, gViewClientWidth - 4) - now.x,
                          std::clamp(now.y + hand[i].y, 4, gViewClientHeight - 4) - now.y};
      },
      [this](std::function<void()> release) { batches_.Push(std::move(release)); }, [this] { Flush(); }, each);
}

// The row of the pick list that names the element: a component's part by
// its number, counted from 1, on the part's layer, or the whole component,
// on the component's layer, while its parts are locked.
ElementRef RandomWalkTest::WalkedPartRef(const Element& element) {
  for (const auto& component : gBoard.components)
    for (std::size_t n = 0; n < component->children.size(); ++n)
      if (component->children[n].get() == &element) {
        const bool whole = component->partsLocked != 0;
        ElementRef ref;
        ref.id = whole ? kPartWholeComponent : static_cast<std::int32_t>(n + 1);
        ref.layer = whole ? component->GetLayer() : element.GetLayer();
        ref.componentId = component->GetId();
        ref.kind = ElementKind::kComponent;
        return ref;
      }
  return element.GetIdentity();
}

// One drag of an element: it alone moves, onto the cursor step nearest the
// hand (the pointer is put on the point grabbed, and the hand goes on from
// there) as far as the cursor goes, or onto the point it snapped to within
// the snap distance.
void RandomWalkTest::DragAction(WalkRng& rng) {
  ZoomInOverAnEndOnAWholePixel(rng, 40);
  Element* element = RandomLiveElement(rng);
  if (element == nullptr) return;
  PixelPoint from = CentrePixel(*element);
  // Now and then a pour the view shows, pressed on its first edge: few of
  // the elements a random pick finds are pours.
  if (rng.Chance(8))
    if (Element* pour = PourOnItsEdgeInView(rng)) {
      element = pour;
      from = PixelOnElement(*pour);
    }
  if (!InView(from)) return;
  const PixelPoint to{from.x + rng.Between(-60, 60), from.y + rng.Between(-60, 60)};
  said_ += " " + element->GetIdentity().kind + " from " + Pixel(from) + " to " + Pixel(to);
  const std::vector<std::string> before = ElementLines(false);
  // The pointer is put on the point grabbed and the hand goes on from there:
  // where that takes it out of the board area, the program reads it no
  // further, and the landing is not the hand's.
  const Bounds box = element->GetBoundsGrown();
  const Point hand{ViewScreenToBoard(to.x, 1) - ViewScreenToBoard(from.x, 1),
                   ViewScreenToBoard(to.y, 2) - ViewScreenToBoard(from.y, 2)};
  // Where the point grabbed may lie, by the line of the element that moves:
  // an element within its bounds; a component (grabbed by any part, its
  // texts too) also on its origin. Far out, a pixel holds several elements,
  // and the one the press takes may be another than the one meant.
  std::vector<std::pair<std::string, std::pair<Point, Point>>> grabbable;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e && e->IsLive()) {
        const Bounds b = e->GetBoundsGrown();
        grabbable.push_back({PrintElementLine(*e), {b.min, b.max}});
      }
  for (const auto& component : gBoard.components) {
    if (!component || !component->IsLive()) continue;
    const Point origin = component->GetProperties().origin;
    Point lo = origin;
    Point hi = origin;
    std::vector<const Element*> parts{&component->designator, &component->comment};
    for (const auto& child : component->children) parts.push_back(child.get());
    for (const Element* part : parts) {
      if (part == nullptr || !part->IsLive()) continue;
      const Bounds b = part->GetBoundsGrown();
      lo = Point{std::min(lo.x, b.min.x), std::min(lo.y, b.min.y)};
      hi = Point{std::max(hi.x, b.max.x), std::max(hi.y, b.max.y)};
    }
    grabbable.push_back({PrintComponentLine(*component), {lo, hi}});
  }
  const PixelPoint corners[] = {ViewPointToScreen(box.min), ViewPointToScreen(box.max)};
  bool handInView = true;
  for (const PixelPoint& corner : corners)
    handInView = handInView && InView(PixelPoint{corner.x + to.x - from.x, corner.y + to.y - from.y});
  // Where the press finds several elements the person chooses the one meant.
  pickList_.wanted = WalkedPartRef(*element);
  bool snapped = false;
  DragsFrom(from, {{to.x - from.x, to.y - from.y, 3}}, [&snapped] { snapped = gSettings.snap.snapped != 0; });
  pickList_.wanted.reset();
  model_.mayHavePicked = true;
  if (!BoardShown()) return;
  std::vector<std::string> gone = LinesMinus(before, ElementLines(false));
  std::vector<std::string> come = LinesMinus(ElementLines(false), before);
  DropHatchedAgain(gone, come);
  if (gone.empty() && come.empty()) {
    said_ += " (nothing moved)";
    return;
  }
  std::optional<PrintShift> shift;
  if (gone.size() != 1 || come.size() != 1 || !ShiftedLine(gone.front(), come.front(), shift, SetAnew{})) {
    // A part of a component, or an end of a track, moves alone.
    const bool part = gone.size() == 1 && come.size() == 1 &&
                      PrintLineSubject(gone.front()) == PrintLineSubject(come.front()) &&
                      (gone.front().rfind("COMP ", 0) == 0 || gone.front().rfind("FT/", 0) == 0);
    if (part) {
      said_ += " (a part moved)";
      return;
    }
    model_.stepFault = Fault{"k", "drag", "a drag of one element changed more than that element:\n" +
                                              Listed("was: ", gone) + Listed("now: ", come),
                             PrintLineSubject(!gone.empty() ? gone.front() : come.front()) + " dragged"};
    return;
  }
  if (snapped) said_ += " (snapped)";
  if (!handInView) {
    said_ += " (the hand left the board area)";
    return;
  }
  const auto moved = std::find_if(grabbable.begin(), grabbable.end(),
                                  [&](const auto& entry) { return entry.first == gone.front(); });
  if (moved == grabbable.end()) {
    said_ += " (the walk cannot tell what was grabbed)";
    return;
  }
  const auto [lo, hi] = moved->second;
  Point least;
  Point most;
  ShiftsHeldToTheBoardSpace(lo.x, hi.x, hand.x, least.x, most.x);
  ShiftsHeldToTheBoardSpace(lo.y, hi.y, hand.y, least.y, most.y);
  ExpectNearTheHand(*shift, least, most, gSettings.cursor.step / 2 + (snapped ? gSettings.snap.distance : 0.0), "a drag");
}

// The arrows move the selection by a cursor step; 移动选中图 by where the
// second click lands from the first.
void RandomWalkTest::MoveByKeysAction(WalkRng& rng) {
  if (rng.Chance(50)) {
    for (int i = rng.Between(1, 3); i > 0; --i) {
      const int key = 37 + rng.Below(4);
      const bool moves = BoardShown() && gCommandController.IsIdle() != 0;
      const std::vector<std::string> before = ElementLines(false);
      const std::vector<std::string> moving = ElementLines(true);
      Key(key);
      if (!moves) {
        SetSelectionModel(std::nullopt, true);
        continue;
      }
      // Left, up, right, down; board y runs up.
      const long long step = ScaledRecordValue(gSettings.cursor.step);
      const PrintShift shift{key == 37 ? -step : key == 39 ? step : 0, key == 38 ? step : key == 40 ? -step : 0};
      if (!ExpectOneShift(before, moving, shift, "an arrow key")) return;
      ExpectSelectionMoved(shift, "an arrow key");
    }
    return;
  }
  said_ += " 移动选中图";
  // Now and then all of the board first, so that texts and arcs come to be turned.
  // Or a text or a component alone, whose places mostly lie off the cursor
  // step, or a pour; mostly turned, as a person turns one thing in place.
  bool alone = false;
  if (rng.Chance(60) && BoardShown() && ElementLines(true).empty())
    SelectAllToCopy();
  else if (rng.Chance(40)) {
    // A third of those a component, one placed first where none is in view.
    const bool component = rng.Chance(33);
    if (component) BringAComponentIntoView(rng);
    alone = FrameOneOfAKind(rng, component ? std::vector<std::string>{"COMP"} : std::vector<std::string>{"FS", "COMP", "PG"});
  }
  const std::vector<std::string> before = ElementLines(false);
  const std::vector<std::string> moving = ElementLines(true);
  const bool shown = BoardShown();
  Menu({"&E.编辑", "&M.移动", "&S.移动选中图"});
  const double degrees = gSettings.elementDefaults.rotationAngle;
  const PixelPoint a = RandomPixel(rng);
  const PixelPoint b = RandomPixel(rng);
  const bool turn = rng.Chance(alone ? 70 : 35);
  // Now and then mirrored with X (left to right) or Y (top to bottom: a
  // half turn more), one or both.
  const int mirrorKeys = rng.Chance(45) ? rng.Between(1, 3) : 0;
  const bool mirrorX = (mirrorKeys & 1) != 0;
  const bool mirrorY = (mirrorKeys & 2) != 0;
  // Now and then sent to the other board side with L.
  const bool otherSide = rng.Chance(25);
  const bool escape = rng.Chance(15);
  // Either click may snap onto an element's point.
  int snaps = 0;
  // The view the clicks were made in.
  const std::pair<Point, double> view{gViewOrigin, gViewZoom};
  bool viewKept = true;
  const std::vector<PixelPoint> clicked = PlayClicks(
      BoardHandle(), a, {{0, 0}, {b.x - a.x, b.y - a.y}}, [this](std::function<void()> release) { batches_.Push(std::move(release)); },
      [this] { Flush(); },
      [&](std::size_t i) {
        if (i == 1 && turn) Key(32);
        if (i == 1 && mirrorX) Key('X');
        if (i == 1 && mirrorY) Key('Y');
        if (i == 1 && otherSide) Key('L');
        if (i == 1 && escape) Key(27);
        snaps += gSettings.snap.snapped != 0 ? 1 : 0;
        viewKept = viewKept && SameView(view);
      });
  CloseCommand();
  // With nothing selected the command is refused and the clicks pick.
  model_.mayHavePicked = true;
  said_ += " at " + Pixel(clicked[0]) + " then " + Pixel(clicked[1]) + (turn ? " turned" : "") + (mirrorX ? " X" : "") +
            (mirrorY ? " Y" : "") + (otherSide ? " L" : "") + (escape ? " Esc" : "");
  if (!shown || !BoardShown()) return;
  // A move that would carry an element beyond what the board file keeps is
  // refused whole, and said: nothing moves. The walk holds the refusal to
  // the hand's move carrying a place of the selection out of the file's
  // range (a turn carries it further than the hand: that refusal is taken
  // as said).
  const bool refused = [&] {
    const auto told = walkQuestions_.PartTold();
    return std::any_of(told.begin(), told.end(), [](const auto& one) {
      return one.second.find(kBeyondBoardFileText) != std::string::npos;
    });
  }();
  if (refused) {
    said_ += " (refused: beyond the file's range)";
    const Point hand = Distance(CursorAt(clicked[0]), CursorAt(clicked[1]));
    const PrintShift handShift{ScaledRecordValue(hand.x), ScaledRecordValue(hand.y)};
    const long long slack = ScaledRecordValue(gSettings.cursor.step + snaps * gSettings.snap.distance) + 2;
    if (!turn && mirrorKeys == 0 && !MayLeaveTheFile(moving, handShift, slack) && !model_.stepFault)
      model_.stepFault = Fault{"k", "移动选中图 refused",
                               "移动选中图 was refused as beyond the board file's range, though no place of the "
                               "selection moved by the hand (" +
                                   std::to_string(handShift.x) + "," + std::to_string(handShift.y) +
                                   " in 1/10000 mil) leaves it:\n" + Listed("selected: ", moving),
                               "refused"};
    ExpectOneShift(before, moving, PrintShift{}, "移动选中图 refused");
    return;
  }
  // A turn moves the selection otherwise than by a shift (walk_expect_commands.cpp).
  // Y mirrors top to bottom: left to right and half a turn.
  const double turnedBy = (turn ? degrees : 0.0) + (mirrorY ? 180.0 : 0.0);
  if ((turn || mirrorKeys != 0 || otherSide) && !escape) {
    ExpectTurnedMove(before, moving, turnedBy, mirrorX != mirrorY, clicked, snaps, viewKept && SameView(view), otherSide);
    return;
  }
  const bool moves = !moving.empty() && !escape;
  const std::optional<PrintShift> shift =
      ExpectOneShift(before, moving, moves ? std::nullopt : std::optional<PrintShift>(PrintShift{}), "移动选中图");
  if (!shift || !moves) return;
  ExpectSelectionMoved(*shift, "移动选中图");
  const Point hand = Distance(CursorAt(clicked[0]), CursorAt(clicked[1]));
  ExpectNearTheHand(*shift, hand, hand,
                    gSettings.cursor.step + snaps * gSettings.snap.distance, "移动选中图");
}

}  // namespace drelk::testing_support
