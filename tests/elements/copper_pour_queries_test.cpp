/*
 * Checks what the board answers about nearby copper: which snap candidate wins, which elements a
 * track touches and where it crosses them. The last test runs a pour's hatch over the same
 * component pad. Except for the first test, pads go onto the shared gBoard before anything is
 * asked, since both the queries and the hatching look there.
 */
#include <cmath>

#include "copper_pour_test_support.h"

namespace drelk::pour_test {
namespace {

class CopperQueriesTest : public PourFixture {
 protected:
  // A live component with one round pad child of size 60 at (50, 50).
  static void AddComponentWithPad(int padLayer = 1) {
    auto component = std::make_unique<Component>();
    InitComponent(*component);
    Pad pad;
    ASSERT_EQ(pad.SetUp({50, 50}, 0, padLayer, 60, 60, "1", "1"), 1);
    pad.SetNetById(3);
    component->children.push_back(pad.Copy());
    component->SetFlags(1);
    component->SetId(gBoard.NextElementId());
    gBoard.components.push_back(std::move(component));
  }
};

TEST_F(CopperQueriesTest, PickNearestPointPrefersHotPointsAndTheLaterOfEqualWholeMils) {
  auto at = [](double x) {
    SnapHit r;
    r.position = {x, 0};
    r.label = std::to_string(x);
    return r;
  };
  SnapHit out;
  int hot = -1;
  EXPECT_EQ(PickNearestPoint({0, 0}, {}, {}, out, &hot), 0);
  EXPECT_EQ(hot, -1);
  ASSERT_EQ(PickNearestPoint({0, 0}, {at(9.9)}, {at(0.5)}, out, &hot), 1);
  EXPECT_DOUBLE_EQ(out.position.x, 9.9);
  EXPECT_EQ(hot, 1);
  // Distances count in whole mils, cut off and not rounded: 3.2 and 3.9 are both 3, so the later
  // one wins.
  ASSERT_EQ(PickNearestPoint({0, 0}, {at(3.2), at(3.9), at(5.0)}, {}, out, &hot), 1);
  EXPECT_DOUBLE_EQ(out.position.x, 3.9);
  ASSERT_EQ(PickNearestPoint({0, 0}, {}, {at(2.0), at(1.0)}, out, &hot), 1);
  EXPECT_DOUBLE_EQ(out.position.x, 1.0);
  EXPECT_EQ(hot, 0);
}

TEST_F(CopperQueriesTest, TouchingElementsAndTheirCrossings) {
  AddPad({150, 50}, 60, "1", 2);
  AddComponentWithPad();
  Track probe;
  ASSERT_EQ(probe.SetUp({0, 60}, {300, 60}, 10, 1), 1);
  ElementList touching;
  ASSERT_EQ(gBoard.CollectTouchingElements(probe, 10.0, touching), 1);
  // The free pad and the component's pad, each once.
  ASSERT_EQ(touching.size(), 2u);
  for (const auto& element : touching) {
    PadCrossings cut;
    // Pad radius 30 plus the 15 passed in gives 45. The track runs 10 from the centre, so each
    // crossing lies sqrt(45 * 45 - 10 * 10), about 43.87, from the foot.
    ASSERT_EQ(gBoard.CrossingsWithTrackByRef(probe, element->GetIdentity(), cut, 15.0), 1);
    const double centre = element->ref.componentId != 0 ? 50.0 : 150.0;
    EXPECT_NEAR(cut.foot.x, centre, 1e-9);
    EXPECT_NEAR(cut.right.x - cut.foot.x, std::sqrt(45.0 * 45.0 - 100.0), 1e-9);
  }

  Track offCopper;
  ASSERT_EQ(offCopper.SetUp({0, 60}, {300, 60}, 10, 17), 1);
  ElementList none;
  // Same line as the first probe, so only layer 17 can be why nothing is found.
  EXPECT_EQ(gBoard.CollectTouchingElements(offCopper, 10.0, none), 0);
  EXPECT_TRUE(none.empty());
}

TEST_F(CopperQueriesTest, HatchCutsAroundAComponentsRoundPad) {
  AddComponentWithPad();
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(Outline(Square()), Props(20, 10, 1), 1), 1);
  ExpectTracks(pour.hatch, SpansAroundRoundPad());

  // A multi-layer round pad is cut around alike.
  gBoard = BoardDocument();
  AddComponentWithPad(34);
  CopperPour other;
  ASSERT_EQ(other.SetUp(Outline(Square()), Props(20, 10, 1), 1), 1);
  ExpectTracks(other.hatch, SpansAroundRoundPad());
}

}  // namespace
}  // namespace drelk::pour_test
