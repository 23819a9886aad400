/*
 * Checks how a component selects, deselects or just lists its children on one net. The fixture
 * builds U1 with known nets, and each test calls SelectNetChildren with a mode, then compares the
 * appended labels and the selection flags in child order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "record_bytes_fixture.h"

namespace drelk::test {
namespace {

using Labels = std::vector<std::string>;

// U1: pads 1 and 3 on net 5, pad 2 on net 6, then a track on net 5.
class ComponentNetSelectionTest : public RecordBytesTest {
 protected:
  void SetUp() override {
    RecordBytesTest::SetUp();
    for (const char* name : {"N4", "N5", "N6"}) gNetTable.AddNet(name);
    InitComponent(u1);
    for (int n = 1; n <= 3; ++n) {
      Pad pad;
      ASSERT_EQ(pad.SetUp({100.0 * n, 0}, 30, 1, 60, 60, "1", std::to_string(n)), 1);
      pad.SetNetById(n == 2 ? 6 : 5);
      // The list owns its elements, so it gets a copy of the local pad.
      u1.children.push_back(pad.Copy());
    }
    Track track;
    ASSERT_EQ(track.SetUp({0, 100}, {300, 100}, 10, 1), 1);
    track.SetNetById(5);
    u1.children.push_back(track.Copy());
    TextRecord text;
    text.text = "U1";
    text.layer = 17;
    text.height = 60;
    text.strokeWidth = 10;
    // The designator supplies the "U1-" in front of each pad name in the labels.
    ASSERT_EQ(u1.designator.SetUp({0, 200}, text), 1);
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (const auto& child : u1.children) out.push_back(child->IsSelected());
    return out;
  }
  Component u1;
};

// The track is selected but adds no label, and "earlier" shows that labels are appended, not
// replaced.
TEST_F(ComponentNetSelectionTest, ModeOneSelectsTheNetsChildrenAndLabelsItsPads) {
  Labels labels{"earlier"};
  u1.SelectNetChildren(5, labels, 1);
  EXPECT_EQ(labels, (Labels{"earlier", "U1-1", "U1-3"}));
  EXPECT_EQ(Selected(), (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(u1.IsSelected(), 0);
}

// Selecting nets 5 and 6 first sets all four flags, so mode 2 on net 5 must leave only pad 2.
TEST_F(ComponentNetSelectionTest, ModeTwoDeselectsAndOtherModesOnlyList) {
  Labels labels;
  u1.SelectNetChildren(5, labels, 1);
  u1.SelectNetChildren(6, labels, 1);
  labels.clear();
  u1.SelectNetChildren(5, labels, 2);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(labels, (Labels{"U1-1", "U1-3"}));
  labels.clear();
  u1.SelectNetChildren(5, labels, 0);
  EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(labels, (Labels{"U1-1", "U1-3"}));
}

}  // namespace
}  // namespace drelk::test
