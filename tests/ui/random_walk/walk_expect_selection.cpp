// The selection as the person made it: what 全部, 取消选择, Esc and a frame
// (dragged on empty board, or clicked from the menus) leave selected, worked
// out from the board before the step and the pointer's path; a plain click
// picks the row chosen and selects nothing. The walk copies what it knows is
// selected, and checks that the program marks exactly that.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/element_ref.h"
#include "core/layer_table.h"
#include "core/pick_list_seam.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component.h"
#include "elements/primitive/via.h"
#include "interaction/command_controller.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

constexpr double kInsideTolerance = 1e-7;

// One axis of the cursor: the pointer's board value on the nearest whole
// cursor step counted from the drawing origin, halves away from zero, held
// to the board space. A value within a hair of a half step may round either
// way in the program's arithmetic: both are given.
std::vector<double> SnappedAxis(double value, double origin, double step) {
  const auto held = [](double v) { return v < -kInsideTolerance ? 0.0 : v > kBoardSpaceExtent + kInsideTolerance ? kBoardSpaceExtent : v; };
  if (step <= 0) return {held(value)};
  const double q = (value - origin) / step;
  const double whole = std::floor(std::fabs(q));
  const double part = std::fabs(q) - whole;
  const auto at = [&](double n) { return held(std::copysign(n, q) * step + origin); };
  if (std::fabs(part - 0.5) < 1e-6) return {at(whole), at(whole + 1)};
  return {at(part > 0.5 ? whole + 1 : whole)};
}

// Whether a frame takes an element by its bounds: inside (on the edge
// counts) within the tolerance; nullopt when the bounds lie so near the
// tolerance's edge that the program's arithmetic may decide either way.
std::optional<bool> BoundsInside(const Bounds& box, const Point& min, const Point& max) {
  const double out = std::max({min.x - box.min.x, min.y - box.min.y, box.max.x - max.x, box.max.y - max.y});
  if (std::fabs(out - kInsideTolerance) < 5e-8) return std::nullopt;
  return out <= kInsideTolerance;
}

// Whether the element answers a frame at all: live, its kind shown, a via
// shown by the last drawing and not left out by the single-layer display.
bool AnswersFrame(const Element& element) {
  if (!element.IsLive()) return false;
  const DisplaySettings& display = gSettings.display;
  const std::string kind = element.GetKind();
  if (kind == "FT") return display.trackHidden == 0;
  if (kind == "FA") return display.arcHidden == 0;
  if (kind == "FF") return display.fillHidden == 0;
  if (kind == "FP") return display.padHidden == 0;
  if (kind == "FS") return display.textHidden == 0;
  if (kind == "PG") return display.pourHidden == 0;
  if (kind == "FV") {
    const auto* via = dynamic_cast<const Via*>(&element);
    if (via == nullptr || display.viaHidden != 0 || via->shown == 0) return false;
    if (display.singleLayer == 0) return true;
    const int start = via->record.startLayer <= 0 ? 1 : via->record.startLayer;
    const int end = via->record.endLayer <= 0 ? 16 : via->record.endLayer;
    const int current = CurrentLayer();
    return current >= std::min(start, end) && current <= std::max(start, end);
  }
  return true;
}

}  // namespace

std::vector<std::string> RandomWalkTest::SelectionMarked() { return ElementLines(true); }

RandomWalkTest::AreaTake RandomWalkTest::AreaTaken(const std::vector<Point>& firsts, const std::vector<Point>& seconds,
                                                   bool outside) {
  // Per element, what each pair of possible corners does with it: taken by
  // all, by none, or by some (then either way is allowed).
  AreaTake take;
  const auto decide = [&](const Bounds& box, const std::string& line) {
    int yes = 0;
    int pairs = 0;
    bool unsure = false;
    for (const Point& a : firsts)
      for (const Point& b : seconds) {
        const Point min{std::min(a.x, b.x), std::min(a.y, b.y)};
        const Point max{std::max(a.x, b.x), std::max(a.y, b.y)};
        const std::optional<bool> inside = BoundsInside(box, min, max);
        ++pairs;
        if (!inside) {
          unsure = true;
          continue;
        }
        if (*inside != outside) ++yes;
      }
    if (unsure || (yes != 0 && yes != pairs))
      take.either.push_back(line);
    else if (yes == pairs)
      take.taken.push_back(line);
  };
  // The layers a frame reaches are the program's own view state before the
  // step (which layers are shown, the single-layer display).
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    if (!IsLayerPickable(layer)) continue;
    for (const auto& e : gBoard.layers[static_cast<std::size_t>(layer - 1)].elements)
      if (e && AnswersFrame(*e)) decide(e->GetBoundsGrown(), PrintElementLine(*e));
  }
  // A component is taken as a whole, by its own bounds.
  for (const auto& c : gBoard.components)
    if (c && c->IsLive() && IsLayerPickable(c->GetLayer())) decide(c->GetBoundsGrown(), PrintComponentLine(*c));
  std::sort(take.taken.begin(), take.taken.end());
  std::sort(take.either.begin(), take.either.end());
  return take;
}

std::vector<Point> RandomWalkTest::SnappedCursors(PixelPoint at) {
  const double step = gSettings.cursor.step;
  std::vector<Point> cursors;
  for (const double x : SnappedAxis(ViewScreenToBoard(at.x, 1), gDrawingOrigin.x, step))
    for (const double y : SnappedAxis(ViewScreenToBoard(at.y, 2), gDrawingOrigin.y, step)) cursors.push_back(Point{x, y});
  return cursors;
}

bool RandomWalkTest::PressMayPick(PixelPoint at) {
  // Two pixels and a mil around every live element and component part: a
  // press clear of them all hits nothing, so it begins a frame.
  const double margin = 2.0 * 1000.0 / (gViewPixelsPerInch * gViewZoom) + 1.0;
  const Point p{ViewScreenToBoard(at.x, 1), ViewScreenToBoard(at.y, 2)};
  const auto near = [&](const Element& e) {
    if (!e.IsLive()) return false;
    const Bounds box = e.GetBoundsGrown(margin);
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
  };
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements)
      if (e && near(*e)) return true;
  for (const auto& c : gBoard.components) {
    if (!c || !c->IsLive()) continue;
    if (near(*c) || near(c->designator) || near(c->comment)) return true;
    for (const auto& child : c->children)
      if (child && near(*child)) return true;
  }
  return false;
}

void RandomWalkTest::SetSelectionModel(std::optional<std::vector<std::string>> lines, bool byStep) {
  if (lines) std::sort(lines->begin(), lines->end());
  selectionModel_ = std::move(lines);
  selectionSetByStep_ = byStep;
}

std::vector<std::string> RandomWalkTest::SelectionBase() const {
  return selectionModel_ ? *selectionModel_ : selectionMarkedBefore_;
}

void RandomWalkTest::ExpectSelection(const std::vector<std::string>& expected, const std::vector<std::string>& either,
                                     const std::string& command) {
  if (model_.stepFault || !BoardShown()) return;
  const std::vector<std::string> marked = SelectionMarked();
  // What the program may decide either way is left out on both sides.
  const std::vector<std::string> want = LinesMinus(expected, either);
  const std::vector<std::string> have = LinesMinus(marked, either);
  std::string text;
  std::string subject;
  if (want != have) {
    const std::vector<std::string> missing = LinesMinus(want, have);
    const std::vector<std::string> extra = LinesMinus(have, want);
    text = command + " left the selection otherwise than the person made it:\n";
    for (const std::string& line : missing) text += "  not selected: " + line + "\n";
    for (const std::string& line : extra) text += "  selected:     " + line + "\n";
    subject = !missing.empty() ? PrintLineSubject(missing.front()) + " not selected" : PrintLineSubject(extra.front()) + " selected";
  }
  // A component is selected or not with all of its parts shown. A hidden
  // designator or comment is neither drawn nor picked, whether or not it is
  // live (a copy makes it live again), so its mark tells nothing.
  for (const auto& c : gBoard.components) {
    if (!subject.empty()) break;
    if (!c || !c->IsLive()) continue;
    std::vector<const Element*> parts;
    if (c->properties.designatorShown != 0) parts.push_back(&c->designator);
    if (c->properties.commentShown != 0) parts.push_back(&c->comment);
    for (const auto& child : c->children) parts.push_back(child.get());
    for (const Element* part : parts)
      if (part != nullptr && part->IsLive() && (part->IsSelected() != 0) != (c->IsSelected() != 0)) {
        text = command + " left a part of component " + c->GetDesignator() + " " +
               (part->IsSelected() != 0 ? "selected" : "not selected") + " unlike the component\n";
        subject = "COMP/" + std::to_string(c->GetId()) + " parts";
        break;
      }
  }
  if (!subject.empty()) model_.stepFault = Fault{"s", "selection", text, subject};
}

void RandomWalkTest::ExpectArea(const AreaTake& take, bool deselect, const std::string& command) {
  // Over the selection the walk knows, or, where it does not, over what the
  // board marked before the step (then the result stays unknown to it).
  const std::vector<std::string> base = SelectionBase();
  std::vector<std::string> expected;
  if (deselect) {
    expected = LinesMinus(base, take.taken);
  } else {
    // Elements of one line lie alike, so a frame takes all of them: the
    // union keeps each line as often as the board holds it.
    std::set_union(base.begin(), base.end(), take.taken.begin(), take.taken.end(), std::back_inserter(expected));
  }
  ExpectSelection(expected, take.either, command);
  said_ += " (" + std::to_string(take.taken.size()) + (deselect ? " deselected" : " selected") +
           (take.either.empty() ? "" : ", " + std::to_string(take.either.size()) + " on the edge") + ")";
  SetSelectionModel(selectionModel_ && take.either.empty() ? std::optional(expected) : std::nullopt, true);
}

void RandomWalkTest::NoteSelectionBeforeStep() {
  selectionSetByStep_ = false;
  selectionAfterStep_ = SelectionAfterStep::kUnknown;
  selectionBoardBefore_ = ShownBoardPath();
  selectionLinesBefore_ = ElementLines(false);
  selectionMarkedBefore_ = SelectionMarked();
}

void RandomWalkTest::KeepOrForgetSelection() {
  if (selectionSetByStep_) return;
  const bool sameBoard = BoardShown() && ShownBoardPath() == selectionBoardBefore_;
  const std::vector<std::string> now = sameBoard ? ElementLines(false) : std::vector<std::string>{};
  // A step that changes the view or saves, and a pointing tool (设置原点,
  // 测量, 区域缩放) that ran, keep the selection as it was.
  static const std::set<std::string> kKeeping = {"zoom", "pan", "全屏显示", "layer", "保存"};
  const bool kept = (kKeeping.contains(model_.action) || selectionAfterStep_ == SelectionAfterStep::kKept) &&
                    sameBoard && now == selectionLinesBefore_;
  // Where the walk does not know the selection, the step still leaves what
  // the program marked before it.
  if (kept) {
    ExpectSelection(SelectionBase(), {}, model_.action + said_);
    return;
  }
  // A delete leaves selected what stays of the selection: each selected
  // line less those deleted; a line deleted whose like stays may be either,
  // in every copy left of it (which of look-alikes went, the selected or
  // not, the lines do not tell).
  if (selectionAfterStep_ == SelectionAfterStep::kLessWhatWasDeleted && sameBoard &&
      LinesMinus(now, selectionLinesBefore_).empty()) {
    const std::vector<std::string> gone = LinesMinus(selectionLinesBefore_, now);
    std::vector<std::string> either;
    std::copy_if(now.begin(), now.end(), std::back_inserter(either),
                 [&gone](const std::string& line) { return std::binary_search(gone.begin(), gone.end(), line); });
    const std::vector<std::string> expected = LinesMinus(SelectionBase(), gone);
    ExpectSelection(expected, either, model_.action + said_);
    SetSelectionModel(selectionModel_ && either.empty() ? std::optional(expected) : std::nullopt, false);
    return;
  }
  SetSelectionModel(std::nullopt, false);
}

void RandomWalkTest::ExpectSelectionMoved(const PrintShift& shift, const std::string& command) {
  if (!selectionModel_ || model_.stepFault || !BoardShown()) {
    SetSelectionModel(std::nullopt, true);
    return;
  }
  const std::vector<std::string> marked = SelectionMarked();
  const ShiftPairing left = PairShifted(*selectionModel_, marked, shift, SetAnew{});
  if (!left.fromLeft.empty() || !left.toLeft.empty()) {
    std::string text = command + " left the selection otherwise than it moved it (shift " + std::to_string(shift.x) +
                       "," + std::to_string(shift.y) + "):\n";
    for (const std::string& line : left.fromLeft) text += "  selected, its copy not: " + line + "\n";
    for (const std::string& line : left.toLeft) text += "  selected:               " + line + "\n";
    model_.stepFault = Fault{"s", "selection", text,
                             PrintLineSubject(!left.fromLeft.empty() ? left.fromLeft.front() : left.toLeft.front()) +
                                 " selection moved"};
    SetSelectionModel(std::nullopt, true);
    return;
  }
  SetSelectionModel(marked, true);
}

std::vector<std::string> RandomWalkTest::SelectionToCopy(WalkRng& rng) {
  if (!BoardShown() || gCommandController.IsIdle() == 0) return selectionModel_.value_or(std::vector<std::string>{});
  if (selectionModel_) return *selectionModel_;
  // Not known: the person first selects what to copy, all of it or a frame
  // over what the board cleared of any selection.
  if (rng.Chance(50) || !FrameToCopy(rng)) SelectAllToCopy();
  return selectionModel_.value_or(std::vector<std::string>{});
}

bool RandomWalkTest::FrameToCopy(WalkRng& rng) {
  const PixelPoint a = RandomPixel(rng);
  const PixelPoint b = RandomPixel(rng);
  said_ += " after 取消选择 and 框选 from " + Pixel(a) + " to " + Pixel(b);
  Menu({"&E.编辑", "&E.取消选择", "&A.全部"});
  SetSelectionModel(std::vector<std::string>{}, false);
  ExpectSelection({}, {}, "取消选择");
  const AreaTake take = AreaTaken(SnappedCursors(a), SnappedCursors(b), false);
  Menu({"&E.编辑", "&S.选择", "&I.框选"});
  ClickPixel(a.x, a.y);
  ClickPixel(b.x, b.y);
  CloseCommand();
  ExpectArea(take, false, "框选");
  selectionSetByStep_ = false;
  return selectionModel_.has_value();
}

bool RandomWalkTest::SelectAllToCopy() {
  if (!BoardShown()) return false;
  said_ += " after selecting all";
  const std::vector<std::string> all = ElementLines(false);
  Menu({"&E.编辑", "&S.选择", "&A.全部"});
  SetSelectionModel(all, false);
  ExpectSelection(all, {}, "全部");
  return true;
}

// A plain click picks the row the person chose in the pick list and leaves
// the selection as it was.
void RandomWalkTest::ExpectPick(bool idle, const std::string& command) {
  if (!idle || !BoardShown()) {
    SetSelectionModel(std::nullopt, true);
    return;
  }
  ExpectSelection(SelectionBase(), {}, command);
  SetSelectionModel(selectionModel_, true);
  // With one candidate no list is shown, and which element that is the walk
  // does not work out (it would need every kind's hit test).
  if (model_.stepFault || pickList_.asked != 1) return;
  const ElementRef expected = pickList_.answered >= 0 && static_cast<std::size_t>(pickList_.answered) < pickList_.offered.size()
                                  ? pickList_.offered[static_cast<std::size_t>(pickList_.answered)]
                                  : ElementRef{};
  const ElementRef picked = gBoard.pickedElement && gBoard.pickedElement->GetId() != 0 ? gBoard.pickedElement->GetIdentity()
                                                                                       : ElementRef{};
  if (picked == expected) return;
  const auto named = [](const ElementRef& r) {
    return r.id == 0 ? std::string("nothing")
                     : r.kind + "/" + std::to_string(r.id) + " layer " + std::to_string(r.layer) + " component " +
                           std::to_string(r.componentId);
  };
  model_.stepFault = Fault{"s", "pick",
                           command + " picked " + named(picked) + ", the row chosen in the pick list was " + named(expected) +
                               " (row " + std::to_string(pickList_.answered) + " of " +
                               std::to_string(pickList_.offered.size()) + ")",
                           "pick"};
}

// --- the selecting steps -------------------------------------------------------

void RandomWalkTest::SelectAllAction(WalkRng& rng) {
  const bool idle = BoardShown() && gCommandController.IsIdle() != 0;
  if (rng.Chance(25)) {
    said_ += " cleared";
    Menu({"&E.编辑", "&E.取消选择", "&A.全部"});
    SetSelectionModel(idle ? std::optional(std::vector<std::string>{}) : std::nullopt, true);
    if (idle) ExpectSelection({}, {}, "取消选择 全部");
    return;
  }
  const std::vector<std::string> all = ElementLines(false);
  Menu({"&E.编辑", "&S.选择", "&A.全部"});
  model_.mayHavePicked = true;
  SetSelectionModel(idle ? std::optional(all) : std::nullopt, true);
  if (idle) ExpectSelection(all, {}, "全部");
}

void RandomWalkTest::EscapeAction(WalkRng&) {
  // With no command open Esc clears the selection; otherwise it closes the
  // command, whose cancel the walk does not follow.
  const bool idle = BoardShown() && gCommandController.IsIdle() != 0;
  Key(27);
  SetSelectionModel(idle ? std::optional(std::vector<std::string>{}) : std::nullopt, true);
  if (idle) ExpectSelection({}, {}, "Esc");
}

void RandomWalkTest::BoxSelectAction(WalkRng& rng) {
  PixelPoint a = RandomPixel(rng);
  PixelPoint b = RandomPixel(rng);
  // Now and then the person frames one element (a component whole) by its
  // corners, clicked from the menu: its edges lie on the frame's.
  bool aimed = false;
  if (rng.Chance(25)) {
    if (const Element* element = RandomLiveElement(rng)) {
      Bounds box = element->GetBoundsGrown();
      for (const auto& c : gBoard.components)
        for (const auto& child : c->children)
          if (child.get() == element) box = c->GetBoundsGrown();
      const PixelPoint from = ViewPointToScreen(box.min);
      const PixelPoint to = ViewPointToScreen(box.max);
      aimed = InView(from) && InView(to);
      if (aimed) {
        a = from;
        b = to;
        said_ += " framing " + element->GetIdentity().kind + " " + std::to_string(element->GetId());
      }
    }
  }
  said_ += " from " + Pixel(a) + " to " + Pixel(b);
  const bool idle = BoardShown() && gCommandController.IsIdle() != 0;
  model_.mayHavePicked = true;
  if (rng.Chance(50) && !aimed) {
    // A drag from empty board spans a frame from the press point (as it is,
    // not on the cursor step) to the cursor where the last motion moved it:
    // the first motion comes during the press's wait, before the frame
    // begins, and a motion that leaves the cursor where it was is not seen.
    const bool mayPick = !idle || PressMayPick(a);
    std::vector<Point> cursorBefore = SnappedCursors(PixelPoint{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
    std::vector<Point> second{Point{ViewScreenToBoard(a.x, 1), ViewScreenToBoard(a.y, 2)}};
    bool unsure = cursorBefore.size() != 1;
    for (int i = 2; i <= 3 && !unsure; ++i) {
      const std::vector<Point> now = SnappedCursors(PixelPoint{a.x + (b.x - a.x) * i / 3, a.y + (b.y - a.y) * i / 3});
      unsure = now.size() != 1;
      if (!unsure && (now.front().x != cursorBefore.front().x || now.front().y != cursorBefore.front().y)) second = now;
      cursorBefore = now;
    }
    const std::vector<Point> first{Point{ViewScreenToBoard(a.x, 1), ViewScreenToBoard(a.y, 2)}};
    const AreaTake take = mayPick || unsure ? AreaTake{} : AreaTaken(first, second, false);
    DragPixels(a.x, a.y, b.x, b.y);
    if (mayPick || unsure) {
      // The press may pick (then the drag moves what it picked).
      said_ += mayPick ? " (the press may pick)" : " (a corner on a half step)";
      SetSelectionModel(std::nullopt, true);
      return;
    }
    ExpectArea(take, false, "a frame dragged");
    return;
  }
  const AreaTake take = AreaTaken(SnappedCursors(a), SnappedCursors(b), false);
  Menu({"&E.编辑", "&S.选择", "&I.框选"});
  ClickPixel(a.x, a.y);
  ClickPixel(b.x, b.y);
  CloseCommand();
  if (!idle) {
    SetSelectionModel(std::nullopt, true);
    return;
  }
  ExpectArea(take, false, "框选");
}

}  // namespace drelk::testing_support
