// PCB ASCII files in the style other board tools write: short net records,
// components linked by ID, wide-string texts, bare numbers, pours, and lines
// the reader cannot take, which it counts.
#include "tests/support/fixtures_dir.h"
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "exchange/exchange_importers.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "exchange/pcbascii/pcbdoc_pour.h"
#include "exchange/pcbascii/pcbdoc_records.h"
#include "core/wide_string_value.h"
#include "exchange/protel28/protel28_import.h"
#include "files/board_importers.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

using test::ExpectPoint;

class PcbDocForeignFilesTest : public test::ExchangeImportTest {
 protected:
  // Imports a fixture the way the File menu does, by path.
  ImportSkips Import(const std::string& name) {
    return ImportProtelFile(board, FixturesDir() + "/exchange/" + name + ".PcbDoc");
  }
  static const Text& TextOf(const Element* element) { return static_cast<const Text&>(*element); }
  static const Pad& PadOf(const Element* element) { return static_cast<const Pad&>(*element); }
  // Every live free element as kind, layer, first point, net and text.
  std::vector<std::string> Contents() const {
    std::vector<std::string> lines;
    for (int layer = 1; layer <= kLayerCount; ++layer) {
      for (Element* element : Live(layer)) {
        const Point p = element->GetPoint(1);
        std::string line = element->GetKind() + " " + std::to_string(layer) + " " + std::to_string(p.x) + "," +
                           std::to_string(p.y) + " " + element->GetNetName();
        if (element->GetKind() == ElementKind::kText) line += " " + TextOf(element).GetText();
        lines.push_back(line);
      }
    }
    return lines;
  }
};

TEST_F(PcbDocForeignFilesTest, ShortNetRecordsNameTheirNetsWhereverTheyStand) {
  const ImportSkips skips = Import("foreign_nets");
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VBUS", "NetR1_2"}));
  // The track before the Net records names net ID 2 all the same.
  ASSERT_EQ(Live(1).size(), 3u);
  EXPECT_EQ(Live(1)[0]->GetNetName(), "NetR1_2");
  EXPECT_EQ(Live(1)[1]->GetNetName(), "VBUS");  // the arc
  EXPECT_EQ(Live(1)[2]->GetNetName(), "");      // NET=7 names no record
  ASSERT_EQ(Live(16).size(), 1u);
  EXPECT_EQ(Live(16)[0]->GetNetName(), "GND");
  ASSERT_EQ(Live(34).size(), 1u);
  EXPECT_EQ(Live(34)[0]->GetNetName(), "VBUS");
  const ViaRecord via = static_cast<const Via&>(*Live(34)[0]).record;
  EXPECT_DOUBLE_EQ(via.diameter, 23.622);  // bare numbers are mil
  EXPECT_DOUBLE_EQ(via.holeSize, 11.812);
  EXPECT_EQ(skips.Total(), 1);
  EXPECT_EQ(skips.Count("没有名字的 Net 记录"), 1);
}

TEST_F(PcbDocForeignFilesTest, PartsFindTheirComponentByIdAndARefusedOneShiftsNothing) {
  board.components.push_back(std::make_unique<Component>());  // already on the board
  const ImportSkips skips = Import("foreign_components");
  ASSERT_EQ(board.components.size(), 4u);
  EXPECT_TRUE(board.components[0]->children.empty());

  const Component& u1 = *board.components[1];
  EXPECT_EQ(u1.patternName, "SOIC-8");
  EXPECT_EQ(u1.designator.GetText(), "U1");  // DESIGNATOR and COMMENT both: the designator
  EXPECT_EQ(u1.comment.GetText(), "DRV8833");
  EXPECT_DOUBLE_EQ(u1.properties.rotation, 90);
  ASSERT_EQ(u1.children.size(), 3u);
  EXPECT_EQ(PadOf(u1.children[0].get()).GetName(), "1");
  EXPECT_EQ(u1.children[0]->GetNetName(), "GND");
  EXPECT_EQ(PadOf(u1.children[1].get()).GetName(), "2");
  EXPECT_EQ(u1.children[2]->GetKind(), ElementKind::kTrack);

  const Component& r7 = *board.components[2];
  EXPECT_EQ(r7.patternName, "R0603");
  EXPECT_EQ(r7.properties.side, 16);
  EXPECT_EQ(r7.designator.GetText(), "R7");
  EXPECT_EQ(r7.children.size(), 2u);

  // No designator text: the source designator names the part.
  const Component& tp1 = *board.components[3];
  EXPECT_EQ(tp1.patternName, "TP");
  EXPECT_EQ(tp1.designator.GetText(), "TP1");
  EXPECT_TRUE(tp1.designator.IsLive());
  EXPECT_EQ(tp1.designator.GetLayer(), 17);
  ExpectPoint(tp1.designator.position, {500, 500});
  EXPECT_EQ(tp1.children.size(), 1u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_NE(board.components[i]->GetId(), 0);

  // COMPONENT=9 names no component: the pad stays, free.
  ASSERT_EQ(Live(1).size(), 1u);
  EXPECT_EQ(PadOf(Live(1)[0]).GetName(), "X");
  EXPECT_EQ(LiveCount(), 1);

  EXPECT_EQ(skips.Count("不认识的记录 ComponentBody"), 1);
  EXPECT_EQ(skips.Count("Component 记录（层 MECHANICAL13 不在本程序的层中）"), 1);
  EXPECT_EQ(skips.Count("Track 记录（层 MECHANICAL13 不在本程序的层中）"), 1);
  EXPECT_EQ(skips.Total(), 3);
}

TEST_F(PcbDocForeignFilesTest, WideStringsCarryTheTexts) {
  const ImportSkips skips = Import("foreign_texts");
  EXPECT_TRUE(skips.Empty()) << skips.Message();
  const std::vector<Element*> top = Live(17);
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(TextOf(top[0]).GetText(), "Motor V2");
  EXPECT_FALSE(TextOf(top[0]).strokes.empty());
  EXPECT_EQ(TextOf(top[1]).GetText(), "| A");  // the wide form wins over TEXT
  EXPECT_EQ(TextOf(top[2]).GetText(), "Rev A");
  EXPECT_EQ(TextOf(top[3]).GetText(), "");
  ASSERT_EQ(Live(18).size(), 1u);
  EXPECT_EQ(TextOf(Live(18)[0]).GetText(), "电机板\xF0\x9F\x98\x80");

  // The empty text's box (0,0)-(0,0) does not pull the content to the origin.
  const Bounds box = board.GetContentBounds();
  EXPECT_GT(box.min.x, 900);
  EXPECT_GT(box.min.y, 900);
}

TEST_F(PcbDocForeignFilesTest, DecodingWideStrings) {
  const struct {
    const char* value;
    std::string utf8;
  } cases[] = {
      {"71,78,68", "GND"},
      {" 71 , 78 ,68", "GND"},
      {"", ""},
      {"20013,25991", "中文"},
      {"55357,56832", "\xF0\x9F\x98\x80"},
      {"55357,65", "\xEF\xBF\xBD" "A"},   // a lone high surrogate
      {"56832", "\xEF\xBF\xBD"},          // a lone low surrogate
      {"65,x,66", "A\xEF\xBF\xBD" "B"},   // not a number
      {"65,70000", "A\xEF\xBF\xBD"},      // no UTF-16 unit
      {"65,0,66", "AB"},
      {"65,,66", "A\xEF\xBF\xBD" "B"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeWideStringValue(c.value), c.utf8) << c.value;
}

TEST_F(PcbDocForeignFilesTest, BareNumbersAreMilAndPadsTakeEveryEntry) {
  gSettings.unit = "mm";  // the user's unit plays no part in the file's numbers
  const ImportSkips skips = Import("foreign_units_and_pads");
  EXPECT_TRUE(skips.Empty()) << skips.Message();
  ASSERT_EQ(Live(1).size(), 3u);
  const Track& first = static_cast<const Track&>(*Live(1)[0]);
  ExpectPoint(first.GetPoint(1), {1000, 1000});
  ExpectPoint(first.GetPoint(2), {1500, 1000});
  EXPECT_DOUBLE_EQ(first.width, 10);
  const Track& second = static_cast<const Track&>(*Live(1)[1]);
  EXPECT_NEAR(second.GetPoint(1).x, 10, 1e-9);
  EXPECT_DOUBLE_EQ(second.width, 10);
  EXPECT_DOUBLE_EQ(PadOf(Live(1)[2]).record.holeSize, 0);

  ASSERT_EQ(Live(34).size(), 1u);
  const PadRecord through = PadOf(Live(34)[0]).record;
  EXPECT_DOUBLE_EQ(through.holeSize, 35.4331);
  EXPECT_DOUBLE_EQ(through.rotation, 45);
  EXPECT_DOUBLE_EQ(through.top.xSize, 70);
  EXPECT_DOUBLE_EQ(through.top.ySize, 40);
  EXPECT_EQ(through.top.shape, "3");  // a rounded rectangle draws as the octagon
  EXPECT_DOUBLE_EQ(through.mid.xSize, 62);
  EXPECT_EQ(through.mid.shape, "3");
  EXPECT_DOUBLE_EQ(through.bottom.xSize, 60);
  EXPECT_EQ(through.bottom.shape, "2");
  EXPECT_EQ(LiveCount(), 4);
}

TEST_F(PcbDocForeignFilesTest, MechanicalLayersBeyondTheBoardsAreCounted) {
  const ImportSkips skips = Import("foreign_layers");
  EXPECT_EQ(Live(29).size(), 1u);
  EXPECT_EQ(Live(32).size(), 1u);
  EXPECT_EQ(Live(28).size(), 1u);
  EXPECT_EQ(Live(17).size(), 1u);
  EXPECT_EQ(LiveCount(), 4);
  EXPECT_EQ(skips.Count("Track 记录（层 MECHANICAL13 不在本程序的层中）"), 3);
  EXPECT_EQ(skips.Count("Fill 记录（层 MECHANICAL16 不在本程序的层中）"), 1);
  EXPECT_EQ(skips.Total(), 4);
  EXPECT_EQ(skips.Message(),
            "以下内容没有导入：\n"
            "Track 记录（层 MECHANICAL13 不在本程序的层中）：3 个（第3行起）\n"
            "Fill 记录（层 MECHANICAL16 不在本程序的层中）：1 个（第7行起）");
}

TEST_F(PcbDocForeignFilesTest, TheFileMenuImportTellsWhatItLeftOut) {
  InstallExchangeImporters();
  ScriptedQuestions questions;
  questions.QueueAnswer(kIdOk);
  const std::string folder = FixturesDir() + "/exchange/";
  Importers().ImportProtel28(board, folder + "foreign_layers.PcbDoc");
  Importers().ImportProtel28(board, folder + "foreign_texts.PcbDoc");  // read whole: no message
  InstallBoardImporters(nullptr);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].caption, "提示");
  EXPECT_EQ(questions.asked()[0].text.rfind("以下内容没有导入：\nTrack 记录（层 MECHANICAL13", 0), 0u);
}

TEST_F(PcbDocForeignFilesTest, PolygonsBecomePours) {
  const ImportSkips skips = Import("foreign_polygons");
  std::vector<const CopperPour*> pours;
  for (int layer : {1, 16})
    for (Element* element : Live(layer))
      if (element->GetKind() == ElementKind::kCopperPour) pours.push_back(static_cast<const CopperPour*>(element));
  ASSERT_EQ(pours.size(), 2u);
  const CopperPour& top = *pours[0];
  EXPECT_EQ(top.GetLayer(), 1);
  EXPECT_EQ(top.GetNetName(), "GND");
  ASSERT_EQ(top.outline.size(), 4u);
  ExpectPoint(top.outline[0]->GetPoint(1), {1000, 1000});
  ExpectPoint(top.outline[3]->GetPoint(2), {1000, 1000});
  EXPECT_EQ(top.outline[0]->GetNetName(), "GND");
  EXPECT_DOUBLE_EQ(top.properties.trackWidth, 8);
  EXPECT_DOUBLE_EQ(top.properties.hatchSpacing, 20);
  EXPECT_FALSE(top.hatch.empty());
  const CopperPour& region = *pours[1];
  EXPECT_EQ(region.GetLayer(), 16);
  EXPECT_EQ(region.GetNetName(), "VCC");
  EXPECT_EQ(region.outline.size(), 3u);

  // The polygon's region and hatch track are not read again; a track naming
  // a polygon the file has not is an ordinary track.
  ASSERT_EQ(Live(1).size(), 2u);
  EXPECT_EQ(Live(1)[0]->GetKind(), ElementKind::kTrack);
  ExpectPoint(Live(1)[0]->GetPoint(1), {3000, 2000});
  EXPECT_EQ(LiveCount(), 3);
  EXPECT_EQ(skips.Count("Polygon 记录（层 MECHANICAL13 不在本程序的层中）"), 1);
  EXPECT_EQ(skips.Count("少于三个顶点的 Polygon 记录"), 1);
  EXPECT_EQ(skips.Total(), 2);
}

// A hatch width or spacing the board file would store as nothing, or could
// not hold (beyond 214748.3647 mil), is not taken: the pour keeps the
// default, and the import says so. One at the file's limit is taken.
TEST_F(PcbDocForeignFilesTest, PourLengthsTheBoardFileCannotStoreTakeTheDefaultAndAreSaid) {
  gSettings.elementDefaults.pour.trackWidth = 10;
  gSettings.elementDefaults.pour.hatchSpacing = 20;
  const PourProperties defaults = gSettings.elementDefaults.pour;
  const std::string outline = "|RECORD=Polygon|LAYER=TOP|VX0=0|VY0=0|VX1=300|VY1=0|VX2=300|VY2=300|VX3=0|VY3=300";
  const struct {
    const char* fields;
    double width, spacing;
    const char* said;
  } cases[] = {
      {"|TRACKWIDTH=0.00001mil|GRIDSIZE=25mil", defaults.trackWidth, 25,
       "Polygon 记录中板文件存不下的线宽（已用默认线宽）"},
      {"|TRACKWIDTH=0mil|GRIDSIZE=25mil", defaults.trackWidth, 25, "Polygon 记录中板文件存不下的线宽（已用默认线宽）"},
      {"|TRACKWIDTH=12mil|GRIDSIZE=1e-9mm", 12, defaults.hatchSpacing,
       "Polygon 记录中板文件存不下的线距（已用默认线距）"},
      {"|TRACKWIDTH=0.0001mil|GRIDSIZE=25mil", 0.0001, 25, nullptr},
      {"|TRACKWIDTH=1e9mil|GRIDSIZE=25mil", defaults.trackWidth, 25,
       "Polygon 记录中板文件存不下的线宽（已用默认线宽）"},
      {"|TRACKWIDTH=214748.3648mil|GRIDSIZE=25mil", defaults.trackWidth, 25,
       "Polygon 记录中板文件存不下的线宽（已用默认线宽）"},
      {"|TRACKWIDTH=5454.61mm|GRIDSIZE=25mil", defaults.trackWidth, 25,
       "Polygon 记录中板文件存不下的线宽（已用默认线宽）"},
      {"|TRACKWIDTH=214748.3647mil|GRIDSIZE=25mil", 214748.3647, 25, nullptr},
      {"|TRACKWIDTH=12mil|GRIDSIZE=1e300mil", 12, defaults.hatchSpacing,
       "Polygon 记录中板文件存不下的线距（已用默认线距）"},
      {"|TRACKWIDTH=12mil|GRIDSIZE=214748.3648mil", 12, defaults.hatchSpacing,
       "Polygon 记录中板文件存不下的线距（已用默认线距）"},
      {"|TRACKWIDTH=12mil|GRIDSIZE=214748.3647mil", 12, 214748.3647, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    board = BoardDocument();
    const ImportSkips skips = ImportPcbDocText(board, "|RECORD=Board|KIND=Protel_Advanced_PCB\r\n" + outline +
                                                          c.fields + "|HATCHSTYLE=Horizontal\r\n");
    EXPECT_EQ(skips.Message(), c.said == nullptr
                                   ? std::string()
                                   : "以下内容已导入，但有改动：\n" + std::string(c.said) + "：1 个（第2行起）");
    ASSERT_EQ(Live(1).size(), 1u);
    const CopperPour& pour = static_cast<const CopperPour&>(*Live(1)[0]);
    EXPECT_DOUBLE_EQ(pour.properties.trackWidth, c.width);
    EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, c.spacing);
    for (const auto& edge : pour.outline) EXPECT_DOUBLE_EQ(edge->GetWidth(), c.width);
    // A spacing wider than the outline lays no hatch line.
    ASSERT_EQ(pour.hatch.empty(), c.spacing > 300);
    for (const auto& track : pour.hatch) EXPECT_DOUBLE_EQ(track->GetWidth(), c.width);
  }
}

TEST_F(PcbDocForeignFilesTest, PourOutlinesFromTheirVertices) {
  const std::string square = "|VX0=0|VY0=0|VX1=100|VY1=0|VX2=100|VY2=100|VX3=0|VY3=100";
  const struct {
    std::string line;
    int built;
    std::size_t edges;
    int fillMode;
  } cases[] = {
      {"|RECORD=Polygon|LAYER=TOP" + square + "|VX4=0|VY4=0|HATCHSTYLE=Horizontal", 1, 4, kPourFillHorizontal},
      {"|RECORD=Polygon|LAYER=TOP|VX0=0|VY0=0|VX1=0|VY1=0|VX2=100|VY2=0|VX3=0|VY3=50|HATCHSTYLE=None", 1, 3,
       kPourFillNone},
      {"|RECORD=Polygon|LAYER=TOP" + square + "|HATCHSTYLE=Solid", 1, 4, kPourFillBoth},
      {"|RECORD=Polygon|LAYER=TOP|VX0=0|VY0=0|VX1=100|VY1=0|VX3=100|VY3=100", 0, 0, 0},  // VX2 missing
      {"|RECORD=Polygon|LAYER=MECHANICAL20" + square, -1, 0, 0},
      {"|RECORD=Polygon|LAYER=TOP|VX0=0|VY0=0|VX1=1e9|VY1=0|VX2=0|VY2=10", -2, 0, 0},
  };
  for (const auto& c : cases) {
    CopperPour pour;
    pour.Clear();
    ASSERT_EQ(BuildPcbDocPour(PcbDocFieldMap(c.line), pour), c.built) << c.line;
    EXPECT_EQ(pour.IsLive(), c.built == 1) << c.line;
    if (c.built != 1) continue;
    EXPECT_EQ(pour.outline.size(), c.edges) << c.line;
    EXPECT_EQ(pour.properties.fillMode, c.fillMode) << c.line;
  }

  // A half disc: the arc from (200,0) round to (0,0) becomes 18 chords of
  // 10 degrees, through the top of the circle; walked back the same way.
  for (const std::string& arc : {std::string("|KIND1=1|CX1=100|CY1=0|R1=100|SA1= 0.0E+0000|EA1= 1.8E+0002"),
                                 std::string("|KIND1=1|CX1=100|CY1=0|R1=100|SA1=180|EA1=360")}) {
    CopperPour pour;
    pour.Clear();
    const std::string line = "|RECORD=Polygon|LAYER=TOP|KIND0=0|VX0=0|VY0=0|VX1=200|VY1=0" + arc + "|VX2=0|VY2=0";
    ASSERT_EQ(BuildPcbDocPour(PcbDocFieldMap(line), pour), 1) << arc;
    ASSERT_EQ(pour.outline.size(), 19u) << arc;
    EXPECT_NEAR(pour.outline[9]->GetPoint(2).x, 100, 1e-6) << arc;
    EXPECT_NEAR(pour.outline[9]->GetPoint(2).y, arc.find("SA1=180") == std::string::npos ? 100 : -100, 1e-6) << arc;
  }
  {
    // An arc that does not join its vertices leaves the edge straight.
    CopperPour pour;
    pour.Clear();
    ASSERT_EQ(BuildPcbDocPour(PcbDocFieldMap("|RECORD=Polygon|LAYER=TOP|VX0=0|VY0=0|VX1=200|VY1=0|KIND1=1|CX1=500"
                                             "|CY1=500|R1=10|SA1=0|EA1=90|VX2=0|VY2=100"),
                              pour),
              1);
    EXPECT_EQ(pour.outline.size(), 3u);
  }
}

TEST_F(PcbDocForeignFilesTest, OddLinesAreCountedAndTheRestIsRead) {
  const ImportSkips skips = Import("foreign_oddities");
  ASSERT_EQ(Live(16).size(), 1u);  // RECORD= need not come first
  ExpectPoint(Live(16)[0]->GetPoint(1), {2000, 1000});
  ASSERT_EQ(Live(17).size(), 1u);
  EXPECT_EQ(TextOf(Live(17)[0]).GetText(), "ABC");
  EXPECT_EQ(LiveCount(), 2);
  EXPECT_EQ(skips.Count("没有 RECORD 的行"), 2);  // the VERSION line and a lower-case kind
  EXPECT_EQ(skips.Count("不认识的记录 Dimension"), 2);
  EXPECT_EQ(skips.Count("不认识的记录 Rule"), 1);
  EXPECT_EQ(skips.Count("没有结束的最后一行"), 1);
  // The CR inside the text cut nothing; the text's two pieces are said.
  EXPECT_EQ(skips.Count("并入上一行的行（记录中间有换行，已合成一行读入）"), 1);
  EXPECT_EQ(skips.Total(), 7);
}

// A lone CR ends a record where another follows it, as between the writer's
// two Board records; inside a record it ends nothing and loses nothing but
// itself, which is said.
TEST_F(PcbDocForeignFilesTest, ALoneCrBeforeARecordEndsTheOneBeforeIt) {
  const ImportSkips skips = Import("foreign_line_ends");
  EXPECT_EQ(skips.Message(), "以下内容已导入，但有改动：\n并入上一行的行（记录中间有换行，已合成一行读入）：1 个（第5行起）");
  ASSERT_EQ(Live(1).size(), 1u);
  EXPECT_EQ(Live(1)[0]->GetNetName(), "GND");
  ASSERT_EQ(Live(17).size(), 1u);
  EXPECT_EQ(TextOf(Live(17)[0]).GetText(), "Rev B2020");
  EXPECT_EQ(Live(16).size(), 1u);
}

// The same file with any line ends, or with a byte-order mark and blank
// lines in front, gives the same board.
TEST_F(PcbDocForeignFilesTest, LineEndsAndALeadingMarkChangeNothing) {
  const std::string original = test::ExchangeFixtureText("foreign_line_ends.PcbDoc");
  Import("foreign_line_ends");
  const std::vector<std::string> expected = Contents();
  ASSERT_EQ(expected.size(), 3u);
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"CR only", test::ReplacedEverywhere(original, "\r\n", "\r")},
      {"LF only", test::ReplacedEverywhere(original, "\r\n", "\n")},
      {"mark and blank lines", "\xEF\xBB\xBF\r\n \r\n" + original},
  };
  for (const Case& c : cases) {
    board = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, c.text));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_EQ(skips.Count("并入上一行的行（记录中间有换行，已合成一行读入）"), 1) << c.what;
    EXPECT_EQ(skips.Total(), 1) << c.what << ": " << skips.Message();
    EXPECT_EQ(Contents(), expected) << c.what;
  }
}

// A CR LF text cut at its line ends: the lines, then what follows the last.
// A file's text with every line ended by CR LF, by LF and by a lone CR.
struct LineEndCase {
  std::string what;
  std::string text;
};
std::vector<LineEndCase> EveryLineEnd(const std::string& crlf) {
  return {{"CR LF", crlf},
          {"LF", test::ReplacedEverywhere(crlf, "\r\n", "\n")},
          {"CR", test::ReplacedEverywhere(crlf, "\r\n", "\r")}};
}

std::vector<std::string> CrLfPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", at)) {
    pieces.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  pieces.push_back(text.substr(at));
  return pieces;
}

// The pieces joined again, the line end after piece i being endOf(i).
template <typename EndOf>
std::string Joined(const std::vector<std::string>& pieces, EndOf endOf) {
  std::string text;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) text += pieces[i] + endOf(i);
  return text + pieces.back();
}

// A line without a RECORD field that repeats fields of the record before it
// (a kind in lower case, a stray piece of another record) is counted and
// left out whatever ends the lines, all of them or only the one before it;
// it is not glued onto the record before it. A CR inside a value still ends
// nothing.
TEST_F(PcbDocForeignFilesTest, LinesWithoutARecordAreLeftOutWhateverEndsTheLines) {
  const std::string original = test::ExchangeFixtureText("foreign_split_lines.PcbDoc");
  std::vector<std::string> expected;
  std::vector<LineEndCase> cases = EveryLineEnd(original);
  cases.push_back({"CR LF, line 3 ended by a CR",
                   Joined(CrLfPieces(original), [](std::size_t i) { return i == 2 ? "\r" : "\r\n"; })});
  cases.push_back(
      {"LF, line 3 ended by a CR", Joined(CrLfPieces(original), [](std::size_t i) { return i == 2 ? "\r" : "\n"; })});
  for (const auto& c : cases) {
    board = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, c.text));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_EQ(skips.Message(),
              "以下内容没有导入：\n没有 RECORD 的行：2 个（第4行起）\n\n"
              "以下内容已导入，但有改动：\n并入上一行的行（记录中间有换行，已合成一行读入）：1 个（第3行起）")
        << c.what;
    if (expected.empty()) {
      ASSERT_EQ(Live(17).size(), 1u);
      EXPECT_EQ(TextOf(Live(17)[0]).GetText(), "K1COIL");
      ASSERT_EQ(Live(1).size(), 1u);
      ExpectPoint(Live(1)[0]->GetPoint(1), {2000, 1000});
      EXPECT_EQ(Live(1)[0]->GetNetName(), "COIL");
      EXPECT_EQ(Live(16).size(), 1u);
      expected = Contents();
      ASSERT_EQ(expected.size(), 3u);
    }
    EXPECT_EQ(Contents(), expected) << c.what;
  }
}

// A record a line end cuts in two, inside a value, behind a "|" or before
// one, reads as the whole line, whatever ends the lines, and the pieces
// joined are said; it is never built from its first half.
TEST_F(PcbDocForeignFilesTest, ARecordCutByALineEndReadsAsTheWholeLine) {
  const std::string original = test::ExchangeFixtureText("foreign_wrapped_lines.PcbDoc");
  const std::vector<LineEndCase> cases = EveryLineEnd(original);
  for (const auto& c : cases) {
    board = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, c.text));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_EQ(skips.Message(),
              "以下内容已导入，但有改动：\n并入上一行的行（记录中间有换行，已合成一行读入）：4 个（第3行起）")
        << c.what;
    const struct {
      int layer;
      std::size_t index;
      Point start, end;
      double width;
      const char* net;
    } tracks[] = {
        {16, 0, {1900, 1000}, {2500, 1000}, 12, "GND"},  // cut inside X1's value
        {1, 0, {1000, 2000}, {1500, 2000}, 10, "GND"},   // cut behind a "|"
        {1, 1, {3000, 2000}, {3500, 2000}, 10, "GND"},   // cut before a "|"
        {16, 1, {2500, 1000}, {2500, 1400}, 12, "GND"},
    };
    ASSERT_EQ(Live(16).size(), 2u) << c.what;
    ASSERT_EQ(Live(1).size(), 2u) << c.what;
    for (const auto& t : tracks) {
      const Track& track = static_cast<const Track&>(*Live(t.layer)[t.index]);
      ExpectPoint(track.GetPoint(1), t.start);
      ExpectPoint(track.GetPoint(2), t.end);
      EXPECT_DOUBLE_EQ(track.width, t.width) << c.what;
      EXPECT_EQ(track.GetNetName(), t.net) << c.what;
    }
    ASSERT_EQ(Live(17).size(), 1u) << c.what;
    EXPECT_EQ(TextOf(Live(17)[0]).GetText(), "RELAY") << c.what;
    ExpectPoint(TextOf(Live(17)[0]).position, {1200, 1300});
    EXPECT_EQ(LiveCount(), 5) << c.what;
  }
}

// Line ends inside RECORD's key or its value, and a stray line of new keys:
// each record is read whole, as the one its line begins, and the lines
// joined are said, whatever ends the lines.
TEST_F(PcbDocForeignFilesTest, ARecordCutInsideItsRecordKeyOrKindIsReadWholeAndSaid) {
  const std::string original = test::ExchangeFixtureText("foreign_split_records.PcbDoc");
  for (const auto& c : EveryLineEnd(original)) {
    SCOPED_TRACE(c.what);
    board = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, c.text));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_EQ(skips.Message(),
              "以下内容已导入，但有改动：\n"
              "并入上一行的行（记录中间有换行，已合成一行读入）：6 个（第3行起）");
    ASSERT_EQ(board.components.size(), 2u);
    // "|RE" and "CORD=Track|...": R3's overlay track; "|RECORD" and
    // "=Text|...": its comment.
    const Component& r3 = *board.components[0];
    EXPECT_EQ(r3.designator.GetText(), "R3");
    EXPECT_EQ(r3.comment.GetText(), "10K");
    ASSERT_EQ(r3.children.size(), 3u);
    EXPECT_EQ(r3.children[0]->GetNetName(), "VCC");  // "|RECORD=Ne" and "t|ID=1|..."
    EXPECT_EQ(r3.children[2]->GetKind(), ElementKind::kTrack);
    EXPECT_EQ(r3.children[2]->GetLayer(), 17);
    // The stray line's COMPONENT makes the free track a part of LED1.
    const Component& led1 = *board.components[1];
    EXPECT_EQ(led1.designator.GetText(), "LED1");
    EXPECT_EQ(led1.children.size(), 2u);
    EXPECT_TRUE(Live(17).empty());
    // "|RECORD=Regio" and "n|...": a pour; "|RECORD=" and "Via|...": a via.
    std::vector<std::string> bottom;
    for (Element* element : Live(16)) bottom.push_back(element->GetKind() + " " + element->GetNetName());
    EXPECT_EQ(bottom, (std::vector<std::string>{ElementKind::kTrack + std::string(" GND"),
                                                ElementKind::kCopperPour + std::string(" GND")}));
    ASSERT_EQ(Live(34).size(), 1u);
    EXPECT_EQ(Live(34)[0]->GetKind(), ElementKind::kVia);
    EXPECT_EQ(LiveCount(), 3);
  }
}

// Whatever ends each line, CR LF, LF or a CR alone, the file reads as the
// same file with CR LF after every line: the same records from the same
// lines and the same lines counted. Every mix for the shorter files, a few
// thousand for the longest.
TEST_F(PcbDocForeignFilesTest, EveryMixOfLineEndsReadsAsTheCrLfFile) {
  auto parsed = [](const std::string& text) {
    ImportSkips skips;
    std::string read;
    for (const PcbDocRecord& record : PcbDocAsciiFile::Parse(text, skips).records)
      read += std::to_string(record.line) + " " + record.text + "\n";
    return read + skips.Message();
  };
  const char* const ends[] = {"\r\n", "\n", "\r"};
  for (const char* name :
       {"foreign_split_lines", "foreign_line_ends", "foreign_oddities", "foreign_regions", "foreign_wrapped_lines",
        "foreign_split_records"}) {
    const std::string original = test::ExchangeFixtureText(std::string(name) + ".PcbDoc");
    const std::string expected = parsed(original);
    const std::vector<std::string> pieces = CrLfPieces(original);
    const std::size_t lineEnds = pieces.size() - 1;
    std::size_t mixes = 1;
    for (std::size_t i = 0; i < lineEnds && mixes <= 20000; ++i) mixes *= 3;
    const bool every = mixes <= 20000;
    std::mt19937 random(66);
    int differing = 0;
    for (std::size_t mix = 0; mix < (every ? mixes : 3000); ++mix) {
      std::vector<int> choice(lineEnds);
      std::size_t digits = mix;
      for (int& c : choice) {
        c = every ? static_cast<int>(digits % 3) : static_cast<int>(random() % 3);
        digits /= 3;
      }
      // A CR ending a line before an empty one ended by LF makes a CR LF:
      // no mix of lone CRs, but one line fewer.
      bool crLfMade = false;
      for (std::size_t i = 0; i + 1 < lineEnds; ++i)
        crLfMade = crLfMade || (choice[i] == 2 && pieces[i + 1].empty() && choice[i + 1] == 1);
      if (crLfMade) continue;
      const std::string text = Joined(pieces, [&](std::size_t i) { return ends[choice[i]]; });
      if (parsed(text) == expected) continue;
      if (++differing <= 3) ADD_FAILURE() << name << " mix " << mix << " reads otherwise:\n" << parsed(text);
    }
    EXPECT_EQ(differing, 0) << name;
  }
}

// Two line ends in a row (a blank line) inside a record, at every place of
// every record: each pair reads as no line end at all, the same records from
// the same lines; the record cut says it was joined from its two pieces and
// the blank line between them, and nothing else is said.
TEST_F(PcbDocForeignFilesTest, ABlankLineInsideARecordJoinsLikeAnyLineEnd) {
  const std::string original = test::ExchangeFixtureText("foreign_blank_lines.PcbDoc");
  auto read = [](const std::string& text, std::string& message) {
    ImportSkips skips;
    const std::vector<PcbDocRecord> records = PcbDocAsciiFile::Parse(text, skips).records;
    message = skips.Message();
    return records;
  };
  std::string message;
  const std::vector<PcbDocRecord> expected = read(original, message);
  ASSERT_EQ(message, "");
  const std::vector<std::string> lines = CrLfPieces(original);
  ASSERT_EQ(expected.size() + 1, lines.size());
  const char* const pairs[] = {"\n\n", "\r\r", "\r\n\r\n", "\n\r"};
  int differing = 0;
  std::size_t lineStart = 0;
  for (std::size_t record = 0; record < expected.size(); ++record) {
    for (std::size_t at = 1; at < lines[record].size(); ++at) {
      for (const char* pair : pairs) {
        const std::string text = original.substr(0, lineStart + at) + pair + original.substr(lineStart + at);
        const std::vector<PcbDocRecord> got = read(text, message);
        bool same = got.size() == expected.size() && message.empty();
        for (std::size_t i = 0; same && i < got.size(); ++i) {
          same = got[i].line == expected[i].line && got[i].kind == expected[i].kind &&
                 got[i].text == expected[i].text && got[i].joinedLines == (i == record ? 2 : 0);
        }
        if (same) continue;
        if (++differing <= 3)
          ADD_FAILURE() << "line " << record + 1 << " cut after " << lines[record].substr(0, at) << "\n"
                        << (got.size() > record ? got[record].text : std::string("(fewer records)")) << "\n"
                        << message;
      }
    }
    lineStart += lines[record].size() + 2;
  }
  EXPECT_EQ(differing, 0);
}

// The board read from a file whose GND net record, a region and a via have
// each a blank line inside is the board of the whole file: GND copper on
// GND, the pour and the via there, and the joins said.
TEST_F(PcbDocForeignFilesTest, RecordsCutByABlankLineGiveTheWholeBoard) {
  const std::string original = test::ExchangeFixtureText("foreign_blank_lines.PcbDoc");
  ASSERT_TRUE(ReplaceFileContent(path_, original));
  ASSERT_EQ(ImportProtelFile(board, path_).Message(), "");
  const std::vector<std::string> expected = Contents();
  const std::vector<std::string> nets = NetNames();
  ASSERT_EQ(nets, (std::vector<std::string>{"GND", "VCC"}));
  for (const char* pair : {"\n\n", "\r\r", "\r\n\r\n", "\n\r"}) {
    SCOPED_TRACE(test::ReplacedEverywhere(test::ReplacedEverywhere(pair, "\r", "CR "), "\n", "LF "));
    std::string text = original;
    const struct {
      std::string before, after;
    } cuts[] = {{"NAME=G", "ND|"}, {"|RECORD=Regio", "n|"}, {"ENDLAYER=BOTTO", "M\r\n"}};
    for (const auto& cut : cuts) {
      const std::size_t at = text.find(cut.before + cut.after);
      ASSERT_NE(at, std::string::npos) << cut.before;
      text.insert(at + cut.before.size(), pair);
    }
    board = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, text));
    const ImportSkips skips = ImportProtelFile(board, path_);
    EXPECT_EQ(skips.Message(),
              "以下内容已导入，但有改动：\n并入上一行的行（记录中间有换行，已合成一行读入）：6 个（第2行起）");
    EXPECT_EQ(NetNames(), nets);
    EXPECT_EQ(Contents(), expected);
    ASSERT_EQ(board.components.size(), 2u);
    EXPECT_EQ(board.components[0]->children[1]->GetNetName(), "GND");
  }
}

// The board file keeps texts in stroke fonts only: the import says which
// texts will lose their TrueType font once the board is saved.
TEST_F(PcbDocForeignFilesTest, TrueTypeTextsAreReadAndTold) {
  const ImportSkips skips = Import("foreign_truetype");
  const std::vector<Element*> top = Live(17);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(TextOf(top[0]).GetText(), "LeeSophia_智造师");
  EXPECT_EQ(TextOf(top[1]).GetText(), "10kΩ");
  EXPECT_EQ(skips.Message(),
            "以下内容已导入，但有改动：\n"
            "TrueType 字体的文字（已导入；板文件把它们存为笔画字体的文字，笔画字体没有中文字形）：2 个（第2行起）");
}

// Regions a pour cannot stand for whole are read as pours and said; the
// Board record's stray CR cut nothing that is read; nets stay on copper.
TEST_F(PcbDocForeignFilesTest, RegionsThePourCannotHoldAreToldAndNetsStayOnCopper) {
  const ImportSkips skips = Import("foreign_regions");
  EXPECT_EQ(skips.Message(),
            "以下内容没有导入：\n"
            "没有图元的元件：2 个（第4行起）\n"
            "Region 记录中的挖空（区域已按实心填充）：2 个（第8行起）\n\n"
            "以下内容已导入，但有改动：\n"
            "元件中的 Region 记录（已作为独立的敷铜导入，不随元件移动）：1 个（第7行起）");
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_EQ(board.components[0]->children.size(), 1u);
  EXPECT_EQ(board.components[0]->children[0]->GetNetName(), "GND");
  // The component's region and the two logo regions are pours.
  int pours = 0;
  for (int layer : {1, 17})
    for (Element* element : Live(layer))
      if (element->GetKind() == ElementKind::kCopperPour) ++pours;
  EXPECT_EQ(pours, 3);
  struct Case {
    int layer;
    const char* kind;
    const char* net;
  };
  const Case cases[] = {
      {17, ElementKind::kTrack, ""}, {28, ElementKind::kArc, ""}, {18, ElementKind::kFill, ""},
      {1, ElementKind::kTrack, "GND"}, {1, ElementKind::kCopperPour, "GND"}};
  for (const Case& c : cases) {
    bool found = false;
    for (Element* element : Live(c.layer)) {
      if (element->GetKind() != c.kind) continue;
      found = true;
      EXPECT_EQ(element->GetNetName(), c.net) << c.kind << " on " << c.layer;
      EXPECT_EQ(element->GetNetId() != 0, *c.net != '\0') << c.kind << " on " << c.layer;
    }
    EXPECT_TRUE(found) << c.kind << " on " << c.layer;
  }
}

}  // namespace
}  // namespace drelk
