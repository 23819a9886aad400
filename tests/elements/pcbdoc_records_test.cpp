/*
 * Checks how tracks, arcs, vias, fills and pads are written as "|KEY=value" lines for PCB ASCII
 * files and read back, with some arcs and pads also passed through the 2.80 format. Some tests
 * compare a written line with its full expected text, some feed hand-made lines to the readers,
 * and others export an element, read it into a cleared one and compare the two. Net numbers go
 * through the global gNetTable, so a written NET value depends on the table at that moment.
 * Component and polygon numbers are zero-based in a line and one-based in memory, where 0 means
 * none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/text_codec.h"
#include "tests/elements/ascii_records_fixture.h"

namespace drelk {
namespace {

using test::AsciiRecordsTest;
using test::PcbDocLine;
using test::WrittenText;

// Captures the one line that an element writes, its closing "\r\n" included. componentIndex is
// one-based: 0 leaves the COMPONENT pair out, and 3 writes "COMPONENT=2". The extra text goes in
// after that pair and before INDEXFORSAVE, so it has to bring its own closing "|".
std::string PcbDocOf(Element& element, int componentIndex = 0, const std::string& extra = "") {
  return WrittenText([&](int file) { element.ToPcbDocRecord(file, componentIndex, 0, extra); });
}

// Uses EXPECT_EQ because the ASSERT macros of GoogleTest return without a value and so cannot
// stand in a function that returns a Track. A failed SetUp is therefore reported, but the caller
// still gets the track.
Track MakeTrack(Point a, Point b, double width, int layer = 1) {
  Track track;
  track.Clear();
  EXPECT_EQ(track.SetUp(a, b, width, layer), 1);
  return track;
}

// Reads a track line into a cleared track; result, polygon and component index.
struct TrackRead {
  int result;
  int polygon;
  int component;
};
// Both indices start at 5 so that an expected 0 shows the reader has reset them, which it must do
// even for a line it refuses. The Clear lets one Track be used for several lines without values
// left from the line before.
TrackRead ReadTrack(Track& track, const std::string& line) {
  track.Clear();
  int polygon = 5;
  int component = 5;
  const int result = track.FromPcbDocRecord(line, polygon, 0, component, 0);
  return {result, polygon, component};
}

// Adds nothing to the base fixture but a suite name of its own. The tests below use net ids 3, 5,
// 6 and 7 without adding them, so they rely on the base fixture having filled gNetTable before
// each test.
class PcbDocRecordsTest : public AsciiRecordsTest {};

TEST_F(PcbDocRecordsTest, TrackLineAsTheFormatGivesIt) {
  Track track = MakeTrack({1000, 2000}, {1500.25, 2000}, 10);
  // The id is not what gets written: NET holds the position of the net among the Net records. With
  // the fixture's table, ids 7, 5, 6 and 3 stand at positions 0, 1, 2 and 3, as GND, A, B and VCC.
  track.SetNetById(3);  // VCC: the fourth Net record, "ID=3"
  EXPECT_EQ(PcbDocOf(track),
            "|RECORD=Track|NET=3|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
            "|USERROUTED=TRUE|UNIONINDEX=0|X1=1000mil|Y1=2000mil|X2=1500.25mil|Y2=2000mil|WIDTH=10mil"
            "|SUBPOLYINDEX=0\r\n");

  // A child of the first component, thirteen digits, no net, the extra text.
  Track child = MakeTrack({1.0 / 3.0, -2}, {1e-5, 123456789012.5}, 0.5, 29);
  EXPECT_EQ(PcbDocOf(child, 1, "DESIGNATOR=True|"),
            "|RECORD=Track|COMPONENT=0|DESIGNATOR=True|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=MECHANICAL1"
            "|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|X1=0.3333333333333mil"
            "|Y1=-2mil|X2=1e-05mil|Y2=123456789012.5mil|WIDTH=0.5mil|SUBPOLYINDEX=0\r\n");
}

// One full line for each remaining class, to pin the order of the pairs and the number formats.
// Lengths carry "mil", while angles have a blank after the equals sign and no unit.
TEST_F(PcbDocRecordsTest, RecordsOfTheOtherClasses) {
  Arc arc;
  arc.Clear();
  ASSERT_EQ(arc.SetUp({50, 60.5}, 8, 16, 25, 30, 200.125), 1);
  arc.SetNetById(7);  // GND, first: "NET=0"
  EXPECT_EQ(PcbDocOf(arc, 3),
            "|RECORD=Arc|COMPONENT=2|NET=0|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=BOTTOM|LOCKED=FALSE"
            "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|LOCATION.X=50mil|LOCATION.Y=60.5mil"
            "|RADIUS=25mil|STARTANGLE= 30|ENDANGLE= 200.125|WIDTH=8mil|SUBPOLYINDEX=0\r\n");

  Via via;
  via.Clear();
  // The span is given as layer numbers 2 and 15 and written by name, as MID1 and MID14. The LAYER
  // pair says MULTILAYER whatever the span. No net was set, so the line has no NET pair.
  ASSERT_EQ(via.SetUp({1, 2}, ViaRecord{40, 20, 2, 15, {}}, 1), 1);
  EXPECT_EQ(PcbDocOf(via),
            "|RECORD=Via|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|USERROUTED=TRUE"
            "|UNIONINDEX=0|X=1mil|Y=2mil|DIAMETER=40mil|HOLESIZE=20mil|STARTLAYER=MID1|ENDLAYER=MID14"
            "|CCSV=0|CPLV=0|CCWV=0|CENV=0|CAGV=0|CPEV=0|CSEV=1|CPCV=0|CPRV=0|CSE=4mil\r\n");

  Fill fill;
  fill.Clear();
  // The corners are passed with the larger one first, yet X1 and Y1 come out as the smaller
  // values, 10 and 20: SetUp puts them in order.
  ASSERT_EQ(fill.SetUp({100, 50}, {10, 20}, 45, 21), 1);
  EXPECT_EQ(PcbDocOf(fill),
            "|RECORD=Fill|INDEXFORSAVE=0|SELECTION=TRUE|LAYER=TOPSOLDER|LOCKED=FALSE|POLYGONOUTLINE=FALSE"
            "|USERROUTED=TRUE|UNIONINDEX=0|X1=10mil|Y1=20mil|X2=100mil|Y2=50mil|ROTATION= 45\r\n");

  Pad pad;
  pad.Clear();
  PadSetUpOptions options;
  options.rotation = 30;
  // The name holds a "|" and a line break, both of which would break up the record. In NAME the
  // "|" becomes a blank and the "\r\n" pair becomes a single one, giving "A 1 2". WIDENAME keeps
  // the name whole as decimal character codes, where 124 is the "|" and 13,10 the line break.
  ASSERT_EQ(pad.SetUp({100, 200}, 30, 33, 60, 50, "4", "A|1\r\n2", options), 1);
  pad.SetNetById(5);
  std::string expected =
      "|RECORD=Pad|NET=1|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=DRILLDRAWING|LOCKED=FALSE"
      "|POLYGONOUTLINE=FALSE|USERROUTED=TRUE|UNIONINDEX=0|NAME=A 1 2|WIDENAME=65,124,49,13,10,50|X=100mil"
      "|Y=200mil|XSIZE=60mil"
      "|YSIZE=50mil|SHAPE=ROUNDEDRECTANGLE|HOLESIZE=30mil|ROTATION= 30|PLATED=TRUE|DAISYCHAIN=Load"
      "|CCSV=0|CPLV=0|CCWV=1|CENV=1|CAGV=1|CPEV=1|CSEV=1|CPCV=1|CPRV=1|CCW=10mil|CEN=4|CAG=10mil"
      "|CPE=0mil|CSE=4mil|CPC=20mil|CPR=20mil|PADMODE=0|SWAPID_PAD=|SWAPID_GATE=|&|0|SWAPPEDPADNAME="
      "|GATEID=0|OVERRIDEWITHV6_6SHAPES=FALSE|DRILLTYPE=0|HOLETYPE=0|HOLEWIDTH=0mil"
      "|HOLEROTATION= 0.00000000000000E+0000|";
  // The record carries an x and a y offset for 32 numbered entries, 0 to 31, even when all are
  // zero. PADJUMPERID closes the line after them, without a "|" behind it.
  for (const char* n : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                        "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29",
                        "30", "31"}) {
    expected += std::string("PADXOFFSET") + n + "=0mil|PADYOFFSET" + n + "=0mil|";
  }
  expected += "PADJUMPERID=0\r\n";
  EXPECT_EQ(PcbDocOf(pad), expected);

  // 亅 is 0x81 0x7C in GBK: its second byte would split the record. The
  // plain value holds none; the wide one holds the name whole.
  pad.SetName("亅1引");
  // In the plain value the whole two-byte character becomes one "?", not just its second byte,
  // while 引 stays as GBK. The wide value gives 20101 (U+4E85) for the replaced character, so it is
  // the one that still holds the full name.
  const std::string withName = PcbDocOf(pad);
  EXPECT_NE(withName.find("|NAME=?1" + Utf8ToGbk("引") + "|WIDENAME=20101,49,24341|X=100mil|"), std::string::npos);
}

TEST_F(PcbDocRecordsTest, ReaderResults) {
  const std::string body = "|LAYER=TOP|X1=1mil|Y1=2mil|X2=3mil|Y2=4mil|WIDTH=5mil";
  // The result is -1 for a refused line, 0 for a free element, 1 for a child of a component and 2
  // for a part of a polygon. The indices are the one-based values handed back, so "COMPONENT=4" is
  // expected as 5.
  struct Case {
    std::string line;
    int result;
    int polygon;
    int component;
  };
  // The third case has both a polygon and a component: the polygon decides the result, but both
  // indices are still handed back. The refused lines have a record name in the wrong case, an
  // unknown layer name, no layer, no record name, or no fields at all.
  const Case cases[] = {
      {"|RECORD=Track" + body, 0, 0, 0},
      {"|RECORD=Track|COMPONENT=0" + body, 1, 0, 1},
      {"|RECORD=Track|POLYGON=0|COMPONENT=4" + body, 2, 1, 5},
      {"|RECORD=Track|LAYER=top|X1=1mil", 0, 0, 0},  // names compare in any case
      {"|RECORD=track" + body, -1, 0, 0},            // the record name does not
      {"|RECORD=Track|LAYER=toplayer|X1=1mil", -1, 0, 0},
      {"|RECORD=Track|X1=1mil", -1, 0, 0},
      {body, -1, 0, 0},
      {"", -1, 0, 0},
      {"|||", -1, 0, 0},
  };
  for (const Case& c : cases) {
    Track track;
    const TrackRead read = ReadTrack(track, c.line);
    EXPECT_EQ(read.result, c.result) << c.line;
    EXPECT_EQ(read.polygon, c.polygon) << c.line;
    EXPECT_EQ(read.component, c.component) << c.line;
    // A fresh track is used for each case, so being live can only come from this read. A refused
    // line must leave the element not live.
    EXPECT_EQ(track.IsLive(), c.result >= 0) << c.line;
  }
  Track track;
  ASSERT_EQ(ReadTrack(track, "|RECORD=Track" + body).result, 0);
  EXPECT_DOUBLE_EQ(track.end.y, 4);
  EXPECT_DOUBLE_EQ(track.width, 5);
  // The bounds include half the width: the right end at 3 plus 5 / 2 gives 5.5. This also shows
  // that the reader works out the bounds and does not leave that to the caller.
  EXPECT_DOUBLE_EQ(track.bounds.max.x, 5.5);

  // A length without a unit is mil, whatever the user's unit.
  ASSERT_EQ(ReadTrack(track, "|RECORD=Track|LAYER=TOP|X1=100|X2=1mm").result, 0);
  EXPECT_DOUBLE_EQ(track.start.x, 100);
  EXPECT_NEAR(track.end.x, 1 / 0.0254, 1e-9);
  // The unit is a global setting, so the rest of this test runs with it at "mm". A bare "X1=100"
  // must still give 100 mil. X2 tries blanks around the value, a four-digit exponent and an
  // upper-case unit: 2.5E+0001 is 25.
  gSettings.unit = "mm";
  ASSERT_EQ(ReadTrack(track, "|RECORD=Track|LAYER=TOP|X1=100|X2= 2.5E+0001MIL |WIDTH=0.254mm").result, 0);
  EXPECT_DOUBLE_EQ(track.start.x, 100);
  EXPECT_DOUBLE_EQ(track.end.x, 25);
  EXPECT_NEAR(track.width, 10, 1e-9);

  // Vias need the start layer of their span; without a usable end layer
  // they end on the bottom layer. The other classes need their layer.
  Via via;
  int component = 0;
  const std::string viaBody = "|X=1mil|Y=2mil|DIAMETER=40mil|HOLESIZE=20mil";
  via.Clear();
  EXPECT_EQ(via.FromPcbDocRecord("|RECORD=Via" + viaBody + "|ENDLAYER=BOTTOM", component, 0), -1);
  EXPECT_FALSE(via.IsLive());
  // The first line names an end layer that does not exist, the second gives none; both end at 16,
  // the bottom layer. The LAYER pair in the second line does not stand in for the missing end
  // layer.
  for (const std::string& line : {"|RECORD=Via" + viaBody + "|STARTLAYER=TOP|ENDLAYER=MIDDLE",
                                  "|RECORD=Via" + viaBody + "|LAYER=TOP|STARTLAYER=TOP"}) {
    via.Clear();
    EXPECT_EQ(via.FromPcbDocRecord(line, component, 0), 0) << line;
    EXPECT_TRUE(via.IsLive());
    EXPECT_EQ(via.record.startLayer, 1);
    EXPECT_EQ(via.record.endLayer, 16);
  }
  via.Clear();
  // The span is given upside down, from BOTTOM (16) to mid2 (3), and is stored with the lower
  // number first, as 3 to 16. The via itself is on layer 34, the multilayer number, and
  // "COMPONENT=1" comes back as 2.
  ASSERT_EQ(via.FromPcbDocRecord("|RECORD=Via|COMPONENT=1" + viaBody + "|STARTLAYER=BOTTOM|ENDLAYER=mid2",
                                 component, 0),
            1);
  EXPECT_EQ(component, 2);
  EXPECT_EQ(via.GetLayer(), 34);
  EXPECT_EQ(via.record.startLayer, 3);
  EXPECT_EQ(via.record.endLayer, 16);
  Pad pad;
  pad.Clear();
  component = 0;
  EXPECT_EQ(pad.FromPcbDocRecord("|RECORD=Pad|NAME=1|X=1mil", component, 0), -1);
  Fill fill;
  fill.Clear();
  EXPECT_EQ(fill.FromPcbDocRecord("|RECORD=Fill|LAYER=NONE|X1=1mil", component, 0), -1);
  Arc arc;
  arc.Clear();
  int polygon = 0;
  EXPECT_EQ(arc.FromPcbDocRecord("|RECORD=Arc|POLYGON=2|LAYER=BOTTOM|RADIUS=5mil", polygon, 0, component, 0),
            2);
  EXPECT_EQ(polygon, 3);
}

// Equal angles could also mean an arc of no length, so the sweep is pinned at 360. The bounds
// reach the radius plus half the width, 50 + 5 = 55, from the centre, giving x from 45 to 155. The
// hit points lie on the four sides of the circle, which a short arc at 45 degrees would miss, and
// the centre must not hit.
TEST_F(PcbDocRecordsTest, AnArcWithEqualAnglesIsAWholeCircle) {
  Arc arc;
  arc.Clear();
  int polygon = 0;
  int component = 0;
  ASSERT_EQ(arc.FromPcbDocRecord("|RECORD=Arc|LAYER=TOP|LOCATION.X=100mil|LOCATION.Y=200mil|RADIUS=50mil"
                                 "|STARTANGLE= 45|ENDANGLE= 45|WIDTH=10mil",
                                 polygon, 0, component, 0),
            0);
  EXPECT_DOUBLE_EQ(arc.startAngle, 45.0);
  EXPECT_DOUBLE_EQ(arc.endAngle, 45.0);
  EXPECT_DOUBLE_EQ(arc.sweep, 360.0);
  EXPECT_DOUBLE_EQ(arc.bounds.min.x, 45.0);
  EXPECT_DOUBLE_EQ(arc.bounds.max.x, 155.0);
  EXPECT_DOUBLE_EQ(arc.bounds.min.y, 145.0);
  EXPECT_DOUBLE_EQ(arc.bounds.max.y, 255.0);
  for (const Point p : {Point{100, 250}, Point{50, 200}, Point{100, 150}, Point{150, 200}}) {
    EXPECT_EQ(arc.HitTest(p, 0.0), 1) << p.x << ", " << p.y;
  }
  EXPECT_EQ(arc.HitTest({100, 200}, 0.0), 0);
}

// The angle fields of an arc in both formats: one left empty or blank reads
// as 0, as it always has; one that is no number is refused.
TEST_F(PcbDocRecordsTest, EmptyArcAnglesReadAsZeroAndNoNumberIsRefused) {
  // The sweep runs from start to end and wraps past 360: from 45 to an empty end, read as 0, it is
  // 0 - 45 + 360 = 315. With both empty the angles are equal, so it is a whole circle. "nan" and
  // "inf" are listed because common number parsers accept them.
  const struct {
    const char* start;
    const char* end;
    bool read;
    double sweep;  // of the arc read
  } cases[] = {
      {"", "90", true, 90},    {"\t", "90", true, 90},  {" ", "90", true, 90},    {"45", "", true, 315},
      {"45", " \t", true, 315}, {"", "", true, 360},      {"nan", "", false, 0},    {"", "inf", false, 0},
      {"-inf", "90", false, 0}, {"x", "90", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.start + "' .. '" + c.end + "'");
    Arc arc;
    arc.Clear();
    int polygon = 0;
    int component = 0;
    const int pcbDoc = arc.FromPcbDocRecord(std::string("|RECORD=Arc|LAYER=TOP|LOCATION.X=100mil|LOCATION.Y=200mil"
                                                        "|RADIUS=50mil|STARTANGLE=") +
                                                c.start + "|ENDANGLE=" + c.end + "|WIDTH=10mil",
                                            polygon, 0, component, 0);
    EXPECT_EQ(pcbDoc, c.read ? 0 : -1);
    if (c.read) {
      EXPECT_DOUBLE_EQ(arc.sweep, c.sweep);
    }

    // 2.80 fields are parted by single blanks, so a blank field holds tabs.
    auto field28 = [](std::string text) {
      for (char& ch : text)
        if (ch == ' ') ch = '\t';
      return text;
    };
    Arc arc28;
    arc28.Clear();
    const int protel28 = arc28.FromProtel28Record("0 0 100000 200000 50000 " + field28(c.start) + " " +
                                                  field28(c.end) + " 10000 1 0 0\r\n 0 1");
    // The two readers report differently: the 2.80 one returns 1 for success and 0 for refusal,
    // where the PCB ASCII one returns 0 and -1.
    EXPECT_EQ(protel28, c.read ? 1 : 0);
    if (c.read) {
      EXPECT_DOUBLE_EQ(arc28.sweep, c.sweep);
      EXPECT_TRUE(arc28.IsLive());
    }
  }
}

void ExpectSameEntry(const PadLayerShape& actual, const PadLayerShape& expected, const char* entry) {
  EXPECT_DOUBLE_EQ(actual.xSize, expected.xSize) << entry;
  EXPECT_DOUBLE_EQ(actual.ySize, expected.ySize) << entry;
  EXPECT_EQ(actual.shape, expected.shape) << entry;
}

// Pads made here, exported and read again, hold what they held: the one size
// a PCB ASCII record carries is every layer entry's, and a round hole is as
// long as it is wide (in 2.80 files too).
TEST_F(PcbDocRecordsTest, ExportedPadsComeBackWithTheSizesOfEveryLayerEntry) {
  const struct {
    double hole;
    int layer;
    double x, y;
    const char* shape;
  } pads[] = {{30, 34, 60, 60, "1"}, {0, 1, 60, 40, "2"}, {12.5, 34, 62.992, 63, "3"}, {0, 16, 20, 80, "1"}};
  for (const auto& p : pads) {
    SCOPED_TRACE(std::to_string(p.layer) + " " + p.shape);
    Pad made;
    ASSERT_EQ(made.SetUp({100, 200}, p.hole, p.layer, p.x, p.y, p.shape, "7"), 1);
    const std::string line = WrittenText([&](int file) { made.ToPcbDocRecord(file); });
    Pad read;
    read.Clear();
    int component = 0;
    // The reader takes the line without its "\r\n", hence the last two characters are cut off.
    ASSERT_EQ(read.FromPcbDocRecord(line.substr(0, line.size() - 2), component, 0), 0);
    // The 2.80 record's data lines follow its keyword line.
    const std::string record28 = WrittenText([&](int file) { made.ToProtel28Record(file, 0, "", 0); });
    Pad read28;
    read28.Clear();
    // Skips the first four characters, the keyword line with its line break, and drops the final
    // "\r\n". The length is therefore the full size less 4 + 2 = 6.
    ASSERT_EQ(read28.FromProtel28Record(record28.substr(4, record28.size() - 6)), 1);
    for (const Pad* back : {&read, &read28}) {
      SCOPED_TRACE(back == &read ? "PCB ASCII" : "2.80");
      ExpectSameEntry(back->record.top, made.record.top, "top");
      ExpectSameEntry(back->record.mid, made.record.mid, "mid");
      ExpectSameEntry(back->record.bottom, made.record.bottom, "bottom");
      EXPECT_DOUBLE_EQ(back->record.holeSize, made.record.holeSize);
      EXPECT_DOUBLE_EQ(back->record.slotLength, made.record.slotLength);
      EXPECT_EQ(back->record.holeShape, made.record.holeShape);
    }
  }
}

// Records of other tools: one size is every entry's; a size per layer is
// each entry's own, whatever the order of the fields.
TEST_F(PcbDocRecordsTest, PadRecordsGiveEveryLayerEntryItsSize) {
  // In the last case the top has its own width and the bottom its own shape, and both come before
  // the common fields. They still win: the top is 70 by 40, with only the height and shape taken
  // from the common values, and the bottom keeps "3".
  const struct {
    const char* fields;
    PadLayerShape top, mid, bottom;
  } cases[] = {
      {"|XSIZE=60mil|YSIZE=40mil|SHAPE=RECTANGLE", {60, 40, "2"}, {60, 40, "2"}, {60, 40, "2"}},
      {"|TOPXSIZE=70mil|TOPYSIZE=50mil|MIDXSIZE=60mil|MIDYSIZE=40mil|BOTXSIZE=80mil|BOTYSIZE=30mil"
       "|TOPLAYERSHAPE=ROUND|MIDLAYER1SHAPE=RECTANGLE|BOTTOMLAYERSHAPE=OCTAGONAL",
       {70, 50, "1"}, {60, 40, "2"}, {80, 30, "3"}},
      {"|TOPXSIZE=70mil|BOTTOMLAYERSHAPE=OCTAGONAL|XSIZE=60mil|YSIZE=40mil|SHAPE=ROUND",
       {70, 40, "1"}, {60, 40, "1"}, {60, 40, "3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    Pad pad;
    pad.Clear();
    int component = 0;
    ASSERT_EQ(pad.FromPcbDocRecord(std::string("|RECORD=Pad|LAYER=MultiLayer|X=10mil|Y=20mil|HOLESIZE=30mil") +
                                       c.fields,
                                   component, 0),
              0);
    ExpectSameEntry(pad.record.top, c.top, "top");
    ExpectSameEntry(pad.record.mid, c.mid, "mid");
    ExpectSameEntry(pad.record.bottom, c.bottom, "bottom");
    EXPECT_DOUBLE_EQ(pad.record.slotLength, 30);
    // Entries that differ are drawn layer by layer, as the pad was made.
    EXPECT_EQ(pad.record.multiLayer, &c == &cases[0] ? 0 : 1);
  }
}

// A pad set apart by layer comes back from a 2.80 export set apart, each
// entry its own; on one layer, or with every entry alike, it is not.
TEST_F(PcbDocRecordsTest, APadSetApartByLayerComesBackFromA280ExportSetApart) {
  // Only the first pad is multilayer, asks for separate entries and has entries that differ. The
  // second asks for them, but its top width of 60 equals the common one and its bottom shape is
  // left unset, so nothing differs. The third does not ask, and the last is on a single layer.
  const struct {
    int layer;
    int multiLayer;
    double topX;
    int expected;
  } pads[] = {{34, 1, 80, 1}, {34, 1, 60, 0}, {34, 0, 80, 0}, {1, 0, 80, 0}};
  for (const auto& p : pads) {
    SCOPED_TRACE(std::to_string(p.layer) + " " + std::to_string(p.multiLayer) + " " + std::to_string(p.topX));
    PadSetUpOptions options;
    options.multiLayer = p.multiLayer;
    options.topX = p.topX;
    options.bottomShape = p.topX == 60 ? std::optional<std::string>() : std::optional<std::string>("2");
    Pad made;
    ASSERT_EQ(made.SetUp({100, 200}, 30, p.layer, 60, 40, "1", "7", options), 1);
    const std::string record28 = WrittenText([&](int file) { made.ToProtel28Record(file, 0, "", 0); });
    Pad back;
    back.Clear();
    ASSERT_EQ(back.FromProtel28Record(record28.substr(4, record28.size() - 6)), 1);
    EXPECT_EQ(back.record.multiLayer, p.expected);
    ExpectSameEntry(back.record.top, made.record.top, "top");
    ExpectSameEntry(back.record.mid, made.record.mid, "mid");
    ExpectSameEntry(back.record.bottom, made.record.bottom, "bottom");
  }
}

TEST_F(PcbDocRecordsTest, PadFieldsShapesAndNames) {
  struct Case {
    std::string fields;
    const char* mid;
    const char* name;
  };
  // ROUNDEDRECTANGLE reads as shape "3", the same code as OCTAGONAL, although a pad of shape "4"
  // is written with that name. Without any field for the mid shape, it stays empty.
  const Case cases[] = {
      {"|SHAPE=ROUNDEDRECTANGLE|NAME=1", "3", "1"},
      {"|SHAPE=round|NAME=1", "1", "1"},
      {"|SHAPE=RECTANGLE|MIDLAYER1SHAPE=OCTAGONAL|NAME=1", "3", "1"},  // later fields win
      {"|SHAPE=RECTANGLE|NAME=A|B", "2", "A"},                         // a "|" ends the name
      {"|NAME=NAME=7", "", "NAME=7"},                                  // only the key is taken off
      {"|NAME=" + Utf8ToGbk("引脚"), "", "引脚"},
  };
  for (const Case& c : cases) {
    Pad pad;
    pad.Clear();
    int component = 0;
    ASSERT_EQ(pad.FromPcbDocRecord("|RECORD=Pad|LAYER=MultiLayer|X=10mil|Y=20mil|XSIZE=60mil|YSIZE=40mil"
                                   "|TOPXSIZE=1mil|BOTYSIZE=2mil|TOPLAYERSHAPE=RECTANGLE|ROTATION= 30" +
                                       c.fields,
                                   component, 0),
              0)
        << c.fields;
    EXPECT_EQ(pad.record.mid.shape, c.mid) << c.fields;
    EXPECT_EQ(pad.record.name, c.name) << c.fields;
    EXPECT_EQ(pad.GetLayer(), 34);
    EXPECT_EQ(pad.record.layer, 34);
    EXPECT_EQ(pad.record.multiLayer, 1);  // its entries differ
    EXPECT_DOUBLE_EQ(pad.record.top.xSize, 1);
    EXPECT_DOUBLE_EQ(pad.record.bottom.ySize, 2);
    // The top's own shape holds even in the case where "SHAPE=round" comes later in the line, so a
    // field for one entry outranks the common one in either order.
    EXPECT_EQ(pad.record.top.shape, "2");
    EXPECT_DOUBLE_EQ(pad.record.rotation, 30);
    EXPECT_DOUBLE_EQ(pad.position.y, 20);
  }

  // Corners in either order give one fill.
  Fill fill;
  fill.Clear();
  int component = 0;
  ASSERT_EQ(fill.FromPcbDocRecord("|RECORD=Fill|LAYER=TOP|X1=100mil|Y1=20mil|X2=10mil|Y2=50mil|ROTATION= 45",
                                  component, 0),
            0);
  EXPECT_DOUBLE_EQ(fill.rect.min.x, 10);
  EXPECT_DOUBLE_EQ(fill.rect.max.x, 100);
  EXPECT_DOUBLE_EQ(fill.centre.x, 55);
  EXPECT_DOUBLE_EQ(fill.centre.y, 35);
  EXPECT_DOUBLE_EQ(fill.rotation, 45);
}

TEST_F(PcbDocRecordsTest, ExportAndImportAgreeOnNetsAndText) {
  Track track = MakeTrack({1.0 / 3.0, 2}, {1500.25, -7}, 10, 16);
  track.SetNetById(6);
  Pad pad;
  pad.Clear();
  PadSetUpOptions turned;
  turned.rotation = 12.5;
  ASSERT_EQ(pad.SetUp({100, 200}, 30, 34, 60, 50, "2", "名 1", turned), 1);
  pad.SetNetById(7);
  Arc arc;
  arc.Clear();
  ASSERT_EQ(arc.SetUp({50, 60}, 8, 1, 25.5, 45, 45), 1);
  arc.SetNetById(3);
  Via via;
  via.Clear();
  ASSERT_EQ(via.SetUp({1, 2}, ViaRecord{40, 20, 1, 16, {}}, 1), 1);
  via.SetNetById(5);
  Fill fill;
  fill.Clear();
  ASSERT_EQ(fill.SetUp({100, 50}, {10, 20}, 12.5, 2), 1);
  fill.SetNetById(6);
  // Index i means the same element in written, first, read and names, so a new element has to be
  // added at the same place in each. The pointers do not own anything; the elements are locals of
  // this test.
  std::vector<Element*> written = {&track, &pad, &arc, &via, &fill};

  // The file: the Net records, then the elements.
  std::vector<std::string> lines;
  const std::string nets = gNetTable.ToPcbDocRecords();
  // Splits the text into records without their line breaks. It relies on each record ending in
  // "\r\n", whose two characters are the + 2.
  for (std::size_t start = 0; start < nets.size();) {
    const std::size_t end = nets.find("\r\n", start);
    lines.push_back(nets.substr(start, end - start));
    start = end + 2;
  }
  std::vector<std::string> first;
  // Must run before the table is replaced below, because the NET positions in these lines have to
  // match the Net records just taken from the same table.
  for (Element* element : written) first.push_back(PcbDocOf(*element));

  // Import into a board whose net table had other nets first.
  gNetTable = NetTable{};
  gNetTable.AddNet("OLD");
  gNetTable.AddNet("B");
  // The Net records must be added between Begin and End, and before any element is read, since an
  // element's NET value is a position among these records and not in the whole table. Track
  // position 2 must lead to "B" although "OLD" and an earlier "B" are already there.
  gNetTable.BeginNetImport();
  for (const std::string& line : lines) gNetTable.AddFromPcbDocRecord(line);
  gNetTable.EndNetImport();

  Track readTrack;
  readTrack.Clear();
  int polygon = 0;
  int component = 0;
  ASSERT_EQ(readTrack.FromPcbDocRecord(PcbDocLine(first[0]), polygon, 0, component, 0), 0);
  Pad readPad;
  readPad.Clear();
  ASSERT_EQ(readPad.FromPcbDocRecord(PcbDocLine(first[1]), component, 0), 0);
  Arc readArc;
  readArc.Clear();
  ASSERT_EQ(readArc.FromPcbDocRecord(PcbDocLine(first[2]), polygon, 0, component, 0), 0);
  Via readVia;
  readVia.Clear();
  ASSERT_EQ(readVia.FromPcbDocRecord(PcbDocLine(first[3]), component, 0), 0);
  Fill readFill;
  readFill.Clear();
  ASSERT_EQ(readFill.FromPcbDocRecord(PcbDocLine(first[4]), component, 0), 0);
  const std::vector<Element*> read = {&readTrack, &readPad, &readArc, &readVia, &readFill};
  const char* names[] = {"B", "GND", "VCC", "A", "B"};
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_TRUE(read[i]->IsLive());
    EXPECT_EQ(read[i]->GetNetName(), names[i]) << i;
  }
  // Written again against the new table: the same lines but for the net
  // positions, which follow the table ("OLD" and "B" came first).
  EXPECT_EQ(readPad.record.name, "名 1");
  // Rebuilds the table in the order of the first export, so that the positions agree again. The
  // ids may differ from before, so each element is set anew through its net name; this has to
  // happen while the element can still be matched to its name.
  gNetTable = NetTable{};
  for (const char* name : {"GND", "A", "B", "VCC"}) gNetTable.AddNet(name);
  for (Element* element : read) element->SetNetById(gNetTable.FindIdByName(element->GetNetName()));
  // Compares text, not numbers: 1/3 is written with thirteen digits and so reads back slightly
  // changed, but must give the same digits when written again.
  for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(PcbDocOf(*read[i]), first[i]) << i;
}

TEST_F(PcbDocRecordsTest, NetValuesThatNameNoNetRecord) {
  Track track;
  // A bad net position does not refuse the line: the track is read and left with net id 0. The
  // last value is the largest 32-bit int, where adding one would overflow.
  for (const char* value : {"-1", "99", "2147483647"}) {
    ASSERT_EQ(ReadTrack(track, std::string("|RECORD=Track|NET=") + value + "|LAYER=TOP").result, 0);
    EXPECT_EQ(track.GetNetId(), 0) << value;
  }
  // 1 names the second Net record; the net is taken on any layer.
  ASSERT_EQ(ReadTrack(track, "|RECORD=Track|NET=1|LAYER=TOPOVERLAY").result, 0);
  EXPECT_EQ(track.GetNetName(), "A");
  // A net the table no longer holds writes no pair.
  Track orphan = MakeTrack({0, 0}, {1, 0}, 1);
  // Sets the field directly instead of calling SetNetById, to get an id that has no entry in the
  // table.
  orphan.netId = 42;
  EXPECT_EQ(PcbDocOf(orphan).find("NET="), std::string::npos);
}

}  // namespace
}  // namespace drelk
