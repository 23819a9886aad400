/*
 * Checks a table of nets that gives each name a lasting id, remembers a current net, and is read
 * from and written to a binary net block and two text formats. Adding a net or finding it by name
 * moves the current net, and the tests use that state to tell a refused call from one that took
 * effect. Ids rise from a counter that reading a block can also raise, so the order of adding,
 * removing, reading and clearing decides which id comes next.
 */
#include "tests/support/fixtures_dir.h"
#include "core/net_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/text_codec.h"

namespace drelk {
namespace {

using namespace std::string_literals;

// Ids follow the order of the names from 1, so {"GND", "VCC"} gives GND id 1 and VCC id 2; the
// tests below rely on it.
NetTable TableOf(std::initializer_list<const char*> names) {
  NetTable table;
  for (const char* name : names) table.AddNet(name);
  return table;
}

// Each record is a little-endian length, an id and the name without a terminator. The length
// counts itself and the id: 4 + 4 + 3 = 11, or 0x0B. The s suffix matters, as a plain C string
// would end at the first zero byte.
const std::string kGndVccBlock =
    "\x0B\x00\x00\x00\x01\x00\x00\x00GND"
    "\x0B\x00\x00\x00\x02\x00\x00\x00VCC"s;

TEST(NetTableTest, IdsAreNotReusedUntilCleared) {
  NetTable table = TableOf({"A", "B", "C"});
  EXPECT_TRUE(table.RemoveNet(1));
  // Positions count from 1 and close up after a removal, while ids stay: C moves from position 3
  // to 2 and is still id 3.
  EXPECT_EQ(table.PositionOfId(3), 2);
  EXPECT_EQ(table.GetNameById(3), "C");
  EXPECT_TRUE(table.AddNet("D"));
  EXPECT_EQ(table.GetCurrentId(), 4);
  // B, C and D remain, so position 1 is filled; the refusal shows that the argument is an id.
  EXPECT_FALSE(table.RemoveNet(1));

  // Clearing also restarts the counter, so E gets id 1 again.
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
  EXPECT_TRUE(table.AddNet("E"));
  EXPECT_EQ(table.GetCurrentId(), 1);
}

TEST(NetTableTest, DuplicateAddChangesNothing) {
  NetTable table = TableOf({"GND", "VCC"});
  // Adding VCC left it current. Making GND current first lets the checks below show that the
  // refused add moves neither the current net nor the counter.
  table.FindIdByName("GND");
  EXPECT_FALSE(table.AddNet("GND", 9));
  EXPECT_EQ(table.GetCurrentId(), 1);
  EXPECT_EQ(table.lastId, 2);
  EXPECT_TRUE(table.AddNet("gnd"));  // names compare case-sensitively
}

TEST(NetTableTest, LookupsByName) {
  NetTable table = TableOf({"GND", "VCC"});
  EXPECT_EQ(table.FindIdByName("VCC"), 2);
  EXPECT_EQ(table.GetCurrentName(), "VCC");
  EXPECT_EQ(table.FindIdByName("No Net"), 0);
  EXPECT_EQ(table.GetCurrentId(), 0);
  EXPECT_EQ(table.GetCurrentName(), "");
  // Makes VCC current again, so that the next lookup is seen to reset it to 0 when the name is
  // unknown.
  table.FindIdByName("VCC");
  EXPECT_EQ(table.FindIdByName("nothing"), 0);
  EXPECT_EQ(table.GetCurrentId(), 0);

  std::int32_t id = 0;
  int position = 0;
  EXPECT_TRUE(table.FindByName("VCC", &id, &position));
  EXPECT_EQ(id, 2);
  EXPECT_EQ(position, 2);
  // Neither this lookup nor FindByName moves the current net: it is still the 0 left by the failed
  // lookup above.
  EXPECT_EQ(table.FindIdByNameNoCase("vcc"), 2);
  EXPECT_EQ(table.GetCurrentId(), 0);
}

// A name already in the table is refused even when it is the net's own, so renaming net 1 from GND
// to GND returns false.
TEST(NetTableTest, Rename) {
  NetTable table = TableOf({"GND", "VCC"});
  EXPECT_FALSE(table.RenameNet(1, "VCC"));
  EXPECT_FALSE(table.RenameNet(1, "GND"));
  EXPECT_FALSE(table.RenameNet(9, "X"));
  EXPECT_TRUE(table.RenameNet(1, "AGND"));
  EXPECT_EQ(table.GetNameById(1), "AGND");
}

TEST(NetTableTest, NetBlockBytes) {
  NetTable table = TableOf({"GND", "VCC"});
  EXPECT_EQ(table.ToBytes(), kGndVccBlock);
  EXPECT_EQ(NetTable().ToBytes(), "");

  // Reading takes the ids from the block and raises lastId to the highest, but unlike AddNet it
  // leaves no net current.
  NetTable read;
  read.FromBytes(kGndVccBlock);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.entries[0].name, "GND");
  EXPECT_EQ(read.entries[0].id, 1);
  EXPECT_EQ(read.entries[1].name, "VCC");
  EXPECT_EQ(read.entries[1].id, 2);
  EXPECT_EQ(read.lastId, 2);
  EXPECT_EQ(read.GetCurrentId(), 0);
}

// The length counts GBK bytes, not UTF-8 ones: two characters of two bytes each plus the 8 byte
// head make 12, or 0x0C.
TEST(NetTableTest, NetBlockNamesAreGbk) {
  NetTable table = TableOf({"电源"});
  const std::string block = table.ToBytes();
  EXPECT_EQ(block, "\x0C\x00\x00\x00\x01\x00\x00\x00"s + Utf8ToGbk("电源"));
  NetTable read;
  read.FromBytes(block);
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.entries[0].name, "电源");
}

TEST(NetTableTest, NetBlockKnownIdIsSkippedButRaisesTheCounter) {
  NetTable table;
  // Put in past AddNet, so the counter does not know id 5 until the block raises it; otherwise a
  // later net could be given 5 again.
  table.entries.push_back({"OLD", 5, 0});
  // Merging into a table that has the id is no damage of the block.
  EXPECT_TRUE(table.FromBytes("\x0B\x00\x00\x00\x05\x00\x00\x00NEW"s));
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.entries[0].name, "OLD");
  EXPECT_EQ(table.lastId, 5);
}

// Counting on from INT32_MAX would overflow. The ids given after it must be positive and distinct,
// because the reader skips ids of 0 and below and keeps one net per id, so a bad id would lose its
// net on the reread.
TEST(NetTableTest, TheLargestIdLeavesRoomForTheNextNetAndSurvivesAReread) {
  NetTable table;
  table.FromBytes("\x0B\x00\x00\x00\xFF\xFF\xFF\x7FGND"s);  // id 2147483647
  ASSERT_TRUE(table.AddNet("VCC"));
  ASSERT_TRUE(table.AddNet("NET3"));
  NetTable reread;
  reread.FromBytes(table.ToBytes());
  ASSERT_EQ(reread.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reread.entries[i].id, table.entries[i].id);
    EXPECT_GT(table.entries[i].id, 0);
  }
  EXPECT_EQ(reread.entries[0].id, INT32_MAX);
  EXPECT_NE(reread.entries[1].id, reread.entries[2].id);

  // Counting up to the last id hands it out once, then refuses; an id a
  // file gave to another net is skipped, never shared.
  const std::string top = "\x0B\x00\x00\x00\xFE\xFF\xFF\x7FTOP"s;  // id 2147483646
  NetTable full;
  full.FromBytes(top);
  ASSERT_TRUE(full.AddNet("LAST"));
  EXPECT_EQ(full.entries.back().id, INT32_MAX);
  EXPECT_FALSE(full.AddNet("NONE LEFT"));
  // 0 is no valid net id, so it can stand for "none left".
  EXPECT_EQ(full.NextId(), 0);
  EXPECT_EQ(full.Count(), 2);
  NetTable taken;
  // The first record raises the counter to 2147483646 and the second holds the one id above it, so
  // nothing is left for LATE.
  taken.FromBytes(top + "\x0B\x00\x00\x00\xFF\xFF\xFF\x7FMAX"s);
  EXPECT_FALSE(taken.AddNet("LATE"));
  EXPECT_EQ(taken.Count(), 2);
}

// The literal is split before AB because A and B are hex digits and would be drawn into the \x00
// escape. The length 0x0C covers the 8 byte head and four name bytes, the zero among them.
TEST(NetTableTest, NetBlockNameEndsAtZeroByte) {
  NetTable table;
  // What follows the zero is left out: the block was not read whole.
  EXPECT_FALSE(table.FromBytes("\x0C\x00\x00\x00\x01\x00\x00\x00" "AB\0C"s));
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.entries[0].name, "AB");
}

// Blocks from damaged files: the reader keeps the records before the damage,
// never reads outside the bytes given (the sanitizer build checks that),
// ends, and says the block was not whole.
TEST(NetTableTest, HostileNetBlocks) {
  struct Case {
    const char* what;
    std::string block;
    std::vector<std::string> names;
    bool whole = false;
  };
  const std::string gnd = "\x0B\x00\x00\x00\x01\x00\x00\x00GND"s;
  const std::string vcc = "\x0B\x00\x00\x00\x02\x00\x00\x00VCC"s;
  // Lengths below 8 cannot cover the head, so reading stops there, while a record with an id of 0
  // or below is stepped over and the next one is read. In "length over the next record", 0x16 is
  // 22 bytes, both records: the name then runs on into VCC's length and ends at its first zero,
  // giving GND and the byte 0x0B.
  const std::vector<Case> cases = {
      {"empty", "", {}, true},
      {"whole", gnd + vcc, {"GND", "VCC"}, true},
      {"three bytes", "\x0B\x00\x00"s, {}},
      {"head only", "\x0B\x00\x00\x00\x01\x00"s, {}},
      {"zero length", "\x00\x00\x00\x00\x01\x00\x00\x00GND"s, {}},
      {"length 1 would loop on the head", "\x01\x00\x00\x00\x01\x00\x00\x00GND"s, {}},
      {"length 7 inside the head", gnd + "\x07\x00\x00\x00\x02\x00\x00\x00VCC"s, {"GND"}},
      {"negative length", gnd + "\xF0\xFF\xFF\xFF\x02\x00\x00\x00VCC"s, {"GND"}},
      {"length past the end", gnd + "\x40\x00\x00\x00\x02\x00\x00\x00VCC"s, {"GND"}},
      {"huge length", gnd + "\xFF\xFF\xFF\x7F\x02\x00\x00\x00VCC"s, {"GND"}},
      {"length over the next record", "\x16\x00\x00\x00\x01\x00\x00\x00GND"s + vcc, {"GND\x0B"}},
      {"id 0 skipped", "\x0B\x00\x00\x00\x00\x00\x00\x00NUL"s + gnd, {"GND"}},
      {"negative id skipped", "\x0B\x00\x00\x00\xFF\xFF\xFF\xFFNEG"s + gnd, {"GND"}},
      {"id named twice", gnd + "\x0B\x00\x00\x00\x01\x00\x00\x00VCC"s, {"GND"}},
      {"trailing partial record", gnd + "\x0B\x00"s, {"GND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copy into an exact-size heap block so a read past it is caught.
    auto bytes = std::make_unique<char[]>(c.block.size() + 1);
    std::copy(c.block.begin(), c.block.end(), bytes.get());
    NetTable table;
    EXPECT_EQ(table.FromBytes(std::string_view(bytes.get(), c.block.size())), c.whole);
    std::vector<std::string> names;
    for (const NetEntry& entry : table.entries) names.push_back(entry.name);
    EXPECT_EQ(names, c.names);
    // A negative id in a block must not pull the counter below zero.
    EXPECT_GE(table.lastId, 0);
  }
}

// The name alone varies, in GBK; the lines after it are the same for each net.
TEST(NetTableTest, Protel28NetBlocks) {
  NetTable table = TableOf({"GND", "VCC"});
  const std::string block = "\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n";
  EXPECT_EQ(table.ToProtel28Records(), "NETDEF\r\nGND" + block + "NETDEF\r\nVCC" + block);
  EXPECT_EQ(NetTable().ToProtel28Records(), "");
  EXPECT_EQ(TableOf({"地"}).ToProtel28Records(), "NETDEF\r\n" + Utf8ToGbk("地") + block);
}

TEST(NetTableTest, PcbDocNetLines) {
  NetTable table = TableOf({"GND", "VCC", "电源"});
  // The ID written counts from 0 in table order, so GND with id 1 goes out as ID=0.
  auto line = [](int id, const std::string& name) {
    return "|RECORD=Net|ID=" + std::to_string(id) +
           "|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|POLYGONOUTLINE=FALSE|USERROUTED=TRUE"
           "|UNIONINDEX=0|PRIMITIVELOCK=FALSE|NAME=" +
           name + "|VISIBLE=TRUE|COLOR=7709086|LOOPREMOVAL=TRUE|OVERRIDECOLORFORDRAW=FALSE\r\n";
  };
  EXPECT_EQ(table.ToPcbDocRecords(), line(0, "GND") + line(1, "VCC") + line(2, Utf8ToGbk("电源")));
  // A name the plain value cannot hold goes along whole in UTF-16 units.
  EXPECT_EQ(TableOf({"A|B"}).ToPcbDocRecords(), line(0, "A B|WIDENAME=65,124,66"));
}

TEST(NetTableTest, PcbDocNetLineImport) {
  // Trailing fields that bring a record up to the number the reader asks for; a record with too
  // few is refused below.
  const std::string tail = "|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|A=1|B=2|C=3|D=4|E=5";
  NetTable table;
  // The result is the net's id. The import number is the record's ID plus one, 3 giving 4, so that
  // ID=0 still differs from 0, which means no number.
  EXPECT_EQ(table.AddFromPcbDocRecord("|RECORD=Net|ID=3|NAME=GND" + tail), 1);
  EXPECT_EQ(table.entries[0].importNumber, 4);
  EXPECT_EQ(table.AddFromPcbDocRecord("|record=net|NAME=VCC|ID=0" + tail), 2);
  EXPECT_EQ(table.entries[1].importNumber, 1);
  // A known name takes the new import number and keeps its id.
  EXPECT_EQ(table.AddFromPcbDocRecord("|RECORD=Net|ID=7|NAME=GND" + tail), 1);
  EXPECT_EQ(table.entries[0].importNumber, 8);
  EXPECT_EQ(table.Count(), 2);

  EXPECT_EQ(table.AddFromPcbDocRecord("|RECORD=Track|ID=3|NAME=X" + tail), 0);
  EXPECT_EQ(table.AddFromPcbDocRecord("|RECORD=Net|ID=3|NAME=" + tail), 0);
  EXPECT_EQ(table.AddFromPcbDocRecord("|RECORD=Net|ID=3|NAME=X|A|B"), 0);  // too few fields
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.AddFromPcbDocRecord("|RECORD=Net|ID=5|NAME=" + Utf8ToGbk("地") + tail), 3);
  EXPECT_EQ(table.GetNameById(3), "地");

  // Found by the fuzzer: the largest ID overflowed on its way to the import
  // number; it gets none.
  std::ifstream in(FixturesDir() + "/fuzz/net_record_largest_id.txt", std::ios::binary);
  std::string largest;
  std::getline(in, largest);
  EXPECT_EQ(table.AddFromPcbDocRecord(largest), 4);
  EXPECT_EQ(table.entries[3].name, "SIG");
  EXPECT_EQ(table.entries[3].importNumber, 0);

  // The wide form wins; a name may hold its own key.
  EXPECT_EQ(table.GetNameById(table.AddFromPcbDocRecord("|RECORD=Net|ID=6|NAME=A B|WIDENAME=65,124,66" + tail)), "A|B");
  EXPECT_EQ(table.GetNameById(table.AddFromPcbDocRecord("|RECORD=Net|ID=8|NAME=NAME=7" + tail)), "NAME=7");
}

TEST(NetTableTest, ImportNumbersPreferTheRunningImport) {
  NetTable table;
  table.AddNet("OLD1", 2);
  table.AddNet("OLD2", 2);
  std::string name;
  EXPECT_EQ(table.FindByImportNumber(2, name), 1);  // no import running: the first is new
  EXPECT_EQ(name, "OLD1");

  // Marks where the older nets end. NEW, added after this with the same number 2, is then found
  // before OLD1 and OLD2.
  table.BeginNetImport();
  EXPECT_EQ(table.FindByImportNumber(2, name), 2);  // among older nets the last match wins
  EXPECT_EQ(name, "OLD2");
  table.AddNet("NEW", 2);
  EXPECT_EQ(table.FindByImportNumber(2, name), 3);
  EXPECT_EQ(name, "NEW");
  // A number nobody has also empties the name left by the lookup before.
  EXPECT_EQ(table.FindByImportNumber(9, name), 0);
  EXPECT_EQ(name, "");
  table.EndNetImport();
  EXPECT_EQ(table.importBase, 0);
}

TEST(NetTableTest, Protel28NetImportNumbersCountEveryNetdef) {
  NetTable table = TableOf({"VCC"});
  // Only lines that are exactly NETDEF count: the lower-case and the indented one are passed over,
  // and a bare line feed ends a line too. GND, VCC and SIG so get 1, 2 and 3, and the last NETDEF,
  // with no name after it, adds nothing.
  table.ImportProtel28Nets(
      "PCB FILE 6 VERSION 2.80\r\nNETDEF\r\nGND\r\n(\r\n)\r\nNETDEF\r\nVCC\r\nnetdef\r\nX\r\n"
      " NETDEF\r\nY\r\nNETDEF\nSIG\nNETDEF");
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.entries[0].importNumber, 2);  // VCC existed and carries the file's VCC
  EXPECT_EQ(table.entries[1].name, "GND");
  EXPECT_EQ(table.entries[1].importNumber, 1);
  EXPECT_EQ(table.entries[2].name, "SIG");
  EXPECT_EQ(table.entries[2].importNumber, 3);
}

TEST(NetTableTest, CopyEntriesReplacesTheList) {
  NetTable table = TableOf({"GND", "VCC"});
  // Starts with an entry in it, to show that the copy replaces what is there instead of appending.
  std::vector<NetEntry> out{{"junk", 9, 9}};
  table.CopyEntries(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].name, "VCC");
}

}  // namespace
}  // namespace drelk
