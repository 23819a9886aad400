/*
 * Covers building, combining, querying, serialising, cloning and transforming GDI+ regions. Bounds
 * and visibility queries go through a canvas, which supplies the graphics object GDI+ needs, while
 * scan queries take a matrix. Failures come back as false, zeros or an untouched output, with the
 * reason in gGdiplusLastStatus. Ownership is the other theme: separate wrappers must not end up
 * freeing the same native region.
 */
#include "graphics/gdiplus_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "graphics/graphics_canvas.h"

namespace drelk {
namespace {

// Planted in gGdiplusLastStatus before calls that must not reach GDI+; finding it again proves
// that nothing overwrote it.
constexpr std::int32_t kUntouched = 777;

// The canvas only lends its graphics to the queries and does not limit the regions: points far
// outside its 32 by 32 pixels still count as visible. The assertion in SetUp stops a test whose
// canvas could not be made.
class GdiplusRegionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(0, canvas.CreateDib(32, 32)); }
  GraphicsCanvas canvas;
};

TEST_F(GdiplusRegionTest, CombineWithoutModeIntersectsAndModeZeroReplaces) {
  GdiplusRegion region;
  ASSERT_TRUE(region.CreateFromRect(GpRectF{0, 0, 10, 10}));
  // Without a mode the shapes are intersected: 0..10 and 5..15 share 5..10, hence x 5 and width 5.
  // A union would give x 0 and width 15.
  ASSERT_TRUE(region.CombineRect(GpRectF{5, 5, 10, 10}));
  GpRectF b = region.GetBounds(canvas);
  EXPECT_FLOAT_EQ(5, b.x);
  EXPECT_FLOAT_EQ(5, b.width);
  ASSERT_TRUE(region.CombineRectI(GpRect{20, 20, 2, 2}, kCombineModeReplace));
  b = region.GetBounds(canvas);
  EXPECT_FLOAT_EQ(20, b.x);
  EXPECT_FLOAT_EQ(2, b.width);
  GdiplusPath path;
  path.Create();
  path.AddRectangle(0, 0, 21, 21);
  // The path covers 0..21 and the region 20..22, so the default intersection leaves 20..21, one
  // pixel wide.
  ASSERT_TRUE(region.CombinePath(path));
  EXPECT_EQ((GpRect{20, 20, 1, 1}).width, region.GetBoundsI(canvas).width);
  GdiplusRegion other;
  other.CreateFromRectI(GpRect{100, 100, 1, 1});
  ASSERT_TRUE(region.CombineRegion(other, kCombineModeUnion));
  EXPECT_TRUE(region.IsVisiblePointI(GpPoint{100, 100}, canvas));
}

TEST_F(GdiplusRegionTest, InfiniteEmptyAndFailedQueries) {
  GdiplusRegion region;
  ASSERT_TRUE(region.Create());
  EXPECT_TRUE(region.IsInfinite(canvas));
  EXPECT_TRUE(region.IsVisibleRect(GpRectF{1e6f, 1e6f, 1, 1}, canvas));
  region.SetEmpty();
  EXPECT_TRUE(region.IsEmpty(canvas));
  // This canvas was never created and has no graphics, so the query fails. An all-zero rectangle
  // could also belong to an empty region, which is why the status is checked too.
  GraphicsCanvas noGraphics;
  const GpRectF failed = region.GetBounds(noGraphics);
  EXPECT_EQ(0, failed.x + failed.y + failed.width + failed.height);
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);
  GdiplusRegion none;
  EXPECT_FALSE(none.IsVisiblePoint(GpPointF{0, 0}, canvas));
  EXPECT_FALSE(none.Translate(1, 1));
}

TEST_F(GdiplusRegionTest, DeleteTwiceAndDestroyOfAnEmptyRegion) {
  {
    GdiplusRegion region;
    region.Create();
    EXPECT_TRUE(region.Delete());
    gGdiplusLastStatus = kUntouched;
    EXPECT_FALSE(region.Delete());
  }
  // Checked after the inner scope, so it covers both the second Delete and the destructor of the
  // emptied wrapper.
  EXPECT_EQ(kUntouched, gGdiplusLastStatus);
}

TEST_F(GdiplusRegionTest, GetDataWithoutRoomAndItsRoundTrip) {
  GdiplusRegion region;
  region.CreateFromRect(GpRectF{1, 2, 3, 4});
  std::int32_t filled = -1;
  EXPECT_TRUE(region.GetData(0, &filled).empty());
  EXPECT_EQ(kGpInvalidParameter, gGdiplusLastStatus);  // no buffer handed over
  EXPECT_EQ(-1, filled);
  // The size is asked for first because GetData needs to be told how much room to provide.
  const std::int32_t size = region.GetDataSize();
  ASSERT_GT(size, 0);
  const std::vector<std::uint8_t> data = region.GetData(size, &filled);
  EXPECT_EQ(size, filled);
  GdiplusRegion back;
  ASSERT_TRUE(back.CreateFromRgnData(data, size));
  EXPECT_TRUE(back.IsEqual(region, canvas));
  // A size beyond the block is cut to it: nothing is read past its end.
  EXPECT_TRUE(back.CreateFromRgnData(data, 1000000 + size));
  // Three bytes are too few to describe a region, so creation fails although the vector holds
  // valid data.
  EXPECT_FALSE(back.CreateFromRgnData(data, 3));
}

TEST_F(GdiplusRegionTest, ScansReplaceTheListOrLeaveItAfterAFailedCount) {
  // An empty matrix is accepted here and means that the scans are not transformed.
  GdiplusMatrix none;
  GdiplusRegion region;
  region.CreateFromRect(GpRectF{0, 0, 0, 0});
  std::vector<GpRectF> rects(3, GpRectF{1, 1, 1, 1});
  EXPECT_EQ(0, region.GetScans(none, rects));
  EXPECT_TRUE(rects.empty());
  region.CreateFromRectI(GpRect{0, 0, 4, 4});
  // A 4 by 4 square above an 8 by 4 bar cannot be one rectangle. It splits into two scans from top
  // to bottom, so the second is the one 8 wide.
  region.CombineRectI(GpRect{0, 4, 8, 4}, kCombineModeUnion);
  std::vector<GpRect> scans;
  EXPECT_EQ(2, region.GetScansCount(none));
  ASSERT_EQ(2, region.GetScansI(none, scans));
  EXPECT_EQ(8, scans[1].width);
  GdiplusRegion empty;
  scans.assign(1, GpRect{7, 7, 7, 7});
  // Both this call and the one on the zero-sized region return 0, but here the count itself failed
  // and the list keeps its old entry.
  EXPECT_EQ(0, empty.GetScansI(none, scans));
  ASSERT_EQ(1u, scans.size());
  EXPECT_EQ(7, scans[0].x);
}

TEST_F(GdiplusRegionTest, CloneAndCopyOwnTheirRegions) {
  GdiplusRegion source;
  source.CreateFromRect(GpRectF{0, 0, 5, 5});
  GdiplusRegion target;
  ASSERT_TRUE(source.Clone(target));
  EXPECT_NE(nullptr, source.GetNativeHandle());
  EXPECT_NE(source.GetNativeHandle(), target.GetNativeHandle());
  // Emptying the clone must not reach the source, which shows that the two hold separate native
  // regions.
  target.SetEmpty();
  EXPECT_FALSE(source.IsEmpty(canvas));
  {
    GdiplusRegion copy(source);
    EXPECT_NE(source.GetNativeHandle(), copy.GetNativeHandle());
  }
  EXPECT_TRUE(source.IsVisiblePoint(GpPointF{1, 1}, canvas));
  std::vector<GdiplusRegion> ranges(3);  // as a measurement fills them
  // SetNativeHandle hands the region over without cloning it, so the target has to let go of it
  // next. Otherwise both wrappers would free the same region.
  ranges[1].SetNativeHandle(target.GetNativeHandle());
  target.SetNativeHandle(nullptr);
  // Growing the vector can relocate its elements, and the region has to arrive intact in the new
  // ones.
  ranges.resize(5);
  EXPECT_TRUE(ranges[1].IsEmpty(canvas));
}

TEST_F(GdiplusRegionTest, TransformAndGdiHandle) {
  GdiplusRegion region;
  region.CreateFromRectI(GpRect{1, 1, 2, 2});
  GdiplusMatrix scale;
  scale.CreateFromElements(3, 0, 0, 3, 0, 0);
  ASSERT_TRUE(region.Transform(scale));
  EXPECT_EQ(6, region.GetBoundsI(canvas).width);
  GdiplusMatrix none;
  // Unlike the scan queries, Transform needs a real matrix and fails with an empty one.
  EXPECT_FALSE(region.Transform(none));
  const RegionHandle hrgn = region.GetHRgn(canvas);
  ASSERT_NE(0u, hrgn);
  GdiplusRegion back;
  ASSERT_TRUE(back.CreateFromHrgn(hrgn));
  // The GDI handle belongs to the caller. Deleting it before the comparison shows that the new
  // region does not depend on it.
  DeleteObject(hrgn);
  EXPECT_TRUE(back.IsEqual(region, canvas));
}

}  // namespace
}  // namespace drelk
