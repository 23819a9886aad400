/*
 * Builds PCB ASCII records as text, imports them into a board and checks the components, nets and
 * free elements that result. The helper functions each give a whole record ending in CR LF, so a
 * test makes a file by adding them up in the order it wants them read. The import tests work on
 * the fixture's board and on the global net table, and look up free elements by layer number. A
 * second group hands single records straight to the text and component readers and checks their
 * return codes, which the import tests do not see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/pad.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "platform/text_codec.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

using test::ExpectPoint;

// Ends in NAME= so that NetRecord can put the name straight after it.
const std::string kNetTail =
    "|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE"
    "|UNIONINDEX=0|PRIMITIVELOCK=FALSE|NAME=";
// The id is the number other records give in NET=, so NET=1 means the record made with id 1,
// wherever it stands in the file.
std::string NetRecord(int id, const std::string& name) {
  return "|RECORD=Net|ID=" + std::to_string(id) + kNetTail + name +
         "|VISIBLE=TRUE|COLOR=7709086|LOOPREMOVAL=TRUE|OVERRIDECOLORFORDRAW=FALSE\r\n";
}
// Takes x with its unit, so a caller can choose mil or mm. The fixed fields (Y=2000mil,
// ROTATION=90, name shown, comment hidden) are values the first import test checks; change them
// together.
std::string ComponentRecord(const std::string& layer, const std::string& x, const std::string& pattern,
                            int id = 0) {
  return "|RECORD=Component|ID=" + std::to_string(id) + "|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=" + layer +
         "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|PRIMITIVELOCK=TRUE|X=" + x + "|Y=2000mil|PATTERN=" +
         pattern +
         "|NAMEON=TRUE|COMMENTON=FALSE|GROUPNUM=0|COUNT=0|ROTATION=90|HEIGHT=60mil|NAMEAUTOPOSITION=0"
         "|COMMENTAUTOPOSITION=0|UNIONINDEX=0\r\n";
}
// The head is set directly before INDEXFORSAVE, so each field in it must end with its own bar, as
// in "COMPONENT=0|". An empty head gives a text that belongs to no component.
std::string TextRecord(const std::string& head, const std::string& text, const std::string& layer = "TOPOVERLAY") {
  return "|RECORD=Text|" + head + "INDEXFORSAVE=0|SELECTION=FALSE|LAYER=" + layer +
         "|LOCKED=FALSE|UNIONINDEX=0|ROTATION=90|X=1000mil|Y=2100mil|HEIGHT=60mil|FONT=SANSSERIF|MIRROR=FALSE"
         "|TEXT=" + text +
         "|WIDTH=10mil|USETTFONTS=FALSE|BOLD=FALSE|ITALIC=FALSE|INVERTED=FALSE|FONTNAME=|INVERTEDTTTEXTBORDER=0mil"
         "|USEINVERTEDRECTANGLE=FALSE|INVRECTWIDTH=0mil|INVRECTHEIGHT=0mil|TTFINVERTEDTEXTJUSTIFY=0"
         "|TTFOFFSETFROMINVERTEDRECT=0mil|TEXTKIND=0\r\n";
}
// The head follows the same rule as in TextRecord: every field in it closes with a bar.
std::string TrackRecord(const std::string& head, const std::string& layer = "TOP") {
  return "|RECORD=Track|" + head + "INDEXFORSAVE=0|SELECTION=TRUE|LAYER=" + layer +
         "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|X1=1000mil|Y1=2000mil|X2=1500mil"
         "|Y2=2000mil|WIDTH=10mil|SUBPOLYINDEX=0\r\n";
}

const std::string kBoardRecord =
    "|RECORD=Board|KIND=Protel_Advanced_PCB|KIND0=0|VX0=1000mil|VY0=1000mil|CX0=0mil|CY0=0mil|SA0= 0|EA0= 0"
    "|R0=0mil\r\n";

using PcbDocImportTest = test::ExchangeImportTest;

// One file with a record of each sort, followed to where each ends up: in the component, free on
// the board, or not read at all.
TEST_F(PcbDocImportTest, ReadsComponentsPartsTextsAndNets) {
  // A board that already holds a component: parts go to the imported one.
  board.components.push_back(std::make_unique<Component>());
  // The component takes the first track, U1, 74HC00 and pin. The bottom track, the text "free" and
  // the keepout track stay free. The track of a polygon, the polygon itself and the record headed
  // by a lower-case "record" leave nothing on the board.
  const std::string file = kBoardRecord + NetRecord(0, "GND") + NetRecord(1, "VCC") +
                           ComponentRecord("BOTTOM", "1000mm", "SOIC8") + TrackRecord("COMPONENT=0|NET=1|") +
                           TextRecord("COMPONENT=0|DESIGNATOR=True|", "U1") +
                           TextRecord("COMPONENT=0|COMMENT=True|", "74HC00") + TextRecord("COMPONENT=0|", "pin") +
                           TrackRecord("NET=0|", "BOTTOM") + TextRecord("", "free") +
                           TrackRecord("POLYGON=0|") + "|RECORD=Polygon|LAYER=TOP\r\n" +
                           "|record=Track|LAYER=TOP|X1=0mil|Y1=0mil|X2=5mil|Y2=0mil|WIDTH=1mil\r\n" +
                           TrackRecord("COMPONENT=-1|", "KEEPOUT") + TrackRecord("");  // no CR LF: not read
  // Takes the two characters CR LF off the last track. Were that track read, it would be a fourth
  // free element and the count below would fail.
  ImportFile(file.substr(0, file.size() - 2));

  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));
  ASSERT_EQ(board.components.size(), 2u);
  // COMPONENT=0 is the ID given in the file, not an index into the board's list; taken as an
  // index, it would have put the parts in this older component.
  EXPECT_TRUE(board.components[0]->children.empty());
  const Component& c = *board.components[1];
  EXPECT_TRUE(c.IsLive());
  EXPECT_NE(c.GetId(), 0);
  EXPECT_EQ(c.patternName, "SOIC8");
  EXPECT_EQ(c.properties.side, 16);
  // 1000 mm is 1000 / 0.0254, about 39370.08 mil. The division is not exact in binary, hence a
  // tolerance here and an exact compare for Y, which is already in mil.
  EXPECT_NEAR(c.properties.origin.x, 1000 / 0.0254, 1e-6);  // X in mm
  EXPECT_DOUBLE_EQ(c.properties.origin.y, 2000);
  EXPECT_DOUBLE_EQ(c.properties.rotation, 90);
  EXPECT_EQ(c.properties.designatorShown, 1);
  EXPECT_EQ(c.properties.commentShown, 0);
  EXPECT_EQ(c.designator.GetText(), "U1");
  EXPECT_EQ(c.designator.GetId(), kPartDesignator);
  EXPECT_EQ(c.comment.GetText(), "74HC00");
  // The designator and the comment have members of their own, so the children are just the track
  // and the plain text, in file order.
  ASSERT_EQ(c.children.size(), 2u);
  EXPECT_EQ(c.children[0]->GetNetName(), "VCC");
  EXPECT_EQ(static_cast<const Text&>(*c.children[1]).GetText(), "pin");

  ASSERT_EQ(Live(16).size(), 1u);
  EXPECT_EQ(Live(16)[0]->GetNetName(), "GND");
  ASSERT_EQ(Live(17).size(), 1u);
  EXPECT_EQ(static_cast<const Text&>(*Live(17)[0]).GetText(), "free");
  EXPECT_EQ(Live(28).size(), 1u);  // component -1 is no component: free
  // The three are the elements on layers 16, 17 and 28; the component's own track and text are not
  // counted here.
  EXPECT_EQ(LiveCount(), 3);
  EXPECT_EQ(board.modified, 1);
}

// "TOP SIDE" is no layer name, so component A is refused and B, with ID 1, becomes the first on
// the board. If parts were matched by position, COMPONENT=0 would now reach B, and A1 would
// replace B1 as its designator.
TEST_F(PcbDocImportTest, ARefusedComponentShiftsNothing) {
  // Parts name their component by its ID; those of the refused one stay free.
  const std::string file = ComponentRecord("TOP SIDE", "0mil", "A", 0) + ComponentRecord("TOP", "0mil", "B", 1) +
                           TextRecord("COMPONENT=1|DESIGNATOR=True|", "B1") + TrackRecord("COMPONENT=1|") +
                           TextRecord("COMPONENT=0|DESIGNATOR=True|", "A1") + TrackRecord("COMPONENT=0|");
  board.ImportProtelPcbDoc(file);
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_EQ(board.components[0]->patternName, "B");
  EXPECT_EQ(board.components[0]->designator.GetText(), "B1");
  EXPECT_EQ(board.components[0]->children.size(), 1u);
  EXPECT_EQ(Live(1).size(), 1u);
  ASSERT_EQ(Live(17).size(), 1u);
  EXPECT_EQ(static_cast<const Text&>(*Live(17)[0]).GetText(), "A1");
}

// A has a track but no designator, B a designator but no part, and C has both, so C alone stays.
// A's track goes with it: unlike the parts of a refused component, it is not left free, hence the
// live count of 0.
TEST_F(PcbDocImportTest, ComponentsWithoutPartsOrDesignatorAreDropped) {
  board.ImportProtelPcbDoc(ComponentRecord("TOP", "0mil", "A", 0) + TrackRecord("COMPONENT=0|") +
                           ComponentRecord("TOP", "0mil", "B", 1) + TextRecord("COMPONENT=1|DESIGNATOR=True|", "B1") +
                           ComponentRecord("TOP", "0mil", "C", 2) + TextRecord("COMPONENT=2|DESIGNATOR=True|", "C1") +
                           TrackRecord("COMPONENT=2|"));
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_EQ(board.components[0]->patternName, "C");
  EXPECT_EQ(LiveCount(), 0);
}

// The first track names net 0 before the record that defines it, so links can't be settled while
// reading top to bottom. A net record with just ID and NAME is enough. substr(11) cuts
// "|RECORD=Net" off the last one to give it a lower-case head, and LOW is then missing from the
// net names.
TEST_F(PcbDocImportTest, NetRecordsLinkRecordsBeforeAndAfterThem) {
  board.ImportProtelPcbDoc(TrackRecord("NET=0|") + NetRecord(0, "GND") + TrackRecord("NET=1|") +
                           "|RECORD=Net|ID=1|NAME=SHORT\r\n" + "|record=net" + NetRecord(2, "LOW").substr(11));
  ASSERT_EQ(Live(1).size(), 2u);
  EXPECT_EQ(Live(1)[0]->GetNetName(), "GND");
  EXPECT_EQ(Live(1)[1]->GetNetName(), "SHORT");
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "SHORT"}));
}

// Cuts the file after every possible byte, so a record may end inside a key, a number or its CR
// LF. No cut may yield more than the whole file does: one component, one free text and one free
// track.
TEST_F(PcbDocImportTest, CutFilesNeverReadPastTheirEnd) {
  const std::string file = NetRecord(0, "GND") + ComponentRecord("TOP", "0mil", "A") +
                           TrackRecord("COMPONENT=0|NET=0|") + TextRecord("COMPONENT=0|DESIGNATOR=True|", "U1") +
                           TextRecord("", "T") + TrackRecord("");
  for (std::size_t size = 0; size <= file.size(); ++size) {
    // An import adds to what the board and the global net table hold, so both start empty for each
    // cut; otherwise the counts would pile up from run to run.
    BoardDocument fresh;
    board = std::move(fresh);
    gNetTable = NetTable{};
    board.ImportProtelPcbDoc(file.substr(0, size));
    ASSERT_LE(LiveCount(), 2) << size;
    ASSERT_LE(board.components.size(), 1u) << size;
  }
  // The last pass had size equal to file.size(), so this checks the uncut file and shows that the
  // limits above can be reached.
  EXPECT_EQ(LiveCount(), 2);
}

// A text whose record has no TrueType or inverted fields is a plain one, not
// a copy of the TrueType, inverted comment read before it.
TEST_F(PcbDocImportTest, EachTextTakesItsOwnTrueTypeAndInvertedSettings) {
  // Sets every TrueType and inverted field to something other than its default, so that any value
  // carried over into the next text shows up in the checks below.
  const std::string comment =
      "|RECORD=Text|COMPONENT=0|COMMENT=True|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE"
      "|X=1000mil|Y=2200mil|HEIGHT=60mil|FONT=DEFAULT|TEXT=10k|WIDTH=10mil|USETTFONTS=TRUE|BOLD=TRUE|ITALIC=TRUE"
      "|INVERTED=TRUE|FONTNAME=Arial|INVERTEDTTTEXTBORDER=5mil|USEINVERTEDRECTANGLE=TRUE|INVRECTWIDTH=100mil"
      "|INVRECTHEIGHT=50mil|TTFINVERTEDTEXTJUSTIFY=3|TTFOFFSETFROMINVERTEDRECT=2mil\r\n";
  const std::string plain =
      "|RECORD=Text|INDEXFORSAVE=1|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=3000mil|Y=3000mil"
      "|HEIGHT=60mil|FONT=DEFAULT|TEXT=REV2|WIDTH=10mil\r\n";
  const ImportSkips skips = ImportPcbDocText(
      board, ComponentRecord("TOP", "0mil", "R0603") + TrackRecord("COMPONENT=0|") +
                 TextRecord("COMPONENT=0|DESIGNATOR=True|", "R1") + comment + plain);
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_EQ(board.components[0]->comment.record.useTrueType, 1);
  EXPECT_EQ(board.components[0]->comment.record.trueTypeFont.fontName, "Arial");

  ASSERT_EQ(Live(17).size(), 1u);
  const Text& text = static_cast<const Text&>(*Live(17)[0]);
  // Needs the drelk:: prefix, since the helper function TextRecord above hides the type of the
  // same name.
  const drelk::TextRecord& r = text.record;
  EXPECT_EQ(r.text, "REV2");
  EXPECT_EQ(r.useTrueType, 0);
  // A text without TrueType is laid out in strokes; an empty list would mean it was still treated
  // as TrueType.
  EXPECT_FALSE(text.strokes.empty());
  EXPECT_EQ(r.trueTypeFont.fontName, "");
  EXPECT_EQ(r.trueTypeFont.bold, 0);
  EXPECT_EQ(r.trueTypeFont.italic, 0);
  EXPECT_EQ(r.inverted, 0);
  EXPECT_EQ(r.invertedRect.useRectangle, 0);
  EXPECT_DOUBLE_EQ(r.invertedRect.border, 0);
  EXPECT_DOUBLE_EQ(r.invertedRect.width, 0);
  EXPECT_DOUBLE_EQ(r.invertedRect.height, 0);
  EXPECT_EQ(r.invertedRect.justify, 0);
  EXPECT_DOUBLE_EQ(r.invertedRect.offset, 0);
  EXPECT_EQ(skips.Total(), 1) << skips.Message();  // the comment is the one TrueType text
}

// A text the file puts on a layer the board does not use yet switches it on,
// as a track there does: kept on a layer not in use, it would never be drawn.
TEST_F(PcbDocImportTest, ATextOnAMidLayerTheBoardDoesNotUseYetIsDrawn) {
  // Mid layer 1 has to be off at the start, or the check at the end would pass without the import
  // doing anything.
  ASSERT_EQ(IsLayerEnabled(2, 0), 0);
  ImportPcbDocText(board, TextRecord("", "MID", "MID1"));
  ASSERT_EQ(Live(2).size(), 1u);
  EXPECT_EQ(IsLayerDrawable(2), 1);
}

// Calls FromPcbDocRecord on one record at a time, without the import around it, so that the return
// code and the component number can be checked directly.
class PcbDocRecordReadersTest : public test::AsciiRecordsTest {};

// The reader returns 0 for a free text, 1 for a part of a component, 2 for a designator, 3 for a
// comment and -1 for a record it refuses. The component number comes back as the file's ID plus
// one.
TEST_F(PcbDocRecordReadersTest, TextKindsAndFields) {
  struct Case {
    std::string head;
    int kind;
    int component;
  };
  // COMPONENT=2 gives 3, -1 gives 0, and x, which is no number, counts as 0 and gives 1. COMPONENT
  // sets the kind back to 1, so a DESIGNATOR before it is lost. DESIGNATOR needs the exact
  // spelling "True"; "TRUE" leaves the text an ordinary part.
  const Case cases[] = {
      {"", 0, -5},
      {"COMPONENT=2|", 1, 3},
      {"COMPONENT=2|DESIGNATOR=True|", 2, 3},
      {"COMPONENT=2|COMMENT=True|", 3, 3},
      {"DESIGNATOR=True|COMPONENT=2|", 1, 3},  // the later field wins
      {"COMPONENT=2|COMMENT=True|DESIGNATOR=True|", 2, 3},  // both: the designator
      {"COMPONENT=2|DESIGNATOR=True|COMMENT=True|", 2, 3},
      {"COMPONENT=2|DESIGNATOR=TRUE|", 1, 3},
      {"COMPONENT=x|", 1, 1},
      {"COMPONENT=-1|", 1, 0},
  };
  for (const Case& c : cases) {
    Text text;
    text.Clear();
    // A value no case can produce, so the first case shows that the reader leaves the number alone
    // when there is no COMPONENT field.
    int component = -5;
    EXPECT_EQ(text.FromPcbDocRecord(test::PcbDocLine(TextRecord(c.head, "A")), component), c.kind) << c.head;
    EXPECT_EQ(component, c.component) << c.head;
    EXPECT_TRUE(text.IsLive());
  }

  Text text;
  text.Clear();
  int component = 0;
  // Mixes units, letter case and flag spellings on purpose: X=25.4mm must come out as 1000 mil,
  // and MIRROR=true and USETTFONTS=1 both count as set. The text goes in as GBK and is expected
  // back as UTF-8.
  const std::string line =
      "|RECORD=Text|LAYER=BottomOverlay|ROTATION=45.5|X=25.4mm|Y=-3mil|HEIGHT=20mil|FONT=SERIF|MIRROR=true"
      "|TEXT=" + Utf8ToGbk("名字") +
      "|WIDTH=2mil|USETTFONTS=1|BOLD=TRUE|ITALIC=True|INVERTED=TRUE|FONTNAME=Arial|INVERTEDTTTEXTBORDER=5mil"
      "|USEINVERTEDRECTANGLE=TRUE|INVRECTWIDTH=100mil|INVRECTHEIGHT=50mil|TTFINVERTEDTEXTJUSTIFY=3"
      "|TTFOFFSETFROMINVERTEDRECT=2.5mil";
  ASSERT_EQ(text.FromPcbDocRecord(line, component), 0);
  const drelk::TextRecord r = text.GetTextRecord();
  ExpectPoint(text.position, {1000, -3});
  EXPECT_EQ(text.GetLayer(), 18);
  EXPECT_EQ(r.layer, 18);
  EXPECT_DOUBLE_EQ(r.rotation, 45.5);
  EXPECT_DOUBLE_EQ(r.height, 20);
  EXPECT_EQ(r.fontKind, 3);
  EXPECT_EQ(r.mirror, 1);
  EXPECT_EQ(r.text, "名字");
  EXPECT_DOUBLE_EQ(r.strokeWidth, 2);
  EXPECT_EQ(r.useTrueType, 1);
  EXPECT_TRUE(text.strokes.empty());  // a TrueType text is not laid out in strokes
  EXPECT_EQ(r.trueTypeFont.bold, 1);
  EXPECT_EQ(r.trueTypeFont.italic, 1);
  EXPECT_EQ(r.trueTypeFont.fontName, "Arial");
  EXPECT_EQ(r.inverted, 1);
  EXPECT_DOUBLE_EQ(r.invertedRect.border, 5);
  EXPECT_EQ(r.invertedRect.useRectangle, 1);
  EXPECT_DOUBLE_EQ(r.invertedRect.width, 100);
  EXPECT_DOUBLE_EQ(r.invertedRect.height, 50);
  EXPECT_EQ(r.invertedRect.justify, 3);
  EXPECT_DOUBLE_EQ(r.invertedRect.offset, 2.5);

  // Font names are matched with their case: "sansserif" falls back to kind 1 just like DEFAULT or
  // an unknown name, while SANSSERIF gives 2.
  for (const std::string& font : std::vector<std::string>{"SANSSERIF", "sansserif", "DEFAULT", "x"}) {
    Text t;
    t.Clear();
    ASSERT_EQ(t.FromPcbDocRecord("|RECORD=Text|LAYER=TOP|FONT=" + font, component), 0);
    EXPECT_EQ(t.GetTextRecord().fontKind, font == "SANSSERIF" ? 2 : 1) << font;
  }
  // Refused in turn for an unknown layer, no RECORD field, another kind of record and an empty
  // line. A refused text must not be live, or it would pass for an element of the board.
  for (const std::string& bad : std::vector<std::string>{"|RECORD=Text|LAYER=TOP SIDE|TEXT=A", "|LAYER=TOP|TEXT=A",
                                                         "|RECORD=Track|LAYER=TOP", ""}) {
    Text t;
    t.Clear();
    EXPECT_EQ(t.FromPcbDocRecord(bad, component), -1) << bad;
    EXPECT_FALSE(t.IsLive());
  }
}

TEST_F(PcbDocRecordReadersTest, ComponentRecord) {
  Component c;
  c.Clear();
  ASSERT_EQ(c.FromPcbDocRecord(test::PcbDocLine(ComponentRecord("MID1", "12.5mil", "名"))), 0);
  EXPECT_EQ(c.properties.side, 2);
  EXPECT_DOUBLE_EQ(c.properties.origin.x, 12.5);
  // TOPLAYER is refused although TOP is a layer: the name has to match as a whole. The other two
  // have no RECORD field to mark them as components.
  for (const std::string& bad : std::vector<std::string>{ComponentRecord("TOPLAYER", "0", "A"),
                                                         "|LAYER=TOP|X=0", ""}) {
    Component other;
    other.Clear();
    EXPECT_EQ(other.FromPcbDocRecord(test::PcbDocLine(bad)), -1) << bad;
  }
}

// True is the whole word in any letter case, or exactly "1". A trailing space, "11" or a cut word
// reads as false rather than as an error.
TEST_F(PcbDocRecordReadersTest, BooleansAndLayerNames) {
  for (const char* yes : {"TRUE", "true", "True", "1"}) EXPECT_EQ(ParseProtelBool(yes), 1) << yes;
  for (const char* no : {"FALSE", "0", "", "yes", "TRUE ", "11", "TRU"}) EXPECT_EQ(ParseProtelBool(no), 0) << no;
  EXPECT_EQ(FormatProtelBool(5), "TRUE");
  EXPECT_EQ(FormatProtelBool(0), "FALSE");
  // Letter case does not matter but spaces do: DRILLDRAWING is 33, while "Drill Drawing" gives 0,
  // the result for a name that is no layer.
  EXPECT_EQ(ParseProtelLayerName("topsolder"), 21);
  EXPECT_EQ(ParseProtelLayerName("MECHANICAL1"), 29);
  EXPECT_EQ(ParseProtelLayerName("DRILLDRAWING"), 33);
  EXPECT_EQ(ParseProtelLayerName("Drill Drawing"), 0);
}

// A file that gives a pad a hole beyond its land (a slot 40 long in a land
// 33 high, a round hole wider than its land): the hole is kept inside the
// land and the import says so of each.
TEST_F(PcbDocImportTest, APadHoleBeyondItsLandIsCutToItAndSaid) {
  // Left without a line end so that each use can add its own hole fields and close the record.
  const std::string pad = "|RECORD=Pad|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|NAME=1|X=1000mil|Y=1000mil"
                          "|XSIZE=58mil|YSIZE=33mil|SHAPE=RECTANGLE|ROTATION= 30|PADMODE=0";
  const ImportSkips skips =
      ImportPcbDocText(board, kBoardRecord + pad + "|HOLESIZE=20mil|HOLETYPE=2|HOLEWIDTH=40mil\r\n" + pad +
                                  "|HOLESIZE=45mil|HOLETYPE=0\r\n");
  ASSERT_EQ(Live(34).size(), 2u);
  const PadRecord slot = static_cast<const Pad&>(*Live(34)[0]).record;
  EXPECT_DOUBLE_EQ(slot.holeSize, 20);
  // The slot was 40 long and is cut to 33, the shorter side of the 58 by 33 land; its width of 20
  // already fits and stays. The round hole below goes from 45 to 33 by the same limit.
  EXPECT_DOUBLE_EQ(slot.slotLength, 33);
  const PadRecord round = static_cast<const Pad&>(*Live(34)[1]).record;
  EXPECT_DOUBLE_EQ(round.holeSize, 33);
  EXPECT_NE(skips.Message().find(kPadHoleCutToLand), std::string::npos) << skips.Message();
  // Both pads were cut, so the message has to count two, not just name the reason once.
  EXPECT_NE(skips.Message().find("2 个"), std::string::npos) << skips.Message();
}

}  // namespace
}  // namespace drelk
