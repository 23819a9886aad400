/*
 * Checks the text form of tracks, pads, arcs, vias and fills in both directions. Elements built
 * with SetUp are written through ToProtel28Record and the captured text is compared character by
 * character, while literal record data goes through FromProtel28Record and the fields are
 * compared. The round trip joins the two by writing, reading and writing again. Nets cross this
 * border as positions in the fixture's net list, not as ids, so id 6 appears in the text as 3.
 * Refused data must leave the element as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "elements/primitive/arc.h"
#include "elements/primitive/exchange_record_fields.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "platform/text_codec.h"
#include "tests/elements/ascii_records_fixture.h"

namespace drelk {
namespace {

using test::AsciiRecordsTest;
using test::Protel28Data;
using test::WrittenText;

// Captures everything one element writes. The flag picks the first letter of the type line, F for
// 0 and C for 1, and the number becomes the first field of a track's second line, where an empty
// string gives 0.
std::string Protel28Of(Element& element, int componentFlag = 0, const std::string& number = "") {
  return WrittenText([&](int file) { element.ToProtel28Record(file, componentFlag, number); });
}

// EXPECT is used because a fatal ASSERT needs a function that returns void; after a failed SetUp
// the track is still returned and the test goes on.
Track MakeTrack(Point a, Point b, double width, int layer = 1) {
  Track track;
  track.Clear();
  EXPECT_EQ(track.SetUp(a, b, width, layer), 1);
  return track;
}

// The fixed geometry shows up in the expected texts as 100000 200000 for the position, 60000 50000
// for the size and 30000 for the hole.
Pad MakePad(const std::string& name, double rotation = 0.0, const std::string& shape = "4") {
  Pad pad;
  pad.Clear();
  PadSetUpOptions options;
  options.rotation = rotation;
  EXPECT_EQ(pad.SetUp({100, 200}, 30, 1, 60, 50, shape, name, options), 1);
  return pad;
}

// Adds nothing to its base; the net table the tests rely on comes from there. Ids and positions
// differ on purpose-relevant entries: id 5 is second, id 6 third and id 3 fourth.
class Protel28RecordsTest : public AsciiRecordsTest {};

TEST_F(Protel28RecordsTest, TrackLinesAsTheFormatGivesThem) {
  Track track = MakeTrack({1000, 2000}, {1500, 2000}, 10);
  track.SetNetById(6);  // B, third in the table
  // Lengths are whole thousandths of a mil, so x 1500 becomes 1500000 and width 10 becomes 10000.
  // The net is the next to last field of the first line.
  EXPECT_EQ(Protel28Of(track),
            "FT\r\n0 0 1000000 2000000 1500000 2000000 10000 1 0 3 0\r\n 0 0 1 0 0\r\n");
  // A component child, and the pour number a copper pour hands its tracks.
  EXPECT_EQ(Protel28Of(track, 1, "12"),
            "CT\r\n0 0 1000000 2000000 1500000 2000000 10000 1 0 3 0\r\n 12 0 1 0 0\r\n");

  // Thousandths of a mil rounded halves away from zero, also for values
  // stored just below the half.
  Track small = MakeTrack({0.0005, -0.0005}, {12.3456, -12.3455}, 0.0004);
  // In thousandths the inputs are 0.5, -0.5, 12345.6 and -12345.5, which give 1, -1, 12346 and
  // -12346; the width of 0.4 falls to 0.
  EXPECT_EQ(Protel28Of(small), "FT\r\n0 0 1 -1 12346 -12346 0 1 0 0 0\r\n 0 0 1 0 0\r\n");

  // A cleared element writes nothing at all, not even its type line.
  Track hidden = track;
  hidden.MarkCleared();
  EXPECT_EQ(Protel28Of(hidden), "");
}

TEST_F(Protel28RecordsTest, NumberForms) {
  // Each value is formatted both ways: as a length in whole thousandths and as an angle with three
  // decimals.
  struct Case {
    double value;
    const char* length;
    const char* angle;
  };
  // A tiny negative value must come out as plain zero without a minus sign. At the upper edge,
  // 214748.3647 would round to 214748365 as a length and is held at 214748364; as an angle it
  // loses 596 full turns (214560 degrees) and becomes 188.365. The last value rounds to
  // 214748.364, still inside the edge, and is written without removing turns.
  const Case cases[] = {
      {0.0005, "1", "0.001"},       {-0.0005, "-1", "-0.001"}, {12.3456, "12346", "12.346"},
      {90, "90000", "90.000"},      {0.5, "500", "0.500"},     {-45, "-45000", "-45.000"},
      {-0.0004, "0", "0.000"},      {1e-9, "0", "0.000"},
      // The edges of what a board file keeps read back kept: a length not
      // rounded past them, a turn that would be written as the same turn
      // within one turn.
      {214748.3647, "214748364", "188.365"}, {-214748.3648, "-214748364", "-188.365"},
      {214748.3645, "214748364", "188.364"}, {214748.3635, "214748364", "214748.364"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatProtel28Length(c.value), c.length) << c.value;
    EXPECT_EQ(FormatProtel28Angle(c.value), c.angle) << c.value;
  }
}

TEST_F(Protel28RecordsTest, PadRecordShowsTheMidEntryOnBothSides) {
  Pad pad = MakePad("PIN 1", 12.3456);
  // Top and bottom are made to differ from the mid entry so that the text shows which one was
  // used: 60000 50000 4 three times, with no trace of 80 x 70 or 10 x 10.
  pad.record.top = {80, 70, "2"};
  pad.record.bottom = {10, 10, "1"};
  pad.SetNetById(3);  // VCC, fourth
  EXPECT_EQ(Protel28Of(pad),
            "FP\r\n0 0 100000 200000 60000 50000 4 60000 50000 4 60000 50000 4 30000 0 1 4 0 12.346"
            " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\nPIN 1\r\n");
  // A single-layer pad keeps the copies after the export.
  EXPECT_EQ(pad.record.top.shape, "4");
  EXPECT_DOUBLE_EQ(pad.record.bottom.xSize, 60);

  // A multi-layer pad writes its three entries; a line break in the name
  // would end the record early and is written as a blank.
  Pad multi;
  multi.Clear();
  PadSetUpOptions options;
  options.rotation = 90;
  options.multiLayer = 1;
  options.topX = 70;
  options.topY = 70;
  options.topShape = "2";
  ASSERT_EQ(multi.SetUp({0, 0}, 0, 34, 60, 40, "1", "A\r\nB\nC", options), 1);
  // The entries are 70 x 70 shape 2, then 60 x 40 shape 1 twice, since the bottom takes the mid
  // values when no option sets it. The CR LF pair in the name yields one blank, not two.
  EXPECT_EQ(Protel28Of(multi, 1),
            "CP\r\n0 0 0 0 70000 70000 2 60000 40000 1 60000 40000 1 0 0 34 0 0 90.000"
            " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\nA B C\r\n");
}

TEST_F(Protel28RecordsTest, WriteReadAndWriteAgainGivesTheSameText) {
  // 400.0004 and 12.0006 have more digits than the text holds (400000 and 12001), so the test
  // compares the two texts and not the values. Layer 16 still carries a net; layer 17 does not.
  Track track = MakeTrack({-10.5, 20.25}, {300, 400.0004}, 12.0006, 16);
  track.SetNetById(5);
  Pad pad = MakePad("名 A 1", 33.3333, "2");
  pad.SetNetById(7);
  Arc arc;
  arc.Clear();
  ASSERT_EQ(arc.SetUp({50, 60}, 8, 1, 25.5, 30, 200.125), 1);
  arc.SetNetById(3);
  Via via;
  via.Clear();
  ASSERT_EQ(via.SetUp({1, 2}, ViaRecord{40, 20, 2, 15, {}}, 1), 1);
  via.SetNetById(6);
  Fill fill;
  fill.Clear();
  // The corners are given out of order, so the round trip also covers a fill whose first corner is
  // the larger one.
  ASSERT_EQ(fill.SetUp({100, 50}, {10, 20}, 45, 2), 1);
  fill.SetNetById(5);

  // The written pointers borrow the locals above, while each read call hands back a new element
  // that the caller owns.
  struct Case {
    Element* written;
    std::function<std::unique_ptr<Element>(const std::string&)> read;
  };
  // The pointer argument only carries the type and is never dereferenced, which is why null will
  // do.
  auto reader = [](auto* prototype) {
    using T = std::remove_pointer_t<decltype(prototype)>;
    return [](const std::string& data) -> std::unique_ptr<Element> {
      auto element = std::make_unique<T>();
      element->Clear();
      EXPECT_EQ(element->FromProtel28Record(data), 1);
      return element;
    };
  };
  const Case cases[] = {
      {&track, reader(static_cast<Track*>(nullptr))}, {&pad, reader(static_cast<Pad*>(nullptr))},
      {&arc, reader(static_cast<Arc*>(nullptr))},     {&via, reader(static_cast<Via*>(nullptr))},
      {&fill, reader(static_cast<Fill*>(nullptr))},
  };
  for (const Case& c : cases) {
    const std::string first = Protel28Of(*c.written);
    auto read = c.read(Protel28Data(first));
    EXPECT_TRUE(read->IsLive());
    EXPECT_EQ(read->GetKind(), c.written->GetKind());
    EXPECT_EQ(read->GetNetId(), c.written->GetNetId());
    // The net has to survive as well: id 6 is written as 3 and must be looked up as id 6 again, or
    // this text would differ.
    EXPECT_EQ(Protel28Of(*read), first);
  }
}

TEST_F(Protel28RecordsTest, ReadersTakeTheFieldsOfTheFormat) {
  Track track;
  track.Clear();
  ASSERT_EQ(track.FromProtel28Record("0 0 1000000 2000000 1500000 2000000 10000 1 0 3 0\r\n 0 0 1 0 0"), 1);
  EXPECT_DOUBLE_EQ(track.end.x, 1500);
  EXPECT_DOUBLE_EQ(track.width, 10);
  EXPECT_EQ(track.GetLayer(), 1);
  EXPECT_EQ(track.GetNetId(), 6);
  // The bounds include half the width: 1500 + 10 / 2.
  EXPECT_DOUBLE_EQ(track.bounds.max.x, 1505);

  // Equal angles make a whole circle.
  Arc arc;
  arc.Clear();
  ASSERT_EQ(arc.FromProtel28Record("0 0 0 0 10000 45.000 45.000 1000 1 0 0\r\n 0 1"), 1);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0);
  EXPECT_DOUBLE_EQ(arc.endAngle, 360);
  EXPECT_DOUBLE_EQ(arc.sweep, 360);

  // Corners in either order give the same rectangle.
  Fill inOrder;
  Fill reversed;
  inOrder.Clear();
  reversed.Clear();
  ASSERT_EQ(inOrder.FromProtel28Record("0 0 10000 20000 30000 50000 1 0\r\n 0 1 0.000"), 1);
  ASSERT_EQ(reversed.FromProtel28Record("0 0 30000 50000 10000 20000 1 0\r\n 0 1 0.000"), 1);
  EXPECT_DOUBLE_EQ(reversed.rect.min.x, 10);
  EXPECT_DOUBLE_EQ(reversed.rect.max.y, 50);
  EXPECT_DOUBLE_EQ(reversed.centre.x, inOrder.centre.x);
  // Halfway between the sorted corners: (20 + 50) / 2.
  EXPECT_DOUBLE_EQ(reversed.centre.y, 35);

  // A via always lives on layer 34; a reversed span is turned round.
  Via via;
  via.Clear();
  ASSERT_EQ(via.FromProtel28Record("0 0 1000 2000 40000 20000 0 0 0 0 0 0 1 0 0 15 2"), 1);
  EXPECT_EQ(via.GetLayer(), 34);
  EXPECT_EQ(via.record.startLayer, 2);
  EXPECT_EQ(via.record.endLayer, 15);
}

TEST_F(Protel28RecordsTest, PadNameIsTheWholeSecondLine) {
  // This line has 33 fields, the count the reader insists on. The shape codes 7, 0 and 4 are for
  // top, mid and bottom.
  const std::string first =
      "0 0 100000 200000 60000 50000 7 60000 50000 0 60000 50000 4 30000 0 1 0 0 90.000"
      " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1";
  struct Case {
    std::string data;
    const char* name;
  };
  const Case cases[] = {
      {first + "\r\nA 1", "A 1"},
      {first + "\r\nIN 2 OUT", "IN 2 OUT"},
      {first + " \r\nP3", "P3"},  // a blank before the line end adds no field
      {first + "\r\n", ""},
      {first + "\r\n" + Utf8ToGbk("引脚"), "引脚"},  // names are GBK in the file
  };
  for (const Case& c : cases) {
    Pad pad;
    pad.Clear();
    ASSERT_EQ(pad.FromProtel28Record(c.data), 1) << c.name;
    EXPECT_EQ(pad.record.name, c.name);
    // Codes above 3 read as the octagon; other texts stay as they are.
    EXPECT_EQ(pad.record.top.shape, "3");
    EXPECT_EQ(pad.record.mid.shape, "0");
    EXPECT_EQ(pad.record.bottom.shape, "3");
    EXPECT_EQ(pad.record.layer, 1);
    EXPECT_EQ(pad.GetKind(), "FP");
  }
}

TEST_F(Protel28RecordsTest, WrongFieldCountsAreRefusedAndChangeNothing) {
  const std::string padLine =
      "0 0 100000 200000 60000 50000 1 60000 50000 1 60000 50000 1 30000 0 1 0 0 90.000"
      " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1";
  const std::string tracks[] = {
      "0 0 1000000 2000000 1500000 2000000 10000 1 0 3 0\r\n0 0 1 0 0",  // second line lost its blank
      "0 0 1000000 2000000 1500000 2000000 10000 1 0 3 0\r\n 0 0 1 0 0 0",
      "",
  };
  for (const std::string& data : tracks) {
    // Starts from values that none of the records contain, so a reader that stored some fields
    // before refusing would be noticed.
    Track track = MakeTrack({1, 2}, {3, 4}, 5, 2);
    EXPECT_EQ(track.FromProtel28Record(data), 0) << data;
    EXPECT_DOUBLE_EQ(track.start.x, 1);
    EXPECT_EQ(track.GetLayer(), 2);
  }
  const std::string pads[] = {
      padLine,                                      // no name line
      padLine.substr(0, padLine.size() - 2) + "\r\nP",  // 32 fields
      padLine + " 1\r\nP",                          // 34 fields
      "\r\n",
  };
  for (const std::string& data : pads) {
    Pad pad = MakePad("KEEP");
    EXPECT_EQ(pad.FromProtel28Record(data), 0) << data;
    EXPECT_EQ(pad.record.name, "KEEP");
  }
  Arc arc;
  arc.Clear();
  EXPECT_EQ(arc.FromProtel28Record("0 0 0 0 10000 45.000 90.000 1000 1 0 0\r\n 0"), 0);
  // An angle that is no number names no direction.
  for (const char* angles : {"nan 30.000", "inf 0.000", "45.000 -inf", "1e999 0.000", "x 0.000"}) {
    // 1e999 is too large for a double, so it counts as an infinity and is refused like the
    // spelled-out ones. The radius checked next would be 10 if the record had been stored.
    EXPECT_EQ(arc.FromProtel28Record(std::string("0 0 0 0 10000 ") + angles + " 1000 1 0 0\r\n 0 1"), 0) << angles;
    EXPECT_DOUBLE_EQ(arc.radius, 0) << angles;
  }
  Via via;
  via.Clear();
  // The via record has exactly 19 fields; this one has 18 and the next has 20.
  EXPECT_EQ(via.FromProtel28Record("0 0 1000 2000 40000 20000 0 0 0 0 0 0 1 0 0 15"), 0);
  EXPECT_EQ(via.FromProtel28Record("0 0 1000 2000 40000 20000 0 0 0 0 0 0 1 0 0 15 2 1"), 0);
  Fill fill;
  fill.Clear();
  EXPECT_EQ(fill.FromProtel28Record("0 0 10000 20000 30000 50000 1 0\r\n 0 1"), 0);
  EXPECT_FALSE(arc.IsLive() || via.IsLive() || fill.IsLive());
}

TEST_F(Protel28RecordsTest, NetNumbersNameTheNetdefBlocksInFileOrder) {
  struct Case {
    const char* data;
    std::int32_t net;
  };
  // Block numbers count from 1, which leaves 0 free to mean no net. An unknown number does not
  // refuse the record; the track is read without a net.
  const Case cases[] = {
      {"0 0 0 0 1000 0 100 1 0 2 0\r\n 0 0 1 0 0", 5},   // second NETDEF: A
      {"0 0 0 0 1000 0 100 1 0 0 0\r\n 0 0 1 0 0", 0},   // 0: no net
      {"0 0 0 0 1000 0 100 1 0 9 0\r\n 0 0 1 0 0", 0},   // no such block
      {"0 0 0 0 1000 0 100 17 0 2 0\r\n 0 0 1 0 0", 0},  // overlay layers carry no net
  };
  for (const Case& c : cases) {
    Track track;
    track.Clear();
    ASSERT_EQ(track.FromProtel28Record(c.data), 1);
    EXPECT_EQ(track.GetNetId(), c.net) << c.data;
  }
  // Pads take a net on any layer.
  Pad pad;
  pad.Clear();
  // The 16th field is the layer, 17, and the 17th is the net, 2. The same pair leaves a track
  // without a net.
  ASSERT_EQ(pad.FromProtel28Record("0 0 0 0 60000 60000 1 60000 60000 1 60000 60000 1 0 0 17 2 0 0.000"
                                   " 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\n1"),
            1);
  EXPECT_EQ(pad.GetNetId(), 5);
}

}  // namespace
}  // namespace drelk
