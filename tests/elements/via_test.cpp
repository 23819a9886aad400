/*
 * Checks a via's set-up, edits, drawing and picking on small canvases where one pixel is one mil.
 * Drawing and picking are linked: Draw decides whether the via is visible and records it in its
 * shown flag, and HitTest, SnapPoint and SelectInRect find nothing while that flag is 0. Tests
 * that pick therefore draw first. Pixel rows count downwards, so board point (50, 50) is read at
 * pixel (50, 49).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/element_kind.h"
#include "core/net_table.h"
#include "elements/primitive/via.h"
#include "tests/elements/via_fill_fixture.h"

namespace drelk {
namespace {

using ViaTest = test::ViaFillTest;

// The centre is left at its default, since SetUp takes it from its own argument.
ViaRecord Record(double diameter, double hole, int start, int end) {
  ViaRecord via;
  via.diameter = diameter;
  via.holeSize = hole;
  via.startLayer = start;
  via.endLayer = end;
  return via;
}

// The last SetUp argument of 1 switches on layers of the span that are not in use. With 0, a span
// such as 2 to 7 would fall back to 1 to 16 in a fresh table.
Via MakeVia(Point centre, double diameter, double hole, int start, int end) {
  Via via;
  EXPECT_EQ(via.SetUp(centre, Record(diameter, hole, start, end), 1), 1);
  return via;
}

// A straight copper element as the short test sees a track.
class SegmentStub : public Element {
 public:
  // Identity, flag and net are set directly, without a set-up, so a test can choose any layer and
  // net. The segment's line coefficients keep their defaults; fill them in if a check comes to
  // need them.
  SegmentStub(Point a, Point b, double width, int layer, int net) {
    SetIdentity(0, layer, ElementKind::kTrack);
    SetFlags(1);
    segment_.start = a;
    segment_.end = b;
    segment_.width = width;
    segment_.layer = layer;
    netId = net;
  }
  LineSegment GetSegment() const override { return segment_; }

 private:
  LineSegment segment_;
};

TEST_F(ViaTest, SetUpNormalisesTheSpan) {
  struct Case {
    int start, end, wantStart, wantEnd;
  };
  // A span that starts and ends on the same layer becomes a through via, 1 to 16, and a reversed
  // one is put in order.
  for (const Case& c : {Case{5, 5, 1, 16}, Case{12, 3, 3, 12}, Case{3, 12, 3, 12}, Case{16, 1, 1, 16}}) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    Via via = MakeVia({0, 0}, 40, 20, c.start, c.end);
    EXPECT_EQ(via.record.startLayer, c.wantStart);
    EXPECT_EQ(via.record.endLayer, c.wantEnd);
    EXPECT_EQ(via.GetLayer(), 34);
    EXPECT_EQ(via.GetKind(), "FV");
  }
}

// The last argument decides what happens when the span names unused layers: 0 replaces the span
// with 1 to 16 and leaves the table alone, 1 keeps the span and switches the layers on. Entry 3 of
// the table is layer 4.
TEST_F(ViaTest, SetUpLayersNotInUse) {
  Via fallback;
  ASSERT_EQ(fallback.SetUp({0, 0}, Record(40, 20, 4, 9), 0), 1);
  EXPECT_EQ(fallback.record.startLayer, 1);
  EXPECT_EQ(fallback.record.endLayer, 16);
  EXPECT_EQ(gLayerTable[3].inUse, 0);

  Via enabled;
  ASSERT_EQ(enabled.SetUp({0, 0}, Record(40, 20, 4, 9), 1), 1);
  EXPECT_EQ(enabled.record.startLayer, 4);
  EXPECT_EQ(enabled.record.endLayer, 9);
  EXPECT_EQ(gLayerTable[3].inUse, 1);
  EXPECT_EQ(gLayerTable[8].visible, 1);
}

TEST_F(ViaTest, SetUpRefusesLiveViaAndCentreArgumentWins) {
  ViaRecord record = Record(50, 20, 1, 16);
  // This centre must lose to the argument: the bounds run from 1000 - 25 to 1000 + 25, not around
  // 7.
  record.centre = {7, 7};
  Via via;
  ASSERT_EQ(via.SetUp({1000, 2000}, record, 1), 1);
  EXPECT_EQ(via.bounds.min.x, 975);
  EXPECT_EQ(via.bounds.min.y, 1975);
  EXPECT_EQ(via.bounds.max.x, 1025);
  EXPECT_EQ(via.bounds.max.y, 2025);
  EXPECT_EQ(via.bounds.size.x, 50);
  EXPECT_EQ(via.bounds.size.y, 50);

  EXPECT_EQ(via.SetUp({0, 0}, record, 1), 0);
  EXPECT_EQ(via.record.centre.x, 1000);
  via.netId = 7;
  via.netName = "GND";
  via.Clear();
  EXPECT_FALSE(via.IsLive());
  EXPECT_EQ(via.GetLayer(), 0);
  EXPECT_EQ(via.GetNetId(), 0);  // the net goes too, so a re-set-up starts without one
  EXPECT_EQ(via.GetNetName(), "");
  EXPECT_EQ(via.SetUp({0, 0}, record, 1), 1);
}

// 'A' and 'D' step the land down and up, 'S' and 'W' do the same for the hole. The rule kept
// throughout is that the hole never exceeds the land. The space and 'L' keys, which turn a track
// or change its layer, only move a via.
TEST_F(ViaTest, EditKeysAndTheirFloors) {
  struct Case {
    int key;
    double diameter, hole, wantDiameter, wantHole;
  };
  const Case cases[] = {
      {'A', 1.5, 0.5, 0.5, 0.5},  // the land shrinks to its hole
      {'A', 10, 5, 9, 5},
      {'D', 10, 5, 11, 5},
      {'S', 10, 0, 10, 0},  // no hole stays none
      {'S', 10, 5, 10, 4},
      {'W', 10, 10, 10, 10},  // the hole stays within the land
      {' ', 10, 5, 10, 5},
      {'L', 10, 5, 10, 5},
      {0, 10, 5, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    Via via = MakeVia({100, 100}, c.diameter, c.hole, 2, 7);
    via.MoveAndApplyKey({5, -5}, c.key);
    EXPECT_DOUBLE_EQ(via.record.diameter, c.wantDiameter);
    EXPECT_DOUBLE_EQ(via.record.holeSize, c.wantHole);
    EXPECT_EQ(via.record.centre.x, 105);
    EXPECT_EQ(via.record.centre.y, 95);
    EXPECT_EQ(via.GetLayer(), 34);
    EXPECT_EQ(via.record.startLayer, 2);
    EXPECT_EQ(via.record.endLayer, 7);
    EXPECT_DOUBLE_EQ(via.bounds.size.x, c.wantDiameter);
    // The bounds must follow both the move and the new size: after 'A' on a diameter of 10 the
    // left edge is 105 - 9 / 2 = 100.5.
    EXPECT_DOUBLE_EQ(via.bounds.min.x, 105 - c.wantDiameter / 2);
  }
}

TEST_F(ViaTest, RotateMirrorAndPoints) {
  Via via = MakeVia({10, 0}, 4, 2, 1, 16);
  // A full turn must leave the centre exactly as it was, hence the comparison without tolerance.
  via.Rotate(360, {3, 3});
  EXPECT_EQ(via.record.centre.x, 10);
  EXPECT_EQ(via.record.centre.y, 0);
  via.Rotate(90, {0, 0});
  EXPECT_NEAR(via.record.centre.x, 0, 1e-6);
  EXPECT_NEAR(via.record.centre.y, 10, 1e-6);
  EXPECT_NEAR(via.bounds.min.y, 8, 1e-6);

  // The centre's x goes from 0 to 2 * 50 - 0 = 100, and the radius of 2 puts the right edge at
  // 102.
  via.Mirror({50, 0});
  EXPECT_NEAR(via.record.centre.x, 100, 1e-6);
  EXPECT_NEAR(via.bounds.max.x, 102, 1e-6);

  // A via has a single point, so any of these indexes gives the centre.
  for (int index : {0, 1, 2, 9}) EXPECT_NEAR(via.GetPoint(index).x, 100, 1e-6);
  gSettings.cursor.position = {-5, -5};
  const Point reference = via.TakeReferencePoint();
  EXPECT_NEAR(reference.x, 100, 1e-6);
  EXPECT_NEAR(gSettings.cursor.position.x, 100, 1e-6);
  EXPECT_NEAR(gSettings.cursor.position.y, 10, 1e-6);
}

TEST_F(ViaTest, ViaLayersInViewListsVisibleCopperOfTheSpan) {
  // In use after set-up: 1 and 16 of the copper layers.
  EnableLayer(4);
  EnableLayer(8);
  // The 99 must vanish, because the function replaces the list's contents and does not append.
  std::vector<int> layers{99};
  ViaLayersInView(layers);
  EXPECT_EQ(layers, (std::vector<int>{1, 4, 8, 16}));
  ViaLayersInView(layers, 2, 8);
  EXPECT_EQ(layers, (std::vector<int>{4, 8}));
  // A span of 0 to 0 stands for all the copper layers, like leaving the arguments out.
  ViaLayersInView(layers, 0, 0);
  EXPECT_EQ(layers, (std::vector<int>{1, 4, 8, 16}));
  SetLayerVisible(8, 0);
  ViaLayersInView(layers, 5, 8);
  EXPECT_TRUE(layers.empty());
}

// A blind via whose end layers are hidden is not shown while a copper layer is
// current, and then it is neither picked, selected nor snapped to.
TEST_F(ViaTest, ViaNotShownIsNeitherHitNorSnapped) {
  EnableLayer(4);
  EnableLayer(8);
  SetLayerVisible(1, 0);
  SetLayerVisible(8, 0);
  // Layer 4 is visible, current and inside the span, yet that is not enough: the end layers 1 and
  // 8 decide.
  gCurrentLayer = 4;
  Via via = MakeVia({50, 50}, 40, 20, 1, 8);
  SnapHit snap;

  // Never drawn: not shown yet.
  EXPECT_EQ(via.HitTest({50, 50}), 0);

  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(via.shown, 0);
  EXPECT_EQ(CountNonBlack(gElementCanvas), 0);
  EXPECT_EQ(via.HitTest({50, 50}), 0);
  EXPECT_EQ(via.SnapPoint({50, 50}, 3.0, snap), 0);
  EXPECT_EQ(via.SelectInRect({0, 0}, {100, 100}), 0);

  // With the via's own layer 34 current, the hidden end layers no longer matter. The flag changes
  // only at the next Draw, so drawing again is needed before picking.
  gCurrentLayer = 34;
  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(via.shown, 1);
  EXPECT_GT(CountNonBlack(gElementCanvas), 0);
  EXPECT_EQ(via.HitTest({50, 50}), 1);
  EXPECT_EQ(via.SnapPoint({50, 51}, 3.0, snap), 1);
  EXPECT_EQ(via.SelectInRect({0, 0}, {100, 100}), 1);
  EXPECT_EQ(via.IsSelected(), 1);

  // Hiding vias hides it at once, without another drawing.
  gSettings.display.viaHidden = 1;
  EXPECT_EQ(via.HitTest({50, 50}), 0);
  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(via.shown, 0);
}

TEST_F(ViaTest, ThroughViaShownWhateverCopperIsVisibleUnlessSingleLayerExcludesIt) {
  for (int layer = 1; layer <= 16; ++layer) SetLayerVisible(layer, 0);
  gCurrentLayer = 5;
  Via via = MakeVia({50, 50}, 40, 20, 1, 16);
  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(via.shown, 1);

  gSettings.display.singleLayer = 1;
  // Layer 20 is outside the via's span of 1 to 16, so single-layer display leaves the via out.
  gCurrentLayer = 20;
  gElementCanvas.Clear();
  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(via.shown, 0);
  EXPECT_EQ(CountNonBlack(gElementCanvas), 0);
  via.shown = 1;  // even a stale flag does not let it through
  EXPECT_EQ(via.HitTest({50, 50}), 0);
  EXPECT_EQ(via.SelectInRect({0, 0}, {100, 100}), 0);
}

TEST_F(ViaTest, BlindViaHoleInTwoColours) {
  EnableLayer(8);
  gCurrentLayer = 1;
  Via blind = MakeVia({50, 50}, 40, 20, 1, 8);
  blind.Draw(kDrawTargetElement, {});
  ASSERT_EQ(blind.shown, 1);
  // Centre pixel (50, 49); hole radius 10, land radius 20.
  const std::uint32_t land = LayerColor(34);
  // A distance of 15 lies between the hole's radius and the land's, so these pixels show land
  // only.
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49 + 15), land);
  EXPECT_EQ(gElementCanvas.ReadPixel(50 + 15, 49), land);
  // The four probes sit 6 pixels from the centre, inside the hole. Collecting them in a set checks
  // that both end layers' colours appear without fixing which part of the hole gets which.
  std::set<std::uint32_t> holeColours;
  for (auto [x, y] : {std::pair{50, 43}, std::pair{50, 55}, std::pair{44, 49}, std::pair{56, 49}})
    holeColours.insert(gElementCanvas.ReadPixel(x, y));
  EXPECT_EQ(holeColours, (std::set<std::uint32_t>{LayerColor(1), LayerColor(8)}));

  gElementCanvas.Clear();
  Via through = MakeVia({50, 50}, 40, 20, 1, 16);
  through.Draw(kDrawTargetElement, {});
  for (auto [x, y] : {std::pair{50, 43}, std::pair{50, 55}, std::pair{44, 49}, std::pair{56, 49}})
    EXPECT_EQ(gElementCanvas.ReadPixel(x, y), LayerColor(36));

  // Hole display off: the land only.
  gSettings.display.viaHolesShown = 0;
  gElementCanvas.Clear();
  blind.Draw(kDrawTargetElement, {});
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), land);
}

// Selection recolours the land only; the hole keeps the colour of layer 36.
TEST_F(ViaTest, SelectedViaKeepsHoleOverSelectionColour) {
  Via via = MakeVia({50, 50}, 40, 20, 1, 16);
  via.Draw(kDrawTargetElement, {});
  via.SetSelected(1, 1);
  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49 + 15), 0xE080u);
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), LayerColor(36));
}

TEST_F(ViaTest, HitAndSnapDistances) {
  Via via = MakeVia({50, 50}, 40, 20, 1, 16);
  via.Draw(kDrawTargetElement, {});
  EXPECT_EQ(via.HitTest({70, 50}), 1);  // exactly on the rim
  EXPECT_EQ(via.HitTest({70.001, 50}), 0);
  EXPECT_EQ(via.HitTest({75, 50}, 5.0), 1);  // the tolerance widens the radius itself

  SnapHit snap;
  // Snapping measures from the centre and excludes the limit itself, so 2.9 away is a hit and 3.0
  // is not. The hit test, by contrast, includes its rim.
  EXPECT_EQ(via.SnapPoint({52.9, 50}, 3.0, snap), 1);
  EXPECT_EQ(snap.label, "过孔");
  EXPECT_EQ(snap.position.x, 50);
  EXPECT_EQ(snap.position.y, 50);
  SnapHit miss;
  EXPECT_EQ(via.SnapPoint({53.0, 50}, 3.0, miss), 0);

  via.SetSelected(1, 1);
  // The final 1 makes a selected via ignore the snap, even with the point exactly on its centre.
  EXPECT_EQ(via.SnapPoint({50, 50}, 3.0, miss, nullptr, 1), 0);
  gSettings.snap.enabled = 0;
  EXPECT_EQ(via.SnapPoint({50, 50}, 3.0, miss), 0);
}

TEST_F(ViaTest, ShortWithTrack) {
  Via via = MakeVia({50, 50}, 40, 20, 1, 16);
  via.netId = 2;
  struct Case {
    double trackY;
    int layer, net, want;
  };
  // (10 + 40 + 10) / 2 = 30 mil of reach.
  const Case cases[] = {{79, 1, 1, 1}, {81, 1, 1, 0}, {79, 20, 1, 0}, {79, 1, 2, 0}, {79, 16, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trackY << " layer " << c.layer << " net " << c.net);
    SegmentStub track({-100, c.trackY}, {200, c.trackY}, 10, c.layer, c.net);
    EXPECT_EQ(via.CheckShortWith(track, 10.0), c.want);
  }

  // A touching via is redrawn in the selection colour on the output canvas;
  // one that is out of the other's layers is not drawn at all.
  gOutputCanvas.Clear();
  SegmentStub far({-100, 79}, {200, 79}, 10, 20, 1);
  via.CheckShortWith(far, 10.0);
  EXPECT_EQ(CountNonBlack(gOutputCanvas), 0);
  SegmentStub near({-100, 79}, {200, 79}, 10, 1, 1);
  via.CheckShortWith(near, 10.0);
  EXPECT_EQ(gOutputCanvas.ReadPixel(50, 49 + 15), 0xE080u);
}

TEST_F(ViaTest, NetLabelWrittenOnViasLargeEnough) {
  const NetTable savedNets = gNetTable;
  gNetTable = NetTable{};
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  // Without the hole, the black letters are the only thing that can lower the count of coloured
  // pixels.
  gSettings.display.viaHolesShown = 0;
  Via via = MakeVia({50, 50}, 40, 20, 1, 16);
  // The first length comes back as the height and the second as the width.
  const Bounds box = via.LengthsToScreen(40, 30);
  EXPECT_EQ(box.size.x, 30);
  EXPECT_EQ(box.size.y, 40);

  via.Draw(kDrawTargetElement, {});
  const int plain = CountNonBlack(gElementCanvas);
  via.SetNetById(gNetTable.FindIdByName("GND"));
  gElementCanvas.Clear();
  via.Draw(kDrawTargetElement, {});
  EXPECT_LT(CountNonBlack(gElementCanvas), plain);  // black letters on the land

  // 24 x 14 pixels of label need a via of more than 12 pixels.
  Via small = MakeVia({50, 50}, 12, 4, 1, 16);
  small.SetNetById(gNetTable.FindIdByName("GND"));
  gElementCanvas.Clear();
  small.Draw(kDrawTargetElement, {});
  // This count is taken with the net still set. If it equals the count without a net, no label was
  // written.
  const int unlabelled = CountNonBlack(gElementCanvas);
  small.SetNetById(0);
  gElementCanvas.Clear();
  small.Draw(kDrawTargetElement, {});
  EXPECT_EQ(CountNonBlack(gElementCanvas), unlabelled);
  gNetTable = savedNets;
}

TEST_F(ViaTest, DrawSelectionIsTranslucentWhiteDisc) {
  Via via = MakeVia({50, 50}, 40, 20, 1, 16);
  // The via has never been drawn, so this overlay does not wait for the shown flag. Over the black
  // canvas a translucent white gives a grey, neither 0 nor full white.
  via.DrawSelection();
  const std::uint32_t pixel = gOutputCanvas.ReadPixel(50, 49);
  EXPECT_NE(pixel, 0u);
  EXPECT_NE(pixel, 0xFFFFFFu);
  // 5 mil wider than the via: radius 22.5 pixels.
  EXPECT_NE(gOutputCanvas.ReadPixel(50 + 21, 49), 0u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(50 + 24, 49), 0u);
}

TEST_F(ViaTest, AreaSelectionTakesTheCornersInEitherOrder) {
  const std::pair<Point, Point> corners[] = {{{100, 100}, {0, 0}}, {{0, 100}, {100, 0}}, {{100, 0}, {0, 100}}};
  for (const auto& [a, b] : corners) {
    // A new via for each pair keeps the selection made by one from hiding a failure in the next.
    // Its bounds, 30 to 70, lie well inside the area.
    Via via = MakeVia({50, 50}, 40, 20, 1, 16);
    via.Draw(kDrawTargetElement, {});
    EXPECT_EQ(via.SelectInRect(a, b), 1) << a.x << ", " << a.y;
    EXPECT_EQ(via.IsSelected(), 1);
  }
}

}  // namespace
}  // namespace drelk
