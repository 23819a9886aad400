/*
 * Drives the via tool through start, cursor moves, clicks, keys and close, and checks what it
 * leaves in its preview, its prompt, the settings and the board. The default via in the settings
 * is shared by tool and tests: size keys and the property dialog change it, and prompt and preview
 * follow. Each test starts the tool before using it, and clicked vias are looked for on the board
 * only after Close.
 */
#include "interaction/via_tool.h"

#include <gtest/gtest.h>

#include "core/layer_table.h"
#include "core/property_dialog_params.h"
#include "tests/interaction/placing_tool_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

class ViaToolTest : public test::PlacingToolTest {
 protected:
  // A reference, so a test's assignments reach the settings that the tool works on.
  ViaRecord& defaults() { return gSettings.elementDefaults.via; }
  ViaTool tool;
};

TEST_F(ViaToolTest, KeysKeepTheHoleWithinTheDiameter) {
  ASSERT_EQ(tool.Start(""), 1);
  EXPECT_EQ(tool.GetPrompt(), "放置过孔【尺寸:50mil；孔径:20mil】");
  MoveTo(tool, {50000.0, 50000.0});

  struct Case {
    int key;
    double diameter, hole;
    double wantDiameter, wantHole;
  };
  // A step is 1 here but is cut short at a limit. A on 20.5/20 stops at 20, not 19.5, and W on
  // 20.5/20 stops at 20.5, not 21. S leaves a hole of 0 alone.
  const Case cases[] = {{'D', 50, 20, 51, 20},   {'A', 50, 20, 49, 20}, {'A', 20.5, 20, 20, 20},
                        {'W', 50, 20, 50, 21},   {'W', 20.5, 20, 20.5, 20.5}, {'S', 50, 20, 50, 19},
                        {'S', 50, 1, 50, 0},     {'S', 50, 0, 50, 0}};
  for (const Case& c : cases) {
    defaults().diameter = c.diameter;
    defaults().holeSize = c.hole;
    tool.OnKey(c.key, 0);
    EXPECT_DOUBLE_EQ(defaults().diameter, c.wantDiameter) << static_cast<char>(c.key) << c.diameter;
    EXPECT_DOUBLE_EQ(defaults().holeSize, c.wantHole) << static_cast<char>(c.key) << c.hole;
  }
  EXPECT_EQ(tool.GetPrompt(), "放置过孔【尺寸:50mil；孔径:0mil】");
}

TEST_F(ViaToolTest, UnusedLayersPreviewAsAThroughViaWithoutSwitchingThemOn) {
  defaults().startLayer = 5;
  defaults().endLayer = 9;
  ASSERT_EQ(gLayerTable[4].inUse, 0);
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  // The preview shows layers 1 to 16 in place of 5 to 9, while the stored defaults keep their own.
  EXPECT_EQ(tool.GetPreview().record.startLayer, 1);
  EXPECT_EQ(tool.GetPreview().record.endLayer, 16);
  EXPECT_EQ(gLayerTable[4].inUse, 0);
  EXPECT_EQ(defaults().startLayer, 5);
}

TEST_F(ViaToolTest, CloseHandsEveryKeptViaToTheBoardInClickOrder) {
  ASSERT_EQ(tool.Start(""), 1);
  const Point points[] = {{50000.0, 50000.0}, {50100.0, 50000.0}, {50200.0, 50000.0}};
  for (const Point& p : points) {
    MoveTo(tool, p);
    tool.OnClick();
  }
  // A move near a kept via snaps onto its centre.
  MoveTo(tool, {50101.0, 50001.0});
  ExpectAt(tool.CurrentPoint(), points[1]);
  EXPECT_EQ(gSettings.snap.snapTarget, "过孔");

  EXPECT_EQ(tool.Close(), 1);
  const auto vias = LiveOnLayer(34);
  ASSERT_EQ(vias.size(), 3u);
  for (int i = 0; i < 3; ++i) ExpectAt(vias[i]->GetPoint(), points[i], "click order");
  EXPECT_LT(vias[0]->GetId(), vias[1]->GetId());
  EXPECT_LT(vias[1]->GetId(), vias[2]->GetId());
}

TEST_F(ViaToolTest, TabEditsTheDefaultVia) {
  testing_support::ScriptedDialogs dialogs([](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kVia);
    gViaDialogParams.shownTexts = {"50mil", "20mil", "0mil", "0mil"};
    // Only the second text differs from those shown, so the hole alone changes, from 20 to 12.
    gViaDialogParams.editedTexts = {"50mil", "12mil", "0mil", "0mil"};
    gViaDialogParams.accepted = 1;
  });
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(9, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_DOUBLE_EQ(defaults().holeSize, 12.0);
  EXPECT_DOUBLE_EQ(tool.GetPreview().record.holeSize, 12.0);
}

}  // namespace
}  // namespace drelk
