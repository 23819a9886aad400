/*
 * Plays the pad property dialog from end to end and checks what reaches the pad. A scripted user
 * fills the global gPadDialogParams block with shown texts, types over some of them, changes
 * fields and sets the accepted flag; EditProperties or EditPadProperties then reads that block
 * back. The fixture resets the settings, the layer table, the view and the block before each test,
 * because these are globals that a former test may have changed. Return values carry meaning
 * throughout: for EditProperties -1 is no change, 0 a change in place, and a layer number a move
 * to that layer.
 */
#include "elements/primitive/pad_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/property_dialog_params.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using testing_support::ScriptedDialogs;

// Plays the pad dialog: shows the block's lengths as the dialog does (the
// per-layer boxes only for a multi-layer pad on layer 34), lets the user type
// over some of them and change the combos, then confirms or cancels.
struct PadDialogUser {
  // False plays Cancel: the typed texts and changes still land in the block, and only the accepted
  // flag stays 0, so a cancel test proves that they are ignored.
  bool confirm = true;
  // Keyed by text box: 0 and 1 are the mid width and height, 2 the hole, 3 and 4 the position, 5
  // to 8 the top and bottom sizes, 9 the slot length.
  std::map<int, std::string> typed;
  // Sets fields that have no text box here, such as layer, rotation or shape. It may be empty and
  // runs after the typed texts are in place.
  std::function<void(PadDialogParams&)> change;

  void operator()(PropertyDialog which) const {
    EXPECT_EQ(which, PropertyDialog::kPad);
    PadDialogParams& p = gPadDialogParams;
    const Point origin = GetDrawingOrigin();
    p.shownTexts[0] = FormatLengthText(p.pad.mid.xSize);
    p.shownTexts[1] = FormatLengthText(p.pad.mid.ySize);
    p.shownTexts[2] = FormatLengthText(p.pad.holeSize);
    // Positions are shown relative to the drawing origin: a pad at x 1500 with the origin at 1000
    // shows 500.
    p.shownTexts[3] = FormatLengthText(p.position.x - origin.x);
    p.shownTexts[4] = FormatLengthText(p.position.y - origin.y);
    // The layer alone decides here, so a pad on layer 34 that is not set apart also gets its side
    // sizes shown.
    if (p.pad.layer == 34) {
      p.shownTexts[5] = FormatLengthText(p.pad.top.xSize);
      p.shownTexts[6] = FormatLengthText(p.pad.top.ySize);
      p.shownTexts[7] = FormatLengthText(p.pad.bottom.xSize);
      p.shownTexts[8] = FormatLengthText(p.pad.bottom.ySize);
    }
    p.shownTexts[9] = FormatLengthText(p.pad.slotLength);
    // Both text sets start out equal, so just the boxes in typed can differ. Filling the edited
    // texts any other way would make untouched boxes look edited.
    p.editedTexts = p.shownTexts;
    for (const auto& [index, text] : typed) p.editedTexts[static_cast<std::size_t>(index)] = text;
    if (change) change(p);
    p.accepted = confirm ? 1 : 0;
  }
};

class PadPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    gSettings.unit = "mil";
    InitLayerTable();
    // Puts the drawing origin at (1000, 2000). It is not zero, so that a mix-up of typed and board
    // coordinates shows in the results.
    SetViewState({}, false, {1000, 2000}, true, 1000.0, false, 1.0, false, {}, false);
    gPadDialogParams = PadDialogParams{};
  }
  void TearDown() override { test::ClearSettingsAndLayers(); }
  // Builds a 60 by 40 pad at (1500, 2500) with a hole of 30. The side sizes are given only for a
  // pad set apart, and all differ from each other and from the mid entry, so a value written to
  // the wrong entry is noticed.
  static Pad Make(int layer = 1, int multiLayer = 0) {
    Pad pad;
    PadSetUpOptions options;
    options.multiLayer = multiLayer;
    if (multiLayer) {
      options.topX = 100;
      options.topY = 90;
      options.bottomX = 80;
      options.bottomY = 70;
    }
    // EXPECT and not ASSERT, since a fatal assertion may only stand in a function that returns
    // void.
    EXPECT_EQ(pad.SetUp({1500, 2500}, 30, layer, 60, 40, "2", "7", options), 1);
    return pad;
  }
  // Compares the record alone; position and selection live outside it and need checks of their
  // own.
  static void ExpectSameRecord(const PadRecord& a, const PadRecord& b) {
    for (auto [x, y] : {std::pair{a.top, b.top}, std::pair{a.bottom, b.bottom}, std::pair{a.mid, b.mid}}) {
      EXPECT_DOUBLE_EQ(x.xSize, y.xSize);
      EXPECT_DOUBLE_EQ(x.ySize, y.ySize);
      EXPECT_EQ(x.shape, y.shape);
    }
    EXPECT_DOUBLE_EQ(a.holeSize, b.holeSize);
    EXPECT_EQ(a.holeShape, b.holeShape);
    EXPECT_DOUBLE_EQ(a.slotLength, b.slotLength);
    EXPECT_DOUBLE_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.multiLayer, b.multiLayer);
    EXPECT_EQ(a.name, b.name);
  }
};

// Cancel and an OK without a real edit give the same -1. The cancel round types and changes
// several values to show that none gets through.
TEST_F(PadPropertiesTest, CancelOrNoEditChangesNothing) {
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    Pad pad = Make();
    const PadRecord before = pad.record;
    PadDialogUser user;
    user.confirm = confirm;
    if (!confirm) {
      user.typed = {{0, "99"}, {3, "0"}};
      user.change = [](PadDialogParams& p) {
        p.pad.layer = 16;
        p.pad.rotation = 45;
        p.selected = 1;
      };
    } else {
      user.typed = {{0, "60"}};  // the shown text without its unit: no change
    }
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(pad.EditProperties(), -1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    ExpectSameRecord(pad.record, before);
    EXPECT_DOUBLE_EQ(pad.position.x, 1500);
    EXPECT_EQ(pad.IsSelected(), 0);
    EXPECT_EQ(pad.GetLayer(), 1);
  }
}

// On a pad that is not set apart a typed width goes to the top, bottom and mid entries alike; on
// one set apart box 0 reaches the mid entry only.
TEST_F(PadPropertiesTest, SizeBoxesOnSingleAndMultiLayerPads) {
  Pad single = Make();
  {
    PadDialogUser user;
    user.typed = {{0, "50"}};
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(single.EditProperties(), 0);
  }
  for (const PadLayerShape& entry : {single.record.top, single.record.bottom, single.record.mid}) {
    EXPECT_DOUBLE_EQ(entry.xSize, 50);
    EXPECT_DOUBLE_EQ(entry.ySize, 40);
  }
  EXPECT_NEAR(single.bounds.size.x, 50, 1e-9);

  Pad multi = Make(34, 1);
  {
    PadDialogUser user;
    // A typed unit overrides the mil setting: 1mm becomes 1 / 0.0254, about 39.37 mil.
    user.typed = {{0, "50"}, {5, "120"}, {8, "1mm"}};
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(multi.EditProperties(), 0);
  }
  EXPECT_DOUBLE_EQ(multi.record.mid.xSize, 50);
  EXPECT_DOUBLE_EQ(multi.record.top.xSize, 120);
  EXPECT_DOUBLE_EQ(multi.record.top.ySize, 90);
  EXPECT_DOUBLE_EQ(multi.record.bottom.xSize, 80);
  EXPECT_NEAR(multi.record.bottom.ySize, 1 / 0.0254, 1e-9);
  EXPECT_NEAR(multi.bounds.size.x, 120, 1e-9);  // the top entry is the widest now
}

TEST_F(PadPropertiesTest, CoordinatesAreTypedRelativeToTheDrawingOrigin) {
  Pad pad = Make();
  PadDialogUser user;
  // X typed as a bare number; Y re-typed in another form of the same value
  // counts as edited and gives the same place.
  user.typed = {{3, "0"}, {4, "500.0000mil"}};
  ScriptedDialogs dialogs(user);
  EXPECT_EQ(pad.EditProperties(), 0);
  EXPECT_DOUBLE_EQ(pad.position.x, 1000);
  EXPECT_DOUBLE_EQ(pad.position.y, 2500);
  // The bounds follow the move: 1000 less half the width of 60 is 970.
  EXPECT_NEAR(pad.bounds.min.x, 970, 1e-9);
}

// Three edits in a row on the same pad, each starting from what the one before left. Only the
// layer change returns a layer number.
TEST_F(PadPropertiesTest, LayerRotationAndOtherFields) {
  Pad pad = Make();
  {
    PadDialogUser user;
    user.change = [](PadDialogParams& p) { p.pad.layer = 16; };
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(pad.EditProperties(), 16);
  }
  EXPECT_EQ(pad.GetLayer(), 16);
  EXPECT_EQ(pad.record.layer, 16);

  {
    PadDialogUser user;
    user.change = [](PadDialogParams& p) { p.pad.rotation = 45; };
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(pad.EditProperties(), 0);
  }
  EXPECT_DOUBLE_EQ(pad.record.rotation, 45);
  // A 60 by 40 rectangle turned by 45 degrees is (60 + 40) / sqrt(2) wide, about 70.71.
  EXPECT_NEAR(pad.bounds.size.x, 100 / std::sqrt(2.0), 1e-6);

  {
    PadDialogUser user;
    user.typed = {{2, "20"}, {9, "50"}};
    user.change = [](PadDialogParams& p) {
      p.pad.mid.shape = "3";
      p.pad.name = "A3";
      p.pad.holeShape = 1;
      p.selected = 1;
    };
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(pad.EditProperties(), 0);
  }
  EXPECT_EQ(pad.record.mid.shape, "3");
  EXPECT_EQ(pad.record.name, "A3");
  EXPECT_EQ(pad.record.holeShape, 1);
  EXPECT_DOUBLE_EQ(pad.record.holeSize, 20);
  EXPECT_DOUBLE_EQ(pad.record.slotLength, 50);
  EXPECT_EQ(pad.IsSelected(), 1);
}

// The pad lies on layer 34 but is not set apart. Setting the flag in the dialog must bring the
// side shapes along, while the mid shape stays "2".
TEST_F(PadPropertiesTest, PerLayerPageIsTakenOver) {
  Pad pad = Make(34, 0);
  PadDialogUser user;
  user.change = [](PadDialogParams& p) {
    p.pad.multiLayer = 1;
    p.pad.top.shape = "1";
    p.pad.bottom.shape = "3";
  };
  ScriptedDialogs dialogs(user);
  EXPECT_EQ(pad.EditProperties(), 0);
  EXPECT_EQ(pad.record.multiLayer, 1);
  EXPECT_EQ(pad.record.top.shape, "1");
  EXPECT_EQ(pad.record.bottom.shape, "3");
  EXPECT_EQ(pad.record.mid.shape, "2");
}

// The opener works on plain values without a Pad and returns 1 for OK, 0 for Cancel. The typed
// height reaches the top entry too, as the record is not set apart.
TEST_F(PadPropertiesTest, OpenerChangesTheCallersValuesOnlyOnOk) {
  PadRecord record = Make().record;
  Point position{10, 20};
  int selected = 0;
  int net = 0;
  {
    PadDialogUser user;
    user.confirm = false;
    user.typed = {{1, "77"}};
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(EditPadProperties(position, record, selected, net), 0);
  }
  EXPECT_DOUBLE_EQ(record.mid.ySize, 40);
  {
    PadDialogUser user;
    user.typed = {{1, "77"}};
    ScriptedDialogs dialogs(user);
    EXPECT_EQ(EditPadProperties(position, record, selected, net), 1);
  }
  EXPECT_DOUBLE_EQ(record.top.ySize, 77);
  EXPECT_DOUBLE_EQ(record.mid.ySize, 77);
  EXPECT_DOUBLE_EQ(position.x, 10);
  EXPECT_EQ(gPadDialogParams.pad.name, "7");  // the block held a copy of the record
}

// Unticking 分层设置 keeps the side lands as the page showed them, also when
// the width and height are typed with it: they come back when the layers
// are set apart again; a pad never set apart takes the size on every entry.
TEST_F(PadPropertiesTest, UntickingKeepsTheSideLandsAsThePageShowedThem) {
  // Set apart before, the top width stays 100 and the bottom height 70; never set apart, they
  // become the typed 70 and 50.
  for (const int wasApart : {1, 0}) {
    SCOPED_TRACE(wasApart ? "set apart before" : "never set apart");
    Pad pad = Make(34, wasApart);
    PadDialogUser user;
    user.typed = {{0, "70"}, {1, "50"}};
    user.change = [](PadDialogParams& p) { p.pad.multiLayer = 0; };
    ScriptedDialogs dialogs(user);
    ASSERT_EQ(pad.EditProperties(), 0);
    EXPECT_EQ(pad.record.multiLayer, 0);
    EXPECT_DOUBLE_EQ(pad.record.mid.xSize, 70);
    EXPECT_DOUBLE_EQ(pad.record.mid.ySize, 50);
    EXPECT_DOUBLE_EQ(pad.record.top.xSize, wasApart ? 100 : 70);
    EXPECT_DOUBLE_EQ(pad.record.bottom.ySize, wasApart ? 70 : 50);
  }
}

}  // namespace
}  // namespace drelk
