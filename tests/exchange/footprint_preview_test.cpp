#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "elements/composite/text.h"
#include "exchange/library/footprint_library.h"
#include "exchange/library/footprint_preview.h"
#include "platform/form.h"
#include "platform/mouse_pointer.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"
#include "tests/exchange/library_bytes.h"
#include "tests/exchange/outer_pads_footprint.h"
#include "tests/support/form_driver.h"
#include "tests/support/fresh_layers.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::TempProgramFolder;
using testing_support::WriteBytes;

constexpr char kPanel[] = "画板封装预览";

int gBeeps = 0;
void CountBeep() { ++gBeeps; }

// A 100 x 100 preview panel with the library's preview attached.
class FootprintPreviewTest : public test::FreshLayersTest {
 protected:
  void SetUp() override {
    test::FreshLayersTest::SetUp();
    form_.AddControl(ControlKind::kDrawingPanel, kPanel, {0, 0, 100, 100});
    form_.Show();
    ASSERT_EQ(library_.preview().AttachToWindow(form_.ControlHandle(kPanel)), 1);
    previousBeep_ = InstallBeep(CountBeep);
    gBeeps = 0;
  }
  void TearDown() override {
    InstallBeep(previousBeep_);
    library_.DetachPreview();
    form_.Close();
    test::FreshLayersTest::TearDown();
  }
  // Opens a current-format library holding one footprint with this body.
  void OpenWithBody(const std::string& body, const std::string& header = "PROTEL PCBLIB 23",
                    const std::string& file = "p.DKlib") {
    const std::string path = folder_.File(file);
    WriteBytes(path, test::LibraryBytes(header, {{"FP", static_cast<std::int32_t>(body.size()), 96032}}, body));
    ASSERT_TRUE(library_.Open(path));
  }
  std::uint32_t Pixel(int x, int y) {
    FormDriver driver(form_);
    return driver.PanelPixel(kPanel, x, y);
  }
  static std::uint32_t Colour(int layer) { return LayerColor(layer) & 0xFFFFFF; }
  // An older fill entry: int16 type 3, int16 layer, centre, rectangle and
  // rotation as int32 x 10000.
  static std::string OldFill(int layer, Point min, Point max) {
    std::string fill(32, '\0');
    fill[0] = 3;
    fill[2] = static_cast<char>(layer);
    const double values[] = {(min.x + max.x) / 2, (min.y + max.y) / 2, min.x, min.y, max.x, max.y};
    for (int k = 0; k < 6; ++k) test::PutLe32(fill, 4 + 4 * k, static_cast<std::int32_t>(values[k] * 10000));
    return fill;
  }

  Form form_{"PreviewHost", FormKind::kModeless, 100, 100};
  FootprintLibrary library_;
  TempProgramFolder folder_;
  ScriptedQuestions questions_;
  BeepFunction previousBeep_ = nullptr;
};

// A preview attached to a second window (a program window made again, as
// after a crash) lets go of what it made for the first: the sanitized run
// finds a surface left behind.
TEST_F(FootprintPreviewTest, AttachedToASecondWindowItLetsGoOfWhatItMadeForTheFirst) {
  Form second{"SecondHost", FormKind::kModeless, 100, 100};
  second.AddControl(ControlKind::kDrawingPanel, kPanel, {0, 0, 100, 100});
  second.Show();
  ASSERT_EQ(library_.preview().AttachToWindow(second.ControlHandle(kPanel)), 1);
  ASSERT_EQ(library_.preview().AttachToWindow(form_.ControlHandle(kPanel)), 1);
  second.Close();
}

TEST_F(FootprintPreviewTest, TheTransformTruncatesTowardZero) {
  FootprintPreview& view = library_.preview();
  view.ResetView();
  const Point zero{0.0, 0.0};
  view.SetViewState(&zero, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(view.MilToPixel({1.0, 1.0}).x, 0);
  EXPECT_EQ(view.MilToPixel({1.0, 1.0}).y, 0);  // -0.6 is 0, not -1
  EXPECT_EQ(view.MilToPixel({10.0, -10.0}).x, 6);
  EXPECT_EQ(view.MilToPixel({10.0, -10.0}).y, 6);
  EXPECT_EQ(view.MilToPixelAxis(10.0, 3), 6);
  EXPECT_EQ(view.MilToPixelAxis(10.0, 4), 0);
  EXPECT_DOUBLE_EQ(view.PixelToMil({6, 6}).x, 10.0);
  EXPECT_DOUBLE_EQ(view.PixelToMil({6, 6}).y, -10.0);
}

TEST_F(FootprintPreviewTest, ZoomStepsStayWithinTheirLimitsAndBeepBeyondThem) {
  FootprintPreview& view = library_.preview();
  const double z250 = 250.0;
  view.SetViewState(nullptr, nullptr, nullptr, &z250, nullptr);
  EXPECT_EQ(view.ZoomStep(1, {50, 50}), 1);
  EXPECT_NEAR(view.GetZoom(), 250.0, 1e-9);
  EXPECT_EQ(gBeeps, 1);
  const double z200 = 200.0;
  view.SetViewState(nullptr, nullptr, nullptr, &z200, nullptr);
  EXPECT_EQ(view.ZoomStep(1, {50, 50}), 1);
  EXPECT_DOUBLE_EQ(view.GetZoom(), 300.0);
  EXPECT_EQ(view.ZoomStep(-1, {50, 50}), 1);
  EXPECT_DOUBLE_EQ(view.GetZoom(), 300.0 * static_cast<float>(1.0 / 1.5));
  EXPECT_EQ(view.ZoomStep(0, {50, 50}), 0);
}

TEST_F(FootprintPreviewTest, TheUserOriginMustLieOnTheBoardAndADragNeedsItsStart) {
  FootprintPreview& view = library_.preview();
  EXPECT_EQ(view.SetUserOrigin({99999.0, 0.0}), 1);
  EXPECT_EQ(view.SetUserOrigin({100000.0, 0.0}), 0);
  EXPECT_EQ(view.SetUserOrigin({-0.001, 5.0}), 0);
  ASSERT_EQ(questions_.asked().size(), 2u);
  EXPECT_EQ(questions_.asked()[0].text, "设置原点坐标超出页面！！！");
  EXPECT_EQ(questions_.asked()[0].caption, "提示");
  EXPECT_DOUBLE_EQ(view.GetUserOrigin().x, 99999.0);
  const Point before = view.origin();
  PixelPoint delta;
  EXPECT_EQ(view.DragTo({10, 10}, delta), 0);
  EXPECT_EQ(view.origin().x, before.x);
}

// Pixels of the 100 x 100 panel are 0.6 of a mil at the reset zoom; the view
// is placed so that the user origin (100, 100) mil lies on pixel (50, 50).
void PlaceUserOriginAtPanelCentre(FootprintPreview& view) {
  view.ResetView();
  const Point origin{-10.0, 110.0};
  const Point user{100.0, 100.0};
  view.SetViewState(&origin, &user, nullptr, nullptr, nullptr);
}

TEST_F(FootprintPreviewTest, GridListsStepFromTheUserOriginBothWaysAcrossTheView) {
  FootprintPreview& view = library_.preview();
  PlaceUserOriginAtPanelCentre(view);
  // Visible: 16.7 .. 183.3 mil on both axes; the origin's own line comes twice.
  const std::vector<float> expected{100, 70, 40, 100, 130, 160};
  std::vector<float> columns, rows;
  view.ListGridColumns(columns, 30.0f, 1);
  view.ListGridRows(rows, 30.0f, 1);
  EXPECT_EQ(columns, expected);
  EXPECT_EQ(rows, expected);
  struct Case {
    float step;
    int enabled;
  };
  for (const Case c : {Case{30.0f, 0}, Case{0.0f, 1}, Case{-5.0f, 1}}) {
    view.ListGridColumns(columns, c.step, c.enabled);
    EXPECT_TRUE(columns.empty()) << c.step << " " << c.enabled;
  }
  // A step below what a single-precision value can take ends at once rather
  // than listing without end.
  view.ListGridColumns(columns, 1e-6f, 1);
  view.ListGridRows(rows, 1e-6f, 1);
  EXPECT_LE(columns.size(), 2u);
  EXPECT_LE(rows.size(), 2u);
}

TEST_F(FootprintPreviewTest, SnappingRoundsToTheCursorStepAboutTheUserOriginAndStaysOnTheBoard) {
  FootprintPreview& view = library_.preview();
  view.ResetView();
  const Point origin{0.0, 100.0};
  view.SetViewState(&origin, nullptr, nullptr, nullptr, nullptr);
  gSettings.cursor.step = 10.0;
  gSettings.cursor.position = {0.0, 0.0};
  struct Case {
    Point userOrigin;
    PixelPoint pixel;  // 1 px = 1.6667 mil; pixel y 100 is mil 0
    Point snapped;
    int moved;
  };
  const Case cases[] = {
      {{0, 0}, {10, 90}, {20, 20}, 1},    // 16.7 mil
      {{0, 0}, {10, 90}, {20, 20}, 0},    // the cursor is there already
      {{0, 0}, {9, 91}, {20, 20}, 0},     // 15 mil: halves round away from zero
      {{3, 3}, {9, 91}, {13, 13}, 1},     // rounded about the user origin
      {{0, 0}, {-30, 130}, {0, 0}, 1},    // off the board: clamped to 0
  };
  for (const Case& c : cases) {
    const Point user = c.userOrigin;
    view.SetViewState(nullptr, &user, nullptr, nullptr, nullptr);
    Point out;
    EXPECT_EQ(view.SnapToCursorStep(c.pixel, out), c.moved) << c.pixel.x;
    EXPECT_NEAR(out.x, c.snapped.x, 1e-9) << c.pixel.x;
    EXPECT_NEAR(out.y, c.snapped.y, 1e-9) << c.pixel.x;
    EXPECT_EQ(gSettings.cursor.moved, c.moved);
    EXPECT_NEAR(gSettings.cursor.position.x, c.snapped.x, 1e-9);
  }
}

TEST_F(FootprintPreviewTest, OutlinesSelectionBoxLabelsAndSmoothFillsDrawWhereTheirPointsLie) {
  FootprintPreview& view = library_.preview();
  view.ResetView();
  const Point origin{0.0, 100.0};
  view.SetViewState(&origin, nullptr, nullptr, nullptr, nullptr);
  const Bounds square{{0.0, 0.0}, {50.0, 50.0}, {50.0, 50.0}};  // pixels 0..30, 70..100
  gSettings.cursor.position = {50.0, 0.0};
  view.Clear();
  view.DrawBoxOutline(square, 1);
  // Moved 10 mil right and mirrored about x = 50 mil: x 40..90 mil, 24..54 px.
  view.DrawTransformedBoxOutline(square, {10.0, 0.0}, 0.0, 1);
  view.FillPolygonSmooth({{100, 100}, {150, 100}, {150, 150}}, 0xFF00FF00);
  view.DrawSelectionBox({{100, 10}, {150, 40}});
  view.DrawSelectionBox({{0, 0}});  // one point: nothing
  view.Present();
  EXPECT_EQ(Pixel(15, 70), 0xFFFFFFu);  // top edge of the box
  EXPECT_EQ(Pixel(0, 85), 0xFFFFFFu);   // its left edge
  EXPECT_EQ(Pixel(15, 85), 0u);         // inside stays black
  EXPECT_EQ(Pixel(24, 85), 0xFFFFFFu);  // the mirrored box's left edge
  EXPECT_EQ(Pixel(36, 85), 0u);         // not where it would lie unmirrored (6..36 px)
  EXPECT_EQ(Pixel(85, 38), 0x00FF00u);  // inside the smooth triangle
  EXPECT_EQ(Pixel(65, 20), 0u);         // beyond its slanted side
  const std::uint32_t selection = Pixel(75, 85);
  EXPECT_NEAR(static_cast<int>((selection >> 16) & 0xFF), 50, 2);  // blue at alpha 50 over black
  EXPECT_EQ(selection & 0xFFFF, 0u);

  view.Clear();
  const Bounds roomy{{0, 0}, {100, 100}, {100, 100}};
  const Bounds tight{{0, 0}, {2, 2}, {2, 2}};
  view.DrawLabel("8", tight, {30.0, 30.0}, 1);
  view.Present();
  EXPECT_EQ(Pixel(18, 82), 0u);  // too small a box: nothing
  view.DrawLabel("8", roomy, {30.0, 30.0}, 1);
  view.Present();
  int white = 0;
  for (int x = 8; x < 28; ++x)
    for (int y = 72; y < 92; ++y) white += Pixel(x, y) == 0xFFFFFFu ? 1 : 0;
  EXPECT_GT(white, 20);  // the framed label's white box around pixel (18, 82)
}

TEST_F(FootprintPreviewTest, ACopiedLibraryHoldsItsOwnBytesAndDrawsOnTheSamePanelWithoutFreeingIt) {
  OpenWithBody(std::string(10, 'x'));
  library_.SetCurrentEntry(96032);
  const Point origin{0.0, 100.0};
  library_.preview().SetViewState(&origin, nullptr, nullptr, nullptr, nullptr);
  auto copy = library_.Copy();
  EXPECT_EQ(copy->GetPath(), library_.GetPath());
  EXPECT_EQ(copy->Bytes(), library_.Bytes());
  EXPECT_EQ(copy->GetCurrentEntry(), library_.GetCurrentEntry());
  std::vector<FootprintEntry> entries;
  EXPECT_EQ(copy->GetEntries(entries), 1);
  copy->DeleteFootprint("FP");
  EXPECT_EQ(library_.FindEntry("FP"), 1);  // the original's entries are its own

  FootprintPreview& view = copy->preview();
  view.Clear();
  view.DrawBoxOutline({{0.0, 0.0}, {50.0, 50.0}, {50.0, 50.0}}, 1);
  view.Present();
  EXPECT_EQ(Pixel(0, 90), 0xFFFFFFu);  // the box's left edge
  copy.reset();
  // The panel's surface is still the original's to draw on.
  library_.preview().Clear();
  library_.preview().Present();
  EXPECT_EQ(Pixel(0, 90), 0u);
}

TEST_F(FootprintPreviewTest, AWideFootprintSpansThePanelWidthAndIsCentredVertically) {
  FootprintPreview& view = library_.preview();
  view.ZoomToBox({{0.0, 0.0}, {100.0, 50.0}, {100.0, 50.0}});
  std::int32_t w = 0;
  std::int32_t h = 0;
  ASSERT_TRUE(view.GetClientSize(form_.ControlHandle(kPanel), w, h));
  ASSERT_EQ(w, h);
  const PixelPoint left = view.MilToPixel({0.0, 25.0});
  const PixelPoint right = view.MilToPixel({100.0, 25.0});
  EXPECT_NEAR(left.x, 0, 1);
  EXPECT_NEAR(right.x, w, 1);
  // Centred up to the pixel the centring shift is truncated to.
  EXPECT_NEAR(left.y, h / 2, 2);
  EXPECT_NEAR(view.MilToPixel({0.0, 50.0}).y, h / 2 - w / 4, 2);
  // Empty bounds: zoom 1 and the user origin at their centre.
  view.ZoomToBox({{999999.0, 999999.0}, {0.0, 0.0}, {999999.0, 999999.0}});
  EXPECT_DOUBLE_EQ(view.GetZoom(), 1.0);
  EXPECT_DOUBLE_EQ(view.GetUserOrigin().x, -499999.5);
}

TEST_F(FootprintPreviewTest, AMultiLayerPadShowsTheMultiLayerColourOnTopAndItsHole) {
  Pad pad;
  ASSERT_EQ(pad.SetUp({0.0, 0.0}, 30.0, 34, 60.0, 60.0, "1", "1"), 1);
  OpenWithBody(pad.ToBytes());
  library_.ShowCurrentFootprint();
  EXPECT_EQ(Pixel(50, 10), Colour(34));
  EXPECT_EQ(Pixel(38, 50), Colour(35));  // the drill hole
  EXPECT_EQ(Pixel(50, 50), 0xFFFFFFu);   // the origin marker on top
  EXPECT_TRUE(questions_.asked().empty());
}

TEST_F(FootprintPreviewTest, ViasAndTextsAreSkippedAndAnUnknownRecordStopsTheDrawingWithAMessage) {
  Track track;
  ASSERT_EQ(track.SetUp({-50.0, 0.0}, {50.0, 0.0}, 20.0, 1), 1);
  Via via;
  ASSERT_EQ(via.SetUp({0.0, 20.0}, ViaRecord{40.0, 20.0, 1, 16, {0.0, 20.0}}, 1), 1);
  const std::string body = track.ToBytes() + via.ToBytes() + test::Record(4, std::string(8, '\0'));
  OpenWithBody(body);
  library_.ShowCurrentFootprint();
  EXPECT_EQ(Pixel(5, 50), Colour(1));
  ASSERT_FALSE(questions_.asked().empty());
  EXPECT_EQ(questions_.asked().back().text, "文件格试不正确，或文件被损坏！");
  EXPECT_EQ(questions_.asked().back().caption, "错误");
}

// Looking at a footprint switches no layer of the board into use: the board's
// layer lists and its picture stay as they were, whatever layers the
// footprint's parts lie on.
TEST_F(FootprintPreviewTest, ShowingAFootprintLeavesTheBoardsLayersAsTheyWere) {
  Track track;
  ASSERT_EQ(track.SetUp({-50.0, 0.0}, {50.0, 0.0}, 20.0, 4), 1);
  Via via;
  ASSERT_EQ(via.SetUp({0.0, 20.0}, ViaRecord{40.0, 20.0, 2, 15, {0.0, 20.0}}, 1), 1);
  Text text;
  TextRecord letter;
  letter.fontKind = 1;
  letter.text = "U";
  letter.height = 30;
  letter.strokeWidth = 5;
  letter.layer = 3;
  ASSERT_EQ(text.SetUp({0.0, -30.0}, letter), 1);
  const std::string body = track.ToBytes() + via.ToBytes() + text.ToBytes();
  InitLayerTable();
  const std::vector<LayerRecord> before = gLayerTable;
  OpenWithBody(body);
  library_.ShowCurrentFootprint();
  EXPECT_EQ(Pixel(5, 50), Colour(4));
  for (int n = 1; n <= kBoardLayerCount; ++n) {
    EXPECT_EQ(gLayerTable[n - 1].inUse, before[n - 1].inUse) << "layer " << n;
    EXPECT_EQ(gLayerTable[n - 1].visible, before[n - 1].visible) << "layer " << n;
  }
}

TEST_F(FootprintPreviewTest, AFreeCurrentEntryClearsThePreview) {
  Pad pad;
  ASSERT_EQ(pad.SetUp({0.0, 0.0}, 0.0, 1, 60.0, 60.0, "2", "1"), 1);
  OpenWithBody(pad.ToBytes());
  library_.ShowCurrentFootprint();
  EXPECT_EQ(Pixel(5, 5), Colour(1));  // a rectangle fills the corners
  library_.SetCurrentEntry(65);
  library_.ShowCurrentFootprint();
  EXPECT_EQ(Pixel(5, 5), 0u);
}

TEST_F(FootprintPreviewTest, AnOlderBodyDrawsItsTracksAndSkipsItsFills) {
  // int16 type 5, then layer 1, (-50, 0) to (50, 0), width 20, all x10000;
  // then an older fill, which is skipped.
  std::string track(32, '\0');
  track[0] = 5;
  track[2] = 1;
  test::PutLe32(track, 4, -500000);
  test::PutLe32(track, 12, 500000);
  test::PutLe32(track, 20, 200000);
  OpenWithBody(track + OldFill(1, {-20.0, 20.0}, {20.0, 40.0}), "PROTEL PCBLIB 22");
  library_.ShowCurrentFootprint();
  EXPECT_EQ(Pixel(5, 50), Colour(1));
  const PixelPoint fill = library_.preview().MilToPixel({0.0, 30.0});
  EXPECT_EQ(Pixel(fill.x, fill.y), 0u);
  EXPECT_TRUE(questions_.asked().empty());
}

// An older arc whose angles lie turns apart (a circle written 0..-360, a
// piece written 400..30 or 673.92..217.7) fits and draws as the same arc
// written within 0..360.
TEST_F(FootprintPreviewTest, AnOlderArcWrittenTurnsOffShowsAsItsTwin) {
  // int16 type 1, layer 1, centre (0, 0), radius 30, the angles, width 6.
  auto shown = [&](double start, double end, const std::string& file) {
    std::string arc(32, '\0');
    arc[0] = 1;
    arc[2] = 1;
    test::PutLe32(arc, 12, 300000);
    test::PutLe32(arc, 16, static_cast<std::int32_t>(std::lround(start * 10000)));
    test::PutLe32(arc, 20, static_cast<std::int32_t>(std::lround(end * 10000)));
    test::PutLe32(arc, 28, 60000);
    OpenWithBody(arc, "PROTEL PCBLIB 22", file);
    library_.ShowCurrentFootprint();
    std::string pixels;
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const bool on = Pixel(x, y) == Colour(1);
        lit += on ? 1 : 0;
        pixels += on ? '1' : '0';
      }
    }
    EXPECT_GT(lit, 100);
    return pixels;
  };
  const struct {
    double start, end, twinStart, twinEnd;
  } cases[] = {{0, -360, 0, 360}, {400, 30, 40, 30}, {673.92, 217.7, 313.92, 217.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " .. " + std::to_string(c.end));
    EXPECT_EQ(shown(c.start, c.end, "a.DKlib"), shown(c.twinStart, c.twinEnd, "b.DKlib"));
  }
  EXPECT_TRUE(questions_.asked().empty());
}

// The preview fits what it draws: a via or a text of the footprint, which it
// does not draw, or a fill of an older one, leaves the pads centred and
// filling the panel.
TEST_F(FootprintPreviewTest, PartsThePreviewDoesNotDrawDoNotMoveItsFit) {
  Pad left, right;
  ASSERT_EQ(left.SetUp({0.0, 0.0}, 30.0, 1, 60.0, 60.0, "1", "1"), 1);
  ASSERT_EQ(right.SetUp({100.0, 0.0}, 30.0, 1, 60.0, 60.0, "1", "2"), 1);
  const std::string pads = left.ToBytes() + right.ToBytes();
  Via via;
  ASSERT_EQ(via.SetUp({50.0, 900.0}, ViaRecord{40.0, 20.0, 1, 16, {50.0, 900.0}}, 1), 1);
  Text text;
  TextRecord label;
  label.text = "U1";
  label.fontKind = 1;
  label.height = 60;
  label.strokeWidth = 10;
  label.layer = 17;
  ASSERT_EQ(text.SetUp({-700.0, -300.0}, label), 1);
  // An older track from (0, 0) to (100, 0), 60 wide: the pads' extent.
  std::string oldTrack(32, '\0');
  oldTrack[0] = 5;
  oldTrack[2] = 1;
  test::PutLe32(oldTrack, 12, 1000000);
  test::PutLe32(oldTrack, 20, 600000);
  struct Case {
    const char* name;
    std::string header;
    std::string body;
  } cases[] = {
      {"a via", "PROTEL PCBLIB 23", pads + via.ToBytes()},
      {"a text", "PROTEL PCBLIB 23", text.ToBytes() + pads},
      {"an older fill", "PROTEL PCBLIB 22", oldTrack + OldFill(2, {600.0, 600.0}, {700.0, 700.0})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OpenWithBody(k.body, k.header, std::string(k.name) + ".DKlib");
    library_.ShowCurrentFootprint();
    FootprintPreview& view = library_.preview();
    // The drawn extent, -30..130 by -30..30 mil, centred and across the width.
    const PixelPoint centre = view.MilToPixel({50.0, 0.0});
    EXPECT_NEAR(centre.x, 50, 2);
    EXPECT_NEAR(centre.y, 50, 2);
    EXPECT_LE(view.MilToPixel({-30.0, 0.0}).x, 6);
    EXPECT_GE(view.MilToPixel({130.0, 0.0}).x, 93);
    const PixelPoint inside = view.MilToPixel({-25.0, 0.0});
    EXPECT_EQ(Pixel(inside.x, inside.y), Colour(1));
    EXPECT_TRUE(questions_.asked().empty());
  }
}

// The preview fits the whole footprint: the outer pads show whole, up to the
// panel's edges, across the width and down the height.
TEST_F(FootprintPreviewTest, TheOuterPadsOfAFootprintShowWhole) {
  const auto& centres = test::kOuterPadCentres;
  const std::string body = test::OuterPadsBody();
  OpenWithBody(body);
  library_.ShowCurrentFootprint();
  FootprintPreview& view = library_.preview();
  for (const Point at : centres) {
    // Points just inside the pad's corners lie on the panel and show its colour.
    for (const Point corner : {Point{at.x - 40.0, at.y - 40.0}, Point{at.x + 40.0, at.y + 40.0},
                               Point{at.x - 40.0, at.y + 40.0}, Point{at.x + 40.0, at.y - 40.0}}) {
      const PixelPoint p = view.MilToPixel(corner);
      EXPECT_TRUE(p.x >= 0 && p.x < 100 && p.y >= 0 && p.y < 100) << p.x << ", " << p.y;
      EXPECT_EQ(Pixel(p.x, p.y), Colour(1)) << p.x << ", " << p.y;
    }
  }
}

// A connector of two round pads, as a user makes one: the preview fits the
// pads' drawn extent with a margin, so neither pad meets the panel's edge.
TEST_F(FootprintPreviewTest, TheOuterPadsOfATwoPadFootprintShowWholeInsideAMargin) {
  Pad left, right;
  ASSERT_EQ(left.SetUp({0.0, 0.0}, 30.0, 34, 60.0, 60.0, "1", "1"), 1);
  ASSERT_EQ(right.SetUp({100.0, 0.0}, 30.0, 34, 60.0, 60.0, "1", "2"), 1);
  OpenWithBody(left.ToBytes() + right.ToBytes());
  library_.ShowCurrentFootprint();
  FootprintPreview& view = library_.preview();
  // The outermost points of the pads, and points just inside them.
  EXPECT_GE(view.MilToPixel({-30.0, 0.0}).x, 2);
  EXPECT_LE(view.MilToPixel({130.0, 0.0}).x, 97);
  for (const Point at : {Point{-26.0, 0.0}, Point{126.0, 0.0}, Point{0.0, 26.0}, Point{100.0, -26.0}}) {
    const PixelPoint p = view.MilToPixel(at);
    EXPECT_EQ(Pixel(p.x, p.y), Colour(34)) << at.x << ", " << at.y;
  }
}

}  // namespace
}  // namespace drelk
