/*
 * Exercises regions: combining, comparing, transforming, hit testing, listing their rectangles,
 * and converting them to bytes and to GDI handles and back. Most tests build regions through the
 * fixture's helpers, change them in place and then probe them by bounds and by single points,
 * because bounds alone cannot show a hole. Regions put into the fixture's list are deleted after
 * the test, while paths, matrices and GDI handles are deleted by the test that made them.
 */
#include "platform/gdiplus_region.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi.h"
#include "platform/gdiplus_matrix.h"
#include "platform/gdiplus_path.h"
#include "platform/internal/gdiplus_graphics_impl.h"

namespace drelk {
namespace {

// Owns the regions the tests create. Rect and Infinite register what they return, and a test that
// gets a region from another call adds it to `made` itself; nothing in that list may also be
// deleted by the test.
class RegionTest : public ::testing::Test {
 protected:
  // gtest runs this even when an ASSERT has ended the test early, so regions made up to then are
  // still deleted.
  void TearDown() override {
    for (GpRegion* r : made) GpDeleteRegion(r);
  }
  GpRegion* Rect(float x, float y, float w, float h) {
    const GpRectF rect{x, y, w, h};
    GpRegion* r = nullptr;
    EXPECT_EQ(kGpOk, GpCreateRegionRect(&rect, &r));
    made.push_back(r);
    return r;
  }
  GpRegion* Infinite() {
    GpRegion* r = nullptr;
    EXPECT_EQ(kGpOk, GpCreateRegion(&r));
    made.push_back(r);
    return r;
  }
  GpRectF Bounds(const GpRegion* r) {
    GpRectF b{};
    EXPECT_EQ(kGpOk, GpGetRegionBounds(r, &graphics, &b));
    return b;
  }
  // Passes no graphics: unlike the bounds and emptiness queries, the point test works without one.
  bool Visible(const GpRegion* r, float x, float y) {
    bool v = false;
    EXPECT_EQ(kGpOk, GpIsVisibleRegionPoint(r, x, y, nullptr, &v));
    return v;
  }
  bool Empty(const GpRegion* r) {
    bool e = false;
    EXPECT_EQ(kGpOk, GpIsEmptyRegion(r, &graphics, &e));
    return e;
  }

  GpGraphics graphics;  // the queries only ask that there is one
  std::vector<GpRegion*> made;
};

TEST_F(RegionTest, CombineModesOfTwoOverlappingRectangles) {
  // Region a covers x from 0 to 10 and b from 5 to 15. The results show the modes: 0 replaces a by
  // b, 1 intersects, 2 unites, 3 keeps what lies in just one of them, 4 takes b out of a, and 5
  // takes a out of b. Modes 2 and 3 have the same bounds, and only the probe at x = 7 tells them
  // apart.
  struct {
    int mode;
    GpRectF bounds;
    bool left, middle, right;  // probes at x = 2, 7 and 12
  } cases[] = {
      {0, {5, 0, 10, 10}, false, true, true},
      {1, {5, 0, 5, 10}, false, true, false},
      {2, {0, 0, 15, 10}, true, true, true},
      {3, {0, 0, 15, 10}, true, false, true},
      {4, {0, 0, 5, 10}, true, false, false},
      {5, {10, 0, 5, 10}, false, false, true},
  };
  for (const auto& c : cases) {
    // Combining changes a in place, so each mode starts from a fresh rectangle.
    GpRegion* a = Rect(0, 0, 10, 10);
    const GpRectF b{5, 0, 10, 10};
    ASSERT_EQ(kGpOk, GpCombineRegionRect(a, &b, c.mode)) << c.mode;
    const GpRectF got = Bounds(a);
    EXPECT_FLOAT_EQ(c.bounds.x, got.x) << c.mode;
    EXPECT_FLOAT_EQ(c.bounds.width, got.width) << c.mode;
    EXPECT_FLOAT_EQ(c.bounds.height, got.height) << c.mode;
    EXPECT_EQ(c.left, Visible(a, 2, 5)) << c.mode;
    EXPECT_EQ(c.middle, Visible(a, 7, 5)) << c.mode;
    EXPECT_EQ(c.right, Visible(a, 12, 5)) << c.mode;
  }
  const GpRectF b{0, 0, 1, 1};
  // 6 is the first value past the last mode.
  EXPECT_EQ(kGpInvalidParameter, GpCombineRegionRect(Rect(0, 0, 1, 1), &b, 6));
}

TEST_F(RegionTest, InfiniteRegionCombinesAsEverything) {
  GpRegion* r = Infinite();
  bool infinite = false;
  GpIsInfiniteRegion(r, &graphics, &infinite);
  EXPECT_TRUE(infinite);
  // An infinite region still reports finite bounds, starting at -4194304, which is -2 to the power
  // of 22.
  EXPECT_FLOAT_EQ(-4194304.0f, Bounds(r).x);
  const GpRectF hole{0, 0, 10, 10};
  // Taking out a hole ends the infinite state, but points far outside the hole must remain
  // visible.
  ASSERT_EQ(kGpOk, GpCombineRegionRect(r, &hole, 4));
  GpIsInfiniteRegion(r, &graphics, &infinite);
  EXPECT_FALSE(infinite);
  EXPECT_FALSE(Visible(r, 5, 5));
  EXPECT_TRUE(Visible(r, 50000, -7000));

  GpRegion* everything = Infinite();
  // Intersecting with everything leaves just the rectangle, while the union below stays infinite.
  ASSERT_EQ(kGpOk, GpCombineRegionRegion(everything, Rect(1, 2, 3, 4), 1));
  EXPECT_FLOAT_EQ(3, Bounds(everything).width);
  GpRegion* still = Infinite();
  ASSERT_EQ(kGpOk, GpCombineRegionRegion(still, Rect(1, 2, 3, 4), 2));
  GpIsInfiniteRegion(still, &graphics, &infinite);
  EXPECT_TRUE(infinite);
}

TEST_F(RegionTest, EmptyRegionsAndEquality) {
  GpRegion* a = Rect(0, 0, 10, 10);
  // Lies clear of the rectangle, so the intersection is empty.
  const GpRectF far{20, 20, 5, 5};
  GpCombineRegionRect(a, &far, 1);
  EXPECT_TRUE(Empty(a));
  EXPECT_EQ(0, Bounds(a).width);
  GpRegion* b = Rect(0, 0, 10, 10);
  EXPECT_FALSE(Empty(b));
  GpSetEmpty(b);
  bool equal = false;
  // One region was emptied by an intersection and the other directly; both must count as the same.
  ASSERT_EQ(kGpOk, GpIsEqualRegion(a, b, &graphics, &equal));
  EXPECT_TRUE(equal);
  GpRegion* c = Rect(0, 0, 10, 10);
  GpRegion* d = Rect(0, 0, 5, 10);
  const GpRectF rest{5, 0, 5, 10};
  // Two halves, 0 to 5 and 5 to 10, make up the same area as c. Equality depends on the area
  // covered, not on how it was put together.
  GpCombineRegionRect(d, &rest, 2);
  GpIsEqualRegion(c, d, &graphics, &equal);
  EXPECT_TRUE(equal);
  GpTranslateRegion(d, 1, 0);
  GpIsEqualRegion(c, d, &graphics, &equal);
  EXPECT_FALSE(equal);
}

TEST_F(RegionTest, QueriesThatNeedAGraphicsFailWithoutOne) {
  GpRegion* r = Rect(0, 0, 1, 1);
  GpRectF b{1, 1, 1, 1};
  bool result = true;
  EXPECT_EQ(kGpInvalidParameter, GpGetRegionBounds(r, nullptr, &b));
  EXPECT_EQ(kGpInvalidParameter, GpIsEmptyRegion(r, nullptr, &result));
  // Fails for the null region; a null graphics is accepted by this query.
  EXPECT_EQ(kGpInvalidParameter, GpIsVisibleRegionPoint(nullptr, 0, 0, nullptr, &result));
}

TEST_F(RegionTest, PathRegionTransformAndRectangleVisibility) {
  GpPath* path = nullptr;
  GpCreatePath(0, &path);
  GpAddPathEllipse(path, 0, 0, 100, 100);
  GpRegion* r = nullptr;
  ASSERT_EQ(kGpOk, GpCreateRegionPath(path, &r));
  made.push_back(r);
  // The path goes before the region is probed, so the region must not depend on it.
  GpDeletePath(path);
  EXPECT_TRUE(Visible(r, 50, 50));
  EXPECT_FALSE(Visible(r, 3, 3));  // the corner of the bounding square
  bool v = false;
  // This rectangle reaches only to (2, 2), inside the bounding square but about 68 from the centre
  // of a circle of radius 50. The next one covers (2, 50), which is 48 from the centre, and so
  // touches the circle.
  GpIsVisibleRegionRect(r, -10, -10, 12, 12, nullptr, &v);
  EXPECT_FALSE(v);
  GpIsVisibleRegionRectI(r, -10, 40, 12, 12, nullptr, &v);
  EXPECT_TRUE(v);
  GpMatrix* m = nullptr;
  // Maps x to 2x + 100 and leaves y alone, so 0 to 100 becomes 100 to 300.
  GpCreateMatrixFromElements(2, 0, 0, 1, 100, 0, &m);
  ASSERT_EQ(kGpOk, GpTransformRegion(r, m));
  GpDeleteMatrix(m);
  const GpRectF b = Bounds(r);
  EXPECT_NEAR(100, b.x, 1e-3);
  EXPECT_NEAR(200, b.width, 1e-3);
  GpRect bi{};
  ASSERT_EQ(kGpOk, GpGetRegionBoundsI(r, &graphics, &bi));
  EXPECT_EQ(100, bi.x);
  EXPECT_EQ(200, bi.width);
}

TEST_F(RegionTest, ScansAreBandsOfPixelRectangles) {
  GpRegion* r = Rect(0, 0, 10, 10);
  const GpRectF lower{0, 10, 20, 5};
  GpCombineRegionRect(r, &lower, 2);  // an L: two bands
  std::uint32_t count = 0;
  // The count comes first because the caller supplies the array that the scans are written to.
  ASSERT_EQ(kGpOk, GpGetRegionScansCount(r, &count, nullptr));
  ASSERT_EQ(2u, count);
  std::vector<GpRect> rects(count);
  std::int32_t written = 0;
  ASSERT_EQ(kGpOk, GpGetRegionScansI(r, rects.data(), &written, nullptr));
  EXPECT_EQ(2, written);
  EXPECT_EQ(10, rects[0].width);
  EXPECT_EQ(10, rects[0].height);
  EXPECT_EQ(20, rects[1].width);
  EXPECT_EQ(10, rects[1].y);
  GpMatrix* twice = nullptr;
  GpCreateMatrixFromElements(2, 0, 0, 2, 0, 0, &twice);
  std::vector<GpRectF> scaled(2);
  // The matrix applies to the rectangles handed out, so the lower band's width of 20 becomes 40.
  ASSERT_EQ(kGpOk, GpGetRegionScans(r, scaled.data(), &written, twice));
  EXPECT_FLOAT_EQ(40, scaled[1].width);
  GpDeleteMatrix(twice);
  GpRegion* empty = Rect(0, 0, 0, 0);
  // An empty region has no scans, so a null array is accepted and the count is set to 0.
  ASSERT_EQ(kGpOk, GpGetRegionScans(empty, nullptr, &written, nullptr));
  EXPECT_EQ(0, written);
}

TEST_F(RegionTest, DataRoundTripAndItsChecks) {
  GpRegion* r = Rect(0, 0, 10, 10);
  const GpRectF hole{2, 2, 3, 3};
  GpCombineRegionRect(r, &hole, 4);
  std::uint32_t size = 0;
  ASSERT_EQ(kGpOk, GpGetRegionDataSize(r, &size));
  std::vector<std::uint8_t> data(size);
  // One byte too few is refused outright.
  EXPECT_EQ(kGpInsufficientBuffer, GpGetRegionData(r, data.data(), size - 1, nullptr));
  std::uint32_t filled = 0;
  ASSERT_EQ(kGpOk, GpGetRegionData(r, data.data(), size, &filled));
  EXPECT_EQ(size, filled);
  GpRegion* back = nullptr;
  ASSERT_EQ(kGpOk, GpCreateRegionRgnData(data.data(), static_cast<int>(size), &back));
  made.push_back(back);
  bool equal = false;
  GpIsEqualRegion(r, back, &graphics, &equal);
  EXPECT_TRUE(equal);
  EXPECT_FALSE(Visible(back, 3, 3));
  // Damaging the first byte must make the data unreadable and leave the output pointer null.
  data[0] = 'X';
  GpRegion* bad = nullptr;
  EXPECT_EQ(kGpInvalidParameter, GpCreateRegionRgnData(data.data(), static_cast<int>(size), &bad));
  EXPECT_EQ(nullptr, bad);
}

TEST_F(RegionTest, GdiRegionsBothWays) {
  // GDI takes edges where GDI+ takes sizes: top 20 and bottom 60 become a height of 40.
  const RegionHandle gdi = CreateRectRgn(10, 20, 30, 60);
  GpRegion* r = nullptr;
  ASSERT_EQ(kGpOk, GpCreateRegionHrgn(gdi, &r));
  made.push_back(r);
  // Deleted before the bounds are read, so the new region has to hold its own copy.
  DeleteObject(gdi);
  const GpRectF b = Bounds(r);
  EXPECT_FLOAT_EQ(10, b.x);
  EXPECT_FLOAT_EQ(40, b.height);
  RegionHandle back = 0;
  ASSERT_EQ(kGpOk, GpGetRegionHRgn(r, nullptr, &back));
  ASSERT_NE(0u, back);
  PixelRect box{};
  EXPECT_NE(0, GetRgnBox(back, box));
  EXPECT_EQ(10, box.left);
  EXPECT_EQ(60, box.bottom);
  DeleteObject(back);
  // Starts out nonzero, so the 0 checked below must have been written by the call. An infinite
  // region succeeds with handle 0, whereas 0 as an input is invalid.
  RegionHandle none = 5;
  ASSERT_EQ(kGpOk, GpGetRegionHRgn(Infinite(), nullptr, &none));
  EXPECT_EQ(0u, none);
  GpRegion* missing = nullptr;
  EXPECT_EQ(kGpInvalidParameter, GpCreateRegionHrgn(0, &missing));
}

}  // namespace
}  // namespace drelk
