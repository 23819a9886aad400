#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process_temp_dir.h"
#include "core/canvases.h"
#include "core/geometry.h"
#include "elements/composite/stroke_fonts.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_object.h"
#include "tests/elements/text_test_support.h"

namespace drelk::test {
namespace {

constexpr int kElementTarget = 101;

// A black element canvas of 600 x 400 pixels; board (x, y) mil is the pixel
// (x, 1000 - y).
class TextDrawingTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    ASSERT_NE(gElementCanvas.CreateDib(600, 400), 0);
    ASSERT_NE(gOutputCanvas.CreateDib(600, 400), 0);
    StartGdiplus();
    gGdiplusBrush.Create(0xFF000000u);
  }
  void TearDown() override {
    gElementCanvas.Destroy();
    gOutputCanvas.Destroy();
    gGdiplusBrush.Destroy();
    TextTest::TearDown();
  }
  static int Lit(GraphicsCanvas& canvas, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += canvas.ReadPixel(x, y) != 0 ? 1 : 0;
    }
    return count;
  }
};

TEST_F(TextDrawingTest, SmallTextIsDrawnAsItsBounds) {
  // "I" is two bars and a stem at a sixth of the height: its bounds are a
  // third of the height wide (stored as 0.3333). 21 mil gives 6 + 4 = 10
  // whole pixels across: a box; 24 mil gives 11: strokes.
  const std::uint32_t colour = LayerColor(1);
  struct Case {
    double height;
    bool box;
  } cases[] = {{21.0, true}, {24.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    gElementCanvas.Clear();
    TextRecord r = Record("I", c.height);
    r.strokeWidth = 0.0;
    Text t;
    ASSERT_EQ(t.SetUp({100.0, 900.0}, r), 1);
    const PixelRect repaint = t.GetRepaintRect();
    EXPECT_EQ(repaint.right - repaint.left, c.box ? 10 : 11);
    t.Draw(kElementTarget, {});
    const int middle = 100 - static_cast<int>(c.height / 2.0);
    const int stem = 100 + static_cast<int>(c.height / 6.0);
    EXPECT_EQ(gElementCanvas.ReadPixel(100, middle) == colour, c.box);  // left side of the box
    EXPECT_EQ(Lit(gElementCanvas, stem - 1, middle, stem + 2, middle + 1) > 0, !c.box);
  }
}

// A pan moves the picture by whole pixels and draws only what it uncovers: a
// small text's box moved past the left and top edges by part of a pixel
// lies off the canvas, not on its first column and row, where the next pan
// back would carry it along beside the box drawn anew.
TEST_F(TextDrawingTest, TheBoxOfASmallTextMovesWithTheViewPastTheLeftAndTopEdges) {
  TextRecord r = Record("I", 18.0);
  r.strokeWidth = 0.0;
  Text t;
  ASSERT_EQ(t.SetUp({100.0, 900.0}, r), 1);
  const Bounds box = t.GetBoundsGrown();
  constexpr int kSize = 20;
  // The box's left and top edges half a pixel inside the view, then, the
  // view moved by a pixel, half a pixel outside.
  const auto picture = [&](double moved) {
    gElementCanvas.Clear();
    gViewOrigin = {0.5 - box.min.x - moved, box.max.y + 0.5 - moved};
    t.Draw(kElementTarget, {});
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(gElementCanvas.ReadPixel(x, y));
    return pixels;
  };
  const std::vector<std::uint32_t> inside = picture(0.0);
  ASSERT_NE(inside[5 * kSize], 0u);  // the left side, on the first column
  const std::vector<std::uint32_t> outside = picture(1.0);
  for (int y = 0; y + 1 < kSize; ++y)
    for (int x = 0; x + 1 < kSize; ++x)
      EXPECT_EQ(outside[y * kSize + x], inside[(y + 1) * kSize + x + 1]) << x << "," << y;
}

// A drag draws its preview on the output canvas over and over: a text drawn
// as its box must put the box there, not on the element picture, where it
// would stay behind at every place the preview passed.
TEST_F(TextDrawingTest, TheBoxOfASmallOrTrueTypeTextGoesOnTheTargetGiven) {
  struct Case {
    const char* name;
    double height;
    int trueType;
  } cases[] = {{"small stroke text", 21.0, 0}, {"TrueType text", 60.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gElementCanvas.Clear();
    gOutputCanvas.Clear();
    TextRecord r = Record("I", c.height);
    r.strokeWidth = 0.0;
    r.useTrueType = c.trueType;
    Text t;
    ASSERT_EQ(t.SetUp({100.0, 900.0}, r), 1);
    t.Draw(kDrawTargetOutput, {});
    EXPECT_EQ(Lit(gElementCanvas, 0, 0, 600, 400), 0);
    const PixelPoint corner{ViewBoardToScreen(t.GetBoundsGrown().min.x, 1),
                            ViewBoardToScreen(t.GetBoundsGrown().max.y, 2)};
    EXPECT_NE(gOutputCanvas.ReadPixel(corner.x, corner.y), 0u);
  }
}

TEST_F(TextDrawingTest, SelectedStrokesShowACoreInTheSelectionColour) {
  Text t = Made("|", {100.0, 900.0}, 60.0);  // one vertical stroke at x 100, 10 mil wide
  t.SetSelected(1, 1);
  t.Draw(kElementTarget, {});
  const std::uint32_t layer = LayerColor(1);
  const std::uint32_t selection = gSettings.elementDefaults.colours.selection;
  ASSERT_NE(layer, selection);
  EXPECT_EQ(gElementCanvas.ReadPixel(100, 70), selection);
  int edge = 0;
  for (int x = 94; x <= 106; ++x) edge += gElementCanvas.ReadPixel(x, 70) == layer ? 1 : 0;
  EXPECT_GE(edge, 1);

  // Unselected in outline mode: the inside of the stroke stays empty.
  gElementCanvas.Clear();
  t.SetSelected(0, 1);
  DrawArgs outline;
  outline.outline = 1;
  t.Draw(kElementTarget, outline);
  EXPECT_EQ(gElementCanvas.ReadPixel(100, 70), 0u);
  EXPECT_GT(Lit(gElementCanvas, 90, 65, 111, 75), 0);
  for (int x = 90; x <= 110; ++x) {
    const std::uint32_t pixel = gElementCanvas.ReadPixel(x, 70);
    EXPECT_TRUE(pixel == 0u || pixel == layer) << x;
  }
}

TEST_F(TextDrawingTest, PlainStrokesKeepTheLayerColour) {
  // Red and blue differ, so a colour handed over in the wrong byte order shows.
  gLayerTable[0].colour = 0x00336699;
  Text t = Made("|", {100.0, 900.0}, 60.0);
  DrawArgs translucent;
  translucent.alpha = 100;  // GDI lines are opaque: the alpha is dropped
  for (const DrawArgs& args : {DrawArgs{}, translucent}) {
    gElementCanvas.Clear();
    t.Draw(kElementTarget, args);
    EXPECT_EQ(gElementCanvas.ReadPixel(100, 70), 0x00336699u);
  }
}

TEST_F(TextDrawingTest, HiddenTextsAreNotDrawnHitOrSelected) {
  Text t = Made("AB", {100.0, 900.0});
  gSettings.display.textHidden = 1;
  t.Draw(kElementTarget, {});
  EXPECT_EQ(Lit(gElementCanvas, 0, 0, 600, 400), 0);
  EXPECT_EQ(t.HitTest(t.GetCentre()), 0);
  EXPECT_EQ(t.SelectInRect({0.0, 0.0}, {5000.0, 5000.0}), 0);
  gSettings.display.textHidden = 0;
  t.Draw(kElementTarget, {});
  EXPECT_GT(Lit(gElementCanvas, 0, 0, 600, 400), 0);
}

TEST_F(TextDrawingTest, SelectionHighlightCoversTheTurnedBox) {
  Text t = Made("AB", {300.0, 800.0}, 60.0, 1, 90.0);
  t.DrawSelection();
  // Turned by 90 the text runs upwards from its anchor, left of it.
  EXPECT_GT(Lit(gOutputCanvas, 270, 110, 300, 190), 2000);
  EXPECT_EQ(Lit(gOutputCanvas, 310, 110, 400, 190), 0);
}

TEST_F(TextDrawingTest, HitTestIsStrictInsideTheTurnedBox) {
  Geometry g;
  const Point at{1000.0, 2000.0};
  Text upright = Made("AB", at);
  const Bounds box = upright.box;
  // Exactly on an edge is no hit; just inside is.
  EXPECT_EQ(upright.HitTest({box.min.x, at.y + 10.0}), 0);
  EXPECT_EQ(upright.HitTest({box.min.x + 1e-6, at.y + 10.0}), 1);
  EXPECT_EQ(upright.HitTest({box.max.x - 1e-6, box.max.y - 1e-6}), 1);
  EXPECT_EQ(upright.HitTest({box.max.x, box.max.y - 1.0}), 0);

  for (double rotation : {90.0, 45.0}) {
    SCOPED_TRACE(rotation);
    Text t = Made("AB", at, 60.0, 1, rotation);
    const Point inside = g.RotatePoints({box.max.x - 2.0, box.max.y - 2.0}, rotation, at);
    const Point unturned = {box.max.x - 2.0, box.max.y - 2.0};
    EXPECT_EQ(t.HitTest(inside), 1);
    EXPECT_EQ(t.HitTest(unturned), 0);  // inside the upright box only
  }
  // At 45 degrees a corner of the axis-aligned bounds lies outside the text.
  Text diagonal = Made("AB", at, 60.0, 1, 45.0);
  EXPECT_EQ(diagonal.HitTest({diagonal.bounds.min.x + 1.0, diagonal.bounds.min.y + 1.0}), 0);

  // Not on a drawable layer: no hit.
  gLayerTable[0].visible = 0;
  EXPECT_EQ(upright.HitTest({box.min.x + 1.0, at.y + 10.0}), 0);
}

// The layout stops at the first Chinese character: "电源VCC" has no stroke.
// It stands as the box of its five characters, one height wide each, from
// its position, turned and mirrored with the text, and shows as that box.
TEST_F(TextDrawingTest, ATextThatDrawsNoStrokeIsHitOverTheBoxOfItsCharacters) {
  const Point at{1000.0, 2000.0};
  struct Case {
    double rotation;
    int mirror;
    Point inside;   // relative to the position
    Point outside;
  };
  for (const Case& c : {Case{0.0, 0, {290.0, 50.0}, {310.0, 50.0}}, Case{90.0, 0, {-50.0, 290.0}, {50.0, 50.0}},
                        Case{0.0, 1, {-290.0, 50.0}, {50.0, 50.0}}}) {
    SCOPED_TRACE(c.rotation + c.mirror);
    Text t = Made("电源VCC", at, 60.0, 1, c.rotation, c.mirror);
    ASSERT_TRUE(t.strokes.empty());
    EXPECT_EQ(t.HitTest({at.x + c.inside.x, at.y + c.inside.y}), 1);
    EXPECT_EQ(t.HitTest({at.x + c.outside.x, at.y + c.outside.y}), 0);
    EXPECT_EQ(t.SelectInRect({at.x - 400.0, at.y - 400.0}, {at.x + 400.0, at.y + 400.0}), 1);
  }
  Text t = Made("电源VCC", {100.0, 900.0});
  t.Draw(kElementTarget, {});
  EXPECT_GT(Lit(gElementCanvas, 0, 0, 600, 400), 0);
  // A text laid out up to its first Chinese character is boxed by its strokes.
  EXPECT_EQ(Made("VCC电源", at).box.max.x, Made("VCC", at).box.max.x);
}

// Spaces are laid out as strokes of no length, which draw nothing: a text of
// spaces only stands as the box of its characters too, read back from its
// record as well.
TEST_F(TextDrawingTest, ATextOfSpacesOnlyIsHitOverTheBoxOfItsCharacters) {
  const Point at{1000.0, 2000.0};
  Text made = Made("   ", at);
  Text read;
  read.FromBytes(made.ToBytes());
  for (Text* t : {&made, &read}) {
    EXPECT_EQ(t->HitTest({at.x + 170.0, at.y + 50.0}), 1);
    EXPECT_EQ(t->HitTest({at.x + 190.0, at.y + 50.0}), 0);
    EXPECT_NEAR(t->bounds.max.y - t->bounds.min.y, 60.0 + t->GetTextRecord().strokeWidth, 1e-9);
  }
  Text shown = Made("   ", {100.0, 900.0});
  shown.Draw(kElementTarget, {});
  EXPECT_GT(Lit(gElementCanvas, 0, 0, 600, 400), 0);
}

TEST_F(TextDrawingTest, SelectInRectCountsOnlyContainment) {
  Text t = Made("AB", {1000.0, 2000.0});
  const Bounds b = t.bounds;
  EXPECT_EQ(t.SelectInRect({b.min.x + 1.0, b.min.y}, b.max), 0);  // overlap only
  EXPECT_EQ(t.SelectInRect(b.min, b.max), 1);
  EXPECT_EQ(t.IsSelected(), 1);
  EXPECT_EQ(t.SelectInRect(b.min, b.max, 0, 1), 1);
  EXPECT_EQ(t.IsSelected(), 0);
  EXPECT_EQ(t.SelectInRect({0.0, 0.0}, {10.0, 10.0}, 1), 1);  // outside the rectangle
  EXPECT_EQ(t.IsSelected(), 1);
  EXPECT_EQ(t.SelectInRect(b.min, b.max, 1), 0);
}

TEST_F(TextDrawingTest, TheThreeFontsRenderLegibly) {
  const std::string sample = "DRelk 0123 ABC";
  const double height = 40.0;
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_text_fonts";
  std::filesystem::create_directories(folder);
  std::vector<std::vector<std::uint8_t>> images;
  for (int font : {1, 2, 3}) {
    SCOPED_TRACE(font);
    gElementCanvas.Clear();
    TextRecord r = Record(sample, height, font);
    r.strokeWidth = 4.0;
    Text t;
    ASSERT_EQ(t.SetUp({20.0, 900.0}, r), 1);
    t.Draw(kElementTarget, {});
    // Every character but the spaces lights pixels within its own advance.
    double x = 20.0;
    for (char c : sample) {
      StrokeGlyph glyph;
      ASSERT_EQ(LookUpStrokeGlyph(font, std::string(1, c), glyph), 1);
      const double advance = glyph[0] * height;
      const int lit = Lit(gElementCanvas, static_cast<int>(x) + 1, 100 - 45, static_cast<int>(x + advance) - 1, 100 + 3);
      if (c == ' ') {
        EXPECT_EQ(lit, 0) << "space";
      } else {
        EXPECT_GT(lit, 20) << c;
      }
      x += advance;
    }
    images.push_back(gElementCanvas.GetPixelBytes());
    // A picture of the canvas for a look by eye.
    // The canvas hands its rows out bottom-up, as a DIB stores them.
    const std::vector<std::uint8_t> rows = gElementCanvas.GetPixelBytes();
    std::vector<std::uint8_t> pixels;
    for (int y = 399; y >= 0; --y) pixels.insert(pixels.end(), rows.begin() + y * 2400, rows.begin() + (y + 1) * 2400);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;
    GdiplusBitmap picture;
    ASSERT_TRUE(picture.CreateFromScan0(600, 400, 600 * 4, 0x26200A, pixels.data()));
    std::string png;
    for (const ImageEncoderInfo& encoder : GdiplusImage::GetImageEncoders()) {
      if (encoder.mimeType == "image/png") png = encoder.formatId;
    }
    EXPECT_TRUE(picture.SaveToFile((folder / ("font" + std::to_string(font) + ".png")).string(), &png));
  }
  EXPECT_NE(images[0], images[1]);
  EXPECT_NE(images[1], images[2]);
  std::printf("font pictures in %s\n", folder.string().c_str());
}

}  // namespace
}  // namespace drelk::test
