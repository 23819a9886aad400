/*
 * Draws with the GDI-style calls onto bitmaps in memory and compares the pixels with hand-worked
 * values, with a picture taken beforehand, or with the same drawing made another way. The small
 * fixture gives a 64 x 64 canvas and the large one 1280 x 1000, while the handle tests make DCs of
 * their own. Pixels are read through GetPixel, which obeys the selected clip, or straight from the
 * QImage behind the DC, which does not. A test that selects a clip therefore removes it before it
 * looks at the whole canvas. Helper-made pens and brushes are collected in `made` and outlive the
 * DC they were selected into.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <thread>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/gdi_device.h"
#include "tests/platform/memory_dc.h"

namespace drelk {
namespace {

// A memory DC with its own black bitmap, released at the end of the test.
class GdiSurface : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test draws on a DC that could
  // not be made.
  void SetUp() override { ASSERT_TRUE(memory.Made()); }
  // The DC goes first because the last pen or brush is still selected into it here, and an object
  // in use may refuse deletion, as the selected bitmap in StaleHandlesAndForeignBitmapsFail does.
  void TearDown() override {
    memory.Release();
    for (GdiObjectHandle object : made) DeleteObject(object);
  }
  // The pen selected before is neither restored nor deleted; one made here stays in `made` until
  // TearDown, so a test can change pens as often as it likes.
  void UsePen(int style, int width, ColorRef colour) {
    const PenHandle pen = CreatePen(style, width, colour);
    made.push_back(pen);
    SelectObject(dc, pen);
  }
  void UseBrush(ColorRef colour) {
    const BrushHandle brush = CreateSolidBrush(colour);
    made.push_back(brush);
    SelectObject(dc, brush);
  }
  // Pixels outside a selected clip read as kClrInvalid and would be counted as different, so
  // remove the clip before calling this.
  int CountNot(ColorRef colour) {
    int count = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) count += GetPixel(dc, x, y) != colour ? 1 : 0;
    }
    return count;
  }
  // The deep copy keeps the picture of this moment while later drawing writes to the surface.
  QImage Snapshot() { return SurfaceOfDc(dc)->copy(); }
  // Written straight to the image, so pen, raster mode and clip have no say. Red is x * 4 and
  // green y * 4, at most 252, so no two pixels share a colour and one copied from the wrong place
  // shows up. Pixel (3, 5) becomes red 12, green 20, blue 6.
  void Pattern() {
    QImage* surface = SurfaceOfDc(dc);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) surface->setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) & 0xFF));
    }
  }
  test::MemoryDc memory{64, 64};
  // Must stay below `memory`: members are initialised in the order they are declared, and this one
  // reads the DC out of it.
  const DcHandle dc = memory.dc;
  std::vector<GdiObjectHandle> made;
};

// A line sets as many pixels as its longer side has steps: (1, 1) to (21, 11) goes 20 across and
// 10 down, so 20 pixels. A line that ends where it starts sets none, which is why the start pixel
// is checked only when the count is above zero.
TEST_F(GdiSurface, LinesLeaveOutTheirEndPixel) {
  struct Case {
    int x0, y0, x1, y1, pixels;
  };
  const Case cases[] = {{5, 5, 5, 6, 1}, {5, 5, 6, 5, 1}, {5, 5, 5, 5, 0}, {2, 3, 12, 3, 10},
                        {2, 3, 2, 20, 17}, {10, 10, 4, 16, 6}, {1, 1, 21, 11, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    PixelRect all{0, 0, 64, 64};
    // CountNot looks at the whole canvas, so the line of the previous case has to be wiped first.
    FillRect(dc, all, GetStockObject(kBlackBrush));
    UsePen(kPsSolid, 1, 0xFFFFFF);
    MoveToEx(dc, c.x0, c.y0, nullptr);
    ASSERT_TRUE(LineTo(dc, c.x1, c.y1));
    EXPECT_EQ(CountNot(0), c.pixels);
    if (c.pixels > 0) {
      EXPECT_EQ(GetPixel(dc, c.x0, c.y0), 0xFFFFFFu);
    }
    EXPECT_EQ(GetPixel(dc, c.x1, c.y1), 0u);
  }
}

// Draws each case twice on the same pattern, once with the four separate calls and once with
// ThinLineWithPen, then compares everything a caller could notice afterwards: pixels, current
// position, selected pen and drawn box. The wide pens are cases the single call must turn down.
TEST_F(GdiSurface, ALineWithAPenInOneCallLeavesWhatSelectMoveLineAndSelectBackLeave) {
  struct Case {
    int style, width, rop2;
    bool clipped;
    int x0, y0, x1, y1;
    bool oneCall;  // drawn by the single call, or left to the four
  };
  const Case cases[] = {
      {kPsSolid, 1, kR2CopyPen, false, 3, 60, 40, 2, true},   {kPsSolid, 0, kR2CopyPen, false, 50, 5, 2, 9, true},
      {kPsDash, 1, kR2CopyPen, false, 1, 1, 63, 40, true},    {kPsSolid, 1, kR2XorPen, false, 60, 60, 0, 30, true},
      {kPsSolid, 1, kR2CopyPen, true, 0, 0, 63, 63, true},    {kPsDot, 1, kR2NotXorPen, true, 5, 63, 63, 0, true},
      {kPsNull, 1, kR2CopyPen, false, 0, 0, 63, 63, true},    {kPsSolid, 1, kR2CopyPen, false, -90, 20, 200, 30, true},
      {kPsSolid, 5, kR2CopyPen, false, 10, 10, 50, 30, false}, {kPsSolid, 3, kR2XorPen, true, 10, 50, 50, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width << " rop " << c.rop2 << " "
                                    << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    const PenHandle pen = CreatePen(c.style, c.width, 0x3366CC);
    made.push_back(pen);
    // A pen of another colour, selected before each drawing, so that failing to put the caller's
    // pen back can be told from success.
    const PenHandle held = CreatePen(kPsSolid, 1, 0x00FF00);
    made.push_back(held);
    const RegionHandle left = CreateRectRgn(0, 0, 30, 64);
    const RegionHandle lower = CreateRectRgn(30, 40, 64, 64);
    // `left` is both a source and the result. It ends up as an L of two touching rectangles, x 0
    // to 29 at full height and x 30 to 63 from y 40 down, so a clipped line may cross from one
    // into the other.
    CombineRgn(left, left, lower, kRgnOr);
    // The picture, position, selected pen and drawn box each way leaves.
    struct After {
      QImage picture;
      PixelPoint position;
      GdiObjectHandle pen;
      PixelRect drawn;
    };
    auto draw = [&](bool oneCall) {
      Pattern();
      SelectObject(dc, held);
      SetRop2(dc, c.rop2);
      SelectClipRgn(dc, c.clipped ? left : 0);
      // No case starts or ends at (7, 9), so a position that was not moved along with the line
      // would be noticed.
      MoveToEx(dc, 7, 9, nullptr);
      PixelRect drawn;
      // Taking the box with `true` empties it, so the box read at the end belongs to this line
      // alone and not to earlier drawing.
      GetBoundsRect(dc, drawn, true);
      if (oneCall) {
        EXPECT_EQ(ThinLineWithPen(dc, pen, c.x0, c.y0, c.x1, c.y1), c.oneCall);
      }
      // When the single call declines, the four calls do the work, as a caller would. The
      // comparison then shows that the refused call left no trace of its own.
      if (!oneCall || !c.oneCall) {
        const GdiObjectHandle before = SelectObject(dc, pen);
        MoveToEx(dc, c.x0, c.y0, nullptr);
        EXPECT_TRUE(LineTo(dc, c.x1, c.y1));
        SelectObject(dc, before);
      }
      After after;
      after.picture = Snapshot();
      // State is read by replacing it: MoveToEx hands back the old position and SelectObject the
      // pen that was selected, which has to be `held` again.
      MoveToEx(dc, 0, 0, &after.position);
      after.pen = SelectObject(dc, held);
      GetBoundsRect(dc, after.drawn, true);
      // Clip and raster mode are reset here so that the next drawing starts from the same state
      // and the regions are no longer selected when they are deleted.
      SelectClipRgn(dc, 0);
      SetRop2(dc, kR2CopyPen);
      return after;
    };
    const After four = draw(false);
    const After one = draw(true);
    EXPECT_TRUE(one.picture == four.picture);
    EXPECT_EQ(one.position.x, four.position.x);
    EXPECT_EQ(one.position.y, four.position.y);
    EXPECT_EQ(one.pen, held);
    EXPECT_EQ(four.pen, held);
    EXPECT_EQ(one.drawn.left, four.drawn.left);
    EXPECT_EQ(one.drawn.top, four.drawn.top);
    EXPECT_EQ(one.drawn.right, four.drawn.right);
    EXPECT_EQ(one.drawn.bottom, four.drawn.bottom);
    DeleteObject(left);
    DeleteObject(lower);
  }
  // Nothing to draw with, or a path being recorded: left to the four calls.
  EXPECT_FALSE(ThinLineWithPen(dc, 0, 0, 0, 10, 10));
  // The first pen in `made` is still alive, since deletion waits for TearDown, so the zero DC is
  // what makes this call fail.
  EXPECT_FALSE(ThinLineWithPen(0, made.front(), 0, 0, 10, 10));
  ASSERT_TRUE(BeginPath(dc));
  EXPECT_FALSE(ThinLineWithPen(dc, made.front(), 0, 0, 10, 10));
  EndPath(dc);
}

// Right and bottom are exclusive. With the null pen, the box 3, 4, 13, 10 fills columns 3 to 12
// and rows 4 to 9, which is 10 * 6 = 60 pixels.
TEST_F(GdiSurface, FillsCoverExactlyTheirBoxAndOutlinesLeaveOutRightAndBottom) {
  SelectObject(dc, GetStockObject(kNullPen));
  UseBrush(0x0000FF);
  ASSERT_TRUE(Rectangle(dc, 3, 4, 13, 10));
  EXPECT_EQ(CountNot(0), 60);
  EXPECT_EQ(GetPixel(dc, 3, 4), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 12, 9), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 13, 9), 0u);
  EXPECT_EQ(GetPixel(dc, 12, 10), 0u);

  FillRect(dc, PixelRect{0, 0, 64, 64}, GetStockObject(kBlackBrush));
  UsePen(kPsSolid, 1, 0x00FF00);
  SelectObject(dc, GetStockObject(kNullBrush));
  ASSERT_TRUE(Rectangle(dc, 20, 20, 30, 25));
  EXPECT_EQ(GetPixel(dc, 29, 24), 0x00FF00u);
  EXPECT_EQ(GetPixel(dc, 30, 24), 0u);
  EXPECT_EQ(GetPixel(dc, 29, 25), 0u);
  // The null brush leaves the inside black. Top and bottom rows take 10 pixels each with the
  // corners, and the two sides add the 3 rows between them, 26 in total.
  EXPECT_EQ(CountNot(0), 2 * 10 + 2 * 3);

  FillRect(dc, PixelRect{0, 0, 64, 64}, GetStockObject(kBlackBrush));
  ASSERT_TRUE(Ellipse(dc, 10, 10, 30, 20));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (GetPixel(dc, x, y) != 0) {
        EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 20) << x << "," << y;
      }
    }
  }
  // The loop above would also accept an ellipse that is too small; these two pixels show that it
  // reaches the first and last column of its box.
  EXPECT_EQ(GetPixel(dc, 10, 15), 0x00FF00u);
  EXPECT_EQ(GetPixel(dc, 29, 15), 0x00FF00u);
}

// XOR with the same value twice gives the old value back, and the order of shapes does not matter,
// so a second identical pass must undo the first. At (4, 0) red is 0x10; one XOR with the brush's
// red 0x56 gives 0x46, and another gives 0x10 again. This holds only if each shape touches the
// same pixels the same number of times in both passes.
TEST_F(GdiSurface, XorDrawingTwiceRestoresEveryByteAndKeepsAlpha) {
  Pattern();
  const QImage before = Snapshot();
  SetRop2(dc, kR2XorPen);
  UseBrush(0x123456);
  const PixelPoint star[] = {{5, 5}, {50, 10}, {20, 40}, {40, 40}, {10, 12}};
  for (int pass = 0; pass < 2; ++pass) {
    UsePen(kPsSolid, 1, 0xFFFFFF);
    Polyline(dc, star, 5);
    Polygon(dc, star, 5);
    Rectangle(dc, 2, 2, 60, 60);
    Ellipse(dc, 8, 8, 40, 30);
    Pie(dc, 10, 10, 50, 50, 50, 30, 30, 10);
    UsePen(kPsSolid, 5, 0x00FF80);
    Polyline(dc, star, 5);
    MoveToEx(dc, 3, 60, nullptr);
    LineTo(dc, 60, 3);
    // Looked at between the passes, because a picture equal to the first one at the end would also
    // result from drawing nothing. Alpha must stay 255 here, so the XOR may work on the colour
    // bytes alone.
    if (pass == 0) {
      const QImage drawn = Snapshot();
      EXPECT_NE(drawn, before);
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 255);
      }
    }
  }
  EXPECT_EQ(Snapshot(), before);
}

// A pen of width 5 along y = 20 covers rows 18 to 22 and reaches two pixels past each end. Corner
// (18, 18) lies about 2.8 from the end point, beyond the radius of 2.5, and so stays black.
TEST_F(GdiSurface, WidePensHaveRoundCaps) {
  UsePen(kPsSolid, 5, 0xFFFFFF);
  MoveToEx(dc, 20, 20, nullptr);
  LineTo(dc, 40, 20);
  EXPECT_EQ(GetPixel(dc, 18, 20), 0xFFFFFFu);  // the cap reaches beyond both ends
  EXPECT_EQ(GetPixel(dc, 42, 20), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 30, 22), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 30, 23), 0u);
  EXPECT_EQ(GetPixel(dc, 18, 18), 0u);  // rounded, not square
  EXPECT_EQ(GetPixel(dc, 45, 20), 0u);
}

// A panned view is drawn in strips at other places on the canvas than a fresh
// one: a wide line moved by whole pixels must cover the same pixels moved along.
TEST_F(GdiSurface, AWideLineMovedByWholePixelsCoversTheSamePixelsMovedAlong) {
  // Clears the surface directly before each line, so that a snapshot holds that line alone.
  const auto draw = [this](PixelPoint from, PixelPoint to) {
    SurfaceOfDc(dc)->fill(0);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    return Snapshot();
  };
  for (int width = 2; width <= 4; ++width) {
    UsePen(kPsSolid, width, 0xFFFFFF);
    // Takes in each direction and length up to 8 pixels either way, including the line of length
    // zero.
    for (int dx = -8; dx <= 8; ++dx) {
      for (int dy = -8; dy <= 8; ++dy) {
        const QImage here = draw({15, 15}, {15 + dx, 15 + dy});
        for (const PixelPoint shift : {PixelPoint{1, 0}, PixelPoint{12, 6}, PixelPoint{23, 11}}) {
          const QImage there = draw({15 + shift.x, 15 + shift.y}, {15 + dx + shift.x, 15 + dy + shift.y});
          bool same = true;
          // The 30 x 30 window holds the unmoved line with its caps: ends lie between 7 and 23,
          // and a pen of width 4 adds about 2. Moved by at most 23, the window ends at 52, still
          // on the canvas.
          for (int y = 0; y < 30 && same; ++y) {
            for (int x = 0; x < 30 && same; ++x) same = here.pixel(x, y) == there.pixel(x + shift.x, y + shift.y);
          }
          EXPECT_TRUE(same) << "width " << width << ", line (" << dx << ", " << dy << ") moved by (" << shift.x
                            << ", " << shift.y << ")";
        }
      }
    }
  }
}

// The box 0, 0, 41, 41 has its centre at (20, 20), so (40, 20) points right and (20, 0) points up.
// Swapping the two points selects the rest of the circle: the arc covers one quarter, the pie the
// other three.
TEST_F(GdiSurface, ArcsAndPiesRunCounterClockwiseFromTheFirstRadialPoint) {
  UsePen(kPsSolid, 1, 0xFFFFFF);
  // From the right (3 o'clock) to the top: the upper-right quarter.
  ASSERT_TRUE(ArcOutline(dc, 0, 0, 41, 41, 40, 20, 20, 0));
  EXPECT_EQ(GetPixel(dc, 40, 19), 0xFFFFFFu);
  EXPECT_NE(CountNot(0), 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (GetPixel(dc, x, y) != 0) {
        // Allows one pixel past the centre lines for rounding at the ends of the arc.
        EXPECT_TRUE(x >= 19 && y <= 21) << x << "," << y;
      }
    }
  }
  FillRect(dc, PixelRect{0, 0, 64, 64}, GetStockObject(kBlackBrush));
  SelectObject(dc, GetStockObject(kNullPen));
  UseBrush(0x0000FF);
  ASSERT_TRUE(Pie(dc, 0, 0, 41, 41, 20, 0, 40, 20));  // from the top round to the right: three quarters
  EXPECT_EQ(GetPixel(dc, 10, 10), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 10, 30), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 30, 30), 0x0000FFu);
  EXPECT_EQ(GetPixel(dc, 30, 10), 0u);
}

// A DC blitted onto itself at an offset (a view scroll): every pixel comes from
// the picture as it was before the blit, in every direction, inside a clip of
// one rectangle or of two.
TEST_F(GdiSurface, BlitsOntoItselfReadThePictureAsItWasBefore) {
  struct Shift {
    int dx, dy;
  };
  for (bool twoRectClip : {false, true}) {
    for (const Shift s : {Shift{5, 0}, Shift{-5, 0}, Shift{0, 7}, Shift{0, -7}, Shift{3, -9}, Shift{-11, 4},
                          Shift{6, 6}, Shift{-2, -3}, Shift{2, 40}, Shift{0, -40}}) {
      SCOPED_TRACE(testing::Message() << s.dx << "," << s.dy << (twoRectClip ? " two-rect clip" : ""));
      Pattern();
      const QImage before = Snapshot();
      const RegionHandle clip = CreateRectRgn(0, 0, 64, 30);
      const RegionHandle lower = CreateRectRgn(10, 40, 50, 60);
      // Without this the regions are made but not selected, and the whole canvas can be drawn on.
      if (twoRectClip) {
        CombineRgn(clip, clip, lower, kRgnOr);
        SelectClipRgn(dc, clip);
      }
      ASSERT_TRUE(BitBlt(dc, s.dx, s.dy, 64, 64, dc, 0, 0, kSrcCopy));
      // Has to come before the comparison, as GetPixel would give kClrInvalid for the pixels
      // outside the clip.
      SelectClipRgn(dc, 0);
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          const bool drawable = !twoRectClip || y < 30 || (x >= 10 && x < 50 && y >= 40 && y < 60);
          // A target pixel comes from the place it was moved from. With shift (5, 0), pixel (7, 3)
          // must show the old (2, 3), while (4, 3) has no source inside the DC and keeps its own
          // colour.
          const int sx = x - s.dx;
          const int sy = y - s.dy;
          // Inside the target rectangle, whose source then lies inside the DC.
          const bool covered = drawable && x >= s.dx && x < s.dx + 64 && y >= s.dy && y < s.dy + 64;
          // The source is looked up only for covered pixels, since for the others its coordinates
          // can lie outside the picture.
          const QRgb expected = covered ? before.pixel(sx, sy) : before.pixel(x, y);
          ASSERT_EQ(GetPixel(dc, x, y), ColorRefOfRgb(expected)) << x << "," << y;
        }
      }
      DeleteObject(clip);
      DeleteObject(lower);
    }
  }
}

// A surface of screen size: its passes are shared out over several cores.
class GdiScroll : public ::testing::Test {
 protected:
  static constexpr int kW = 1280;
  static constexpr int kH = 1000;
  void SetUp() override { ASSERT_TRUE(memory.Made()); }
  QImage& Surface() { return *SurfaceOfDc(screen); }
  test::MemoryDc memory{kW, kH};
  const DcHandle screen = memory.dc;
};

// Scrolls of the picture in `dc` by shifts smaller and larger than a band:
// the count of pixels that do not come from the picture as it was.
int WrongPixelsAfterScrolls(DcHandle dc, QImage& surface) {
  const int w = surface.width();
  const int h = surface.height();
  struct Shift {
    int dx, dy;
  };
  int wrong = 0;
  for (const Shift s : {Shift{24, -24}, Shift{-24, 24}, Shift{0, 31}, Shift{5, -300}, Shift{-3, 200}, Shift{7, 0},
                        Shift{0, -1}, Shift{0, 1}}) {
    for (int y = 0; y < h; ++y) {
      // The row address is asked for anew on each pass because a scroll may leave the picture in
      // another buffer; an address kept from before the blit could be stale.
      auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
      // No two pixels get the same value: equal values would need rows 17 apart and columns 4099
      // apart, wider than either surface. At 1280 x 1000 the largest sum is 4116644, which fits in
      // 24 bits and leaves the alpha byte at 0xFF.
      for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | static_cast<QRgb>(y * 4099 + x * 17);
    }
    // A deep copy shares no memory with the surface. A shared one could make Qt detach the surface
    // on the next write and move the bits whose address the in-place test checks.
    const QImage before = surface.copy();
    // A refused blit gives -1, which cannot be mistaken for a count of wrong pixels.
    if (!BitBlt(dc, s.dx, s.dy, w, h, dc, 0, 0, kSrcCopy)) return -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool covered = x >= s.dx && x < s.dx + w && y >= s.dy && y < s.dy + h;
        const QRgb expected = covered ? before.pixel(x - s.dx, y - s.dy) : before.pixel(x, y);
        wrong += surface.pixel(x, y) != expected ? 1 : 0;
      }
    }
  }
  return wrong;
}

// A screen-sized scroll writes the moved picture into a spare buffer.
TEST_F(GdiScroll, AScreenSizedScrollReadsThePictureAsItWasBefore) {
  EXPECT_EQ(WrongPixelsAfterScrolls(screen, Surface()), 0);
}

// A DIB section's bits stay where its user holds them: its rows move in
// place, in bands on several cores, each band reading rows its neighbour
// overwrites.
TEST(GdiScrollInPlace, AScrollInPlaceReadsThePictureAsItWasBefore) {
  const DcHandle dc = CreateCompatibleDc(0);
  const BitmapHandle bitmap = CreateDibSection32(700, 700);
  ASSERT_NE(bitmap, 0u);
  // constBits() gives the address without detaching the image. Finding the same address after the
  // scrolls shows that the buffer was not exchanged for another.
  const void* bits = ImageOfBitmap(bitmap)->constBits();
  const GdiObjectHandle previous = SelectObject(dc, bitmap);
  EXPECT_EQ(WrongPixelsAfterScrolls(dc, *SurfaceOfDc(dc)), 0);
  EXPECT_EQ(ImageOfBitmap(bitmap)->constBits(), bits);
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDc(dc);
}

// A screen-sized solid fill is shared out in rows over several cores: it
// covers exactly its box inside the clip, and nothing else.
TEST_F(GdiScroll, AScreenSizedFillCoversExactlyItsBoxInsideTheClip) {
  QImage& surface = Surface();
  surface.fill(0xFF123456u);
  const RegionHandle clip = CreateRectRgn(0, 0, kW, 700);
  const RegionHandle lower = CreateRectRgn(100, 800, 1200, 950);
  CombineRgn(clip, clip, lower, kRgnOr);
  SelectClipRgn(screen, clip);
  const BrushHandle brush = CreateSolidBrush(0x00FF00);
  ASSERT_TRUE(FillRect(screen, PixelRect{3, 2, kW - 5, kH - 1}, brush));
  SelectClipRgn(screen, 0);
  int wrong = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const bool inBox = x >= 3 && x < kW - 5 && y >= 2 && y < kH - 1;
      const bool inClip = y < 700 || (x >= 100 && x < 1200 && y >= 800 && y < 950);
      // Both conditions must hold for green. Pixel (500, 850) is in the box and the lower
      // rectangle and turns green; (50, 850) is in the box but left of that rectangle, and (500,
      // 750) falls between the two, so both keep the background.
      wrong += surface.pixel(x, y) != (inBox && inClip ? 0xFF00FF00u : 0xFF123456u) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
  DeleteObject(brush);
  DeleteObject(clip);
  DeleteObject(lower);
}

// The source is white with a black 4 x 4 corner and one red pixel at (5, 5), so that each kind of
// blit has something to copy, to skip and to blend.
TEST_F(GdiSurface, BlitsCopyOnlyTheRectangleAsked) {
  const DcHandle source = CreateCompatibleDc(dc);
  const BitmapHandle sourceBitmap = CreateCompatibleBitmap(dc, 64, 64);
  const GdiObjectHandle old = SelectObject(source, sourceBitmap);
  FillRect(source, PixelRect{0, 0, 64, 64}, GetStockObject(kWhiteBrush));
  FillRect(source, PixelRect{0, 0, 4, 4}, GetStockObject(kBlackBrush));  // key-coloured corner
  SetPixelV(source, 5, 5, 0x0000C8);                                       // red 200
  Pattern();
  const QImage before = Snapshot();

  ASSERT_TRUE(BitBlt(dc, 10, 10, 8, 6, source, 2, 2, kSrcCopy));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool inside = x >= 10 && x < 18 && y >= 10 && y < 16;
      if (!inside) {
        ASSERT_EQ(GetPixel(dc, x, y), ColorRefOfRgb(before.pixel(x, y))) << x << "," << y;
      }
    }
  }
  // Target (10, 10) takes source (2, 2), an offset of 8, so (13, 13) shows the red pixel from (5,
  // 5) and (10, 10) the black corner.
  EXPECT_EQ(GetPixel(dc, 13, 13), 0x0000C8u);
  EXPECT_EQ(GetPixel(dc, 10, 10), 0u);

  // Transparent: black source pixels leave the target; the key compares RGB only.
  Pattern();
  ASSERT_TRUE(TransparentBlt(dc, 0, 0, 8, 8, source, 0, 0, 8, 8, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), ColorRefOfRgb(before.pixel(1, 1)));
  EXPECT_EQ(GetPixel(dc, 6, 6), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 5, 5), 0x0000C8u);

  // Alpha: 255 copies exactly, 128 gives the midpoint.
  FillRect(dc, PixelRect{0, 0, 64, 64}, GetStockObject(kBlackBrush));
  SetPixelV(dc, 5, 5, 0x000064);  // red 100
  ASSERT_TRUE(AlphaBlend(dc, 0, 0, 8, 8, source, 0, 0, 8, 8, 128));
  // 100 + (200 - 100) * 128 / 255 is about 150, or 0x96. The blend with 255 that follows must give
  // 200 whatever is underneath.
  EXPECT_EQ(GetPixel(dc, 5, 5), 0x000096u);  // red 150
  ASSERT_TRUE(AlphaBlend(dc, 0, 0, 8, 8, source, 0, 0, 8, 8, 255));
  EXPECT_EQ(GetPixel(dc, 5, 5), 0x0000C8u);
  EXPECT_EQ(GetPixel(dc, 6, 6), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 9, 9), 0u);
  // The source rectangle must lie inside the source.
  EXPECT_FALSE(AlphaBlend(dc, 0, 0, 8, 8, source, 60, 60, 8, 8, 255));

  SelectObject(source, old);
  DeleteObject(sourceBitmap);
  DeleteDc(source);
}

// The two squares lie apart, so their common box also spans the gap between them. Point (20, 20)
// is in that box but not in the region, which tells clipping by region from clipping by box.
TEST_F(GdiSurface, ClipRegionRestrictsDrawingAndRegionsCombine) {
  const RegionHandle left = CreateRectRgn(0, 0, 10, 10);
  const RegionHandle right = CreateRectRgn(30, 30, 40, 40);
  const RegionHandle both = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(both, left, right, kRgnOr), kComplexRegion);
  PixelRect box;
  EXPECT_EQ(GetRgnBox(both, box), kComplexRegion);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 40);
  EXPECT_TRUE(PtInRegion(both, 35, 35));
  EXPECT_FALSE(PtInRegion(both, 20, 20));
  EXPECT_NE(SelectClipRgn(dc, both), kRegionError);
  FillRect(dc, PixelRect{0, 0, 64, 64}, GetStockObject(kWhiteBrush));
  EXPECT_EQ(GetPixel(dc, 20, 20), kClrInvalid);
  SelectClipRgn(dc, 0);
  // Black again once the clip is gone: the white fill did not reach this pixel. The two squares of
  // 10 x 10 make up the 200 white ones.
  EXPECT_EQ(GetPixel(dc, 20, 20), 0u);
  EXPECT_EQ(CountNot(0), 200);
  DeleteObject(left);
  DeleteObject(right);
  DeleteObject(both);
}

TEST_F(GdiSurface, TextDrawsInsideItsRectangleWithMappedFonts) {
  EXPECT_EQ(InstalledFontFamily("Arial"), "Liberation Sans");
  EXPECT_EQ(InstalledFontFamily("宋体"), "WenQuanYi Zen Hei");
  EXPECT_EQ(InstalledFontFamily("SimSun"), "WenQuanYi Zen Hei");
  LogFont log;
  log.height = 14;
  log.faceName = "宋体";
  const FontHandle font = CreateFontIndirect(log);
  made.push_back(font);
  SelectObject(dc, font);
  SetBkMode(dc, kTransparent);
  SetTextColor(dc, 0xFFFFFF);
  PixelRect rect{10, 10, 50, 30};
  EXPECT_GT(DrawTextEx(dc, "焊盘1", rect, kDtCenter | kDtVCenter | kDtSingleLine), 0);
  int inside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      if (GetPixel(dc, x, y) == 0) continue;
      EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 30) << x << "," << y;
      ++inside;
    }
  }
  // The position check passes when nothing is drawn, so some set pixels are required as well.
  EXPECT_GT(inside, 10);
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  EXPECT_TRUE(GetTextExtentPoint(dc, "AB", cx, cy));
  EXPECT_GT(cx, 0);
  EXPECT_GT(cy, 0);
}

// Follows one bitmap through its life: selected into one DC, refused by a second, not deletable
// while in use, deletable once its DC is gone, and dead after that. SelectObject returns the
// previous object, so zero means failure.
TEST(GdiHandles, StaleHandlesAndForeignBitmapsFail) {
  const DcHandle a = CreateCompatibleDc(0);
  const DcHandle b = CreateCompatibleDc(0);
  const BitmapHandle bitmap = CreateCompatibleBitmap(a, 4, 4);
  EXPECT_NE(SelectObject(a, bitmap), 0u);
  EXPECT_EQ(SelectObject(b, bitmap), 0u);  // one DC at a time
  EXPECT_FALSE(DeleteObject(bitmap));      // still selected
  DeleteDc(a);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(SelectObject(b, bitmap), 0u);
  EXPECT_EQ(CreatePen(42, 1, 0), 0u);
  EXPECT_EQ(CreateCompatibleBitmap(b, 0, 10), 0u);
  DeleteDc(b);
  EXPECT_FALSE(LineTo(b, 1, 1));
}

// Threads drawing bands of one picture: each draws through a bitmap of its own
// made over the picture's rows, with objects of its own.
TEST(GdiHandles, ABitmapOverForeignRowsDrawsOnThemAndHandlesBelongToTheirThread) {
  std::vector<QRgb> rows(8 * 6, 0xFF000000u);
  const BitmapMemory memory{rows.data(), 8, 6, 8 * 4};
  EXPECT_EQ(CreateBitmapOver(BitmapMemory{nullptr, 8, 6, 32}), 0u);
  EXPECT_EQ(CreateBitmapOver(BitmapMemory{rows.data(), 8, 6, 16}), 0u);  // rows shorter than a row of pixels

  std::set<GdiObjectHandle> handles;
  // Used on both threads. Its handles are noted in `made` before they are deleted, so a number
  // given out a second time later would make the final set too small.
  auto draw = [&](int y, std::vector<GdiObjectHandle>& made) {
    const DcHandle dc = CreateCompatibleDc(0);
    const BitmapHandle bitmap = CreateBitmapOver(memory);
    const PenHandle pen = CreatePen(kPsSolid, 1, 0x0000FF);
    made = {dc, bitmap, pen};
    const GdiObjectHandle previous = SelectObject(dc, bitmap);
    SelectObject(dc, pen);
    MoveToEx(dc, 1, y, nullptr);
    LineTo(dc, 7, y);
    BitmapMemory back;
    EXPECT_TRUE(GetBitmapMemory(bitmap, back));
    EXPECT_EQ(back.bits, rows.data());
    SelectObject(dc, previous);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(pen));
    DeleteDc(dc);
  };
  std::vector<GdiObjectHandle> here;
  std::vector<GdiObjectHandle> there;
  draw(1, here);
  // Kept alive while the other thread runs, so its refusal there comes from the thread and not
  // from a deleted pen.
  const PenHandle mainPen = CreatePen(kPsSolid, 1, 0);
  PenHandle threadPen = 0;
  // Joined at once, so the two drawings follow each other and the captured locals outlive the
  // thread.
  std::thread([&] {
    draw(4, there);
    // A live pen of the main thread names nothing on this one, and the other way round.
    const DcHandle dc = CreateCompatibleDc(0);
    EXPECT_EQ(SelectObject(dc, mainPen), 0u);
    DeleteDc(dc);
    threadPen = CreatePen(kPsSolid, 1, 0);
  }).join();
  const DcHandle dc = CreateCompatibleDc(0);
  EXPECT_EQ(SelectObject(dc, threadPen), 0u);
  EXPECT_NE(SelectObject(dc, mainPen), 0u);
  DeleteDc(dc);
  DeleteObject(mainPen);
  for (const auto* list : {&here, &there}) handles.insert(list->begin(), list->end());
  handles.insert(mainPen);
  handles.insert(threadPen);
  // Three handles from each drawing and the two pens make 8.
  EXPECT_EQ(handles.size(), here.size() + there.size() + 2) << "handles are unique across threads";
  // The lines are in the rows, which outlive the bitmaps.
  for (int x = 0; x < 8; ++x) {
    // The pen's 0x0000FF is red in the low byte, while QRgb keeps red in the third byte, hence
    // 0xFFFF0000. The line from 1 to 7 leaves out x = 7.
    const QRgb expected = x >= 1 && x < 7 ? 0xFFFF0000u : 0xFF000000u;
    EXPECT_EQ(rows[1 * 8 + x], expected) << x;
    EXPECT_EQ(rows[4 * 8 + x], expected) << x;
    EXPECT_EQ(rows[2 * 8 + x], 0xFF000000u) << x;
  }
}

}  // namespace
}  // namespace drelk
