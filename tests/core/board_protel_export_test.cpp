/*
 * Compares the board's two Protel exports, the 2.80 text file and the PCB ASCII records, character
 * by character with expected text. The tests put elements straight into the layer lists of a board
 * of their own, then export through a file handle whose written content comes back as a string.
 * Nets come from the global net table, which is emptied before a test. Since whole files are
 * compared, the expected strings also fix record order, counts, number formats and line ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "tests/elements/ascii_records_fixture.h"

namespace drelk {
namespace {

using test::WrittenText;

// Stands for the classes whose exchange records are written elsewhere (texts,
// pours): writes its tag and what the export handed it.
class TaggedElement : public Element {
 public:
  // The kind decides how the export treats the element: "PG" gets a running number, "FS" is
  // counted as a text. The identity starts with id 0.
  TaggedElement(std::string tag, const std::string& kind, int layer) : tag_(std::move(tag)) {
    SetIdentity(0, layer, kind);
    SetFlags(1);
  }
  std::unique_ptr<Element> Copy() const override { return std::make_unique<TaggedElement>(*this); }
  void ToProtel28Record(int file, int componentFlag, const std::string& numberText, int) override {
    // The brackets make an empty number text visible, as in "FS-a 0 []".
    WrittenLine(file, tag_ + " " + std::to_string(componentFlag) + " [" + numberText + "]");
  }
  void ToPcbDocRecord(int file, int componentIndex, int childFlag, const std::string& extraText, int) override {
    // Component index and child flag are written side by side, then the extra text: 0, 0 and
    // "POLYGON=0|" give "|PG-a|00POLYGON=0|".
    WrittenLine(file, "|" + tag_ + "|" + std::to_string(componentIndex) + std::to_string(childFlag) + extraText);
  }

 private:
  static void WrittenLine(int file, const std::string& line) { WriteFileBytes(file, line + "\r\n"); }
  std::string tag_;
};

// Even without elements the file has its header, a line of ten counts and the DEFAULTS block;
// nothing, not even a line end, follows ENDPCB.
constexpr const char* kEmpty28 = "PCB FILE 6 VERSION 2.80\r\n0 0 0 0 0 0 0 0 0 0\r\nDEFAULTS\r\n5 5\r\nENDPCB";

// Written even for an empty board. Five corners form a closed rectangle of 6000 by 4000 mil:
// (1000, 1000), (7000, 1000), (7000, 5000), (1000, 5000), then the first corner again.
constexpr const char* kBoardRecord =
    "|RECORD=Board|KIND=Protel_Advanced_PCB|KIND0=0|VX0=1000mil|VY0=1000mil|CX0=0mil|CY0=0mil|SA0= 0"
    "|EA0= 0|R0=0mil|KIND1=0|VX1=7000mil|VY1=1000mil|CX1=0mil|CY1=0mil|SA1= 0|EA1= 0|R1=0mil|KIND2=0"
    "|VX2=7000mil|VY2=5000mil|CX2=0mil|CY2=0mil|SA2= 0|EA2= 0|R2=0mil|KIND3=0|VX3=1000mil|VY3=5000mil"
    "|CX3=0mil|CY3=0mil|SA3= 0|EA3= 0|R3=0mil|KIND4=0|VX4=1000mil|VY4=1000mil|CX4=0mil|CY4=0mil|SA4= 0"
    "|EA4= 0|R4=0mil\r\n";

class BoardProtelExportTest : public test::AsciiRecordsTest {
 protected:
  void SetUp() override {
    AsciiRecordsTest::SetUp();
    // The table is global, and nets left by another test would appear in the exported text.
    gNetTable = NetTable{};
  }
  template <class T>
  T& Add(std::unique_ptr<T> element) {
    // Taken before ownership moves to the layer list. The element itself stays where it is on the
    // heap, so the reference remains valid when the list grows.
    T& stored = *element;
    board.layers[element->GetLayer() - 1].elements.push_back(std::move(element));
    return stored;
  }
  // One mil long and one mil wide, so the x passed in is what tells the tracks apart in the
  // output.
  Track& AddTrack(double x, int layer) {
    auto track = std::make_unique<Track>();
    track->Clear();
    EXPECT_EQ(track->SetUp({x, 0}, {x + 1, 0}, 1, layer), 1);
    return Add(std::move(track));
  }
  std::string Export28() {
    return WrittenText([&](int file) { board.ExportProtel28(file); });
  }
  std::string ExportPcbDoc() {
    return WrittenText([&](int file) { board.ExportProtelPcbDoc(file); });
  }
  BoardDocument board;
};

TEST_F(BoardProtelExportTest, EmptyBoard) {
  EXPECT_EQ(Export28(), kEmpty28);
  const std::string pcbDoc = ExportPcbDoc();
  EXPECT_EQ(pcbDoc.size(), 400u);
  EXPECT_EQ(pcbDoc, kBoardRecord);
  // Exporting only reads the board and must not mark it as changed.
  EXPECT_EQ(board.IsModified(), 0);
}

TEST_F(BoardProtelExportTest, Protel28CountsOrderAndNets) {
  gNetTable.AddNet("GND");
  auto via = std::make_unique<Via>();
  via->Clear();
  ASSERT_EQ(via->SetUp({5, 6}, ViaRecord{40, 20, 1, 16, {}}, 1), 1);
  via->SetNetById(1);
  Add(std::move(via));
  AddTrack(3, 33);
  AddTrack(1, 1).SetNetById(1);
  auto arc = std::make_unique<Arc>();
  arc->Clear();
  ASSERT_EQ(arc->SetUp({0, 0}, 1, 1, 5, 0, 90), 1);
  // A cleared element stays in its layer list but is neither counted nor written.
  arc->MarkCleared();
  Add(std::move(arc));

  // The counts line holds 2 tracks in second place and 1 via in sixth. Lengths are written in
  // thousandths of a mil, so x = 1 becomes 1000. The layer 1 track comes before the layer 33 one
  // although it was added later, and its tenth number is 1 for the net where the other has 0.
  EXPECT_EQ(Export28(),
            "PCB FILE 6 VERSION 2.80\r\n"
            "0 2 0 0 0 1 0 0 0 0\r\n"
            "FT\r\n0 0 1000 0 2000 0 1000 1 0 1 0\r\n 0 0 1 0 0\r\n"
            "FT\r\n0 0 3000 0 4000 0 1000 33 0 0 0\r\n 0 0 1 0 0\r\n"
            "FV\r\n0 0 5000 6000 40000 20000 0 0 1 0 0 0 1 0 0 1 16\r\n"
            "NETDEF\r\nGND\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n"
            "DEFAULTS\r\n5 5\r\nENDPCB");
}

TEST_F(BoardProtelExportTest, PoursAreNumberedAndTextsCounted) {
  Add(std::make_unique<TaggedElement>("PG-a", "PG", 1));
  AddTrack(0, 1);
  Add(std::make_unique<TaggedElement>("PG-b", "PG", 2));
  Add(std::make_unique<TaggedElement>("FS-a", "FS", 17));
  Add(std::make_unique<TaggedElement>("PG-c", "PG", 16));
  // Cleared below, so the text count in the last place stays at 1.
  auto hidden = std::make_unique<TaggedElement>("FS-hidden", "FS", 18);
  hidden->MarkCleared();
  Add(std::move(hidden));

  // Pours are numbered from 1 across the layers: 1, 2 and 16 give [1], [2] and [3]. The text on
  // layer 17 comes after the pour on layer 16 although it was added earlier, and it gets no
  // number. The counts line shows one track and one text; the pours do not appear in it.
  EXPECT_EQ(Export28(),
            "PCB FILE 6 VERSION 2.80\r\n"
            "0 1 0 0 0 0 0 0 0 1\r\n"
            "PG-a 0 [1]\r\n"
            "FT\r\n0 0 0 0 1000 0 1000 1 0 0 0\r\n 0 0 1 0 0\r\n"
            "PG-b 0 [2]\r\n"
            "PG-c 0 [3]\r\n"
            "FS-a 0 []\r\n"
            "DEFAULTS\r\n5 5\r\nENDPCB");
  // The PCB ASCII export links each pour's tracks by its place among the
  // Polygon records, from 0.
  EXPECT_EQ(ExportPcbDoc(), std::string(kBoardRecord) +
                                "|PG-a|00POLYGON=0|\r\n"
                                "|RECORD=Track|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOP|LOCKED=FALSE"
                                "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|X1=0mil|Y1=0mil|X2=1mil|Y2=0mil"
                                "|WIDTH=1mil|SUBPOLYINDEX=0\r\n"
                                "|PG-b|00POLYGON=1|\r\n"
                                "|PG-c|00POLYGON=2|\r\n"
                                "|FS-a|00\r\n");
}

TEST_F(BoardProtelExportTest, PcbDocNetsComeRightAfterTheBoardRecord) {
  gNetTable.AddNet("GND");
  gNetTable.AddNet("VCC");
  AddTrack(1, 34).SetNetById(2);  // off copper: no net
  AddTrack(0, 1).SetNetById(2);
  Add(std::make_unique<TaggedElement>("FS-a", "FS", 17));

  // Nets count from 0 in this format, so net id 2 is written as ID=1 and as NET=1 on the layer 1
  // track. The track on layer 34 was added first but comes last, after the layer 17 text, and has
  // no NET field.
  EXPECT_EQ(ExportPcbDoc(),
            std::string(kBoardRecord) +
                "|RECORD=Net|ID=0|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
                "|USERROUTED=TRUE|UNIONINDEX=0|PRIMITIVELOCK=FALSE|NAME=GND|VISIBLE=TRUE|COLOR=7709086"
                "|LOOPREMOVAL=TRUE|OVERRIDECOLORFORDRAW=FALSE\r\n"
                "|RECORD=Net|ID=1|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
                "|USERROUTED=TRUE|UNIONINDEX=0|PRIMITIVELOCK=FALSE|NAME=VCC|VISIBLE=TRUE|COLOR=7709086"
                "|LOOPREMOVAL=TRUE|OVERRIDECOLORFORDRAW=FALSE\r\n"
                "|RECORD=Track|NET=1|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
                "|USERROUTED=TRUE|UNIONINDEX=0|X1=0mil|Y1=0mil|X2=1mil|Y2=0mil|WIDTH=1mil|SUBPOLYINDEX=0\r\n"
                "|FS-a|00\r\n"
                "|RECORD=Track|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=MultiLayer|LOCKED=FALSE"
                "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|X1=1mil|Y1=0mil|X2=2mil|Y2=0mil"
                "|WIDTH=1mil|SUBPOLYINDEX=0\r\n");
}

// Free texts travel in both exports as records of their own, written by
// hand here from the record tables.
TEST_F(BoardProtelExportTest, FreeTextsAreWrittenInBothFormats) {
  TextRecord plain;
  plain.text = "R1 x";
  plain.height = 60.0;
  plain.strokeWidth = 8.0;
  plain.layer = 1;
  plain.rotation = 90.0;
  plain.mirror = 1;
  plain.fontKind = 2;
  auto first = std::make_unique<Text>();
  ASSERT_EQ(first->SetUp({1000.5, 2000.25}, plain), 1);
  Add(std::move(first));
  // A copy of the first text, so height, stroke width and layer are shared and the fields set
  // below are the differences.
  TextRecord boxed = plain;
  boxed.text = "GND";
  boxed.mirror = 0;
  boxed.rotation = 0.0;
  boxed.fontKind = 1;
  boxed.useTrueType = 1;
  boxed.trueTypeFont = TrueTypeFontRecord{"Arial", 1, 0};
  boxed.inverted = 1;
  // In the PCB ASCII record these values come out in order as the border of 5, the use of the
  // rectangle, its width of 100 and height of 50, the justification 3 and the offset of 2.5.
  boxed.invertedRect = InvertedRectRecord{5.0, 1, 100.0, 50.0, 3, 2.5};
  auto second = std::make_unique<Text>();
  ASSERT_EQ(second->SetUp({10.0, 20.0}, boxed), 1);
  Add(std::move(second));
  auto hidden = std::make_unique<Text>();
  ASSERT_EQ(hidden->SetUp({0.0, 0.0}, plain), 1);
  hidden->MarkCleared();
  Add(std::move(hidden));

  // 1000.5 becomes 1000500, and the rotation is written with three decimals. Then come mirror,
  // font and layer: "1 2 1" for the first text, "0 1 1" for the second. The TrueType and inversion
  // settings leave no trace in this format, as both lines end alike. The cleared third text is
  // missing from the count of 2.
  EXPECT_EQ(Export28(),
            "PCB FILE 6 VERSION 2.80\r\n"
            "0 0 0 0 0 0 0 0 0 2\r\n"
            "FS\r\n0 0 1000500 2000250 60000 90.000 1 2 1 0 0 0 0 8000 1 0 0\r\nR1 x\r\n"
            "FS\r\n0 0 10000 20000 60000 0.000 0 1 1 0 0 0 0 8000 1 0 0\r\nGND\r\n"
            "DEFAULTS\r\n5 5\r\nENDPCB");
  // Here numbers keep their unit and drop trailing zeros, as in 1000.5mil and 60mil, and the font
  // kind is a word: 2 gives SANSSERIF and 1 gives DEFAULT. The TrueType and inversion fields are
  // present for the plain text too, filled with FALSE, zeros or an empty name.
  EXPECT_EQ(ExportPcbDoc(),
            std::string(kBoardRecord) +
                "|RECORD=Text|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|UNIONINDEX=0|ROTATION=90"
                "|X=1000.5mil|Y=2000.25mil|HEIGHT=60mil|FONT=SANSSERIF|MIRROR=TRUE|TEXT=R1 x|WIDTH=8mil"
                "|USETTFONTS=FALSE|BOLD=FALSE|ITALIC=FALSE|INVERTED=FALSE|FONTNAME=|INVERTEDTTTEXTBORDER=0mil"
                "|USEINVERTEDRECTANGLE=FALSE|INVRECTWIDTH=0mil|INVRECTHEIGHT=0mil|TTFINVERTEDTEXTJUSTIFY=0"
                "|TTFOFFSETFROMINVERTEDRECT=0mil|TEXTKIND=0\r\n"
                "|RECORD=Text|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|UNIONINDEX=0|ROTATION=0"
                "|X=10mil|Y=20mil|HEIGHT=60mil|FONT=DEFAULT|MIRROR=FALSE|TEXT=GND|WIDTH=8mil"
                "|USETTFONTS=TRUE|BOLD=TRUE|ITALIC=FALSE|INVERTED=TRUE|FONTNAME=Arial|INVERTEDTTTEXTBORDER=5mil"
                "|USEINVERTEDRECTANGLE=TRUE|INVRECTWIDTH=100mil|INVRECTHEIGHT=50mil|TTFINVERTEDTEXTJUSTIFY=3"
                "|TTFOFFSETFROMINVERTEDRECT=2.5mil|TEXTKIND=1\r\n");
}

}  // namespace
}  // namespace drelk
