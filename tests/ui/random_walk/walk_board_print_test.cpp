#include "tests/ui/random_walk/walk_board_print.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/layer_table.h"
#include "core/net_table.h"
#include "elements/primitive/track.h"

namespace drelk::testing_support {
namespace {

// The walk reads a net back from a board's print by its name, which may hold
// spaces anywhere (the net window keeps a name as typed): a track on " N39 "
// and one on "N39" are on two nets, and a track on no net is on none.
TEST(WalkBoardPrintTest, ANetIsReadBackFromThePrintByItsWholeName) {
  const std::multiset<std::string> names = {" N39 ", "N39", "", "A B"};
  NetTable keptNets = std::move(gNetTable);
  const std::vector<LayerRecord> keptLayers = gLayerTable;
  gNetTable = NetTable{};
  InitLayerTable();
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
  gLayerTable = keptLayers;
  gNetTable = std::move(keptNets);
}

}  // namespace
}  // namespace drelk::testing_support
