/*
 * Exercises the path wrapper: building figures, reading their points and types back, widening, hit
 * testing, bounds and text outlines. Most hit tests pass a canvas that was never created, while
 * one test draws on a real canvas and reads its pixels. An empty matrix or pen wrapper counts as
 * none for Widen and GetWorldBounds, but an empty pen makes the outline hit test fail.
 */
#include "graphics/gdiplus_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/gdiplus_font_collection.h"
#include "graphics/gdiplus_font_family.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_string_format.h"
#include "graphics/graphics_canvas.h"

namespace drelk {
namespace {

constexpr std::int32_t kUntouched = 777;

TEST(GdiplusPathTest, CreateWithoutFillModeIsAlternate) {
  GdiplusPath path;
  ASSERT_TRUE(path.Create());
  EXPECT_EQ(kFillModeAlternate, path.GetFillMode());
  ASSERT_TRUE(path.Create(kFillModeWinding));
  EXPECT_EQ(kFillModeWinding, path.GetFillMode());
  EXPECT_FALSE(path.Create(static_cast<FillMode>(7)));
  EXPECT_EQ(nullptr, path.GetNativeHandle());  // the old path went first
}

TEST(GdiplusPathTest, GetDataOfEmptyAndOfFilledPaths) {
  GdiplusPath path;
  path.Create();
  PathData data;
  // Stale values show what a failed GetData changes: both lists are emptied, but count keeps its
  // 42. A caller must therefore go by the return value and not by count.
  data.count = 42;
  data.points.resize(3);
  data.types.resize(3);
  EXPECT_FALSE(path.GetData(data));
  EXPECT_TRUE(data.points.empty());
  EXPECT_TRUE(data.types.empty());
  EXPECT_EQ(42, data.count);
  path.AddRectangleI(1, 2, 3, 4);
  ASSERT_TRUE(path.GetData(data));
  EXPECT_EQ(4, data.count);
  ASSERT_EQ(4u, data.points.size());
  // Type 0 starts a figure and 1 is a line to the point; 0x81 is a line that also closes the
  // figure. The second point is the top right corner, so its x is 1 + 3 = 4.
  EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 1, 0x81}), data.types);
  EXPECT_FLOAT_EQ(4, data.points[1].x);
}

TEST(GdiplusPathTest, EmptyListsReachTheFlatCallAndFail) {
  GdiplusPath path;
  path.Create();
  EXPECT_FALSE(path.AddLines({}));
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
  std::vector<std::uint8_t> types{9};
  EXPECT_FALSE(path.GetTypes(types, 0));
  EXPECT_TRUE(types.empty());
  path.AddLine(0, 0, 1, 1);
  std::vector<GpPointF> points;
  // The line has two points. Room for 2 is enough, while room for 1 is refused with an error
  // instead of giving a shortened list.
  ASSERT_TRUE(path.GetPoints(points, 2));
  EXPECT_FLOAT_EQ(1, points[1].y);
  EXPECT_FALSE(path.GetPoints(points, 1));
  EXPECT_EQ(kGpInsufficientBuffer, gGdiplusLastStatus);
}

TEST(GdiplusPathTest, ShortTypeListsCountAsLines) {
  GdiplusPath path;
  // Three points come with a single type; the two missing ones are filled in as 1, a line.
  ASSERT_TRUE(path.CreateFromPoints({{0, 0}, {10, 0}, {10, 10}}, {0}));
  PathData data;
  ASSERT_TRUE(path.GetData(data));
  EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 1}), data.types);
}

TEST(GdiplusPathTest, ArcWidenedAsTheArcElementsDrawIt) {
  GdiplusPath path;
  ASSERT_TRUE(path.Create());
  // Angles run clockwise on screen from the positive x axis, so a sweep of -90 goes from (100, 50)
  // up to (50, 0).
  ASSERT_TRUE(path.AddArc(0, 0, 100, 100, -0.0f, -90.0f));
  GdiplusPen pen;
  pen.Create(0xFF000000u, 0);
  pen.SetStartCap(2);
  pen.SetEndCap(2);
  pen.SetWidth(6);
  GraphicsCanvas canvas;
  {
    GdiplusMatrix none;  // no matrix: no transformation
    ASSERT_TRUE(path.Widen(pen, none));
  }
  // This is the arc's midpoint, about (85.4, 14.6), at radius 50. The 6 wide pen makes a band from
  // radius 47 to 53, which covers it but not the centre.
  EXPECT_TRUE(path.IsVisiblePoint(50 + 50 / std::sqrt(2.0f), 50 - 50 / std::sqrt(2.0f), canvas));
  EXPECT_FALSE(path.IsVisiblePoint(50, 50, canvas));
  EXPECT_TRUE(path.Delete());
  gGdiplusLastStatus = kUntouched;
}

// The whole sequence of the arc elements: the outline of the widened band is
// drawn with a thin pen, the band's inside stays clear.
TEST(GdiplusPathTest, WidenedArcDrawnAsItsOutline) {
  StartGdiplus();
  GraphicsCanvas canvas;
  ASSERT_EQ(1, canvas.CreateForWindow(0, 120, 120));
  canvas.GdiplusClear(0xFF000000u);
  GdiplusPen pen;
  pen.Create(0, 0.0f);
  pen.SetStartCap(2);
  pen.SetEndCap(2);
  GdiplusPath path;
  path.Create();
  // The circle has its centre at (60, 60) and radius 50, so the 8 wide pen gives a band from
  // radius 46 to 54.
  path.AddArc(10, 10, 100, 100, -0.0f, -90.0f);
  pen.SetWidth(8);
  {
    GdiplusMatrix none;
    ASSERT_TRUE(path.Widen(pen, none));
  }
  // The same pen now draws the band's outline and must be thin again. Left at 8, the strokes along
  // both edges would reach 4 inwards and meet at radius 50, which has to stay dark. The colour
  // also has to be set, since the pen was made with 0.
  pen.SetWidth(0);
  pen.SetColor(0xFFFFFFFFu);
  ASSERT_EQ(1, canvas.GdiplusDrawPath(pen, path));
  // Looks up and to the right of the centre at 45 degrees and accepts a lit pixel in a 3 x 3
  // block, which absorbs rounding. Radius 54 gives an offset of 38.18, so the block is centred on
  // (98, 22). At radius 50 the block is too small to reach either edge.
  auto litNear = [&](double radius) {
    const int x = static_cast<int>(std::lround(60 + radius * std::cos(0.7853981633974483)));
    const int y = static_cast<int>(std::lround(60 - radius * std::sin(0.7853981633974483)));
    int lit = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) lit += canvas.ReadPixel(x + dx, y + dy) != 0;
    }
    return lit > 0;
  };
  EXPECT_TRUE(litNear(54));   // outer edge of the band
  EXPECT_TRUE(litNear(46));   // inner edge
  EXPECT_FALSE(litNear(50));  // the middle of the band is not filled
  EXPECT_EQ(0u, canvas.ReadPixel(60, 60));
  EXPECT_EQ(0u, canvas.ReadPixel(60, 110));  // the part of the circle not swept
  EXPECT_TRUE(path.Delete());
}

TEST(GdiplusPathTest, DestroyAfterDeleteCallsNothing) {
  {
    GdiplusPath path;
    path.Create();
    path.Delete();
    gGdiplusLastStatus = kUntouched;
    // The marker has to survive this second Delete as well as the destructor at the end of the
    // block.
    EXPECT_FALSE(path.Delete());
  }
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
}

TEST(GdiplusPathTest, OutlineVisibleOnTheStrokeOnly) {
  GdiplusPath path;
  path.Create();
  path.AddEllipseI(0, 0, 100, 100);
  GdiplusPen pen;
  pen.Create(0xFF000000u, 4);
  GraphicsCanvas canvas;
  // The circle has its centre at (50, 50) and radius 50, so the 4 wide pen covers radius 48 to 52.
  // The first two points lie at radius 50; the next two, at 0 and 60, miss the stroke.
  EXPECT_TRUE(path.IsOutlineVisiblePoint(100, 50, pen, canvas));
  EXPECT_TRUE(path.IsOutlineVisiblePointI(0, 50, pen, canvas));
  EXPECT_FALSE(path.IsOutlineVisiblePoint(50, 50, pen, canvas));
  EXPECT_FALSE(path.IsOutlineVisiblePoint(110, 50, pen, canvas));
  GdiplusPen empty;
  EXPECT_FALSE(path.IsOutlineVisiblePoint(100, 50, empty, canvas));
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
}

TEST(GdiplusPathTest, WorldBoundsAndCopies) {
  GdiplusPath path;
  path.Create();
  path.AddRectangle(10, 20, 30, 40);
  GdiplusMatrix none;
  GdiplusPen noPen;
  GpRectF bounds = path.GetWorldBounds(none, noPen);
  EXPECT_FLOAT_EQ(30, bounds.width);
  GdiplusPath copy(path);
  EXPECT_NE(copy.GetNativeHandle(), path.GetNativeHandle());
  EXPECT_EQ(4, copy.GetPointCount());
  // Emptying the copy must leave the original's four rectangle points in place.
  copy.Reset();
  EXPECT_EQ(4, path.GetPointCount());
  GdiplusPath empty;
  bounds = empty.GetWorldBounds(none, noPen);
  EXPECT_FLOAT_EQ(0, bounds.width);
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
}

TEST(GdiplusPathTest, StringOutlinesFromAFamily) {
  GdiplusFontCollection installed;
  GdiplusFontFamily family;
  ASSERT_TRUE(family.CreateFromName("Arial", installed));
  GdiplusStringFormat format;
  GdiplusPath path;
  path.Create();
  // The format was never created and the layout rectangle has no size, yet the outline is made.
  // The family is a real precondition: without one the call at the end fails.
  ASSERT_TRUE(path.AddString("H", family, 12, GpRectF{0, 0, 0, 0}, format));
  const std::int32_t regular = path.GetPointCount();
  EXPECT_GT(regular, 4);
  GdiplusMatrix none;
  GdiplusPen noPen;
  const GpRectF bounds = path.GetWorldBounds(none, noPen);
  EXPECT_LT(bounds.height, 12.0f);  // a capital fills less than the em
  EXPECT_GT(bounds.height, 6.0f);
  GdiplusFontFamily noFamily;
  EXPECT_FALSE(path.AddStringI("H", noFamily, 12, GpRect{0, 0, 0, 0}, kFontStyleBold, format));
}

}  // namespace
}  // namespace drelk
