/*
 * Drives the editing of a placed text by keys, by direct turns and mirrors and through its
 * properties dialog. Each test makes a text, edits it and compares its record, position and
 * strokes with a text laid out afresh or with points turned separately, so the record and the
 * derived strokes cannot drift apart unnoticed. The rotation step, cursor, drawing origin and
 * dialog values are globals that must be set before the edit reads them.
 */
#include <string>

#include "core/geometry.h"
#include "core/property_dialog_params.h"
#include "tests/elements/text_test_support.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk::test {
namespace {

using testing_support::ScriptedDialogs;
using TextEditingTest = TextTest;

TEST_F(TextEditingTest, SizeAndFontKeysLayOutAgainOnlyWhenNotSelected) {
  struct Case {
    // The last case, 'Q', stands for a key without an effect here: the text moves and keeps its
    // width, height and font.
    int key;
    double width;
    double height;
    int font;
  } cases[] = {
      {'D', 1.5, 60.0, 1}, {'A', 0.1, 60.0, 1}, {'W', 0.5, 61.0, 1},
      {'S', 0.5, 59.0, 1}, {'2', 0.5, 60.0, 2}, {'3', 0.5, 60.0, 3}, {'Q', 0.5, 60.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    TextRecord r = Record("R1", 60.0, 1);
    // Starting this low brings out the floor of 'A', which ends at 0.1, while 'D' adds a full 1.
    r.strokeWidth = 0.5;
    Text t;
    ASSERT_EQ(t.SetUp({1000.0, 2000.0}, r), 1);
    t.MoveAndApplyKey({10.0, 20.0}, c.key);
    EXPECT_NEAR(t.record.strokeWidth, c.width, 1e-12);
    EXPECT_NEAR(t.record.height, c.height, 1e-12);
    EXPECT_EQ(t.record.fontKind, c.font);
    ExpectNear(t.position, {1010.0, 2020.0}, 1e-9, "position");
    // Strokes are those of a fresh layout at the moved position.
    TextRecord fresh = t.record;
    Text expected;
    ASSERT_EQ(expected.SetUp({1010.0, 2020.0}, fresh), 1);
    ASSERT_EQ(t.strokes.size(), expected.strokes.size());
    // The last stroke depends on the height, the font and the advance before it, so it shows a
    // stale layout best.
    ExpectNear(t.strokes.back().end, expected.strokes.back().end, 1e-9, "stroke");
    EXPECT_NEAR(t.bounds.max.x, expected.bounds.max.x, 1e-9);
  }
  // The floor of 'S'; a selected text only moves.
  Text small = Made("R1", {0.0, 0.0}, 0.5);
  small.MoveAndApplyKey({}, 'S');
  EXPECT_EQ(small.record.height, 0.1);
  // The same key 'D' that widened the strokes above must leave the width at 10 here, while the
  // move by 5 still applies.
  Text selected = Made("R1");
  selected.SetSelected(1, 1);
  selected.MoveAndApplyKey({5.0, 0.0}, 'D');
  EXPECT_EQ(selected.record.strokeWidth, 10.0);
  EXPECT_NEAR(selected.bounds.min.x, Made("R1").bounds.min.x + 5.0, 1e-9);
}

TEST_F(TextEditingTest, LayerKeySendsTheTextToTheOtherSideWithoutMirroring) {
  struct Case {
    int from;
    // Both inner pairs swap, 1 goes to 16, and layer 5 has no other side and stays.
    int to;
  } cases[] = {{17, 18}, {1, 16}, {22, 21}, {5, 5}};
  for (const Case& c : cases) {
    Text t = Made("R1", {0.0, 0.0}, 60.0, 1, 0.0, 0, c.from);
    const Point first = t.strokes[0].end;
    t.MoveAndApplyKey({}, 'L');
    EXPECT_EQ(t.GetLayer(), c.to) << c.from;
    EXPECT_EQ(t.record.layer, c.to);
    EXPECT_EQ(t.record.mirror, 0);
    // The tolerance is zero: with no move and no mirroring the strokes must not change at all.
    ExpectNear(t.strokes[0].end, first, 0.0, "stroke");
  }
}

TEST_F(TextEditingTest, TurnsAndMirrorsAboutTheCursor) {
  // The step by which the space key turns the text; the cursor set below is the centre of the
  // turn.
  gSettings.elementDefaults.rotationAngle = 90.0;
  gSettings.cursor.position = {0.0, 0.0};
  Geometry g;

  Text t = Made("R1", {1000.0, 2000.0}, 60.0, 1, 300.0);
  const Text before = t;
  t.MoveAndApplyKey({}, ' ');
  // 300 + 90 = 390, brought back into one turn as 30.
  EXPECT_NEAR(t.record.rotation, 30.0, 1e-9);
  ExpectNear(t.position, g.RotatePoints({1000.0, 2000.0}, 90.0, {0.0, 0.0}), 1e-9, "position");
  ExpectNear(t.strokes[3].start, g.RotatePoints(before.strokes[3].start, 90.0, {0.0, 0.0}), 1e-9, "stroke");

  Text x = Made("R1", {1000.0, 2000.0}, 60.0, 1, 30.0);
  x.MoveAndApplyKey({}, 'X');
  // Mirroring reverses the sense of the angle: 360 - 30 = 330. The cursor is at x 0, so the
  // position only changes the sign of its x.
  EXPECT_NEAR(x.record.rotation, 330.0, 1e-9);
  EXPECT_EQ(x.record.mirror, 1);
  ExpectNear(x.position, {-1000.0, 2000.0}, 1e-9, "mirrored position");

  Text zero = Made("R1");
  zero.MoveAndApplyKey({}, 'X');
  // The same formula gives 360 - 0 = 360, which is stored as it is and not reduced to 0.
  EXPECT_EQ(zero.record.rotation, 360.0);
  const Text laidOut = Made("R1", zero.position, 60.0, 1, 360.0, 1);  // 360 lays out like 0
  ExpectNear(zero.strokes[2].end, laidOut.strokes[2].end, 1e-9, "360");

  Text y = Made("R1");
  Text xThenTurn = Made("R1");
  y.MoveAndApplyKey({}, 'Y');
  // The 'Y' key has to equal a mirroring about the same point followed by a half turn, in the
  // strokes and in the stored angle.
  xThenTurn.Mirror({0.0, 0.0}, 1);
  xThenTurn.Rotate(180.0, {0.0, 0.0});
  ExpectNear(y.strokes[1].end, xThenTurn.strokes[1].end, 1e-9, "Y");
  EXPECT_EQ(y.record.rotation, xThenTurn.record.rotation);

  // A turn by 0 or 360 changes nothing at all.
  Text still = Made("R1");
  // Emptied as a marker: if the turn worked out the bounds again, they would no longer be zero.
  still.bounds = {};
  still.Rotate(360.0, {5.0, 5.0});
  still.Rotate(0.0, {5.0, 5.0});
  EXPECT_EQ(still.bounds.max.x, 0.0);
  EXPECT_EQ(still.record.rotation, 0.0);
}

TEST_F(TextEditingTest, PropertiesDialogTakesBackWhatTheUserChanged) {
  gDrawingOrigin = {100.0, 100.0};
  Text t = Made("R1", {1000.0, 2000.0});

  {  // Cancelled.
    // The script edits the text but leaves accepted at 0, so the edit is dropped and the result is
    // -1.
    ScriptedDialogs user([](PropertyDialog) { gTextDialogParams.text.text = "XX"; });
    EXPECT_EQ(t.EditProperties(), -1);
    EXPECT_EQ(t.GetText(), "R1");
    EXPECT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0], PropertyDialog::kText);
  }
  {  // Only the selection box ticked.
    ScriptedDialogs user([](PropertyDialog) {
      gTextDialogParams.selected = 1;
      gTextDialogParams.accepted = 1;
    });
    // An accepted dialog returns 0 as long as the layer stays the same.
    EXPECT_EQ(t.EditProperties(), 0);
    EXPECT_EQ(t.IsSelected(), 1);
  }
  {  // The X box typed into and restored, a new rotation, the string.
    ScriptedDialogs user([](PropertyDialog) {
      EXPECT_EQ(gTextDialogParams.position.x, 1000.0);
      // An edited X is taken relative to the drawing origin: 900 + 100 = 1000, the old place. The
      // 5 in Y is ignored, since a counter of 1 means the box was only filled.
      gTextDialogParams.position = {900.0, 5.0};
      gTextDialogParams.changeCounters[2] = 3;  // X edited
      gTextDialogParams.changeCounters[3] = 1;  // Y only filled
      gTextDialogParams.text.rotation = 90.0;
      gTextDialogParams.text.text = "AB";
      gTextDialogParams.accepted = 1;
    });
    EXPECT_EQ(t.EditProperties(), 0);
    ExpectNear(t.position, {1000.0, 2000.0}, 1e-9, "position");
    EXPECT_EQ(t.GetText(), "AB");
    const Text expected = Made("AB", {1000.0, 2000.0}, 60.0, 1, 90.0);
    // "A" has five strokes, so index 7 lies in "B" and depends on the new string as well as the
    // new rotation.
    ExpectNear(t.strokes[7].end, expected.strokes[7].end, 1e-9, "re-laid strokes");
    // The flag and the counters are cleared after use, or the next dialog would start out as
    // accepted and edited.
    EXPECT_EQ(gTextDialogParams.accepted, 0);
    EXPECT_EQ(gTextDialogParams.changeCounters[2], 0);
  }
  {  // A new layer is the result.
    ScriptedDialogs user([](PropertyDialog) {
      gTextDialogParams.text.layer = 17;
      gTextDialogParams.accepted = 1;
    });
    EXPECT_EQ(t.EditProperties(), 17);
    EXPECT_EQ(t.GetLayer(), 17);
  }
}

}  // namespace
}  // namespace drelk::test
