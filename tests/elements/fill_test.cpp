/*
 * Checks the rectangular fill primitive from set-up to drawing. A fill is stored as an unturned
 * rectangle plus a rotation about its centre; its turned corners, bounds and hit area are tested
 * against that pair after every kind of edit. The tests share the fixture's global settings, layer
 * table and canvases, so cursor position, hidden flags and layer visibility are set through those
 * globals just before the call that reads them. Most tests build fills through one helper, so that
 * a refused set-up shows as a failure at once.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "elements/primitive/fill.h"
#include "tests/elements/via_fill_fixture.h"

namespace drelk {
namespace {

using FillTest = test::ViaFillTest;

// EXPECT is used because gtest's ASSERT macros need a function returning void; after a refused
// set-up the test therefore runs on with a fill that is not live.
Fill MakeFill(Point a, Point b, double rotation = 0.0, int layer = 1) {
  Fill fill;
  EXPECT_EQ(fill.SetUp(a, b, rotation, layer), 1);
  return fill;
}

// The default tolerance suits expected values typed to four decimals, such as -20.7107 for 50 -
// 70.71068.
void ExpectPoint(const Point& p, double x, double y, double tolerance = 1e-4) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
}

TEST_F(FillTest, SetUpOrdersCornersAndRefusesEmptyRectangles) {
  Fill fill = MakeFill({100, 200}, {0, 0});
  ExpectPoint(fill.rect.min, 0, 0);
  ExpectPoint(fill.rect.max, 100, 200);
  ExpectPoint(fill.rect.size, 100, 200);
  ExpectPoint(fill.centre, 50, 100);
  ExpectPoint(fill.bounds.min, 0, 0);
  ExpectPoint(fill.bounds.max, 100, 200);
  EXPECT_EQ(fill.GetKind(), "FF");

  EXPECT_EQ(fill.SetUp({0, 0}, {1, 1}, 0, 1), 0);  // live
  fill.Clear();
  EXPECT_FALSE(fill.IsLive());
  // Only a rectangle with no extent on both axes is refused; zero width alone passes.
  EXPECT_EQ(fill.SetUp({0, 0}, {0, 100}, 0, 1), 1);  // a line is accepted

  Fill dot;
  EXPECT_EQ(dot.SetUp({5, 5}, {5, 5}, 0, 1), 0);
  EXPECT_FALSE(dot.IsLive());

  // Setting up on a layer also marks it as in use. The table counts from zero, so layer 5 is entry
  // 4.
  Fill onUnusedLayer = MakeFill({0, 0}, {10, 10}, 0, 5);
  EXPECT_EQ(onUnusedLayer.GetLayer(), 5);
  EXPECT_EQ(gLayerTable[4].inUse, 1);
}

TEST_F(FillTest, CornersAndBoundsOfTurnedFills) {
  Fill diamond = MakeFill({0, 0}, {100, 100}, 45);
  // The vector starts with a stray point, so the size check of 4 proves that GetCorners replaces
  // the contents instead of appending.
  std::vector<Point> corners{{1, 1}};
  diamond.GetCorners(corners);
  ASSERT_EQ(corners.size(), 4u);
  // Half the diagonal is 50 * sqrt(2) = 70.7107, so the corners lie that far from (50, 50) along
  // the axes. The order starts from the unturned (min x, max y) corner and runs on through (min,
  // min).
  ExpectPoint(corners[0], -20.7107, 50);
  ExpectPoint(corners[1], 50, -20.7107);
  ExpectPoint(corners[2], 120.7107, 50);
  ExpectPoint(corners[3], 50, 120.7107);
  ExpectPoint(diamond.bounds.min, -20.7107, -20.7107);
  ExpectPoint(diamond.bounds.max, 120.7107, 120.7107);

  Fill upright = MakeFill({0, 0}, {200, 100}, 90);
  // A quarter turn about (100, 50) swaps the half extents: x is 100 +/- 50 and y is 50 +/- 100.
  ExpectPoint(upright.bounds.min, 50, -50);
  ExpectPoint(upright.bounds.max, 150, 150);
}

// Boxes grow from the first corner, so fills wholly below zero (children of a
// component, relative to its origin) get their real box.
TEST_F(FillTest, BoundsAtNegativeCoordinates) {
  Fill fill = MakeFill({-300, -200}, {-100, -50});
  ExpectPoint(fill.bounds.min, -300, -200);
  ExpectPoint(fill.bounds.max, -100, -50);
  ExpectPoint(fill.bounds.size, 200, 150);

  Fill far = MakeFill({99990, 99990}, {100100, 100050});
  ExpectPoint(far.bounds.min, 99990, 99990);
  ExpectPoint(far.bounds.max, 100100, 100050);
}

TEST_F(FillTest, PointsAndReferencePoint) {
  Fill fill = MakeFill({0, 0}, {100, 100}, 30);
  // Points 1 and 2 are the rectangle's stored corners, not turned by the 30 degrees; the other
  // numbers tried give the centre.
  ExpectPoint(fill.GetPoint(1), 0, 0);
  ExpectPoint(fill.GetPoint(2), 100, 100);
  ExpectPoint(fill.GetPoint(3), 50, 50);
  ExpectPoint(fill.GetPoint(9), 50, 50);

  Fill square = MakeFill({0, 0}, {100, 100});
  gSettings.cursor.position = {50, 50};
  ExpectPoint(square.TakeReferencePoint(), 0, 100);  // all equally near: c1
  ExpectPoint(gSettings.cursor.position, 50, 50);
  // The cursor is the input here: (90, 2) is nearest to the corner (100, 0).
  gSettings.cursor.position = {90, 2};
  ExpectPoint(square.TakeReferencePoint(), 100, 0);
}

TEST_F(FillTest, ClearLeavesItUnselectedAndUnturned) {
  Fill fill = MakeFill({0, 0}, {10, 10}, 30);
  fill.SetSelected(1, 1);
  fill.netId = 7;
  fill.netName = "GND";
  fill.Clear();
  EXPECT_FALSE(fill.IsLive());
  EXPECT_EQ(fill.IsSelected(), 0);
  EXPECT_EQ(fill.GetNetId(), 0);  // the net goes too, so a re-set-up starts without one
  EXPECT_EQ(fill.GetNetName(), "");
  EXPECT_EQ(fill.GetRotation(), 0);
  EXPECT_EQ(fill.GetLayer(), 0);
}

TEST_F(FillTest, EditKeys) {
  struct Case {
    int key;
    Point min, max, centre;
    double rotation;
    int layer;
  };
  // The fill (0,0)-(200,100) moved by (0,0), cursor at (0,0).
  const Case cases[] = {
      {' ', {-150, 50}, {50, 150}, {-50, 100}, 90, 1},
      {'X', {-200, 0}, {0, 100}, {-100, 50}, 0, 1},
      {'Y', {0, -100}, {200, 0}, {100, -50}, 180, 1},
      {'L', {0, 0}, {200, 100}, {100, 50}, 0, 16},
      {'A', {0, 0}, {200, 100}, {100, 50}, 0, 1},
      {'D', {0, 0}, {200, 100}, {100, 50}, 0, 1},
      {0, {0, 0}, {200, 100}, {100, 50}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    Fill fill = MakeFill({0, 0}, {200, 100});
    // The empty offset leaves the key as the only change. For the space key the centre (100, 50)
    // turns about the cursor to (-50, 100), while the rectangle keeps its 200 x 100 size around it
    // and the turn goes into the rotation.
    fill.MoveAndApplyKey({}, c.key);
    ExpectPoint(fill.rect.min, c.min.x, c.min.y);
    ExpectPoint(fill.rect.max, c.max.x, c.max.y);
    ExpectPoint(fill.centre, c.centre.x, c.centre.y);
    EXPECT_NEAR(fill.GetRotation(), c.rotation, 1e-9);
    EXPECT_EQ(fill.GetLayer(), c.layer);
    // Whatever the key, the bounds are those of the new turned corners.
    std::vector<Point> corners;
    fill.GetCorners(corners);
    double minX = corners[0].x, maxY = corners[0].y;
    for (const Point& p : corners) {
      minX = std::min(minX, p.x);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(fill.bounds.min.x, minX, 1e-6);
    EXPECT_NEAR(fill.bounds.max.y, maxY, 1e-6);
  }

  Fill moved = MakeFill({0, 0}, {200, 100});
  // Offset and key both take effect in one call: the centre goes to (100 + 10, 50 - 5) and the
  // layer changes too.
  moved.MoveAndApplyKey({10, -5}, 'L');
  ExpectPoint(moved.rect.min, 10, -5);
  ExpectPoint(moved.centre, 110, 45);
  EXPECT_EQ(moved.GetLayer(), 16);
}

TEST_F(FillTest, RotationFoldsIntoRange) {
  struct Case {
    double start, turn, want;
  };
  // 300 + 90 = 390 folds to 30 and 10 - 90 = -80 folds to 280, but a sum of exactly 360 stays 360
  // and does not become 0.
  for (const Case& c : {Case{300, 90, 30}, Case{10, -90, 280}, Case{270, 90, 360}, Case{0, 0, 0}}) {
    Fill fill = MakeFill({0, 0}, {20, 10}, c.start);
    fill.Rotate(c.turn, {0, 0});
    EXPECT_NEAR(fill.GetRotation(), c.want, 1e-9) << c.start << " + " << c.turn;
  }
  Fill cleared = MakeFill({0, 0}, {20, 10}, 10);
  cleared.Clear();
  // Turning a cleared fill has no effect, so the rotation stays at the 0 that Clear left.
  cleared.Rotate(90, {0, 0});
  EXPECT_EQ(cleared.GetRotation(), 0);
}

// A mirror image turns the other way round; keeping the rotation would give a
// different shape for angles that are not multiples of 90.
TEST_F(FillTest, MirrorReversesTheRotation) {
  struct Case {
    double rotation, want;
  };
  // The wanted angle is 360 minus the old one, for example 360 - 200 = 160, with 0 staying 0.
  for (const Case& c : {Case{30, 330}, Case{0, 0}, Case{90, 270}, Case{200, 160}, Case{360, 0}}) {
    SCOPED_TRACE(c.rotation);
    Fill fill = MakeFill({10, 0}, {30, 20}, c.rotation);
    std::vector<Point> before;
    fill.GetCorners(before);
    fill.Mirror({0, 0});
    ExpectPoint(fill.rect.min, -30, 0);
    ExpectPoint(fill.rect.max, -10, 20);
    ExpectPoint(fill.centre, -20, 10);
    EXPECT_NEAR(fill.GetRotation(), c.want, 1e-9);
    // Every turned corner is the mirror image of a corner before.
    std::vector<Point> after;
    fill.GetCorners(after);
    for (const Point& p : before) {
      bool found = false;
      // Mirroring about x = 0 negates x and keeps y. The search accepts a match at any index
      // because a mirror image reverses the order of the corners.
      for (const Point& q : after) found = found || (std::abs(q.x + p.x) < 1e-6 && std::abs(q.y - p.y) < 1e-6);
      EXPECT_TRUE(found) << p.x << "," << p.y;
    }
  }
}

TEST_F(FillTest, HitTestInTheTurnedFrame) {
  Fill square = MakeFill({0, 0}, {100, 100});
  EXPECT_EQ(square.HitTest({100, 50}), 1);  // on the edge
  // The second argument widens the hit area: 104 is 4 outside the edge and within 5, while 106 is
  // 6 outside.
  EXPECT_EQ(square.HitTest({104, 50}, 5), 1);
  EXPECT_EQ(square.HitTest({106, 50}, 5), 0);

  Fill diamond = MakeFill({0, 0}, {100, 100}, 45);
  EXPECT_EQ(diamond.HitTest({-15, 50}), 1);  // inside the turned edge, outside the unturned square
  // (2, 2) is about 67.9 from the centre along the diagonal, and the turned edge there is only 50
  // away.
  EXPECT_EQ(diamond.HitTest({2, 2}), 0);     // an unturned corner the turn moved away

  gSettings.display.fillHidden = 1;
  EXPECT_EQ(square.HitTest({50, 50}), 0);
  EXPECT_EQ(square.SelectInRect({-10, -10}, {200, 200}), 0);
  // Shown again first, so that the hidden layer alone accounts for the last miss.
  gSettings.display.fillHidden = 0;
  SetLayerVisible(1, 0);
  EXPECT_EQ(square.HitTest({50, 50}), 0);
}

TEST_F(FillTest, SelectInRect) {
  Fill fill = MakeFill({10, 10}, {20, 20});
  // The area covers only part of the fill, which counts only when the outside flag is given.
  EXPECT_EQ(fill.SelectInRect({0, 0}, {15, 15}), 0);
  EXPECT_EQ(fill.SelectInRect({0, 0}, {15, 15}, 1), 1);  // outside flag
  EXPECT_EQ(fill.IsSelected(), 1);
  EXPECT_EQ(fill.SelectInRect({0, 0}, {30, 30}, 0, 1), 1);  // deselect
  EXPECT_EQ(fill.IsSelected(), 0);
}

TEST_F(FillTest, DrawsBodyRimAndHiddenNothing) {
  const std::uint32_t layerColour = LayerColor(1);
  Fill fill = MakeFill({20, 20}, {80, 80});
  fill.Draw(kDrawTargetElement, {});
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), layerColour);

  fill.SetSelected(1, 1);
  fill.Draw(kDrawTargetElement, {});
  // The selection colour replaces the body's colour, while the rim keeps that of the layer.
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), 0xE080u);
  EXPECT_EQ(gElementCanvas.ReadPixel(20, 49), layerColour);  // left rim

  // The earlier draws left pixels lit, which would hide whether the hidden fill draws anything.
  gElementCanvas.Clear();
  gSettings.display.fillHidden = 1;
  fill.Draw(kDrawTargetElement, {});
  EXPECT_EQ(CountNonBlack(gElementCanvas), 0);
}

TEST_F(FillTest, OutlineModeDrawsOnlyTheEdge) {
  Fill fill = MakeFill({20, 20}, {80, 80});
  DrawArgs outline;
  outline.outline = 1;
  fill.Draw(kDrawTargetElement, outline);
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), 0u);
  EXPECT_EQ(gElementCanvas.ReadPixel(20, 49), LayerColor(1));
}

TEST_F(FillTest, DrawSelectionTwiceRestoresTheCanvas) {
  Fill fill = MakeFill({20, 20}, {80, 80}, 30);
  gOutputCanvas.Clear();
  fill.DrawSelection();
  // Without this check the test would also pass if DrawSelection drew nothing at all.
  EXPECT_GT(CountNonBlack(gOutputCanvas), 0);
  fill.DrawSelection();
  EXPECT_EQ(CountNonBlack(gOutputCanvas), 0);
}

TEST_F(FillTest, AreaSelectionTakesTheCornersInEitherOrder) {
  // The pairs reverse both axes, then y alone, then x alone.
  const std::pair<Point, Point> corners[] = {{{50, 50}, {0, 0}}, {{0, 50}, {50, 0}}, {{50, 0}, {0, 50}}};
  for (const auto& [a, b] : corners) {
    // A new fill for each pair keeps a selection made in one pass from satisfying the next.
    Fill fill = MakeFill({10, 10}, {40, 40});
    EXPECT_EQ(fill.SelectInRect(a, b), 1) << a.x << ", " << a.y;
    EXPECT_EQ(fill.IsSelected(), 1);
  }
}

}  // namespace
}  // namespace drelk
