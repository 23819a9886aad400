/*
 * Pins down how the pen, brush and region wrappers report failure, own their handles and release
 * them, and how text is prepared for GDI+. Failures leave their text in the global
 * gGraphicsLastError, which pens and brushes replace and regions append to. Each test therefore
 * sets that text first or checks it right after the failing call.
 */
#include <gtest/gtest.h>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_region.h"
#include "graphics/gdiplus_object.h"

namespace drelk {
namespace {

TEST(GdiPenBrush, FailuresReplaceTheErrorText) {
  GdiPen pen;
  gGraphicsLastError = "old text";
  EXPECT_EQ(pen.Create(99, 1, 0), 0);
  EXPECT_EQ(gGraphicsLastError, "创建画笔失败（CreatePen()返回值为0）");
  EXPECT_EQ(pen.Create(kPsSolid, 1, 0xFFFFFF), 1);
  EXPECT_EQ(gGraphicsLastError, "创建画笔失败（CreatePen()返回值为0）");  // nothing clears it
  EXPECT_NE(pen.GetHandle(), 0u);

  GdiBrush brush;
  EXPECT_EQ(brush.CreateSolid(0x00FF00), 1);
  // The creation text has to be checked before GetHandle, which on an empty wrapper puts its own
  // text in the same global.
  EXPECT_EQ(brush.CreateHatch(42, 0), 0);  // the old brush is released, the wrapper empty
  EXPECT_EQ(gGraphicsLastError, "创建刷子失败（CreateHatchBrush()返回值为0）");
  EXPECT_EQ(brush.GetHandle(), 0u);
  EXPECT_EQ(gGraphicsLastError, "未创建刷子或曾创建刷子但创建失败！");
  GdiPen empty;
  EXPECT_EQ(empty.GetHandle(), 0u);
  EXPECT_EQ(gGraphicsLastError, "未创建画笔或曾创建画笔但创建失败！");
  EXPECT_EQ(empty.CreateExtended(kPsSolid, LogBrush{kBsSolid, 0xFF, 0}), 1);
  EXPECT_EQ(brush.CreateIndirect(LogBrush{7, 0, 0}), 0);
  EXPECT_EQ(gGraphicsLastError, "创建刷子失败（CreateBrushIndirect()返回值为0）");
}

TEST(GdiPenBrush, DeleteReleasesOnceAndCopiesNeverRelease) {
  GdiPen pen;
  pen.Create(kPsSolid, 2, 0xFF);
  const PenHandle handle = pen.GetHandle();
  {
    // A copy shares the handle without owning it: its Delete returns 0, and the original can still
    // release the handle after the copy is gone.
    std::unique_ptr<GdiPen> copy = pen.Copy();
    EXPECT_EQ(copy->GetHandle(), handle);
    EXPECT_EQ(copy->Delete(), 0);  // the original still owns it
  }
  EXPECT_EQ(pen.Delete(), 1);
  EXPECT_EQ(pen.Delete(), 0);
  pen.Destroy();
  EXPECT_FALSE(DeleteObject(handle));  // already gone

  GdiBrush brush;
  brush.CreateSolid(0xFF);
  std::unique_ptr<GdiBrush> copy = brush.Copy();
  copy.reset();
  EXPECT_EQ(brush.Delete(), 1);
  EXPECT_EQ(brush.Delete(), 0);
}

TEST(GdiRegionTest, FailuresAppendTheirTexts) {
  GdiRegion region;
  gGraphicsLastError = "x";
  EXPECT_EQ(region.CreateRect(1 << 28, 0, 5, 5), 0);
  EXPECT_EQ(region.CreateRect(1 << 28, 0, 5, 5), 0);
  EXPECT_EQ(gGraphicsLastError, "x创建矩形区域失败(CreateRectRgn()返回值为0)创建矩形区域失败(CreateRectRgn()返回值为0)");
  EXPECT_EQ(region.CopyFromWindow(0), 0);  // windows here have no region of their own
  EXPECT_EQ(region.SetWindowRegion(0), 0);
  EXPECT_EQ(region.GetHandle(), 0u);
}

TEST(GdiRegionTest, RectanglesCombineAndReportTheirBounds) {
  GdiRegion empty;
  // The last two arguments are width and height. A size of zero still makes a region, with all
  // four bounds 0.
  EXPECT_EQ(empty.CreateRect(10, 20, 0, 0), 1);
  const PixelRect none = empty.GetBounds();
  EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);

  GdiRegion a;
  GdiRegion b;
  GdiRegion both;
  a.CreateRect(0, 0, 10, 10);
  b.CreateRect(20, 30, 5, 5);
  both.CreateRect(100, 100, 1, 1);  // overwritten by the combination
  // Two rectangles that do not touch give a complex region. Its bounds span both: b starts at 20,
  // 30 and is 5 by 5, hence 25 and 35.
  EXPECT_EQ(both.Combine(a, b), kComplexRegion);
  const PixelRect box = both.GetBounds();
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 25);
  EXPECT_EQ(box.bottom, 35);
  EXPECT_FALSE(both.ContainsXY(100, 100));
  EXPECT_TRUE(both.ContainsPoint(PixelPoint{22, 32}));
  EXPECT_TRUE(both.IntersectsRect(PixelRect{8, 8, 12, 12}));
  // This rectangle lies inside the bounds but in the gap between a and b, so the test must go by
  // the region's shape and not its box.
  EXPECT_FALSE(both.IntersectsRect(PixelRect{11, 11, 19, 29}));

  GdiRegion fresh;
  // An empty intersection is a valid result, kNullRegion, unlike the kRegionError that a source
  // without a region gives below.
  EXPECT_EQ(fresh.Combine(a, b, kRgnAnd), kNullRegion);
  GdiRegion copy;
  EXPECT_EQ(copy.CopyFrom(both), 1);
  EXPECT_TRUE(copy.IsEqual(both));
  EXPECT_TRUE(copy.Offset(5, 5));
  EXPECT_FALSE(copy.IsEqual(both));
  // Moving the copy left the source at 25, so CopyFrom duplicates the region and does not share
  // its handle.
  EXPECT_EQ(both.GetBounds().right, 25);

  GdiRegion unmade;
  EXPECT_EQ(fresh.Combine(a, unmade), kRegionError);
}

TEST(GdiRegionTest, PolygonUsesItsCount) {
  const std::vector<PixelPoint> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {50, 50}};
  GdiRegion region;
  // Four of the five points make the square and leave out 50, 50. Without a count all five are
  // used, and a count of 6 is refused.
  EXPECT_EQ(region.CreatePolygon(points, 4), 1);
  EXPECT_EQ(region.GetBounds().right, 10);
  EXPECT_EQ(region.CreatePolygon(points), 1);
  EXPECT_GT(region.GetBounds().right, 10);
  EXPECT_EQ(region.CreatePolygon(points, 6), 0);
  EXPECT_EQ(region.CreateElliptic(0, 0, 10, 10), 1);
  EXPECT_TRUE(region.ContainsXY(5, 5));
  EXPECT_FALSE(region.ContainsXY(0, 0));
  EXPECT_EQ(region.CreatePolyPolygon(points, {4}, std::nullopt), 1);
  EXPECT_EQ(region.CreateRoundRect(0, 0, 20, 20, 6, 6), 1);
  EXPECT_EQ(region.Delete(), 1);
  EXPECT_EQ(region.Delete(), 0);
}

TEST(GdiplusObjectTest, TextToUtf16EndsInNul) {
  // The NUL is part of the string's size: empty text gives one unit, and "焊A" gives two characters
  // plus the NUL, so 3.
  EXPECT_EQ(TextToUtf16(""), std::u16string(1, u'\0'));
  const std::u16string wide = TextToUtf16("焊A");
  ASSERT_EQ(wide.size(), 3u);
  EXPECT_EQ(wide[0], u'焊');
  EXPECT_EQ(wide[1], u'A');
  EXPECT_EQ(wide[2], u'\0');
  EXPECT_EQ(StartGdiplus(), 0);
  EXPECT_NE(gGdiplusToken, 0u);
}

}  // namespace
}  // namespace drelk
