#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi.h"
#include "platform/internal/gdi_device.h"
#include "platform/internal/window_surface.h"
#include "tests/platform/memory_dc.h"

namespace drelk {
namespace {

// A window of 600 x 400 and a canvas a little larger (as the screen-sized
// canvases are larger than the drawing board), filled with a pattern.
class SharedPresent : public ::testing::Test {
 protected:
  static constexpr int kW = 600;
  static constexpr int kH = 400;
  static constexpr int kCanvasW = 640;
  static constexpr int kCanvasH = 420;
  void SetUp() override {
    widget.resize(kW, kH);
    window = GetDc(widget.handle());
    ASSERT_TRUE(memory.Made());
    Pattern(canvas, 0);
  }
  void TearDown() override { ReleaseDc(widget.handle(), window); }
  static void Pattern(DcHandle dc, int seed) {
    QImage& surface = *SurfaceOfDc(dc);
    for (int y = 0; y < surface.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
      for (int x = 0; x < surface.width(); ++x) row[x] = 0xFF000000u | static_cast<QRgb>(y * 4099 + x * 17 + seed);
    }
  }
  // What the window shows, read the way its paint event reads it.
  QImage Shown() const { return widget.backBuffer().copy(0, 0, kW, kH); }
  // The canvas's pixels without touching them through a DC.
  QImage CanvasPixels() const { return ImageOfBitmap(bitmap)->copy(); }
  static int Differences(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
  }
  bool Shares() const { return widget.backBuffer().constBits() == ImageOfBitmap(bitmap)->constBits(); }

  mutable SurfaceWidget widget;
  DcHandle window = 0;
  test::MemoryDc memory{kCanvasW, kCanvasH};
  const DcHandle canvas = memory.dc;
  const BitmapHandle bitmap = memory.bitmap;
};

// The window shows what a copy would show, and keeps showing it whichever of
// the two is drawn on afterwards.
TEST_F(SharedPresent, TheWindowShowsTheCanvasAndNeitherSeesTheOthersLaterDrawing) {
  ASSERT_TRUE(PresentSharingPixels(window, canvas, kW, kH));
  EXPECT_TRUE(Shares());
  const QImage presented = CanvasPixels();
  EXPECT_EQ(Differences(Shown(), presented), 0);

  ASSERT_TRUE(FillRect(canvas, PixelRect{10, 10, 200, 100}, GetStockObject(kWhiteBrush)));
  EXPECT_FALSE(Shares());
  EXPECT_EQ(Differences(Shown(), presented), 0);
  EXPECT_EQ(GetPixel(canvas, 50, 50), 0xFFFFFFu);

  ASSERT_TRUE(PresentSharingPixels(window, canvas, kW, kH));
  const QImage second = CanvasPixels();
  ASSERT_TRUE(FillRect(window, PixelRect{300, 200, 400, 300}, GetStockObject(kBlackBrush)));
  EXPECT_EQ(Differences(CanvasPixels(), second), 0);
  EXPECT_EQ(Shown().pixel(350, 250), 0xFF000000u);
  EXPECT_EQ(Shown().pixel(50, 50), 0xFFFFFFFFu);
}

// A present that leaves part of the window out is a plain copy of its
// rectangle: the rest of the window keeps what it showed.
TEST_F(SharedPresent, APresentNotCoveringTheWindowCopiesOnlyItsRectangle) {
  ASSERT_TRUE(PresentSharingPixels(window, canvas, kW, kH));
  const QImage before = Shown();
  Pattern(canvas, 77);
  ASSERT_TRUE(PresentSharingPixels(window, canvas, kW - 100, kH));
  EXPECT_FALSE(Shares());
  const QImage shown = Shown();
  const QImage now = CanvasPixels();
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) wrong += shown.pixel(x, y) != (x < kW - 100 ? now : before).pixel(x, y) ? 1 : 0;
  EXPECT_EQ(wrong, 0);
}

// A scroll of shared pixels writes the moved picture into a buffer of its own:
// the canvas ends as an in-place scroll leaves a canvas
// (box, clip and pixels past the box alike), and the window keeps its picture.
TEST_F(SharedPresent, AScrollOfSharedPixelsEndsAsTheScrollInPlaceAndLeavesTheWindowAlone) {
  // A DIB section scrolls in place.
  const DcHandle reference = CreateCompatibleDc(0);
  const BitmapHandle referenceBitmap = CreateDibSection32(kCanvasW, kCanvasH);
  const GdiObjectHandle referencePrevious = SelectObject(reference, referenceBitmap);
  struct Case {
    int dx, dy, w, h;
    bool clipped;
  };
  for (const Case c : {Case{24, -24, kW, kH, false}, Case{-24, 24, kW, kH, false}, Case{0, 31, kW, kH, true},
                       Case{-7, 0, kCanvasW, kCanvasH, false}, Case{5, -500, kW, kH, false},
                       Case{700, 3, kW, kH, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " " << c.w << "x" << c.h << (c.clipped ? " clipped" : ""));
    Pattern(canvas, c.dx);
    Pattern(reference, c.dx);
    const RegionHandle clip = CreateRectRgn(3, 5, 500, 390);
    if (c.clipped) {
      SelectClipRgn(canvas, clip);
      SelectClipRgn(reference, clip);
    }
    ASSERT_TRUE(PresentSharingPixels(window, canvas, kW, kH));
    ASSERT_TRUE(Shares());
    const QImage shown = Shown();
    ASSERT_TRUE(BitBlt(canvas, c.dx, c.dy, c.w, c.h, canvas, 0, 0, kSrcCopy));
    ASSERT_TRUE(BitBlt(reference, c.dx, c.dy, c.w, c.h, reference, 0, 0, kSrcCopy));
    SelectClipRgn(canvas, 0);
    SelectClipRgn(reference, 0);
    DeleteObject(clip);
    EXPECT_FALSE(Shares());
    EXPECT_EQ(CanvasPixels(), *ImageOfBitmap(referenceBitmap));
    EXPECT_EQ(Differences(Shown(), shown), 0);
  }
  SelectObject(reference, referencePrevious);
  DeleteObject(referenceBitmap);
  DeleteDc(reference);
}

}  // namespace
}  // namespace drelk
