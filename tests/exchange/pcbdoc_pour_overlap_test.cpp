// Pours of PCB ASCII files that overlap or hold one another: whatever the
// order of their records, no hatch of one comes near another net's pour, an
// island keeps its own hatch, and a saved board opens with the same hatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/copper_obstacle_index.h"
#include "core/element_kind.h"
#include "elements/composite/copper_pour.h"
#include "platform/open_files.h"
#include "tests/elements/copper_pour_test_support.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

using pour_test::Ends;
using pour_test::ExpectTracks;

// The pours are read into the program's board, whose copper their hatch
// keeps clear of.
class PcbDocPourOverlapTest : public test::ExchangeImportTest {
 protected:
  void TearDown() override {
    gBoard = BoardDocument();
    ExchangeImportTest::TearDown();
  }
  void Import(const std::string& text) {
    gBoard = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, text));
    gBoard.ImportProtel28(path_);
  }

  // The fixture's lines with its Polygon records in the given order (some
  // may be left out), each after the records before the first of them.
  static std::string Reordered(const std::string& name, const std::vector<int>& order) {
    const std::string text = test::ExchangeFixtureText(name);
    std::vector<std::string> head, polygons;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end - at + 2);
      (line.rfind("|RECORD=Polygon|", 0) == 0 ? polygons : head).push_back(line);
      at = end + 2;
    }
    std::string out;
    for (const std::string& line : head) out += line;
    for (const int i : order) out += polygons[static_cast<std::size_t>(i)];
    return out;
  }

  static std::vector<const CopperPour*> PoursOf(const BoardDocument& from) {
    std::vector<const CopperPour*> pours;
    for (const auto& element : from.layers[0].elements)
      if (element->IsLive() && element->GetKind() == ElementKind::kCopperPour)
        pours.push_back(static_cast<const CopperPour*>(element.get()));
    return pours;
  }

  // The pour of this file whose outline starts at corner.
  static const CopperPour* PourAt(const std::vector<const CopperPour*>& pours, const Point& corner) {
    for (const CopperPour* pour : pours)
      if (pour->outline[0]->GetPoint(1).x == corner.x && pour->outline[0]->GetPoint(1).y == corner.y) return pour;
    ADD_FAILURE() << "no pour at " << corner.x << "," << corner.y;
    return nullptr;
  }

};

TEST_F(PcbDocPourOverlapTest, NoHatchMeetsAnotherNetsPourWhateverTheRecordOrder) {
  const struct {
    const char* file;
    std::vector<Point> corners;  // the pours' first corners, in the file's order
    std::vector<std::vector<int>> orders;
  } cases[] = {
      // Nets N1, N2, N1, the middle one overlapping both others.
      {"overlapping_pours.PcbDoc",
       {{1000, 1000}, {1600, 1300}, {2200, 1000}},
       {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}},
      // A GND pour over the board and a VCC island inside it.
      {"pour_island.PcbDoc", {{1000, 1000}, {1600, 1400}}, {{0, 1}, {1, 0}}},
      // A VCC island whose top edge lies on the slanted edge of a GND
      // triangle, as far as the file's rounding of 666.6667 tells.
      {"pour_island_on_edge.PcbDoc", {{0, 0}, {700, 200}}, {{0, 1}, {1, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<pour_test::TrackEnds>> first;
    for (const auto& order : c.orders) {
      SCOPED_TRACE(std::string(c.file) + " order " + ::testing::PrintToString(order));
      Import(Reordered(c.file, order));
      const std::vector<const CopperPour*> pours = PoursOf(gBoard);
      ASSERT_EQ(pours.size(), c.corners.size());
      EXPECT_EQ(pour_test::HatchTracksMeetingAnotherNetsPour(pours), 0);
      // Each pour comes out the same, whichever came first.
      std::vector<std::vector<pour_test::TrackEnds>> hatches;
      for (const Point& corner : c.corners) {
        const CopperPour* pour = PourAt(pours, corner);
        ASSERT_NE(pour, nullptr);
        EXPECT_FALSE(pour->hatch.empty());
        hatches.push_back(Ends(pour->hatch));
      }
      if (first.empty()) {
        first = hatches;
        continue;
      }
      for (std::size_t i = 0; i < hatches.size(); ++i) {
        SCOPED_TRACE("pour " + std::to_string(i));
        ExpectTracks(PourAt(pours, c.corners[i])->hatch, first[i], 1e-9);
      }
    }
  }
}

// The island's corners on the edge y = 1000 - x/3 are written to four
// decimals: 666.6667 lies 0.00003 mil outside the edge, 666.6666 inside. Both
// are an island on the edge and keep the same hatch.
TEST_F(PcbDocPourOverlapTest, AnIslandOnTheEdgeOfItsPourUpToTheFilesRoundingKeepsItsHatch) {
  const std::string outside = test::ExchangeFixtureText("pour_island_on_edge.PcbDoc");
  const std::string inside = test::ReplacedEverywhere(outside, "6.6667mil", "6.6666mil");
  ASSERT_NE(inside, outside);
  Import(inside);
  const auto within = Ends(PourAt(PoursOf(gBoard), {700, 200})->hatch);
  ASSERT_GT(within.size(), 20u);
  for (const std::vector<int>& order : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(order));
    Import(Reordered("pour_island_on_edge.PcbDoc", order));
    const std::vector<const CopperPour*> pours = PoursOf(gBoard);
    ASSERT_EQ(pours.size(), 2u);
    EXPECT_EQ(pour_test::HatchTracksMeetingAnotherNetsPour(pours), 0);
    ExpectTracks(PourAt(pours, {700, 200})->hatch, within, 1e-3);
  }
}

TEST_F(PcbDocPourOverlapTest, AnIslandKeepsTheHatchItHasAloneAndASavedBoardOpensWithTheSameHatch) {
  Import(Reordered("pour_island.PcbDoc", {1}));
  ASSERT_EQ(PoursOf(gBoard).size(), 1u);
  const auto alone = Ends(PoursOf(gBoard)[0]->hatch);

  Import(Reordered("pour_island.PcbDoc", {0, 1}));
  const std::vector<const CopperPour*> pours = PoursOf(gBoard);
  ASSERT_EQ(pours.size(), 2u);
  const CopperPour* outer = PourAt(pours, {1000, 1000});
  const CopperPour* island = PourAt(pours, {1600, 1400});
  ASSERT_TRUE(outer && island);
  ExpectTracks(island->hatch, alone, 1e-9);
  // The outer hatch runs on either side of the island, not only beside it.
  int crossing = 0;
  for (const auto& t : outer->hatch) {
    const double y = t->GetPoint(1).y;
    if (t->GetPoint(1).y == t->GetPoint(2).y && y > 1400 && y < 1700 && std::min(t->GetPoint(1).x, t->GetPoint(2).x) > 2200)
      ++crossing;
  }
  EXPECT_GT(crossing, 0);

  // The board file keeps the hatch as it is: it opens as it was saved.
  const std::string path = ::testing::TempDir() + "drelk_pour_island_" + std::to_string(::getpid()) + ".drelk";
  ASSERT_TRUE(CreateEmptyFile(path));
  int file = OpenFileNumber(path);
  gBoard.WriteBoardFile(file);
  CloseFileNumber(file);
  BoardDocument opened;
  file = OpenFileNumber(path);
  opened.OpenBoardFile(file, 0);
  CloseFileNumber(file);
  std::remove(path.c_str());
  const std::vector<const CopperPour*> reopened = PoursOf(opened);
  ASSERT_EQ(reopened.size(), 2u);
  EXPECT_EQ(pour_test::HatchTracksMeetingAnotherNetsPour(reopened), 0);
  ExpectTracks(PourAt(reopened, {1000, 1000})->hatch, Ends(outer->hatch), 1e-3);
  ExpectTracks(PourAt(reopened, {1600, 1400})->hatch, alone, 1e-3);
}

}  // namespace
}  // namespace drelk
