#include <algorithm>
#include <cmath>
#include <string>
#include <random>
#include <vector>

#include "core/copper_obstacle_index.h"
#include "elements/composite/pour_hatch_rebuild.h"
#include "elements/composite/text.h"
#include "elements/primitive/fill.h"
#include "copper_pour_test_support.h"
#include "tests/core/pour_hatch_checks.h"

namespace drelk::pour_test {
namespace {

class PourHatchTest : public PourFixture {
 protected:
  CopperPour Make(const std::vector<Point>& corners, const PourProperties& props, int net = 0) {
    CopperPour pour;
    pour.SetNetById(net);
    EXPECT_EQ(pour.SetUp(Outline(corners), props, 1), 1);
    if (net) {
      // The net is given after set-up, as the property dialog does.
      pour.SetNetById(net);
      pour.RebuildFill();
    }
    return pour;
  }
};

TEST_F(PourHatchTest, SquareFillsByMode) {
  const std::vector<TrackEnds> vertical = {{20, 0, 20, 100}, {40, 0, 40, 100}, {60, 0, 60, 100}, {80, 0, 80, 100}};
  const std::vector<TrackEnds> horizontal = {{100, 80, 0, 80}, {100, 60, 0, 60}, {100, 40, 0, 40}, {100, 20, 0, 20}};
  std::vector<TrackEnds> both = vertical;
  both.insert(both.end(), horizontal.begin(), horizontal.end());
  const struct {
    int mode;
    std::vector<TrackEnds> expected;
  } cases[] = {{0, both}, {1, horizontal}, {2, vertical}, {3, {}}, {7, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CopperPour pour = Make(Square(), Props(20, 10, c.mode));
    ExpectTracks(pour.hatch, c.expected);
    for (const auto& t : pour.hatch) {
      EXPECT_EQ(t->GetLayer(), 1);
      EXPECT_DOUBLE_EQ(t->GetWidth(), 10.0);
    }
  }
}

TEST_F(PourHatchTest, ScanPositionsFollowTheWholeMilGrid) {
  // Box 7.6 .. 100 across, 0 .. 107.9 up.
  CopperPour pour = Make({{7.6, 0}, {100, 0}, {100, 107.9}, {7.6, 107.9}}, Props(20, 10, 0));
  ASSERT_GE(pour.hatch.size(), 5u);
  EXPECT_DOUBLE_EQ(pour.hatch[0]->start.x, 27.0);
  EXPECT_DOUBLE_EQ(pour.hatch[1]->start.x, 47.0);
  EXPECT_DOUBLE_EQ(pour.hatch[4]->start.y, 87.0);
  EXPECT_DOUBLE_EQ(pour.hatch[5]->start.y, 67.0);

  // A spacing of 20.5 steps 20 mil across and 21 mil down.
  CopperPour odd = Make(Square(), Props(20.5, 10, 0));
  ExpectTracks(odd.hatch, {{20, 0, 20, 100},
                           {40, 0, 40, 100},
                           {60, 0, 60, 100},
                           {80, 0, 80, 100},
                           {100, 79, 0, 79},
                           {100, 58, 0, 58},
                           {100, 37, 0, 37},
                           {100, 16, 0, 16}});
}

TEST_F(PourHatchTest, SpacingAtOrBelowToleranceMakesNothingAndBelowOneMilStillEnds) {
  for (const double spacing : {0.0, 1e-8, -5.0, std::nan("")}) {
    EXPECT_TRUE(Make(Square(), Props(spacing, 10, 0)).hatch.empty()) << spacing;
  }
  // Truncation alone would never leave x = 0; every scan moves at least 1 mil.
  CopperPour fine = Make(Square(10), Props(0.5, 1, 0));
  ASSERT_EQ(fine.hatch.size(), 18u);
  EXPECT_DOUBLE_EQ(fine.hatch[0]->start.x, 1.0);
  EXPECT_DOUBLE_EQ(fine.hatch[8]->start.x, 9.0);
  EXPECT_DOUBLE_EQ(fine.hatch[9]->start.y, 9.0);
  EXPECT_DOUBLE_EQ(fine.hatch[17]->start.y, 1.0);
}

TEST_F(PourHatchTest, TriangleFillDoesNotDependOnWhereTheOutlineStarts) {
  const std::vector<std::vector<Point>> orders = {
      {{0, 0}, {100, 0}, {50, 100}}, {{50, 100}, {0, 0}, {100, 0}}, {{100, 0}, {50, 100}, {0, 0}}};
  for (const auto& corners : orders) {
    SCOPED_TRACE(corners[0].x);
    CopperPour pour = Make(corners, Props(10, 1, 2));
    ASSERT_EQ(pour.hatch.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
      const double x = 10.0 * static_cast<double>(i + 1);
      const double top = x <= 50 ? 2 * x : 200 - 2 * x;
      const Track& t = *pour.hatch[i];
      EXPECT_NEAR(t.start.x, x, 1e-9);
      EXPECT_NEAR(t.end.x, x, 1e-9);
      EXPECT_NEAR(std::min(t.start.y, t.end.y), 0.0, 1e-9);
      EXPECT_NEAR(std::max(t.start.y, t.end.y), top, 1e-9);
    }
  }
  // Drawn from (0,0), the line through the apex runs from the base up.
  CopperPour first = Make(orders[0], Props(10, 1, 2));
  EXPECT_NEAR(first.hatch[4]->start.y, 0.0, 1e-9);
  EXPECT_NEAR(first.hatch[4]->end.y, 100.0, 1e-9);
}

TEST_F(PourHatchTest, FourCrossingsPairTopDown) {
  // A C shape open to the right: the lines x = 40 .. 80 meet it four times.
  CopperPour pour = Make({{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 70}, {100, 70}, {100, 100}, {0, 100}},
                         Props(20, 1, 2));
  ExpectTracks(pour.hatch, {{20, 0, 20, 100},
                            {40, 100, 40, 70},
                            {40, 30, 40, 0},
                            {60, 100, 60, 70},
                            {60, 30, 60, 0},
                            {80, 100, 80, 70},
                            {80, 30, 80, 0}});
}

TEST_F(PourHatchTest, RoundPadCutsAGap) {
  AddPad({50, 50}, 60, "1", 3);
  CopperPour pour = Make(Square(), Props(20, 10, 1));
  ExpectTracks(pour.hatch, SpansAroundRoundPad());
}

TEST_F(PourHatchTest, VerticalSpansAreCutAroundRoundPadsLikeHorizontalOnes) {
  AddPad({50, 50}, 60, "1", 3);
  CopperPour pour = Make(Square(), Props(20, 10, 2));
  std::vector<TrackEnds> expected;
  for (const double x : {20.0, 40.0, 60.0, 80.0}) {
    const double h = std::sqrt(45.0 * 45.0 - (x - 50.0) * (x - 50.0));
    expected.push_back({x, 0, x, 50 - h});
    expected.push_back({x, 50 + h, x, 100});
  }
  ExpectTracks(pour.hatch, expected);
}

// In the default mode both passes keep the gap: no hatch track comes nearer
// the pad's centre than pad radius, half the width and the clearance.
TEST_F(PourHatchTest, TheDefaultFillShortsNoPadItCovers) {
  AddPad({50, 50}, 60, "1", 3);
  CopperPour pour = Make(Square(), Props(20, 10, 0));
  EXPECT_EQ(pour.hatch.size(), 16u);
  GeometryEx geometry;
  for (const auto& t : pour.hatch) {
    const Point foot = geometry.PerpendicularFoot({50, 50}, t->start, t->end);
    const bool footOnTrack = std::fmin(t->start.x, t->end.x) - 1e-9 <= foot.x &&
                             foot.x <= std::fmax(t->start.x, t->end.x) + 1e-9 &&
                             std::fmin(t->start.y, t->end.y) - 1e-9 <= foot.y &&
                             foot.y <= std::fmax(t->start.y, t->end.y) + 1e-9;
    const double nearest = footOnTrack ? geometry.PointDistance(foot, {50, 50})
                                       : std::fmin(geometry.PointDistance(t->start, {50, 50}),
                                                   geometry.PointDistance(t->end, {50, 50}));
    EXPECT_GE(nearest, 45.0 - 1e-6) << t->start.x << "," << t->start.y << " " << t->end.x << "," << t->end.y;
  }
}

// A track is cut around as a round pad is, with the room a round end of its
// half width, half the hatch's and the clearance takes: 17 here.
TEST_F(PourHatchTest, AVerticalSpanIsCutAroundATrackItMeets) {
  AddTrack({55, 50}, {65, 50}, 2, 4);
  CopperPour pour = Make(Square(), Props(20, 10, 2));
  const double end = std::sqrt(17.0 * 17.0 - 15.0 * 15.0);  // lines 15 from an end
  ExpectTracks(pour.hatch, {{20, 0, 20, 100},
                            {40, 0, 40, 50 - end},
                            {40, 50 + end, 40, 100},
                            {60, 0, 60, 33},
                            {60, 67, 60, 100},
                            {80, 0, 80, 50 - end},
                            {80, 50 + end, 80, 100}});
}
// Copper under the pour: a track, a fill and a stroke text, each lying across
// the scan line y = 60 only.
enum class Under { kTrack, kFill, kText, kTrueTypeText };

void AddUnder(Under kind, int net) {
  switch (kind) {
    case Under::kTrack:
      PourFixture::AddTrack({50, 55}, {50, 65}, net, 4);
      return;
    case Under::kFill: {
      Fill fill;
      ASSERT_EQ(fill.SetUp({44, 56}, {56, 64}, 0.0, 1), 1);
      fill.SetNetById(net);
      gBoard.AddElement(fill);
      return;
    }
    case Under::kText:
    case Under::kTrueTypeText: {
      TextRecord record;
      record.text = "I";
      record.height = 8.0;
      record.strokeWidth = 2.0;
      record.fontKind = 1;
      record.layer = 1;
      record.useTrueType = kind == Under::kTrueTypeText ? 1 : 0;
      Text text;
      ASSERT_EQ(text.SetUp({50, 56}, record), 1);
      ASSERT_GT(text.bounds.min.y, 51.0);
      ASSERT_LT(text.bounds.max.y, 69.0);
      text.SetNetById(net);
      gBoard.AddElement(text);
      return;
    }
  }
}

TEST_F(PourHatchTest, TouchingCopperIsJudgedWithThePoursNet) {
  const struct {
    const char* what;
    int copperNet;
    int pourNet;
    bool spanKept;
  } cases[] = {
      {"netted copper, pour without net", 2, 0, false},
      {"copper without net, pour without net", 0, 0, true},
      {"copper of the pour's own net", 2, 2, true},
      {"copper without net, pour on a net", 0, 2, false},
      {"copper of another net", 1, 2, false},
  };
  const struct {
    Under kind;
    const char* name;
  } kinds[] = {{Under::kTrack, "track"}, {Under::kFill, "fill"}, {Under::kText, "text"},
               {Under::kTrueTypeText, "TrueType text"}};
  for (const auto& k : kinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.name) + ": " + c.what);
      gBoard = BoardDocument();
      AddUnder(k.kind, c.copperNet);
      CopperPour pour = Make(Square(), Props(20, 10, 1), c.pourNet);
      // Kept whole, or cut either side of the copper and nothing dropped.
      std::vector<const Track*> line60;
      for (const auto& t : pour.hatch)
        if (std::fabs(t->start.y - 60.0) < 1e-9) line60.push_back(t.get());
      if (c.spanKept) {
        ExpectTracks(pour.hatch, {{100, 80, 0, 80}, {100, 60, 0, 60}, {100, 40, 0, 40}, {100, 20, 0, 20}});
      } else {
        // (A TrueType text's box reaches farther than its strokes would.)
        ASSERT_FALSE(line60.empty());
        for (const Track* t : line60) EXPECT_TRUE(std::fmax(t->start.x, t->end.x) < 44.0 || std::fmin(t->start.x, t->end.x) > 56.0);
        test::ExpectHatchKeepsClearAndKeepsItsCopper(pour, "");
      }
      for (const auto& t : pour.hatch) EXPECT_EQ(t->GetNetId(), c.pourNet);
    }
  }
}

TEST_F(PourHatchTest, AHatchKeepsClearOfAnotherNetsPourAndJoinsItsOwn) {
  const std::vector<Point> right = {{50, 0}, {250, 0}, {250, 100}, {50, 100}};
  const struct {
    int net;
    double width;  // of the net 1 pour's edges and hatch, as its dialog set it
    int mode;      // of the net 1 pour
  } cases[] = {{2, 10, kPourFillBoth}, {0, 10, kPourFillBoth}, {1, 10, kPourFillBoth}, {2, 60, kPourFillNone}};
  for (const auto& c : cases) {
    const int net = c.net;
    SCOPED_TRACE("net " + std::to_string(net) + ", width " + std::to_string(c.width));
    gBoard = BoardDocument();
    const CopperPour alone = Make(right, Props(20, 10, 0), net);
    CopperPour left = Make(Square(), Props(20, 10, c.mode), 1);
    left.ApplyNetToOutline();
    // A wider edge reaches past the bounds it was drawn with.
    left.properties.trackWidth = c.width;
    left.ApplyLayerAndWidth();
    gBoard.AddElement(left);
    const auto& onBoard = static_cast<const CopperPour&>(*gBoard.layers[0].elements.back());
    const CopperPour pour = Make(right, Props(20, 10, 0), net);
    if (net == 1) {
      // Its own net's pour is joined: the hatch runs over it.
      ExpectTracks(pour.hatch, Ends(alone.hatch));
      continue;
    }
    int shorts = 0;
    for (const auto& span : pour.hatch) {
      for (const TrackList* copper : {&onBoard.outline, &onBoard.hatch}) {
        for (const auto& t : *copper) shorts += TouchesTrackQuietly(*t, *span, 0.0);
      }
    }
    EXPECT_EQ(shorts, 0);
    EXPECT_GT(pour.hatch.size(), 0u);
    EXPECT_LT(pour.hatch.size(), alone.hatch.size());
  }
}

// Pours of other nets that overlap or hold one another, built in either
// order and then hatched again together: no hatch comes within 10 mil of
// another net's pour, and a pour within another (sharing its edges at most)
// is its island and keeps its hatch.
TEST_F(PourHatchTest, OverlappingPoursKeepClearOfEachOtherWhateverTheOrder) {
  struct Laid {
    std::vector<Point> corners;
    int net;
    bool hatched;  // keeps any hatch at all
  };
  const std::vector<Point> big = {{0, 0}, {400, 0}, {400, 300}, {0, 300}};
  const struct {
    const char* what;
    std::vector<Laid> pours;
  } cases[] = {
      {"overlapping", {{big, 1, true}, {{{200, 100}, {600, 100}, {600, 400}, {200, 400}}, 2, true}}},
      {"island", {{big, 1, true}, {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 2, true}}},
      {"island in a corner", {{big, 1, true}, {{{0, 0}, {150, 0}, {150, 120}, {0, 120}}, 2, true}}},
      {"island in an island",
       {{big, 1, true},
        {{{50, 50}, {350, 50}, {350, 250}, {50, 250}}, 2, true},
        {{{150, 100}, {250, 100}, {250, 200}, {150, 200}}, 1, true}}},
      {"the same outline", {{big, 1, false}, {big, 2, false}}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<TrackEnds>> first;
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (reversed ? ", reversed" : ""));
      gBoard = BoardDocument();
      std::vector<Laid> order = c.pours;
      if (reversed) std::reverse(order.begin(), order.end());
      for (const Laid& laid : order) {
        CopperPour pour = Make(laid.corners, Props(20, 10, 0), laid.net);
        pour.ApplyNetToOutline();
        gBoard.AddElement(pour);
      }
      std::vector<CopperPour*> pours;
      for (const auto& element : gBoard.layers[0].elements)
        if (auto* pour = dynamic_cast<CopperPour*>(element.get()); pour && pour->IsLive()) pours.push_back(pour);
      ASSERT_EQ(pours.size(), c.pours.size());
      RebuildPourHatches(pours);
      if (reversed) std::reverse(pours.begin(), pours.end());
      int shorts = 0;
      for (std::size_t i = 0; i < pours.size(); ++i) {
        EXPECT_EQ(!pours[i]->hatch.empty(), c.pours[i].hatched) << "pour " << i;
        for (const CopperPour* other : pours) {
          if (other->GetNetId() == pours[i]->GetNetId()) continue;
          for (const auto& span : pours[i]->hatch)
            for (const TrackList* copper : {&other->outline, &other->hatch})
              for (const auto& t : *copper) shorts += TouchesTrackQuietly(*t, *span, 20.0);
        }
      }
      EXPECT_EQ(shorts, 0);
      std::vector<std::vector<TrackEnds>> hatches;
      for (const CopperPour* pour : pours) hatches.push_back(Ends(pour->hatch));
      if (first.empty()) {
        first = hatches;
        continue;
      }
      for (std::size_t i = 0; i < pours.size(); ++i) ExpectTracks(pours[i]->hatch, first[i], 1e-9);
    }
  }
}

TEST_F(PourHatchTest, FillsAndTextsOffThePoursLayerLeaveTheHatch) {
  // Only the fill on the pour's own layer is copper the hatch must keep off.
  for (const int layer : {1, 2, 17, 28, 34}) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    gBoard = BoardDocument();
    IsLayerEnabled(layer, 1);
    Fill fill;
    ASSERT_EQ(fill.SetUp({44, 56}, {56, 64}, 0.0, layer), 1);
    fill.SetNetById(1);
    gBoard.AddElement(fill);
    // On its layer the fill cuts the line y = 60 in two.
    EXPECT_EQ(Make(Square(), Props(20, 10, 1), 2).hatch.size(), layer == 1 ? 5u : 4u);
  }
}

TEST_F(PourHatchTest, HatchOffTheSignalLayersCarriesNoNet) {
  // The dialog sets the net while the pour is still on layer 1, then moves it
  // to layer 17: the pour keeps its net, its new hatch may not.
  CopperPour pour = Make(Square(), Props(20, 10, 0), 2);
  ASSERT_EQ(pour.GetNetId(), 2);
  IsLayerEnabled(17, 1);
  pour.SetLayer(17);
  pour.ApplyLayerAndWidth();
  ASSERT_EQ(pour.hatch.size(), 8u);
  for (const auto& t : pour.hatch) {
    EXPECT_EQ(t->GetLayer(), 17);
    EXPECT_EQ(t->GetNetId(), 0);
    EXPECT_EQ(t->GetNetName(), "");
  }
}

TEST_F(PourHatchTest, ASpanIsCutAroundRoundAndSquarePadsAlike) {
  AddPad({30, 60}, 6, "1", 3);
  AddPad({70, 60}, 6, "2", 3);  // square: its box grown square by 18
  CopperPour pour = Make(Square(), Props(20, 10, 1));
  ExpectTracks(pour.hatch, {{100, 80, 0, 80},
                            {0, 60, 12, 60},
                            {48, 60, 52, 60},
                            {88, 60, 100, 60},
                            {100, 40, 0, 40},
                            {100, 20, 0, 20}});
}

TEST_F(PourHatchTest, OverlappingGapsLeaveNoCopperInside) {
  // A wide gap around (50, 60) and a narrow one whose centre lies right of it
  // but inside it: nothing may start inside the wide gap.
  AddPad({50, 60}, 40, "1", 3);
  AddPad({55, 60}, 4, "1", 3);
  CopperPour pour = Make(Square(), Props(20, 10, 1));
  const double h = 35.0;  // 20 + 5 + 10 around x = 50
  std::vector<const Track*> line;
  for (const auto& t : pour.hatch) {
    if (std::fabs(t->start.y - 60.0) < 1e-9) line.push_back(t.get());
  }
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line[0]->end.x, 50 - h, 1e-9);
  EXPECT_NEAR(line[1]->start.x, 50 + h, 1e-9);
}

TEST_F(PourHatchTest, IndexedAndLinearSearchesGiveTheSameHatch) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> pos(-50.0, 1050.0);
  std::uniform_int_distribution<int> net(0, 3);
  for (int i = 0; i < 8; ++i) {
    const Point a{pos(random), pos(random)};
    AddTrack(a, {a.x + pos(random) / 20.0, a.y + pos(random) / 20.0}, net(random), 6);
  }
  for (int i = 0; i < 80; ++i) AddPad({pos(random), pos(random)}, 20 + pos(random) / 50.0, i % 10 ? "1" : "2", net(random));
  const std::vector<Point> outline = {{0, 0}, {1000, 0}, {1000, 800}, {500, 1000}, {0, 800}};
  CopperObstacleIndex::linearScan = true;
  CopperPour linear = Make(outline, Props(13, 8, 1), 2);
  CopperObstacleIndex::linearScan = false;
  CopperPour indexed = Make(outline, Props(13, 8, 1), 2);
  ASSERT_EQ(Ends(linear.hatch).size(), Ends(indexed.hatch).size());
  ASSERT_GT(linear.hatch.size(), 40u);
  for (std::size_t i = 0; i < linear.hatch.size(); ++i) {
    EXPECT_EQ(linear.hatch[i]->start.x, indexed.hatch[i]->start.x);
    EXPECT_EQ(linear.hatch[i]->end.x, indexed.hatch[i]->end.x);
    EXPECT_EQ(linear.hatch[i]->start.y, indexed.hatch[i]->start.y);
  }
}

TEST_F(PourHatchTest, QuietContactTestAgreesWithTheElementsOwnTest) {
  // The hatch tests contact without drawing; its answer must be the one the
  // elements' own contact tests give.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> pos(0.0, 200.0);
  Track probe;
  ASSERT_EQ(probe.SetUp({0, 100}, {200, 100}, 10, 1), 1);
  int contacts = 0;
  for (int i = 0; i < 200; ++i) {
    Track track;
    ASSERT_EQ(track.SetUp({pos(random), pos(random)}, {pos(random), pos(random)}, 5, 1), 1);
    track.SetNetById(1 + i % 2);
    Pad pad;
    ASSERT_EQ(pad.SetUp({pos(random), pos(random)}, 0, i % 4 == 0 ? 34 : 1, 20, 30, i % 2 ? "1" : "2", "1"), 1);
    pad.SetNetById(1);
    for (Element* e : std::vector<Element*>{&track, &pad}) {
      const int quiet = TouchesTrackQuietly(*e, probe, 10.0);
      EXPECT_EQ(quiet, e->CheckShortWith(probe, 10.0));
      contacts += quiet;
    }
  }
  EXPECT_GT(contacts, 20);
}

TEST_F(PourHatchTest, SortCrossingsOrdersAlongTheAxisKeepingTies) {
  const std::vector<Point> in = {{5, 1}, {1, 9}, {5, 2}, {3, 9}};
  std::vector<Point> out = {{99, 99}};
  CopperPour::SortCrossings(in, out, 0);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].x, 1);
  EXPECT_EQ(out[1].x, 3);
  EXPECT_EQ(out[2].y, 1);  // equal x keep their input order
  EXPECT_EQ(out[3].y, 2);
  CopperPour::SortCrossings(in, out, 1);
  EXPECT_EQ(out[0].x, 1);
  EXPECT_EQ(out[1].x, 3);
  EXPECT_EQ(out[3].y, 1);
  CopperPour::SortCrossings(in, out, 2);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace drelk::pour_test
