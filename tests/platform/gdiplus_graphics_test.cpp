/*
 * Draws through a GpGraphics bound to a 40 by 30 memory DC and then reads the DC's surface
 * directly to see which pixels changed. Clip tests fill the whole surface with white and count
 * what got through, so the expected number is the area of the clip. The fixture creates the
 * graphics and the brush before each test and deletes them afterwards.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/gdiplus_graphics.h"
#include "platform/gdiplus_graphics_dc.h"
#include "platform/internal/gdi_device.h"
#include "tests/platform/memory_dc.h"

namespace drelk {
namespace {

class GraphicsOnDc : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(memory.Made());
    ASSERT_EQ(GpCreateFromHdc(dc, &g), kGpOk);
    ASSERT_EQ(GpCreateSolidFill(0xFFFFFFFFu, &white), kGpOk);
  }
  void TearDown() override {
    GpDeleteBrush(white);
    GpDeleteGraphics(g);
  }
  // The mask drops the alpha byte, so a pixel counts by its colour alone. The count equals the
  // filled area only while the surface holds no white before the fill.
  int CountWhite() {
    QImage* pixels = SurfaceOfDc(dc);
    int count = 0;
    for (int y = 0; y < pixels->height(); ++y) {
      for (int x = 0; x < pixels->width(); ++x) count += (pixels->pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu ? 1 : 0;
    }
    return count;
  }
  test::MemoryDc memory{40, 30};
  const DcHandle dc = memory.dc;
  GpGraphics* g = nullptr;
  GpBrush* white = nullptr;
};

TEST_F(GraphicsOnDc, GdiRegionClipsTheFill) {
  // The arguments are edges, not a size: x 30 to 50 and y 20 to 50. The surface ends at 40 by 30,
  // which leaves 10 by 10 pixels.
  RegionHandle region = CreateRectRgn(30, 20, 50, 50);
  ASSERT_EQ(GpSetClipHrgn(g, region, 0), kGpOk);
  // Deleted before the fill, so the clip has to hold without the region handle.
  DeleteObject(region);
  ASSERT_EQ(GpFillRectangleI(g, white, 0, 0, 40, 30), kGpOk);
  EXPECT_EQ(CountWhite(), 10 * 10);
}

TEST_F(GraphicsOnDc, CombinedClipsAndContainers) {
  ASSERT_EQ(GpSetClipRectI(g, 0, 0, 10, 10, 0), kGpOk);
  ASSERT_EQ(GpSetClipRectI(g, 5, 5, 10, 10, 2), kGpOk);  // union
  std::uint32_t state = 0;
  ASSERT_EQ(GpBeginContainer2(g, &state), kGpOk);
  ASSERT_EQ(GpSetClipRectI(g, 0, 0, 10, 10, 4), kGpOk);  // exclude, inside the container only
  ASSERT_EQ(GpEndContainer(g, state), kGpOk);
  ASSERT_EQ(GpFillRectangleI(g, white, 0, 0, 40, 30), kGpOk);
  // Two 10 by 10 squares sharing a 5 by 5 corner give 175. Had the exclusion outlived the
  // container, only 75 would be left.
  EXPECT_EQ(CountWhite(), 100 + 100 - 25);
}

TEST_F(GraphicsOnDc, CardinalSplinePassesThroughItsPoints) {
  GpPen* pen = nullptr;
  ASSERT_EQ(GpCreatePen(0xFFFFFFFFu, 1.0f, 0, &pen), kGpOk);
  GpPoint points[] = {{2, 20}, {15, 5}, {30, 20}};
  ASSERT_EQ(GpDrawCurveI(g, pen, points, 3), kGpOk);
  QImage* pixels = SurfaceOfDc(dc);
  EXPECT_EQ(pixels->pixel(15, 5) & 0xFFFFFFu, 0xFFFFFFu);
  // One point gives no segment to draw.
  EXPECT_EQ(GpDrawCurveI(g, pen, points, 1), kGpInvalidParameter);
  GpDeletePen(pen);
}

}  // namespace
}  // namespace drelk
