#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/board_document.h"
#include "core/clipboard_record.h"
#include "core/drawing_board_attachment.h"
#include "core/loaded_state_at_close.h"
#include "elements/composite/copper_pour.h"
#include "tests/core/temp_program_folder.h"
#include "tests/core/board_elements_fixture.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/every_kind_board.h"
#include "platform/open_files.h"

namespace drelk {
namespace {

using test::BoardElementsTest;
using test::SamePoint;

using BoardClipboardTest = BoardElementsTest;

// The paste gesture hands over the offset from the reference point to the
// cursor; the cursor is where the contents land.
void PasteAt(const Point& cursor) {
  gSettings.cursor.position = cursor;
  const Point offset{cursor.x - gClipboard.referencePoint.x, cursor.y - gClipboard.referencePoint.y};
  gBoard.PasteClipboard(offset, 0.0, 0, 0);
}

TEST_F(BoardClipboardTest, CopyThenPasteTwiceAddsNewIdsAtTheCursor) {
  Track& kept = AddTrack({0, 0}, {100, 0});
  Track& copied = AddTrack({100, 100}, {200, 100});
  copied.SetSelected(1, 1);
  Component& u1 = AddComponentAt("U1", {500, 500});
  u1.SetPartsSelected(1);
  gBoard.modified = 0;

  gBoard.CopySelectionToClipboard({100, 100}, 0);
  ASSERT_EQ(gClipboard.elements.size(), 1u);
  EXPECT_EQ(gClipboard.elements[0]->GetId(), copied.GetId());
  EXPECT_EQ(gClipboard.elements[0]->IsSelected(), 1);
  EXPECT_TRUE(SamePoint(gClipboard.referencePoint, Point{100, 100}));
  EXPECT_EQ(gClipboard.componentBytes, u1.ToBytes());
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_TRUE(copied.IsLive());

  // Dropped by the paste: the selection is the pasted contents.
  copied.SetSelected(0, 1);
  u1.SetPartsSelected(0);
  const std::int32_t lastId = gBoard.lastId;
  PasteAt({400, 300});
  ASSERT_EQ(gBoard.layers[0].elements.size(), 3u);
  auto& first = static_cast<Track&>(Last(1));
  EXPECT_EQ(first.GetId(), lastId + 1);
  EXPECT_TRUE(SamePoint(first.start, Point{400, 300}));
  EXPECT_TRUE(SamePoint(first.end, Point{500, 300}));
  EXPECT_EQ(first.IsSelected(), 1);
  ASSERT_EQ(gBoard.components.size(), 2u);
  Component& u2 = *gBoard.components[1];
  EXPECT_EQ(u2.GetDesignator(), "U2");  // renumbered without a question
  EXPECT_EQ(u2.GetId(), lastId + 2);
  EXPECT_TRUE(SamePoint(u2.properties.origin, Point{800, 700}));
  EXPECT_EQ(u2.IsSelected(), 1);
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_TRUE(SamePoint(gClipboard.referencePoint, Point{400, 300}));
  EXPECT_EQ(gClipboard.elements[0]->GetId(), first.GetId());

  // The clipboard holds the contents as pasted: the second paste at the same
  // cursor lands on the first one, with new ids again.
  Component pastedRecord;
  InitComponent(pastedRecord);
  ASSERT_TRUE(pastedRecord.FromBytes(gClipboard.componentBytes));
  EXPECT_EQ(pastedRecord.GetDesignator(), "U1");
  EXPECT_TRUE(SamePoint(pastedRecord.properties.origin, Point{800, 700}));
  PasteAt({400, 300});
  ASSERT_EQ(gBoard.layers[0].elements.size(), 4u);
  auto& second = static_cast<Track&>(Last(1));
  EXPECT_EQ(second.GetId(), lastId + 3);
  EXPECT_TRUE(SamePoint(second.start, Point{400, 300}));
  ASSERT_EQ(gBoard.components.size(), 3u);
  EXPECT_EQ(gBoard.components[2]->GetDesignator(), "U3");
  EXPECT_TRUE(SamePoint(gBoard.components[2]->properties.origin, Point{800, 700}));
  EXPECT_TRUE(kept.IsLive());
  EXPECT_EQ(kept.IsSelected(), 0);
}

TEST_F(BoardClipboardTest, CutHidesTheSelectionAndMarksTheBoardModified) {
  Track& cut = AddTrack({0, 0}, {100, 0});
  cut.SetSelected(1, 1);
  Component& u1 = AddComponentAt("U1", {500, 500});
  u1.SetPartsSelected(1);
  gBoard.modified = 0;

  gBoard.CopySelectionToClipboard({0, 0}, 1);
  EXPECT_EQ(gBoard.layers[0].elements.size(), 1u);
  EXPECT_EQ(cut.IsCleared(), 1);
  EXPECT_EQ(u1.IsLive(), false);
  ASSERT_EQ(gClipboard.elements.size(), 1u);
  EXPECT_TRUE(gClipboard.elements[0]->IsLive());
  EXPECT_EQ(gClipboard.elements[0]->IsSelected(), 1);
  EXPECT_FALSE(gClipboard.componentBytes.empty());
  // Closing now must ask before the cut elements are lost.
  EXPECT_EQ(gBoard.modified, 1);
}

TEST_F(BoardClipboardTest, CopyOfNothingEmptiesTheClipboardAndPastesNothing) {
  AddTrack({0, 0}, {100, 0}).SetSelected(1, 1);
  gBoard.CopySelectionToClipboard({0, 0}, 0);
  ASSERT_EQ(gClipboard.elements.size(), 1u);
  gBoard.ClearSelection();
  gBoard.modified = 0;

  gBoard.CopySelectionToClipboard({50, 60}, 1);
  EXPECT_TRUE(gClipboard.elements.empty());
  EXPECT_TRUE(gClipboard.componentBytes.empty());
  EXPECT_TRUE(SamePoint(gClipboard.referencePoint, Point{50, 60}));
  EXPECT_EQ(gBoard.modified, 0);
  PasteAt({300, 300});
  EXPECT_EQ(gBoard.layers[0].elements.size(), 1u);
  EXPECT_TRUE(gBoard.components.empty());
  EXPECT_EQ(gBoard.modified, 0);
}

TEST_F(BoardClipboardTest, OtherSidePasteFilesTracksUnderTheirNewLayerAndKeepsComponentsSide) {
  AddTrack({0, 0}, {100, 0}).SetSelected(1, 1);
  AddComponentAt("U1", {500, 500}).SetPartsSelected(1);
  gBoard.CopySelectionToClipboard({0, 0}, 0);
  gBoard.PasteClipboard({0, 0}, 0.0, 0, 1);
  EXPECT_EQ(gBoard.layers[0].elements.size(), 1u);
  ASSERT_EQ(gBoard.layers[15].elements.size(), 1u);
  EXPECT_EQ(Last(16).GetLayer(), 16);
  ASSERT_EQ(gBoard.components.size(), 2u);
  EXPECT_EQ(gBoard.components[1]->properties.side, 1);
  EXPECT_EQ(gBoard.components[1]->GetLayer(), gBoard.components[0]->GetLayer());
}

TEST_F(BoardClipboardTest, ComponentBlockSkipsStrayBytesAndStopsAtATruncatedRecord) {
  Component& u1 = AddComponentAt("U1", {500, 500});
  const std::string record = u1.ToBytes();
  gClipboard.componentBytes = std::string("\x01\x02", 2) + record + record.substr(0, 9);
  const std::size_t before = gBoard.components.size();

  gBoard.DrawClipboardPreview({0, 0}, 0.0, 0, 0);  // draws, changes nothing
  EXPECT_EQ(gBoard.components.size(), before);
  gBoard.PasteClipboard({100, 0}, 0.0, 0, 0);
  ASSERT_EQ(gBoard.components.size(), before + 1);
  EXPECT_TRUE(SamePoint(gBoard.components.back()->properties.origin, Point{600, 500}));
  // Only the record that was read and added stays in the clipboard.
  Component kept;
  InitComponent(kept);
  ASSERT_TRUE(kept.FromBytes(gClipboard.componentBytes));
  EXPECT_EQ(gClipboard.componentBytes.size(), record.size());
}

TEST_F(BoardClipboardTest, PreviewLeavesBoardAndClipboardAsTheyWere) {
  Track& track = AddTrack({0, 0}, {100, 0});
  track.SetSelected(1, 1);
  gBoard.CopySelectionToClipboard({0, 0}, 0);
  gBoard.modified = 0;
  gBoard.DrawClipboardPreview({300, 300}, 90.0, 1, 1);
  EXPECT_EQ(gBoard.layers[0].elements.size(), 1u);
  EXPECT_EQ(gBoard.modified, 0);
  auto& held = static_cast<Track&>(*gClipboard.elements[0]);
  EXPECT_TRUE(SamePoint(held.start, Point{0, 0}));
  EXPECT_EQ(held.GetLayer(), 1);
  EXPECT_EQ(held.IsSelected(), 1);
}

// Copper pasted into another board keeps its net by name: that board's net
// of the name, added when the board has none, while the current net stays.
TEST_F(BoardClipboardTest, PastedCopperKeepsItsNetByName) {
  ASSERT_EQ(gNetTable.GetNameById(1), "GND");
  test::AddBoardTrack({0, 0}, {100, 0}).SetNetById(1);
  test::AddBoardComponent("R1", {500, 500}).SetChildNet(1, 1);
  gBoard.SelectAll();
  gBoard.CopySelectionToClipboard({0, 0}, 0);

  // The next board: its net 1 is VCC, and it is the current net.
  gBoard.ClearBoard();
  gNetTable.Clear();
  ASSERT_TRUE(gNetTable.AddNet("VCC"));
  for (const double x : {1000.0, 2000.0}) {
    PasteAt({x, 1000});
    ASSERT_FALSE(gBoard.layers[0].elements.empty());
    ASSERT_FALSE(gBoard.components.empty());
    EXPECT_EQ(gBoard.layers[0].elements.back()->GetNetName(), "GND");
    EXPECT_EQ(gBoard.components.back()->children[0]->GetNetName(), "GND");
  }
  EXPECT_EQ(gNetTable.Count(), 2) << "the net is added once";
  EXPECT_EQ(gNetTable.GetCurrentId(), 1);
  gClipboard.Empty();
}

// A pour on GND, with its outline and hatch on GND, as the board draws it.
CopperPour& GroundPour(CopperPour& pour) {
  EXPECT_TRUE(pour.SetNetById(1));
  pour.ApplyNetToOutline();
  pour.RebuildFill();
  EXPECT_FALSE(pour.hatch.empty());
  return pour;
}

// Every track a pour owns, the pour's own net first.
std::vector<std::string> NetsOfPour(const CopperPour& pour) {
  std::vector<std::string> nets = {pour.GetNetName()};
  for (const auto& edge : pour.outline) nets.push_back(edge->GetNetName());
  for (const auto& track : pour.hatch) nets.push_back(track->GetNetName());
  return nets;
}

// What a pasted element owns (a pour's outline and hatch, a component's
// children) goes to the net of its name with it, in the file as on the
// screen, on a board that numbers its nets the other way.
TEST_F(BoardClipboardTest, WhatAPastedElementOwnsTakesItsNetByNameIntoTheFile) {
  ASSERT_EQ(gNetTable.GetNameById(1), "GND");
  GroundPour(static_cast<CopperPour&>(test::AddToBoard(test::MakePour({0, 0}))));
  Component& r1 = AddComponentAt("R1", {3000, 3000}, {{2900, 3000}, {3100, 3000}});
  r1.SetChildNet(1, 1);
  r1.SetChildNet(2, 2);
  gBoard.SelectAll();
  gBoard.CopySelectionToClipboard({0, 0}, 0);

  gBoard.ClearBoard();
  gNetTable.Clear();
  ASSERT_TRUE(gNetTable.AddNet("VCC"));
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  PasteAt({1000, 1000});
  const std::string saved = ::testing::TempDir() + "drelk_pasted_nets_" + std::to_string(::getpid()) + ".drelk";
  ASSERT_TRUE(CreateEmptyFile(saved));
  const int out = OpenFileNumber(saved);
  ASSERT_NE(out, 0);
  ASSERT_TRUE(gBoard.WriteBoardFile(out));
  CloseFileNumber(out);
  gBoard.ClearBoard();
  gNetTable.Clear();
  const int in = OpenFileNumberForReading(saved);
  ASSERT_NE(in, 0);
  gBoard.OpenBoardFile(in, 0);
  CloseFileNumber(in);
  std::remove(saved.c_str());

  const auto& layer2 = gBoard.layers[1].elements;
  ASSERT_FALSE(layer2.empty());
  const auto* pour = dynamic_cast<const CopperPour*>(layer2.back().get());
  ASSERT_NE(pour, nullptr);
  const std::vector<std::string> nets = NetsOfPour(*pour);
  EXPECT_EQ(nets, std::vector<std::string>(nets.size(), "GND")) << "the free pour";
  ASSERT_EQ(gBoard.components.size(), 1u);
  const Component& read = *gBoard.components[0];
  ASSERT_EQ(read.children.size(), 2u);
  EXPECT_EQ(read.children[0]->GetNetName(), "GND");
  EXPECT_EQ(read.children[1]->GetNetName(), "VCC");
  gClipboard.Empty();
}

TEST(ClipboardLifeTest, StartsWithOneDeadElementAndLoadingTheSettingsEmptiesItWhole) {
  BuildClipboard();
  ASSERT_EQ(gClipboard.elements.size(), 1u);
  EXPECT_FALSE(gClipboard.elements[0]->IsLive());
  EXPECT_TRUE(gClipboard.componentBytes.empty());
  gClipboard.referencePoint = Point{5, 5};

  // Elements and components copied together go together: no paste after a
  // project closed puts in the component without its tracks.
  testing_support::TempProgramFolder folder;
  gDrawingWindowAttached = 1;
  for (void (*load)() : {&LoadAllSettings, &ReturnToLoadedStateKeepingChoices}) {
    gClipboard.componentBytes = std::string("\x07\0\0\0\0", 5);  // a record of no body
    gClipboard.elements.push_back(std::make_unique<Element>());
    load();
    EXPECT_TRUE(gClipboard.elements.empty());
    EXPECT_TRUE(gClipboard.componentBytes.empty());
  }
  gDrawingWindowAttached = 0;
  gSettings = SettingsRecord{};
  gClipboard.Release();
  EXPECT_TRUE(SamePoint(gClipboard.referencePoint, Point{0, 0}));
}

}  // namespace
}  // namespace drelk
