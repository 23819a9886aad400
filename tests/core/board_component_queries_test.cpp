/*
 * Exercises queries and commands on the global gBoard: listing, labelling and counting components,
 * exploding strings and components, restoring a part, editing by id and zooming. The fixture's
 * helpers put real elements on the board and hand back the stored object or its id, which the
 * tests select, clear or explode before reading the board again. Free elements sit in
 * gBoard.layers under their layer number minus one, while components sit in gBoard.components and
 * keep their children to themselves, so the two are counted apart. Scripted questions and dialogs
 * answer for the user and have to exist before the command that opens them runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/property_dialog_params.h"
#include "core/zoom_to_box.h"
#include "drawing_board_fixture.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_elements.h"
#include "platform/scripted_questions.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

// Real components and free elements on gBoard, with a 600 x 400 drawing board.
class BoardComponentQueriesTest : public test::DrawingBoardTest {
 protected:
  static TextRecord Stroke(const std::string& text, int layer) { return test::StrokeText(text, 60, 10, layer); }

  // A component with a pad and an arc child; returns its id.
  static std::int32_t Place(const std::string& designator, Point origin) {
    // The text sizes match those of Stroke, so component texts and free strings are built alike.
    test::ComponentLook look{.textHeight = 60, .textStrokeWidth = 10};
    auto arc = std::make_unique<Arc>();
    // The arc goes on layer 17 while the pad ends up on layer 1, which lets the explode test tell
    // the two children apart by layer. EXPECT is used because ASSERT cannot return from a function
    // that has a result.
    EXPECT_EQ(arc->SetUp({origin.x + 100, origin.y}, 10, 17, 50, 0, 0), 1);
    look.extraChildren.push_back(std::move(arc));
    return test::AddBoardComponent(designator, origin, look, 1).GetId();
  }

  static Element& AddTrack(Point a, Point b, int layer = 1) { return test::AddBoardTrack(a, b, layer); }

  // AddElement stores a copy, so the helper returns the board's object and not the local t.
  // Selecting or clearing t would leave the board unchanged.
  static Element& AddText(const TextRecord& r, Point at) {
    Text t;
    EXPECT_EQ(t.SetUp(at, r), 1);
    gBoard.AddElement(t);
    return *gBoard.layers[r.layer - 1].elements.back();
  }

  // Looks at one layer's free elements only; children still inside a component are not counted.
  static int CountLive(int layer, const char* kind) {
    int n = 0;
    for (const auto& e : gBoard.layers[layer - 1].elements)
      if (e->IsLive() && e->GetKind() == kind) ++n;
    return n;
  }
};

TEST_F(BoardComponentQueriesTest, ComponentsAreListedLabelledAndFoundOnlyWhileLive) {
  const std::int32_t r1 = Place("R1", {1000, 1000});
  const std::int32_t r2 = Place("R2", {3000, 1000});
  // The 77 already in the list must survive, because ListComponentIds appends and leaves clearing
  // to the caller.
  std::vector<std::int32_t> ids{77};
  gBoard.ListComponentIds(ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{77, r1, r2}));
  EXPECT_EQ(gBoard.GetComponentLabelById(r2), "R2(R0805)");
  EXPECT_EQ(gBoard.GetComponentLabelById(9999), "");

  // Clearing keeps the component in gBoard.components, so label and list have to test for liveness
  // and not just for a matching id.
  gBoard.components[0]->MarkCleared();
  EXPECT_EQ(gBoard.GetComponentLabelById(r1), "");
  ids.clear();
  gBoard.ListComponentIds(ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{r2}));
}

TEST_F(BoardComponentQueriesTest, CountsSkipChildrenClearedElementsAndOptionallyComponents) {
  Place("U1", {1000, 1000});
  Arc free;
  ASSERT_EQ(free.SetUp({500, 500}, 10, 1, 40, 0, 90), 1);
  gBoard.AddElement(free);
  Arc gone;
  ASSERT_EQ(gone.SetUp({700, 500}, 10, 1, 40, 0, 90), 1);
  gBoard.AddElement(gone);
  // The mark goes on the stored copy; marking the local arc would not reach the board.
  gBoard.layers[0].elements.back()->MarkCleared();
  EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kArc), 1);  // not the child arc
  EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kPad), 0);
  // The live U1 gives 0 here, since components are not among the layers' elements that this count
  // covers.
  EXPECT_EQ(gBoard.CountElementsOfKind(ElementKind::kComponent), 0);

  AddTrack({0, 0}, {100, 0}).SetSelected(1, 1);
  AddTrack({0, 100}, {100, 100}).SetSelected(1, 1);
  gBoard.components[0]->SetSelected(1, 1);
  // The argument decides whether components count: two tracks with 0, the same two plus U1 with 1.
  EXPECT_EQ(gBoard.CountSelected(0), 2);
  EXPECT_EQ(gBoard.CountSelected(1), 3);
}

TEST_F(BoardComponentQueriesTest, ExplodingStringsLeavesTrueTypeStringsAlone) {
  TextRecord trueType = Stroke("AB", 1);
  trueType.useTrueType = 1;
  Element& first = AddText(trueType, {0, 0});
  Element& second = AddText(Stroke("L", 1), {1000, 0});
  Element& unselected = AddText(Stroke("T", 1), {2000, 0});
  first.SetSelected(1, 1);
  second.SetSelected(1, 1);
  // The expected strokes are taken from the string before it is exploded, so the checks below need
  // no fixed number of lines for the letter.
  std::vector<std::unique_ptr<Element>> strokes;
  ASSERT_EQ(second.CopyPrimitives(strokes), 1);
  ASSERT_FALSE(strokes.empty());
  const std::int32_t lastIdBefore = gBoard.lastId;

  gBoard.ExplodeSelectedStrings();
  EXPECT_EQ(CountLive(1, ElementKind::kTrack), static_cast<int>(strokes.size()));
  // Each stroke takes one id from the board's counter, so lastId grows by exactly the number of
  // strokes and the skipped strings use up none.
  EXPECT_EQ(gBoard.lastId, lastIdBefore + static_cast<std::int32_t>(strokes.size()));
  EXPECT_FALSE(second.IsLive());
  // The TrueType string gives no strokes: kept rather than lost.
  EXPECT_TRUE(first.IsLive());
  EXPECT_TRUE(unselected.IsLive());
  for (const auto& e : gBoard.layers[0].elements) {
    if (e->GetKind() == ElementKind::kTrack) {
      EXPECT_EQ(e->GetLayer(), 1);
    }
  }
}

// A string whose strokes would reach past what the board file keeps stays a
// string (the file keeps it), and the person is told; the others come apart.
TEST_F(BoardComponentQueriesTest, AStringWhoseStrokesTheFileCannotKeepStaysWhole) {
  TextRecord huge = test::StrokeText("WW", 99999, 10, 17);
  Element& tall = AddText(huge, {50000, 50000});
  Element& small = AddText(Stroke("L", 17), {1000, 0});
  tall.SetSelected(1, 1);
  small.SetSelected(1, 1);
  // Has to be in place before the command, which reports the string it left whole.
  ScriptedQuestions questions;
  gBoard.ExplodeSelectedStrings();
  EXPECT_TRUE(tall.IsLive());
  EXPECT_FALSE(small.IsLive());
  for (const auto& e : gBoard.layers[16].elements) {
    if (e->IsLive() && e->GetKind() == ElementKind::kTrack) {
      EXPECT_TRUE(BoardFileHolds(*e));
    }
  }
  // One message covers the whole command and carries the number of strings left whole, here 1.
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text,
            "打散后的图元将超出电路板文件能保存的坐标范围（±214748 mil），1 个字符没有打散。");
}

TEST_F(BoardComponentQueriesTest, ExplodingComponentsAddsTheirChildrenButNotTheirTexts) {
  Place("U1", {1000, 1000});
  Place("U2", {3000, 1000});
  gBoard.components[0]->SetSelected(1, 1);
  gBoard.ExplodeSelectedComponents();
  EXPECT_FALSE(gBoard.components[0]->IsLive());
  EXPECT_TRUE(gBoard.components[1]->IsLive());
  // Only U1 was selected, so one pad and one arc become free elements; those of U2 stay inside
  // their component and are not counted.
  EXPECT_EQ(CountLive(1, ElementKind::kPad), 1);
  EXPECT_EQ(CountLive(17, ElementKind::kArc), 1);
  EXPECT_EQ(CountLive(17, ElementKind::kText), 0);
  // The freed pad keeps its place on the board: the origin is at x = 1000 and its left edge is 30
  // further left, at 970.
  EXPECT_EQ(gBoard.layers[0].elements.back()->GetBoundsGrown().min.x, 970.0);
  EXPECT_EQ(gBoard.modified, 1);
}

TEST_F(BoardComponentQueriesTest, ExplodingLetsGoOfThePickOfWhatItTookApart) {
  // The picked string or component is gone from the board: its pick and its
  // marks must go with it, as after Delete.
  for (const bool component : {false, true}) {
    // Both passes share gBoard, so it is emptied first; components[0] is then the one placed in
    // this pass.
    gBoard.ClearBoard();
    Element* picked = nullptr;
    if (component) {
      Place("U1", {1000, 1000});
      picked = gBoard.components[0].get();
    } else {
      picked = &AddText(Stroke("L", 1), {1000, 0});
    }
    picked->SetSelected(1, 1);
    // The pick is a copy of its own, so it would outlast the exploded element unless the command
    // resets pickedValid.
    gBoard.pickedElement = picked->Copy();
    gBoard.pickedValid = 1;
    if (component)
      gBoard.ExplodeSelectedComponents();
    else
      gBoard.ExplodeSelectedStrings();
    // The pointer can still be read here because exploding marks the element as cleared and leaves
    // the object in its list.
    ASSERT_FALSE(picked->IsLive()) << component;
    EXPECT_EQ(gBoard.pickedValid, 0) << component;
  }
}

TEST_F(BoardComponentQueriesTest, RestoringAPartReloadsItAndMarksTheBoardModified) {
  const std::int32_t id = Place("U1", {1000, 1000});
  Component& c = *gBoard.components[0];
  Text moved;
  ASSERT_EQ(moved.SetUp({1500, 1500}, Stroke("R9", 17)), 1);
  const ElementRef designator{kPartDesignator, 17, id, ElementKind::kComponent};
  gBoard.modified = 0;
  // An id that matches no component must change nothing, and so must not set the modified flag
  // either.
  gBoard.RestoreComponentPartFromBytes({kPartDesignator, 17, id + 1000, ElementKind::kComponent},
                                       moved.ToBytes());
  EXPECT_EQ(gBoard.modified, 0);  // no such component
  gBoard.RestoreComponentPartFromBytes(designator, moved.ToBytes());
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_EQ(c.GetDesignator(), "R9");
  // Text and position come from the bytes, but the part keeps its own id, by which later
  // references find it.
  EXPECT_EQ(c.designator.GetId(), kPartDesignator);
  EXPECT_EQ(c.designator.GetBoundsGrown().min.x, moved.GetBoundsGrown().min.x);
}

TEST_F(BoardComponentQueriesTest, EditingByIdOpensTheComponentDialogOfALiveComponent) {
  const std::int32_t id = Place("U1", {1000, 1000});
  testing_support::ScriptedDialogs dialogs;
  // An unknown id opens no dialog. The same holds further down for a cleared component, where the
  // count of shown dialogs stays at 1.
  gBoard.EditComponentById(id + 7);
  EXPECT_TRUE(dialogs.shown.empty());
  gBoard.EditComponentById(id);
  EXPECT_EQ(dialogs.shown, std::vector<PropertyDialog>{PropertyDialog::kComponent});
  EXPECT_TRUE(gBoard.components[0]->IsLive());  // shown again after the dialog
  gBoard.components[0]->MarkCleared();
  gBoard.EditComponentById(id);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(BoardComponentQueriesTest, EditingByIdOpensTheComponentDialogEvenWithTheCursorOnItsPad) {
  const std::int32_t id = Place("U1", {1000, 1000});
  Component& c = *gBoard.components[0];
  const Element* pad = nullptr;
  for (const auto& child : c.children)
    if (child->GetKind() == ElementKind::kPad) pad = child.get();
  ASSERT_NE(pad, nullptr);
  // With the cursor on the pad, a lookup by position could find the pad; the dialog must follow
  // the id, whether the parts are locked or not.
  gSettings.cursor.position = pad->GetPoint();
  for (const bool locked : {true, false}) {
    c.partsLocked = locked ? 1 : 0;
    // Created anew in each pass, so the list of shown dialogs starts empty.
    testing_support::ScriptedDialogs dialogs;
    gBoard.EditComponentById(id);
    EXPECT_EQ(dialogs.shown, std::vector<PropertyDialog>{PropertyDialog::kComponent}) << locked;
  }
}

// The box's centre lands on the 600 x 400 window's centre, at any zoom
// within the pixel the screen position is truncated to.
void ExpectCentred(const Point& c) {
  // The second argument picks the axis, 1 for x and 2 for y; the expected centre is pixel 300,
  // 200.
  EXPECT_NEAR(ViewBoardToScreen(c.x, 1), 600 / 2, 1);
  EXPECT_NEAR(ViewBoardToScreen(c.y, 2), 400 / 2, 1);
}

TEST_F(BoardComponentQueriesTest, ZoomToBoxFitsCentresOrZoomsOut) {
  gViewZoom = 1.0;
  gViewOrigin = Point{};
  // At zoom 1 a mil takes 1.2 pixels: 600 / 1.2 = 500 and 400 / 1.2 = 333.3. The expected zooms
  // below are ratios to this size. Mode 0 takes the smaller of view / box over both sides, so the
  // 200 square gives min(2.5, 1.67) = 1.67. Mode 2 takes the larger of box / view, so a quarter of
  // the width and half of the height give 0.5.
  const Point v = GetVisibleBoardRect().size;  // 500 x 333.3 mil
  ASSERT_NEAR(v.x, 500.0, 1e-6);
  struct Case {
    double w, h;
    int mode;
    double zoom;
    Point corner{1000, 2000};
  } cases[] = {
      {2 * v.x, v.y, 0, 0.5},      // twice as wide: the width decides
      {v.x, 3 * v.y, 0, 1.0 / 3},  // three times as high
      {v.x / 2, v.y / 2, 2, 0.5},  // mode 2: the window shrinks into the box
      {v.x / 4, v.y / 2, 2, 0.5},  // mode 2: the box's taller side decides
      {200, 200, 0, v.y / 200},    // square box, wide window: the height fits
      // Small frames off the pixel grid: a part of a pixel at zoom 1 would
      // be many pixels at the zoom reached.
      {v.x / 100, v.y / 100, 0, 100, {1000.3, 2000.7}},
      {v.x / 250, v.y / 250, 0, 250, {-733.45, 41.2}},
  };
  // The view is not reset between cases, so each result must depend on the box alone and not on
  // the zoom the case before left.
  for (const Case& k : cases) {
    const Point& o = k.corner;
    const Bounds box{o, {o.x + k.w, o.y + k.h}, {k.w, k.h}};
    ZoomToBox(box, k.mode);
    EXPECT_NEAR(gViewZoom, k.zoom, 1e-6) << k.w << " x " << k.h << " mode " << k.mode;
    ExpectCentred({o.x + k.w / 2, o.y + k.h / 2});
  }

  // An empty box holds the marker value and no real size; the view then goes back to zoom 1 around
  // gDrawingOrigin.
  const Bounds empty{{kEmptyBoundsValue, kEmptyBoundsValue}, {0, 0}, {kEmptyBoundsValue, kEmptyBoundsValue}};
  ZoomToBox(empty);
  EXPECT_EQ(gViewZoom, 1.0);
  ExpectCentred(gDrawingOrigin);
}

TEST_F(BoardComponentQueriesTest, ZoomToAFlatBoxLeavesTheView) {
  gViewZoom = 0.37;
  gViewOrigin = Point{12, 345};
  for (int mode : {0, 2}) {
    // The first box has no width and the second no height. Neither may move the view in either
    // mode, hence the exact comparisons below.
    ZoomToBox(Bounds{{100, 100}, {100, 900}, {0, 800}}, mode);
    ZoomToBox(Bounds{{100, 100}, {900, 100}, {800, 0}}, mode);
  }
  EXPECT_EQ(gViewZoom, 0.37);
  EXPECT_EQ(gViewOrigin.x, 12);
  EXPECT_EQ(gViewOrigin.y, 345);
}

TEST_F(BoardComponentQueriesTest, ZoomToComponentFitsItsBounds) {
  const std::int32_t id = Place("U1", {1000, 1000});
  gViewZoom = 0.1;
  gBoard.ZoomToComponent(id + 50);
  EXPECT_EQ(gViewZoom, 0.1);
  gBoard.ZoomToComponent(id);
  const Bounds b = gBoard.components[0]->GetBoundsGrown();
  // The centre is worked out from the far corner, as max minus half the size.
  ExpectCentred({b.max.x - b.size.x / 2, b.max.y - b.size.y / 2});
  // At zoom 0.1 the window shows about 5000 x 3333 mil, far more than the component needs, so
  // fitting it must zoom in.
  EXPECT_GT(gViewZoom, 0.1);
}


// The dialog hides the texts while it is open; they lie beyond the
// component's own rectangle, and whether the user accepts or cancels, the
// board must show them again as a full repaint draws them.
TEST_F(BoardComponentQueriesTest, TheComponentDialogLeavesTheBoardAsAFullRepaintDrawsIt) {
  struct Case {
    const char* name;
    int accepted;
    bool fromTable;  // else a double click on the designator
    int partsLocked;
  };
  const Case cases[] = {{"table, OK", 1, true, 1},
                        {"table, Cancel", 0, true, 1},
                        {"double click, OK", 1, false, 1},
                        {"double click, Cancel", 0, false, 1},
                        {"double click on an unlocked designator", 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResetBoardForDrawing();
    test::ComponentLook look{.textHeight = 60, .textStrokeWidth = 10, .designatorRise = 400.0};
    Component& component = test::AddBoardComponent("U1", {1000, 1000}, look, 1);
    component.partsLocked = c.partsLocked;
    ShowBoardFrom(700, 1600, 1200);
    RepaintView(0, PixelRect{});
    // Runs when the dialog is shown and sets the result that the OK or Cancel button would give.
    testing_support::ScriptedDialogs dialogs(
        [&](PropertyDialog) { gComponentDialogParams.accepted = c.accepted; });
    if (c.fromTable) {
      gBoard.EditComponentById(component.GetId());
    } else {
      const Point onDesignator = component.designator.GetBoundsGrown().min;
      // 20 mil in from the lower corner lies inside the text, which is 60 high.
      gSettings.cursor.position = {onDesignator.x + 20, onDesignator.y + 20};
      gBoard.LockInsert();  // no tool is inserting
      EXPECT_EQ(gBoard.PickAndEditAt(gSettings.cursor.position, 1), 1);
    }
    ASSERT_EQ(dialogs.shown, std::vector<PropertyDialog>{PropertyDialog::kComponent});
    // Copied before the repaint below, which draws over the same canvas; the two pictures must
    // agree byte for byte.
    const std::vector<std::uint8_t> shown = gOutputCanvas.GetPixelBytes();
    RepaintView(0, PixelRect{});
    EXPECT_TRUE(shown == gOutputCanvas.GetPixelBytes());
  }
}

}  // namespace
}  // namespace drelk
