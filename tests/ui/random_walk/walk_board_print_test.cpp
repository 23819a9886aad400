#include "tests/ui/random_walk/walk_board_print.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/layer_table.h"
#include "core/net_table.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "tests/core/board_test_elements.h"
#include "tests/support/written_file.h"

namespace drelk::testing_support {
namespace {

// Each case prints a board on the layers and nets of a fresh start, and puts
// back those of the walk around it.
class WalkBoardPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keptNets_ = std::move(gNetTable);
    keptLayers_ = gLayerTable;
    gNetTable = NetTable{};
    InitLayerTable();
  }
  void TearDown() override {
    gLayerTable = keptLayers_;
    gNetTable = std::move(keptNets_);
  }

 private:
  NetTable keptNets_;
  std::vector<LayerRecord> keptLayers_;
};

// The walk reads a net back from a board's print by its name, which may hold
// spaces anywhere (the net window keeps a name as typed): a track on " N39 "
// and one on "N39" are on two nets, and a track on no net is on none.
TEST_F(WalkBoardPrintTest, ANetIsReadBackFromThePrintByItsWholeName) {
  const std::multiset<std::string> names = {" N39 ", "N39", "", "A B"};
  BoardDocument board;
  for (const std::string& name : names) {
    Track track;
    EXPECT_EQ(track.SetUp({100.0, 100.0}, {200.0, 100.0}, 10.0, 1), 1);
    if (!name.empty()) {
      EXPECT_TRUE(gNetTable.AddNet(name));
    }
    track.SetNetById(name.empty() ? 0 : gNetTable.currentId);
    board.AddElement(track);
  }
  const std::string print = PrintBoard(board);
  std::multiset<std::string> read;
  std::istringstream lines(print);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("FT/", 0) == 0) read.insert(PrintLineField(line, "net"));
  EXPECT_EQ(read, names) << print;
  board.ClearBoard();
}

// The file holds a coordinate to ±214,748.3647 mil and keeps its limit for
// one beyond: the print says such a value as one the file cannot hold, so a
// board read back from its file differs from the one saved, and the line
// shows why.
TEST_F(WalkBoardPrintTest, AValueTheFileCannotHoldIsSaidAsSuch) {
  Track track;
  EXPECT_EQ(track.SetUp({100.0, 100.0}, {200.0, 100.0}, 10.0, 1), 1);
  track.start = {214748.3647, -214748.3648};
  track.end = {300000.0, -300000.0};
  const std::string line = PrintElementLine(track);
  EXPECT_NE(line.find(" points=2147483647,-2147483648 beyond-the-file(300000.0000mil),beyond-the-file(-300000.0000mil) "),
            std::string::npos)
      << line;
}

// Each field a person sets and relies on shows in the print of the thing it
// belongs to, under its own name, so that a save or a read that changes only
// that field is a difference.
TEST_F(WalkBoardPrintTest, EveryFieldAPersonSetsChangesTheLineOfItsThing) {
  using Change = void (*)(BoardDocument&);
  const struct {
    const char* field;
    const char* subject;
    Change change;
  } rows[] = {
      {"shown", "COMP U1", [](BoardDocument& b) { b.components[0]->properties.designatorShown = 0; }},
      {"shown", "COMP U1", [](BoardDocument& b) { b.components[0]->properties.commentShown = 0; }},
      {"side", "COMP U1", [](BoardDocument& b) { b.components[0]->properties.side = 16; }},
      {"rotation", "COMP U1", [](BoardDocument& b) { b.components[0]->properties.rotation = 90.0; }},
      {"span", "FV/34", [](BoardDocument& b) { static_cast<Via&>(*b.layers[33].elements.back()).record.endLayer = 2; }},
  };
  for (const auto& row : rows) {
    BoardDocument board;
    Via via;
    ASSERT_EQ(via.SetUp({500.0, 500.0}, ViaRecord{50.0, 28.0, 1, 16, {500.0, 500.0}}, 1), 1);
    board.AddElement(via);
    std::string designator;
    ASSERT_EQ(board.AddComponent(test::ComponentBytes("U1", {2000.0, 2000.0}), 0, designator), 1);
    board.layers[0].underlayFile = "/scans/top.png";
    const std::string before = PrintBoard(board);
    row.change(board);
    const std::string after = PrintBoard(board);
    std::istringstream a(before), b(after);
    std::string differs;
    for (std::string la, lb; std::getline(a, la) && std::getline(b, lb);)
      if (la != lb) differs = PrintLineSubject(la) + " " + FirstDifferentField(la, lb);
    EXPECT_EQ(differs, std::string(row.subject) + " " + row.field) << before << after;
    board.ClearBoard();
  }
}

// An import of an export brings in the copper as it shows: a MultiLayer pad
// not set apart gives its mid entry for every layer, one set apart its own.
TEST_F(WalkBoardPrintTest, ThePrintAsShownGivesTheLandsEachPadShows) {
  BoardDocument board;
  for (const int multiLayer : {0, 1}) {
    Pad pad;
    ASSERT_EQ(pad.SetUp({100.0 + 200.0 * multiLayer, 100.0}, 30.0, 34, 60.0, 60.0, "2", "1"), 1);
    pad.record.multiLayer = multiLayer;
    pad.record.top.shape = pad.record.bottom.shape = "1";
    board.AddElement(pad);
  }
  const std::string shown = PrintBoardAsShown(board);
  EXPECT_NE(shown.find("width=600000x600000/2 600000x600000/2 600000x600000/2"), std::string::npos) << shown;
  EXPECT_NE(shown.find("width=600000x600000/1 600000x600000/2 600000x600000/1"), std::string::npos) << shown;
  EXPECT_EQ(PrintBoard(board).find("width=600000x600000/2 600000x600000/2"), std::string::npos);
  board.ClearBoard();
}

// The walk expects a 2.80 export to leave the board as the print "as
// exported" says: single-layer pads with their side entries set to the mid
// entry, multi-layer pads untouched.
TEST_F(WalkBoardPrintTest, ThePrintAsExportedIsWhatA280ExportLeaves) {
  BoardDocument board;
  for (const int multiLayer : {0, 1}) {
    Pad pad;
    ASSERT_EQ(pad.SetUp({100.0 + 200.0 * multiLayer, 100.0}, 40.0, 1, 60.0, 60.0, "1", "1"), 1);
    pad.record.multiLayer = multiLayer;
    pad.record.top.shape = "1";
    pad.record.mid.shape = "2";
    pad.record.bottom.shape = "1";
    board.AddElement(pad);
  }
  const std::string unexported = PrintBoard(board);
  const std::string asExported = PrintBoard(board, true);
  EXPECT_NE(asExported, unexported);
  test::WrittenText([&](int file) { board.ExportProtel28(file); });
  EXPECT_EQ(PrintBoard(board), asExported);
  board.ClearBoard();
}

}  // namespace
}  // namespace drelk::testing_support
