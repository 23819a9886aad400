#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/gerber/gerber_importer.h"
#include "tests/exchange/gerber_import_fixture.h"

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
  GerberFileResult ImportText(const Lines& lines, int layer = 1) { return importer.ImportText(File(lines), layer); }

  GerberImporter importer;
};

TEST_F(GerberImportTest, CircleDrawsTracksFlashesPadsAndReadsCounterClockwiseArcs) {
  EXPECT_EQ(Import(GerberFixture("circle_tracks_arcs.GTL"), 1), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(1), (Lines{"track (0,0)-(1000,0) w 10", "pad (500,500) 10x10 1 rot 0 net 0",
                                     "track (1000,0)-(600,500) w 10", "arc c(0,500) r 500 (0,0)->(500,500)->(0,1000)",
                                     "track (0,1000)-(0,2000) w 10"}));
  EXPECT_EQ(gBoard.IsModified(), 1);
}

TEST_F(GerberImportTest, RectanglesCoverTheirStrokeAlongTheFlaggedAxisAndObroundsFlashOblongPads) {
  EXPECT_EQ(Import(GerberFixture("rectangle_obround.GBL"), 16), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(16),
            (Lines{"pad (500,0) 1060x40 2 rot 0 net 0", "pad (1000,500) 60x1040 2 rot 0 net 0",
                   "pad (2000,2000) 60x40 2 rot 0 net 0", "pad (100,100) 40x80 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, VectorLineMacrosFlashRotatedPadsAndOutlinesThinTracks) {
  EXPECT_EQ(Import(GerberFixture("macros.GTO"), 17), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(17), (Lines{"pad (1000,1000) 100x20 2 rot 0 net 0", "pad (2000,1000) 100x20 2 rot 90 net 0",
                                      "track (0,0)-(100,0) w 0.1", "track (100,0)-(100,100) w 0.1",
                                      "track (100,100)-(0,100) w 0.1", "track (0,100)-(0,0) w 0.1"}));
}

TEST_F(GerberImportTest, AFileWithoutTheInchStatementIsReadInMillimetres) {
  EXPECT_EQ(Import(GerberFixture("metric.GBO"), 18), GerberFileResult::kRead);
  EXPECT_EQ(LayerContents(18), (Lines{"pad (100,0) 10x10 1 rot 0 net 0", "pad (19.685,-100) 60x40 2 rot 0 net 0"}));
}

TEST_F(GerberImportTest, CoordinatesFollowTheFormatStatement) {
  struct Case {
    const char* zeroMode;
    int integers;
    int decimals;
    const char* unit;
    const char* digits;
    double mil;
  };
  const Case cases[] = {
      {"L", 2, 4, "mil", "12345", 1234.5},  {"L", 2, 4, "mil", "-500", -50.0},  {"L", 2, 4, "mil", "-123", -12.3},
      {"L", 2, 4, "mil", "-12", -1.2},      {"L", 2, 4, "mil", "12", 1.2},      {"L", 2, 4, "mil", "+12", 1.2},
      {"T", 2, 4, "mil", "0150", 1500.0},   {"T", 2, 4, "mil", "01", 1000.0},   {"T", 2, 4, "mil", "-0150", -1500.0},
      {"T", 2, 4, "mil", "1", 10000.0},     {"L", 3, 3, "mm", "2540", 100.0},   {"L", 3, 3, "mm", "500", 19.685039},
      {"L", 3, 3, "mil", "1000*", 1000.0},  {"L", 3, 3, "mil", "", 0.0},
  };
  for (const Case& c : cases) {
    importer.zeroMode = c.zeroMode;
    importer.xIntegerDigits = c.integers;
    importer.xDecimalDigits = c.decimals;
    importer.unitText = c.unit;
    EXPECT_NEAR(importer.ParseCoordinate(c.digits), c.mil, 1e-5) << c.zeroMode << " " << c.digits << " " << c.unit;
  }
}

TEST_F(GerberImportTest, FormatAndApertureSizesAreReadFromTheStatements) {
  ImportText({"%FSLAX24Y35*%", "%MOIN*%", "%ADD10C,0.0100*%", "%ADD11R,0.0600X0.0400*%", "D10*", "X12345Y-500D03*",
              "D11*", "X0Y0D03*"});
  EXPECT_EQ(importer.zeroMode, "L");
  EXPECT_EQ((std::vector<int>{importer.xIntegerDigits, importer.xDecimalDigits, importer.yIntegerDigits,
                              importer.yDecimalDigits}),
            (std::vector<int>{2, 4, 3, 5}));
  EXPECT_EQ(importer.unitText, "mil");
  // Y is converted with the X counts.
  EXPECT_EQ(LayerContents(1), (Lines{"pad (1234.5,-50) 10x10 1 rot 0 net 0", "pad (0,0) 60x40 2 rot 0 net 0"}));
}

TEST_F(GerberImportTest, ALineGivingOnlyXBehindASelectCodeTakesTheLastYOfTheFile) {
  ImportText(With(kInchHeader, {"%ADD10C,0.0100*%", "%ADD11C,0.0200*%", "D11*", "X0Y700D02*", "D10*", "X1000D01*",
                                "D11*", "Y900D01*"}));
  EXPECT_EQ(LayerContents(1), (Lines{"track (0,0)-(1000,700) w 10", "track (0,700)-(1000,900) w 20"}));
}

TEST_F(GerberImportTest, ElementsComeApertureByApertureAndUnknownCommandsEndARun) {
  ImportText(With(kInchHeader, {"%ADD10C,0.0100*%", "%ADD11R,0.0200X0.0200*%", "D11*", "X0Y0D03*", "D10*",
                                "X100Y0D03*", "G36*", "X200Y0D03*", "G37*", "D11*", "X300Y0D03*", "D10*",
                                "G02X1Y1I1J0D01*", "X400Y0D03*", "M02*"}));
  EXPECT_EQ(LayerContents(1), (Lines{"pad (100,0) 10x10 1 rot 0 net 0", "pad (0,0) 20x20 2 rot 0 net 0",
                                     "pad (300,0) 20x20 2 rot 0 net 0"}));
}

TEST_F(GerberImportTest, PolygonsUnknownMacrosAndCircleFirstMacrosAddNothing) {
  ImportText(With(kInchHeader, {"%AMMA5*", "5,1,6,0,0,0.1,0*%", "%ADD12P,0.06X6*%", "%ADD13MA9*%", "%ADD14MA5*%",
                                "D12*", "X0Y0D03*", "D13*", "X0Y0D03*", "D14*", "X0Y0D03*"}));
  EXPECT_EQ(LiveCount(), 0);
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

TEST_F(GerberImportTest, BareLineFeedsReadLikeCrLf) {
  const Lines lines = With(kInchHeader, {"%ADD10C,0.0100*%", "D10*", "X0Y0D02*", "X1000Y0D01*", "X5Y5D03*"});
  importer.ImportText(File(lines, "\n"), 1);
  importer.ImportText(File(lines, "\r"), 2);
  importer.ImportText(File(lines), 3);
  EXPECT_EQ(LayerContents(1), LayerContents(3));
  EXPECT_EQ(LayerContents(2), LayerContents(3));
  EXPECT_EQ(LayerContents(3).size(), 2u);
}

TEST_F(GerberImportTest, CommandsOnTheSelectCodesLineStartTheRun) {
  ImportText(With(kInchHeader, {"%ADD10C,0.0100*%", "D10*X500Y500D03*", "X600Y500D03*"}));
  EXPECT_EQ(LayerContents(1), (Lines{"pad (500,500) 10x10 1 rot 0 net 0", "pad (600,500) 10x10 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, AnApertureDefinedTwiceAndSelectCodesInsideARunAddEachCommandOnce) {
  ImportText(With(kInchHeader, {"%ADD10C,0.0100*%", "%ADD10C,0.0500*%", "D10*", "X0Y0D03*", "X1Y0D10*",
                                "X2Y0D10*", "X3Y0D03*"}));
  // A line without D0 keeps the D-code before it: four flashes, each once.
  EXPECT_EQ(LayerContents(1), (Lines{"pad (0,0) 10x10 1 rot 0 net 0", "pad (1,0) 10x10 1 rot 0 net 0",
                                     "pad (2,0) 10x10 1 rot 0 net 0", "pad (3,0) 10x10 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, AG75LineBetweenFlashesAddsNoSecondPad) {
  ImportText(With(kInchHeader, {"%ADD10C,0.0100*%", "D10*", "X0Y0D03*", "G75*", "X0Y100D03*"}));
  EXPECT_EQ(LayerContents(1), (Lines{"pad (0,0) 10x10 1 rot 0 net 0", "pad (0,100) 10x10 1 rot 0 net 0"}));
}

TEST_F(GerberImportTest, AnOutlineClaimingMoreVerticesThanItHoldsDrawsThoseItHolds) {
  ImportText(With(kInchHeader, {"%AMMA1*", "4,1,999999999,0,0,0.1,0,0.1,0.1,0,0.1,0,0,0*%", "%ADD10MA1*%", "D10*",
                                "X0Y0D03*"}));
  EXPECT_EQ(LayerContents(1).size(), 4u);
}

// Each aperture finds its select codes through an index: tens of thousands
// of apertures, each flashed once, read in one pass rather than one per
// aperture.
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

}  // namespace
}  // namespace drelk::test
