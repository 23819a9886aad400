/*
 * Builds paths through the GpPath calls and checks them in two ways: by the recorded points and
 * type bytes, and by asking whether chosen positions are inside. The fixture creates an empty path
 * in alternate fill mode before each test and deletes it afterwards, together with the pen if one
 * was made. Tests that build several shapes reset the path in between, because each add call
 * extends what is already there. Flattening, widening, warping, reversing and outlining change the
 * path in place, so its earlier points must be read beforehand.
 */
#include "platform/gdiplus_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/gdiplus_font_family.h"
#include "platform/gdiplus_matrix.h"
#include "platform/gdiplus_pen.h"
#include "platform/internal/gdiplus_font_impl.h"

namespace drelk {
namespace {

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(kGpOk, GpCreatePath(0, &path)); }
  void TearDown() override {
    GpDeletePath(path);
    if (pen) GpDeletePen(pen);
  }

  // Asks for the count first to size the buffer. An empty path skips the second call and gives an
  // empty vector.
  std::vector<GpPointF> Points() const {
    int count = 0;
    GpGetPathPointCount(path, &count);
    std::vector<GpPointF> points(count);
    if (count) GpGetPathPoints(path, points.data(), count);
    return points;
  }
  // Widened to int so that a failed comparison prints numbers instead of characters.
  std::vector<int> Types() const {
    int count = 0;
    GpGetPathPointCount(path, &count);
    std::vector<std::uint8_t> types(count);
    if (count) GpGetPathTypes(path, types.data(), count);
    return std::vector<int>(types.begin(), types.end());
  }
  bool Inside(float x, float y) const {
    bool inside = false;
    EXPECT_EQ(kGpOk, GpIsVisiblePathPoint(path, x, y, nullptr, &inside));
    return inside;
  }
  // Stores the pen in the fixture, which deletes it in TearDown. Call it once per test: a second
  // call overwrites the pointer to the first pen.
  GpPen* Pen(float width, int cap = 0) {
    GpCreatePen(0xFF000000u, width, 0, &pen);
    GpSetPenStartCap(pen, cap);
    GpSetPenEndCap(pen, cap);
    return pen;
  }

  GpPath* path = nullptr;
  GpPen* pen = nullptr;
};

TEST_F(PathTest, FiguresRecordStartLineBezierAndClosingTypes) {
  const GpPointF tri[3] = {{0, 0}, {10, 0}, {5, 5}};
  const GpPointF curve[3] = {{0, 0}, {10, 10}, {20, 0}};
  // The low three bits of a type give the kind of point: 0 starts a figure, 1 ends a line, 3
  // belongs to a Bezier. The bit 0x80 marks the last point of a closed figure, so 0x81 is a line
  // point that closes.
  struct {
    const char* name;
    // Takes both point lists so that the rows share one signature. The lambdas capture nothing,
    // which lets them convert to a plain function pointer.
    GpStatus (*add)(GpPath*, const GpPointF*, const GpPointF*);
    std::vector<int> types;
  } cases[] = {
      {"two joined lines",
       [](GpPath* p, const GpPointF*, const GpPointF*) {
         GpAddPathLine(p, 0, 0, 10, 0);
         return GpAddPathLine(p, 10, 10, 0, 10);  // joined by a line to (10,10)
       },
       {0, 1, 1, 1}},
      {"line after the same point", [](GpPath* p, const GpPointF*, const GpPointF*) {
         // The new line starts where the last one ended, so the shared point is stored once and
         // three points remain instead of four.
         GpAddPathLine(p, 0, 0, 10, 0);
         return GpAddPathLine(p, 10, 0, 10, 10);
       }, {0, 1, 1}},
      {"rectangle", [](GpPath* p, const GpPointF*, const GpPointF*) { return GpAddPathRectangle(p, 1, 2, 3, 4); },
       {0, 1, 1, 0x81}},
      {"polygon", [](GpPath* p, const GpPointF* t, const GpPointF*) { return GpAddPathPolygon(p, t, 3); },
       {0, 1, 0x81}},
      {"ellipse", [](GpPath* p, const GpPointF*, const GpPointF*) { return GpAddPathEllipse(p, 0, 0, 10, 20); },
       {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0x83}},
      {"quarter arc", [](GpPath* p, const GpPointF*, const GpPointF*) {
         // One Bezier covers up to a quarter turn: a start and three points here, seven points for
         // the half arc and thirteen for the whole ellipse.
         return GpAddPathArc(p, 0, 0, 10, 10, 0, 90);
       }, {0, 3, 3, 3}},
      {"half arc", [](GpPath* p, const GpPointF*, const GpPointF*) {
         return GpAddPathArc(p, 0, 0, 10, 10, 0, 180);
       }, {0, 3, 3, 3, 3, 3, 3}},
      {"pie", [](GpPath* p, const GpPointF*, const GpPointF*) { return GpAddPathPie(p, 0, 0, 10, 10, 0, 90); },
       {0, 1, 3, 3, 0x83}},
      {"bezier", [](GpPath* p, const GpPointF*, const GpPointF*) {
         return GpAddPathBezier(p, 0, 0, 1, 1, 2, 1, 3, 0);
       }, {0, 3, 3, 3}},
      {"open curve", [](GpPath* p, const GpPointF*, const GpPointF* c) { return GpAddPathCurve(p, c, 3, 0, 2, 0.5f); },
       {0, 3, 3, 3, 3, 3, 3}},
      {"closed curve", [](GpPath* p, const GpPointF*, const GpPointF* c) {
         // Three points make three segments when closed, against two when open, so there are 1 +
         // 3*3 = 10 types.
         return GpAddPathClosedCurve(p, c, 3, 0.5f);
       }, {0, 3, 3, 3, 3, 3, 3, 3, 3, 0x83}},
      {"closed figure then a line", [](GpPath* p, const GpPointF*, const GpPointF*) {
         // After a close, the next line begins a new figure and is not joined to the old one.
         GpAddPathLine(p, 0, 0, 10, 0);
         GpClosePathFigure(p);
         return GpAddPathLine(p, 5, 5, 6, 6);
       }, {0, 0x81, 0, 1}},
      {"started figure", [](GpPath* p, const GpPointF*, const GpPointF*) {
         GpAddPathLine(p, 0, 0, 10, 0);
         GpStartPathFigure(p);
         // Starts at the point where the previous figure ended, yet is kept apart because a new
         // figure was begun. Closing all figures then marks both of them.
         GpAddPathLine(p, 10, 0, 20, 0);
         return GpClosePathFigures(p);
       }, {0, 0x81, 0, 0x81}},
  };
  for (const auto& c : cases) {
    GpResetPath(path);
    EXPECT_EQ(kGpOk, c.add(path, tri, curve)) << c.name;
    EXPECT_EQ(c.types, Types()) << c.name;
  }
}

TEST_F(PathTest, ArcsRunClockwiseFromTheAngleToThePointOfTheEllipse) {
  // The ellipse has its centre at (50,25). Angle 0 is its right end (100,25), and with y pointing
  // down a positive sweep of 90 degrees ends at the bottom, (50,50).
  ASSERT_EQ(kGpOk, GpAddPathArc(path, 0, 0, 100, 50, 0, 90));
  std::vector<GpPointF> p = Points();
  EXPECT_NEAR(100, p.front().x, 1e-4);
  EXPECT_NEAR(25, p.front().y, 1e-4);
  EXPECT_NEAR(50, p.back().x, 1e-4);
  EXPECT_NEAR(50, p.back().y, 1e-4);
  // 45 degrees on a flat ellipse: the point lies on the diagonal from the centre.
  GpResetPath(path);
  // The angle is measured as seen from the centre (100,50), not as the ellipse's parameter. The
  // start is near (144.7, 94.7), equally far from the centre in x and y; using 45 degrees as the
  // parameter would give about (170.7, 85.4).
  ASSERT_EQ(kGpOk, GpAddPathArc(path, 0, 0, 200, 100, 45, -90));
  p = Points();
  EXPECT_NEAR(p.front().x - 100, p.front().y - 50, 1e-3);
  EXPECT_NEAR(p.back().x - 100, -(p.back().y - 50), 1e-3);
  EXPECT_LT(p.back().y, 50);  // counter-clockwise sweep ends above the centre
  EXPECT_EQ(kGpInvalidParameter, GpAddPathArc(path, 0, 0, 0, 10, 0, 90));
}

TEST_F(PathTest, ListArgumentsAreChecked) {
  const GpPointF five[5] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  EXPECT_EQ(kGpInvalidParameter, GpAddPathLines(path, nullptr, 0));
  EXPECT_EQ(kGpInvalidParameter, GpAddPathBeziers(path, five, 5));        // not 3n + 1
  // Three segments from index 2 would need a point at index 5, while the last one is at 4.
  EXPECT_EQ(kGpInvalidParameter, GpAddPathCurve(path, five, 5, 2, 3, 0.5f));  // beyond the last point
  EXPECT_EQ(kGpInvalidParameter, GpAddPathClosedCurve(path, five, 2, 0.5f));
  EXPECT_EQ(kGpInvalidParameter, GpAddPathPolygon(path, five, 2));
  // None of the refused calls left points behind.
  EXPECT_EQ(0u, Points().size());
  const std::uint8_t types[2] = {0, 1};
  GpPath* made = nullptr;
  EXPECT_EQ(kGpInvalidParameter, GpCreatePathFromPoints(five, types, 0, 0, &made));
  // Two points are enough here; it is the fill mode of 2 that is refused.
  EXPECT_EQ(kGpInvalidParameter, GpCreatePathFromPoints(five, types, 2, 2, &made));
  EXPECT_EQ(nullptr, made);
}

TEST_F(PathTest, DataNeedsRoomForEveryPoint) {
  GpAddPathRectangle(path, 0, 0, 4, 4);
  GpPointF points[4];
  std::uint8_t types[4];
  // The count goes in as the room in both arrays and comes back as the number of points written.
  // Three is one short for a rectangle.
  GpPathData data{3, points, types};
  EXPECT_EQ(kGpInsufficientBuffer, GpGetPathData(path, &data));
  data.count = 4;
  ASSERT_EQ(kGpOk, GpGetPathData(path, &data));
  EXPECT_EQ(4, data.count);
  EXPECT_EQ(0x81, types[3]);
  EXPECT_FLOAT_EQ(4, points[2].x);
  GpPointF last{};
  ASSERT_EQ(kGpOk, GpGetPathLastPoint(path, &last));
  EXPECT_FLOAT_EQ(0, last.x);
  EXPECT_FLOAT_EQ(4, last.y);
}

TEST_F(PathTest, ReverseWalksFiguresBackwardsKeepingTheirKinds) {
  const GpPointF open[3] = {{0, 0}, {10, 0}, {10, 10}};
  GpAddPathLines(path, open, 3);
  GpClosePathFigure(path);
  GpAddPathBezier(path, 20, 0, 21, 1, 22, 1, 23, 0);
  // The order of the figures is reversed as well as the points within each, so the Bezier comes
  // first, from x = 23 to 20. The triangle follows as (10,10), (10,0), (0,0), and its closing bit
  // sits on the new last point.
  ASSERT_EQ(kGpOk, GpReversePath(path));
  EXPECT_EQ((std::vector<int>{0, 3, 3, 3, 0, 1, 0x81}), Types());
  const std::vector<GpPointF> p = Points();
  EXPECT_FLOAT_EQ(23, p[0].x);
  EXPECT_FLOAT_EQ(20, p[3].x);
  EXPECT_FLOAT_EQ(10, p[4].y);
  EXPECT_FLOAT_EQ(0, p[6].x);
}

TEST_F(PathTest, FillModeDecidesWhatANestedFigureCovers) {
  GpAddPathRectangle(path, 0, 0, 100, 100);
  // With both rectangles running the same way, (50,50) has a winding number of 2. That is even,
  // hence a hole in alternate mode, but not zero, hence covered in winding mode.
  GpAddPathRectangle(path, 25, 25, 50, 50);  // same direction
  EXPECT_TRUE(Inside(10, 10));
  EXPECT_FALSE(Inside(50, 50));  // alternate: the inner square is a hole
  GpSetPathFillMode(path, 1);
  EXPECT_TRUE(Inside(50, 50));
  EXPECT_FALSE(Inside(150, 50));
  EXPECT_EQ(kGpInvalidParameter, GpSetPathFillMode(path, 3));
}

TEST_F(PathTest, OutlineHitTestFollowsThePenWidth) {
  GpAddPathRectangle(path, 0, 0, 100, 100);
  struct {
    float x, y;
    bool hit;
  } cases[] = {{0, 50, true}, {1.5f, 50, true}, {-1.5f, 50, true}, {3, 50, false}, {50, 50, false}, {100, 99, true}};
  // A width of 4 reaches 2 to each side of the outline, so 1.5 away is a hit and 3 away is not.
  GpPen* p = Pen(4);
  for (const auto& c : cases) {
    // Starts as the wrong answer, so a call that leaves it untouched fails the check.
    bool hit = !c.hit;
    ASSERT_EQ(kGpOk, GpIsOutlineVisiblePathPoint(path, c.x, c.y, p, nullptr, &hit));
    EXPECT_EQ(c.hit, hit) << c.x << "," << c.y;
  }
  bool hit = false;
  EXPECT_EQ(kGpInvalidParameter, GpIsOutlineVisiblePathPoint(path, 0, 0, nullptr, nullptr, &hit));
}

TEST_F(PathTest, WorldBoundsWithMatrixAndPen) {
  GpAddPathRectangle(path, 10, 20, 30, 40);
  GpRectF b{};
  ASSERT_EQ(kGpOk, GpGetPathWorldBounds(path, &b, nullptr, nullptr));
  EXPECT_FLOAT_EQ(10, b.x);
  EXPECT_FLOAT_EQ(20, b.y);
  EXPECT_FLOAT_EQ(30, b.width);
  EXPECT_FLOAT_EQ(40, b.height);
  GpMatrix* twice = nullptr;
  GpCreateMatrixFromElements(2, 0, 0, 2, 0, 0, &twice);
  // The bounds are those of the transformed path: x 10 becomes 20 and height 40 becomes 80. The
  // path itself is unchanged, as the pen case below shows.
  ASSERT_EQ(kGpOk, GpGetPathWorldBounds(path, &b, twice, nullptr));
  EXPECT_FLOAT_EQ(20, b.x);
  EXPECT_FLOAT_EQ(80, b.height);
  GpDeleteMatrix(twice);
  // Half the pen width is added on each side: 10 - 2 = 8 for x and 30 + 4 = 34 for the width.
  ASSERT_EQ(kGpOk, GpGetPathWorldBounds(path, &b, nullptr, Pen(4)));
  EXPECT_NEAR(8, b.x, 1e-3);
  EXPECT_NEAR(18, b.y, 1e-3);
  EXPECT_NEAR(34, b.width, 1e-3);
  EXPECT_NEAR(44, b.height, 1e-3);
}

TEST_F(PathTest, WideningALineGivesTheOutlineOfItsBand) {
  GpAddPathLine(path, 0, 0, 100, 0);
  // The band runs from y = -5 to 5, so 4 is inside and 6 is outside.
  ASSERT_EQ(kGpOk, GpWidenPath(path, Pen(10), nullptr, 0.25f));
  for (int type : Types()) EXPECT_NE(3, type & 7);  // flattened: lines only
  EXPECT_TRUE(Inside(50, 4));
  EXPECT_FALSE(Inside(50, 6));
  EXPECT_FALSE(Inside(-2, 0));  // flat caps end at the line's ends
  EXPECT_EQ(kGpInvalidParameter, GpWidenPath(path, nullptr, nullptr, 0.25f));
}

TEST_F(PathTest, WideningAnArcWithRoundCapsCoversTheBandOnly) {
  // As the arc elements draw: a quarter of a circle of radius 50 around (50, 50).
  GpAddPathArc(path, 0, 0, 100, 100, -0.0f, -90.0f);
  // The pen turns the arc into a band between radius 46 and 54, and cap 2 rounds off its ends.
  ASSERT_EQ(kGpOk, GpWidenPath(path, Pen(8, 2), nullptr, 0.25f));
  // Each coordinate of the arc's midpoint lies 50/sqrt(2), about 35.4, from the centre, which puts
  // it near (85.4, 14.6).
  const double r45 = 50 / std::sqrt(2.0);
  EXPECT_TRUE(Inside(static_cast<float>(50 + r45), static_cast<float>(50 - r45)));  // on the arc
  EXPECT_TRUE(Inside(103, 50));   // inside the round cap at the start
  EXPECT_FALSE(Inside(50, 50));   // the centre
  EXPECT_FALSE(Inside(50, 95));   // the part of the circle not swept
  // One outline: the ring is not split into overlapping pieces.
  int starts = 0;
  // Each figure has one start point, so counting the starts counts the figures.
  for (int type : Types()) starts += (type & 7) == 0;
  EXPECT_EQ(1, starts);
}

TEST_F(PathTest, FlatteningKeepsWithinTheFlatnessOfTheCurve) {
  GpAddPathEllipse(path, 0, 0, 100, 100);
  ASSERT_EQ(kGpOk, GpFlattenPath(path, nullptr, 0.25f));
  const std::vector<GpPointF> p = Points();
  const std::vector<int> t = Types();
  ASSERT_GT(p.size(), 12u);
  EXPECT_EQ(0x81, t.back());
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    EXPECT_EQ(1, t[i + 1] & 7);
    EXPECT_NEAR(50, std::hypot(p[i].x - 50, p[i].y - 50), 0.02);  // Bezier quarters stray that far
    // The middle of a chord is where it falls furthest inside the circle. The gap may reach the
    // flatness of 0.25, plus a little for rounding.
    const double mid = std::hypot((p[i].x + p[i + 1].x) / 2 - 50, (p[i].y + p[i + 1].y) / 2 - 50);
    EXPECT_LE(50 - mid, 0.26);
  }
}

TEST_F(PathTest, WindingOutlineMergesOverlappingFigures) {
  GpAddPathRectangle(path, 0, 0, 10, 10);
  GpAddPathRectangle(path, 5, 5, 10, 10);
  EXPECT_FALSE(Inside(7, 7));  // alternate: the overlap is a hole
  ASSERT_EQ(kGpOk, GpWindingModeOutline(path, nullptr, 0.25f));
  EXPECT_TRUE(Inside(7, 7));
  EXPECT_TRUE(Inside(12, 12));
  EXPECT_FALSE(Inside(12, 2));
  // The union of the two squares is one L-stepped outline. Each square loses the corner that lies
  // inside the other, leaving six, and the two crossings at (10,5) and (5,10) make eight.
  EXPECT_EQ(8u, Points().size());
}

TEST_F(PathTest, WarpOntoAParallelogramAndBilinearly) {
  GpAddPathRectangle(path, 0, 0, 10, 10);
  // Three points fix a parallelogram and imply its fourth corner, (20,20), which is where the
  // rectangle's corner (10,10) must land.
  const GpPointF dest[3] = {{0, 0}, {20, 0}, {0, 20}};
  ASSERT_EQ(kGpOk, GpWarpPath(path, nullptr, dest, 3, 0, 0, 10, 10, 0, 0.25f));
  std::vector<GpPointF> p = Points();
  EXPECT_NEAR(20, p[2].x, 1e-4);
  EXPECT_NEAR(20, p[2].y, 1e-4);
  GpResetPath(path);
  GpAddPathLine(path, 5, 5, 10, 10);
  // Corners come in the order top left, top right, bottom left, bottom right. For the centre,
  // (0+10+0+30)/4 = 10 in both x and y.
  const GpPointF quad[4] = {{0, 0}, {10, 0}, {0, 10}, {30, 30}};
  ASSERT_EQ(kGpOk, GpWarpPath(path, nullptr, quad, 4, 0, 0, 10, 10, 1, 0.25f));
  p = Points();
  EXPECT_NEAR(10, p[0].x, 1e-4);  // centre: the mean of the four corners
  EXPECT_NEAR(10, p[0].y, 1e-4);
  EXPECT_NEAR(30, p[1].x, 1e-4);
  EXPECT_EQ(kGpInvalidParameter, GpWarpPath(path, nullptr, quad, 2, 0, 0, 10, 10, 0, 0.25f));
}

TEST_F(PathTest, AddPathConnectsOnlyWhenAsked) {
  GpPath* other = nullptr;
  GpCreatePath(0, &other);
  GpAddPathLine(other, 20, 0, 30, 0);
  GpAddPathLine(path, 0, 0, 10, 0);
  ASSERT_EQ(kGpOk, GpAddPathPath(path, other, false));
  EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), Types());
  GpResetPath(path);
  GpAddPathLine(path, 0, 0, 10, 0);
  // Connecting turns the start point of the added figure into a line point, so the third type
  // changes from 0 to 1.
  ASSERT_EQ(kGpOk, GpAddPathPath(path, other, true));
  EXPECT_EQ((std::vector<int>{0, 1, 1, 1}), Types());
  GpDeletePath(other);
}

TEST_F(PathTest, TextOutlinesLieInTheLayoutRectangle) {
  GpFontFamily* family = nullptr;
  ASSERT_EQ(kGpOk, GpCreateFontFamilyFromName(u"Arial", nullptr, &family));
  // Zero width and height set no limit, so the rectangle only gives the position of the text.
  const GpRectF layout{10, 20, 0, 0};
  ASSERT_EQ(kGpOk, GpAddPathString(path, u"HI", -1, family, 0, 20, &layout, nullptr));
  GpRectF b{};
  GpGetPathWorldBounds(path, &b, nullptr, nullptr);
  EXPECT_GE(b.x, 10);
  EXPECT_GE(b.y, 20);
  // At an em size of 20, the text must end within 1.2 em, or 24 units, of the top of the layout.
  EXPECT_LE(b.y + b.height, 20 + 20 * 1.2);
  EXPECT_GT(b.width, 10);
  EXPECT_EQ(0, Types().front());
  // The horizontal bar of the H is filled, the space between its legs above it is not.
  EXPECT_FALSE(Inside(b.x + 3.5f, b.y + 1));
  EXPECT_EQ(kGpInvalidParameter, GpAddPathString(path, u"x", -1, nullptr, 0, 20, &layout, nullptr));
  GpDeleteFontFamily(family);
}

TEST_F(PathTest, TextWrapsInTheLayoutWidthAndFollowsTheAlignment) {
  GpFontFamily* family = nullptr;
  ASSERT_EQ(kGpOk, GpCreateFontFamilyFromName(u"Arial", nullptr, &family));
  GpStringFormat centred;
  centred.alignment = 1;
  const GpRectF one_line{0, 0, 0, 0};
  // Laid out first without a width limit, to measure the text on a single line in whatever font
  // answers to Arial.
  ASSERT_EQ(kGpOk, GpAddPathString(path, u"HH HH", -1, family, 0, 20, &one_line, nullptr));
  GpRectF wide{};
  GpGetPathWorldBounds(path, &wide, nullptr, nullptr);
  GpResetPath(path);
  // Three quarters of that width has room for one "HH" but not for both, so the text must break at
  // the space.
  const GpRectF narrow{0, 0, wide.width * 0.75f, 0};
  ASSERT_EQ(kGpOk, GpAddPathString(path, u"HH HH", -1, family, 0, 20, &narrow, &centred));
  GpRectF wrapped{};
  GpGetPathWorldBounds(path, &wrapped, nullptr, nullptr);
  EXPECT_GT(wrapped.height, 20);  // two lines
  // Each line now holds one word, a little less than half of the full width because the space
  // between them is gone.
  EXPECT_LT(wrapped.width, wide.width / 2 + 1);
  // Centred: as much room on the left as on the right.
  EXPECT_NEAR(wrapped.x, narrow.width - (wrapped.x + wrapped.width), 1.5);
  GpDeleteFontFamily(family);
}

}  // namespace
}  // namespace drelk
