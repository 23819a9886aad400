#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/target_canvases.h"

namespace drelk {
namespace {

constexpr int kSize = 100;
constexpr std::uint32_t kSelection = 0xE080;

// Output and element canvases of 100 x 100 pixels, cleared black; 1 mil is
// 1 pixel, board (0, 0) at pixel (0, 99), so board y v is pixel row 99 - v.
class TrackDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings = gSettings;
    gSettings = SettingsRecord{};
    InitLayerTable();
    gSettings.snap.enabled = 1;
    StartGdiplus();
    for (GraphicsCanvas* canvas : {&gOutputCanvas, &gElementCanvas}) {
      ASSERT_EQ(canvas->CreateForWindow(0, kSize, kSize), 1);
      canvas->Clear();
    }
    SetViewState({0, kSize - 1}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  }
  void TearDown() override {
    for (GraphicsCanvas* canvas : {&gOutputCanvas, &gElementCanvas}) canvas->Release();
    gSettings = savedSettings;
  }
  static Track Make(Point a, Point b, double width = 10.0, int layer = 1) {
    Track track;
    EXPECT_EQ(track.SetUp(a, b, width, layer), 1);
    return track;
  }
  static std::vector<std::uint32_t> Column(GraphicsCanvas& canvas, int x) {
    std::vector<std::uint32_t> lit;
    for (int y = 0; y < kSize; ++y)
      if (canvas.ReadPixel(x, y) != 0) lit.push_back(canvas.ReadPixel(x, y));
    return lit;
  }
  static int CountLit(GraphicsCanvas& canvas) { return test::CountNonBlack(canvas, kSize); }
  SettingsRecord savedSettings;
};

TEST_F(TrackDrawingTest, SelectedSolidTrackShowsTheSelectionCoreInsideALayerRim) {
  Track t = Make({10, 50}, {90, 50}, 10);
  t.SetSelected(1, 1);
  t.Draw(kDrawTargetElement, {});
  const std::vector<std::uint32_t> column = Column(gElementCanvas, 50);
  ASSERT_GE(column.size(), 9u);
  EXPECT_EQ(column.front(), LayerColor(1));
  EXPECT_EQ(column.back(), LayerColor(1));
  for (std::size_t i = 1; i + 1 < column.size(); ++i) EXPECT_EQ(column[i], kSelection) << i;
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), kSelection);

  // The highlight flag draws the same on an unselected track.
  Track other = Make({10, 20}, {90, 20}, 10);
  DrawArgs highlight;
  highlight.highlight = 1;
  other.Draw(kDrawTargetOutput, highlight);
  EXPECT_EQ(Column(gOutputCanvas, 50), column);
}

// Too narrow for a rim and a band, a selected track still shows selected:
// a 20-mil track is 2 pixels wide at a low zoom.
TEST_F(TrackDrawingTest, NarrowSelectedTrackShowsTheSelectionColour) {
  const std::uint32_t rim = LayerColor(1);
  const std::pair<double, std::vector<std::uint32_t>> cases[] = {{0.4, {kSelection}},
                                                                 {1.0, {kSelection}},
                                                                 {2.0, {kSelection, kSelection}},
                                                                 {3.0, {rim, kSelection, rim}}};
  for (const auto& [width, expected] : cases) {
    gElementCanvas.Clear();
    Track t = Make({10, 50}, {90, 50}, width);
    t.SetSelected(1, 1);
    t.Draw(kDrawTargetElement, {});
    EXPECT_EQ(Column(gElementCanvas, 50), expected) << width;
  }
}

TEST_F(TrackDrawingTest, UnselectedSolidAndOutlineLooks) {
  Track t = Make({10, 50}, {90, 50}, 10, 16);
  t.Draw(kDrawTargetElement, {});
  for (std::uint32_t pixel : Column(gElementCanvas, 50)) EXPECT_EQ(pixel, LayerColor(16));
  EXPECT_EQ(Column(gElementCanvas, 50).size(), 10u);

  // Outline: the display setting applies when the argument is 0.
  gSettings.display.trackOutline = 1;
  t.Draw(kDrawTargetOutput, {});
  EXPECT_EQ(Column(gOutputCanvas, 50), (std::vector<std::uint32_t>{LayerColor(16), LayerColor(16)}));
  EXPECT_EQ(gOutputCanvas.ReadPixel(50, 49), 0u);
}

TEST_F(TrackDrawingTest, SubPixelTrackIsADot) {
  Track t = Make({50.2, 50.2}, {50.6, 50.4}, 0.5);
  t.Draw(kDrawTargetElement, {});
  EXPECT_EQ(CountLit(gElementCanvas), 1);
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), LayerColor(1));
}

// A region repaint of the rectangle a track names clears and redraws all it
// drew: a track within one pixel too, which is drawn a pixel below its end,
// whatever part of a pixel its ends fall on.
TEST_F(TrackDrawingTest, EveryPixelATrackDrawsLiesInItsRepaintRectangle) {
  struct Look {
    const char* name;
    int outline;
    int selected;
  };
  const Look looks[] = {{"solid", 0, 0}, {"outline", 1, 0}, {"selected", 0, 1}};
  const Point shapes[] = {{0.15, 0.0}, {0.1, -0.3}, {6.0, 4.0}};
  for (const Look& look : looks) {
    for (const double width : {0.5, 2.2, 4.25, 5.0, 9.7}) {
      for (const Point& along : shapes) {
        for (int tenths = 0; tenths < 10; ++tenths) {
          const Point start{50.0 + tenths * 0.07, 50.0 + tenths * 0.1};
          Track t = Make(start, {start.x + along.x, start.y + along.y}, width);
          t.SetSelected(look.selected, 1);
          gElementCanvas.Clear();
          DrawArgs args;
          args.outline = look.outline;
          t.Draw(kDrawTargetElement, args);
          const PixelRect r = t.GetRepaintRect();
          const int outside = test::LitPixelsOutside(gElementCanvas, kSize, r);
          EXPECT_EQ(outside, 0) << look.name << " width " << width << " along (" << along.x << ", " << along.y
                                << ") from (" << start.x << ", " << start.y << ")";
        }
      }
    }
  }
}

TEST_F(TrackDrawingTest, OffsetAndKeyOnlyForTheDrawing) {
  Track t = Make({10, 50}, {40, 50}, 1);
  const Track before = t;
  DrawArgs args;
  args.alpha = 300;
  args.offset = {0, 20};
  args.key = 76;
  t.Draw(kDrawTargetElement, args);
  EXPECT_EQ(gElementCanvas.ReadPixel(20, 29), LayerColor(16));  // moved and on the other side
  EXPECT_EQ(gElementCanvas.ReadPixel(20, 49), 0u);
  EXPECT_EQ(t.start.y, before.start.y);
  EXPECT_EQ(t.end.y, before.end.y);
  EXPECT_EQ(t.GetLayer(), 1);
  EXPECT_EQ(t.bounds.max.y, before.bounds.max.y);
  EXPECT_EQ(t.GetLineCoefficients().c, before.GetLineCoefficients().c);
}

TEST_F(TrackDrawingTest, HiddenOrNotLiveDrawsAndAnswersNothing) {
  Track t = Make({10, 50}, {90, 50}, 10);
  SnapHit hit;
  gSettings.display.trackHidden = 1;
  t.Draw(kDrawTargetElement, {});
  EXPECT_EQ(t.SelectInRect({0, 0}, {100, 100}), 0);
  EXPECT_EQ(t.HitTest({50, 50}), 0);
  EXPECT_EQ(t.SnapPoint({10, 50}, 3, hit), 0);
  EXPECT_EQ(t.IsSelected(), 0);

  gSettings.display.trackHidden = 0;
  t.MarkCleared();
  t.Draw(kDrawTargetElement, {});
  t.DrawSelection();
  EXPECT_EQ(t.HitTest({50, 50}), 0);
  EXPECT_EQ(t.SnapPoint({10, 50}, 3, hit), 0);
  EXPECT_EQ(t.SelectInRect({0, 0}, {100, 100}), 0);
  EXPECT_EQ(CountLit(gElementCanvas) + CountLit(gOutputCanvas), 0);
}

TEST_F(TrackDrawingTest, SelectInRect) {
  struct Case {
    Point a, b;
    int outside, deselect, result, selected;
  };
  // Bounds of the track: (5,45)-(95,55).
  const Case cases[] = {
      {{0, 40}, {100, 60}, 0, 0, 1, 1},
      {{100, 60}, {0, 40}, 0, 0, 1, 1},  // corners in any order
      {{0, 40}, {50, 60}, 0, 0, 0, 0},
      {{0, 40}, {50, 60}, 1, 0, 1, 1},  // outside flag: not inside is taken
      {{0, 40}, {100, 60}, 1, 0, 0, 0},
      {{0, 40}, {50, 60}, 1, 1, 1, 0},  // deselect
  };
  for (const Case& c : cases) {
    Track t = Make({10, 50}, {90, 50}, 10);
    if (c.deselect) t.SetSelected(1, 1);
    EXPECT_EQ(t.SelectInRect(c.a, c.b, c.outside, c.deselect), c.result);
    EXPECT_EQ(t.IsSelected(), c.selected);
  }
}

TEST_F(TrackDrawingTest, HitTestCoversTheWidthAndRoundEnds) {
  Track t = Make({10, 50}, {90, 50}, 10);
  EXPECT_EQ(t.HitTest({50, 54.9}), 1);
  EXPECT_EQ(t.HitTest({50, 55.5}), 0);
  EXPECT_EQ(t.HitTest({50, 55.5}, 2), 1);  // the tolerance widens the band
  EXPECT_EQ(t.HitTest({6.5, 52}), 1);  // round end
  EXPECT_EQ(t.HitTest({6, 54}), 0);
}

TEST_F(TrackDrawingTest, SnapPrefersEndPoints) {
  Track t = Make({0, 0}, {100, 0}, 8);
  SnapHit hit;
  int preferred = -1;
  ASSERT_EQ(t.SnapPoint({2, 1}, 3, hit, &preferred), 1);  // near both end and line
  EXPECT_EQ(hit.label, "线端点");
  EXPECT_EQ(hit.position.x, 0);
  EXPECT_EQ(hit.width, 8);
  EXPECT_EQ(preferred, 1);

  ASSERT_EQ(t.SnapPoint({50, 1.5}, 3, hit, &preferred), 1);
  EXPECT_EQ(hit.label, "线");
  EXPECT_NEAR(hit.position.x, 50, 1e-9);
  EXPECT_NEAR(hit.position.y, 0, 1e-9);
  EXPECT_EQ(preferred, 0);

  EXPECT_EQ(t.SnapPoint({50, 3.5}, 3, hit), 0);
  EXPECT_EQ(t.SnapPoint({120, 0}, 3, hit), 0);  // beyond the end: no foot on the segment

  t.SetSelected(1, 1);
  EXPECT_EQ(t.SnapPoint({50, 1.5}, 3, hit, nullptr, 1), 0);
  EXPECT_EQ(t.SnapPoint({50, 1.5}, 3, hit, nullptr, 0), 1);
  gSettings.snap.enabled = 0;
  EXPECT_EQ(t.SnapPoint({50, 1.5}, 3, hit), 0);
}

TEST_F(TrackDrawingTest, ShortTestHighlightsTouchingTracks) {
  // Crossing tracks, ends far from each other.
  Track a = Make({10, 50}, {90, 50}, 10);
  Track b = Make({50, 10}, {50, 90}, 10);
  a.netId = 1;
  b.netId = 2;
  EXPECT_EQ(b.CheckShortWith(a, 0), 1);
  EXPECT_EQ(gOutputCanvas.ReadPixel(50, 80), kSelection);  // b drawn highlighted

  gOutputCanvas.Clear();
  Track far = Make({10, 10}, {30, 10}, 10);
  far.netId = 3;
  EXPECT_EQ(far.CheckShortWith(a, 0), 0);
  EXPECT_EQ(gOutputCanvas.ReadPixel(20, 89), LayerColor(1));  // redrawn plainly

  gOutputCanvas.Clear();
  b.netId = 1;  // same net: not touching, not drawn
  EXPECT_EQ(b.CheckShortWith(a, 0), 0);
  b.netId = 0;
  a.netId = 0;  // both without a net count as the same net
  EXPECT_EQ(b.CheckShortWith(a, 0), 0);
  EXPECT_EQ(CountLit(gOutputCanvas), 0);

  Element pad;  // another kind is never touching, but the track is redrawn
  pad.SetIdentity(1, 1, ElementKind::kPad);
  pad.netId = 5;
  EXPECT_EQ(b.CheckShortWith(pad, 0), 0);
  EXPECT_EQ(gOutputCanvas.ReadPixel(50, 80), LayerColor(1));

  Track other = Make({10, 50}, {90, 50}, 10, 2);  // another layer
  other.netId = 4;
  EXPECT_EQ(b.CheckShortWith(other, 0), 0);
}

TEST_F(TrackDrawingTest, XorPreviewIsBlackOnTheElementCanvas) {
  Track t = Make({10, 50}, {90, 50}, 4);
  gElementCanvas.GdiplusClear(0xFFFFFFFFu);
  t.DrawXorPreview();
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), 0u);
  gSettings.display.trackOutline = 1;  // XOR with black leaves the picture
  gElementCanvas.GdiplusClear(0xFFFFFFFFu);
  t.DrawXorPreview();
  EXPECT_EQ(gElementCanvas.ReadPixel(50, 49), 0xFFFFFFu);
}

TEST_F(TrackDrawingTest, SelectionMarksOnTheOutputCanvas) {
  Track t = Make({20, 50}, {80, 50}, 10);
  t.DrawSelection();
  // Handle squares XORed in the layer colour over the XOR centre line: at the
  // ends the square's colour cancels the line's.
  const std::uint32_t centre = gOutputCanvas.ReadPixel(35, 49);
  EXPECT_NE(centre, 0u);
  EXPECT_EQ(gOutputCanvas.ReadPixel(35, 44), 0xFFFFFFu);  // white outline of the band
  EXPECT_NE(gOutputCanvas.ReadPixel(18, 46), gOutputCanvas.ReadPixel(35, 46));  // handle at the start
  EXPECT_EQ(CountLit(gElementCanvas), 0);
}

}  // namespace
}  // namespace drelk
