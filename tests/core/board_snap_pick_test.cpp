/*
 * Checks two searches around a point of the board: FindSnapPoint, which fills a SnapHit with the
 * position and label to catch, and PickElementAt, which returns a reference to one element.
 * Snapping ranks its candidates by itself; picking turns to the pick list when several candidates
 * remain, and a ScriptedPickList plays the user and records the rows it was shown. The tests work
 * on the global gBoard, and a scripted list has to exist before the pick it answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "tests/core/board_elements_fixture.h"
#include "tests/support/scripted_pick_list.h"

namespace drelk {
namespace {

using test::BoardElementsTest;
using test::SamePoint;
using testing_support::ScriptedPickList;

using BoardSnapTest = BoardElementsTest;
using BoardPickTest = BoardElementsTest;

// One snap expectation. expectedHot is 1 for a track end and 0 for a point on a line, and the test
// derives the expected label from it as well.
struct SnapCase {
  const char* name;
  bool reversed;  // the two elements added in the other order
  Point expected;
  int expectedHot;
};

// Hot points (track ends) win over points on lines (track lines, pad
// centres) whatever the distances; among equal whole-mil distances the last
// one found wins.
TEST_F(BoardSnapTest, HotPointsWinAndTheLastOfEqualDistancesWins) {
  const Point probe{0, 0};
  struct Pair {
    std::vector<std::pair<Point, Point>> tracks;
    std::vector<Point> pads;
  };
  // The probe is (0, 0) and the reach 20 mil, so track ends 50 mil off stay out and those tracks
  // offer just their line. In the last case the distances 0.5 and 2.5 truncate to 0 and 2, so the
  // nearer track wins although it was added first.
  const std::vector<std::pair<SnapCase, Pair>> cases = {
      // End 9.9 mil away against a line 0.5 mil away.
      {{"hot beats nearer line", false, {-9.9, 0}, 1}, {{{{-9.9, 0}, {-109.9, 0}}, {{0.5, -50}, {0.5, 50}}}, {}}},
      {{"hot beats nearer line, reversed", true, {-9.9, 0}, 1},
       {{{{-9.9, 0}, {-109.9, 0}}, {{0.5, -50}, {0.5, 50}}}, {}}},
      // A pad centre counts as a point on a line.
      {{"track end beats pad centre", false, {0, 2}, 1}, {{{{0, 2}, {0, 100}}}, {{1, 0}}}},
      {{"track end beats pad centre, pad first", true, {0, 2}, 1}, {{{{0, 2}, {0, 100}}}, {{1, 0}}}},
      // 3.2 and 3.9 both truncate to 3.
      {{"equal whole mils: later wins", false, {0, 3.9}, 1}, {{{{3.2, 0}, {3.2, -100}}, {{0, 3.9}, {0, 100}}}, {}}},
      {{"equal whole mils: later wins, reversed", true, {3.2, 0}, 1},
       {{{{3.2, 0}, {3.2, -100}}, {{0, 3.9}, {0, 100}}}, {}}},
      {{"only lines: the nearer", false, {0.5, 0}, 0}, {{{{0.5, -50}, {0.5, 50}}, {{-2.5, -50}, {-2.5, 50}}}, {}}},
  };
  for (const auto& [c, pair] : cases) {
    SCOPED_TRACE(c.name);
    gBoard.ClearBoard();
    // Captured by name: clang 14 (the sanitizer build) cannot capture a structured binding.
    auto addTracks = [&c = c, &pair = pair] {
      auto tracks = pair.tracks;
      // A case without pads has two tracks, which swap places; with pads, the order is reversed by
      // adding the pads first, below.
      if (c.reversed && pair.pads.empty()) std::swap(tracks.front(), tracks.back());
      for (const auto& [a, b] : tracks) AddTrack(a, b);
    };
    if (c.reversed && !pair.pads.empty()) {
      for (const Point& p : pair.pads) AddPad(p, "1");
      addTracks();
    } else {
      addTracks();
      for (const Point& p : pair.pads) AddPad(p, "1");
    }
    SnapHit out;
    int hot = -1;
    ASSERT_EQ(gBoard.FindSnapPoint(probe, 20.0, 0, 0, out, &hot), 1);
    EXPECT_TRUE(SamePoint(out.position, c.expected));
    EXPECT_EQ(hot, c.expectedHot);
    EXPECT_EQ(out.label, c.expectedHot == 1 ? "线端点" : "线");
  }
}

// The open board answers from where its elements lie, any other board by
// walking its layers: both give the same snap, also for elements moved in
// place and points just inside and outside the distance.
TEST_F(BoardSnapTest, TheOpenBoardSnapsAsAWalkOfItsLayersDoes) {
  std::uint32_t seed = 5;
  const auto next = [&seed] {
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same points on
    // each run. The result lies in 0..1 with 1 left out.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
  };
  std::vector<Track*> tracks;
  for (int i = 0; i < 1500; ++i) {
    const Point a{5000.0 * next(), 5000.0 * next()};
    tracks.push_back(&AddTrack(a, {a.x + 200.0 * (next() - 0.5), a.y + 200.0 * (next() - 0.5)}));
  }
  for (int i = 0; i < 200; ++i) AddPad({5000.0 * next(), 5000.0 * next()}, "1", i % 2 == 0 ? 1 : 34);
  // Every ninth track is moved after it was added, so an answer from the places noted at adding
  // would be wrong. The copy below is taken after the moves, so that both boards hold the same
  // geometry.
  for (std::size_t i = 0; i < tracks.size(); i += 9) tracks[i]->MoveAndApplyKey({300.0, -200.0}, 0);
  const std::unique_ptr<BoardDocument> walked = gBoard.Copy();
  int snapped = 0;
  for (int probe = 0; probe < 3000; ++probe) {
    // Every third probe lies just off a track end.
    Point p{5300.0 * next() - 150.0, 5300.0 * next() - 150.0};
    if (probe % 3 == 0) {
      const Track& t = *tracks[static_cast<std::size_t>(probe) % tracks.size()];
      // Alternates between 0.01 mil inside and 0.01 mil outside the reach of 20, where a
      // difference in the distance test would show first.
      p = Point{t.start.x + (probe % 2 == 0 ? 19.99 : 20.01), t.start.y};
    }
    SnapHit indexed;
    SnapHit walk;
    int indexedHot = -1;
    int walkHot = -1;
    const int found = gBoard.FindSnapPoint(p, 20.0, 1, 1, indexed, &indexedHot);
    ASSERT_EQ(found, walked->FindSnapPoint(p, 20.0, 1, 1, walk, &walkHot)) << p.x << ", " << p.y;
    if (found == 0) continue;
    ++snapped;
    EXPECT_TRUE(SamePoint(indexed.position, walk.position)) << p.x << ", " << p.y;
    EXPECT_EQ(indexedHot, walkHot);
  }
  // Guards against agreement on nothing: two searches that find no point also agree.
  EXPECT_GT(snapped, 1000);
}

TEST_F(BoardSnapTest, LayerThirtyFourOffersOnlyPadsAndViasToOtherLayers) {
  AddTrack({0, 0}, {100, 0}, 34);
  AddPad({5, 0}, "1", 34);
  SnapHit out;
  int hot = -1;
  // From layer 1 the track on 34 is not offered, so the pad centre 5 mil away answers, although
  // the track's end is at distance 0. Asked from layer 34 itself, below, the end answers.
  ASSERT_EQ(gBoard.FindSnapPoint({0, 0}, 20.0, 1, 1, out, &hot), 1);
  EXPECT_EQ(out.label, "焊盘");
  EXPECT_EQ(hot, 0);
  ASSERT_EQ(gBoard.FindSnapPoint({0, 0}, 20.0, 34, 1, out, &hot), 1);
  EXPECT_EQ(out.label, "线端点");
  EXPECT_EQ(hot, 1);
  // The current layer (1) when none is given.
  ASSERT_EQ(gBoard.FindSnapPoint({0, 0}, 20.0, 0, 0, out, &hot), 1);
  EXPECT_EQ(out.label, "焊盘");
}

TEST_F(BoardSnapTest, ComponentsLabelTheirPartsAndABadLayerSnapsToNothing) {
  AddComponentAt("U1", {300, 300});
  SnapHit out;
  int hot = -1;
  ASSERT_EQ(gBoard.FindSnapPoint({301, 300}, 20.0, 0, 0, out, &hot), 1);
  EXPECT_EQ(out.label, "元件[U1](焊盘)");
  EXPECT_TRUE(SamePoint(out.position, {300, 300}));
  // With all layers the component's parts on every pickable layer answer.
  ASSERT_EQ(gBoard.FindSnapPoint({301, 300}, 20.0, 16, 1, out, &hot, 0, 1), 1);
  EXPECT_EQ(out.label, "元件[U1](焊盘)");

  AddTrack({0, 0}, {100, 0});
  SnapHit untouched;
  untouched.label = "kept";
  // The 1 after the layer says that a layer is given: 0 is then refused, whereas 0, 0 above stands
  // for the current layer. A refused call leaves the hit as it was, so the label survives.
  for (int layer : {0, 35, -1}) {
    EXPECT_EQ(gBoard.FindSnapPoint({0, 0}, 20.0, layer, 1, untouched), 0) << layer;
  }
  EXPECT_EQ(untouched.label, "kept");
}

TEST_F(BoardSnapTest, SelectedElementsDoNotSnapWhenAskedToSkipThem) {
  AddTrack({0, 0}, {100, 0}).SetSelected(1, 1);
  SnapHit out;
  EXPECT_EQ(gBoard.FindSnapPoint({0, 0}, 20.0, 1, 1, out, nullptr, 1), 0);
  EXPECT_EQ(gBoard.FindSnapPoint({0, 0}, 20.0, 1, 1, out, nullptr, 0), 1);
}

// A component being moved with the selection does not catch the cursor with
// its own pads, on one layer or on all of them.
TEST_F(BoardSnapTest, ASelectedComponentsPadsAreSkippedToo) {
  AddComponentAt("U1", {300, 300});
  gBoard.components.back()->SetPartsSelected(1);
  SnapHit out;
  for (const int allLayers : {0, 1}) {
    SCOPED_TRACE(allLayers);
    EXPECT_EQ(gBoard.FindSnapPoint({301, 300}, 20.0, 0, 0, out, nullptr, 1, allLayers), 0);
    ASSERT_EQ(gBoard.FindSnapPoint({301, 300}, 20.0, 0, 0, out, nullptr, 0, allLayers), 1);
    EXPECT_EQ(out.label, "元件[U1](焊盘)");
  }
}

TEST_F(BoardPickTest, NothingUnderThePointGivesAnEmptyReferenceWithoutTheList) {
  AddTrack({0, 0}, {100, 0});
  // Row 0 would be chosen if the list were opened, so the empty record of shown rows proves that
  // it was not.
  ScriptedPickList list({0});
  EXPECT_EQ(gBoard.PickElementAt({500, 500}), ElementRef{});
  EXPECT_TRUE(list.shown.empty());
}

TEST_F(BoardPickTest, SeveralCandidatesGoThroughThePickList) {
  Track& across = AddTrack({0, 0}, {100, 0});
  Track& down = AddTrack({50, -50}, {50, 50});
  const std::vector<ElementRef> rows = {across.GetIdentity(), down.GetIdentity()};
  {
    // Answers are row indexes from 0, and the rows come in the order of adding. The block ends the
    // list's life, which lets a later pick run without one.
    ScriptedPickList list({1});
    EXPECT_EQ(gBoard.PickElementAt({50, 0}), down.GetIdentity());
    ASSERT_EQ(list.shown.size(), 1u);
    EXPECT_EQ(list.shown[0], rows);
  }
  {
    ScriptedPickList list;  // closed without a choice
    EXPECT_EQ(gBoard.PickElementAt({50, 0}), ElementRef{});
    EXPECT_EQ(list.shown.size(), 1u);
  }
  {
    ScriptedPickList list({5});  // an answer that names no row picks nothing
    EXPECT_EQ(gBoard.PickElementAt({50, 0}), ElementRef{});
  }
  // Without an installed list nothing is chosen.
  EXPECT_EQ(gBoard.PickElementAt({50, 0}), ElementRef{});
  // One element: no list, the element itself.
  ScriptedPickList list;
  EXPECT_EQ(gBoard.PickElementAt({10, 0}), across.GetIdentity());
  EXPECT_TRUE(list.shown.empty());
}

TEST_F(BoardPickTest, ComponentPartsJoinTheCandidatesUnlessElementsArePreferred) {
  Track& track = AddTrack({300, 250}, {300, 350});
  Component& u1 = AddComponentAt("U1", {300, 300});
  // A part is named by its number, counted from 1, in the id field, with the component's own id in
  // the third field.
  const ElementRef pad{1, 1, u1.GetId(), ElementKind::kComponent};
  {
    ScriptedPickList list({1});
    EXPECT_EQ(gBoard.PickElementAt({300, 300}, "", 0, 1), pad);
    ASSERT_EQ(list.shown.size(), 1u);
    EXPECT_EQ(list.shown[0], (std::vector<ElementRef>{track.GetIdentity(), pad}));
  }
  ScriptedPickList list({1});
  EXPECT_EQ(gBoard.PickElementAt({300, 300}, "", 0, 1, 1), track.GetIdentity());
  EXPECT_EQ(gBoard.PickElementAt({300, 300}, "", 1, 1), track.GetIdentity());
  EXPECT_TRUE(list.shown.empty());
}

TEST_F(BoardPickTest, OneComponentWithTwoPartsUnderThePointCountsOnce) {
  Component& u1 = AddComponentAt("U1", {300, 300}, {{300, 300}, {310, 300}});
  ScriptedPickList list({1});
  // Both pads lie near the point, but the component answers once, with its first part, and a
  // single candidate needs no list.
  EXPECT_EQ(gBoard.PickElementAt({305, 300}, "", 0, 1), (ElementRef{1, 1, u1.GetId(), ElementKind::kComponent}));
  EXPECT_TRUE(list.shown.empty());
}

TEST_F(BoardPickTest, TheKindFilterKeepsOtherFreeElementsOut) {
  AddTrack({0, 0}, {100, 0});
  Pad& pad = AddPad({50, 0}, "7");
  ScriptedPickList list({0});
  // The track also passes through (50, 0), but the filter drops it before candidates are counted,
  // so one is left and no list opens.
  EXPECT_EQ(gBoard.PickElementAt({50, 0}, ElementKind::kPad), pad.GetIdentity());
  EXPECT_TRUE(list.shown.empty());
  EXPECT_EQ(gBoard.PickElementAt({10, 0}, ElementKind::kVia, 1), ElementRef{});
}

TEST_F(BoardPickTest, HiddenLayersAndClearedElementsAreNotPicked) {
  Track& track = AddTrack({0, 0}, {100, 0}, 16);
  Track& cleared = AddTrack({0, 0}, {100, 0});
  cleared.MarkCleared();
  SetLayerVisible(16, 0);
  ScriptedPickList list({0});
  EXPECT_EQ(gBoard.PickElementAt({50, 0}), ElementRef{});
  SetLayerVisible(16, 1);
  // The cleared track lies on the same spot on layer 1; it does not count, so the track on layer
  // 16 is the one candidate and the list stays closed.
  EXPECT_EQ(gBoard.PickElementAt({50, 0}), track.GetIdentity());
  EXPECT_TRUE(list.shown.empty());
}

TEST_F(BoardPickTest, LayersOutsideTheBoardNameNothing) {
  Pad& pad = AddPad({0, 0}, "1");
  Track probe;
  ASSERT_EQ(probe.SetUp({-100, 0}, {100, 0}, 10.0, 1), 1);
  PadCrossings crossings;
  // With its own layer the pad is crossed, so the zeros below come from the changed layer alone.
  // Layer 17 can be picked from, yet the pad is not there and the reference names nothing.
  EXPECT_EQ(gBoard.CrossingsWithTrackByRef(probe, pad.GetIdentity(), crossings, 5.0), 1);
  for (int layer : {0, -1, 17, 35, 1000}) {
    SCOPED_TRACE(layer);
    ElementRef ref = pad.GetIdentity();
    ref.layer = layer;
    EXPECT_EQ(gBoard.CrossingsWithTrackByRef(probe, ref, crossings, 5.0), 0);
    EXPECT_EQ(IsLayerPickable(layer), layer == 17 ? 1 : 0);
  }
}

}  // namespace
}  // namespace drelk
