/*
 * Checks how gBoard selects, deletes, moves, copies, previews and measures a selection. A test
 * adds tracks or components to the global board, marks them through SetSelected or
 * SetPartsSelected, runs a board operation and then looks at the references it kept, at the layer
 * lists or at gBoard.modified. The references point into the board, so an in-place change shows
 * through them. Rotations and mirrors take their centre from gSettings.cursor.position, which
 * therefore has to be set before the transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "elements/composite/text.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/core/board_test_elements.h"

namespace drelk {
namespace {

using BoardSelectionTest = test::BoardReferenceTest;

TEST_F(BoardSelectionTest, SelectAllAndClearSelectionLeaveHiddenElementsAlone) {
  Track& shown = AddTrack({100, 100}, {300, 100});
  Track& hidden = AddTrack({100, 200}, {300, 200});
  Component& component = AddComponentAt("R1", {500, 500});
  // Selected before it is cleared, so the flag read at the end tells whether ClearSelection
  // reached a cleared element: had it done so, the flag would be 0.
  hidden.SetSelected(1, 1);
  hidden.MarkCleared();

  gBoard.SelectAll();
  EXPECT_EQ(shown.IsSelected(), 1);
  EXPECT_EQ(component.IsSelected(), 1);
  EXPECT_EQ(component.comment.IsSelected(), 1);
  gBoard.ClearSelection();
  EXPECT_EQ(shown.IsSelected(), 0);
  EXPECT_EQ(component.IsSelected(), 0);
  EXPECT_EQ(component.children[0]->IsSelected(), 0);
  // Shown again, it comes back selected.
  hidden.UnmarkCleared();
  EXPECT_EQ(hidden.IsSelected(), 1);
}

TEST_F(BoardSelectionTest, SelectAllOnCurrentLayerTakesOnlyThatLayersElements) {
  // The component and one track lie on layer 1, so a call that ignored the current layer would
  // select three elements instead of one.
  gCurrentLayer = 16;
  Track& top = AddTrack({100, 100}, {300, 100}, 1);
  Track& bottom = AddTrack({100, 200}, {300, 200}, 16);
  Component& component = AddComponentAt("R1", {500, 500});
  gBoard.SelectAllOnCurrentLayer();
  EXPECT_EQ(bottom.IsSelected(), 1);
  EXPECT_EQ(top.IsSelected(), 0);
  EXPECT_EQ(component.IsSelected(), 0);
  gCurrentLayer = 1;
}

TEST_F(BoardSelectionTest, DeleteSelectionHidesSelectedElementsAndComponents) {
  Track& kept = AddTrack({100, 100}, {300, 100});
  Track& deleted = AddTrack({100, 200}, {300, 200});
  Component& component = AddComponentAt("R1", {500, 500});
  gBoard.modified = 0;
  gBoard.DeleteSelection();  // nothing selected: still a change
  EXPECT_EQ(gBoard.modified, 1);

  deleted.SetSelected(1, 1);
  component.SetPartsSelected(1);
  gBoard.DeleteSelection();
  EXPECT_TRUE(kept.IsLive());
  EXPECT_EQ(deleted.IsCleared(), 1);
  // Deletion marks and does not erase: layer 1 still lists both tracks and the component list
  // keeps its entry, but the component is no longer live and gives an empty record.
  EXPECT_EQ(Ids(1).size(), 2u);
  ASSERT_EQ(gBoard.components.size(), 1u);
  EXPECT_FALSE(component.IsLive());
  EXPECT_TRUE(component.ToBytes().empty());

  // The deleted component is not transformed with what is still selected.
  kept.SetSelected(1, 1);
  // Arguments are offset, angle in degrees, mirror, other side and copy. The offset of 100 takes
  // the live track from x 100 to 200, while the deleted track, selected before its deletion, stays
  // at 100.
  gBoard.TransformSelection({100, 0}, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(kept.start.x, 200.0);
  EXPECT_DOUBLE_EQ(component.properties.origin.x, 500.0);
  EXPECT_DOUBLE_EQ(deleted.start.x, 100.0);
}

TEST_F(BoardSelectionTest, OnlyAnAngleAwayFromZeroAndFullTurnRotates) {
  struct Case {
    double angle;
    Point end;
  };
  // The centre is the track's start, so the start stays put and the end alone shows a rotation: at
  // 90 degrees its offset (200, 0) becomes (0, 200), which puts it at (100, 300).
  gSettings.cursor.position = Point{100, 100};
  for (const Case& c : {Case{0.0, {300, 100}}, Case{360.0, {300, 100}}, Case{1e-8, {300, 100}},
                        Case{359.99999999, {300, 100}}, Case{90.0, {100, 300}}}) {
    SCOPED_TRACE(c.angle);
    gBoard.ClearBoard();
    Track& track = AddTrack({100, 100}, {300, 100});
    track.SetSelected(1, 1);
    gBoard.TransformSelection({0, 0}, c.angle, 0, 0, 0);
    EXPECT_NEAR(track.start.x, 100.0, 1e-6);
    EXPECT_NEAR(track.start.y, 100.0, 1e-6);
    EXPECT_NEAR(track.end.x, c.end.x, 1e-6);
    EXPECT_NEAR(track.end.y, c.end.y, 1e-6);
  }
}

TEST_F(BoardSelectionTest, InPlaceTransformMovesRotatesMirrorsAndMarksTheBoardModified) {
  Track& track = AddTrack({100, 100}, {300, 100});
  Track& idle = AddTrack({100, 500}, {300, 500});
  Component& component = AddComponentAt("R1", {500, 500});
  track.SetSelected(1, 1);
  component.SetPartsSelected(1);
  const int idBefore = track.GetId();
  gSettings.cursor.position = Point{0, 0};
  gBoard.modified = 0;
  // Offset first, then 90 degrees about the cursor, then mirrored about x = 0.
  gBoard.TransformSelection({50, 0}, 90.0, 1, 0, 0);
  EXPECT_EQ(gBoard.modified, 1);  // unsaved work must be asked about at close
  // The start goes (100, 100), (150, 100), (-100, 150), (100, 150). Rotating before the offset
  // would give (50, 100), so the numbers fix the order of the steps.
  EXPECT_NEAR(track.start.x, 100.0, 1e-6);
  EXPECT_NEAR(track.start.y, 150.0, 1e-6);
  EXPECT_NEAR(track.end.x, 100.0, 1e-6);
  EXPECT_NEAR(track.end.y, 350.0, 1e-6);
  EXPECT_EQ(track.GetId(), idBefore);
  EXPECT_EQ(track.IsSelected(), 1);
  EXPECT_NEAR(component.properties.origin.x, 500.0, 1e-6);
  EXPECT_NEAR(component.properties.origin.y, 550.0, 1e-6);
  EXPECT_DOUBLE_EQ(idle.start.x, 100.0);
  EXPECT_EQ(gBoard.lastId, 3);

  gBoard.ClearSelection();
  gBoard.modified = 0;
  // DeleteSelection marks the board modified even with an empty selection; the transform leaves
  // the flag alone.
  gBoard.TransformSelection({50, 0}, 0, 0, 0, 0);  // nothing selected, nothing changed
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardSelectionTest, OtherSideInPlaceRefilesElementsOnceAndKeepsComponentsSide) {
  Track& before = AddTrack({100, 100}, {300, 100});
  Track& flipped = AddTrack({100, 200}, {300, 200});
  Track& after = AddTrack({100, 300}, {300, 300});
  Track& bottom = AddTrack({100, 400}, {300, 400}, 16);
  Component& component = AddComponentAt("R1", {500, 500});
  flipped.SetSelected(1, 1);
  bottom.SetSelected(1, 1);
  component.SetPartsSelected(1);
  const int flippedId = flipped.GetId();
  const int bottomId = bottom.GetId();

  // Tracks change sides in both directions in one call, so one moved from layer 1 to 16 could be
  // met again when layer 16 is walked. A second move would put it back on layer 1 at x 120; x 110
  // and one entry on layer 16 show a single move.
  gBoard.TransformSelection({10, 0}, 0, 0, 1, 0);
  // Each moved once and filed under the layer it now reports.
  EXPECT_EQ(Ids(1), (std::vector<int>{before.GetId(), after.GetId(), bottomId}));
  EXPECT_EQ(Ids(16), std::vector<int>{flippedId});
  for (int layer : {1, 16}) {
    for (const auto& element : gBoard.layers[layer - 1].elements) EXPECT_EQ(element->GetLayer(), layer);
  }
  // The third field is the id of the owning component, 0 for a free track, and the layer is the
  // one the track is filed under after the move.
  ElementRef flippedRef{flippedId, 16, 0, ElementKind::kTrack};
  ASSERT_NE(gBoard.FindElementByRef(flippedRef), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<Track*>(gBoard.FindElementByRef(flippedRef))->start.x, 110.0);
  ElementRef bottomRef{bottomId, 1, 0, ElementKind::kTrack};
  ASSERT_NE(gBoard.FindElementByRef(bottomRef), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<Track*>(gBoard.FindElementByRef(bottomRef))->start.x, 110.0);
  // The other-side flag leaves a component on its side, yet the offset still applies: 500 + 10.
  EXPECT_EQ(component.GetLayer(), 1);
  EXPECT_EQ(component.properties.side, 1);
  EXPECT_DOUBLE_EQ(component.properties.origin.x, 510.0);
}

TEST_F(BoardSelectionTest, CopyAddsTransformedUnselectedCopiesUnderTheirNewLayer) {
  Track& source = AddTrack({100, 100}, {300, 100});
  source.SetSelected(1, 1);
  const int sourceId = source.GetId();
  gBoard.modified = 0;
  // Offset, other side and copy together: the copy lands on layer 16 at y 100 + 50, takes the next
  // id and is unselected, while the source keeps its place, layer and selection.
  gBoard.TransformSelection({0, 50}, 0, 0, 1, 1);
  EXPECT_EQ(gBoard.modified, 1);
  ASSERT_EQ(Ids(1), std::vector<int>{sourceId});
  EXPECT_DOUBLE_EQ(source.start.y, 100.0);
  EXPECT_EQ(source.IsSelected(), 1);
  ASSERT_EQ(Ids(16), std::vector<int>{sourceId + 1});
  const auto& copy = static_cast<const Track&>(*gBoard.layers[15].elements[0]);
  EXPECT_EQ(copy.GetLayer(), 16);
  EXPECT_DOUBLE_EQ(copy.start.y, 150.0);
  EXPECT_EQ(copy.IsSelected(), 0);
}

TEST_F(BoardSelectionTest, CopiedComponentAsksAboutItsOwnDesignator) {
  struct Case {
    int answer;
    std::string designator;
  };
  for (const Case& c : {Case{kIdYes, "R2"}, Case{kIdNo, "R1"}}) {
    SCOPED_TRACE(c.designator);
    gBoard.ClearBoard();
    Component& source = AddComponentAt("R1", {500, 500});
    source.SetPartsSelected(1);
    // The answer has to be waiting before the copy, which asks during the call. A new object for
    // each case starts with no questions recorded, so the count of one belongs to this copy.
    ScriptedQuestions questions;
    questions.QueueAnswer(c.answer);
    gBoard.TransformSelection({100, 0}, 0, 0, 0, 1);
    ASSERT_EQ(questions.asked().size(), 1u);
    EXPECT_EQ(questions.asked()[0].text, "元件编号已经存在，是否自动改变元件编号？");
    ASSERT_EQ(gBoard.components.size(), 2u);
    const Component& copy = *gBoard.components[1];
    EXPECT_EQ(copy.GetDesignator(), c.designator);
    EXPECT_DOUBLE_EQ(copy.properties.origin.x, 600.0);
    EXPECT_EQ(copy.IsSelected(), 0);
    EXPECT_EQ(copy.children[0]->IsSelected(), 0);
    EXPECT_EQ(source.IsSelected(), 1);
    EXPECT_DOUBLE_EQ(source.properties.origin.x, 500.0);
    EXPECT_NE(copy.GetId(), source.GetId());
  }
}

TEST_F(BoardSelectionTest, PreviewDrawsOnTheOutputCanvasAndLeavesTheBoard) {
  Track& track = AddTrack({200, 500}, {700, 500});
  track.SetSelected(1, 1);
  Component& component = AddComponentAt("R1", {1000, 500});
  component.SetPartsSelected(1);
  RepaintView(0, PixelRect{});
  gBoard.modified = 0;
  // 0.4 pixel per mil: the moved track lies on pixel row 300, x 80..280.
  gBoard.DrawTransformedSelection({0, -250}, 0, 0, 1);
  int drawn = 0;
  // Row 300 comes from (1000 - 250) * 0.4, and column 180 is the middle of x 80..280. The unmoved
  // track lies at y 500, row 200, outside the rows scanned, so a pixel found here belongs to the
  // moved one.
  for (int y = 290; y <= 310; ++y) drawn += gOutputCanvas.ReadPixel(180, y) != 0 ? 1 : 0;
  EXPECT_GT(drawn, 0);
  for (int y = 290; y <= 310; ++y) EXPECT_EQ(gElementCanvas.ReadPixel(180, y), 0u);
  EXPECT_DOUBLE_EQ(track.start.y, 500.0);
  EXPECT_EQ(track.GetLayer(), 1);
  EXPECT_EQ(track.IsSelected(), 1);
  EXPECT_DOUBLE_EQ(component.properties.origin.y, 500.0);
  EXPECT_EQ(gBoard.components.size(), 1u);
  EXPECT_EQ(gBoard.lastId, 2);
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardSelectionTest, SelectionBoxOnlyAboveTheLimit) {
  for (int i = 0; i < 1000; ++i) {
    AddTrack({0.0, static_cast<double>(i)}, {100.0, static_cast<double>(i)}).SetSelected(1, 1);
  }
  Component& component = AddComponentAt("R1", {5000, 5000});
  component.SetPartsSelected(1);
  // Exactly 1000 tracks are selected, which is not above the limit, so the box stays zero. The
  // selected component would make it 1001 if it were counted.
  Bounds box = gBoard.GetSelectionBounds(1000);
  EXPECT_EQ(box.max.x, 0.0);
  EXPECT_EQ(box.size.x, 0.0);
  EXPECT_EQ(box.min.y, 0.0);

  // This track is number 1001 and passes the limit. A 10 mil track reaches 5 mil beyond its centre
  // line, so y runs from 0 - 5 to 2000 + 5, a height of 2010.
  AddTrack({0.0, 2000.0}, {100.0, 2000.0}).SetSelected(1, 1);
  box = gBoard.GetSelectionBounds(1000);
  // Components are neither counted nor boxed.
  EXPECT_NEAR(box.min.y, -5.0, 1e-6);
  EXPECT_NEAR(box.max.y, 2005.0, 1e-6);
  EXPECT_LT(box.max.x, 5000.0);
  EXPECT_NEAR(box.size.y, 2010.0, 1e-6);
}

// A free text mirrored with the selection reads mirrored, as one mirrored
// alone with X does: its record says so, so that what is drawn now is what
// the text drawn again from its record (a repaint after a save and a
// reopen, a paste) shows.
TEST_F(BoardSelectionTest, AFreeTextMirroredWithTheSelectionKeepsItsMirrorInItsRecord) {
  Text placed;
  ASSERT_EQ(placed.SetUp({200, 100}, test::StrokeText("R12", 60, 10)), 1);
  gBoard.AddElement(placed);
  Text& text = static_cast<Text&>(*gBoard.layers[16].elements.back());
  text.SetSelected(1, 1);
  gSettings.cursor.position = Point{0, 0};
  // Mirroring about x = 0 twice returns to the start: the first pass goes from x 200 to -200 with
  // the record's mirror at 1, the second goes back and clears it.
  for (const int mirrored : {1, 0}) {
    gBoard.TransformSelection({0, 0}, 0, 1, 0, 0);
    EXPECT_EQ(text.record.mirror, mirrored);
    EXPECT_NEAR(text.position.x, mirrored ? -200.0 : 200.0, 1e-6);
    Text again;
    ASSERT_EQ(again.SetUp(text.position, text.record), 1);
    ASSERT_EQ(again.strokes.size(), text.strokes.size());
    for (std::size_t i = 0; i < text.strokes.size(); ++i) {
      EXPECT_NEAR(again.strokes[i].start.x, text.strokes[i].start.x, 1e-6) << "stroke " << i;
      EXPECT_NEAR(again.strokes[i].end.x, text.strokes[i].end.x, 1e-6) << "stroke " << i;
      EXPECT_NEAR(again.strokes[i].start.y, text.strokes[i].start.y, 1e-6) << "stroke " << i;
    }
  }
}

}  // namespace
}  // namespace drelk
