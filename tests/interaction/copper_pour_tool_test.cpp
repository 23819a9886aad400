/*
 * Feeds keys, clicks and moves straight to a pour-drawing tool and checks the edges it collects,
 * the pour it puts on the board and the state it is left in. The fixture starts the tool before
 * each test, so a test only has to draw. Close gives 0 while the tool stays open for another
 * outline and 1 once it ends, so finishing an outline and leaving the tool take two calls.
 */
#include <gtest/gtest.h>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/length_text.h"
#include "core/property_dialog_params.h"
#include "core/view_transform.h"
#include "elements/composite/copper_pour.h"
#include "interaction/copper_pour_tool.h"
#include "tests/interaction/tool_test_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using test::SamePoint;

class CopperPourToolTest : public test::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // A failed start is fatal here, so gtest skips the test body instead of drawing with an
    // inactive tool.
    ASSERT_EQ(tool.Start("绘大铜皮"), 1);
  }
  // The pours on a layer.
  static std::vector<CopperPour*> PoursOn(int layer) {
    std::vector<CopperPour*> out;
    for (Element* e : LiveOn(layer)) {
      if (e->GetKind() == ElementKind::kCopperPour) out.push_back(static_cast<CopperPour*>(e));
    }
    return out;
  }
  CopperPourTool tool;
};

TEST_F(CopperPourToolTest, EndedOutlineIsClosedIntoAPourOnTheCurrentLayer) {
  tool.OnKey('3', 0);  // straight
  ClickAt(tool, {0, 0});
  ClickAt(tool, {100, 0});
  gCurrentLayer = 16;  // later edges and the pour go on the new layer
  ClickAt(tool, {100, 100});
  EXPECT_EQ(tool.Close(), 0);

  ASSERT_EQ(PoursOn(16).size(), 1u);
  EXPECT_TRUE(PoursOn(1).empty());
  EXPECT_TRUE(LiveOn(34).empty());  // no via at the layer change
  const CopperPour& pour = *PoursOn(16)[0];
  // Three clicks draw two edges, and Close adds the third from (100, 100) back to (0, 0).
  ASSERT_EQ(pour.outline.size(), 3u);
  EXPECT_TRUE(SamePoint(pour.outline[2]->GetPoint(1), {100, 100}));
  EXPECT_TRUE(SamePoint(pour.outline[2]->GetPoint(2), {0, 0}));
  EXPECT_EQ(pour.outline[0]->GetLayer(), 1);
  EXPECT_TRUE(tool.edges.empty());
  EXPECT_EQ(gBoard.insertLock, 1);

  // With no edges left, this second Close ends the tool.
  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(tool.active, 0);
}

TEST_F(CopperPourToolTest, OutlineEndingOnItsFirstPointGetsNoExtraEdge) {
  tool.OnKey('3', 0);
  // The fourth click already closes the triangle, so three edges are drawn and Close has none to
  // add.
  for (Point p : {Point{0, 0}, Point{100, 0}, Point{100, 100}, Point{0, 0}}) ClickAt(tool, p);
  tool.Close();
  ASSERT_EQ(PoursOn(1).size(), 1u);
  EXPECT_EQ(PoursOn(1)[0]->outline.size(), 3u);
}

TEST_F(CopperPourToolTest, OneKeptEdgeMakesNoPourAndTheBoardStaysLocked) {
  ClickAt(tool, {0, 0});
  // Both points lie on one horizontal, so the starting mode needs no corner and keeps a single
  // edge, which bounds no area.
  ClickAt(tool, {100, 0});
  ASSERT_EQ(tool.edges.size(), 1u);
  EXPECT_EQ(tool.Close(), 0);
  EXPECT_TRUE(LiveOn(1).empty());
  EXPECT_TRUE(tool.edges.empty());
  EXPECT_EQ(gBoard.insertLock, 1);
  EXPECT_EQ(tool.active, 1);
}

TEST_F(CopperPourToolTest, AlwaysStartsInTheFortyFiveDegreeModeOfItsOwn) {
  gSettings.elementDefaults.cornerMode = 1;
  tool.OnKey('3', 0);
  EXPECT_EQ(tool.routeMode, 1);
  tool.OnKey(32, 2);  // Shift+Space: 1 -> 2
  EXPECT_EQ(tool.routeMode, 2);
  // Straight mode is set again before closing, so the 2 found after Start can't be left over from
  // Shift+Space.
  tool.OnKey('3', 0);
  tool.Close();
  ASSERT_EQ(tool.Start("绘大铜皮"), 1);
  EXPECT_EQ(tool.routeMode, 2);
  EXPECT_EQ(gSettings.elementDefaults.cornerMode, 1);
  ClickAt(tool, {0, 0});
  MoveTo(tool, {100, 40});
  // From (0, 0) to (100, 40) the diagonal part covers 40 both ways, which leaves 100 - 40 = 60
  // straight along x first.
  EXPECT_TRUE(SamePoint(tool.corner, {60, 0}));
}

TEST_F(CopperPourToolTest, ClosingEdgeIsPreviewedInTheSelectionColour) {
  tool.OnKey('3', 0);
  ClickAt(tool, {100, 100});
  ClickAt(tool, {700, 100});
  ClickAt(tool, {700, 700});
  MoveTo(tool, {1000, 900});
  // The outline of the band from (100, 100) to (700, 700) passes near its middle.
  const PixelPoint mid = ViewPointToScreen({400, 400});
  int selectionPixels = 0;
  for (int dx = -4; dx <= 4; ++dx) {
    for (int dy = -4; dy <= 4; ++dy) {
      if (gOutputCanvas.ReadPixel(mid.x + dx, mid.y + dy) == 0x00FFFF) ++selectionPixels;
    }
  }
  EXPECT_GT(selectionPixels, 0);
}

TEST_F(CopperPourToolTest, BackspaceTakesBackTheLastEdge) {
  tool.OnKey('3', 0);
  ClickAt(tool, {0, 0});
  ClickAt(tool, {100, 0});
  ClickAt(tool, {100, 100});
  // Three clicks made two edges; one is dropped and the next run starts at (100, 0), where the
  // remaining edge ends.
  tool.OnKey(8, 0);
  ASSERT_EQ(tool.edges.size(), 1u);
  EXPECT_TRUE(SamePoint(tool.runStart, {100, 0}));
}

TEST_F(CopperPourToolTest, NetChosenWithTabGoesToTheFinishedPourAndItsHatch) {
  testing_support::ScriptedDialogs dialogs([](PropertyDialog) {
    // The window shows the widths and the user leaves them alone.
    CopperPourDialogParams& params = gCopperPourDialogParams;
    params.shownTexts = {FormatLengthText(params.pour.trackWidth), FormatLengthText(params.pour.hatchSpacing)};
    params.editedTexts = params.shownTexts;
    gCopperPourDialogParams.net = 2;
    gCopperPourDialogParams.layer = 5;
    gCopperPourDialogParams.accepted = 1;
  });
  tool.OnKey(9, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(tool.pourNet, 2);
  EXPECT_EQ(gCurrentLayer, 1);  // the dialog's layer is dropped
  tool.OnKey('3', 0);
  // The net was chosen before the first click, so the tool has to carry it until Close makes the
  // pour.
  for (Point p : {Point{0, 0}, Point{200, 0}, Point{200, 200}}) ClickAt(tool, p);
  tool.Close();
  ASSERT_EQ(PoursOn(1).size(), 1u);
  const CopperPour& pour = *PoursOn(1)[0];
  EXPECT_EQ(pour.GetNetId(), 2);
  ASSERT_FALSE(pour.hatch.empty());
  EXPECT_EQ(pour.hatch[0]->GetNetId(), 2);
}

}  // namespace
}  // namespace drelk
