/*
 * Compares the candidates the position index gives for a layer and some regions with a plain walk
 * of the layer's list using OverlapsRect. The index may return elements that miss the regions, but
 * it must include those that meet them, in ascending order, without repeats or hidden elements.
 * One fixture asks about fixed scenes on layer 1; the other keeps a single index alive while board
 * operations change the lists under it. Both work on the global gBoard, which is handed to the
 * index with each question.
 */
#include "core/element_position_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "tests/core/board_test_elements.h"
#include "platform/open_files.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

class ElementPositionIndexTest : public ::testing::Test {
 protected:
  // The index reads board lists only, so this fixture needs no window or canvases.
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
          // Stops at the first region met, so an element meeting two regions is listed once, as in
          // the candidate list.
          break;
        }
      }
    }
    return found;
  }

  // Every element meeting a region is a candidate, candidates ascend, none
  // is there twice and none is deleted.
  static void ExpectCandidatesHold(ElementPositionIndex& index, const std::vector<Bounds>& regions) {
    // Layer numbers count from 1, so layer 1 is layers[0].
    const std::vector<std::uint32_t> candidates = index.Candidates(gBoard, 1, regions);
    // Strictly ascending order also rules out repeats. It is an ASSERT because the single pass
    // below depends on that order.
    for (std::size_t n = 1; n < candidates.size(); ++n) ASSERT_LT(candidates[n - 1], candidates[n]);
    for (std::uint32_t i : candidates) EXPECT_TRUE(gBoard.layers[0].elements[i]->IsLive()) << i;
    // Both lists ascend, so this position moves forward only. With candidates 2, 5, 9 and meeting
    // elements 5, 9 it skips the surplus 2 and matches both; a meeting element 6 would stop it at
    // 9 and fail.
    std::size_t at = 0;
    for (std::uint32_t i : Meeting(regions)) {
      while (at < candidates.size() && candidates[at] < i) ++at;
      ASSERT_TRUE(at < candidates.size() && candidates[at] == i) << "element " << i << " missed";
    }
  }

  // The corners are taken as given, without sorting. Box(9500, 6000, 9000, 4000) therefore has
  // size -500 by -2000, which is how the inverted case is made.
  static Bounds Box(double left, double bottom, double right, double top) {
    return Bounds{{left, bottom}, {right, top}, {right - left, top - bottom}};
  }
};

// Scattered short tracks, long ones across the board, a deleted one and a
// a very short one, against thin strips along every edge, a box, a region
// outside everything, an inverted one and one of NaN.
TEST_F(ElementPositionIndexTest, EveryElementMeetingARegionIsACandidateAndOnlyLiveOnes) {
  // The fixed seed gives the same board on every run, so a failing element number can be looked up
  // again.
  std::uint32_t seed = 7;
  const auto next = [&seed] {
    // Unsigned arithmetic wraps by definition, which the generator relies on. Bits 8 to 23 divided
    // by 65536 give a value from 0 up to, but not including, 1.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < 3000; ++i) {
    const Point a{20000.0 * next(), 11000.0 * next()};
    // Tracks run 1 to 301 to the right and up to 150 up or down. Braced initialisers are evaluated
    // left to right, so the calls to next() come in a fixed order.
    test::AddBoardTrack(a, Point{a.x + 1.0 + 300.0 * next(), a.y + 300.0 * (next() - 0.5)});
  }
  test::AddBoardTrack(Point{0, 0}, Point{20000, 11000});
  test::AddBoardTrack(Point{0, 5500}, Point{20000, 5500});
  test::AddBoardTrack(Point{5000, 5000}, Point{5000.5, 5000});
  // This track lies wholly in the last case's box, so an index that returned hidden elements would
  // fail there.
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
    // An ASSERT inside the helper ends that call alone; the remaining cases still run, and the
    // trace names the one that failed.
    ExpectCandidatesHold(index, cases[c]);
  }
  // The thin strips are answered from a few cells, not the whole list.
  EXPECT_LT(index.Candidates(gBoard, 1, cases[0]).size(), gBoard.layers[0].elements.size() / 4);
}

// Elements added after the layer was taken are found; a hidden element is
// no candidate, and found again once shown.
TEST_F(ElementPositionIndexTest, AddedElementsAreFoundAndHiddenOnesAreNot) {
  // The tracks climb from y 100 to 150 and so cross the strip at 120 to 130; the last one starts
  // at x 19900, well inside it.
  for (int i = 0; i < 200; ++i) test::AddBoardTrack(Point{100.0 * i, 100}, Point{100.0 * i + 50, 150});
  ElementPositionIndex index;
  const std::vector<Bounds> strip = {Box(-10, 120, 30000, 130)};
  // This first question makes the index take the layer, so the track added next arrives after
  // that.
  ExpectCandidatesHold(index, strip);
  Track& added = test::AddBoardTrack(Point{5, 125}, Point{10, 128});
  ExpectCandidatesHold(index, strip);
  const std::size_t withAdded = index.Candidates(gBoard, 1, strip).size();
  // The element is changed directly and the index is told nothing, yet its next answer must be one
  // shorter.
  added.MarkCleared();
  EXPECT_EQ(index.Candidates(gBoard, 1, strip).size(), withAdded - 1);
  added.UnmarkCleared();
  EXPECT_EQ(index.Candidates(gBoard, 1, strip).size(), withAdded);
  // Layers outside the board give nothing.
  EXPECT_TRUE(index.Candidates(gBoard, 0, strip).empty());
  EXPECT_TRUE(index.Candidates(gBoard, kLayerCount + 1, strip).empty());
}

// One index follows the board through the changes the board's operations
// make, one after the other; after each its answers hold against a walk of
// every layer.
class ElementPositionIndexFollowsTest : public test::DrawingBoardTest {
 protected:
  static Bounds Box(double left, double bottom, double right, double top) {
    return Bounds{{left, bottom}, {right, top}, {right - left, top - bottom}};
  }
  // The second argument of SetSelected sets the state instead of toggling it, so an old selection
  // on this layer is replaced: with nth 7, positions 0, 7, 14 and so on. Hidden elements are
  // passed over, and selections on other layers stay as they were.
  static void SelectEvery(int nth, int layer) {
    const ElementList& elements = gBoard.layers[static_cast<std::size_t>(layer - 1)].elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements[i]->IsLive()) elements[i]->SetSelected(i % static_cast<std::size_t>(nth) == 0 ? 1 : 0, 1);
    }
  }
  // Looks the identity up at the moment of the call, because earlier changes may have shifted
  // positions in the list.
  static ElementRef RefOf(int layer, std::size_t i) {
    return gBoard.layers[static_cast<std::size_t>(layer - 1)].elements[i]->GetIdentity();
  }
  static void ExpectIndexHolds(ElementPositionIndex& index) {
    // Small boxes over the whole board and past it: an element moved lands
    // in one whose cells did not hold it.
    std::vector<std::vector<Bounds>> regions = {
        {Box(-100, 10900, 20100, 11100), Box(19900, -100, 20100, 10900)},
        {Box(9990, 5490, 10010, 5510)},
    };
    // Gives 20 columns by 13 rows, 260 boxes of 1500 a side, each asked as a question of its own.
    for (double x = -3000; x < 26000; x += 1500) {
      for (double y = -3000; y < 16000; y += 1500) regions.push_back({Box(x, y, x + 1500, y + 1500)});
    }
    for (int layer = 1; layer <= kLayerCount; ++layer) {
      const ElementList& elements = gBoard.layers[static_cast<std::size_t>(layer - 1)].elements;
      for (std::size_t r = 0; r < regions.size(); ++r) {
        const std::vector<std::uint32_t> candidates = index.Candidates(gBoard, layer, regions[r]);
        std::vector<std::uint32_t> meeting;
        for (std::uint32_t i = 0; i < elements.size(); ++i) {
          for (const Bounds& b : regions[r]) {
            if (elements[i]->OverlapsRect(b.min, b.max)) {
              meeting.push_back(i);
              break;
            }
          }
        }
        std::vector<std::uint32_t> missed;
        // set_difference needs both inputs ascending: the walk builds its list that way, and the
        // loop below checks the candidates.
        std::set_difference(meeting.begin(), meeting.end(), candidates.begin(), candidates.end(),
                            std::back_inserter(missed));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(missed.empty()) << "layer " << layer << ", regions " << r << ": " << missed.size()
                                    << " elements missed, the first at " << missed.front();
        for (std::size_t n = 0; n < candidates.size(); ++n) {
          // Checked before the element is read: an index gone stale could name a position past the
          // end of a list that has shrunk.
          ASSERT_LT(candidates[n], elements.size());
          EXPECT_TRUE(elements[candidates[n]]->IsLive()) << "layer " << layer << ", element " << candidates[n];
          if (n > 0) {
            ASSERT_LT(candidates[n - 1], candidates[n]);
          }
        }
      }
    }
  }
};

TEST_F(ElementPositionIndexFollowsTest, EveryChangeOfTheBoardIsFollowed) {
  std::uint32_t seed = 11;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < 2000; ++i) {
    const Point a{20000.0 * next(), 11000.0 * next()};
    // Alternates the layers, giving 1000 tracks each to layers 1 and 16, enough for the fixed
    // positions used below.
    test::AddBoardTrack(a, Point{a.x + 1.0 + 200.0 * next(), a.y + 200.0 * (next() - 0.5)}, i % 2 == 0 ? 1 : 16);
  }
  const std::string saved = test::ProcessTempDir() + "position_index_board.drelk";
  gSettings.cursor.step = 250.0;
  // The changes run in this order on one board and build on each other; the track shown again, for
  // instance, is the one hidden just before.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a track added", [] { test::AddBoardTrack(Point{4100, 3100}, Point{4500, 3500}); }},
      {"a track hidden by command", [] { gBoard.ClearOrDeleteByRef(RefOf(1, 5), 1); }},
      {"the hidden track shown again", [] { gBoard.UnclearByRef(RefOf(1, 5)); }},
      {"a track hidden and shown by toggling", [] { gBoard.ToggleClearedByRef(RefOf(1, 7)); }},
      {"a track deleted, then restored", [] {
         // Both steps happen between two questions, so the index sees only their combined result.
         gBoard.ClearOrDeleteByRef(RefOf(1, 9), 1);
         gBoard.RestoreByRef(RefOf(1, 9));
       }},
      {"a track taken out of its list", [] { gBoard.DeleteByRef(RefOf(1, 3)); }},
      {"the last track taken out and another added", [] {
         // One out and one in leaves the list as long as before, so its length alone cannot reveal
         // the change.
         gBoard.DeleteByRef(RefOf(1, gBoard.layers[0].elements.size() - 1));
         test::AddBoardTrack(Point{15000, 2000}, Point{15100, 2100});
       }},
      {"a track moved by its own edit", [] { gBoard.layers[0].elements[20]->MoveAndApplyKey({5000, 2000}, 0); }},
      {"the selection moved by a key", [] {
         SelectEvery(7, 1);
         gBoard.MoveSelectionByKey(3);
       }},
      {"the selection moved and turned", [] {
         SelectEvery(5, 16);
         gBoard.TransformSelection({-3000, 1500}, 90.0, 0, 0, 0);
       }},
      {"the selection moved to the other side", [] {
         SelectEvery(11, 1);
         gBoard.TransformSelection({700, -400}, 0.0, 0, 1, 0);
       }},
      {"the selection copied", [] {
         SelectEvery(13, 16);
         gBoard.TransformSelection({250, 250}, 0.0, 0, 0, 1);
       }},
      {"the selection cut and pasted", [] {
         SelectEvery(17, 1);
         // Cut and paste also fall between two questions, so the index meets removed and added
         // elements together.
         gBoard.CopySelectionToClipboard({0, 0}, 1);
         gBoard.PasteClipboard({-1200, 900}, 0.0, 0, 0);
       }},
      {"the selection deleted", [] {
         SelectEvery(19, 16);
         gBoard.DeleteSelection();
       }},
      {"every track moved", [] {
         gBoard.SelectAll();
         gBoard.MoveSelectionByKey(0);
         gBoard.ClearSelection();
       }},
      {"the board opened from its file", [&saved] {
         // An ASSERT in here leaves the lambda, not the test, so the index check and the file
         // removal still follow.
         ASSERT_TRUE(CreateEmptyFile(saved));
         const int out = OpenFileNumber(saved);
         ASSERT_NE(out, 0);
         ASSERT_TRUE(gBoard.WriteBoardFile(out));
         CloseFileNumber(out);
         // Moved after saving, so the board in memory differs from the file and opening it really
         // changes positions.
         gBoard.layers[0].elements[30]->MoveAndApplyKey({-900, 600}, 0);
         const int in = OpenFileNumberForReading(saved);
         ASSERT_NE(in, 0);
         gBoard.OpenBoardFile(in, 0);
         CloseFileNumber(in);
       }},
  };
  ElementPositionIndex index;
  // Makes the index take every layer before the first change; otherwise it would have no earlier
  // state that could go stale.
  ExpectIndexHolds(index);
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    ExpectIndexHolds(index);
  }
  std::remove(saved.c_str());
}

}  // namespace
}  // namespace drelk
