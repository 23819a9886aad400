/*
 * Checks the real via property window against gViaDialogParams: which layers it offers, what it
 * stores at once and what OK and Cancel leave behind. OK hands the number boxes on as two lists,
 * the texts shown and the texts as edited. The last test runs a Via through EditProperties to see
 * those texts turned into its record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/primitive/via.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

class ViaPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    ViaDialogParams& p = gViaDialogParams;
    p = ViaDialogParams{};
    p.geometry.diameter = 50.0;
    p.geometry.holeSize = 28.0;
    p.geometry.startLayer = 1;
    p.geometry.endLayer = 16;
    p.centre = {1200.0, 1900.0};
    p.net = gnd;
  }
};

// Both lists hold the enabled copper layers in ascending order. Enabling layer 3 gives 1, 3, 16,
// so layer 16 sits at position 2; the expected selections are positions, not layer numbers.
TEST_F(ViaPropertiesDialogTest, OffersTheCopperLayersInUseOnly) {
  EnableLayer(3);
  std::string caption;
  std::vector<std::string> texts, starts, ends;
  int start = 0, end = 0;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    for (const char* box : {"编辑框尺寸", "编辑框孔径", "编辑框X", "编辑框Y"}) texts.push_back(d.Text(box));
    starts = d.ItemTexts("组合框起层");
    ends = d.ItemTexts("组合框终层");
    start = d.form().SelectedItem("组合框起层");
    end = d.form().SelectedItem("组合框终层");
  });
  Dialogs().ShowModal(PropertyDialog::kVia);
  EXPECT_EQ(caption, "过孔设置");
  EXPECT_EQ(texts, (std::vector<std::string>{"50mil", "28mil", "200mil", "-100mil"}));
  EXPECT_EQ(starts, (std::vector<std::string>{LayerName(1), LayerName(3), LayerName(16)}));
  EXPECT_EQ(ends, starts);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  EXPECT_EQ(gViaDialogParams.accepted, 0);
}

TEST_F(ViaPropertiesDialogTest, LayersStoreAtOnceAndOkLeavesTheTexts) {
  std::int32_t startWhileOpen = 0;
  user.Queue([&](test::FormDriver& d) {
    // Only layers 1 and 16 are offered here, so item 1 is layer 16 and item 0 is layer 1.
    d.ChooseItem("组合框起层", 1);
    startWhileOpen = gViaDialogParams.geometry.startLayer;
    d.ChooseItem("组合框终层", 0);
    d.Retype("编辑框孔径", "30");
    d.ChooseItem("组合框网络", 2);
    d.Click("选择框选择");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kVia);
  const ViaDialogParams& p = gViaDialogParams;
  EXPECT_EQ(startWhileOpen, 16);
  EXPECT_EQ(p.geometry.endLayer, 1);  // reversed pairs are not refused
  // The order is diameter, hole, X, Y. The typed "30" stays without a unit, and comparing the two
  // lists shows that the hole alone was touched.
  EXPECT_EQ(p.editedTexts, (std::vector<std::string>{"50mil", "30", "200mil", "-100mil"}));
  EXPECT_EQ(p.shownTexts, (std::vector<std::string>{"50mil", "28mil", "200mil", "-100mil"}));
  EXPECT_EQ(p.net, vcc);
  EXPECT_EQ(p.selected, 1);
  EXPECT_EQ(p.accepted, 1);
}

TEST_F(ViaPropertiesDialogTest, CancelEmptiesTheTexts) {
  gViaDialogParams.accepted = 1;
  user.Queue([](test::FormDriver& d) { d.Click("按钮取消"); });
  Dialogs().ShowModal(PropertyDialog::kVia);
  EXPECT_EQ(gViaDialogParams.accepted, 0);
  // Both lists keep their four entries, each an empty string, so indexing them stays valid after
  // Cancel.
  EXPECT_EQ(gViaDialogParams.shownTexts, std::vector<std::string>(4));
  EXPECT_EQ(gViaDialogParams.editedTexts, std::vector<std::string>(4));
}

TEST_F(ViaPropertiesDialogTest, AViasEditPropertiesHoldsATypedHoleToTheLand) {
  ViaRecord record;
  record.diameter = 50.0;
  record.holeSize = 28.0;
  record.startLayer = 1;
  record.endLayer = 16;
  Via via;
  ASSERT_EQ(via.SetUp({1200.0, 1900.0}, record, 1), 1);
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框孔径", "80mil");
    d.Retype("编辑框X", "0");
    d.Click("选择框选择");
    d.Click("按钮确定");
  });
  EXPECT_EQ(via.EditProperties(), 0);
  // The typed 80 exceeds the diameter of 50, so the hole ends at 50.
  EXPECT_DOUBLE_EQ(via.record.holeSize, 50.0);
  // The typed 0 is relative to the origin's X of 1000; the untouched Y keeps its absolute 1900.
  EXPECT_DOUBLE_EQ(via.record.centre.x, 1000.0);
  EXPECT_DOUBLE_EQ(via.record.centre.y, 1900.0);
  EXPECT_EQ(via.IsSelected(), 1);
}

}  // namespace
}  // namespace drelk
