#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/copper_obstacle_index.h"
#include "core/element_kind.h"
#include "core/geometry_ex.h"
#include "core/net_table.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/pour_hatch_rebuild.h"
#include "elements/primitive/track.h"
#include "tests/elements/copper_pour_test_support.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

// Two overlapping pours on the top layer; the user edits the first one's
// properties in its dialog, opened by a double click on its left edge.
class PourDialogNeighboursTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("demo.diziz"));
    for (const char* name : {"N1", "N2"}) gNetTable.AddNet(name);
  }

  static void AddPour(const std::vector<Point>& corners, int net) {
    CopperPour pour;
    ASSERT_EQ(pour.SetUp(pour_test::PourFixture::Outline(corners, 10, 1), pour_test::PourFixture::Props(20, 10, 0), 1),
              1);
    pour.SetNetById(net);
    pour.ApplyNetToOutline();
    gBoard.AddElement(pour);
  }

  static std::vector<CopperPour*> Pours() {
    std::vector<CopperPour*> pours;
    for (const auto& element : gBoard.layers[0].elements)
      if (element->IsLive() && element->GetKind() == ElementKind::kCopperPour)
        pours.push_back(static_cast<CopperPour*>(element.get()));
    return pours;
  }

};

TEST_F(PourDialogNeighboursTest, OkRebuildsTheHatchOfEveryPourTheEditedOneOverlaps) {
  const struct {
    const char* what;
    int secondNet;  // the first pour is of N1
    const char* box;
    const char* typed;
    int netItem;  // chosen in the net list; -1 none
  } cases[] = {
      // Joined while both were N1; the first becomes N2.
      {"net", 1, nullptr, nullptr, 2},
      // Apart already; the first one's edges and hatch widen.
      {"width", 2, "编辑框线宽", "40", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gBoard.ClearBoard();
    AddPour({{1000, 1000}, {1700, 1000}, {1700, 1500}, {1000, 1500}}, 1);
    AddPour({{1400, 1200}, {2100, 1200}, {2100, 1700}, {1400, 1700}}, c.secondNet);
    RebuildPourHatches(Pours());
    ASSERT_EQ(pour_test::HatchTracksMeetingAnotherNetsPour(Pours()), 0);

    user.Queue([&c](FormDriver& d) {
      if (c.box) d.Retype(c.box, c.typed);
      if (c.netItem >= 0) d.ChooseItem("组合框网络", c.netItem);
      d.Click("按钮确定");
    });
    gBoard.LockInsert();  // no tool is placing: the board takes picks
    gBoard.PickAndEditAt({1000, 1100}, 1);
    ASSERT_EQ(user.shown.size(), 1u);
    user.shown.clear();
    const std::vector<CopperPour*> pours = Pours();
    ASSERT_EQ(pours.size(), 2u);
    const CopperPour* edited = pours[0]->outline[0]->GetPoint(1).x == 1000 ? pours[0] : pours[1];
    EXPECT_EQ(edited->GetNetId(), c.netItem >= 0 ? 2 : 1);
    EXPECT_DOUBLE_EQ(edited->properties.trackWidth, c.box ? 40 : 10);
    EXPECT_EQ(pour_test::HatchTracksMeetingAnotherNetsPour(Pours()), 0);
    for (const CopperPour* pour : pours) EXPECT_FALSE(pour->hatch.empty());
  }
}

// A track of another net put across a pour after it was hatched: 确定 with
// nothing changed hatches the pour again clear of it; 取消 keeps the pour.
TEST_F(PourDialogNeighboursTest, OkWithNothingChangedHatchesThePourAgain) {
  AddPour({{1000, 1000}, {1700, 1000}, {1700, 1500}, {1000, 1500}}, 1);
  RebuildPourHatches(Pours());
  Track across;
  ASSERT_EQ(across.SetUp({1100, 1250}, {1600, 1250}, 10, 1), 1);
  across.SetNetById(2);
  gBoard.AddElement(across);
  auto crossing = [&] {
    GeometryEx g;
    int count = 0;
    for (const auto& track : Pours().at(0)->hatch)
      count += g.WideSegmentsTouch(track->GetSegment(), across.GetSegment(), 10);
    return count;
  };
  ASSERT_GT(crossing(), 0);

  gBoard.LockInsert();  // no tool is placing: the board takes picks
  gBoard.modified = 0;
  user.Queue([](FormDriver& d) { d.Click("按钮取消"); });
  gBoard.PickAndEditAt({1000, 1100}, 1);
  EXPECT_GT(crossing(), 0);
  EXPECT_EQ(gBoard.modified, 0);

  user.Queue([](FormDriver& d) { d.Click("按钮确定"); });
  gBoard.PickAndEditAt({1000, 1100}, 1);
  ASSERT_EQ(user.shown.size(), 2u);
  user.shown.clear();
  ASSERT_EQ(Pours().size(), 1u);
  EXPECT_FALSE(Pours()[0]->hatch.empty());
  EXPECT_EQ(crossing(), 0);
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_DOUBLE_EQ(Pours()[0]->properties.trackWidth, 10);
  EXPECT_EQ(Pours()[0]->GetNetId(), 1);
}

}  // namespace
}  // namespace drelk::testing_support
