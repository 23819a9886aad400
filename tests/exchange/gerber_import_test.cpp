#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/net_table.h"
#include "core/view_transform.h"
#include "exchange/gerber/gerber_format.h"
#include "graphics/gdiplus_object.h"
#include "exchange/gerber/gerber_import_message.h"
#include "exchange/gerber/gerber_importer.h"
#include "exchange/gerber/gerber_parser.h"
#include "core/copper_obstacle_index.h"
#include "tests/elements/copper_pour_test_support.h"
#include "tests/exchange/gerber_import_fixture.h"
#include "platform/replace_file.h"
#include "tests/support/process_temp_dir.h"

namespace drelk::test {
namespace {

using Lines = std::vector<std::string>;

// Joins lines with CR LF, as the files are written.
std::string File(const Lines& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

const Lines kInchHeader = {"%FSLAX33Y33*%", "%MOIN*%"};

Lines With(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class GerberImportTest : public GerberBoardTest {
 protected:
  GerberFileResult Import(const std::string& path, int layer) { return importer.ImportFile(path, layer); }
  // Ended as every writer ends a file.
  GerberFileResult ImportText(const Lines& lines, int layer = 1) {
    return importer.ImportText(File(With(lines, {"M02*"})), layer);
  }
  const GerberLossCount& Loss(GerberLoss kind) const { return importer.lastReport.Loss(kind); }

  GerberImporter importer;
};

TEST_F(GerberImportTest, CircleDrawsTracksFlashesPadsAndReadsCounterClockwiseArcs) {
  EXPECT_EQ(Import(GerberFixture("circle_tracks_arcs.GTL"), 1), GerberFileResult::kRead);
  // The flash moves the plotter: the next draw starts at the flash point.
  EXPECT_EQ(LayerContents(1), (Lines{"track (0,0)-(1000,0) w 10", "pad (500,500) 10x10 1 rot 0 net 0",
                                     "track (500,500)-(600,500) w 10", "arc c(0,500) r 500 (0,0)->(500,500)->(0,1000)",
                                     "track (0,1000)-(0,2000) w 10"}));
  EXPECT_EQ(gBoard.IsModified(), 1);
  EXPECT_TRUE(importer.lastReport.Complete());
}

TEST_F(GerberImportTest, RectanglesCoverTheirStrokeAlongTheAxisAndPolygonsFlashTheNearestPad) {
  EXPECT_EQ(Import(GerberFixture("rectangle_obround.GBL"), 16), GerberFileResult::kRead);
  // A hexagon of 60 mil across its corners: the round pad between its inner
  // and outer circle.
  EXPECT_EQ(LayerContents(16),
            (Lines{"pad (500,0) 1060x40 2 rot 0 net 0", "pad (1000,500) 60x1040 2 rot 0 net 0",
                   "pad (2000,2000) 60x40 2 rot 0 net 0", "pad (100,100) 40x80 1 rot 0 net 0",
                   "pad (5000,5000) 55.9808x55.9808 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, MacrosFlashThePadsThatCoverTheirCopper) {
  EXPECT_EQ(Import(GerberFixture("macros.GTO"), 17), GerberFileResult::kRead);
  // A line's pad sits at the line's middle; a square outline is a square pad;
  // a circle and a line no one pad covers give one pad each; OC8 was never
  // defined by an %AM statement.
  EXPECT_EQ(LayerContents(17),
            (Lines{"pad (1000,1000) 100x20 2 rot 0 net 0", "pad (2000,1000) 100x20 2 rot 90 net 0",
                   "pad (50,50) 100x100 2 rot 0 net 0", "pad (3000,3000) 50x50 1 rot 0 net 0",
                   "pad (3000,3000) 100x20 2 rot 0 net 0"}));
  EXPECT_EQ(Loss(GerberLoss::kUndefinedAperture).count, 1u);
  EXPECT_EQ(Loss(GerberLoss::kUndefinedAperture).firstLine, 27);
}

TEST_F(GerberImportTest, AFileWithoutAUnitStatementIsReadInMillimetres) {
  EXPECT_EQ(Import(GerberFixture("metric.GBO"), 18), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(18), (Lines{"pad (100,0) 10x10 1 rot 0 net 0", "pad (19.685,-100) 60x40 2 rot 0 net 0"}));
  ImportText({"%FSLAX33Y33*%", "%ADD10C,0.254*%", "D10*", "X2540Y0D03*"}, 2);
  EXPECT_EQ(LayerContents(2), (Lines{"pad (100,0) 10x10 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, CoordinatesFollowTheFormatStatement) {
  struct Case {
    const char* statement;
    bool inch;
    const char* digits;
    int axis;
    double mil;
  };
  const Case cases[] = {
      {"LAX24Y24", true, "12345", 0, 1234.5},   {"LAX24Y24", true, "-500", 0, -50.0},
      {"LAX24Y24", true, "-12", 0, -1.2},       {"LAX24Y24", true, "+12", 0, 1.2},
      {"TAX24Y24", true, "0150", 0, 1500.0},    {"TAX24Y24", true, "01", 0, 1000.0},
      {"TAX24Y24", true, "-0150", 0, -1500.0},  {"TAX24Y24", true, "1", 0, 10000.0},
      {"LAX33Y33", false, "2540", 0, 100.0},    {"LAX33Y33", false, "500", 0, 19.685039},
      {"LAX33Y33", true, "1000*", 0, 1000.0},   {"LAX33Y33", true, "", 0, 0.0},
      // No zero letter: leading zeros omitted. Y has its own counts.
      {"AX24Y35", true, "10000", 0, 1000.0},    {"LAX24Y35", true, "-500", 1, -5.0},
      {"LAX46Y46", false, "-101600000", 1, -4000.0}, {"LAX26Y26", true, "1500000", 0, 1500.0},
      // A number with its point ignores the counts.
      {"LAX24Y24", true, "1.5", 0, 1500.0},
      // Past fifteen digits, and trailing zeros put back up to many digits.
      {"LAX24Y24", true, "00000000000012345", 0, 1234.5}, {"TAX66Y66", true, "12", 0, 1.2e8},
      {"TAX66Y66", false, "0000254", 0, 1000.0},
  };
  for (const Case& c : cases) {
    GerberFormat format;
    format.inch = c.inch;
    ASSERT_TRUE(format.ReadStatement(c.statement)) << c.statement;
    EXPECT_NEAR(format.ToMil(c.digits, c.axis), c.mil, 1e-5) << c.statement << " " << c.digits;
  }
}

TEST_F(GerberImportTest, FormatAndApertureSizesAreReadFromTheStatements) {
  ImportText({"%FSLAX24Y35*%", "%MOIN*%", "%ADD10C,0.0100*%", "%ADD11R,0.0600X0.0400*%", "D10*", "X12345Y-500D03*",
              "D11*", "X0Y0D03*"});
  EXPECT_EQ(importer.format.zeroMode, 'L');
  EXPECT_EQ((std::vector<int>{importer.format.xIntegerDigits, importer.format.xDecimalDigits,
                              importer.format.yIntegerDigits, importer.format.yDecimalDigits}),
            (std::vector<int>{2, 4, 3, 5}));
  EXPECT_TRUE(importer.format.inch);
  EXPECT_EQ(LayerContents(1), (Lines{"pad (1234.5,-5) 10x10 1 rot 0 net 0", "pad (0,0) 60x40 2 rot 0 net 0"}));
}

// The plotter's state carries from command to command: the current point,
// the aperture, the operation and the interpolation mode.
TEST_F(GerberImportTest, CommandsFollowThePlottersModalState) {
  struct Case {
    const char* what;
    Lines lines;
    Lines expected;
    bool complete = true;  // false where the elements stand in for another outline, which is said
  };
  const Case cases[] = {
      {"a coordinate that omits X or Y keeps the other",
       {"%ADD10C,0.0100*%", "%ADD11C,0.0200*%", "D11*", "X0Y700D02*", "D10*", "X1000D01*", "D11*", "Y900D01*"},
       {"track (0,700)-(1000,700) w 10", "track (1000,700)-(1000,900) w 20"}},
      {"a bare D03 flashes at the current point",
       {"%ADD10C,0.0100*%", "D10*", "X500Y500D02*", "D03*", "X600Y500D03*", "D03*"},
       {"pad (500,500) 10x10 1 rot 0 net 0", "pad (600,500) 10x10 1 rot 0 net 0",
        "pad (600,500) 10x10 1 rot 0 net 0"}},
      {"several commands on one line, G01 alone only sets the mode",
       {"%ADD10C,0.0100*%", "G54D10*G01*X0Y0D02*X100Y0D01*X200Y0D03*", "Y100D01*"},
       {"track (0,0)-(100,0) w 10", "pad (200,0) 10x10 1 rot 0 net 0", "track (200,0)-(200,100) w 10"}},
      {"a coordinate without an operation repeats the last one",
       {"%ADD10C,0.0100*%", "D10*", "X0Y0D02*", "X100Y0D01*", "X200Y0*"},
       {"track (0,0)-(100,0) w 10", "track (100,0)-(200,0) w 10"}},
      {"G02 and G03 alone set the mode; clockwise arcs are read",
       {"%ADD10C,0.0100*%", "D10*", "G75*", "X0Y0D02*", "G02*", "X1000Y0I500J0D01*", "G03*", "X0Y0I-500J0D01*",
        "G01*", "X0Y500D01*"},
       {"arc c(500,0) r 500 (1000,0)->(500,500)->(0,0)", "arc c(500,0) r 500 (1000,0)->(500,500)->(0,0)",
        "track (0,0)-(0,500) w 10"}},
      {"an arc back to its start in multi-quadrant mode is a whole circle",
       {"%ADD10C,0.0100*%", "D10*", "G75*", "X100Y0D02*", "G03X100Y0I-100J0D01*"},
       {"arc c(0,0) r 100 (100,0)->(-100,8.97932e-09)->(100,0)"}},
      {"single-quadrant mode takes the centre the unsigned offsets allow",
       {"%ADD10C,0.0100*%", "D10*", "G74*", "X100Y100D02*", "G03X0Y0I0J100D01*"},
       {"arc c(100,0) r 100 (100,100)->(29.2893,70.7107)->(0,0)"}},
      {"a flash inside a region statement is flashed",
       {"%ADD10C,0.0100*%", "D10*", "G36*", "X0Y0D02*", "X100Y0D01*", "X100Y100D01*", "X50Y50D03*", "X0Y0D02*",
        "G37*"},
       {"polygon (0,0)-(100,100) filled", "pad (50,50) 10x10 1 rot 0 net 0"}},
      {"incremental coordinates",
       {"%FSLIX33Y33*%", "%ADD10C,0.0100*%", "D10*", "X100Y100D02*", "X100Y0D01*", "Y-50D01*"},
       {"track (100,100)-(200,100) w 10", "track (200,100)-(200,50) w 10"}},
      {"G70 is a unit statement too",
       {"G70*", "%ADD10C,0.010*%", "D10*", "X1000Y0D03*"},
       {"pad (1000,0) 10x10 1 rot 0 net 0"}},
      {"a rectangle drawn diagonally is a track as wide as it reaches across",
       {"%ADD10R,0.060X0.020*%", "D10*", "X0Y0D02*", "X1000Y1000D01*"},
       {"track (0,0)-(1000,1000) w 56.5685"},
       false},
      {"a stroke of no length leaves the aperture's shape",
       {"%ADD10C,0.030*%", "%ADD11R,0.060X0.020*%", "D10*", "X0Y0D02*", "X0Y0D01*", "D11*", "X100Y0D01*",
        "X100Y0D01*"},
       {"pad (0,0) 30x30 1 rot 0 net 0", "pad (50,0) 160x20 2 rot 0 net 0", "pad (100,0) 60x20 2 rot 0 net 0"}},
      {"a hole in a standard aperture is the pad's hole",
       {"%ADD10C,0.060X0.030*%", "D10*", "X0Y0D03*"},
       {"pad (0,0) 60x60 1 rot 0 net 0"}},
      {"image statements with their neutral values change nothing",
       {"%IOA0B0*%", "%RO0*%", "%KO*%", "%ADD10C,0.0100*%", "D10*", "X0Y0D03*"},
       {"pad (0,0) 10x10 1 rot 0 net 0"}},
      {"an obround as long as it is wide draws a round arc",
       {"%ADD10O,0.020X0.020*%", "D10*", "G75*", "X0Y0D02*", "G03X200Y0I100J0D01*"},
       {"arc c(100,0) r 100 (0,0)->(100,-100)->(200,0)"}},
      {"square and octagon polygon apertures are their pads",
       {"%ADD10P,0.060X4*%", "%ADD11P,0.060X8*%", "D10*", "X0Y0D03*", "D11*", "X100Y0D03*"},
       {"pad (0,0) 42.4264x42.4264 2 rot 315 net 0", "pad (100,0) 55.4328x55.4328 3 rot 337.5 net 0"}},
  };
  for (const Case& c : cases) {
    gBoard = BoardDocument();
    Lines lines = c.lines;
    if (lines.front().rfind("%FS", 0) != 0) lines.insert(lines.begin(), "%FSLAX33Y33*%");
    if (lines[1] != "G70*" && lines[1].rfind("%MO", 0) != 0) lines.insert(lines.begin() + 1, "%MOIN*%");
    EXPECT_EQ(ImportText(lines), GerberFileResult::kRead) << c.what;
    EXPECT_EQ(LayerContents(1), c.expected) << c.what;
    EXPECT_EQ(importer.lastReport.Complete(), c.complete) << c.what;
  }
  gBoard = BoardDocument();
  ImportText(With(kInchHeader, {"%ADD10C,0.060X0.030*%", "D10*", "X0Y0D03*"}));
  const Pad* pad = nullptr;
  for (const auto& element : gBoard.layers[0].elements)
    if (element && element->IsLive()) pad = dynamic_cast<const Pad*>(element.get());
  ASSERT_NE(pad, nullptr);
  EXPECT_DOUBLE_EQ(pad->GetPadRecord().holeSize, 30.0);
}

TEST_F(GerberImportTest, StepAndRepeatRepeatsItsBlock) {
  ImportText(With(kInchHeader, {"%ADD10C,0.010*%", "D10*", "%SRX3Y2I0.1J0.2*%", "X0Y0D03*", "%SR*%",
                                "X5000Y0D03*"}));
  EXPECT_EQ(LayerContents(1),
            (Lines{"pad (0,0) 10x10 1 rot 0 net 0", "pad (100,0) 10x10 1 rot 0 net 0", "pad (200,0) 10x10 1 rot 0 net 0",
                   "pad (0,200) 10x10 1 rot 0 net 0", "pad (100,200) 10x10 1 rot 0 net 0",
                   "pad (200,200) 10x10 1 rot 0 net 0", "pad (5000,0) 10x10 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, RegionsBecomeSolidPolygonsOnTheLayer) {
  ImportText(With(kInchHeader, {"G36*", "X0Y0D02*", "X1000Y0D01*", "X1000Y500D01*", "X0Y500D01*", "X0Y0D01*",
                                "X2000Y0D02*", "X2100Y0D01*", "X2100Y100D01*", "G37*", "G36*", "X0Y0D02*",
                                "X100Y0D01*", "G37*"}));
  // Two contours in one region statement make two polygons; a contour of two
  // corners makes none.
  EXPECT_EQ(LayerContents(1), (Lines{"polygon (0,0)-(1000,500) filled", "polygon (2000,0)-(2100,100) filled"}));
  EXPECT_EQ(Loss(GerberLoss::kFailedRegion).count, 1u);
  EXPECT_EQ(Loss(GerberLoss::kFailedRegion).firstLine, 15);
}

// Quadrilaterals 300 mil apart in rows of 100, 600 mil apart, each of its
// own shape, written in mil.
Lines Quadrilaterals(int count) {
  Lines lines = kInchHeader;
  for (int r = 0; r < count; ++r) {
    const int x = r % 100 * 300;
    const int y = r / 100 * 600;
    const auto at = [](int px, int py) { return "X" + std::to_string(px) + "Y" + std::to_string(py); };
    lines.insert(lines.end(), {"G36*", at(x, y) + "D02*", at(x + 200 + r % 7 * 10, y) + "D01*",
                               at(x + 250, y + 300 + r % 5 * 40) + "D01*", at(x, y + 200) + "D01*",
                               at(x, y) + "D01*", "G37*"});
  }
  return lines;
}

using HatchEnds = std::vector<std::vector<double>>;
HatchEnds EndsOf(const TrackList& hatch) {
  HatchEnds ends;
  for (const auto& track : hatch)
    ends.push_back({track->GetPoint(1).x, track->GetPoint(1).y, track->GetPoint(2).x, track->GetPoint(2).y});
  return ends;
}

// Regions are filled many at a time: each polygon still comes out as if
// filled alone, kept clear of the netted copper the layer held before, in
// file order.
TEST_F(GerberImportTest, ManyRegionsAreFilledInFileOrderAsIfEachWereFilledAlone) {
  const NetTable savedNets = gNetTable;
  gNetTable = NetTable();
  gNetTable.AddNet("GND");
  Track netted;
  ASSERT_EQ(netted.SetUp({-100, 150}, {100000, 150}, 10, 1), 1);
  netted.SetNetById(1);
  gBoard.AddElement(netted);
  constexpr int kRegions = 600;
  ImportText(Quadrilaterals(kRegions));
  std::vector<const CopperPour*> pours;
  for (const auto& element : gBoard.layers[0].elements)
    if (const auto* pour = dynamic_cast<const CopperPour*>(element.get())) pours.push_back(pour);
  ASSERT_EQ(pours.size(), static_cast<std::size_t>(kRegions));
  for (int r = 0; r < kRegions; ++r) {
    SCOPED_TRACE("region " + std::to_string(r));
    const CopperPour& pour = *pours[static_cast<std::size_t>(r)];
    EXPECT_NEAR(pour.outline.front()->GetPoint(1).x, r % 100 * 300.0, 1e-6);
    EXPECT_NEAR(pour.outline.front()->GetPoint(1).y, r / 100 * 600.0, 1e-6);
    std::vector<Track> edges;
    for (const auto& edge : pour.outline) edges.push_back(*edge);
    CopperPour alone;
    ASSERT_EQ(alone.SetUp(edges, pour.properties, 1), 1);
    ASSERT_FALSE(pour.hatch.empty());
    EXPECT_EQ(EndsOf(pour.hatch), EndsOf(alone.hatch));
    // The netted track keeps the hatch off its line.
    for (const auto& track : pour.hatch) EXPECT_FALSE(std::fabs(track->GetPoint(1).y - 150.0) < 10.0);
  }
  gNetTable = savedNets;
}

// A region laid over a pour of a net: each keeps its hatch 10 mil off the
// other's copper, the pour hatched again round the new polygon.
TEST_F(GerberImportTest, APourOfANetMakesRoomForARegionLaidOverIt) {
  const NetTable savedNets = gNetTable;
  gNetTable = NetTable();
  gNetTable.AddNet("GND");
  CopperPour netted;
  ASSERT_EQ(netted.SetUp(pour_test::PourFixture::Outline({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}),
                         pour_test::PourFixture::Props(20, 10, 0), 1), 1);
  netted.SetNetById(1);
  netted.ApplyNetToOutline();
  netted.RebuildFill();
  gBoard.AddElement(netted);
  ImportText(With(kInchHeader, {"G36*", "X700Y300D02*", "X1300Y300D01*", "X1300Y800D01*", "X700Y800D01*", "X700Y300D01*",
                                "G37*"}));
  std::vector<const CopperPour*> pours;
  for (const auto& element : gBoard.layers[0].elements)
    if (const auto* pour = dynamic_cast<const CopperPour*>(element.get()); pour && pour->IsLive()) pours.push_back(pour);
  ASSERT_EQ(pours.size(), 2u);
  for (const auto& [hatched, other] : {std::pair{pours[0], pours[1]}, std::pair{pours[1], pours[0]}}) {
    SCOPED_TRACE(hatched == pours[0] ? "the pour" : "the region");
    ASSERT_FALSE(hatched->hatch.empty());
    int shorts = 0;
    // The contact test halves its clearance: 20 asks for 10 mil.
    for (const auto& span : hatched->hatch)
      for (const TrackList* copper : {&other->outline, &other->hatch})
        for (const auto& t : *copper) shorts += TouchesTrackQuietly(*t, *span, 20.0);
    EXPECT_EQ(shorts, 0);
  }
  gNetTable = savedNets;
}

// The element canvas shows what drawing the layer's list afresh shows: no
// polygon drawn twice or left out, none that a file cut short left off.
TEST_F(GerberImportTest, ImportedPolygonsAreDrawnAsTheLayerHoldsThem) {
  constexpr int kWidth = 620;
  constexpr int kHeight = 80;
  StartGdiplus();
  ASSERT_EQ(gElementCanvas.CreateForWindow(0, kWidth, kHeight), 1);
  // Rows of regions 30,000 mil wide, 3,600 mil high: 0.02 pixels per mil.
  SetViewState({2, kHeight - 2}, true, {}, false, 1000.0, true, 0.02, true, {}, false);
  const auto pixels = [&] {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.push_back(gElementCanvas.ReadPixel(x, y));
    return out;
  };
  // Room for every region, then for 300 of them (four edges each), which
  // cuts the file short in the second batch filled.
  for (const std::size_t share : {std::size_t{1'000'000}, std::size_t{1202}}) {
    SCOPED_TRACE("share " + std::to_string(share));
    gBoard = BoardDocument();
    gElementCanvas.Clear();
    GerberFileRecords records;
    ParseGerber(File(Quadrilaterals(600)), records, 10'000);
    GerberBuiltCounts built;
    BuildGerberPolygons(records, GerberFlashShapes(records), 1, {}, share, built);
    const std::vector<std::uint32_t> imported = pixels();
    gElementCanvas.Clear();
    for (const auto& element : gBoard.layers[0].elements)
      if (element->IsLive()) element->Draw(kDrawTargetElement, {});
    EXPECT_EQ(imported, pixels());
    EXPECT_NE(std::count(imported.begin(), imported.end(), 0u), static_cast<long>(imported.size()));
  }
  gElementCanvas.Release();
}

TEST_F(GerberImportTest, ACutShortAmongManyRegionsKeepsTheRegionsBeforeIt) {
  GerberFileRecords records;
  ParseGerber(File(Quadrilaterals(600)), records, 10'000);
  GerberBuiltCounts built;
  // Four edges a region: room for 300 regions and two edges.
  BuildGerberPolygons(records, GerberFlashShapes(records), 1, {}, 1202, built);
  EXPECT_EQ(built.polygons, 300u);
  EXPECT_EQ(records.Loss(GerberLoss::kCutShort).count, 1u);
  EXPECT_EQ(records.Loss(GerberLoss::kFailedRegion).count, 0u);
  const std::vector<std::string> contents = LayerContents(1);
  ASSERT_EQ(contents.size(), 300u);
  EXPECT_EQ(contents.back(), "polygon (29700,1200)-(29950,1660) filled");
}

// Each case holds something no element can stand for: it is counted with
// the line it stands on, and the rest of the file is read.
TEST_F(GerberImportTest, WhatCannotBeRepresentedIsCounted) {
  struct Case {
    const char* what;
    Lines lines;
    GerberLoss loss;
    std::size_t count;
    int firstLine;
    std::size_t elements;
  };
  const Case cases[] = {
      {"clear polarity", {"%ADD10C,0.010*%", "D10*", "%LPC*%", "X0Y0D03*", "X0Y0D02*", "X100Y0D01*", "%LPD*%",
                          "X500Y0D03*"},
       GerberLoss::kClearPolarity, 2, 6, 1},
      {"undefined aperture", {"%ADD10C,0.010*%", "D99*", "X0Y0D03*", "X5Y0D03*", "D10*", "X0Y0D03*"},
       GerberLoss::kUndefinedAperture, 2, 5, 1},
      {"unknown primitive", {"%AMODD*9,1,2,3*1,1,0.01,0,0*%", "%ADD10ODD*%", "D10*", "X0Y0D03*"},
       GerberLoss::kUnknownPrimitive, 1, 6, 1},
      {"thermal as its nearest pad", {"%AMTH*7,0,0,0.1,0.08,0.01,0*%", "%ADD10TH*%", "D10*", "X0Y0D03*"},
       GerberLoss::kApproximated, 1, 6, 1},
      {"line with a macro", {"%AMBOX*21,1,0.1,0.1,0,0,0*%", "%ADD10BOX*%", "D10*", "X0Y0D02*", "X100Y0D01*"},
       GerberLoss::kMacroStroke, 1, 7, 0},
      {"clear part of a macro", {"%AMDONUT*1,1,0.1,0,0*1,0,0.05,0,0*%", "%ADD10DONUT*%", "D10*", "X0Y0D03*"},
       GerberLoss::kClearPrimitive, 1, 6, 1},
      {"mirrored image", {"%MIA1B0*%", "%ADD10C,0.010*%", "D10*", "X0Y0D03*"}, GerberLoss::kUnsupportedStatement,
       1, 3, 1},
      {"knockout", {"%KOCX-0.1Y-0.1I0.2J0.2*%", "%ADD10C,0.010*%", "D10*", "X0Y0D03*"},
       GerberLoss::kUnsupportedStatement, 1, 3, 1},
      {"rotated image", {"%RO45*%", "%ADD10C,0.010*%", "D10*", "X0Y0D03*"}, GerberLoss::kUnsupportedStatement, 1, 3,
       1},
      // Every justification moves the plot: L and 0 put its lower left on the
      // origin, and an axis left out is justified lower left.
      {"justified image", {"%IJACB0.5*%", "%ADD10C,0.010*%", "D10*", "X0Y0D03*"}, GerberLoss::kUnsupportedStatement,
       1, 3, 1},
      {"justified lower left", {"%ADD10C,0.010*%", "%IJALBL*%", "D10*", "X500Y500D03*"},
       GerberLoss::kUnsupportedStatement, 1, 4, 1},
      {"justified lower left on A", {"%IJAL*%", "%ADD10C,0.010*%", "D10*", "X500Y500D03*"},
       GerberLoss::kUnsupportedStatement, 1, 3, 1},
      {"justified at no offset", {"%IJA0B0*%", "%ADD10C,0.010*%", "D10*", "X500Y500D03*"},
       GerberLoss::kUnsupportedStatement, 1, 3, 1},
      {"image offset", {"%IOA1.0B0*%", "%ADD10C,0.010*%", "D10*", "X0Y0D03*"}, GerberLoss::kUnsupportedStatement, 1,
       3, 1},
      {"included file", {"%IFpanel_top.gbr*%", "%ADD10C,0.010*%", "D10*", "X0Y0D03*"},
       GerberLoss::kUnsupportedStatement, 1, 3, 1},
      {"hexagon flashed round", {"%ADD10P,0.060X6*%", "D10*", "X0Y0D03*"}, GerberLoss::kRoundedPolygon, 1, 5, 1},
      {"hexagon of a macro flashed round", {"%AMHEX*5,1,6,0,0,0.06,0*%", "%ADD10HEX*%", "D10*", "X0Y0D03*"},
       GerberLoss::kRoundedPolygon, 1, 6, 1},
      {"two thermals of one macro, each as its nearest pad",
       {"%AMTH2*7,0,0,0.1,0.08,0.01,0*7,0.3,0,0.1,0.08,0.01,0*%", "%ADD10TH2*%", "D10*", "X0Y0D03*"},
       GerberLoss::kApproximated, 2, 6, 2},
      {"arcs of a rectangle, round-ended", {"%ADD10R,0.060X0.020*%", "D10*", "G75*", "X0Y0D02*",
                                            "G03X200Y0I100J0D01*", "G02X0Y0I-100J0D01*"},
       GerberLoss::kSweptStroke, 2, 7, 2},
      {"slanted lines of a rectangle, round-ended", {"%ADD10R,0.060X0.020*%", "D10*", "X0Y0D02*", "X100Y0D01*",
                                                     "X200Y100D01*", "X200Y0D01*"},
       GerberLoss::kSweptStroke, 1, 7, 3},
      {"line drawn with a polygon", {"%ADD10P,0.060X8*%", "D10*", "X0Y0D02*", "X100Y0D01*"},
       GerberLoss::kRoundedPolygon, 1, 6, 1},
      {"coordinates beyond any board", {"%ADD10C,0.010*%", "D10*", "X99999999999Y0D03*", "X0Y0D03*"},
       GerberLoss::kOutOfRange, 1, 5, 1},
      {"a repeat beyond any board", {"%ADD10C,0.010*%", "D10*", "%SRX2Y1I99999999J0*%", "X0Y0D03*", "%SR*%"},
       GerberLoss::kOutOfRange, 1, 6, 1},
  };
  for (const Case& c : cases) {
    gBoard = BoardDocument();
    EXPECT_EQ(ImportText(With(kInchHeader, c.lines)), GerberFileResult::kRead) << c.what;
    EXPECT_EQ(Loss(c.loss).count, c.count) << c.what;
    EXPECT_EQ(Loss(c.loss).firstLine, c.firstLine) << c.what;
    EXPECT_EQ(LiveCount(), static_cast<int>(c.elements)) << c.what;
    EXPECT_FALSE(importer.lastReport.Complete()) << c.what;
  }
}

// Files in the style of the tools that write them, each with what it must
// give.
TEST_F(GerberImportTest, FilesInTheStyleOfTheirWritersGiveEveryObjectAtItsPlace) {
  struct Case {
    const char* file;
    Lines expected;
  };
  const Case cases[] = {
      {"bare_flashes_g75_arcs.GTL",
       {"pad (1000,1000) 60x50 2 rot 0 net 0", "pad (1100,1000) 60x50 2 rot 0 net 0",
        "pad (1100,1200) 60x50 2 rot 0 net 0", "pad (2000,2000) 62x62 1 rot 0 net 0", "track (0,0)-(500,0) w 10",
        "arc c(500,500) r 500 (500,0)->(853.553,146.447)->(1000,500)",
        "arc c(1000,0) r 500 (1500,0)->(1353.55,353.553)->(1000,500)", "track (1500,0)-(1600,0) w 10",
        "arc c(1600,-100) r 100 (1700,-100)->(1670.71,-29.2893)->(1600,0)"}},
      // Millimetres, negative Y, a rounded-rectangle macro, a region with an
      // arc (the region comes first on the layer).
      {"metric_negative_y_regions.GTL",
       {"polygon (4950,-4550)-(5150,-4250) filled", "pad (5000,-4000) 55.1181x66.9291 2 rot 0 net 0",
        "track (5000,-4000)-(5500,-4000) w 10",
        "arc c(5500,-4100) r 100 (5600,-4100)->(5570.71,-4029.29)->(5500,-4000)",
        "pad (6000,-4000) 66.9291x66.9291 2 rot 0 net 0"}},
      // Octagon and rounded-rectangle macros; the octagon's factor is written
      // to six digits.
      {"octagon_macros.GTL",
       {"pad (1000,1000) 59.9999x59.9999 3 rot 0 net 0", "pad (1200,1000) 59.9999x59.9999 3 rot 0 net 0",
        "pad (1500,1000) 80x50 2 rot 0 net 0", "track (1000,1000)-(1200,1000) w 10"}},
  };
  for (const Case& c : cases) {
    gBoard = BoardDocument();
    EXPECT_EQ(Import(GerberStyleFixture(c.file), 1), GerberFileResult::kRead) << c.file;
    EXPECT_EQ(LayerContents(1), c.expected) << c.file;
    EXPECT_TRUE(importer.lastReport.Complete()) << c.file;
  }
}

// One import command: the files are moved together into board space, and
// the end message names each file that was not read whole with what it gave
// and what it left out.
TEST_F(GerberImportTest, AnImportOutsideBoardSpaceMovesAsOneAndTheMessageSaysWhatIsMissing) {
  const std::vector<GerberFileChoice> choices = {
      {GerberStyleFixture("metric_negative_y_regions.GTL"), 1}, {GerberStyleFixture("octagon_macros.GTL"), 17},
      {GerberFixture("no_such_file.GTL"), 2},                 {GerberFixture("drill_report.TXT"), 3},
      {GerberFixture("macros.GTO"), 18},                      {GerberFixture("macros.GTO"), 0}};
  const GerberImportReport report = importer.ImportFiles(choices);
  EXPECT_TRUE(report.shifted);
  EXPECT_EQ(report.shift.x, 0.0);
  EXPECT_EQ(report.shift.y, 51000.0);
  EXPECT_EQ(LayerContents(1).at(1), "pad (5000,47000) 55.1181x66.9291 2 rot 0 net 0");
  EXPECT_EQ(LayerContents(17).at(0), "pad (1000,52000) 59.9999x59.9999 3 rot 0 net 0");
  EXPECT_EQ(LayerContents(18).size(), 5u);
  EXPECT_EQ(LiveCount(), 14);
  const std::string fixtures = FixturesDir() + "/gerber/";
  EXPECT_EQ(GerberImportMessage(report),
            "以下Gerber文件未能完整导入：\r\n" + fixtures + "no_such_file.GTL（无法读取）\r\n" + fixtures +
                "drill_report.TXT（不是Gerber文件）\r\n" + fixtures +
                "macros.GTO：导入焊盘5个、导线0条、圆弧0条、多边形0个；未能导入：使用未定义光圈的对象1个（第27行起）。"
                "\r\n\r\n为使图形落在板面范围（0～99999mil）内，本次导入的全部文件一起平移了X 0mil、Y 51000mil。");
}

// Only copper that leaves board space moves an import: an arc is measured
// where it runs, not as its whole circle.
TEST_F(GerberImportTest, AnImportInsideBoardSpaceStaysWhereItIs) {
  const std::string path = ProcessTempDir() + "arc_above_zero.GTL";
  std::ofstream(path, std::ios::binary) << File(With(kInchHeader, {"%ADD10C,0.010*%", "D10*", "X1500Y200D02*", "G75*",
                                                                   "G03X500Y200I-500J0D01*", "M02*"}));
  const GerberImportReport report = importer.ImportFiles({{path, 1}});
  EXPECT_FALSE(report.shifted);
  EXPECT_EQ(LayerContents(1), (Lines{"arc c(1000,200) r 500 (1500,200)->(1000,700)->(500,200)"}));
  EXPECT_EQ(GerberImportMessage(report), "");
  std::filesystem::remove(path);
}

// A file cut short keeps what stood before the cut, a command cut in two
// included none of it, and the end message names the file and where it ends.
TEST_F(GerberImportTest, AFileCutShortKeepsWhatCameBeforeAndIsSaidToEndEarly) {
  std::string whole;
  ASSERT_TRUE(drelk::ReadWholeFile(GerberFixture("circle_tracks_arcs.GTL"), whole));
  const std::string path = ProcessTempDir() + "cut.GTL";
  struct Case {
    std::string before;  // the cut lies before this text, or inside it
    std::size_t into;    // bytes of it kept
    int line;            // the line the file ends on
    Lines elements;
  };
  const Lines all = {"track (0,0)-(1000,0) w 10", "pad (500,500) 10x10 1 rot 0 net 0",
                     "track (500,500)-(600,500) w 10", "arc c(0,500) r 500 (0,0)->(500,500)->(0,1000)",
                     "track (0,1000)-(0,2000) w 10"};
  const Case cases[] = {
      {"%ADD10C,0.0100*%", 8, 4, {}},
      {"X500Y500D03*", 0, 7, {all[0]}},
      {"X600Y500D01*", 7, 9, {all[0], all[1]}},
      {"G03X0Y1000I0J500D01*", 8, 12, {all[0], all[1], all[2]}},
      {"M02*", 0, 13, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " +" + std::to_string(c.into));
    gBoard = BoardDocument();
    const std::size_t at = whole.find(c.before);
    ASSERT_NE(at, std::string::npos);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, at + c.into);
    GerberImportReport report;
    importer.ImportFile(path, 1);
    report.files.push_back(importer.lastReport);
    EXPECT_EQ(LayerContents(1), c.elements);
    std::size_t pads = 0, tracks = 0, arcs = 0;
    for (const std::string& element : c.elements) ++(element[0] == 'p' ? pads : element[0] == 't' ? tracks : arcs);
    EXPECT_EQ(GerberImportMessage(report), "以下Gerber文件未能完整导入：\r\n" + path + "：导入焊盘" +
                                               std::to_string(pads) + "个、导线" + std::to_string(tracks) + "条、圆弧" +
                                               std::to_string(arcs) + "条、多边形0个；文件在第" +
                                               std::to_string(c.line) + "行提前结束（没有结束语句M02），只导入了此前的内容。");
  }
  // Whole, or ended by an M02 the file ends in without its "*": nothing to say.
  for (const std::string& text : {whole, whole.substr(0, whole.find("M02*") + 3)}) {
    gBoard = BoardDocument();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    GerberImportReport report;
    importer.ImportFile(path, 1);
    report.files.push_back(importer.lastReport);
    EXPECT_EQ(LayerContents(1), all);
    EXPECT_EQ(GerberImportMessage(report), "");
  }
  std::filesystem::remove(path);
}

// A flashed outline no pad covers is a polygon whose edges reach past its
// corners: flashed at the origin, it moves the import.
TEST_F(GerberImportTest, AFlashedPolygonsDrawnEdgeCountsForTheMoveIntoBoardSpace) {
  const std::string path = ProcessTempDir() + "triangle_at_origin.GTL";
  std::ofstream(path, std::ios::binary) << File(With(kInchHeader, {"%AMTRI*4,1,3,0,0,0.3,0,0,0.3,0,0,0*%",
                                                                   "%ADD10TRI*%", "D10*", "X0Y0D03*"}));
  const GerberImportReport report = importer.ImportFiles({{path, 1}});
  EXPECT_TRUE(report.shifted);
  EXPECT_EQ(LayerContents(1), (Lines{"polygon (50000,50000)-(50300,50300) filled"}));
  std::filesystem::remove(path);
}

TEST_F(GerberImportTest, TheEndMessageListsEveryKindOfLossAndNothingForACompleteImport) {
  GerberImportReport report;
  EXPECT_EQ(GerberImportMessage(report), "");
  GerberFileReport complete;
  complete.path = "a.GTL";
  report.files.push_back(complete);
  EXPECT_EQ(GerberImportMessage(report), "");
  GerberFileReport lossy;
  lossy.path = "b.GTL";
  lossy.built = {3, 4, 5, 6};
  lossy.result = GerberFileResult::kCutShort;
  int line = 10;
  for (auto& loss : lossy.losses) loss = {2, line++};
  report.files.push_back(lossy);
  EXPECT_EQ(GerberImportMessage(report),
            "以下Gerber文件未能完整导入：\r\nb.GTL：导入焊盘3个、导线4条、圆弧5条、多边形6个；"
            "文件在第25行提前结束（没有结束语句M02），只导入了此前的内容；未能导入："
            "清除极性（%LPC）对象2个（第10行起）、使用未定义光圈的对象2个（第11行起）、"
            "只给了一个尺寸的矩形或长圆光圈的闪光2个（第22行起）、未知的宏图元2个（第12行起）、"
            "宏光圈中的挖空部分2处（第13行起）、用宏光圈画的线和圆弧2条（第14行起）、"
            "无法构成多边形的区域（G36/G37）2个（第15行起）、块光圈（%AB）中的对象2个（第16行起）、"
            "坐标超出范围的对象2个（第17行起）、"
            "超出电路板文件能保存的坐标范围（±214748 mil）的对象2个（第18行起）、"
            "未执行的图像语句（镜像、偏移、对齐、缩放、旋转、挖空、负片或包含文件）2条（第19行起）；"
            "元素过多，只导入了一部分（第20行起）；热焊盘和莫尔图形2个以最接近的圆焊盘代替（第21行起）；"
            "正多边形2个以最接近的圆焊盘或圆头导线代替（第23行起）；"
            "用矩形或长圆光圈画的斜线和圆弧2条以圆头导线和圆弧代替（第24行起）。");
}

// A file that would add more than its share stops there and says so; a
// polygon weighs as much as its edges.
TEST_F(GerberImportTest, AFileBeyondItsShareOfElementsIsCutShortAndSaysSo) {
  GerberFileRecords records;
  ParseGerber(File(With(kInchHeader, {"%ADD10C,0.010*%", "G36*", "X0Y0D02*", "X100Y0D01*", "X100Y100D01*", "G37*",
                                      "D10*", "X0Y0D03*", "X1Y0D03*", "X2Y0D03*"})),
              records, 100);
  const std::vector<GerberFlashShape> shapes = GerberFlashShapes(records);
  GerberBuiltCounts built;
  BuildGerberPolygons(records, shapes, 1, {}, 5, built);
  BuildGerberPadsAndStrokes(records, shapes, 1, {}, 5, built);
  EXPECT_EQ(built.polygons, 1u);
  EXPECT_EQ(built.pads, 2u);
  EXPECT_EQ(records.Loss(GerberLoss::kCutShort).count, 1u);
  EXPECT_EQ(LiveCount(), 3);
  // The parser stops at its share as well.
  GerberFileRecords parsed;
  ParseGerber(File(With(kInchHeader, {"%ADD10C,0.010*%", "D10*", "X0Y0D03*", "X1Y0D03*", "X2Y0D03*"})), parsed, 2);
  EXPECT_EQ(parsed.objects.size(), 2u);
  EXPECT_EQ(parsed.Loss(GerberLoss::kCutShort).firstLine, 7);
}

// Codes and offsets past any integer or board, as the fuzz target found them.
TEST_F(GerberImportTest, NumbersBeyondAnyCodeOrBoardAreCountedNotTrusted) {
  EXPECT_EQ(Import(FixturesDir() + "/fuzz/gerber_numbers_beyond_int.gbr", 1), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(1), (Lines{"pad (0,0) 10x10 1 rot 0 net 0"}));
  EXPECT_EQ(Loss(GerberLoss::kUnknownPrimitive).count, 1u);
  EXPECT_EQ(Loss(GerberLoss::kUnknownPrimitive).firstLine, 8);
  EXPECT_EQ(Loss(GerberLoss::kOutOfRange).count, 1u);
  EXPECT_EQ(Loss(GerberLoss::kOutOfRange).firstLine, 11);
}

TEST_F(GerberImportTest, TwoFilesOnOneLayerBothAddAndLayerZeroAddsNothing) {
  EXPECT_EQ(Import(GerberFixture("metric.GBO"), 5), GerberFileResult::kRead);
  EXPECT_EQ(Import(GerberFixture("circle_tracks_arcs.GTL"), 5), GerberFileResult::kRead);
  EXPECT_EQ(Import(GerberFixture("circle_tracks_arcs.GTL"), 0), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(5).size(), 7u);
  EXPECT_EQ(LiveCount(), 7);
}

// Files that are not what the importer expects add nothing they should not,
// and say why.
TEST_F(GerberImportTest, MissingAndForeignFilesAreReportedAndAddNothing) {
  EXPECT_EQ(Import(GerberFixture("no_such_file.GTL"), 1), GerberFileResult::kUnreadable);
  EXPECT_EQ(Import(GerberFixture("drill_report.TXT"), 1), GerberFileResult::kNotGerber);
  EXPECT_EQ(LiveCount(), 0);
  EXPECT_EQ(gBoard.IsModified(), 0);
}

// Nor does a byte-order mark in front.
TEST_F(GerberImportTest, LineEndsMeanNothing) {
  const Lines lines = With(kInchHeader, {"%ADD10C,0.0100*%", "D10*", "X0Y0D02*", "X1000Y0D01*", "X5Y5D03*"});
  importer.ImportText(File(lines, "\n"), 1);
  importer.ImportText(File(lines, "\r"), 2);
  importer.ImportText(File(lines, ""), 4);
  importer.ImportText("\xEF\xBB\xBF" + File(lines), 5);
  importer.ImportText(File(lines), 3);
  EXPECT_EQ(LayerContents(1), LayerContents(3));
  EXPECT_EQ(LayerContents(2), LayerContents(3));
  EXPECT_EQ(LayerContents(4), LayerContents(3));
  EXPECT_EQ(LayerContents(5), LayerContents(3));
  EXPECT_EQ(LayerContents(3).size(), 2u);
}

TEST_F(GerberImportTest, AnApertureDefinedTwiceKeepsItsFirstDefinition) {
  ImportText(With(kInchHeader, {"%ADD10C,0.0100*%", "%ADD10C,0.0500*%", "D10*", "X0Y0D03*", "X1Y0D10*",
                                "X2Y0D10*", "X3Y0D03*"}));
  // A select code on a coordinate line selects, and the operation repeats.
  EXPECT_EQ(LayerContents(1), (Lines{"pad (0,0) 10x10 1 rot 0 net 0", "pad (1,0) 10x10 1 rot 0 net 0",
                                     "pad (2,0) 10x10 1 rot 0 net 0", "pad (3,0) 10x10 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, AnOutlineClaimingMoreVerticesThanItHoldsUsesThoseItHolds) {
  ImportText(With(kInchHeader, {"%AMMA1*", "4,1,999999999,0,0,0.1,0,0.1,0.1,0,0.1,0,0,0*%", "%ADD10MA1*%", "D10*",
                                "X0Y0D03*"}));
  EXPECT_EQ(LayerContents(1), (Lines{"pad (50,50) 100x100 2 rot 0 net 0"}));
}

TEST_F(GerberImportTest, AnOutlineOfNoPadShapeIsASolidPolygon) {
  ImportText(With(kInchHeader, {"%AMTRI*4,1,3,0,0,0.3,0,0,0.3,0,0,0*%", "%ADD10TRI*%", "D10*", "X1000Y1000D03*"}));
  EXPECT_EQ(LayerContents(1), (Lines{"polygon (1000,1000)-(1300,1300) filled"}));
}

// Each aperture is looked up by number: tens of thousands of apertures, each
// flashed once, read in one pass.
TEST_F(GerberImportTest, ManyAperturesAreEachReadOnce) {
  constexpr int kApertures = 20000;
  Lines lines = kInchHeader;
  for (int i = 10; i < 10 + kApertures; ++i) lines.push_back("%ADD" + std::to_string(i) + "C,0.0100*%");
  for (int i = 10; i < 10 + kApertures; ++i) {
    lines.push_back("D" + std::to_string(i) + "*");
    lines.push_back("X" + std::to_string(i) + "Y0D03*");
  }
  ImportText(lines);
  EXPECT_EQ(LiveCount(), kApertures);
}


// Files in their writers' style that once came in wrong or silently short:
// each gives its elements and says what the user must know.
TEST_F(GerberImportTest, FilesThatOnceLostObjectsSilentlyGiveThemOrSaySo) {
  struct Case {
    const char* file;
    Lines expected;
    const char* message;  // behind the file's path; "" for no message at all
  };
  const Case cases[] = {
      {"no_unit_inch.GTL",
       {"track (1000,1000)-(7300,1000) w 4", "track (7300,1000)-(7300,5000) w 4",
        "track (2000,2000)-(3000,2000) w 12", "pad (4000,3000) 60x50 2 rot 0 net 0"},
       "以下Gerber文件没有单位语句，单位由文件内容判断：\r\n#：按英寸读入（按毫米读时光圈都小于0.1mm）。"},
      {"no_unit_metric.GBL",
       {"track (1000,1000)-(3000,1000) w 10", "pad (2000,2000) 60x40 2 rot 0 net 0"},
       "以下Gerber文件没有单位语句，单位由文件内容判断：\r\n#：按毫米读入（光圈和图形的大小都不像英寸文件）。"},
      // The unit statement shares the format's block: read as with its own.
      {"format_and_metric_unit_in_one_block.GBL",
       {"track (1000,1000)-(3000,1000) w 10", "pad (2000,2000) 60x40 2 rot 0 net 0"},
       ""},
      {"format_and_inch_unit_in_one_block.GTL",
       {"track (1000,1000)-(3000,1000) w 10", "pad (2000,2000) 60x50 2 rot 0 net 0"},
       ""},
      // The macro's name has blanks, written the same in %AM and %AD.
      {"macro_name_with_blanks.GTL",
       {"pad (1000,1000) 40x40 1 rot 0 net 0", "pad (2000,1000) 40x40 1 rot 0 net 0",
        "track (1000,2000)-(2000,2000) w 10"},
       ""},
      {"one_size_rectangle.GBL",
       {"track (1000,2000)-(2000,2000) w 10"},
       "以下Gerber文件未能完整导入：\r\n#：导入焊盘0个、导线1条、圆弧0条、多边形0个；未能导入："
       "只给了一个尺寸的矩形或长圆光圈的闪光2个（第7行起）。"},
      // Each hexagon of the pair is counted; the clear flash is named before
      // the clear region built ahead of it.
      {"slot_arcs_hexagon_pair_openings.GTL",
       {"track (1000,1000)-(2000,1000) w 10", "arc c(1100,2000) r 100 (1000,2000)->(1100,1900)->(1200,2000)",
        "pad (3000,3000) 55.9808x55.9808 1 rot 0 net 0", "pad (3200,3000) 55.9808x55.9808 1 rot 0 net 0"},
       "以下Gerber文件未能完整导入：\r\n#：导入焊盘2个、导线1条、圆弧1条、多边形0个；未能导入："
       "清除极性（%LPC）对象2个（第24行起）；正多边形2个以最接近的圆焊盘或圆头导线代替（第21行起）；"
       "用矩形或长圆光圈画的斜线和圆弧1条以圆头导线和圆弧代替（第18行起）。"},
      // Slanted strokes of a square and an obround are round-ended tracks as
      // wide as the aperture reaches across them, and said; a round obround's
      // is exact.
      {"slanted_square_and_obround_traces.GTL",
       {"pad (1500,1000) 1010x10 2 rot 0 net 0", "track (2000,1000)-(3000,2000) w 14.1421",
        "track (1000,3000)-(2000,4000) w 20", "track (1000,5000)-(2000,6000) w 48.2843"},
       "以下Gerber文件未能完整导入：\r\n#：导入焊盘1个、导线3条、圆弧0条、多边形0个；"
       "用矩形或长圆光圈画的斜线和圆弧2条以圆头导线和圆弧代替（第10行起）。"},
      // The plane's edges are 4 mil wide: drawn, it reaches 2 mil below 0.
      {"plane_from_origin.GTL",
       {"polygon (49000,50000)-(51000,51000) filled"},
       "为使图形落在板面范围（0～99999mil）内，本次导入的全部文件一起平移了X 49000mil、Y 50000mil。"},
  };
  for (const Case& c : cases) {
    gBoard = BoardDocument();
    const std::string path = GerberStyleFixture(c.file);
    const GerberImportReport report = importer.ImportFiles({{path, 1}});
    EXPECT_EQ(LayerContents(1), c.expected) << c.file;
    std::string message = c.message;
    if (const std::size_t at = message.find('#'); at != std::string::npos) message.replace(at, 1, path);
    EXPECT_EQ(GerberImportMessage(report), message) << c.file;
  }
}

// Without a unit statement the sizes decide; with one, it holds however
// small the plot.
TEST_F(GerberImportTest, AFileWithoutAUnitStatementTakesTheUnitItsSizesShow) {
  struct Case {
    const char* what;
    Lines lines;
    GerberUnitSource unit;
    Lines expected;
  };
  const Case cases[] = {
      {"apertures all under 0.1 mm", {"%FSLAX24Y24*%", "%ADD10C,0.0050*%", "D10*", "X1000Y0D03*"},
       GerberUnitSource::kNoneInchApertures, {"pad (100,0) 5x5 1 rot 0 net 0"}},
      {"a plot under 10 mm", {"%FSLAX24Y24*%", "%ADD10C,0.1500*%", "D10*", "X0Y0D02*", "X30000Y0D01*"},
       GerberUnitSource::kNoneInchExtent, {"track (0,0)-(3000,0) w 150"}},
      {"one flash, no extent", {"%FSLAX33Y33*%", "%ADD10C,0.254*%", "D10*", "X2540Y0D03*"},
       GerberUnitSource::kNoneMillimetre, {"pad (100,0) 10x10 1 rot 0 net 0"}},
      {"a unit statement holds", {"%FSLAX24Y24*%", "%MOMM*%", "%ADD10C,0.0050*%", "D10*", "X1000Y0D03*"},
       GerberUnitSource::kStatement, {"pad (3.93701,0) 0.19685x0.19685 1 rot 0 net 0"}},
      {"a unit statement in the format's block holds", {"%FSLAX24Y24*MOMM*%", "%ADD10C,0.0050*%", "D10*", "X1000Y0D03*"},
       GerberUnitSource::kStatement, {"pad (3.93701,0) 0.19685x0.19685 1 rot 0 net 0"}},
      {"so does an inch one", {"%FSLAX24Y24*MOIN*%", "%ADD10C,0.1500*%", "D10*", "X0Y0D02*", "X30000Y0D01*"},
       GerberUnitSource::kStatement, {"track (0,0)-(3000,0) w 150"}},
      {"G71 holds too", {"%FSLAX24Y24*%", "G71*", "%ADD10C,0.1500*%", "D10*", "X0Y0D02*", "X30000Y0D01*"},
       GerberUnitSource::kStatement, {"track (0,0)-(118.11,0) w 5.90551"}},
  };
  for (const Case& c : cases) {
    gBoard = BoardDocument();
    EXPECT_EQ(ImportText(c.lines), GerberFileResult::kRead) << c.what;
    EXPECT_EQ(importer.lastReport.unitSource, c.unit) << c.what;
    EXPECT_EQ(LayerContents(1), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace drelk::test
