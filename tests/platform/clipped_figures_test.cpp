/*
 * Draws the same wide line on two memory surfaces, one whole and one through a clip region, and
 * compares them pixel by pixel. Inside the region both must agree; outside it the clipped surface
 * must still be black. Each clip is tried with the copy and the XOR pen mode.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/gdi.h"
#include "platform/internal/gdi_device.h"
#include "tests/platform/memory_dc.h"

namespace drelk {
namespace {

constexpr int kCanvasWidth = 620;
constexpr int kCanvasHeight = 428;

// A line 22 pixels wide whose side passes within a hair of the centre of
// pixel (507, 1): Qt's scan converter, cut there by the side of its clip,
// would round that pixel its own way.
void DrawWideLine(DcHandle dc, int rop2) {
  // GDI colours hold red in the lowest byte, so 0x0000FF is the red that a QImage pixel reports as
  // 0xFF0000.
  PenHandle pen = CreatePen(kPsSolid, 22, 0x0000FF);
  const GdiObjectHandle previous = SelectObject(dc, pen);
  SetRop2(dc, rop2);
  MoveToEx(dc, 223, 146, nullptr);
  LineTo(dc, 560, -41);
  SetRop2(dc, kR2CopyPen);
  // The pen is taken out of the device context before it is deleted, since GDI does not delete a
  // selected object.
  SelectObject(dc, previous);
  DeleteObject(pen);
}

TEST(ClippedFigures, AWidePenThroughAClipDrawsInsideItWhatItDrawsWholeAndNothingElse) {
  struct Clip {
    const char* name;
    PixelRect a;
    PixelRect b;  // joined to a when not empty
  };
  const Clip clips[] = {
      {"a strip whose right side cuts the line next to the pixel", {435, 0, 508, 3}, {}},
      {"two rectangles, the right one ending next to the pixel", {300, 0, 400, 3}, {480, 0, 508, 40}},
      {"a strip whose left side starts at the pixel", {507, 0, 560, 3}, {}},
  };
  for (const int rop2 : {kR2CopyPen, kR2XorPen}) {
    for (const Clip& clip : clips) {
      SCOPED_TRACE(std::string(clip.name) + (rop2 == kR2XorPen ? ", XOR" : ", copy"));
      test::MemoryDc whole{kCanvasWidth, kCanvasHeight};
      test::MemoryDc part{kCanvasWidth, kCanvasHeight};
      DrawWideLine(whole.dc, rop2);
      RegionHandle region = CreateRectRgn(clip.a.left, clip.a.top, clip.a.right, clip.a.bottom);
      if (clip.b.right > clip.b.left) {
        RegionHandle other = CreateRectRgn(clip.b.left, clip.b.top, clip.b.right, clip.b.bottom);
        CombineRgn(region, region, other, kRgnOr);
        DeleteObject(other);
      }
      SelectClipRgn(part.dc, region);
      DrawWideLine(part.dc, rop2);
      const QImage& drawn = *SurfaceOfDc(part.dc);
      const QImage& expected = *SurfaceOfDc(whole.dc);
      int wrong = 0;
      int outside = 0;
      for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth; ++x) {
          if (PtInRegion(region, x, y)) {
            wrong += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
          } else {
            // The mask drops the alpha byte, so only colour counts as drawn.
            outside += (drawn.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
          }
        }
      }
      DeleteObject(region);
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(outside, 0);
      // Pixel (507, 0) lies in all three clips, as right edges are exclusive and 508 still
      // includes it. Two blank surfaces would pass the counts above but fail here.
      EXPECT_EQ(drawn.pixel(507, 0) & 0xFFFFFFu, 0xFF0000u) << "the line is drawn where the clip lets it";
    }
  }
}

}  // namespace
}  // namespace drelk
