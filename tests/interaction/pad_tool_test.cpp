/*
 * Drives a pad-placing tool through start, moves, clicks, keys and close, and checks what it
 * previews, keeps and hands to the board. The default pad in gSettings is the state it all turns
 * on: keys, the Tab dialog and the name series write to it, and the preview takes its values from
 * it. A click keeps a pad only once a move has set up a preview, so the tests call Start, then
 * MoveTo, then click. Kept pads stay inside the tool until Close puts them on the board.
 */
#include "interaction/pad_tool.h"

#include <gtest/gtest.h>

#include "core/canvases.h"
#include "core/property_dialog_params.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "tests/interaction/placing_tool_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

// Virtual-key codes as OnKey takes them; letters, digits and the space have the code of their own
// character, so the tests pass those as literals.
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

class PadToolTest : public test::PlacingToolTest {
 protected:
  // A reference into the global settings, not a copy: what a test writes here is what the tool
  // reads at its next move or key.
  PadRecord& defaults() { return gSettings.elementDefaults.pad; }
  PadTool tool;
};

TEST_F(PadToolTest, ClicksKeepPadsWithAdvancingNamesAndCloseHandsThemToTheBoardInOrder) {
  EXPECT_EQ(tool.GetPrompt(), "");
  ASSERT_EQ(tool.Start(""), 1);
  // A second Start is refused while the tool is active and leaves the run as it was.
  EXPECT_EQ(tool.Start(""), 0);
  EXPECT_EQ(tool.GetPrompt(), "放置焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:0.0000】");

  // Before the first move there is no preview: nothing is kept, the name stays.
  tool.OnClick();
  EXPECT_TRUE(tool.Placed().empty());
  EXPECT_EQ(defaults().name, "1");

  const Point a{50000.0, 50000.0};
  MoveTo(tool, a);
  tool.OnClick();
  // No move in between: the first click leaves a preview ready, so a second pad is kept at the
  // very same point. Names 1 and 2 are used up, and 3 waits in both the preview and the defaults.
  tool.OnClick();
  ASSERT_EQ(tool.Placed().size(), 2u);
  for (const auto& pad : tool.Placed()) ExpectAt(pad->GetPoint(), a);
  EXPECT_EQ(tool.Placed()[0]->GetName(), "1");
  EXPECT_EQ(tool.Placed()[1]->GetName(), "2");
  EXPECT_EQ(tool.GetPreview().GetName(), "3");
  EXPECT_EQ(defaults().name, "3");

  const Point b{50200.0, 50100.0};
  MoveTo(tool, b);
  tool.OnKey(13, 0);  // Enter clicks
  ASSERT_EQ(tool.Placed().size(), 3u);
  // Three pads are kept, yet the board's layer stays empty until Close.
  EXPECT_TRUE(LiveOnLayer(1).empty());

  EXPECT_EQ(tool.Close(), 1);
  EXPECT_FALSE(tool.IsActive());
  EXPECT_TRUE(tool.Placed().empty());
  EXPECT_EQ(tool.GetPrompt(), "");
  const auto onBoard = LiveOnLayer(1);
  ASSERT_EQ(onBoard.size(), 3u);
  EXPECT_EQ(onBoard[0]->GetName(), "1");
  EXPECT_EQ(onBoard[1]->GetName(), "2");
  EXPECT_EQ(onBoard[2]->GetName(), "3");
  ExpectAt(onBoard[2]->GetPoint(), b);
  EXPECT_NE(onBoard[0]->GetId(), onBoard[1]->GetId());
  EXPECT_NE(onBoard[1]->GetId(), onBoard[2]->GetId());
  EXPECT_EQ(gBoard.IsModified(), 1);
  EXPECT_EQ(gBoard.insertLock, 1);

  // A run without clicks adds nothing and still closes.
  gBoard.modified = 0;
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, a);
  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(LiveOnLayer(1).size(), 3u);
  // The flag was cleared after the first run, so 0 here shows that an empty run does not mark the
  // board as modified.
  EXPECT_EQ(gBoard.IsModified(), 0);
}

TEST_F(PadToolTest, NamesAdvanceAlongTheirSeries) {
  // The cases fit one rule: the number at the end counts up, and zeros leading it stay as part of
  // the text. "R09" is "R0" and 9, giving "R010"; "B0" has no number after its zero, so a 1 is
  // appended, as for "A" or an empty name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "2"}, {"9", "10"}, {"A9", "A10"}, {"R09", "R010"}, {"B0", "B01"},
      {"007", "008"}, {"A", "A1"}, {"GND", "GND1"}, {"", "1"}};
  for (const auto& [before, after] : cases) {
    defaults().name = before;
    tool.AdvancePadNumber();
    EXPECT_EQ(defaults().name, after) << before;
  }
}

TEST_F(PadToolTest, KeysEditTheDefaultPadWithTheirFloors) {
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});

  defaults().rotation = 270.0;
  tool.OnKey(' ', 0);
  EXPECT_DOUBLE_EQ(defaults().rotation, 360.0);
  EXPECT_NE(tool.GetPrompt().find("旋转角度:360.0000】"), std::string::npos) << tool.GetPrompt();
  // A turn adds 90 and wraps only past 360: 270 gives 360, which is kept, and the next gives 90,
  // not 0 or 450.
  tool.OnKey(' ', 0);
  EXPECT_DOUBLE_EQ(defaults().rotation, 90.0);

  struct Case {
    int key;
    double x, y, hole;  // before
    double wantX, wantY, wantHole;
  };
  // Sizes step by 1 and stop at 30: 30.5 less 1 would be 29.5 and becomes 30. The hole stops at 0
  // below and at the land size above. D and A change both sides, E removes the hole, R sets the
  // height to the width.
  const Case cases[] = {
      {kKeyRight, 60, 60, 30, 61, 60, 30}, {kKeyLeft, 60, 60, 30, 59, 60, 30},
      {kKeyLeft, 30.5, 60, 30, 30, 60, 30}, {kKeyUp, 60, 60, 30, 60, 61, 30},
      {kKeyDown, 60, 30.5, 30, 60, 30, 30}, {'D', 60, 50, 30, 61, 51, 30},
      {'A', 60, 50, 30, 59, 49, 30},        {'A', 30, 30, 30, 30, 30, 30},
      {'W', 60, 60, 50, 60, 60, 51},        {'W', 60, 60, 60, 60, 60, 60},  // not past the land
      {'S', 60, 60, 30, 60, 60, 29},
      {'S', 60, 60, 0, 60, 60, 0},          {'S', 60, 60, 0.5, 60, 60, 0},
      {'E', 60, 60, 30, 60, 60, 0},         {'R', 70, 40, 30, 70, 70, 30},
  };
  for (const Case& c : cases) {
    defaults().mid.xSize = c.x;
    defaults().mid.ySize = c.y;
    defaults().holeSize = c.hole;
    tool.OnKey(c.key, 0);
    EXPECT_DOUBLE_EQ(defaults().mid.xSize, c.wantX) << c.key << " " << c.x;
    EXPECT_DOUBLE_EQ(defaults().mid.ySize, c.wantY) << c.key << " " << c.y;
    EXPECT_DOUBLE_EQ(defaults().holeSize, c.wantHole) << c.key << " " << c.hole;
    // The preview shows the change at once.
    EXPECT_DOUBLE_EQ(tool.GetPreview().record.mid.xSize, c.wantX) << c.key;
  }

  // The top shape is given a value other than the key's, so a key that wrote to more than the
  // middle land would show.
  defaults().top.shape = "1";
  tool.OnKey('2', 0);
  EXPECT_EQ(defaults().mid.shape, "2");
  EXPECT_EQ(defaults().top.shape, "1");
  tool.OnKey('3', 0);
  EXPECT_EQ(defaults().mid.shape, "3");

  // An unknown key changes nothing.
  const PadRecord before = defaults();
  tool.OnKey('Q', 0);
  EXPECT_EQ(defaults().name, before.name);
  EXPECT_DOUBLE_EQ(defaults().mid.xSize, before.mid.xSize);
}

TEST_F(PadToolTest, TabEditsTheDefaultPadInTheDialog) {
  testing_support::ScriptedDialogs dialogs([](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kPad);
    // The dialog shows its texts; the user types a new width.
    gPadDialogParams.shownTexts = {"60mil", "60mil", "30mil", "0mil", "0mil", "60mil", "60mil", "60mil", "60mil", "30mil"};
    // Starting from the shown texts leaves entry 0 as the one difference, so the height must still
    // read 60mil afterwards.
    gPadDialogParams.editedTexts = gPadDialogParams.shownTexts;
    gPadDialogParams.editedTexts[0] = "80mil";
    gPadDialogParams.pad.name = "A1";
    gPadDialogParams.accepted = 1;
  });
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(9, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(defaults().mid.xSize, 80.0);
  EXPECT_EQ(defaults().name, "A1");
  EXPECT_EQ(tool.GetPreview().GetName(), "A1");
  EXPECT_EQ(tool.GetPrompt(), "放置焊盘【宽:80mil；高:60mil；孔径:30mil旋转角度:0.0000】");
}

TEST_F(PadToolTest, TheCursorSnapsToTheCentreOfAKeptPad) {
  ASSERT_EQ(tool.Start(""), 1);
  const Point a{50000.0, 50000.0};
  MoveTo(tool, a);
  tool.OnClick();
  // 2 mil off the centre is pulled back to it, though the pad is still held by the tool and not
  // yet on the board; 10 mil off is out of reach and clears both snap fields.
  MoveTo(tool, {50002.0, 50000.0});
  ExpectAt(tool.CurrentPoint(), a);
  EXPECT_EQ(gSettings.snap.snapped, 1);
  EXPECT_EQ(gSettings.snap.snapTarget, "焊盘");
  MoveTo(tool, {50010.0, 50000.0});
  ExpectAt(tool.CurrentPoint(), {50010.0, 50000.0});
  EXPECT_EQ(gSettings.snap.snapped, 0);
  EXPECT_EQ(gSettings.snap.snapTarget, "");
}

TEST_F(PadToolTest, APreviewThatCannotBeSetUpKeepsNothingAndLeavesTheName) {
  defaults().layer = 0;  // no layer: the set-up refuses
  // Start succeeds all the same; the refusal shows only in the click, which keeps no pad and uses
  // up no name.
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnClick();
  EXPECT_TRUE(tool.Placed().empty());
  EXPECT_EQ(defaults().name, "1");
}

TEST_F(PadToolTest, AMoveWhileInactiveOnlyTakesThePoint) {
  MoveTo(tool, {50100.0, 50100.0});
  ExpectAt(tool.CurrentPoint(), {50100.0, 50100.0});
  EXPECT_EQ(tool.GetPreview().GetFlags(), 0);
  EXPECT_EQ(tool.GetPrompt(), "");
  tool.OnClick();
  EXPECT_TRUE(tool.Placed().empty());
}

TEST_F(PadToolTest, KeptPadsAndThePreviewAreDrawnOverTheComposedBoard) {
  const Point a{50000.0, 50000.0};
  const Point b{50600.0, 50300.0};
  // Lit pixels of the output canvas in a small box about a board point.
  auto litAround = [](const Point& at) {
    const PixelPoint p = ViewPointToScreen(at);
    int lit = 0;
    for (int y = p.y - 12; y <= p.y + 12; ++y)
      for (int x = p.x - 12; x <= p.x + 12; ++x) lit += gOutputCanvas.ReadPixel(x, y) != 0 ? 1 : 0;
    return lit;
  };
  // The counts before the tool starts are the baseline, as the board's own drawing may already
  // light pixels in these boxes.
  ComposeOutputCanvas();
  const int boardAtA = litAround(a);
  const int boardAtB = litAround(b);
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, a);
  tool.OnClick();
  // Takes the preview away from the first point, so what is lit there beyond the baseline comes
  // from the kept pad.
  MoveTo(tool, b);
  EXPECT_GT(litAround(a), boardAtA) << "kept pad";
  EXPECT_GT(litAround(b), boardAtB) << "preview";
}

TEST_F(PadToolTest, ACopyOwnsItsKeptPads) {
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnClick();
  std::unique_ptr<DrawingTool> copy = tool.Copy();
  // Closing the original first empties its list and ends its run; the copy must still hold its pad
  // and be active, which it could not if the two shared state.
  tool.Close();
  auto& copied = static_cast<PadTool&>(*copy);
  ASSERT_EQ(copied.Placed().size(), 1u);
  EXPECT_TRUE(copied.IsActive());
  EXPECT_EQ(copied.Placed()[0]->GetName(), "1");
}

}  // namespace
}  // namespace drelk
