#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_glyph.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/target_canvases.h"

namespace drelk {
namespace {

constexpr int kSize = 200;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kTop = 0x0000FF;      // layer 1
constexpr std::uint32_t kMulti = 0xFF0000;    // layer 34
constexpr std::uint32_t kDrill = 0x00FF00;    // entry 35
constexpr std::uint32_t kSelection = 0x00E080;

// The three target canvases at 200 x 200, cleared black; 1 mil is 1 pixel
// with board (0, 0) at pixel (100, 100).
class PadDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ASSERT_NO_FATAL_FAILURE(test::OpenTargetCanvases(kSize));
    SetViewState({100, 100}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
    gSettings = SettingsRecord{};
    InitLayerTable();
    gLayerTable[0].colour = kTop;
    gLayerTable[33].colour = kMulti;
    gLayerTable[34].colour = kDrill;
    gSettings.elementDefaults.colours.selection = kSelection;
    gSettings.display.padHolesShown = 1;
  }
  void TearDown() override {
    test::ReleaseTargetCanvases();
    test::ClearSettingsAndLayers();
  }
  // A pad without a name, so that no label covers the copper.
  static Pad Make(double x, double y, const char* shape, double rotation = 0, double hole = 0,
                  int holeShape = 0, double slot = 0) {
    Pad pad;
    PadSetUpOptions options;
    options.rotation = rotation;
    options.holeShape = holeShape;
    options.slotLength = slot;
    EXPECT_EQ(pad.SetUp({0, 0}, hole, 1, x, y, shape, "", options), 1);
    return pad;
  }
  // The pixel of a board point on the element canvas.
  static std::uint32_t At(double x, double y, GraphicsCanvas& canvas = gElementCanvas) {
    return canvas.ReadPixel(100 + static_cast<int>(x), 100 - static_cast<int>(y));
  }
  static int Count(std::uint32_t colour, GraphicsCanvas& canvas = gElementCanvas) {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) count += canvas.ReadPixel(x, y) == colour ? 1 : 0;
    return count;
  }
  static int CountNonBlack(GraphicsCanvas& canvas = gElementCanvas) {
    return kSize * kSize - Count(kBlack, canvas);
  }
};

TEST_F(PadDrawingTest, CopperShapes) {
  const struct {
    const char* name;
    double x, y;
    const char* shape;
    double rotation;
    Point copper, bare;
  } cases[] = {
      {"disc", 40, 40, "1", 0, {15, 0}, {25, 0}},
      {"capsule along x", 80, 40, "1", 0, {35, 0}, {0, 25}},
      {"capsule turned with the pad", 80, 40, "1", 90, {0, 35}, {35, 0}},
      {"rectangle at 45", 60, 40, "2", 45, {0, 25}, {25, -25}},
      {"octagon keeps its corners cut", 60, 40, "3", 0, {20, 15}, {29, 19}},
      {"rounded rectangle shows its box", 60, 40, "4", 0, {28, 18}, {32, 0}},
      {"unknown code at an angle", 60, 40, "9", 45, {0, 25}, {25, -25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gElementCanvas.Clear();
    Pad pad = Make(c.x, c.y, c.shape, c.rotation);
    pad.Draw(kDrawTargetElement, {});
    EXPECT_EQ(At(0, 0), kTop);
    EXPECT_EQ(At(c.copper.x, c.copper.y), kTop);
    EXPECT_EQ(At(c.bare.x, c.bare.y), kBlack);
  }
}

// A round pad whose sides differ by less than a pixel on screen (1.6 mm is
// 62.9921 mil) shows as the disc its sizes make, in every way a pad is
// drawn, at every zoom: filled, selected, as an outline (the tools' preview)
// and as a slot hole of the same kind.
TEST_F(PadDrawingTest, SidesDifferingByAHairShowTheDisc) {
  struct Way {
    const char* name;
    double x, y, rotation;
    bool selected, outline, slot;
    std::uint32_t colour;
  };
  const Way ways[] = {
      {"wider by a hair", 62.9921, 63, 0, false, false, false, kTop},
      {"higher by a hair, turned", 63, 62.9921, 30, false, false, false, kTop},
      {"selected", 62.9921, 63, 0, true, false, false, kSelection},
      {"outline", 62.9921, 63, 0, false, true, false, kTop},
      {"slot hole", 200, 200, 0, false, false, true, kDrill},
  };
  for (const double zoom : {0.3, 1.0, 2.5}) {
    SetViewState({100, 100}, true, {}, false, 1000.0, true, zoom, true, {}, false);
    const int d = ViewBoardToScreen(62.9921, 3);
    for (const Way& w : ways) {
      SCOPED_TRACE(::testing::Message() << w.name << " at zoom " << zoom);
      gElementCanvas.Clear();
      Pad pad = w.slot ? Make(w.x, w.y, "2", 0, 62.9921, kPadHoleSlot, 63) : Make(w.x, w.y, "1", w.rotation);
      if (w.selected) pad.SetSelected(1, 1);
      DrawArgs args;
      args.outline = w.outline ? 1 : 0;
      pad.Draw(kDrawTargetElement, args);
      // The lit pixels of the shape's colour span the disc's diameter...
      int left = kSize, right = -1, top = kSize, bottom = -1, count = 0;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          if (gElementCanvas.ReadPixel(x, y) != w.colour) continue;
          ++count;
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      ASSERT_GT(count, 0);
      EXPECT_NEAR(right - left + 1, d, 1);
      EXPECT_NEAR(bottom - top + 1, d, 1);
      // ...and a filled one covers its area within a ring of one pixel.
      const double area = 3.14159265 * d * d / 4.0;
      if (!w.outline) {
        EXPECT_NEAR(count, area, 3.14159265 * d);
      }
    }
  }
}

TEST_F(PadDrawingTest, HolesAreDrawnOverTheCopper) {
  const struct {
    const char* name;
    int holeShape;
    Point hole, copper;
  } cases[] = {
      {"round", 0, {0, 9}, {0, 15}},
      {"slot runs along y before rotation", 1, {0, 25}, {20, 0}},
      {"square hole", 2, {13, 28}, {20, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gElementCanvas.Clear();
    Pad pad = Make(100, 100, "2", 0, c.holeShape == 0 ? 20 : 30, c.holeShape, 60);
    pad.Draw(kDrawTargetElement, {});
    EXPECT_EQ(At(0, 0), kDrill);
    EXPECT_EQ(At(c.hole.x, c.hole.y), kDrill);
    EXPECT_EQ(At(c.copper.x, c.copper.y), kTop);
  }

  // A slot or square hole of no size is no hole, whatever length it was
  // typed with: nothing of it shows, past the land least of all.
  for (const int holeShape : {kPadHoleSlot, kPadHoleSquare}) {
    SCOPED_TRACE("no size, hole shape " + std::to_string(holeShape));
    gElementCanvas.Clear();
    Pad pad = Make(100, 30, "2", 0, 0, holeShape, 90);
    pad.Draw(kDrawTargetElement, {});
    EXPECT_EQ(Count(kDrill), 0);
    EXPECT_EQ(At(0, 40), kBlack);
  }

  // Holes switched off: copper only.
  gElementCanvas.Clear();
  gSettings.display.padHolesShown = 0;
  Pad pad = Make(100, 100, "2", 0, 30);
  pad.Draw(kDrawTargetElement, {});
  EXPECT_EQ(At(0, 0), kTop);
}

TEST_F(PadDrawingTest, MultiLayerPadShowsTheEntryOfTheLayerAsked) {
  Pad pad;
  PadSetUpOptions options;
  options.multiLayer = 1;
  options.topX = 100;
  options.topY = 100;
  options.topShape = "2";
  ASSERT_EQ(pad.SetUp({0, 0}, 0, 34, 40, 40, "1", "", options), 1);

  pad.Draw(kDrawTargetElement, {});
  EXPECT_EQ(At(15, 0), kMulti);
  EXPECT_EQ(At(40, 0), kBlack);

  DrawArgs top;
  top.option5 = 1;
  pad.Draw(kDrawTargetElement, top);
  EXPECT_EQ(At(40, 0), kMulti);

  gElementCanvas.Clear();
  DrawArgs elsewhere;
  elsewhere.option5 = 5;  // a layer the pad does not lie on: no copper
  pad.Draw(kDrawTargetElement, elsewhere);
  EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(PadDrawingTest, SelectionHighlightHiddenAndCleared) {
  Pad pad = Make(40, 40, "1");
  DrawArgs highlight;
  highlight.highlight = 1;
  pad.Draw(kDrawTargetOutput, highlight);
  EXPECT_EQ(At(0, 0, gOutputCanvas), kSelection);
  pad.SetSelected(1, 1);
  pad.Draw(kDrawTargetScratch, {});
  EXPECT_EQ(At(0, 0, gScratchCanvas), kSelection);

  gSettings.display.padHidden = 1;
  pad.Draw(kDrawTargetElement, {});
  gSettings.display.padHidden = 0;
  pad.MarkCleared();
  pad.Draw(kDrawTargetElement, {});
  EXPECT_EQ(CountNonBlack(), 0);
  pad.Draw(103, {});  // not a drawing target
}

TEST_F(PadDrawingTest, OutlineModeFromTheSettings) {
  gSettings.display.padOutline = 1;
  Pad pad = Make(40, 40, "1");
  pad.Draw(kDrawTargetElement, {});
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_GT(Count(kTop), 0);
  EXPECT_EQ(At(-20, 0), kTop);
}

TEST_F(PadDrawingTest, LabelOnlyOnPadsLargeEnoughOnScreen) {
  // A 3-byte name is 24 x 14 pixels; the pad must be more than half of that.
  const struct {
    double x, y;
    bool drawn;
  } cases[] = {{13, 8, true}, {12, 8, false}, {13, 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    for (int outline : {1, 0}) {
      gElementCanvas.Clear();
      Pad pad;
      ASSERT_EQ(pad.SetUp({0, 0}, 0, 1, c.x, c.y, "2", "123"), 1);
      DrawArgs args;
      args.outline = outline;
      pad.Draw(kDrawTargetElement, args);
      // Outline mode writes black on a white box; otherwise white text.
      EXPECT_EQ(Count(kWhite) > 0, c.drawn) << outline;
    }
  }
}

TEST_F(PadDrawingTest, NetNameMakesATwoLineLabel) {
  // "1", CR LF and "GND": 6 bytes, 48 x 28 pixels.
  gNetTable.Clear();
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  std::int32_t id = 0;
  ASSERT_TRUE(gNetTable.FindByName("GND", &id));
  const struct {
    double x, y;
    bool drawn;
  } cases[] = {{25, 15, true}, {25, 14, false}, {24, 15, false}};
  for (const auto& c : cases) {
    gElementCanvas.Clear();
    Pad pad;
    ASSERT_EQ(pad.SetUp({0, 0}, 0, 1, c.x, c.y, "2", "1"), 1);
    ASSERT_TRUE(pad.SetNetById(id));
    DrawArgs args;
    args.outline = 1;
    pad.Draw(kDrawTargetElement, args);
    EXPECT_EQ(Count(kWhite) > 0, c.drawn) << c.x << "x" << c.y;
  }
  gNetTable.Clear();
}

TEST_F(PadDrawingTest, EffectiveSizeSwapsNearUpright) {
  const struct {
    double rotation;
    double w, h;
  } cases[] = {{0, 60, 40}, {90, 40, 60}, {70, 60, 40}, {70.001, 40, 60}, {110, 60, 40},
               {270, 40, 60}, {250, 60, 40}, {289.9, 40, 60}};
  for (const auto& c : cases) {
    Pad pad = Make(60, 40, "2", c.rotation);
    const Bounds size = pad.EffectiveSize(60, 40);
    EXPECT_DOUBLE_EQ(size.size.x, c.w) << c.rotation;
    EXPECT_DOUBLE_EQ(size.size.y, c.h) << c.rotation;
  }
}

TEST_F(PadDrawingTest, BoardToScreenPointRoundsHalvesUpwards) {
  SetViewState({0.5, 0.5}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  const struct {
    Point p;
    int x, y;
  } cases[] = {{{0, 0}, 1, 1}, {{-1, 1}, 0, 0}, {{-1.5, 2}, -1, -1}, {{1.2, -1.2}, 2, 2}};
  for (const auto& c : cases) {
    const PixelPoint q = BoardToScreenPoint(c.p);
    EXPECT_EQ(q.x, c.x) << c.p.x;
    EXPECT_EQ(q.y, c.y) << c.p.y;
  }
}

TEST_F(PadDrawingTest, GlyphAndSelectionMarks) {
  // ARGB red is COLORREF 0x0000FF.
  DrawPadGlyph(20, {100, 100}, 0xFFFF0000, 103, 0);
  DrawPadGlyph(20, {100, 100}, 0xFFFF0000, kDrawTargetScratch, 0);
  EXPECT_EQ(At(0, 0, gScratchCanvas), kTop);
  EXPECT_EQ(At(12, 0, gScratchCanvas), kBlack);

  Pad pad = Make(60, 40, "2");
  pad.DrawSelection();
  EXPECT_EQ(gOutputCanvas.ReadPixel(70, 120), kWhite);  // corner (-30, -20) of the box
  EXPECT_EQ(gOutputCanvas.ReadPixel(100, 85), 0x0080E000u);  // the origin cross
}

}  // namespace
}  // namespace drelk
