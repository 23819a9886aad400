/*
 * Drives the board's interactive editing through its own entry points: inserting, clicking,
 * deleting, the property dialog, drawing by reference and zooming. A click finds an element on the
 * global board and records it as the picked one, and a later delete acts on that record only while
 * it is flagged valid. Tests that concern the screen repaint the view, run the command and compare
 * pixels of the output canvas. Insertion is guarded by a lock that a tool opens for its own
 * duration, and picking and snapping refuse to work meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/property_dialog_params.h"
#include "core/repaint_pipeline.h"
#include "core/canvases.h"
#include "drawing_board_fixture.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_elements.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using testing_support::ScriptedDialogs;

class BoardPickAndEditTest : public test::DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    InitBoardFlags(gBoard);
    // Tests read the picked element's kind before anything has been picked, so an empty Element
    // has to exist from the start.
    gBoard.pickedElement = std::make_unique<Element>();
    gBoard.lastId = 0;
  }

  // A component with one pad at the origin and its designator 500 mil above.
  static Component& Place(Point origin) {
    // Builds the component locally and passes it to the board as bytes; the reference returned is
    // to the board's own stored component, not to the local one. The checks are EXPECT because
    // ASSERT needs a function returning void.
    Component c;
    InitComponent(c);
    Pad pad;
    EXPECT_EQ(pad.SetUp(origin, 0, 1, 60, 60, "1", "1"), 1);
    c.children.push_back(pad.Copy());
    TextRecord r = test::StrokeText("U1", 60, 10);
    EXPECT_EQ(c.designator.SetUp({origin.x, origin.y + 500.0}, r), 1);
    r.text = "";
    c.comment.SetUp({origin.x, origin.y + 900.0}, r);
    c.properties.origin = origin;
    c.properties.side = 1;
    c.properties.designatorShown = 1;
    c.patternName = "SOT";
    // Called once pad, texts and properties are all in place, and before the component is turned
    // into bytes.
    EXPECT_TRUE(c.FinishLoad());
    std::string given;
    EXPECT_EQ(gBoard.AddComponent(c.ToBytes(), 1, given), 1);
    return *gBoard.components.back();
  }

  static Point Centre(const Bounds& b) { return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2}; }
};

TEST_F(BoardPickAndEditTest, TheInsertGateAddsOnlyWhileOpenAndBlocksSnapping) {
  Track t;
  ASSERT_EQ(t.SetUp({0, 0}, {100, 0}, 10, 1), 1);
  // The lock is still closed here, so the call is ignored and layer 1, at index 0, stays empty.
  gBoard.InsertElement(t);
  EXPECT_EQ(gBoard.layers[0].elements.size(), 0u);

  gBoard.UnlockInsert();
  SnapHit snap;
  int preferred = 0;
  EXPECT_EQ(gBoard.FindSnapPointChecked(1, {0, 0}, 20, snap, preferred), 0);
  gBoard.InsertElement(t);
  // Inserting gives the caller's object a new id. The board keeps separate copies: the first
  // stored track still has this id after t has moved on to the next one.
  const std::int32_t first = t.GetId();
  gBoard.InsertElement(t);
  EXPECT_NE(t.GetId(), first);
  gBoard.LockInsert();
  gBoard.InsertElement(t);
  ASSERT_EQ(gBoard.layers[0].elements.size(), 2u);
  EXPECT_EQ(gBoard.layers[0].elements[0]->GetId(), first);
  EXPECT_EQ(gBoard.layers[0].elements[1]->GetId(), t.GetId());

  // A layer outside the board refuses before anything is looked at.
  for (int layer : {0, 35}) EXPECT_EQ(gBoard.FindSnapPointChecked(layer, {0, 0}, 20, snap, preferred), 0);
}

TEST_F(BoardPickAndEditTest, APlainClickPicksAndDelHidesThePickedElement) {
  // Nothing picked yet: the Del step does nothing.
  EXPECT_EQ(gBoard.ClearPickedElement(), 0);

  Element& track = test::AddBoardTrack({50000, 50000}, {50200, 50000});
  // A miss returns 0, leaves the picked element without a kind and leaves the insert lock closed.
  EXPECT_EQ(gBoard.PickAndEditAt({60000, 60000}, 0), 0);  // empty board there
  EXPECT_EQ(gBoard.pickedElement->GetKind(), "");
  EXPECT_EQ(gBoard.insertLock, 1);

  gBoard.UnlockInsert();
  EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 0), 0);  // a tool is inserting
  gBoard.LockInsert();

  // Reset so that the check after the click shows the click itself set the flag.
  gBoard.pickedValid = 0;
  EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 0), 1);
  EXPECT_EQ(gBoard.pickedValid, 1);
  EXPECT_EQ(gBoard.pickedElement->GetIdentity(), track.GetIdentity());
  EXPECT_EQ(gBoard.insertLock, 1);

  // The result is 0 here as well as when nothing was picked, so only the track's own state tells
  // that it was hidden.
  EXPECT_EQ(gBoard.ClearPickedElement(), 0);
  EXPECT_FALSE(track.IsLive());
  EXPECT_EQ(gBoard.pickedValid, 0);
  // The track is made live again while the picked record still refers to it; with pickedValid at 0
  // the second call must leave it live.
  track.UnmarkCleared();
  gBoard.ClearPickedElement();  // not shown any more: nothing hidden again
  EXPECT_TRUE(track.IsLive());
}

// The picked element's handle squares reach past its own rectangle at a low
// zoom; hiding it must take them off the screen as well.
TEST_F(BoardPickAndEditTest, DelOfThePickedElementLeavesNothingOfItsMarks) {
  ShowBoardFrom(49000, 51000, 6000);  // 0.1 pixel per mil: the 10-mil track is 1 pixel wide
  test::AddBoardTrack({50000, 50000}, {50200, 50000});
  RepaintView(0, PixelRect{});
  EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 0), 1);
  RepaintView(0, PixelRect{});
  gBoard.ClearPickedElement();
  // Taken right after the delete, row by row, so pixel (x, y) sits at y * kWidth + x. The
  // RepaintView that follows supplies the reference picture, and a mark left behind would count as
  // a difference.
  std::vector<ColorRef> shown;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) shown.push_back(gOutputCanvas.ReadPixel(x, y));
  RepaintView(0, PixelRect{});
  int differences = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differences += shown[y * kWidth + x] != gOutputCanvas.ReadPixel(x, y) ? 1 : 0;
  EXPECT_EQ(differences, 0);
}

TEST_F(BoardPickAndEditTest, AShiftClickTogglesTheSelectionAndShowsItAtOnce) {
  ShowBoardFrom(49900, 50100, 400);  // the track across the middle of the view
  Element& track = test::AddBoardTrack({50000, 50000}, {50200, 50000});
  RepaintView(0, PixelRect{});
  // The output canvas around the track: what the window shows.
  auto shown = [] {
    // Rows 130 to 169 and every second column from 100 to 498 give 40 * 200 = 8000 samples.
    std::vector<ColorRef> pixels;
    for (int y = 130; y < 170; ++y)
      for (int x = 100; x < 500; x += 2) pixels.push_back(gOutputCanvas.ReadPixel(x, y));
    return pixels;
  };
  const std::vector<ColorRef> unselected = shown();
  // Mode 3 is the shift click; 0 is the plain click and 1 the double click. No repaint is
  // requested before the pixels are read, so the click has to bring the output canvas up to date
  // itself.
  EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 3), 1);
  EXPECT_EQ(track.IsSelected(), 1);
  EXPECT_NE(shown(), unselected);
  EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 3), 1);
  EXPECT_EQ(track.IsSelected(), 0);
  EXPECT_EQ(shown(), unselected);
}

TEST_F(BoardPickAndEditTest, ADoubleClickReplacesAnEditedTrackAndKeepsACancelledOne) {
  Element& track = test::AddBoardTrack({50000, 50000}, {50200, 50000});
  const std::int32_t oldId = track.GetId();
  {
    // The callback plays the user by filling in the dialog's parameters. The block ends this
    // script before the next one is set up. A cancelled dialog still makes the click return 1.
    ScriptedDialogs dialogs([](PropertyDialog) { gTrackDialogParams.accepted = 0; });
    EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 1), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
  }
  EXPECT_TRUE(track.IsLive());
  EXPECT_EQ(gBoard.layers[0].elements.size(), 1u);
  EXPECT_EQ(gBoard.pickedElement->GetId(), oldId);

  {
    ScriptedDialogs dialogs([](PropertyDialog) {
      gTrackDialogParams.selected = 1;  // a change the track takes
      gTrackDialogParams.accepted = 1;
    });
    EXPECT_EQ(gBoard.PickAndEditAt({50100, 50000}, 1), 1);
  }
  // An accepted edit is not made in place: the old track stays in the list as cleared, and the
  // edited one is appended with a higher id. That gives two entries, with the pick moved to the
  // new one.
  EXPECT_FALSE(track.IsLive());
  ASSERT_EQ(gBoard.layers[0].elements.size(), 2u);
  const Element& edited = *gBoard.layers[0].elements[1];
  EXPECT_TRUE(edited.IsLive());
  EXPECT_GT(edited.GetId(), oldId);
  EXPECT_EQ(edited.IsSelected(), 1);
  EXPECT_EQ(gBoard.pickedElement->GetId(), edited.GetId());
  EXPECT_EQ(gBoard.insertLock, 1);
}

TEST_F(BoardPickAndEditTest, ADesignatorIsPickedWithoutHighlightAChildWithIt) {
  Component& c = Place({50000, 50000});
  c.partsLocked = 0;
  gBoard.pickedValid = 0;  // as a Delete leaves it
  EXPECT_EQ(gBoard.PickAndEditAt(Centre(c.designator.GetBoundsGrown()), 0), 1);
  // Picked, so that a Delete acts on it, with no mark of its own.
  EXPECT_EQ(gBoard.pickedValid, 1);
  // Emptied first, so a rectangle that still has no width after drawing shows that the designator
  // got no marks.
  gBoard.pickedMarksRect = PixelRect{};
  gBoard.DrawPickedElement();
  EXPECT_EQ(gBoard.pickedMarksRect.right, gBoard.pickedMarksRect.left);
  // A part is named by its component's id and the component kind; for the designator a special
  // part id stands where a child's id would be.
  const ElementRef designator{kPartDesignator, 17, c.GetId(), ElementKind::kComponent};
  EXPECT_EQ(gBoard.pickedElement->GetIdentity(), designator);

  EXPECT_EQ(gBoard.PickAndEditAt({50000, 50000}, 0), 1);
  EXPECT_EQ(gBoard.pickedValid, 1);
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(gBoard.pickedElement->GetIdentity(), (ElementRef{1, 1, c.GetId(), ElementKind::kComponent}));
  gBoard.DrawPickedElement();  // the part is drawn as the part it is

  // Del hides the picked part, not the component.
  gBoard.ClearPickedElement();
  EXPECT_FALSE(c.children[0]->IsLive());
  EXPECT_TRUE(c.IsLive());
}

TEST_F(BoardPickAndEditTest, SmallOperations) {
  const ElementRef a{3, 1, 0, ElementKind::kTrack};
  ElementRef b = a;
  EXPECT_EQ(gBoard.ElementRefEquals(a, b), 1);
  for (int field = 0; field < 4; ++field) {
    // Starting from an equal copy each time, one field differs per round, so all four must take
    // part in the comparison.
    b = a;
    if (field == 0) b.id = 4;
    if (field == 1) b.layer = 2;
    if (field == 2) b.componentId = 9;
    if (field == 3) b.kind = "FA";
    EXPECT_EQ(gBoard.ElementRefEquals(a, b), 0) << field;
  }
  gBoard.Reserved1(5);
  gBoard.Reserved2(6);
  EXPECT_EQ(gBoard.GetReservedFlag1(), 0);
  EXPECT_EQ(gBoard.GetReservedFlag2(), 0);

  Element& track = test::AddBoardTrack({50000, 50000}, {50200, 50000});
  const ElementRef ref = track.GetIdentity();
  EXPECT_EQ(gBoard.DrawElementByRef(ref, 0, 101), 1);
  EXPECT_EQ(gBoard.DrawElementByRef(ref, 1), 1);
  // Drawing modes 0 and 1 are accepted, 2 is refused; the next two calls are refused for layers 35
  // and 0.
  EXPECT_EQ(gBoard.DrawElementByRef(ref, 2), 0);
  EXPECT_EQ(gBoard.DrawElementByRef({ref.id, 35, 0, ElementKind::kTrack}, 0), 0);
  EXPECT_EQ(gBoard.DrawElementByRef({ref.id, 0, 0, ElementKind::kTrack}, 1), 0);
  EXPECT_EQ(gBoard.RedrawAtPoints({}), 1);

  // References to layers off the board name nothing.
  gBoard.DeleteByRef({ref.id, 35, 0, ElementKind::kTrack});
  gBoard.DeleteByRef({ref.id, 0, 0, ElementKind::kTrack});
  gBoard.RestoreByRef({ref.id, 99, 0, ElementKind::kTrack});
  EXPECT_EQ(gBoard.layers[0].elements.size(), 1u);
  // This takes the element out of the list, so track must not be used from here on; ref is a copy
  // made earlier. ClearOrDeleteByRef with 1, used below, keeps the element stored, which is why
  // RestoreByRef can bring it back.
  gBoard.DeleteByRef(ref);
  EXPECT_EQ(gBoard.layers[0].elements.size(), 0u);
  Element& other = test::AddBoardTrack({50000, 50100}, {50200, 50100});
  gBoard.ClearOrDeleteByRef(other.GetIdentity(), 1);
  gBoard.RestoreByRef(other.GetIdentity());
  EXPECT_TRUE(other.IsLive());

  gBoard.SelectAllAndRepaint();
  EXPECT_EQ(other.IsSelected(), 1);
  gBoard.DeleteSelectionAndRepaint();
  EXPECT_FALSE(other.IsLive());
}

TEST_F(BoardPickAndEditTest, ZoomToBoardCentresTheContentWithAMargin) {
  test::AddBoardTrack({10000, 10000}, {12000, 11000});
  gBoard.ZoomToBoard();
  const Bounds b = gBoard.GetContentBounds();
  // The second argument picks the axis, 1 for x and 2 for y; one pixel is allowed for rounding.
  EXPECT_NEAR(ViewBoardToScreen(Centre(b).x, 1), kWidth / 2, 1);
  EXPECT_NEAR(ViewBoardToScreen(Centre(b).y, 2), kHeight / 2, 1);
  // A twentieth of the longer side on every side.
  const double margin = b.size.x / 20;
  // For bounds of 2000 by 1000 the margin is 100, so the zoom is the smaller of kWidth / 2640 and
  // kHeight / 1440.
  EXPECT_NEAR(gViewZoom,
              std::min(kWidth / (1.2 * (b.size.x + 2 * margin)), kHeight / (1.2 * (b.size.y + 2 * margin))), 1e-6);
}

TEST_F(BoardPickAndEditTest, AnUnderlayForLayerZeroGoesToTheCurrentLayer) {
  const std::string path = "/nowhere/top.bmp";
  gPictureResolutions.push_back(path);
  const int current = CurrentLayer();
  // Layer 0 asks for the current layer, and the result is the layer actually used. Layers count
  // from 1 but are stored from 0, hence the index below.
  EXPECT_EQ(gBoard.LoadUnderlayOnCurrentLayer(path, 0), current);
  EXPECT_EQ(gBoard.layers[current - 1].underlayFile, path);
}

}  // namespace
}  // namespace drelk
