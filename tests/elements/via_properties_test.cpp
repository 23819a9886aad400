/*
 * Runs a via's EditProperties against a scripted dialog instead of a real one. The script writes
 * the shown texts, the edited texts and the accepted flag into the global parameter block, and
 * EditProperties then compares the texts pair by pair and takes over those that differ. A result
 * of 0 means something changed; -1 means a cancel or a confirmation without change. The script
 * runs inside EditProperties, so each test creates it before that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net_table.h"
#include "core/property_dialog_params.h"
#include "elements/primitive/via.h"
#include "tests/elements/via_fill_fixture.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using testing_support::ScriptedDialogs;
using Texts = std::vector<std::string>;

// The via dialog as the user leaves it: the texts it showed, the texts after
// editing, and OK or Cancel.
ScriptedDialogs User(Texts shown, Texts edited, bool ok) {
  // The texts are captured by copy because the parameters are gone by the time the dialog is
  // played. Layers, net and centre in the block are left as EditProperties filled them in.
  return ScriptedDialogs([shown, edited, ok](PropertyDialog) {
    gViaDialogParams.shownTexts = shown;
    gViaDialogParams.editedTexts = edited;
    gViaDialogParams.accepted = ok ? 1 : 0;
  });
}

class ViaPropertiesTest : public test::ViaFillTest {
 protected:
  // The base set-up resets the drawing origin to zero, so it has to run before the origin is moved
  // here. The centre (1050, 2050) then shows as 50, 50.
  void SetUp() override {
    test::ViaFillTest::SetUp();
    gDrawingOrigin = {1000, 2000};
    ViaRecord record;
    record.diameter = 40;
    record.holeSize = 20;
    record.startLayer = 1;
    record.endLayer = 16;
    ASSERT_EQ(via.SetUp({1050, 2050}, record, 1), 1);
  }
  // The order is diameter, hole, centre x, centre y.
  const Texts shown{"40mil", "20mil", "50mil", "50mil"};
  Via via;
};

TEST_F(ViaPropertiesTest, OnlyEditedTextsAreTaken) {
  struct Case {
    std::string sizeText;
    int wantResult;
    double wantDiameter;
    std::string wantStoredText;
  };
  // The via's diameter (40) is shown as "10mil" here, so a taken text shows.
  const Case cases[] = {
      {"10mil", -1, 40, "10mil"},
      {"10", -1, 40, "10mil"},     // the unit is appended: same text
      {"10.0", 0, 10, "10.0mil"},  // texts are compared, not numbers
      {"12mm", 0, 12 / 0.0254, "12mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeText);
    // Each case works on its own copy, so a diameter taken in one does not carry over to the next.
    Via copy = via;
    ScriptedDialogs user = User({"10mil", "20mil", "50mil", "50mil"}, {c.sizeText, "20mil", "50mil", "50mil"}, true);
    EXPECT_EQ(copy.EditProperties(), c.wantResult);
    EXPECT_NEAR(copy.record.diameter, c.wantDiameter, 1e-6);
    EXPECT_EQ(gViaDialogParams.editedTexts[0], c.wantStoredText);
    EXPECT_EQ(user.shown, std::vector<PropertyDialog>{PropertyDialog::kVia});
  }
}

// Only the y text differs, so 75 is added to the origin's 2000. The bounds follow with the radius
// of 20: 2075 - 20 and 2075 + 20.
TEST_F(ViaPropertiesTest, TypedCoordinatesAreRelativeToTheDrawingOrigin) {
  ScriptedDialogs user = User(shown, {"40mil", "20mil", "50mil", "75"}, true);
  EXPECT_EQ(via.EditProperties(), 0);
  EXPECT_EQ(via.record.centre.x, 1050);  // not edited: kept as it was
  EXPECT_EQ(via.record.centre.y, 2075);
  EXPECT_EQ(via.bounds.min.y, 2055);
  EXPECT_EQ(via.bounds.max.y, 2095);
}

// The cap is checked against the diameter as it stands after the edit. With 15 and 50 typed
// together the hole becomes 15; measured against the old diameter it would have become 40.
TEST_F(ViaPropertiesTest, HoleCappedAtDiameterOnlyWhenHoleEdited) {
  struct Case {
    std::string size, hole;
    double wantDiameter, wantHole;
  };
  const Case cases[] = {
      {"40mil", "50", 40, 40},   // typed hole too large: cut to the land
      {"15", "20mil", 15, 20},   // shrunk land leaves the unedited hole alone
      {"15", "50", 15, 15},      // both typed: the new land caps the hole
      {"40mil", "30", 40, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size + " / " + c.hole);
    Via copy = via;
    ScriptedDialogs user = User(shown, {c.size, c.hole, "50mil", "50mil"}, true);
    EXPECT_EQ(copy.EditProperties(), 0);
    EXPECT_DOUBLE_EQ(copy.record.diameter, c.wantDiameter);
    EXPECT_DOUBLE_EQ(copy.record.holeSize, c.wantHole);
  }
}

TEST_F(ViaPropertiesTest, CancelChangesNothing) {
  via.SetSelected(1, 1);
  const ViaRecord before = via.record;
  // Every field is changed before the flag is cleared, so a value taken over in spite of the
  // cancel would show up below.
  ScriptedDialogs user([](PropertyDialog) {
    gViaDialogParams.geometry.startLayer = 3;
    gViaDialogParams.geometry.endLayer = 7;
    gViaDialogParams.net = 5;
    gViaDialogParams.shownTexts = {"40mil", "20mil", "50mil", "50mil"};
    gViaDialogParams.editedTexts = {"99", "98", "97", "96"};
    gViaDialogParams.accepted = 0;
  });
  EXPECT_EQ(via.EditProperties(), -1);
  EXPECT_EQ(via.record.diameter, before.diameter);
  EXPECT_EQ(via.record.holeSize, before.holeSize);
  EXPECT_EQ(via.record.startLayer, 1);
  EXPECT_EQ(via.record.endLayer, 16);
  EXPECT_EQ(via.record.centre.x, before.centre.x);
  EXPECT_EQ(via.record.centre.y, before.centre.y);
  EXPECT_EQ(via.GetNetId(), 0);
  EXPECT_EQ(via.IsSelected(), 1);
}

TEST_F(ViaPropertiesTest, LayersAndNetFromTheBlock) {
  // The fixture does not save the net table, so this test swaps in an empty one and puts the old
  // one back at the end.
  const NetTable savedNets = gNetTable;
  gNetTable = NetTable{};
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  const std::int32_t gnd = gNetTable.FindIdByName("GND");

  ScriptedDialogs user([gnd](PropertyDialog) {
    gViaDialogParams.geometry.startLayer = 12;
    gViaDialogParams.geometry.endLayer = 3;
    gViaDialogParams.net = gnd;
    gViaDialogParams.shownTexts = {"40mil", "20mil", "50mil", "50mil"};
    // Equal texts mean that the result of 0 can come only from the layers and the net.
    gViaDialogParams.editedTexts = gViaDialogParams.shownTexts;
    gViaDialogParams.accepted = 1;
  });
  EXPECT_EQ(via.EditProperties(), 0);
  EXPECT_EQ(via.record.startLayer, 3);  // a reversed span is put in order
  EXPECT_EQ(via.record.endLayer, 12);
  EXPECT_EQ(via.GetNetId(), gnd);
  EXPECT_EQ(via.GetNetName(), "GND");
  // The via's own layer stays 34 whatever copper layers it spans.
  EXPECT_EQ(via.GetLayer(), 34);
  gNetTable = savedNets;
}

TEST_F(ViaPropertiesTest, ConfirmingWithoutChangeGivesMinusOne) {
  // The dialog is accepted here, unlike in the cancel test, yet the result is the same because no
  // value differs.
  ScriptedDialogs user = User(shown, shown, true);
  EXPECT_EQ(via.EditProperties(), -1);
}

}  // namespace
}  // namespace drelk
