/*
 * Checks that text drawn from kept runs looks exactly like text drawn anew, and that the store of
 * runs stays bounded and up to date. A run holds the spans of set pixels relative to its box and
 * is looked up by font, font generation, text, format and box size. Position and colours are not
 * in that key, so one run can serve a label at many places. The reference picture comes from the
 * same DrawTextEx call with runs switched off, and that switch has to be on again for the next
 * test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/gdi_text_runs.h"
#include "tests/platform/memory_dc.h"

namespace drelk {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A memory DC over a patterned bitmap, so that pixels a text must leave alone
// are told apart from pixels it sets.
class TextRuns : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(memory.Made()); }
  // Runs even after a failed assertion, so a test that stops while runs are switched off does not
  // leave them off for the next.
  void TearDown() override { SetTextRunsEnabled(true); }
  // At 96 x 64 red reaches 190 and green 189, so no value wraps and each pixel has a colour of its
  // own. A changed background pixel is noticed wherever it lies.
  void Pattern() {
    QImage* surface = SurfaceOfDc(dc);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) surface->setPixel(x, y, qRgb(x * 2, y * 3, (x ^ y) & 0x3F));
    }
  }
  // Draws on the pattern and returns the picture and DrawTextEx's result.
  std::pair<QImage, int> Draw(const std::string& text, PixelRect rect, unsigned format) {
    Pattern();
    // `rect` is this function's own copy, so the caller's box stays the same for both drawings
    // even if DrawTextEx writes to it.
    const int height = DrawTextEx(dc, text, rect, format);
    return {SurfaceOfDc(dc)->copy(), height};
  }
  test::MemoryDc memory{kWidth, kHeight};
  const DcHandle dc = memory.dc;
};

// One text with its font, box and DC state. Height, width, escapement and weight go unchanged into
// a LogFont, where escapement counts tenths of a degree: 900 is a quarter turn.
struct Case {
  const char* name;
  int height;
  int width;
  int escapement;
  int weight;
  bool italic;
  bool underline;
  const char* face;
  std::string text;
  unsigned format;
  PixelRect rect;
  int bkMode;
  ColorRef colour;
  ColorRef background;
  bool dcClip;
  bool fromRun;  // at least one of the positions draws from a kept run
};

// For each case and shift, draws once without and once with kept runs, and expects equal pixels
// and equal returned heights. Cases flagged as not coming from a run still have to match; they
// show that drawing falls back correctly.
TEST_F(TextRuns, KeptRunsDrawTheSamePixelsAsDrawingAnew) {
  constexpr unsigned kLabel = kDtCenter | kDtVCenter;
  constexpr unsigned kLine = kDtCenter | kDtVCenter | kDtSingleLine;
  // The same text and box follow each other in other colours, sizes and
  // fonts, so a run kept for one must not serve the next.
  const std::vector<Case> cases = {
      {"pad label", 14, 8, 0, 0, false, false, "Arial", "1", kLabel, {20, 20, 28, 34}, kTransparent, 0xFFFFFF, 0,
       false, true},
      {"same label, other colour", 14, 8, 0, 0, false, false, "Arial", "1", kLabel, {20, 20, 28, 34}, kTransparent,
       0x0000FF, 0, false, true},
      {"same label, larger font", 20, 10, 0, 0, false, false, "Arial", "1", kLabel, {20, 20, 28, 34}, kTransparent,
       0x00FF00, 0, false, true},
      {"outline label, black on white", 14, 8, 0, 0, false, false, "Arial", "57", kLabel, {30, 12, 46, 26},
       kOpaque, 0, 0xFFFFFF, false, true},
      {"two-line label with net", 14, 8, 0, 0, false, false, "Arial", "1\r\nGND", kLabel, {20, 10, 68, 38},
       kTransparent, 0xFFFFFF, 0, false, true},
      {"turned font", 14, 8, 900, 0, false, false, "Arial", "12", kLabel, {20, 20, 36, 34}, kTransparent, 0x123456,
       0, false, true},
      {"turned the other way", 14, 8, 2700, 0, false, false, "Arial", "12", kLabel, {20, 20, 36, 34}, kOpaque,
       0xFFFFFF, 0x402010, false, true},
      {"bold italic underlined", -18, 0, 0, 700, true, true, "Times New Roman", "Qj_", kLine, {8, 8, 60, 36},
       kOpaque, 0x00FFFF, 0x800000, false, true},
      {"GBK label in a Chinese face", 16, 0, 0, 0, false, false, "宋体", "焊盘1", kLine, {10, 10, 70, 34},
       kTransparent, 0xFFFFFF, 0, false, true},
      {"text wider than its box", 14, 8, 0, 0, false, false, "Arial", "WWWWWWW", kLabel, {30, 20, 46, 34},
       kOpaque, 0xFFFFFF, 0x00FF00, false, true},
      {"line break in a single line", 14, 0, 0, 0, false, false, "Arial", "A\nB", kLine, {10, 10, 60, 30},
       kTransparent, 0xFF00FF, 0, false, true},
      {"word break", 14, 0, 0, 0, false, false, "Arial", "ab cd ef gh", kDtWordBreak, {10, 4, 40, 60},
       kTransparent, 0xFFFFFF, 0, false, true},
      {"inside a clip region", 14, 8, 0, 0, false, false, "Arial", "88", kLabel, {20, 20, 36, 34}, kOpaque,
       0xFFFFFF, 0x0000FF, true, true},
      {"empty text in an empty box", 14, 8, 0, 0, false, false, "Arial", "", kLabel, {20, 20, 20, 34}, kOpaque,
       0xFFFFFF, 0, false, true},
      {"cut by the right edge", 14, 8, 0, 0, false, false, "Arial", "123", kLabel, {84, 20, 108, 34}, kOpaque,
       0xFFFFFF, 0x303030, false, true},
      {"cut by the bottom edge", 14, 8, 0, 0, false, false, "Arial", "1\r\nVCC", kLabel, {20, 50, 44, 78},
       kTransparent, 0xFFFFFF, 0, false, true},
      {"cut by the left edge", 14, 8, 0, 0, false, false, "Arial", "99", kLabel, {-19, 20, -3, 34}, kOpaque,
       0xFFFFFF, 0x303030, false, false},
      {"cut by the top edge", 14, 8, 0, 0, false, false, "Arial", "99", kLabel, {20, -12, 36, 2}, kTransparent,
       0xFFFFFF, 0, false, false},
      {"no clipping", 14, 8, 0, 0, false, false, "Arial", "WWWWWW", kLabel | kDtNoClip, {30, 20, 46, 34},
       kTransparent, 0xFFFFFF, 0, false, false},
  };
  // The first position gives a run the chance to be kept; the others have the same box size and so
  // the same key. The last one moves left, towards the smallest origin a run can be used at.
  const std::vector<QPoint> shifts = {{0, 0}, {1, 0}, {0, 1}, {3, 2}, {17, 9}, {-1, 0}};
  // Two rectangles, so the clipped case needs a real region and not just a box.
  const RegionHandle clip = CreateRectRgn(0, 0, 26, 64);
  const RegionHandle second = CreateRectRgn(30, 24, 96, 30);
  CombineRgn(clip, clip, second, kRgnOr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogFont log;
    log.height = c.height;
    log.width = c.width;
    log.escapement = c.escapement;
    log.orientation = c.escapement;
    log.weight = c.weight;
    log.italic = c.italic;
    log.underline = c.underline;
    log.faceName = c.face;
    const FontHandle font = CreateFontIndirect(log);
    const GdiObjectHandle oldFont = SelectObject(dc, font);
    SetBkMode(dc, c.bkMode);
    SetBkColor(dc, c.background);
    SetTextColor(dc, c.colour);
    SelectClipRgn(dc, c.dcClip ? clip : 0);
    int fromRun = 0;
    for (const QPoint& shift : shifts) {
      SCOPED_TRACE(testing::Message() << "shifted " << shift.x() << "," << shift.y());
      const PixelRect rect{c.rect.left + shift.x(), c.rect.top + shift.y(), c.rect.right + shift.x(),
                           c.rect.bottom + shift.y()};
      // The reference is drawn first with runs off, so it cannot have come from the store.
      SetTextRunsEnabled(false);
      const auto [anew, anewHeight] = Draw(c.text, rect, c.format);
      SetTextRunsEnabled(true);
      const auto [kept, keptHeight] = Draw(c.text, rect, c.format);
      EXPECT_EQ(keptHeight, anewHeight);
      EXPECT_EQ(kept, anew);
      const TextRun* run = FindTextRun(TextRunKey{log, LookupGdi<GdiFontObject>(font)->generation, c.text,
                                                  c.format, rect.right - rect.left, rect.bottom - rect.top});
      // Whether a run was used is worked out from the store, not reported by DrawTextEx. The run
      // must be exact and the box must not start left of or above its minimum origin.
      if (run != nullptr && run->exact && rect.left >= run->minimumOrigin.x() &&
          rect.top >= run->minimumOrigin.y()) {
        ++fromRun;
      }
    }
    // Checked once per case after the six positions: one usable position is enough for true, and
    // false needs none at all.
    EXPECT_EQ(fromRun > 0, c.fromRun);
    SelectObject(dc, oldFont);
    DeleteObject(font);
  }
  SelectClipRgn(dc, 0);
  DeleteObject(clip);
  DeleteObject(second);
}

// Keeps 200 runs of 10000 spans each and looks up the first before each further one. That run
// therefore stays recently used, while run 1, not looked up after it was kept, is among the first
// to go.
TEST_F(TextRuns, KeptRunsStayWithinTheirMemoryBoundDroppingTheLeastRecentlyUsed) {
  // Runs left by other tests would count towards the bound, so the store starts empty.
  ForgetTextRuns();
  TextRun large;
  large.exact = true;
  large.spans.assign(10000, TextRun::Span{0, 0, 1});
  // Keys differ in their text alone, which is enough to make them separate runs.
  auto key = [](int i) { return TextRunKey{LogFont{}, 0, "run " + std::to_string(i), 0, 8, 14}; };
  KeepTextRun(key(0), large);
  for (int i = 1; i < 200; ++i) {
    ASSERT_NE(FindTextRun(key(0)), nullptr) << i;  // used again each time, so kept
    KeepTextRun(key(i), large);
    EXPECT_LE(KeptTextRunBytes(), kTextRunMemoryBound);
  }
  EXPECT_EQ(FindTextRun(key(1)), nullptr);
  ASSERT_NE(FindTextRun(key(199)), nullptr);
  EXPECT_EQ(FindTextRun(key(199))->spans.size(), 10000u);
  ForgetTextRuns();
  EXPECT_EQ(KeptTextRunBytes(), 0u);
  EXPECT_EQ(FindTextRun(key(199)), nullptr);
}

// A change of installed fonts can alter what the same LogFont draws. The kept run must be gone,
// and a font made afterwards must carry a new generation, so that its keys cannot match older
// runs.
TEST_F(TextRuns, NewlyInstalledFontsLeaveNoRunOrFittedFontInUse) {
  LogFont log;
  log.height = 14;
  log.width = 8;
  log.faceName = "Arial";
  const FontHandle before = CreateFontIndirect(log);
  const GdiObjectHandle oldFont = SelectObject(dc, before);
  PixelRect rect{20, 20, 36, 34};
  DrawTextEx(dc, "42", rect, kDtCenter);
  // Rebuilds the key DrawTextEx should have used: the box 20, 20, 36, 34 is 16 wide and 14 high.
  const TextRunKey key{log, LookupGdi<GdiFontObject>(before)->generation, "42", kDtCenter, 16, 14};
  // Without this, the null result after the change would prove nothing, as the run might not have
  // been kept at all.
  ASSERT_NE(FindTextRun(key), nullptr);
  InstalledFontsChanged();
  EXPECT_EQ(FindTextRun(key), nullptr);
  const FontHandle after = CreateFontIndirect(log);
  EXPECT_NE(LookupGdi<GdiFontObject>(after)->generation, key.fontGeneration);
  SelectObject(dc, oldFont);
  DeleteObject(before);
  DeleteObject(after);
}

// A span records fully set pixels, so a grey one cannot be expressed. The function then marks the
// run inexact and returns it without spans, not with a part of the drawing.
TEST(TextRunOfDrawing, PartlySetPixelsMakeTheRunInexact) {
  QImage drawing(8, 4, QImage::Format_RGB32);
  drawing.fill(0);
  drawing.setPixel(2, 1, 0xFFFFFFFFu);
  drawing.setPixel(3, 1, 0xFFFFFFFFu);
  drawing.setPixel(6, 3, 0xFFFFFFFFu);
  const TextRun exact = TextRunOfDrawing(drawing, QRect(1, 1, 6, 3));
  EXPECT_TRUE(exact.exact);
  ASSERT_EQ(exact.spans.size(), 2u);
  // Spans count from the corner of the area, with the right end exclusive. Pixels (2, 1) and (3,
  // 1) in an area starting at (1, 1) become row 0, 1 to 3; pixel (6, 3), in the area's last column
  // and row, becomes row 2 from 5.
  EXPECT_EQ(exact.spans[0].y, 0);
  EXPECT_EQ(exact.spans[0].left, 1);
  EXPECT_EQ(exact.spans[0].right, 3);
  EXPECT_EQ(exact.spans[1].y, 2);
  EXPECT_EQ(exact.spans[1].left, 5);
  drawing.setPixel(4, 2, 0xFF808080u);
  const TextRun partly = TextRunOfDrawing(drawing, QRect(1, 1, 6, 3));
  EXPECT_FALSE(partly.exact);
  EXPECT_TRUE(partly.spans.empty());
}

}  // namespace
}  // namespace drelk
