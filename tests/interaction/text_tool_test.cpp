/*
 * Drives a text tool by hand and through scripted property dialogs. Keys and dialog edit the
 * global default text, and prompt and preview are taken from it. A click adds a text to the tool's
 * list, and Close brings the list onto the board. The tests therefore set the defaults, act on the
 * tool, and then read the defaults, the prompt or the layers.
 */
#include "interaction/text_tool.h"

#include <gtest/gtest.h>

#include "core/property_dialog_params.h"
#include "elements/composite/stroke_fonts.h"
#include "elements/composite/text.h"
#include "tests/interaction/placing_tool_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

class TextToolTest : public test::PlacingToolTest {
 protected:
  // A reference into the global settings, so an assignment here is what the tool sees next.
  TextRecord& defaults() { return gSettings.elementDefaults.text; }
  TextTool tool;
};

TEST_F(TextToolTest, TextsGoOnTheCurrentLayerOfTheirClick) {
  ASSERT_EQ(tool.Start(""), 1);
  EXPECT_EQ(tool.GetPrompt(), "放置字符【宽:10mil；高:60mil；旋转角度:90.0000】");
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnClick();
  // Changed between two clicks of one run: the first text must stay on layer 1 and the second go
  // to layer 17.
  gCurrentLayer = 17;
  MoveTo(tool, {50300.0, 50000.0});
  tool.OnClick();
  ASSERT_EQ(tool.Placed().size(), 2u);
  EXPECT_EQ(tool.Close(), 1);

  const auto top = LiveOnLayer(1);
  const auto overlay = LiveOnLayer(17);
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(overlay.size(), 1u);
  EXPECT_EQ(top[0]->GetKind(), "FS");
  EXPECT_EQ(static_cast<Text*>(overlay[0])->GetText(), "String");
  ExpectAt(overlay[0]->GetPoint(), {50300.0, 50000.0});
}

// A default text of Chinese characters, typed in the dialog (Tab), places
// texts that draw nothing: the prompt says so while it lasts.
TEST_F(TextToolTest, ThePromptSaysWhenTheTextHasCharactersTheFontsCannotDraw) {
  ASSERT_EQ(tool.Start(""), 1);
  defaults().text = "电源VCC";
  MoveTo(tool, {50000.0, 50000.0});
  // The note follows the usual prompt instead of replacing it, and is gone once the text can be
  // drawn.
  EXPECT_EQ(tool.GetPrompt(), std::string("放置字符【宽:10mil；高:60mil；旋转角度:90.0000】") + kUndrawnCharactersNote);
  defaults().text = "VCC";
  MoveTo(tool, {50100.0, 50000.0});
  EXPECT_EQ(tool.GetPrompt(), "放置字符【宽:10mil；高:60mil；旋转角度:90.0000】");
}

TEST_F(TextToolTest, KeysEditTheDefaultTextAndKeepItsRotationBelow360) {
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});

  defaults().rotation = 270.0;
  // Space turns by 90 degrees: 270 + 90 = 360, which is stored as 0.
  tool.OnKey(' ', 0);
  EXPECT_DOUBLE_EQ(defaults().rotation, 0.0);
  EXPECT_EQ(tool.GetPrompt(), "放置字符【宽:10mil；高:60mil；旋转角度:0.0000】");

  defaults().rotation = 270.0;
  defaults().mirror = 0;
  // Y mirrors and turns by 180 degrees: 270 + 180 = 450, stored as 90. A second Y brings both
  // values back.
  tool.OnKey('Y', 0);
  EXPECT_DOUBLE_EQ(defaults().rotation, 90.0);
  EXPECT_EQ(defaults().mirror, 1);
  tool.OnKey('Y', 0);
  EXPECT_DOUBLE_EQ(defaults().rotation, 270.0);
  EXPECT_EQ(defaults().mirror, 0);
  tool.OnKey('X', 0);
  EXPECT_EQ(defaults().mirror, 1);
  // X flips the mirror flag, and the preview shows it without a mouse move.
  EXPECT_EQ(tool.GetPreview().GetTextRecord().mirror, 1);

  struct Case {
    int key;
    double width, height;
    double wantWidth, wantHeight;
  };
  // One press with a step of 1. From 1 the value would reach 0, so it stops at 0.1; the other size
  // must not change.
  const Case cases[] = {{'D', 10, 60, 11, 60}, {'A', 10, 60, 9, 60}, {'A', 1, 60, 0.1, 60},
                        {'W', 10, 60, 10, 61}, {'S', 10, 60, 10, 59}, {'S', 10, 1, 10, 0.1}};
  for (const Case& c : cases) {
    defaults().strokeWidth = c.width;
    defaults().height = c.height;
    tool.OnKey(c.key, 0);
    EXPECT_DOUBLE_EQ(defaults().strokeWidth, c.wantWidth) << static_cast<char>(c.key);
    EXPECT_DOUBLE_EQ(defaults().height, c.wantHeight) << static_cast<char>(c.key);
  }
  tool.OnKey('3', 0);
  EXPECT_EQ(defaults().fontKind, 3);
}

TEST_F(TextToolTest, TheDialogChangesTheStringAndItsLayerBecomesCurrent) {
  // The script plays the user: it edits the shared dialog parameters and sets accepted, without
  // which the tool would take the edit as cancelled.
  testing_support::ScriptedDialogs dialogs([](PropertyDialog which) {
    ASSERT_EQ(which, PropertyDialog::kText);
    gTextDialogParams.text.text = "VCC";
    gTextDialogParams.text.layer = 18;
    gTextDialogParams.accepted = 1;
  });
  ASSERT_EQ(tool.Start(""), 1);
  MoveTo(tool, {50000.0, 50000.0});
  tool.OnKey(9, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(gCurrentLayer, 18);
  EXPECT_EQ(defaults().text, "VCC");
  tool.OnClick();
  tool.Close();
  const auto placed = LiveOnLayer(18);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(static_cast<Text*>(placed[0])->GetText(), "VCC");
}

// Tab right after the tool started, before the mouse moved: the dialog
// shows the layer the text would go on, not none.
TEST_F(TextToolTest, TheDialogShowsTheCurrentLayerBeforeTheMouseMoved) {
  // Starts at -1, which is no layer, so a dialog that never opens cannot pass for one that shows
  // the right layer.
  std::int32_t shownLayer = -1;
  // Only reads the layer and leaves accepted alone, which counts as a cancel.
  testing_support::ScriptedDialogs dialogs([&](PropertyDialog) { shownLayer = gTextDialogParams.text.layer; });
  defaults().layer = 0;  // what a fresh settings file leaves
  gCurrentLayer = 17;
  ASSERT_EQ(tool.Start(""), 1);
  tool.OnKey(9, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(shownLayer, 17);
  EXPECT_EQ(gCurrentLayer, 17) << "cancelled, the layer stays";
}

}  // namespace
}  // namespace drelk
