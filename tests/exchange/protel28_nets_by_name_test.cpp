// A 2.80 file imported into a board whose net table already holds nets:
// every element of the file lands on the net of the name the file gives it,
// whatever names, order and numbers of earlier imports the table holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/element_kind.h"
#include "elements/primitive/pad.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "platform/replace_file.h"
#include "tests/exchange/exchange_import_fixture.h"
#include "tests/support/written_file.h"

namespace drelk {
namespace {

using Protel28NetsByNameTest = test::ExchangeImportTest;

const std::vector<std::string> kFileNets = {"GND", "VCC", "PB0", "PB1"};

// A free multi-layer pad of the given name at the i-th place, pointing at the
// file's net of that number.
std::string PadRecord(std::size_t i, std::size_t netNumber, const std::string& name) {
  return "FP\r\n0 0 " + std::to_string(1000000 + 200000 * i) +
         " 1000000 60000 60000 1 60000 60000 1 60000 60000 1 30000 0 34 " + std::to_string(netNumber) +
         " 0 0.000 2000 0 10000 10000 20000 4 1 1 1 1 1 1 1 1\r\n" + name + "\r\n";
}

std::string NetBlock(const std::string& name) {
  return "NETDEF\r\n" + name + "\r\n10000 50000 2 4\r\n(\r\n)\r\n{\r\n}\r\n0 0 0\r\n0 8421376 0\r\n";
}

// A pad per net of the file, named after its net and pointing at it by the
// file's number; the nets' blocks at the end.
std::string FileWithAPadPerNet() {
  std::string text = "PCB FILE 6 VERSION 2.80\r\n0 2 0 0 1 1 0 1 1 1\r\n";
  for (std::size_t i = 0; i < kFileNets.size(); ++i) text += PadRecord(i, i + 1, kFileNets[i]);
  for (const std::string& name : kFileNets) text += NetBlock(name);
  return text + "ENDPCB\r\n";
}

TEST_F(Protel28NetsByNameTest, EveryPadLandsOnTheNetOfItsName) {
  // The table before the import: names with the numbers earlier imports
  // left them (0 for nets made by hand).
  const struct {
    const char* board;
    std::vector<std::pair<std::string, int>> nets;
  } cases[] = {
      {"fresh", {}},
      {"made by hand in the file's order", {{"GND", 0}, {"VCC", 0}, {"PB0", 0}, {"PB1", 0}}},
      {"made by hand in another order", {{"PB1", 0}, {"VCC", 0}, {"GND", 0}, {"PB0", 0}}},
      {"a subset", {{"VCC", 0}, {"PB1", 0}}},
      {"extra nets around them", {{"X", 0}, {"GND", 0}, {"Y", 1}, {"VCC", 0}, {"PB0", 0}, {"PB1", 0}, {"Z", 3}}},
      // Numbered by a PCB ASCII file that counted its nets otherwise.
      {"the board the file came from", {{"GND", 2}, {"VCC", 1}, {"PB0", 4}, {"PB1", 3}}},
      // An earlier 2.80 file in reversed order; the nets that still hold a
      // number of the new file stand after those that take it.
      {"an earlier import in reversed order", {{"PB1", 1}, {"PB0", 2}, {"VCC", 3}, {"GND", 4}}},
      {"earlier numbers behind the named nets", {{"GND", 0}, {"VCC", 0}, {"OLD1", 1}, {"OLD2", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    board = BoardDocument{};
    gNetTable = NetTable{};
    for (const auto& [name, number] : c.nets) ASSERT_TRUE(gNetTable.AddNet(name, number));
    const NetTable before = gNetTable;
    ImportFile(FileWithAPadPerNet());

    const std::vector<Element*> pads = Live(34);
    ASSERT_EQ(pads.size(), kFileNets.size());
    for (const Element* pad : pads) {
      const std::string& name = static_cast<const Pad*>(pad)->record.name;
      EXPECT_EQ(pad->GetNetName(), name) << "pad " << name;
      std::int32_t id = 0;
      EXPECT_TRUE(gNetTable.FindByName(name, &id));
      EXPECT_EQ(pad->netId, id) << "pad " << name;
    }
    // Nets already there keep their ids; only the missing ones are added.
    for (const NetEntry& entry : before.entries) {
      std::int32_t id = 0;
      EXPECT_TRUE(gNetTable.FindByName(entry.name, &id));
      EXPECT_EQ(id, entry.id) << entry.name;
    }
    int added = 0;
    for (const std::string& name : kFileNets) added += before.FindByName(name) ? 0 : 1;
    EXPECT_EQ(gNetTable.Count(), before.Count() + added);
  }
}

// The road the issue was found on: a PCB ASCII file numbers VCC 0 and GND 1
// while the table lists GND first; the board exported to 2.80 and that file
// imported back into the same board gives each copy the net of its original.
TEST_F(Protel28NetsByNameTest, A280FileImportedBackIntoTheBoardItCameFrom) {
  const std::string pad = "|RECORD=Pad|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=MULTILAYER|LOCKED=FALSE|";
  const ImportSkips skips = ImportPcbDocText(
      board, "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.01\r\n"
             "|RECORD=Net|ID=1|NAME=GND|VISIBLE=TRUE\r\n"
             "|RECORD=Net|ID=0|NAME=VCC|VISIBLE=TRUE\r\n" +
                 pad + "NET=1|NAME=GND|X=1000mil|Y=1000mil|XSIZE=60mil|YSIZE=60mil|SHAPE=ROUND|HOLESIZE=30mil\r\n" +
                 pad + "NET=0|NAME=VCC|X=1200mil|Y=1000mil|XSIZE=60mil|YSIZE=60mil|SHAPE=ROUND|HOLESIZE=30mil\r\n");
  ASSERT_EQ(skips.Total(), 0) << skips.Message();
  ASSERT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));
  ASSERT_EQ(Live(34).size(), 2u);
  for (const Element* each : Live(34)) ASSERT_EQ(each->GetNetName(), static_cast<const Pad*>(each)->record.name);

  const std::string exported = test::WrittenText([&](int file) { board.ExportProtel28(file); });
  ImportFile(exported);
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC"}));
  const std::vector<Element*> pads = Live(34);
  ASSERT_EQ(pads.size(), 4u);
  for (const Element* each : pads) {
    const std::string& name = static_cast<const Pad*>(each)->record.name;
    EXPECT_EQ(each->GetNetName(), name) << "pad " << name;
    EXPECT_EQ(each->netId, gNetTable.FindIdByNameNoCase(name)) << "pad " << name;
  }
}

// A file that names one net in two blocks, as the export writes a board that
// holds two nets of one name: the elements of either block land on it.
TEST_F(Protel28NetsByNameTest, ANetNamedInTwoBlocksTakesTheElementsOfBoth) {
  const std::string file = "PCB FILE 6 VERSION 2.80\r\n0 0 0 0 0 0 0 0 0 0\r\n" + PadRecord(0, 1, "a") +
                           PadRecord(1, 2, "b") + PadRecord(2, 3, "c") + NetBlock("??") + NetBlock("VCC") +
                           NetBlock("??") + "DEFAULTS\r\n5 5\r\nENDPCB";
  const struct {
    const char* board;
    std::vector<std::pair<std::string, int>> nets;
  } cases[] = {
      {"fresh", {}},
      // An earlier import left "??" and another net holding the file's numbers.
      {"holding the name", {{"OLD", 1}, {"??", 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    board = BoardDocument{};
    gNetTable = NetTable{};
    for (const auto& [name, number] : c.nets) ASSERT_TRUE(gNetTable.AddNet(name, number));
    ImportFile(file);
    const std::vector<Element*> pads = Live(34);
    ASSERT_EQ(pads.size(), 3u);
    const char* expected[] = {"??", "VCC", "??"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pads[i]->GetNetName(), expected[i]) << "pad " << i;
    EXPECT_EQ(gNetTable.Count(), static_cast<int>(c.nets.size()) + (c.nets.empty() ? 2 : 1));
  }
}

}  // namespace
}  // namespace drelk
