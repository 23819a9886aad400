#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace drelk {
namespace {

TEST(Geometry, ConstantsAreTheTenDecimalValues) {
  Geometry g;
  EXPECT_EQ(g.DegToRad(180.0), 3.1415926535);
  EXPECT_NE(g.DegToRad(180.0), M_PI);
  EXPECT_EQ(g.RadToDeg(3.1415926535), 180.0);
  EXPECT_EQ(g.DegToRad(90.0), (90.0 * 3.1415926535) / 180.0);
  EXPECT_EQ(g.Difference(3.0, 10.0), 7.0);
  // No guard: a vertical pair divides by zero.
  EXPECT_TRUE(std::isinf(g.Slope(1.0, 0.0, 1.0, 5.0)));
}

TEST(Geometry, VectorAngleCasesAndTolerance) {
  Geometry g;
  struct {
    double x2, y2;
    double expected;
  } cases[] = {
      {0.0, 0.0, 0.0},                                   // coincident
      {10.0, 0.0, 0.0},                                  // right
      {10.0, 10.0, std::atan(1.0)},                      // up and right
      {0.0, 10.0, 1.57079632675},                        // up
      {-10.0, 10.0, std::atan(-1.0) + 3.1415926535},     // up and left
      {-10.0, 0.0, 3.1415926535},                        // left
      {-10.0, -10.0, std::atan(1.0) + 3.1415926535},     // down and left
      {0.0, -10.0, 4.71238898025},                       // down
      {10.0, -10.0, std::atan(-1.0) + 6.283185307},      // down and right
      // Differences up to 1e-7 count as zero.
      {10.0, 1e-8, 0.0},
      {10.0, -1e-7, 0.0},
      {1e-7, 10.0, 1.57079632675},
      {-1e-8, -10.0, 4.71238898025},
      {1e-8, 1e-8, 0.0},
      // Just past the tolerance the slope decides.
      {10.0, 2e-7, std::atan(2e-7 / 10.0)},
      {10.0, -2e-7, std::atan(-2e-7 / 10.0) + 6.283185307},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.VectorAngle(0.0, 0.0, c.x2, c.y2), c.expected) << c.x2 << ", " << c.y2;
  }
  // Only the difference matters.
  EXPECT_EQ(g.VectorAngle(5.0, 5.0, 5.0, 15.0), 1.57079632675);
}

TEST(Geometry, NearestPointTakesTheEarliestWithinTolerance) {
  Geometry g;
  const Point p{0.0, 0.0};
  Point r = g.NearestPoint(p, {{10.0, 0.0}, {0.0, -5.0}, {5.0, 0.0}});
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, -5.0);
  // 5.00000005 is within 1e-7 of 5: the earlier point wins.
  r = g.NearestPoint(p, {{0.0, 5.00000005}, {5.0, 0.0}});
  EXPECT_EQ(r.y, 5.00000005);
  r = g.NearestPoint(p, {});
  EXPECT_EQ(r.x, 0.0);
  EXPECT_EQ(r.y, 0.0);
}

TEST(Geometry, LineIntersection) {
  Geometry g;
  Point out{99.0, 99.0};
  EXPECT_EQ(g.LineIntersection({1, 0, 0}, {0, 1, 0}, &out), 1);
  EXPECT_EQ(out.x, 0.0);
  EXPECT_EQ(out.y, 0.0);
  EXPECT_EQ(g.LineIntersection({1, 1, -10}, {1, -1, 0}, &out), 1);
  EXPECT_EQ(out.x, 5.0);
  EXPECT_EQ(out.y, 5.0);

  out = Point{99.0, 99.0};
  EXPECT_EQ(g.LineIntersection({1, 0, 0}, {2, 0, 5}, &out), 0);  // parallel
  EXPECT_EQ(g.LineIntersection({1, 0, 0}, {2, 0, 0}, &out), 0);  // coincident
  EXPECT_EQ(g.LineIntersection({0, 0, 5}, {1, 0, 0}, &out), 0);  // degenerate
  EXPECT_EQ(g.LineIntersection({1, 0, 0}, {0, 0, 5}, &out), 0);
  EXPECT_EQ(out.x, 99.0);  // untouched on failure
}

TEST(Geometry, AngleBetweenDoesNotTellTheTurnOrObtuseAngles) {
  Geometry g;
  EXPECT_EQ(g.AngleBetween({1, 0}, {0, 1}), 1.57079632675);
  EXPECT_EQ(g.AngleBetween({1, 0}, {0, -1}), 1.57079632675);
  EXPECT_EQ(g.AngleBetween({1, 0}, {1, 1}), std::atan(1.0));
  EXPECT_EQ(g.AngleBetween({1, 0}, {-1, 1}), std::atan(-1.0));
  EXPECT_EQ(g.AngleBetween({1, 0}, {2, 0}), 0.0);
  EXPECT_EQ(g.AngleBetween({0, 1e-8}, {0, 1}), 0.0);  // zero vector
}

TEST(Geometry, PerpendicularFootAndDistance) {
  Geometry g;
  struct {
    Point r;
    Point foot;
  } cases[] = {
      {{10, 0}, {5, 0}},    // horizontal line
      {{0, 10}, {0, 5}},    // vertical line
      {{10, 10}, {5, 5}},   // point on a sloped line
      {{10, 5}, {6, 3}},    // sloped line, point off it
  };
  for (const auto& c : cases) {
    const Point f = g.PerpendicularFoot({5, 5}, {0, 0}, c.r);
    EXPECT_NEAR(f.x, c.foot.x, 1e-12) << c.r.x << ", " << c.r.y;
    EXPECT_NEAR(f.y, c.foot.y, 1e-12) << c.r.x << ", " << c.r.y;
  }
  EXPECT_EQ(g.PointDistance({1, 1}, {4, 5}), 5.0);
  EXPECT_EQ(g.PointDistance({4, 5}, {1, 1}), 5.0);
}

// A track a few ten-millionths of a mil off vertical (what turns and moves
// leave in its ends), far out on the board: its slope is some 1e10, and the
// foot must still lie where the perpendicular meets it, not slid along it by
// the slope times the rounding of x.
TEST(Geometry, PerpendicularFootOnALineAHairOffVertical) {
  Geometry g;
  const Point q{42514.999999536536, 8453.000000128806};
  const Point r{42514.999999837964, 15167.000000128806};
  const Point f = g.PerpendicularFoot({42499.0, 15160.372583002021}, q, r);
  EXPECT_NEAR(f.x, 42515.0, 1e-6);
  EXPECT_NEAR(f.y, 15160.372583002021, 1e-6);
}

TEST(Geometry, RotatePointCounterClockwiseAboutTheCentre) {
  Geometry g;
  Point r = g.RotatePoints({10, 0}, 90.0, {0, 0});
  EXPECT_NEAR(r.x, 0.0, 1e-9);
  EXPECT_NEAR(r.y, 10.0, 1e-9);
  r = g.RotatePoints({10, 5}, -90.0, {5, 5});
  EXPECT_NEAR(r.x, 5.0, 1e-9);
  EXPECT_NEAR(r.y, 0.0, 1e-9);
  r = g.RotatePoints({10, 5}, 180.0, {5, 5});
  EXPECT_NEAR(r.x, 0.0, 1e-9);
  EXPECT_NEAR(r.y, 5.0, 1e-9);
  r = g.RotatePoints({3.25, -7.5}, 0.0, {100, 200});
  EXPECT_EQ(r.x, 3.25);
  EXPECT_EQ(r.y, -7.5);
}

TEST(Geometry, MirrorPointX) {
  Geometry g;
  Point m = g.MirrorPointX({3, 4}, {1, 0});
  EXPECT_EQ(m.x, -1.0);
  EXPECT_EQ(m.y, 4.0);
  m = g.MirrorPointX({-1, 4}, {1, 7});
  EXPECT_EQ(m.x, 3.0);
  EXPECT_EQ(m.y, 4.0);
  m = g.MirrorPointX({1.00000005, 4}, {1, 0});  // on the axis within tolerance
  EXPECT_EQ(m.x, 1.00000005);
}

TEST(Geometry, DirectionCodeWithAndWithoutFold) {
  Geometry g;
  struct {
    Point p;
    int code;
    int folded;
  } cases[] = {
      {{-5, 0}, 5, 1}, {{-5, -5}, 1, 1}, {{0, -5}, 6, 2}, {{5, -5}, 2, 2},
      {{5, 0}, 7, 3},  {{5, 5}, 3, 3},   {{0, 5}, 8, 4},  {{-5, 5}, 4, 4},
      {{0, 0}, 0, 0},  {{1e-8, -1e-8}, 0, 0}, {{5, 1e-7}, 7, 3},
  };
  const Point q{0, 0};
  for (const auto& c : cases) {
    EXPECT_EQ(g.DirectionCode(c.p, q), c.code) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(g.DirectionCode(c.p, q, 1), c.folded) << c.p.x << ", " << c.p.y;
  }
  EXPECT_EQ(g.DirectionCode({10, 12}, {10, 2}), 8);  // relative to the reference
}

TEST(Geometry, VectorArithmetic) {
  Geometry g;
  const Point s = g.VectorAdd({1, 2}, {3, 5});
  const Point d = g.VectorSub({1, 2}, {3, 5});
  EXPECT_EQ(s.x, 4.0);
  EXPECT_EQ(s.y, 7.0);
  EXPECT_EQ(d.x, -2.0);
  EXPECT_EQ(d.y, -3.0);
  EXPECT_EQ(g.CrossProduct({1, 2}, {3, 5}), 1.0 * 5 - 3.0 * 2);
}

}  // namespace
}  // namespace drelk
