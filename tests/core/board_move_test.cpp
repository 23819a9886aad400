/*
 * Runs moves on the global board from BeginMove through UpdateMove to FinishMove and checks the
 * resulting elements, the pick and the pixels of the preview. A move carries either the selected
 * group, the picked element or the clipboard, and the arguments of BeginMove decide which. The
 * cursor position in gSettings is both input and output: a test sets it, and snapping, the axis
 * lock or a pointer jump may rewrite it during the call. Jumps of the real pointer go to a
 * recording function instead. A picked element must be set before its drag begins, and each move
 * has to be finished before the next one starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/board_document.h"
#include "core/board_move_drawing.h"
#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component_seams.h"
#include "platform/mouse_pointer.h"
#include "tests/core/board_elements_fixture.h"

namespace drelk {
namespace {

using test::SamePoint;

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr int kSpace = 32;
constexpr int kKeyL = 76;
constexpr int kKeyX = 88;
constexpr int kKeyY = 89;

// The installed function receives nothing but the two offsets, so it has to record into a global.
// SetUp empties it for each test.
std::vector<PixelPoint> gShifts;
void RecordShift(std::int32_t dx, std::int32_t dy) { gShifts.push_back(PixelPoint{dx, dy}); }

// The board of BoardElementsTest (x 0..1500, y 1000..0 on 600 x 400 pixels),
// a recorded pointer, a 90-degree rotation step, no move running.
class BoardMoveTest : public test::BoardElementsTest {
 protected:
  void SetUp() override {
    BoardElementsTest::SetUp();
    previousShift_ = InstallPointerShift(RecordShift);
    gShifts.clear();
    gSettings.elementDefaults.rotationAngle = 90.0;
    gSettings.cursor.axisLock = 0;
    // With no snapping distance the cursor stays where a test puts it; the snapping test raises
    // this itself.
    gSettings.snap.distance = 0.0;
    gBoard.moveActive = 0;
    gBoard.moveGroup = 0;
    gBoard.insertLock = 1;
    gBoard.pickedElement = std::make_unique<Element>();
    gBoard.pickedValid = 1;
    // Draws the board once without a preview, so the canvas does not hold pixels of an earlier
    // test.
    RepaintView(0, PixelRect{});
  }
  // An ASSERT can leave a test in the middle of a move, so the move flags are reset here too,
  // before the base class takes the board down.
  void TearDown() override {
    InstallPointerShift(previousShift_);
    gBoard.moveActive = 0;
    gBoard.moveGroup = 0;
    BoardElementsTest::TearDown();
  }

  // As a plain click with no command open leaves it.
  static void Pick(const Element& element) {
    // The pick is a copy of the element. Later changes to the board's element do not reach it, so
    // a test has to pick again after a committed drag.
    gBoard.pickedElement = element.Copy();
    gBoard.pickedValid = 1;
  }
  // The position must be written before the update, which reads it. Callers look at gSettings
  // afterwards to see where the move really put the cursor.
  static void MoveCursorTo(Point p, int key = 0, int mode = 1) {
    gSettings.cursor.position = p;
    EXPECT_EQ(gBoard.UpdateMove(key, mode), 1);
  }
  // A committed drag leaves its source in the layer's list, marked cleared, so the plain size of
  // the list would count too many. The pointers keep the order of the list.
  static std::vector<Element*> LiveElements(int layer) {
    std::vector<Element*> live;
    for (auto& e : gBoard.layers[layer - 1].elements)
      if (e->IsLive()) live.push_back(e.get());
    return live;
  }
  // Previews are outlines: look a few pixels around the point.
  static bool DrawnNear(Point p) {
    // The view shows 1500 mil on 600 pixels, or 2.5 mil per pixel, so four pixels reach about 10
    // mil to each side. Points that a test wants to tell apart must lie further apart than that.
    const PixelPoint s = ViewPointToScreen(p);
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx)
        if (gOutputCanvas.ReadPixel(s.x + dx, s.y + dy) != kBlack) return true;
    return false;
  }
  static ColorRef OutputAt(Point p) {
    const PixelPoint s = ViewPointToScreen(p);
    return gOutputCanvas.ReadPixel(s.x, s.y);
  }

 private:
  PointerShiftFunction previousShift_ = nullptr;
};

TEST_F(BoardMoveTest, PointerIsMovedOntoPointsInsideTheBoardEdgesIncluded) {
  gSettings.cursor.position = Point{10, 10};
  // (1500, 0) is the bottom-right corner pixel (600, 400).
  EXPECT_EQ(MovePointerToBoardPoint(Point{1500, 0}, PixelPoint{590, 380}), 1);
  // The shift is relative: from pixel (590, 380) to (600, 400) it is (10, 20).
  ASSERT_EQ(gShifts.size(), 1u);
  EXPECT_EQ(gShifts[0].x, 10);
  EXPECT_EQ(gShifts[0].y, 20);
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {1500, 0}));

  // Beyond the right edge by 10 mil, and below the bottom edge on the next line: both calls return
  // 0 and leave the pointer and the cursor alone.
  EXPECT_EQ(MovePointerToBoardPoint(Point{1510, 500}, PixelPoint{0, 0}), 0);
  EXPECT_EQ(MovePointerToBoardPoint(Point{500, -10}, PixelPoint{0, 0}), 0);
  EXPECT_EQ(gShifts.size(), 1u);
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {1500, 0}));
}

TEST_F(BoardMoveTest, GroupKeysRotateMirrorAndFlipAndPersistAfterTheMove) {
  Track& track = AddTrack({100, 100}, {200, 100});
  track.SetSelected(1, 1);
  gSettings.cursor.position = Point{100, 100};
  // The arguments 0, 1, 0 start a move of the selection. A second argument of 1 drags the picked
  // element instead, and 0, 0, 1 starts a paste.
  gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
  EXPECT_EQ(gBoard.moveGroup, 1);
  EXPECT_EQ(gBoard.pickedValid, 0);
  // A full turn is kept as 360 and not folded to 0; the step after it gives 90 again.
  for (double expected : {90.0, 180.0, 270.0, 360.0, 90.0}) {
    MoveCursorTo({100, 100}, kSpace);
    EXPECT_DOUBLE_EQ(gBoard.moveAngle, expected);
  }
  gBoard.FinishMove(0, 0, 0);
  // The angle outlives the cancelled move, and the next BeginMove sets it back to 0.
  EXPECT_DOUBLE_EQ(gBoard.moveAngle, 90.0);
  EXPECT_TRUE(SamePoint(track.GetPoint(2), {200, 100}));

  gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
  EXPECT_DOUBLE_EQ(gBoard.moveAngle, 0.0);
  // A mirror in the other axis is made of a left-right mirror and a half turn: (dx, dy) becomes
  // (-dx, dy) and then (dx, -dy). So Y changes both values, while X changes the mirror flag alone.
  MoveCursorTo({100, 100}, kKeyY);
  EXPECT_DOUBLE_EQ(gBoard.moveAngle, 180.0);
  EXPECT_EQ(gBoard.moveMirrored, 1);
  MoveCursorTo({100, 100}, kKeyX);
  EXPECT_EQ(gBoard.moveMirrored, 0);
  MoveCursorTo({100, 100}, kKeyL);
  EXPECT_EQ(gBoard.moveOtherSide, 1);
  // A key without a meaning for the move leaves all three values as they were.
  MoveCursorTo({100, 100}, 'A');
  EXPECT_DOUBLE_EQ(gBoard.moveAngle, 180.0);
  EXPECT_EQ(gBoard.moveMirrored, 0);
  EXPECT_EQ(gBoard.moveOtherSide, 1);
  gBoard.FinishMove(0, 0, 0);
  EXPECT_EQ(gBoard.moveActive, 0);
  EXPECT_EQ(gBoard.moveGroup, 0);
  EXPECT_EQ(gBoard.pickedValid, 1);
  // With no move running an update is refused.
  EXPECT_EQ(gBoard.UpdateMove(0, 1), 0);
}

TEST_F(BoardMoveTest, AxisLockKeepsTheLongerAxisAndXOnAnEqualDiagonal) {
  Track& track = AddTrack({100, 100}, {200, 100});
  track.SetSelected(1, 1);
  gSettings.cursor.axisLock = 1;
  gSettings.cursor.position = Point{300, 300};
  gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
  MoveCursorTo({350, 350});
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {350, 300}));
  // The axis is chosen from the start point (300, 300), not from the last position: 10 across and
  // 60 up keeps the vertical, so x returns to 300 although the step before had left it at 350.
  MoveCursorTo({310, 360});
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {300, 360}));
  MoveCursorTo({350, 350});
  gBoard.FinishMove(1, 1, 0);
  // The cursor ends at (350, 300), so the track moves by 50 in x and by nothing in y.
  EXPECT_TRUE(SamePoint(track.GetPoint(1), {150, 100}));
  EXPECT_TRUE(SamePoint(track.GetPoint(2), {250, 100}));
}

TEST_F(BoardMoveTest, AboveAThousandSelectedElementsOnlyTheWhiteBoxIsDrawn) {
  // Short tracks along a diagonal: the box's top-left corner is empty board.
  std::vector<Track*> tracks;
  // The last track starts at (700, 700), so the contents run from bottom left to top right and a
  // white pixel at the top left can come only from the box.
  for (int i = 0; i < 1001; ++i) {
    const double x = 200.0 + i * 0.5;
    tracks.push_back(&AddTrack({x, 200.0 + i * 0.5}, {x + 1.0, 200.0 + i * 0.5}));
    tracks.back()->SetSelected(1, 1);
  }
  RepaintView(0, PixelRect{});
  gSettings.cursor.position = Point{700, 700};
  gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
  const Bounds box = gBoard.movingBounds;
  // A box with a width is the sign that the contents are replaced by their outline; below the
  // limit the width stays 0.
  ASSERT_GT(box.size.x, 1e-7);
  MoveCursorTo({800, 700});  // box moved 100 mil to the right
  EXPECT_EQ(OutputAt({box.min.x + 100.0, box.max.y}), kWhite);
  EXPECT_EQ(OutputAt({box.max.x + 100.0, box.min.y}), kWhite);
  EXPECT_EQ(OutputAt({box.min.x + 100.0, (box.min.y + box.max.y) / 2 + 40}), kWhite);  // left edge
  gBoard.FinishMove(0, 0, 0);

  // With exactly 1000 the contents are drawn and no box.
  tracks.back()->SetSelected(0, 1);
  gSettings.cursor.position = Point{700, 700};
  gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
  EXPECT_EQ(gBoard.movingBounds.size.x, 0.0);
  MoveCursorTo({800, 700});
  EXPECT_NE(OutputAt({box.min.x + 100.0, box.max.y}), kWhite);
  // The track that starts at (300, 300) now shows at (400, 300). The source lies 100 mil, or 40
  // pixels, to the left and cannot be mistaken for it.
  EXPECT_TRUE(DrawnNear({300.0 + 100.0, 300.0}));  // the moved contents

  gBoard.FinishMove(0, 0, 0);
}

TEST_F(BoardMoveTest, PreviewIsGoneWhenTheMoveEndsCancelledOrCommitted) {
  Track& track = AddTrack({100, 500}, {400, 500});
  track.SetSelected(1, 1);
  RepaintView(0, PixelRect{});
  // The cancelled round has to come first: it leaves the track at y = 500, where the second round
  // expects to find it.
  for (int commit : {0, 1}) {
    SCOPED_TRACE(commit);
    gSettings.cursor.position = Point{100, 500};
    gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
    MoveCursorTo({100, 300});
    EXPECT_TRUE(DrawnNear({250, 300}));
    MoveCursorTo({100, 200});
    EXPECT_FALSE(DrawnNear({250, 300}));  // the earlier preview is wiped
    EXPECT_TRUE(DrawnNear({250, 200}));
    gBoard.FinishMove(commit, 1, 0);
    // A committed track stays drawn at its new place and is gone from the old one; a cancelled one
    // is the other way round.
    EXPECT_EQ(DrawnNear({250, 200}), commit == 1);
    EXPECT_EQ(DrawnNear({250, 500}), commit == 0);
  }
}

TEST_F(BoardMoveTest, ReleaseWithTheRightButtonCancelsAndShowsTheSourceAgain) {
  Track& track = AddTrack({100, 100}, {300, 100});
  const std::int32_t id = track.GetId();
  gSettings.cursor.position = Point{120, 105};
  Pick(track);
  gBoard.BeginMove(ViewPointToScreen({120, 105}), 1, 1, 0);
  EXPECT_EQ(gBoard.moveActive, 1);
  EXPECT_EQ(gBoard.moveGroup, 0);
  // The source is cleared while it is dragged, so the board does not show it beside its preview.
  // Cancelling has to bring it back.
  EXPECT_TRUE(track.IsCleared());
  // The pointer is put on the track's nearer end, and the logic follows it.
  ASSERT_EQ(gShifts.size(), 1u);
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {100, 100}));
  EXPECT_TRUE(SamePoint(gSettings.cursor.referencePoint, {100, 100}));
  MoveCursorTo({200, 150});
  MoveCursorTo({250, 180});
  // The drag began on the end (100, 100), so with the cursor at (250, 180) the track runs from
  // there to (450, 180), and its middle is at (350, 180).
  EXPECT_TRUE(DrawnNear({350, 180}));  // the outline preview
  gBoard.FinishMove(0, 2, 0);
  EXPECT_FALSE(track.IsCleared());
  EXPECT_TRUE(SamePoint(track.GetPoint(1), {100, 100}));
  EXPECT_TRUE(SamePoint(track.GetPoint(2), {300, 100}));
  ASSERT_EQ(LiveElements(1).size(), 1u);
  // Cancelling revives the same element with its old id, where a commit would put a new element in
  // its place.
  EXPECT_EQ(LiveElements(1)[0]->GetId(), id);
  EXPECT_EQ(gBoard.pickedValid, 1);
  EXPECT_FALSE(DrawnNear({350, 180}));
}

TEST_F(BoardMoveTest, DragMovesByIncrementsAndAReleaseBeforeAnyPointerMoveKeepsThePlace) {
  Track& track = AddTrack({100, 100}, {300, 100});
  const std::int32_t id = track.GetId();
  gSettings.cursor.position = Point{100, 100};
  Pick(track);
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  gBoard.FinishMove(1, 1, 0);
  std::vector<Element*> live = LiveElements(1);
  ASSERT_EQ(live.size(), 1u);
  // Even a commit in place replaces the element: the old one stays cleared, the new one has its
  // own id, and the pick must now refer to the new one.
  EXPECT_NE(live[0]->GetId(), id);
  EXPECT_TRUE(track.IsCleared());
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(1), {100, 100}));
  EXPECT_EQ(gBoard.pickedElement->GetId(), live[0]->GetId());

  Pick(*live[0]);
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  MoveCursorTo({150, 100});
  MoveCursorTo({200, 130});
  gBoard.FinishMove(1, 1, 0);
  live = LiveElements(1);
  ASSERT_EQ(live.size(), 1u);
  // The steps (50, 0) and (50, 30) add up to (100, 30), so no increment is lost or counted twice.
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(1), {200, 130}));
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(2), {400, 130}));
}

// A track reaching near the far edge of what the board file keeps: dragged
// toward that edge it stops where the file still keeps it, and goes on from
// there when the hand comes back.
TEST_F(BoardMoveTest, ADraggedElementStopsWhereTheBoardFileStillKeepsIt) {
  Track& track = AddTrack({100, 100}, {214700, 100});
  gSettings.cursor.position = Point{100, 100};
  Pick(track);
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  // This step would put the far end at 214750, which is too far. The next one is refused as a
  // whole as well: its 20 mil in y are not applied either.
  MoveCursorTo({150, 100});
  MoveCursorTo({200, 120});
  gBoard.FinishMove(1, 1, 0);
  std::vector<Element*> live = LiveElements(1);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(1), {100, 100}));
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(2), {214700, 100}));

  Pick(*live[0]);
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  MoveCursorTo({200, 100});
  // The place is counted from where the element stopped, not from the last cursor: 100 to 50 gives
  // -50. Adding the cursor's own step of -150 would leave the track at -50.
  MoveCursorTo({50, 120});
  gBoard.FinishMove(1, 1, 0);
  live = LiveElements(1);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(1), {50, 120}));
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(2), {214650, 120}));
}

TEST_F(BoardMoveTest, ShiftAtTheReleaseCopiesAndAdvancesThePadName) {
  Pad& pad = AddPad({300, 300}, "1");
  const std::int32_t id = pad.GetId();
  Pick(pad);
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  MoveCursorTo({500, 300});
  gBoard.FinishMove(1, 4, 0);
  const std::vector<Element*> live = LiveElements(1);
  ASSERT_EQ(live.size(), 2u);
  // The source comes back with its id and name; the copy is added behind it with a new id and the
  // next name, and becomes the pick.
  EXPECT_EQ(live[0]->GetId(), id);
  EXPECT_EQ(live[0]->GetName(), "1");
  EXPECT_TRUE(SamePoint(live[0]->GetPoint(), {300, 300}));
  EXPECT_NE(live[1]->GetId(), id);
  EXPECT_EQ(live[1]->GetName(), "2");
  EXPECT_TRUE(SamePoint(live[1]->GetPoint(), {500, 300}));
  EXPECT_EQ(gBoard.pickedElement->GetName(), "2");
}

TEST_F(BoardMoveTest, PasteLandsWithNewIdsAtTheCursorAndIsSelected) {
  Track& track = AddTrack({1000, 800}, {1100, 800});
  track.SetSelected(1, 1);
  gBoard.CopySelectionToClipboard(Point{1000, 800}, 0);
  // Deselected so that the selection found after the paste must come from the paste.
  track.SetSelected(0, 1);
  gSettings.cursor.position = Point{200, 200};
  gBoard.BeginMove(PixelPoint{}, 0, 0, 1);
  // The first point of the rubber band is the clipboard's reference point, from which the paste is
  // shifted.
  EXPECT_TRUE(SamePoint(gBoard.rubberBand[0], {1000, 800}));
  gSettings.cursor.position = Point{200, 200};
  EXPECT_EQ(gBoard.UpdateMove(0, 2), 1);
  EXPECT_TRUE(DrawnNear({250, 200}));  // the clipboard preview
  gBoard.FinishMove(1, 1, 1);
  const std::vector<Element*> live = LiveElements(1);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(track.IsSelected(), 0);
  EXPECT_NE(live[1]->GetId(), track.GetId());
  EXPECT_EQ(live[1]->IsSelected(), 1);
  // From the reference point (1000, 800) to the cursor (200, 200) the shift is (-800, -600), which
  // takes the second end from (1100, 800) to (300, 200).
  EXPECT_TRUE(SamePoint(live[1]->GetPoint(1), {200, 200}));
  EXPECT_TRUE(SamePoint(live[1]->GetPoint(2), {300, 200}));
}

// The pick of an element the cut took away does not come back with the
// paste, finished or given up (Escape): its marks would stand over nothing,
// and a Delete or a drag would act on an element the board no longer holds.
// The pick is held unshown, as the element's property dialog leaves it after
// a Delete.
TEST_F(BoardMoveTest, APasteAfterACutShowsNoPickOfTheElementCut) {
  const struct {
    const char* what;
    int commit;
    std::size_t placed;
  } cases[] = {{"finished", 1, 1u}, {"given up", 0, 0u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Track& track = AddTrack({1000, 800}, {1100, 800});
    Pick(track);
    gBoard.pickedValid = 0;
    track.SetSelected(1, 1);
    // The last argument 1 cuts: the source is no longer live afterwards, which the next line makes
    // sure of.
    gBoard.CopySelectionToClipboard(Point{1000, 800}, 1);
    ASSERT_FALSE(track.IsLive());
    // Both rounds share one board, and the first leaves its pasted track there. Counting before
    // the paste keeps the second round right: 0 becomes 1 in the first, 1 stays 1 in the second.
    const std::size_t left = LiveElements(1).size();
    gSettings.cursor.position = Point{200, 200};
    gBoard.BeginMove(PixelPoint{}, 0, 0, 1);
    gBoard.FinishMove(c.commit, 1, 1);
    EXPECT_EQ(LiveElements(1).size(), left + c.placed);
    // An unshown pick, no element at all or a blank one with id 0 are each acceptable. The text
    // after it is built only on failure, when the element is known to exist.
    EXPECT_FALSE(gBoard.pickedValid == 1 && gBoard.pickedElement && gBoard.pickedElement->GetId() != 0)
        << "still picked: " << gBoard.pickedElement->GetIdentity().kind << " " << gBoard.pickedElement->GetId();
  }
}

// A key comes with its modifier sum, where Shift is 2, the paste command's
// mode: the preview still follows what the move began as.
TEST_F(BoardMoveTest, ShiftedKeysKeepTheSelectionOrClipboardPreviewOfTheMove) {
  // This track is vertical and the selected one horizontal, so the two previews cover different
  // points: (100, 580) for the clipboard and (180, 500) for the selection.
  Track& inClipboard = AddTrack({1000, 800}, {1000, 900});
  inClipboard.SetSelected(1, 1);
  gBoard.CopySelectionToClipboard(Point{1000, 800}, 0);
  inClipboard.SetSelected(0, 1);
  AddTrack({100, 100}, {200, 100}).SetSelected(1, 1);
  constexpr int kKeyA = 'A';
  struct Case {
    int paste;
    Point drawn;
    Point notDrawn;
  };
  // The selection follows the cursor from (100, 100) to (100, 500); the
  // clipboard's reference point lands on (100, 500).
  for (const Case c : {Case{0, {180, 500}, {100, 580}}, Case{1, {100, 580}, {180, 500}}}) {
    SCOPED_TRACE(c.paste);
    gSettings.cursor.position = Point{100, 100};
    gBoard.BeginMove(PixelPoint{}, 0, c.paste != 0 ? 0 : 1, c.paste);
    gSettings.cursor.position = Point{100, 500};
    EXPECT_EQ(gBoard.UpdateMove(kKeyA, 2), 1);
    EXPECT_TRUE(DrawnNear(c.drawn));
    EXPECT_FALSE(DrawnNear(c.notDrawn));
    // Cancelled, so the second case starts from the same board.
    gBoard.FinishMove(0, 0, c.paste);
  }
}

TEST_F(BoardMoveTest, DesignatorDragMovesOnlyTheDesignatorAndReloadsTheComponent) {
  Component& component = AddComponentAt("U1", {500, 500});
  const std::int32_t componentId = component.GetId();
  // The ref names both the part and the component's id, so the pick stands for the designator and
  // not for the whole component.
  ElementRef ref{kPartDesignator, 0, componentId, ElementKind::kComponent};
  gBoard.pickedElement = gBoard.CopyElementByRef(ref);
  gBoard.pickedElement->ref = ref;
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  ASSERT_EQ(gBoard.moveActive, 1);
  // The designator sits 100 mil above the origin (500, 500), and the pointer is put there when the
  // drag begins.
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {500, 600}));
  EXPECT_TRUE(gBoard.components[0]->designator.IsCleared());
  MoveCursorTo({600, 650});
  gBoard.FinishMove(1, 4, 0);  // Shift does not copy a component
  ASSERT_EQ(gBoard.components.size(), 1u);
  // Fetched again from the board, as the commit may have replaced the object. The id stays the
  // same, unlike that of a dragged free element.
  Component& moved = *gBoard.components[0];
  EXPECT_EQ(moved.GetId(), componentId);
  EXPECT_FALSE(moved.designator.IsCleared());
  EXPECT_TRUE(SamePoint(moved.GetPartPoint(kPartDesignator), {600, 650}));
  EXPECT_TRUE(SamePoint(moved.GetPartPoint(kPartWholeComponent), {500, 500}));
  EXPECT_TRUE(SamePoint(moved.GetPartPoint(1), {500, 500}));
}

TEST_F(BoardMoveTest, WholeComponentFlipPutsThePointerOnItsOriginAndIsCommittedThere) {
  Component& component = AddComponentAt("U1", {500, 500}, {{450, 500}, {550, 500}});
  const std::int32_t componentId = component.GetId();
  ElementRef ref{kPartWholeComponent, 0, componentId, ElementKind::kComponent};
  gBoard.pickedElement = gBoard.CopyElementByRef(ref);
  gBoard.pickedElement->ref = ref;
  gBoard.BeginMove(PixelPoint{}, 1, 1, 0);
  ASSERT_EQ(gBoard.moveActive, 1);
  EXPECT_TRUE(gBoard.components[0]->IsCleared());
  MoveCursorTo({700, 400});
  // Forgets the jump made at the start of the drag, so the count below holds just the one caused
  // by the flip.
  gShifts.clear();
  MoveCursorTo({700, 400}, kKeyL);
  // The component put the pointer on its origin, and the move follows it.
  EXPECT_EQ(gShifts.size(), 1u);
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {700, 400}));
  MoveCursorTo(gSettings.cursor.position);
  gBoard.FinishMove(1, 1, 0);
  // The function that lets a component move the pointer must not stay set once the move has ended.
  EXPECT_EQ(gMovePointerToBoardPoint, nullptr);
  ASSERT_EQ(gBoard.components.size(), 1u);
  Component& moved = *gBoard.components[0];
  EXPECT_EQ(moved.GetId(), componentId);
  EXPECT_FALSE(moved.IsCleared());
  EXPECT_TRUE(SamePoint(moved.GetPartPoint(kPartWholeComponent), {700, 400}));
  // Begun on the top side, the component has to be stored on side 16 after one flip.
  EXPECT_EQ(moved.GetProperties().side, 16);
}

TEST_F(BoardMoveTest, GroupMoveSnapsToOtherElementsButNotToTheSelection) {
  Pad& target = AddPad({600, 300}, "1");
  Pad& moving = AddPad({200, 300}, "2");
  moving.SetSelected(1, 1);
  gSettings.snap.distance = 20.0;
  gSettings.cursor.position = Point{200, 300};
  gBoard.BeginMove(PixelPoint{}, 0, 1, 0);
  // About 6 mil from the moving pad and well inside the distance of 20, so this would snap if the
  // selection were a target.
  MoveCursorTo({205, 303});  // near the selected pad only
  EXPECT_EQ(gSettings.snap.snapped, 0);
  EXPECT_EQ(gSettings.snap.snapTarget, "");
  // The target pad is about 14 mil away, inside the distance, and the cursor is put on its centre
  // (600, 300).
  MoveCursorTo({590, 310});
  EXPECT_EQ(gSettings.snap.snapped, 1);
  EXPECT_EQ(gSettings.snap.snapTarget, "焊盘");
  EXPECT_TRUE(SamePoint(gSettings.cursor.position, {600, 300}));
  gBoard.FinishMove(1, 1, 0);
  EXPECT_TRUE(SamePoint(moving.GetPoint(), {600, 300}));
  EXPECT_TRUE(SamePoint(target.GetPoint(), {600, 300}));
}

}  // namespace
}  // namespace drelk
