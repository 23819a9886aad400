#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/arc_drawing.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/target_canvases.h"

namespace drelk {
namespace {

constexpr int kSize = 200;
constexpr std::uint32_t kRed = 0x0000FF;  // layer 1
constexpr std::uint32_t kSelection = 0xE080;

// A straight element of kind "FT" for the short test.
class FakeTrack : public Element {
 public:
  FakeTrack(Point a, Point b, double width, int layer) {
    SetIdentity(0, layer, ElementKind::kTrack);
    SetFlags(1);
    segment_.start = a;
    segment_.end = b;
    segment_.width = width;
    segment_.layer = layer;
  }
  std::unique_ptr<Element> Copy() const override { return std::make_unique<FakeTrack>(*this); }
  LineSegment GetSegment() const override { return segment_; }

 private:
  LineSegment segment_;
};

// Canvases of 200 x 200 pixels, cleared black; 1 mil is 1 pixel and board
// (0, 0) is pixel (100, 100), so board (x, y) is pixel (100 + x, 100 - y).
class ArcDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings_ = gSettings;
    gSettings = SettingsRecord{};
    InitLayerTable();
    StartGdiplus();
    ASSERT_NO_FATAL_FAILURE(test::OpenTargetCanvases(kSize));
    // As at start-up: the shared pen draws round ends.
    ASSERT_TRUE(gGdiplusPen.Create(0xFFFFFFFFu, 1.0f));
    gGdiplusPen.SetStartCap(2);
    gGdiplusPen.SetEndCap(2);
    SetViewState({100, 100}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  }
  void TearDown() override {
    gGdiplusPen.Delete();
    test::ReleaseTargetCanvases();
    gSettings = savedSettings_;
  }
  static Arc Make(double radius, double width, double start, double end, int layer = 1) {
    Arc arc;
    EXPECT_EQ(arc.SetUp({0, 0}, width, layer, radius, start, end), 1);
    return arc;
  }
  // The pixel of the board point at distance r and angle a (degrees) from (0, 0).
  static std::uint32_t At(GraphicsCanvas& canvas, double r, double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0;
    return canvas.ReadPixel(static_cast<int>(std::lround(100 + r * std::cos(a))),
                            static_cast<int>(std::lround(100 - r * std::sin(a))));
  }
  // Whether the colour (or, with colour 0, anything) shows within one pixel of
  // that point: thin diagonal lines fall between single samples.
  static bool Near(GraphicsCanvas& canvas, double r, double degrees, std::uint32_t colour = 0) {
    const double a = degrees * 3.14159265358979 / 180.0;
    const int x = static_cast<int>(std::lround(100 + r * std::cos(a)));
    const int y = static_cast<int>(std::lround(100 - r * std::sin(a)));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const std::uint32_t v = canvas.ReadPixel(x + dx, y + dy);
        if (colour == 0 ? v != 0 : v == colour) return true;
      }
    }
    return false;
  }
  static int CountLit(GraphicsCanvas& canvas) { return test::CountNonBlack(canvas, kSize); }

 private:
  SettingsRecord savedSettings_;
};

TEST_F(ArcDrawingTest, QuarterArcLiesAboveRightOfItsCentreWithRoundEnds) {
  Arc arc = Make(60, 8, 0, 90);
  arc.Draw(kDrawTargetElement, DrawArgs{});
  GraphicsCanvas& canvas = gElementCanvas;
  EXPECT_EQ(At(canvas, 60, 45), kRed);
  EXPECT_EQ(At(canvas, 60, 10), kRed);
  EXPECT_EQ(At(canvas, 60, 80), kRed);
  EXPECT_EQ(At(canvas, 60, 135), 0u);
  EXPECT_EQ(At(canvas, 60, 225), 0u);
  EXPECT_EQ(At(canvas, 60, 315), 0u);
  EXPECT_EQ(At(canvas, 50, 45), 0u);  // the inside stays clear
  // Round ends: just past the start (below it on the screen) and past the end.
  EXPECT_EQ(canvas.ReadPixel(160, 102), kRed);
  EXPECT_EQ(canvas.ReadPixel(98, 40), kRed);
  EXPECT_EQ(canvas.ReadPixel(160, 106), 0u);
  EXPECT_EQ(CountLit(gOutputCanvas) + CountLit(gScratchCanvas), 0);
}

TEST_F(ArcDrawingTest, ArcAcrossZeroAndWholeCircle) {
  Arc across = Make(60, 4, 350, 10);
  across.Draw(kDrawTargetScratch, DrawArgs{});
  EXPECT_EQ(At(gScratchCanvas, 60, 0), kRed);
  EXPECT_EQ(At(gScratchCanvas, 60, 180), 0u);
  EXPECT_EQ(At(gScratchCanvas, 60, 30), 0u);

  Arc circle = Make(60, 4, 0, 360);
  circle.Draw(kDrawTargetOutput, DrawArgs{});
  for (double a : {0.0, 90.0, 180.0, 270.0, 33.0}) EXPECT_EQ(At(gOutputCanvas, 60, a), kRed) << a;
}

TEST_F(ArcDrawingTest, OutlineModeDrawsTheEdgeOfTheStrokeOnly) {
  Arc arc = Make(60, 16, 0, 90);
  for (int outline : {1, 3}) {
    gElementCanvas.Clear();
    DrawArgs args;
    args.outline = outline;
    arc.Draw(kDrawTargetElement, args);
    EXPECT_EQ(At(gElementCanvas, 60, 45), 0u) << outline;  // middle of the band
    EXPECT_TRUE(Near(gElementCanvas, 68, 45, kRed));  // outer edge
    EXPECT_TRUE(Near(gElementCanvas, 52, 45, kRed));  // inner edge
    EXPECT_FALSE(Near(gElementCanvas, 60, 30));
    // The round end is part of the outline: its far point lies below the start.
    bool endCap = false;
    for (int y = 106; y <= 110; ++y) endCap = endCap || gElementCanvas.ReadPixel(160, y) == kRed;
    EXPECT_TRUE(endCap);
    EXPECT_EQ(gElementCanvas.ReadPixel(160, 104), 0u);
  }
  // The display setting chooses the look when the caller gives none.
  gElementCanvas.Clear();
  gSettings.display.arcOutline = 1;
  arc.Draw(kDrawTargetElement, DrawArgs{});
  EXPECT_EQ(At(gElementCanvas, 60, 45), 0u);
  EXPECT_GT(CountLit(gElementCanvas), 0);
}

TEST_F(ArcDrawingTest, AlphaOutsideItsRangeIsOpaque) {
  Arc arc = Make(60, 8, 0, 90);
  for (int alpha : {0, 300, -5}) {
    gElementCanvas.Clear();
    DrawArgs args;
    args.alpha = alpha;
    arc.Draw(kDrawTargetElement, args);
    EXPECT_EQ(At(gElementCanvas, 60, 45), kRed) << alpha;
  }
  gElementCanvas.Clear();
  DrawArgs half;
  half.alpha = 128;
  arc.Draw(kDrawTargetElement, half);
  const std::uint32_t blended = At(gElementCanvas, 60, 45);
  EXPECT_GT(blended & 0xFF, 0u);
  EXPECT_LT(blended & 0xFF, 0xFFu);
}

TEST_F(ArcDrawingTest, SelectedArcShowsASelectionBandInsideALayerRim) {
  Arc arc = Make(60, 10, 0, 90);
  arc.SetSelected(1, 1);
  arc.Draw(kDrawTargetElement, DrawArgs{});
  EXPECT_EQ(At(gElementCanvas, 60, 45), kSelection);
  EXPECT_TRUE(Near(gElementCanvas, 65, 45, kRed));  // the rim on both sides
  EXPECT_TRUE(Near(gElementCanvas, 55, 45, kRed));
  EXPECT_FALSE(Near(gElementCanvas, 60, 45, kRed));

  Arc highlighted = Make(30, 10, 0, 90);
  DrawArgs args;
  args.highlight = 1;
  highlighted.Draw(kDrawTargetOutput, args);
  EXPECT_EQ(At(gOutputCanvas, 30, 45), kSelection);

  // Up to two pixels wide, too narrow for a rim and a band, the arc shows
  // the selection colour alone, as a track does: a rim on one side only
  // would look half selected.
  for (double width : {0.4, 1.0, 2.0, 2.9}) {
    gScratchCanvas.Clear();
    Arc thin = Make(40, width, 0, 90);
    thin.SetSelected(1, 1);
    thin.Draw(kDrawTargetScratch, DrawArgs{});
    EXPECT_TRUE(Near(gScratchCanvas, 40, 45, kSelection)) << width;
    int rim = 0;
    for (double a = 5; a < 90; a += 5) rim += Near(gScratchCanvas, 40, a, kRed) ? 1 : 0;
    EXPECT_EQ(rim, 0) << width;
  }
}

// A pan moves the picture by whole pixels and draws only what it uncovers,
// so an arc reaching past the canvas's edges must cover the same pixels,
// moved along, at every view moved by whole pixels. A line one pixel wide
// (the arc's own, a narrow selected arc's, the outline's) did not: it was
// stepped from where it entered the canvas.
TEST_F(ArcDrawingTest, ALargeArcMovesWithTheViewPastTheEdgesAtEveryPenWidth) {
  struct Case {
    double width;  // mil; a mil is a pixel at this view
    int selected;
    int outline;
  } cases[] = {{0.5, 1, 0}, {1.5, 1, 0}, {2.5, 1, 0}, {3.5, 1, 0},
               {0.5, 0, 0}, {1.5, 0, 0}, {3.5, 1, 1}};
  // The circle's centre lies far below and right of the canvas: the arc
  // comes in over the top edge and leaves over the left one.
  const Point centre{2878.42, 2877.76};
  const auto picture = [&](Arc& arc, const DrawArgs& args, int moved) {
    gElementCanvas.Clear();
    gViewOrigin = {centre.x + moved, centre.y + moved};
    arc.Draw(kDrawTargetElement, args);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(gElementCanvas.ReadPixel(x, y));
    return pixels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " selected " << c.selected << " outline "
                                    << c.outline);
    Arc arc = Make(4000, c.width, 100, 170);
    arc.SetSelected(c.selected, 1);
    DrawArgs args;
    args.outline = c.outline;
    const std::vector<std::uint32_t> still = picture(arc, args, 0);
    ASSERT_GT(CountLit(gElementCanvas), 0);
    for (int moved : {-9, -2, 1, 5, 17}) {
      const std::vector<std::uint32_t> shifted = picture(arc, args, moved);
      int differing = 0;
      for (int y = std::max(0, moved); y < std::min(kSize, kSize + moved); ++y)
        for (int x = std::max(0, moved); x < std::min(kSize, kSize + moved); ++x)
          differing += shifted[y * kSize + x] != still[(y - moved) * kSize + x - moved] ? 1 : 0;
      EXPECT_EQ(differing, 0) << "moved " << moved;
    }
  }
}

TEST_F(ArcDrawingTest, NothingDrawnWhenHiddenDeadOrOnAnUnknownTarget) {
  Arc arc = Make(60, 8, 0, 90);
  arc.Draw(102, DrawArgs{});
  arc.Draw(0, DrawArgs{});
  gSettings.display.arcHidden = 1;
  arc.Draw(kDrawTargetOutput, DrawArgs{});
  gSettings.display.arcHidden = 0;
  arc.MarkCleared();
  arc.Draw(kDrawTargetOutput, DrawArgs{});
  arc.DrawSelection();
  DrawArcOnTarget({40, 40}, 120, 0, 90, 8, 0xFFFF0000u, 103, 0, 0);
  DrawArcPath({40, 40}, 120, 0, 90, 8, 0xFFFF0000u, 105);
  EXPECT_EQ(CountLit(gOutputCanvas) + CountLit(gElementCanvas) + CountLit(gScratchCanvas), 0);
}

TEST_F(ArcDrawingTest, XorOnTheOutputCanvasUndoesItself) {
  Arc arc = Make(60, 4, 0, 90);
  DrawArgs args;
  args.xorMode = 1;
  arc.Draw(kDrawTargetOutput, args);
  EXPECT_NE(At(gOutputCanvas, 60, 45), 0u);
  EXPECT_EQ(At(gOutputCanvas, 60, 225), 0u);
  EXPECT_EQ(CountLit(gOutputCanvas) > 0, true);
  // No chord: the middle between the two ends stays clear.
  EXPECT_EQ(gOutputCanvas.ReadPixel(130, 70), 0u);
  arc.Draw(kDrawTargetOutput, args);
  EXPECT_EQ(CountLit(gOutputCanvas), 0);
  // Later drawing is back in copy mode.
  arc.Draw(kDrawTargetOutput, DrawArgs{});
  arc.Draw(kDrawTargetOutput, DrawArgs{});
  EXPECT_EQ(At(gOutputCanvas, 60, 45), kRed);
}

TEST_F(ArcDrawingTest, SelectionMarksOnTheOutputCanvas) {
  Arc arc = Make(60, 10, 0, 90);
  arc.DrawSelection();
  EXPECT_EQ(gOutputCanvas.ReadPixel(95, 100), 0xFFFFFFu);  // the centre cross
  EXPECT_EQ(gOutputCanvas.ReadPixel(100, 105), 0xFFFFFFu);
  EXPECT_EQ(gOutputCanvas.ReadPixel(100, 70), 0xC0C0C0u);  // radius lines over it
  EXPECT_EQ(gOutputCanvas.ReadPixel(105, 100), 0xC0C0C0u);
  const std::uint32_t band = At(gOutputCanvas, 60, 30);
  EXPECT_NE(band, 0u);  // translucent white
  EXPECT_NE(band, 0xFFFFFFu);
  EXPECT_EQ(CountLit(gElementCanvas), 0);
}

TEST_F(ArcDrawingTest, ShortTestAgainstTracksHighlightsTheArc) {
  Arc arc = Make(60, 10, 0, 90);
  FakeTrack touching({20, 0}, {60, 0}, 4, 1);
  touching.netId = 1;
  EXPECT_EQ(arc.CheckShortWith(touching, 0), 1);
  EXPECT_EQ(At(gOutputCanvas, 60, 45), kSelection);

  gOutputCanvas.Clear();
  FakeTrack apart({0, -80}, {40, -80}, 4, 1);
  apart.netId = 1;
  EXPECT_EQ(arc.CheckShortWith(apart, 0), 0);
  EXPECT_EQ(At(gOutputCanvas, 60, 45), kRed);

  gOutputCanvas.Clear();
  FakeTrack otherLayer({20, 0}, {60, 0}, 4, 16);
  otherLayer.netId = 1;
  EXPECT_EQ(arc.CheckShortWith(otherLayer, 0), 0);

  // Same net (no net on both sides counts too): not touching, not redrawn.
  gOutputCanvas.Clear();
  FakeTrack noNet({20, 0}, {60, 0}, 4, 1);
  EXPECT_EQ(arc.CheckShortWith(noNet, 0), 0);
  EXPECT_EQ(CountLit(gOutputCanvas), 0);
  Arc twin = Make(60, 10, 0, 90);
  FakeTrack sameNet = touching;
  sameNet.netId = 5;
  twin.netId = 5;
  EXPECT_EQ(twin.CheckShortWith(sameNet, 0), 0);
  EXPECT_EQ(CountLit(gOutputCanvas), 0);

  // A pad is not tested here: drawn plain, no contact.
  FakeTrack pad = touching;
  pad.SetIdentity(0, 1, ElementKind::kPad);
  pad.netId = 3;
  EXPECT_EQ(arc.CheckShortWith(pad, 0), 0);
  EXPECT_EQ(At(gOutputCanvas, 60, 45), kRed);

  // Written from -45 to 45 as a file may give it, the arc meets a track
  // crossing its circle at -30 degrees, as the same arc from 315 does.
  for (const double start : {-45.0, 315.0}) {
    SCOPED_TRACE(start);
    Arc folded = Make(60, 10, start, 45);
    FakeTrack below({40, -30}, {80, -30}, 4, 1);
    below.netId = 1;
    EXPECT_EQ(folded.CheckShortWith(below, 0), 1);
  }
}

}  // namespace
}  // namespace drelk