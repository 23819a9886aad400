/*
 * Exercises the board's net operations: finding the net under a point, putting elements on a net
 * by reference, by point or by selection, merging and renaming nets, and listing a net's members.
 * The tests place elements on the global board, call a command and read net ids, names and
 * selection back from those same elements. The net table, its current net and the current layer
 * are globals that the commands depend on, so a test sets them before the call and the order of
 * these steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "elements/composite/copper_pour.h"
#include "tests/core/board_elements_fixture.h"
#include "tests/core/every_kind_board.h"
#include "tests/support/scripted_pick_list.h"

namespace drelk {
namespace {

using test::BoardElementsTest;
using testing_support::ScriptedPickList;

// Ids follow the order of AddNet on a cleared table, so GND must be added before VCC; 0 stands for
// no net.
constexpr std::int32_t kGnd = 1;
constexpr std::int32_t kVcc = 2;

using BoardNetsTest = BoardElementsTest;

TEST_F(BoardNetsTest, NetAtPointSearchesCurrentCopperLayerThenMultiLayer) {
  // The track lies on the current layer but starts without a net, so the first lookup goes on to
  // the pad on layer 34 and answers 2. Once the track is on net 1 it is met first and the answer
  // becomes 1.
  Track& track = AddTrack({0, 0}, {100, 0});
  Pad& through = AddPad({50, 0}, "1", 34);
  through.SetNetById(kVcc);
  // Both outs start with junk, so the empty values checked below prove that the call wrote them.
  std::string name = "stale";
  ElementRef ref{9, 9, 9, "FT"};
  // A free element with no net does not stop the search.
  EXPECT_EQ(gBoard.GetNetAtPoint({50, 0}, 5.0, name, ref), kVcc);
  EXPECT_EQ(name, "");  // a free element leaves the outs empty
  EXPECT_EQ(ref, ElementRef{});
  // The current layer before layer 34.
  track.SetNetById(kGnd);
  EXPECT_EQ(gBoard.GetNetAtPoint({50, 0}, 5.0, name, ref), kGnd);
  // Not on a copper layer: nothing, whatever lies under the point.
  gCurrentLayer = 17;
  EXPECT_EQ(gBoard.GetNetAtPoint({50, 0}, 5.0, name, ref), 0);
  gCurrentLayer = 1;
}

TEST_F(BoardNetsTest, NetAtPointFindsAComponentPadBeforeAFreeTrack) {
  // This track runs through the pad's centre at (300, 300) and has a net, so it would answer 1 if
  // the search reached it.
  AddTrack({300, 250}, {300, 350}).SetNetById(kGnd);
  Component& u1 = AddComponentAt("U1", {300, 300});
  std::string name;
  ElementRef ref;
  const ElementRef pad{1, 1, u1.GetId(), ElementKind::kComponent};
  // A pad without a net answers with its label, which the track tool names
  // the new net after; the free track below it is not reached.
  EXPECT_EQ(gBoard.GetNetAtPoint({300, 300}, 5.0, name, ref), 0);
  EXPECT_EQ(name, "U1_1");
  EXPECT_EQ(ref, pad);
  u1.SetChildNet(1, kVcc);
  EXPECT_EQ(gBoard.GetNetAtPoint({300, 300}, 5.0, name, ref), kVcc);
  EXPECT_EQ(name, "");
  EXPECT_EQ(ref, pad);
}

TEST_F(BoardNetsTest, SetNetByRefTouchesOnlyWhatTheReferenceNames) {
  Track& track = AddTrack({0, 0}, {100, 0});
  Component& u1 = AddComponentAt("U1", {300, 300});
  // Cleared after the set-up so that the last check shows SetNetByRef leaves the flag alone;
  // marking the board modified is up to its caller.
  gBoard.modified = 0;
  // The component's first child and a free element that happens to carry id 1.
  ASSERT_EQ(track.GetId(), 1);
  gBoard.SetNetByRef({1, 1, u1.GetId(), ElementKind::kComponent}, kGnd);
  EXPECT_EQ(Child(u1, 1).GetNetId(), kGnd);
  EXPECT_EQ(track.GetNetId(), 0);
  gBoard.SetNetByRef(track.GetIdentity(), kVcc);
  EXPECT_EQ(track.GetNetId(), kVcc);
  EXPECT_EQ(track.GetNetName(), "VCC");
  gBoard.SetNetByRef({}, kGnd);  // id 0 names nothing
  EXPECT_EQ(track.GetNetId(), kVcc);
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardNetsTest, MergeMovesEveryMemberAndRefreshFetchesRenamedNames) {
  Track& a = AddTrack({0, 0}, {100, 0});
  a.SetNetById(kGnd);
  Track& b = AddTrack({0, 100}, {100, 100}, 16);
  b.SetNetById(kVcc);
  Component& u1 = AddComponentAt("U1", {300, 300});
  u1.SetChildNet(1, kGnd);

  // The net to give up comes first, the one to keep second. Elements are moved before the table
  // entry is removed, so none is left holding the id that goes.
  gBoard.MergeNet(kGnd, kVcc);
  gNetTable.RemoveNet(kGnd);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // it.
  for (const Element* e : {static_cast<Element*>(&a), static_cast<Element*>(&b), &Child(u1, 1)}) {
    EXPECT_EQ(e->GetNetId(), kVcc);
    EXPECT_EQ(e->GetNetName(), "VCC");
  }
  ASSERT_TRUE(gNetTable.RenameNet(kVcc, "5V"));
  gBoard.RefreshNetNames(kVcc);
  EXPECT_EQ(a.GetNetName(), "5V");
  EXPECT_EQ(Child(u1, 1).GetNetName(), "5V");
}

// The tracks a pour owns go with it to the net, by every command that sets
// nets: the file keeps each of them on its own net id.
TEST_F(BoardNetsTest, APoursOutlineAndHatchGoWithItToTheNet) {
  struct Case {
    const char* command;
    std::function<void(CopperPour&)> run;
    const char* net;
  };
  const Case cases[] = {
      {"current net to the selection",
       [](CopperPour& pour) {
         pour.SetSelected(1, 1);
         gNetTable.currentId = kVcc;
         gBoard.AssignCurrentNetToSelection();
       },
       "VCC"},
      {"current net at a point",
       [](CopperPour&) {
         gNetTable.currentId = kVcc;
         // Layer 2 is current only during this command; it goes back to 1 so that later cases
         // start from the same state.
         gCurrentLayer = 2;
         gBoard.AssignCurrentNetAtPoint({0, 250});
         gCurrentLayer = 1;
       },
       "VCC"},
      {"net by reference", [](CopperPour& pour) { gBoard.SetNetByRef(pour.GetIdentity(), kVcc); }, "VCC"},
      {"nets merged", [](CopperPour&) { gBoard.MergeNet(kGnd, kVcc); }, "VCC"},
      {"net renamed",
       [](CopperPour&) {
         // A failing ASSERT_TRUE returns from the lambda only, which therefore has to return void;
         // the checks after c.run would still execute.
         ASSERT_TRUE(gNetTable.RenameNet(kGnd, "0V"));
         gBoard.RefreshNetNames(kGnd);
       },
       "0V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // An empty board and a refilled table give GND and VCC the ids 1 and 2 again, whatever the
    // previous case merged or renamed.
    gBoard.ClearBoard();
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    auto& pour = static_cast<CopperPour&>(test::AddToBoard(test::MakePour({0, 0})));
    ASSERT_TRUE(pour.SetNetById(kGnd));
    pour.ApplyNetToOutline();
    pour.RebuildFill();
    // Without any hatch tracks the loop over them below would pass without checking anything.
    ASSERT_FALSE(pour.hatch.empty());
    c.run(pour);
    EXPECT_EQ(pour.GetNetName(), c.net);
    for (const TrackList* tracks : {&pour.outline, &pour.hatch}) {
      for (const auto& track : *tracks) {
        EXPECT_EQ(track->GetNetName(), c.net);
        // The id meant for the file is looked up in the table again, so id and name must agree:
        // after the rename, id 1 has to yield "0V".
        EXPECT_EQ(gNetTable.GetNameById(track->NetIdForRecord()), c.net);
      }
    }
  }
  gNetTable.currentId = 0;
}

TEST_F(BoardNetsTest, SelectNetMembersListsComponentPadsThenFreePads) {
  // Added before the top pad but expected after it: the list runs by layer, 1 before 16, not by
  // order of adding.
  Pad& bottom = AddPad({0, 500}, "B", 16);
  bottom.SetNetById(kGnd);
  Pad& top = AddPad({0, 0}, "T", 1);
  top.SetNetById(kGnd);
  Track& track = AddTrack({0, 0}, {100, 0});
  track.SetNetById(kGnd);
  AddPad({200, 0}, "other").SetNetById(kVcc);
  Pad& hidden = AddPad({300, 0}, "gone");
  hidden.SetNetById(kGnd);
  hidden.MarkCleared();
  Component& u1 = AddComponentAt("U1", {300, 300}, {{300, 300}, {400, 300}});
  u1.SetChildNet(2, kGnd);

  struct Case {
    int mode;
    int componentsOnly;
    std::vector<std::string> labels;
    // Expected selection state of the free pad and the track; -1 is read as 0 below, and is not
    // used when componentsOnly is 1.
    int selected;
  };
  const std::vector<Case> cases = {
      {1, 0, {"U1-2", "独立焊盘-T", "独立焊盘-B"}, 1},
      {2, 0, {"U1-2", "独立焊盘-T", "独立焊盘-B"}, 0},
      {1, 1, {"U1-2"}, -1},
      {3, 0, {"U1-2", "独立焊盘-T", "独立焊盘-B"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.componentsOnly);
    gBoard.ClearSelection();
    // An entry already present must survive in front, since the call appends to the list.
    std::vector<std::string> labels = {"kept"};
    gBoard.SelectNetMembers(kGnd, labels, c.componentsOnly, c.mode);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.labels.begin(), c.labels.end());
    EXPECT_EQ(labels, expected);
    if (c.componentsOnly == 0) {
      const int want = c.selected < 0 ? 0 : c.selected;
      EXPECT_EQ(top.IsSelected(), want);
      EXPECT_EQ(track.IsSelected(), want);
    } else {
      EXPECT_EQ(top.IsSelected(), 0);
    }
    // The component's pad is selected in mode 1 even when componentsOnly leaves the free pad
    // alone; child 1 has no net and stays unselected.
    EXPECT_EQ(Child(u1, 2).IsSelected(), c.mode == 1 ? 1 : 0);
    EXPECT_EQ(Child(u1, 1).IsSelected(), 0);
  }
}

TEST_F(BoardNetsTest, CurrentNetToSelectionLeavesComponentsAndSetsModified) {
  Track& track = AddTrack({0, 0}, {100, 0});
  track.SetSelected(1, 1);
  Component& u1 = AddComponentAt("U1", {300, 300});
  // The component's parts are selected too, yet keep net 0, so the modified flag checked below
  // comes from the track alone.
  u1.SetPartsSelected(1);
  gNetTable.currentId = kVcc;
  gBoard.modified = 0;
  gBoard.AssignCurrentNetToSelection();
  EXPECT_EQ(track.GetNetId(), kVcc);
  EXPECT_EQ(Child(u1, 1).GetNetId(), 0);
  EXPECT_EQ(gBoard.modified, 1);
}

TEST_F(BoardNetsTest, CurrentNetAtPointSetsTheNetAndMarksTheBoardModified) {
  Track& track = AddTrack({0, 0}, {100, 0});
  Track& overlay = AddTrack({0, 200}, {100, 200}, 17);
  gNetTable.currentId = kGnd;
  // Given no answers: with at most one candidate under a point, no list may be shown.
  ScriptedPickList list;

  gBoard.modified = 0;
  gBoard.AssignCurrentNetAtPoint({50, 0});
  EXPECT_EQ(track.GetNetId(), kGnd);
  EXPECT_EQ(gBoard.modified, 1);

  // An overlay track refuses a net: nothing changes.
  gBoard.modified = 0;
  gBoard.AssignCurrentNetAtPoint({50, 200});
  EXPECT_EQ(overlay.GetNetId(), 0);
  EXPECT_EQ(gBoard.modified, 0);

  // Nothing under the point.
  gBoard.AssignCurrentNetAtPoint({900, 900});
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_TRUE(list.shown.empty());
}

TEST_F(BoardNetsTest, CurrentNetAtPointReachesAComponentChildThroughThePickList) {
  Track& track = AddTrack({300, 250}, {300, 350});
  Component& u1 = AddComponentAt("U1", {300, 300});
  gNetTable.currentId = kVcc;
  gBoard.modified = 0;
  // Track and pad overlap here, so a list of two entries appears; the scripted answer 1 takes the
  // component's pad and the track keeps net 0.
  ScriptedPickList list({1});
  gBoard.AssignCurrentNetAtPoint({300, 300});
  ASSERT_EQ(list.shown.size(), 1u);
  EXPECT_EQ(list.shown[0].size(), 2u);
  EXPECT_EQ(Child(u1, 1).GetNetId(), kVcc);
  EXPECT_EQ(track.GetNetId(), 0);
  EXPECT_EQ(gBoard.modified, 1);
}

}  // namespace
}  // namespace drelk
