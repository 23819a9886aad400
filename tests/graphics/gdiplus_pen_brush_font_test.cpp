/*
 * Runs the pen, solid brush, font and string format wrappers against real GDI+ objects and reads
 * their properties back. Two results are watched together: what a call returns, and the shared
 * gGdiplusLastStatus that native calls overwrite. The status therefore has to be read straight
 * after the call it belongs to. Where the point is that no native call happens, 77 is planted in
 * the status beforehand and must still be there afterwards.
 */
#include <gtest/gtest.h>

#include "graphics/gdiplus_font.h"
#include "graphics/gdiplus_font_family.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_solid_brush.h"
#include "graphics/gdiplus_string_format.h"

namespace drelk {
namespace {

// The pen starts with colour 0 and width 0, so the getters further down can pass only if the
// setters reached the native pen. One object goes from dashed back to solid without being created
// again.
TEST(GdiplusPen, SharedPenSetUpAndRedashedAsTheRubberBandDoes) {
  GdiplusPen pen;
  ASSERT_TRUE(pen.Create(0, 0.0f));
  ASSERT_TRUE(pen.SetStartCap(2));
  ASSERT_TRUE(pen.SetEndCap(2));
  EXPECT_EQ(pen.GetStartCap(), 2);
  EXPECT_EQ(pen.GetEndCap(), 2);
  EXPECT_TRUE(pen.SetColor(0xFFFFFFFFu));
  EXPECT_TRUE(pen.SetWidth(1.0f));
  EXPECT_TRUE(pen.SetDashStyle(2));
  // The stale 9.0 shows that GetDashPattern replaces the list instead of appending to it. Pattern
  // entries are multiples of the pen width, so {1, 1} is one width drawn and one width skipped.
  std::vector<float> dashes{9.0f};
  EXPECT_EQ(pen.GetDashPattern(dashes), 2);
  EXPECT_EQ(dashes, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_TRUE(pen.SetDashStyle(0));
  EXPECT_EQ(pen.GetDashStyle(), 0);
  EXPECT_EQ(pen.GetDashPattern(dashes), 0);  // a solid pen has no dashes
  EXPECT_TRUE(dashes.empty());
  EXPECT_EQ(pen.GetColor(), 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(pen.GetWidth(), 1.0f);
  EXPECT_TRUE(pen.SetUnit(2.9));  // truncated toward zero
  EXPECT_EQ(pen.GetUnit(), 2);
}

// A wrapper that was never created has a null native handle, and its calls fail with
// kGpInvalidParameter instead of crashing.
TEST(GdiplusPen, EmptyObjectsFailWithTheFlatStatusAndQueriesGiveZero) {
  GdiplusSolidBrush emptyBrush;
  GdiplusPen pen;
  EXPECT_FALSE(pen.CreateFromBrush(emptyBrush, 3.0f));
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  EXPECT_EQ(pen.GetNativeHandle(), nullptr);
  EXPECT_FLOAT_EQ(pen.GetWidth(), 0.0f);
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
  // A failed query returns 0 and leaves the caller's list alone, while a solid pen's dash query
  // also returns 0 but succeeds and empties the list. The count alone cannot tell the two apart.
  std::vector<float> untouched{5.0f};
  EXPECT_EQ(pen.GetCompoundArray(untouched), 0);
  EXPECT_EQ(untouched, std::vector<float>{5.0f});
  // 0 is also a valid colour, fully transparent black, so a caller needs the status to recognise a
  // failure.
  EXPECT_EQ(emptyBrush.GetColor(), 0u);
}

// The colour has alpha 0x80 and three different channels, so a dropped alpha or swapped channels
// would show.
TEST(GdiplusPen, CreatedFromABrushTakesItsColour) {
  GdiplusSolidBrush brush;
  ASSERT_TRUE(brush.Create(0x80112233u));
  GdiplusPen pen;
  ASSERT_TRUE(pen.CreateFromBrush(brush, 4.0f));
  EXPECT_EQ(pen.GetColor(), 0x80112233u);
  EXPECT_FLOAT_EQ(pen.GetWidth(), 4.0f);
  // Custom caps do not exist on this platform.
  GdiplusPen stand_in;
  // The argument is an empty wrapper, yet the status is kGpNotImplemented and not the
  // kGpInvalidParameter that empty objects give elsewhere.
  EXPECT_FALSE(pen.SetCustomStartCap(stand_in));
  EXPECT_EQ(gGdiplusLastStatus, kGpNotImplemented);
}

TEST(GdiplusWrappers, SecondDeleteIsANoOpAndCopiesReleaseOnlyTheirOwn) {
  GdiplusPen pen;
  ASSERT_TRUE(pen.Create(0xFF0000FFu, 2.0f));
  {
    // The copy constructor and Copy() each make a native pen of their own. Recolouring the first
    // copy to green must leave the original blue, which the second copy, taken afterwards,
    // confirms.
    GdiplusPen copy(pen);
    EXPECT_NE(copy.GetNativeHandle(), pen.GetNativeHandle());
    EXPECT_TRUE(copy.SetColor(0xFF00FF00u));
    std::unique_ptr<GdiplusPen> another = pen.Copy();
    EXPECT_EQ(another->GetColor(), 0xFF0000FFu);
  }  // the copies are gone; the original still holds its pen
  EXPECT_EQ(pen.GetColor(), 0xFF0000FFu);
  EXPECT_TRUE(pen.Delete());
  // A repeated Delete must return before any native call, so the planted 77 has to survive it.
  gGdiplusLastStatus = 77;
  EXPECT_FALSE(pen.Delete());
  EXPECT_EQ(gGdiplusLastStatus, 77);  // no call was made

  GdiplusSolidBrush brush;
  ASSERT_TRUE(brush.Create(0xFF123456u));
  EXPECT_TRUE(brush.Delete());
  gGdiplusLastStatus = 77;
  // Destroy after a successful Delete must find nothing left to free, just like the second Delete
  // above.
  brush.Destroy();
  EXPECT_EQ(gGdiplusLastStatus, 77);

  GdiplusStringFormat neverCreated;
  neverCreated.Destroy();
  EXPECT_EQ(gGdiplusLastStatus, 77);
  // The status is shared by the whole process, so the planted 77 is cleared before another test
  // runs.
  gGdiplusLastStatus = 0;
}

TEST(GdiplusSolidBrush, ColourAndCloneIntoAnEmptyTarget) {
  GdiplusSolidBrush brush;
  ASSERT_TRUE(brush.Create(0x40FFFFFFu));
  // Recolouring before the clone shows that Clone takes the brush's current colour and not the one
  // it was created with.
  EXPECT_TRUE(brush.SetColor(0xFF00FF00u));
  EXPECT_EQ(brush.GetColor(), 0xFF00FF00u);
  EXPECT_EQ(brush.GetType(), 0);
  GdiplusSolidBrush target;
  ASSERT_TRUE(brush.Clone(target));
  EXPECT_EQ(target.GetColor(), 0xFF00FF00u);
  EXPECT_NE(target.GetNativeHandle(), brush.GetNativeHandle());
}

TEST(GdiplusFont, ArialAtTwelveWithDefaults) {
  GdiplusFont font;
  ASSERT_TRUE(font.Create("Arial", 12.0f));
  EXPECT_FLOAT_EQ(font.GetSize(), 12.0f);
  EXPECT_EQ(font.GetStyle(), 0);
  EXPECT_EQ(font.GetUnit(), 0);
  // The height is the font's line spacing, which is larger than its size of 12.
  EXPECT_GT(font.GetHeightGivenDpi(96.0f), 12.0f);
  GdiplusFontFamily family;
  ASSERT_TRUE(font.GetFamily(family));
  EXPECT_EQ(family.GetFamilyName(), "Arial");
}

// The font holds a valid Arial first, so the null handles below show that a failed Create also
// gives up the font held before.
TEST(GdiplusFont, FailedCreationsLeaveNoFontAndTheCreationStatus) {
  GdiplusFont font;
  ASSERT_TRUE(font.Create("Arial", 12.0f));
  // The Chinese face has no bold: the font creation's error, not the family's release.
  EXPECT_FALSE(font.Create("WenQuanYi Zen Hei", 12.0f, kFontStyleBold));
  EXPECT_EQ(gGdiplusLastStatus, kGpFontStyleNotFound);
  EXPECT_EQ(font.GetNativeHandle(), nullptr);
  EXPECT_FALSE(font.Create("No Such Face Anywhere", 12.0f));
  EXPECT_NE(gGdiplusLastStatus, kGpOk);
  EXPECT_EQ(font.GetNativeHandle(), nullptr);
  EXPECT_FLOAT_EQ(font.GetSize(), 0.0f);
}

TEST(GdiplusFont, DefaultGuiFontIsTwelvePixelsAndDcFontsAreUnavailable) {
  GdiplusFont font;
  ASSERT_TRUE(font.CreateDefault());
  EXPECT_FLOAT_EQ(font.GetSize(), 12.0f);
  // Reading a DC's selected font is not possible here.
  DcHandle screen = GetDc(0);
  EXPECT_FALSE(font.CreateFromDC(screen));
  EXPECT_EQ(gGdiplusLastStatus, kGpNotImplemented);
  // The test took this DC itself, so it also has to give it back.
  ReleaseDc(0, screen);
}

TEST(GdiplusStringFormat, TabStopsRangesAndDigitSubstitution) {
  GdiplusStringFormat format;
  ASSERT_TRUE(format.Create());
  float first = 7.0f;
  std::vector<float> stops{1.0f};
  // Having no tab stops is a success with count 0: the seeded list is emptied, not left as it was.
  EXPECT_EQ(format.GetTabStops(first, stops), 0);
  EXPECT_TRUE(stops.empty());
  ASSERT_TRUE(format.SetTabStops(4.0f, {10.0f, 20.0f}));
  EXPECT_EQ(format.GetTabStops(first, stops), 2);
  // The offset of the first tab is kept apart from the stops: 4 comes back through the first
  // argument and does not count among the two stops.
  EXPECT_FLOAT_EQ(first, 4.0f);
  EXPECT_EQ(stops, (std::vector<float>{10.0f, 20.0f}));
  ASSERT_TRUE(format.SetDigitSubstitution(2, 0x0804));
  std::int32_t method = 0, language = 0;
  ASSERT_TRUE(format.GetDigitSubstitution(method, language));
  EXPECT_EQ(method, 2);
  EXPECT_EQ(language, 0x0804);
  ASSERT_TRUE(format.SetMeasurableCharacterRanges({{0, 1}, {2, 3}}));
  EXPECT_EQ(format.GetMeasurableCharacterRangeCount(), 2);
  ASSERT_TRUE(format.SetAlignment(1));
  EXPECT_EQ(format.GetAlignment(), 1);
  // Alignments run from 0 to 2, so 3 is the first value to be refused.
  EXPECT_FALSE(format.SetAlignment(3));
  EXPECT_EQ(gGdiplusLastStatus, kGpInvalidParameter);
}

}  // namespace
}  // namespace drelk
