#include "core/element_position_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/board_document.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

class ElementPositionIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetBoardForDrawing(); }
  void TearDown() override { gBoard.ClearBoard(); }

  // The indices of layer 1's live elements that meet a region, as a walk of
  // the whole list finds them.
  static std::vector<std::uint32_t> Meeting(const std::vector<Bounds>& regions) {
    std::vector<std::uint32_t> found;
    const ElementList& elements = gBoard.layers[0].elements;
    for (std::uint32_t i = 0; i < elements.size(); ++i) {
      for (const Bounds& r : regions) {
        if (elements[i]->OverlapsRect(r.min, r.max)) {
          found.push_back(i);
          break;
        }
      }
    }
    return found;
  }

  // Every element meeting a region is a candidate, candidates ascend, none
  // is there twice and none is deleted.
  static void ExpectCandidatesHold(ElementPositionIndex& index, const std::vector<Bounds>& regions) {
    const std::vector<std::uint32_t> candidates = index.Candidates(gBoard, 1, regions);
    for (std::size_t n = 1; n < candidates.size(); ++n) ASSERT_LT(candidates[n - 1], candidates[n]);
    for (std::uint32_t i : candidates) EXPECT_TRUE(gBoard.layers[0].elements[i]->IsLive()) << i;
    std::size_t at = 0;
    for (std::uint32_t i : Meeting(regions)) {
      while (at < candidates.size() && candidates[at] < i) ++at;
      ASSERT_TRUE(at < candidates.size() && candidates[at] == i) << "element " << i << " missed";
    }
  }

  static Bounds Box(double left, double bottom, double right, double top) {
    return Bounds{{left, bottom}, {right, top}, {right - left, top - bottom}};
  }
};

// Scattered short tracks, long ones across the board, a deleted one and a
// a very short one, against thin strips along every edge, a box, a region
// outside everything, an inverted one and one of NaN.
TEST_F(ElementPositionIndexTest, EveryElementMeetingARegionIsACandidateAndOnlyLiveOnes) {
  std::uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < 3000; ++i) {
    const Point a{20000.0 * next(), 11000.0 * next()};
    test::AddBoardTrack(a, Point{a.x + 1.0 + 300.0 * next(), a.y + 300.0 * (next() - 0.5)});
  }
  test::AddBoardTrack(Point{0, 0}, Point{20000, 11000});
  test::AddBoardTrack(Point{0, 5500}, Point{20000, 5500});
  test::AddBoardTrack(Point{5000, 5000}, Point{5000.5, 5000});
  test::AddBoardTrack(Point{100, 100}, Point{400, 400}).MarkCleared();
  ElementPositionIndex index;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<Bounds>> cases = {
      {Box(-50, 10700, 20050, 11100), Box(19700, -50, 20050, 10700)},  // top and right strips
      {Box(-50, -50, 20050, 250), Box(-50, 250, 300, 11100)},          // bottom and left strips
      {Box(9000, 4000, 9500, 6000)},
      {Box(4990, 4990, 5010, 5010)},
      {Box(30000, 30000, 31000, 31000)},
      {Box(9500, 6000, 9000, 4000)},
      {Box(nan, 0, 100, 100)},
      {Box(50, 50, 450, 450)},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(testing::Message() << "case " << c);
    ExpectCandidatesHold(index, cases[c]);
  }
  // The thin strips are answered from a few cells, not the whole list.
  EXPECT_LT(index.Candidates(gBoard, 1, cases[0]).size(), gBoard.layers[0].elements.size() / 4);
}

// Elements added after the layer was taken are found; elements deleted in
// place stay candidates until the index is cleared, and the drawing checks
// them again.
TEST_F(ElementPositionIndexTest, AGrownListIsTakenAgainAndClearingForgetsDeletedElements) {
  for (int i = 0; i < 200; ++i) test::AddBoardTrack(Point{100.0 * i, 100}, Point{100.0 * i + 50, 150});
  ElementPositionIndex index;
  const std::vector<Bounds> strip = {Box(-10, 120, 30000, 130)};
  ExpectCandidatesHold(index, strip);
  Track& added = test::AddBoardTrack(Point{5, 125}, Point{10, 128});
  ExpectCandidatesHold(index, strip);
  added.MarkCleared();
  const std::size_t withDeleted = index.Candidates(gBoard, 1, strip).size();
  index.Clear();
  EXPECT_EQ(index.Candidates(gBoard, 1, strip).size(), withDeleted - 1);
  ExpectCandidatesHold(index, strip);
  // Layers outside the board give nothing.
  EXPECT_TRUE(index.Candidates(gBoard, 0, strip).empty());
  EXPECT_TRUE(index.Candidates(gBoard, kLayerCount + 1, strip).empty());
}

}  // namespace
}  // namespace drelk
