/*
 * Checks how an arc is set up, from angles or from points, and what is derived from that: end
 * points, midpoint, sweep and bounding box. Angles run counterclockwise in degrees, an end at 0 is
 * stored as 360, and equal angles mean a full circle. The tests also cover the life of an arc:
 * set-up is refused for a live arc until Clear is called, and a copy can be changed without
 * touching its source.
 */
#include "elements/primitive/arc.h"

#include <gtest/gtest.h>

#include "core/layer_table.h"
#include "core/settings_record.h"
#include "tests/support/fresh_layers.h"

namespace drelk {
namespace {

constexpr double kNear = 1e-4;

void ExpectPoint(const Point& p, double x, double y) {
  EXPECT_NEAR(p.x, x, kNear);
  EXPECT_NEAR(p.y, y, kNear);
}

class ArcTest : public test::FreshLayersTest {};

TEST_F(ArcTest, SetUpFromAnglesGivesPointsSweepAndBox) {
  // The end angle has its own expected value because it isn't always stored as given: 0 becomes
  // 360, and the equal angles 90 and 90 become the circle 0..360, whose ends both lie at (10, 0).
  const struct {
    const char* name;
    Point centre;
    double radius, start, end, width;
    Point startPoint, endPoint;
    double sweep, storedEnd;
    Bounds box;
  } cases[] = {
      {"quarter", {0, 0}, 100, 0, 90, 10, {100, 0}, {0, 100}, 90, 90,
       {{-5, -5}, {105, 105}, {110, 110}}},
      {"across zero", {0, 0}, 100, 350, 10, 0, {98.4808, -17.3648}, {98.4808, 17.3648}, 20, 10,
       {{98.4808, -17.3648}, {100, 17.3648}, {1.5192, 34.7296}}},
      {"circle", {1000, 1000}, 50, 0, 360, 4, {1050, 1000}, {1050, 1000}, 360, 360,
       {{948, 948}, {1052, 1052}, {104, 104}}},
      {"equal angles", {0, 0}, 10, 90, 90, 0, {10, 0}, {10, 0}, 360, 360,
       {{-10, -10}, {10, 10}, {20, 20}}},
      {"ends at zero", {0, 0}, 10, 270, 0, 0, {0, -10}, {10, 0}, 90, 360,
       {{0, -10}, {10, 0}, {10, 10}}},
      // Half circle over the top: both ends on the x axis, the top from the circle.
      {"upper half", {0, 0}, 10, 0, 180, 2, {10, 0}, {-10, 0}, 180, 180,
       {{-11, -1}, {11, 11}, {22, 12}}},
      // Three quarters from 90 round to 0: only the top-right stays with the ends.
      {"three quarters", {0, 0}, 10, 90, 0, 0, {0, 10}, {10, 0}, 270, 360,
       {{-10, -10}, {10, 10}, {20, 20}}},
  };
  // The box covers the end points plus each axis extreme the arc passes, grown by half the width.
  // In "across zero" the ends reach x = 98.4808, but the arc passes angle 0, so the maximum is
  // 100.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arc arc;
    ASSERT_EQ(arc.SetUp(c.centre, c.width, 1, c.radius, c.start, c.end), 1);
    ExpectPoint(arc.startPoint, c.startPoint.x, c.startPoint.y);
    ExpectPoint(arc.endPoint, c.endPoint.x, c.endPoint.y);
    EXPECT_NEAR(arc.sweep, c.sweep, kNear);
    EXPECT_NEAR(arc.endAngle, c.storedEnd, kNear);
    ExpectPoint(arc.bounds.min, c.box.min.x, c.box.min.y);
    ExpectPoint(arc.bounds.max, c.box.max.x, c.box.max.y);
    ExpectPoint(arc.bounds.size, c.box.size.x, c.box.size.y);
    EXPECT_TRUE(arc.IsLive());
    EXPECT_EQ(arc.GetKind(), "FA");
    EXPECT_EQ(arc.GetId(), 0);
  }
}

TEST_F(ArcTest, MidPointHalfwayAlongTheArc) {
  Arc quarter;
  ASSERT_EQ(quarter.SetUp({0, 0}, 10, 1, 100, 0, 90), 1);
  // Halfway is 45 degrees, and 100 * cos 45 = 70.7107 for both coordinates. Handle 3 gives the
  // same point.
  ExpectPoint(quarter.midPoint, 70.7107, 70.7107);
  ExpectPoint(quarter.GetPoint(3), 70.7107, 70.7107);
  ExpectPoint(quarter.GetPoint(1), 100, 0);
  ExpectPoint(quarter.GetPoint(2), 0, 100);
  // 7 is not one of the three handles and gives (0, 0), which for this arc is also the centre.
  ExpectPoint(quarter.GetPoint(7), 0, 0);

  Arc acrossZero;
  ASSERT_EQ(acrossZero.SetUp({0, 0}, 0, 1, 100, 350, 10), 1);
  // Halfway between 350 and 10 is angle 0. A plain average of the two would give 180 and the point
  // (-100, 0).
  ExpectPoint(acrossZero.midPoint, 100, 0);
}

TEST_F(ArcTest, BoxesAwayFromTheOriginAndInNegativeCoordinates) {
  // The same quarter shifted far into negative space keeps its shape.
  Arc arc;
  ASSERT_EQ(arc.SetUp({-5000, -3000}, 10, 1, 100, 0, 90), 1);
  // Half the width comes off the centre at the low side, and radius plus half the width is added
  // at the high side: -5000 + 105 = -4895. A maximum that started from 0 instead of the arc's own
  // points would stay at 0 here.
  ExpectPoint(arc.bounds.min, -5005, -3005);
  ExpectPoint(arc.bounds.max, -4895, -2895);
}

TEST_F(ArcTest, SweepFromAnglesAlone) {
  const struct {
    double start, end, sweep;
  } cases[] = {{270, 0, 90}, {0, 360, 360}, {0, 720, 360}, {-90, 90, 180},
               // Equal angles, as a file may keep them, are the whole circle
               // that every other reading of the arc makes of them.
               {30, 30, 360}};
  for (const auto& c : cases) {
    Arc arc;
    // The angles are written straight into the fields, so ComputeSweep has to cope with values
    // SetUp has not adjusted, such as -90 or 720.
    arc.startAngle = c.start;
    arc.endAngle = c.end;
    arc.ComputeSweep();
    EXPECT_NEAR(arc.sweep, c.sweep, 1e-9) << c.start << " -> " << c.end;
  }
}

TEST_F(ArcTest, SetUpRefusals) {
  Arc arc;
  // A radius this close to zero is refused whatever its sign, whereas 2e-7 further down is
  // accepted.
  EXPECT_EQ(arc.SetUp({0, 0}, 1, 1, 0.5e-7, 0, 90), 0);
  EXPECT_EQ(arc.SetUp({0, 0}, 1, 1, -0.5e-7, 0, 90), 0);
  EXPECT_FALSE(arc.IsLive());
  // Layer numbers 0 and 35 are refused by SetUp, and 35 by SetUpFromPoints too.
  EXPECT_EQ(arc.SetUp({0, 0}, 1, 0, 10, 0, 90), 0);
  EXPECT_EQ(arc.SetUp({0, 0}, 1, 35, 10, 0, 90), 0);
  EXPECT_EQ(arc.SetUpFromPoints({0, 0}, 1, 35, {10, 0}, {0, 10}), 0);

  // Confirms that layer 2 starts out unused. Otherwise the check after the set-up would prove
  // nothing.
  ASSERT_EQ(gLayerTable[2 - 1].inUse, 0);
  gLayerTable[2 - 1].visible = 0;
  // A successful set-up also marks the layer as used and makes it visible, even though it was
  // hidden just before.
  EXPECT_EQ(arc.SetUp({0, 0}, 1, 2, 2e-7, 0, 90), 1);
  EXPECT_EQ(gLayerTable[2 - 1].inUse, 1);
  EXPECT_EQ(gLayerTable[2 - 1].visible, 1);

  // A live arc is left alone until cleared.
  EXPECT_EQ(arc.SetUp({5, 5}, 3, 1, 50, 10, 20), 0);
  EXPECT_EQ(arc.SetUpFromPoints({5, 5}, 3, 1, {10, 0}, {0, 10}), 0);
  // Layer and radius still come from the first set-up, so the refused calls left them unchanged.
  EXPECT_EQ(arc.GetLayer(), 2);
  EXPECT_DOUBLE_EQ(arc.radius, 2e-7);
  arc.Clear();
  EXPECT_EQ(arc.SetUp({5, 5}, 3, 1, 50, 10, 20), 1);
}

TEST_F(ArcTest, SetUpFromPoints) {
  Arc arc;
  // The radius is the distance from the centre to the given points, and the angles are their
  // directions: (0, 100) is at 90 and (-100, 0) at 180.
  ASSERT_EQ(arc.SetUpFromPoints({0, 0}, 2, 1, {0, 100}, {-100, 0}), 1);
  EXPECT_NEAR(arc.radius, 100, 1e-9);
  EXPECT_NEAR(arc.startAngle, 90, 1e-6);
  EXPECT_NEAR(arc.endAngle, 180, 1e-6);
  EXPECT_NEAR(arc.sweep, 90, 1e-6);
  // The given points are kept as they are.
  EXPECT_EQ(arc.startPoint.x, 0.0);
  EXPECT_EQ(arc.endPoint.y, 0.0);

  Arc circle;
  // The same point for start and end means the full circle, not an arc of no length.
  ASSERT_EQ(circle.SetUpFromPoints({0, 0}, 2, 1, {100, 0}, {100, 0}), 1);
  EXPECT_EQ(circle.startAngle, 0.0);
  EXPECT_EQ(circle.endAngle, 360.0);
  EXPECT_EQ(circle.sweep, 360.0);

  // Directions below the x axis come out in 180..360.
  Arc lower;
  // Seen from the centre (10, 10), the start lies straight below, at 270, and the end straight to
  // the right, at 0.
  ASSERT_EQ(lower.SetUpFromPoints({10, 10}, 0, 1, {10, 0}, {20, 10}), 1);
  EXPECT_NEAR(lower.startAngle, 270, 1e-6);
  EXPECT_NEAR(lower.endAngle, 360, 1e-6);  // an end at 0 is kept as 360
  EXPECT_NEAR(lower.sweep, 90, 1e-6);
}

TEST_F(ArcTest, ClearLeavesAnEmptyDeadArc) {
  Arc arc;
  // Before clearing, the ends are at (40, 40) and (30, 50), so the zeros below can only come from
  // Clear.
  ASSERT_EQ(arc.SetUp({30, 40}, 2, 1, 10, 0, 90), 1);
  arc.SetSelected(1, 1);
  arc.Clear();
  EXPECT_FALSE(arc.IsLive());
  EXPECT_EQ(arc.IsSelected(), 0);
  ExpectPoint(arc.startPoint, 0, 0);
  ExpectPoint(arc.endPoint, 0, 0);
  EXPECT_EQ(arc.radius, 0.0);
  EXPECT_EQ(arc.GetKind(), "");
}

TEST_F(ArcTest, ReferencePointIsTheNearerEndEndWinsTies) {
  Arc arc;
  ASSERT_EQ(arc.SetUp({0, 0}, 2, 1, 100, 0, 180), 1);
  gSettings.cursor.position = {0, 0};  // equally far from both ends
  // The call returns the chosen end and also moves the cursor there, so both are checked.
  Point p = arc.TakeReferencePoint();
  ExpectPoint(p, -100, 0);
  ExpectPoint(gSettings.cursor.position, -100, 0);

  // About 11 from the end at (100, 0) and about 190 from the other.
  gSettings.cursor.position = {90, 5};
  p = arc.TakeReferencePoint();
  ExpectPoint(p, 100, 0);
  ExpectPoint(gSettings.cursor.position, 100, 0);
}

TEST_F(ArcTest, CopySharesNothing) {
  Arc arc;
  ASSERT_EQ(arc.SetUp({0, 0}, 2, 1, 100, 0, 90), 1);
  std::unique_ptr<Element> copy = arc.Copy();
  // The copy comes back as an Element; the cast shows that it is still an Arc and gives access to
  // its fields.
  auto* copied = dynamic_cast<Arc*>(copy.get());
  ASSERT_NE(copied, nullptr);
  copied->centre.x = 55;
  copied->startPoint.y = 77;
  EXPECT_EQ(arc.centre.x, 0.0);
  EXPECT_EQ(arc.startPoint.y, 0.0);
  EXPECT_EQ(copied->radius, 100.0);

  // The record is taken from the source after the copy was changed, and it still holds the
  // source's own values.
  const ArcRecord record = arc.GetArcRecord();
  EXPECT_EQ(record.layer, 1);
  EXPECT_EQ(record.radius, 100.0);
  EXPECT_EQ(record.sweep, 90.0);
  ExpectPoint(record.endPoint, 0, 100);
}

}  // namespace
}  // namespace drelk
