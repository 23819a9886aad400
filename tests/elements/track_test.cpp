/*
 * Checks a track's geometry, edits and memory by building tracks with known ends and comparing the
 * results with numbers worked out by hand. The fixture gives each test default settings and a new
 * layer table, since a track takes its steps, turning angle and cursor from the global settings
 * and can switch layers on in the global table. Several tests also check that bounds and line
 * coefficients stay in step with the ends after an edit. The last test watches the block pool
 * instead, building and freeing tracks in bulk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/primitive/other_side_layer.h"
#include "elements/primitive/track.h"
#include "platform/small_block_pool.h"

namespace drelk {
namespace {

// Only the settings are put back after a test. The layer table may be left changed, because the
// next SetUp builds it again.
class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings = gSettings;
    gSettings = SettingsRecord{};
    InitLayerTable();
    // The expected values below depend on these numbers: a step of 1 takes a width of 3 to 2 or 4,
    // and 90 degrees turns (100, 0) into (0, 100).
    gSettings.elementDefaults.adjustStep = 1.0;
    gSettings.elementDefaults.componentStep = 1.0;
    gSettings.elementDefaults.rotationAngle = 90.0;
  }
  void TearDown() override { gSettings = savedSettings; }
  // Returns a value, so it cannot use ASSERT, which needs a void function. A refused set-up is
  // reported, but the test goes on with a track that is not live.
  static Track Make(Point a, Point b, double width = 10.0, int layer = 1) {
    Track track;
    EXPECT_EQ(track.SetUp(a, b, width, layer), 1);
    return track;
  }
  SettingsRecord savedSettings;
};

// The default tolerance suits sums and halves. Callers pass 1e-6 where the result comes from a
// rotation, an offset or a scaled length.
void ExpectPoint(const Point& actual, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(actual.x, x, tol);
  EXPECT_NEAR(actual.y, y, tol);
}

TEST_F(TrackTest, BoundsAndLineFollowTheEnds) {
  struct Case {
    Point a, b;
    double width;
    Bounds box;
    LineCoefficients line;
  };
  // The line is a = end.y - start.y, b = start.x - end.x, with c chosen so that a*x + b*y + c is 0
  // on the track. In the third case a = 20 + 10 = 30, b = -30 + 50 = 20, and at the start 30 * -30
  // + 20 * -10 = -1100, so c is 1100.
  const Case cases[] = {
      {{0, 0}, {100, 0}, 10, {{-5, -5}, {105, 5}, {110, 10}}, {0, -100, 0}},
      {{100, 100}, {0, 0}, 0, {{0, 0}, {100, 100}, {100, 100}}, {-100, 100, 0}},
      // Negative coordinates and a diagonal: the box of the ends grown by w/2.
      {{-30, -10}, {-50, 20}, 4, {{-52, -12}, {-28, 22}, {24, 34}}, {30, 20, 1100}},
  };
  for (const Case& c : cases) {
    Track t = Make(c.a, c.b, c.width);
    ExpectPoint(t.bounds.min, c.box.min.x, c.box.min.y);
    ExpectPoint(t.bounds.max, c.box.max.x, c.box.max.y);
    ExpectPoint(t.bounds.size, c.box.size.x, c.box.size.y);
    const LineCoefficients l = t.GetLineCoefficients();
    EXPECT_DOUBLE_EQ(l.a, c.line.a);
    EXPECT_DOUBLE_EQ(l.b, c.line.b);
    EXPECT_DOUBLE_EQ(l.c, c.line.c);
  }
}

// One object goes through all the refusals, so each must leave it unset for the next call. Layers
// 0 and 35 lie just outside the accepted range.
TEST_F(TrackTest, SetUpRefusals) {
  Track t;
  EXPECT_EQ(t.SetUp({0, 0}, {0.5e-7, 0.5e-7}, 1, 1), 0);  // coincident within 1e-7
  EXPECT_EQ(t.SetUp({0, 0}, {10, 0}, 1, 0), 0);
  EXPECT_EQ(t.SetUp({0, 0}, {10, 0}, 1, 35), 0);
  EXPECT_EQ(t.GetFlags(), 0);
  EXPECT_FALSE(t.IsLive());

  // The table is indexed by layer number less one, so entry 4 is layer 5.
  gLayerTable[4].inUse = 0;
  gLayerTable[4].visible = 0;
  ASSERT_EQ(t.SetUp({0, 0}, {2e-7, 0}, 7, 5), 1);  // a layer not in use is switched on
  EXPECT_EQ(gLayerTable[4].inUse, 1);
  EXPECT_EQ(gLayerTable[4].visible, 1);
  EXPECT_TRUE(t.IsLive());
  EXPECT_EQ(t.GetKind(), "FT");
  EXPECT_EQ(t.GetLayer(), 5);
  EXPECT_EQ(t.GetId(), 0);

  // These ends and this layer are valid in themselves, as the same call after Clear shows. Being
  // live is the reason for the refusal.
  EXPECT_EQ(t.SetUp({1, 1}, {50, 50}, 3, 1), 0);  // live: refused, unchanged
  ExpectPoint(t.end, 2e-7, 0);
  EXPECT_EQ(t.GetLayer(), 5);

  t.netId = 7;
  t.netName = "VCC";
  t.Clear();
  EXPECT_EQ(t.GetNetId(), 0);  // the net goes too, so a re-set-up starts without one
  EXPECT_EQ(t.GetNetName(), "");
  EXPECT_FALSE(t.IsLive());
  EXPECT_EQ(t.IsCleared(), 1);
  EXPECT_EQ(t.GetKind(), "");
  EXPECT_EQ(t.GetWidth(), 0.0);
  EXPECT_EQ(t.SetUp({1, 1}, {50, 50}, 3, 1), 1);
  EXPECT_TRUE(t.IsLive());
}

// Copy hands back an owning base pointer. The cast borrows from it, so the copy must stay alive
// while the track pointer is used. Moving the copy's end must leave the original's end at 10 and
// its bounds at 10 + 10 / 2 = 15.
TEST_F(TrackTest, CopySharesNothing) {
  Track t = Make({0, 0}, {10, 0});
  std::unique_ptr<Element> copy = t.Copy();
  auto* track = dynamic_cast<Track*>(copy.get());
  ASSERT_NE(track, nullptr);
  track->SetPoint(2, {50, 50});
  ExpectPoint(t.end, 10, 0);
  ExpectPoint(t.bounds.max, 15, 5);
}

TEST_F(TrackTest, Accessors) {
  Track t = Make({0, 0}, {10, 20});
  EXPECT_DOUBLE_EQ(t.GetSlope(), 2.0);
  EXPECT_DOUBLE_EQ(Make({5, 0}, {5, 30}).GetSlope(), 0.0);  // vertical reports 0
  EXPECT_DOUBLE_EQ(t.GetCoordinate(1), 0);
  EXPECT_DOUBLE_EQ(t.GetCoordinate(2), 0);
  EXPECT_DOUBLE_EQ(t.GetCoordinate(3), 10);
  EXPECT_DOUBLE_EQ(t.GetCoordinate(4), 20);
  // An index outside 1 to 4 falls back to the start's x. This track starts at x = 7 because a
  // start at 0 could not be told from a plain zero result.
  EXPECT_DOUBLE_EQ(Make({7, 8}, {1, 2}).GetCoordinate(7), 7);
  ExpectPoint(t.GetPoint(1), 0, 0);
  ExpectPoint(t.GetPoint(2), 10, 20);
  // Index 0 gives the midpoint: (0 + 10) / 2 and (0 + 20) / 2.
  ExpectPoint(t.GetPoint(0), 5, 10);
  EXPECT_NEAR(t.GetLength(), std::sqrt(500.0), 1e-12);
  // Angles are in degrees and stay positive, so a track pointing straight down gives 270 and not
  // -90.
  EXPECT_NEAR(Make({0, 0}, {0, -10}).GetAngle(), 270.0, 1e-9);
  EXPECT_NEAR(Make({0, 0}, {-10, 10}).GetAngle(), 135.0, 1e-6);

  const LineSegment s = t.GetSegment();
  ExpectPoint(s.start, 0, 0);
  ExpectPoint(s.end, 10, 20);
  EXPECT_EQ(s.width, 10.0);
  EXPECT_EQ(s.layer, 1);
  EXPECT_EQ(s.coefficients.a, 20.0);

  // Index 3 names no end, so nothing is set. Moving the start to (-10, 0) then gives a left bound
  // of -10 - 5 = -15 and b = -10 - 10 = -20.
  EXPECT_EQ(t.SetPoint(3, {1, 1}), 0);
  EXPECT_EQ(t.SetPoint(1, {-10, 0}), 1);
  ExpectPoint(t.bounds.min, -15, -5);  // bounds and line follow
  EXPECT_EQ(t.GetLineCoefficients().b, -20.0);
}

// The floor of 0.001 belongs to SetWidth and StepWidth. The edit keys stop at 0.1 instead, and the
// properties dialog accepts a width of 0. Here 0.5 less a step of 1 would be -0.5, so the floor
// applies, and the next step up counts from the floor.
TEST_F(TrackTest, WidthFloors) {
  Track t = Make({0, 0}, {10, 0}, 5);
  for (double w : {0.0, -3.0}) {
    t.SetWidth(w);
    EXPECT_EQ(t.GetWidth(), 0.001);
  }
  t.SetWidth(0.5);
  t.StepWidth(-1);  // step 1.0
  EXPECT_EQ(t.GetWidth(), 0.001);
  t.StepWidth(0);
  EXPECT_EQ(t.GetWidth(), 0.001);
  t.StepWidth(1);
  EXPECT_EQ(t.GetWidth(), 1.001);
  EXPECT_NEAR(t.bounds.max.x, 12.5, 1e-12);  // width setters leave the bounds alone
}

// The second argument names the end that moves; the other stays fixed and the direction is kept.
TEST_F(TrackTest, SetLengthMovesTheChosenEndAlongTheLine) {
  Track t = Make({0, 0}, {100, 0});
  t.SetLength(50, 2);
  ExpectPoint(t.end, 50, 0);
  ExpectPoint(t.start, 0, 0);
  EXPECT_NEAR(t.bounds.max.x, 55, 1e-9);

  t = Make({0, 0}, {100, 0});
  t.SetLength(50, 1);
  ExpectPoint(t.start, 50, 0, 1e-6);
  ExpectPoint(t.end, 100, 0);

  // The direction is (0.6, 0.8). Length 100 puts the end at (10 + 60, 10 + 80), and length 10
  // measured back from there puts the start at (70 - 6, 90 - 8).
  t = Make({10, 10}, {40, 50});  // length 50 on a 3-4-5 diagonal
  t.SetLength(100, 2);
  ExpectPoint(t.end, 70, 90, 1e-6);
  t.SetLength(10, 1);
  ExpectPoint(t.start, 64, 82, 1e-6);
}

// A distance of 0 means no limit, so the nearer end is returned however far away it is. With a
// positive distance the limit is inclusive, and -1 says that neither end is within it.
TEST_F(TrackTest, EndPointNear) {
  Track t = Make({0, 0}, {100, 0});
  EXPECT_EQ(t.EndPointNear({50, 0}, 0), 1);  // tie goes to start
  EXPECT_EQ(t.EndPointNear({60, 0}, 0), 2);
  EXPECT_EQ(t.EndPointNear({3, 4}, 5), 1);  // exactly at the distance
  EXPECT_EQ(t.EndPointNear({97, 4}, 5), 2);
  EXPECT_EQ(t.EndPointNear({50, 0}, 60), 1);  // both qualify: start
  EXPECT_EQ(t.EndPointNear({50, 0}, 10), -1);
}

TEST_F(TrackTest, EditKeys) {
  struct Case {
    int key;
    double width;
    int layer;
    double expectedWidth;
    int expectedLayer;
  };
  const Case cases[] = {
      {65, 0.5, 1, 0.1, 1},  // 'A' stops at the smallest width a box takes
      {65, 3.0, 1, 2.0, 1},
      {68, 3.0, 1, 4.0, 1},   // 'D'
      {76, 3.0, 17, 3.0, 18},  // 'L'
      {76, 3.0, 1, 3.0, 16},
      {76, 3.0, 2, 3.0, 2},
      {87, 3.0, 1, 3.0, 1},  // unknown keys only move
  };
  // The move and the key act in one call, and the bounds must reflect both. For 'D' the width
  // becomes 4, so the right bound is 100 + 10 + 2 = 112.
  for (const Case& c : cases) {
    Track t = Make({0, 0}, {100, 0}, c.width, c.layer);
    t.MoveAndApplyKey({10, -5}, c.key);
    EXPECT_EQ(t.GetWidth(), c.expectedWidth) << c.key;
    EXPECT_EQ(t.GetLayer(), c.expectedLayer) << c.key;
    ExpectPoint(t.start, 10, -5);
    ExpectPoint(t.end, 110, -5);
    EXPECT_NEAR(t.bounds.max.x, 110 + c.expectedWidth / 2, 1e-9) << c.key;
  }

  // Space turns about the cursor by the default angle.
  gSettings.cursor.position = {0, 0};
  // The empty move leaves the ends alone, so the turn about the cursor is the only change.
  Track t = Make({0, 0}, {100, 0});
  t.MoveAndApplyKey({}, 32);
  ExpectPoint(t.start, 0, 0);
  ExpectPoint(t.end, 0, 100, 1e-6);
  EXPECT_NEAR(t.bounds.max.y, 105, 1e-6);

  // A zero move without a key refreshes bounds and line.
  t = Make({0, 0}, {100, 0});
  // Wiping both members first proves that they are computed again even though no end moved.
  t.bounds = Bounds{};
  t.line = LineCoefficients{};
  t.MoveAndApplyKey({}, 0);
  ExpectPoint(t.bounds.max, 105, 5);
  EXPECT_EQ(t.GetLineCoefficients().b, -100.0);
}

// Each sided pair is tried in both directions. Other numbers come back unchanged, including 0 and
// 35, which no track accepts as a layer.
TEST(OtherSideLayerTest, SwapsTheSidedPairs) {
  const int pairs[][2] = {{1, 16}, {16, 1}, {17, 18}, {18, 17}, {21, 22}, {22, 21},
                          {2, 2},  {19, 19}, {34, 34}, {0, 0},  {35, 35}};
  for (const auto& p : pairs) EXPECT_EQ(OtherSideLayer(p[0]), p[1]) << p[0];
}

// Side 1 is the left as seen from start to end, and a negative distance swaps the sides. Side 0
// moves nothing and returns 0.
TEST_F(TrackTest, OffsetToSide) {
  struct Case {
    int side;
    double distance;
    int result;
    Point start, end;
  };
  const Case cases[] = {
      {1, 10, 1, {0, 10}, {100, 10}},
      {2, 10, 1, {0, -10}, {100, -10}},
      {5, 10, 1, {0, -10}, {100, -10}},  // any other side is the right
      {1, -10, 1, {0, -10}, {100, -10}},
      {0, 10, 0, {0, 0}, {100, 0}},
  };
  for (const Case& c : cases) {
    Track t = Make({0, 0}, {100, 0});
    EXPECT_EQ(t.OffsetToSide(c.distance, c.side), c.result);
    ExpectPoint(t.start, c.start.x, c.start.y, 1e-6);
    ExpectPoint(t.end, c.end.x, c.end.y, 1e-6);
  }
  Track t = Make({0, 0}, {0, 100});  // going up: left is -x
  t.OffsetToSide(10, 1);
  ExpectPoint(t.start, -10, 0, 1e-6);
}

// The results are 1 for left, 2 for right, 3 for on the line behind the start and 4 for on the
// line from the start onwards. A point past the end, such as (200, 0), still gives 4, while (-1,
// 1) is off the line and so counts as left.
TEST_F(TrackTest, SideOfPoint) {
  Track t = Make({0, 0}, {100, 0});
  const std::pair<Point, int> cases[] = {{{50, 0}, 4},  {{-50, 0}, 3},  {{50, 10}, 1},
                                         {{50, -10}, 2}, {{200, 0}, 4}, {{-1, 1}, 1}};
  for (const auto& [p, side] : cases) EXPECT_EQ(t.SideOfPoint(p), side) << p.x << "," << p.y;
  Track back = Make({100, 0}, {0, 0});  // reversed: left and right swap
  EXPECT_EQ(back.SideOfPoint({50, 10}), 2);
  EXPECT_EQ(back.SideOfPoint({50, -10}), 1);
  // The start is a point of the segment whatever way the track runs.
  for (const Point end : {Point{100, 0}, Point{100, 100}, Point{-100, 100}, Point{0, -100}})
    EXPECT_EQ(Make({0, 0}, end).SideOfPoint({0, 0}), 4) << end.x << "," << end.y;
}

TEST_F(TrackTest, RotateMirrorAndReferencePoint) {
  Track t = Make({3.3, 1.1}, {7.7, 9.9});
  // The ends are compared exactly. A real rotation about a pivot this far away could leave
  // rounding in them, so a full turn or a negligible angle has to skip the arithmetic.
  for (double angle : {0.0, 360.0, 0.5e-7}) {
    t.Rotate(angle, {123, 456});
    EXPECT_EQ(t.start.x, 3.3);
    EXPECT_EQ(t.start.y, 1.1);
    EXPECT_EQ(t.end.x, 7.7);
    EXPECT_EQ(t.end.y, 9.9);
  }
  t = Make({0, 0}, {100, 0});
  t.Rotate(90, {0, 0});
  ExpectPoint(t.end, 0, 100, 1e-6);
  EXPECT_NEAR(t.bounds.max.y, 105, 1e-6);
  EXPECT_NEAR(t.bounds.max.x, 5, 1e-6);

  // Mirroring reflects x about the given point, x' = 2 * 50 - x, so 0 becomes 100 and 20 becomes
  // 80. The y values and the layer stay as they are.
  t = Make({0, 0}, {20, 10}, 2);
  t.Mirror({50, 0});
  ExpectPoint(t.start, 100, 0);
  ExpectPoint(t.end, 80, 10);
  ExpectPoint(t.bounds.min, 79, -1);
  ExpectPoint(t.bounds.max, 101, 11);
  EXPECT_EQ(t.GetWidth(), 2);
  EXPECT_EQ(t.GetLayer(), 1);

  t = Make({0, 0}, {100, 0});
  gSettings.cursor.position = {50, 7};  // exactly midway: start
  ExpectPoint(t.TakeReferencePoint(), 0, 0);
  ExpectPoint(gSettings.cursor.position, 0, 0);
  // The cursor is 60 from the start and 40 from the end, so the end is taken and the cursor jumps
  // onto it.
  gSettings.cursor.position = {60, 0};
  ExpectPoint(t.TakeReferencePoint(), 100, 0);
  ExpectPoint(gSettings.cursor.position, 100, 0);
}

// Large pours hold tracks by the million: they are made in the huge-page pool,
// and freeing them, through the element base as a board does, gives it back.
TEST_F(TrackTest, TracksComeFromThePoolAndGiveItsMemoryBackWhenFreed) {
  if (!SmallBlockPool::PoolsInThisBuild()) GTEST_SKIP() << "every block is its own heap allocation in this build";
  const std::size_t before = SmallBlockPool::MappedBytesOfAllPools();
  // More than the pool keeps in reserve once they are freed.
  constexpr int kTracks = 400'000;
  // The list lives and dies inside this thread, and the join comes before the last reading. An
  // ASSERT in here ends only the lambda.
  std::thread([&] {
    ElementList tracks;
    for (int i = 0; i < kTracks; ++i) {
      auto track = std::make_unique<Track>();
      ASSERT_EQ(track->SetUp({0.0, i * 10.0}, {500.0, i * 10.0}, 8.0, 1), 1);
      tracks.push_back(std::move(track));
    }
    EXPECT_GE(SmallBlockPool::MappedBytesOfAllPools(), kTracks * sizeof(Track));
    tracks.clear();
  }).join();
  // The pool may hold on to a limited number of empty slabs, so the total is allowed to exceed the
  // starting value by that reserve.
  EXPECT_LE(SmallBlockPool::MappedBytesOfAllPools(),
            before + SmallBlockPool::kMostEmptySlabsKept * SmallBlockPool::kSlabBytes);
}

}  // namespace
}  // namespace drelk
