#include "core/geometry_ex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/primitive/arc_record.h"
#include "elements/primitive/pad_record.h"
#include "elements/primitive/via_record.h"

namespace drelk {
namespace {

Bounds Box(double x1, double y1, double x2, double y2) {
  Bounds b;
  b.min = Point{x1, y1};
  b.max = Point{x2, y2};
  b.size = Point{x2 - x1, y2 - y1};
  return b;
}

LineSegment Segment(Point start, Point end, double width, int layer) {
  LineSegment s;
  s.start = start;
  s.end = end;
  s.width = width;
  s.layer = layer;
  return s;
}

Point OnCircle(double radius, double degrees) {
  const double t = degrees * 3.14159265358979 / 180.0;
  return Point{radius * std::cos(t), radius * std::sin(t)};
}

TEST(GeometryEx, PointNearSegmentTolerancesAndFoot) {
  GeometryEx g;
  const Point a{0, 0};
  const Point b{100, 0};
  Point foot{};
  // A zero tolerance becomes 0.00001.
  EXPECT_EQ(g.PointNearSegment({50, 0}, a, b, 0.0, &foot), 1);
  EXPECT_EQ(g.PointNearSegment({50, 0.000009}, a, b, 0.0), 1);
  EXPECT_EQ(g.PointNearSegment({50, 0.0001}, a, b, 0.0), 0);
  // Exactly at the tolerance counts as near.
  EXPECT_EQ(g.PointNearSegment({50, 5}, a, b, 5.0), 1);
  EXPECT_EQ(g.PointNearSegment({50, 5.001}, a, b, 5.0), 0);
  // Beyond an end: not near however close; the foot is written anyway.
  foot = Point{};
  EXPECT_EQ(g.PointNearSegment({100.5, 0}, a, b, 5.0, &foot), 0);
  EXPECT_EQ(foot.x, 100.5);
  EXPECT_EQ(foot.y, 0.0);
  // Reversed and sloped segments.
  EXPECT_EQ(g.PointNearSegment({50, 3}, b, a, 5.0), 1);
  EXPECT_EQ(g.PointNearSegment({5, 5}, {0, 0}, {10, 10}, 0.0, &foot), 1);
  EXPECT_NEAR(foot.x, 5.0, 1e-12);
}

TEST(GeometryEx, PointOnWideSegmentIncludesTheRoundEnds) {
  GeometryEx g;
  const Point a{0, 0};
  const Point b{100, 0};
  Point out{};
  EXPECT_EQ(g.PointOnWideSegment(a, b, {50, 4.9}, 10.0, &out), 1);
  EXPECT_EQ(out.x, 50.0);  // the foot
  EXPECT_EQ(out.y, 0.0);
  EXPECT_EQ(g.PointOnWideSegment(a, b, {50, 5.1}, 10.0), 0);
  // Past the end, within half the width of it: the end reports it.
  EXPECT_EQ(g.PointOnWideSegment(a, b, {103, 3}, 10.0, &out), 1);
  EXPECT_EQ(out.x, 100.0);
  EXPECT_EQ(out.y, 0.0);
  EXPECT_EQ(g.PointOnWideSegment(a, b, {104, 4}, 10.0), 0);  // outside the corner's round cap
}

TEST(GeometryEx, NearestSegmentEndIsStrictAndPrefersTheFirstEnd) {
  GeometryEx g;
  const Point a{0, 0};
  const Point b{10, 0};
  Point out{-1, -1};
  EXPECT_EQ(g.NearestSegmentEnd(a, b, {0, 3}, 3.0f, &out), 0);  // on the circle
  EXPECT_EQ(out.x, -1.0);
  EXPECT_EQ(g.NearestSegmentEnd(a, b, {0, 2.9}, 3.0f, &out), 1);
  EXPECT_EQ(out.x, 0.0);
  EXPECT_EQ(g.NearestSegmentEnd(a, b, {9, 1}, 3.0f, &out), 1);
  EXPECT_EQ(out.x, 10.0);
  EXPECT_EQ(g.NearestSegmentEnd(a, b, {5, 0}, 6.0f, &out), 1);  // equally far: end a
  EXPECT_EQ(out.x, 0.0);
}

TEST(GeometryEx, BoxTests) {
  GeometryEx g;
  const Bounds outer = Box(0, 0, 10, 10);
  EXPECT_EQ(g.CentredRectsOverlap(outer, Box(10, 0, 20, 10)), 1);  // shared edge
  EXPECT_EQ(g.CentredRectsOverlap(outer, Box(10.001, 0, 20, 10)), 0);
  EXPECT_EQ(g.CentredRectsOverlap(outer, Box(5, 12, 6, 13)), 0);
  EXPECT_EQ(g.CentredRectsOverlap(outer, Box(2, 2, 3, 3)), 1);
  // The stored sizes count, not max - min.
  Bounds stale = Box(20, 0, 30, 10);
  stale.size = Point{0, 0};
  Bounds wide = Box(0, 0, 10, 10);
  wide.size = Point{40, 10};
  EXPECT_EQ(g.CentredRectsOverlap(wide, stale), 1);

  EXPECT_EQ(g.BoxInsideBox(Box(2, 2, 3, 3), outer), 1);
  EXPECT_EQ(g.BoxInsideBox(outer, outer), 1);
  EXPECT_EQ(g.BoxInsideBox(Box(5, 5, 11, 6), outer), 0);
  EXPECT_EQ(g.BoxInsideBox(Box(-1, -1, 11, 11), outer), 0);  // larger
  EXPECT_EQ(g.BoxInsideOrOverlaps(Box(5, 5, 11, 6), outer), 1);
  EXPECT_EQ(g.BoxInsideOrOverlaps(Box(15, 5, 16, 6), outer), 0);

  EXPECT_EQ(g.PointInBox({10.00000005, -0.00000005}, outer), 1);
  EXPECT_EQ(g.PointInBox({10.0000002, 5}, outer), 0);
}

TEST(GeometryEx, PointNearArcSweepsAndWrapAround) {
  GeometryEx g;
  const Point c{0, 0};
  const double r = 100.0;
  const double w = 10.0;
  auto near = [&](double start, double end, Point p) {
    return g.PointNearArc(start, end, OnCircle(r, start), OnCircle(r, end), r, c, p, w);
  };
  // 0/0 is the full circle.
  EXPECT_EQ(near(0, 0, OnCircle(100, 200)), 1);
  EXPECT_EQ(near(0, 0, OnCircle(104, 300)), 1);
  // The band is strict: its edge is outside.
  EXPECT_EQ(near(0, 0, {105, 0}), 0);
  EXPECT_EQ(near(0, 0, {0, 95}), 0);
  // Equal angles, as a record may carry them, are the full circle too.
  EXPECT_EQ(near(90, 90, OnCircle(100, 270)), 1);
  EXPECT_EQ(near(45, 45, OnCircle(103, 0)), 1);
  // A start of 360 means 0.
  EXPECT_EQ(near(360, 90, OnCircle(100, 45)), 1);
  EXPECT_EQ(near(360, 90, OnCircle(100, 180)), 0);
  // 350 to 10 sweeps through 0.
  EXPECT_EQ(near(350, 10, OnCircle(100, 5)), 1);
  EXPECT_EQ(near(350, 10, OnCircle(100, 355)), 1);
  EXPECT_EQ(near(350, 10, OnCircle(100, 180)), 0);
  EXPECT_EQ(near(350, 10, OnCircle(100, 340)), 0);
  // Counter-clockwise from start: 10 to 350 is the long way round.
  EXPECT_EQ(near(10, 350, OnCircle(100, 180)), 1);
  EXPECT_EQ(near(10, 350, OnCircle(100, 5)), 0);
  // Just outside the sweep, the round end caps still count.
  EXPECT_EQ(near(0, 90, OnCircle(100, -2)), 1);
  EXPECT_EQ(near(0, 90, OnCircle(100, 92)), 1);
  EXPECT_EQ(near(0, 90, OnCircle(100, -10)), 0);
}

TEST(GeometryEx, LinesParallel) {
  GeometryEx g;
  EXPECT_EQ(g.LinesParallel({1, 0, 0}, {2, 0, 5}), 1);
  EXPECT_EQ(g.LinesParallel({1, 0, 0}, {2, 0, 5}, 1), 1);
  EXPECT_EQ(g.LinesParallel({1, 0, 0}, {2, 0, 0}, 0), 0);  // coincident, not counted
  EXPECT_EQ(g.LinesParallel({1, 0, 0}, {2, 0, 0}, 1), 1);
  EXPECT_EQ(g.LinesParallel({1, 0, 0}, {0, 1, 0}, 1), 0);
  EXPECT_EQ(g.LinesParallel({0, 0, 1}, {0, 0, 2}, 1), 0);  // degenerate
}

struct FakeTrack {
  double angle;
  double GetAngle() const { return angle; }
};

TEST(GeometryEx, TracksParallelHasNoWrapAround) {
  GeometryEx g;
  struct {
    double a, b;
    int parallel;
  } cases[] = {
      {10, 10, 1},          {10, 10.0009, 1},     {10, 10.002, 0},
      {10, 190.0005, 1},    {190, 10, 1},         {10, 189.998, 0},
      {10, 190.002, 0},     {0.0005, 359.9995, 0}, {0, 90, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.TracksParallel(FakeTrack{c.a}, FakeTrack{c.b}), c.parallel) << c.a << " " << c.b;
  }
}

TEST(GeometryEx, SegmentsIntersect) {
  GeometryEx g;
  struct {
    Point a1, a2, b1, b2;
    int result;
  } cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 1},   // crossing
      {{0, 0}, {10, 0}, {5, 0}, {5, 10}, 1},     // T: an end on the other
      {{0, 0}, {10, 0}, {10, 0}, {20, 5}, 1},    // shared end
      {{0, 0}, {10, 0}, {11, -5}, {11, 5}, 0},   // apart
      {{0, 0}, {10, 0}, {0, 1}, {10, 1}, 0},     // parallel
      {{0, 0}, {10, 0}, {5, 0}, {20, 0}, 1},     // collinear overlapping
      {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 1},    // collinear touching
      {{0, 0}, {10, 0}, {20, 0}, {30, 0}, 0},    // collinear but separate
      {{30, 0}, {20, 0}, {10, 0}, {0, 0}, 0},
      {{0, 0}, {0, 10}, {0, 20}, {0, 30}, 0},
      {{0, 0}, {10, 10}, {20, 20}, {30, 30}, 0},
      {{0, 0}, {10, 0}, {10.00000005, 0}, {20, 0}, 1},  // within the slack
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g.SegmentsIntersect(c.a1, c.a2, c.b1, c.b2), c.result)
        << c.a1.x << "," << c.a1.y << " " << c.a2.x << "," << c.a2.y << " / " << c.b1.x << ","
        << c.b1.y << " " << c.b2.x << "," << c.b2.y;
  }
}

TEST(GeometryEx, SegmentTouchesBox) {
  GeometryEx g;
  const Bounds box = Box(0, 0, 10, 10);
  EXPECT_EQ(g.SegmentTouchesBox(Segment({5, 5}, {50, 50}, 0, 1), box), 1);     // end inside
  EXPECT_EQ(g.SegmentTouchesBox(Segment({-5, 5}, {15, 5}, 0, 1), box), 1);    // through
  EXPECT_EQ(g.SegmentTouchesBox(Segment({-5, 15}, {15, 15}, 0, 1), box), 0);  // above
  // On the line of a diagonal but beyond the box.
  EXPECT_EQ(g.SegmentTouchesBox(Segment({20, 20}, {30, 30}, 0, 1), box), 0);
  EXPECT_EQ(g.SegmentTouchesBox(Segment({-10, 20}, {-20, 30}, 0, 1), box), 0);
}

TEST(GeometryEx, WideSegmentsTouch) {
  GeometryEx g;
  const LineSegment a = Segment({0, 0}, {100, 0}, 10, 1);
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({0, 10}, {100, 10}, 10, 1), 0), 1);
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({0, 10.01}, {100, 10.01}, 10, 1), 0), 0);
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({0, 5}, {100, 5}, 10, 2), 0), 0);  // other layer
  // Half the clearance is added to the centre-line distance.
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({0, 12}, {100, 12}, 10, 1), 4), 1);
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({0, 12.01}, {100, 12.01}, 10, 1), 4), 0);
  // Ends far from the other track but the centre lines cross.
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({50, -50}, {50, 50}, 1, 1), 0), 1);
  // End to end along one line.
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({109, 0}, {200, 0}, 10, 1), 0), 1);
  EXPECT_EQ(g.WideSegmentsTouch(a, Segment({110.5, 0}, {200, 0}, 10, 1), 0), 0);
  EXPECT_EQ(g.WideSegmentsTouch(Segment({0, 0}, {10, 0}, 1, 1),
                                Segment({100, 0}, {110, 0}, 1, 1), 0),
            0);
}

TEST(GeometryEx, WideSegmentTouchesVia) {
  GeometryEx g;
  ViaRecord via;
  via.diameter = 20;
  via.startLayer = 1;
  via.endLayer = 16;
  // Reach (10 + 20 + 10) / 2 = 20 from the centre line.
  via.centre = Point{50, 20};
  EXPECT_EQ(g.WideSegmentTouchesCircle(Segment({0, 0}, {100, 0}, 10, 16), via, 10), 1);
  EXPECT_EQ(g.WideSegmentTouchesCircle(Segment({0, 0}, {100, 0}, 10, 1), via, 10), 1);
  EXPECT_EQ(g.WideSegmentTouchesCircle(Segment({0, 0}, {100, 0}, 10, 17), via, 10), 0);
  via.centre = Point{50, 20.01};
  EXPECT_EQ(g.WideSegmentTouchesCircle(Segment({0, 0}, {100, 0}, 10, 1), via, 10), 0);
  via.startLayer = 2;
  via.centre = Point{50, 0};
  EXPECT_EQ(g.WideSegmentTouchesCircle(Segment({0, 0}, {100, 0}, 10, 1), via, 0), 0);
}

ArcRecord ArcOf(double radius, double width, double startAngle, double endAngle, int layer = 1) {
  ArcRecord arc;
  arc.layer = layer;
  arc.width = width;
  arc.radius = radius;
  arc.startAngle = startAngle;
  arc.endAngle = endAngle;
  arc.startPoint = OnCircle(radius, startAngle);
  arc.endPoint = OnCircle(radius, endAngle);
  return arc;
}

// A 10 mil segment and a 10 mil arc of radius 100 round (0, 0), clearance
// 10: the centre lines may come no nearer than 15, as two such tracks.
TEST(GeometryEx, WideSegmentTouchesArcWhereverTheyMeet) {
  GeometryEx g;
  const ArcRecord circle = ArcOf(100, 10, 0, 360);
  const ArcRecord quarter = ArcOf(100, 10, 0, 90);
  const ArcRecord acrossZero = ArcOf(100, 10, 350, 10);
  const struct {
    const char* what;
    const ArcRecord& arc;
    Point a, b;
    int touches;
  } cases[] = {
      {"circle: crossing the band in its middle", circle, {-200, 0}, {200, 0}, 1},
      {"circle: from outside, ending at the centre", circle, {0, -200}, {0, 0}, 1},
      {"circle: ending inside the circle, in the band", circle, {0, 0}, {90, 0}, 1},
      {"circle: inside, short of the band", circle, {-50, 0}, {50, 0}, 0},
      {"circle: a chord just inside the band's reach", circle, {-10, 85}, {10, 85}, 1},
      {"circle: a chord inside, beyond reach", circle, {-10, 84}, {10, 84}, 0},
      {"circle: passing outside within reach", circle, {-200, 115}, {200, 115}, 1},
      {"circle: passing outside beyond reach", circle, {-200, 115.01}, {200, 115.01}, 0},
      {"circle: on another layer", ArcOf(100, 10, 0, 360, 2), {-200, 0}, {200, 0}, 0},
      {"quarter: crossing the band in its middle", quarter, {0, 0}, {200, 200}, 1},
      {"quarter: crossing in its middle from far off", quarter, {-300, 80}, {300, 80}, 1},
      {"quarter: ending in the band", quarter, {0, 0}, {70, 70}, 1},
      {"quarter: ending inside the circle, short of it", quarter, {0, 0}, {60, 60}, 0},
      {"quarter: crossing the circle where the arc is not", quarter, {-200, -50}, {200, -50}, 0},
      {"quarter: passing beyond its start within reach", quarter, {-200, -15}, {200, -15}, 1},
      {"quarter: passing beyond its start out of reach", quarter, {-200, -15.01}, {200, -15.01}, 0},
      {"quarter: passing beyond its end within reach", quarter, {-15, -200}, {-15, 200}, 1},
      {"quarter: passing beyond its end out of reach", quarter, {-15.01, -200}, {-15.01, 200}, 0},
      {"quarter: tangent outside its middle within reach", quarter, {0, 162.6}, {162.6, 0}, 1},
      {"quarter: tangent outside its middle beyond reach", quarter, {0, 162.7}, {162.7, 0}, 0},
      {"350 to 10: crossing at 0 degrees", acrossZero, {0, 0}, {200, 0}, 1},
      {"350 to 10: crossing at 180 degrees", acrossZero, {0, 0}, {-200, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(g.WideSegmentTouchesArc(Segment(c.a, c.b, 10, 1), c.arc, 10), c.touches);
    EXPECT_EQ(g.WideSegmentTouchesArc(Segment(c.b, c.a, 10, 1), c.arc, 10), c.touches);
  }

  // Near the arc's middle it keeps copper off as a 10 mil track along its
  // tangent does.
  const LineSegment tangent = Segment({-20, 100}, {20, 100}, 10, 1);
  for (const double y : {114.9, 115.0, 115.01, 116.0}) {
    SCOPED_TRACE(y);
    const LineSegment span = Segment({-5, y}, {5, y}, 10, 1);
    const ArcRecord top = ArcOf(100, 10, 45, 135);
    EXPECT_EQ(g.WideSegmentTouchesArc(span, top, 10), g.WideSegmentsTouch(span, tangent, 10));
  }
}

// Files write an arc's angles in any turn: a negative start, angles past a
// full turn, equal angles. Each is touched where its twin written within
// 0..360 is, by a segment running out from the centre and by a point on
// the circle, every 5 degrees round.
TEST(GeometryEx, ArcAnglesInAnyTurnTouchAsTheirFoldedTwins) {
  GeometryEx g;
  const struct {
    double start, end;          // as a file writes them
    double twinStart, twinEnd;  // the same directions within 0..360
  } cases[] = {
      {-30, 30, 330, 30},     {-90, 90, 270, 90},   {-200, -100, 160, 260}, {-360, 90, 0, 90},
      {390, 450, 30, 90},     {350, 370, 350, 10},  {720, 810, 0, 90},      {-30, -60, 330, 300},
      {30, 30, 0, 360},       {-30, 330, 0, 360},   {400, 40, 0, 360},      {-360, 0, 0, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " .. " + std::to_string(c.end));
    const ArcRecord written = ArcOf(100, 10, c.start, c.end);
    const ArcRecord twin = ArcOf(100, 10, c.twinStart, c.twinEnd);
    int touching = 0;
    for (int degrees = 0; degrees < 360; degrees += 5) {
      SCOPED_TRACE(degrees);
      const LineSegment ray = Segment({0, 0}, OnCircle(200, degrees + 2.5), 10, 1);
      const int touches = g.WideSegmentTouchesArc(ray, twin, 10);
      EXPECT_EQ(g.WideSegmentTouchesArc(ray, written, 10), touches);
      touching += touches;
      const Point p = OnCircle(100, degrees + 2.5);
      EXPECT_EQ(g.PointNearArc(c.start, c.end, written.startPoint, written.endPoint, 100, {0, 0}, p, 10),
                g.PointNearArc(c.twinStart, c.twinEnd, twin.startPoint, twin.endPoint, 100, {0, 0}, p, 10));
    }
    // The twins are the arcs they say: a part of the circle, or all of it.
    const double sweep = std::fmod(c.twinEnd - c.twinStart + 720.0, 360.0);
    if (sweep == 0.0) {
      EXPECT_EQ(touching, 72);
    } else {
      EXPECT_GT(touching, 0);
      EXPECT_LT(touching, 72);
    }
  }
}

PadRecord Pad(const char* shape, double xSize, double ySize, double rotation, int layer) {
  PadRecord pad;
  pad.mid.shape = shape;
  pad.mid.xSize = xSize;
  pad.mid.ySize = ySize;
  pad.rotation = rotation;
  pad.layer = layer;
  return pad;
}

TEST(GeometryEx, RoundAndOblongPads) {
  GeometryEx g;
  const Point at{0, 0};
  // Round: centre distance width/2 + size/2 + the full clearance.
  const PadRecord round = Pad("1", 20, 20, 0, 3);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({-10, 20}, {10, 20}, 10, 3), round, at, 5), 1);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({-10, 20.01}, {10, 20.01}, 10, 3), round, at, 5), 0);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({-10, 0}, {10, 0}, 10, 4), round, at, 5), 0);

  // Oblong 40 x 20: a core from (-10, 0) to (10, 0), 20 wide; reach (10 + 20) / 2.
  const PadRecord oblong = Pad("1", 40, 20, 0, 3);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({24, -5}, {24, 5}, 10, 3), oblong, at, 0), 1);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({25.5, -5}, {25.5, 5}, 10, 3), oblong, at, 0), 0);
  // Turned by 90 the core stands upright.
  const PadRecord upright = Pad("1", 40, 20, 90, 3);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({24, -5}, {24, 5}, 10, 3), upright, at, 0), 0);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({-5, 24}, {5, 24}, 10, 3), upright, at, 0), 1);
  // A taller-than-wide oblong takes the y axis without rotation.
  const PadRecord tall = Pad("1", 20, 40, 0, 3);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({-5, 24}, {5, 24}, 10, 3), tall, at, 0), 1);

  // A multi-layer pad meets segments of every layer, oblong ones too.
  const PadRecord multi = Pad("1", 40, 20, 0, 34);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({24, -5}, {24, 5}, 10, 7), multi, at, 0), 1);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({24, -5}, {24, 5}, 10, 16), multi, at, 0), 1);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({24, -5}, {24, 5}, 10, 7), oblong, at, 0), 0);
}

TEST(GeometryEx, BoxPadsTurnTheSegmentIntoThePadFrame) {
  GeometryEx g;
  const Point at{100, 50};
  // Square 20 x 20. A point 12 to the right lies outside the plain square but
  // inside the one turned by 45 (its corner reaches 14.14).
  const LineSegment side = Segment({112, 49}, {112, 51}, 0, 1);
  const LineSegment corner = Segment({109.5, 59.5}, {109.6, 59.6}, 0, 1);
  for (double rotation : {0.0, 360.0}) {
    EXPECT_EQ(g.PadTouchesWideSegment(side, Pad("2", 20, 20, rotation, 1), at, 0), 0) << rotation;
    EXPECT_EQ(g.PadTouchesWideSegment(corner, Pad("2", 20, 20, rotation, 1), at, 0), 1)
        << rotation;
  }
  EXPECT_EQ(g.PadTouchesWideSegment(side, Pad("2", 20, 20, 45, 1), at, 0), 1);
  EXPECT_EQ(g.PadTouchesWideSegment(corner, Pad("2", 20, 20, 45, 1), at, 0), 0);
  // Half the width and the full clearance grow the box.
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({114, 40}, {114, 60}, 4, 1),
                                    Pad("3", 20, 20, 0, 1), at, 2),
            1);
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({114.01, 40}, {114.01, 60}, 4, 1),
                                    Pad("3", 20, 20, 0, 1), at, 2),
            0);
  // A segment crossing the whole pad with both ends outside.
  EXPECT_EQ(g.PadTouchesWideSegment(Segment({80, 30}, {120, 70}, 1, 34), Pad("4", 20, 20, 0, 34),
                                    at, 0),
            1);
  EXPECT_EQ(g.PadTouchesWideSegment(side, Pad("2", 20, 20, 0, 2), at, 10), 0);  // other layer
}

}  // namespace
}  // namespace drelk
