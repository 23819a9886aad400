#include <gtest/gtest.h>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "core/canvases.h"
#include "interaction/track_tool.h"
#include "platform/scripted_questions.h"
#include "tests/interaction/tool_test_fixture.h"

namespace drelk {
namespace {

using test::SamePoint;
using test::ScriptedToolDialogs;

class TrackToolTest : public test::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    ASSERT_EQ(tool.Start("绘线段"), 1);
  }
  // The start and end points of a kept segment.
  static void ExpectSegment(const Track& t, Point a, Point b) {
    EXPECT_TRUE(SamePoint(t.GetPoint(1), a));
    EXPECT_TRUE(SamePoint(t.GetPoint(2), b));
  }
  TrackTool tool;
};

TEST_F(TrackToolTest, StartsOnceWithTheWidthPrompt) {
  EXPECT_EQ(tool.GetPrompt(), "放置走线【线宽:10mil】");
  EXPECT_EQ(tool.Start("绘线段"), 0);
  EXPECT_EQ(tool.level, 1);
  tool.OnKey('D', 0);
  EXPECT_EQ(tool.GetPrompt(), "放置走线【线宽:11mil】");
}

TEST_F(TrackToolTest, PreviewCornerFollowsModeAndSide) {
  ClickAt(tool, {0, 0});
  MoveTo(tool, {100, 40});
  EXPECT_TRUE(SamePoint(tool.corner, {60, 0}));
  tool.OnKey(32, 0);  // Space: other side
  EXPECT_TRUE(SamePoint(tool.corner, {40, 40}));
  tool.OnKey('2', 0);  // orthogonal, still side 2
  EXPECT_TRUE(SamePoint(tool.corner, {0, 40}));
  tool.OnKey(32, 0);
  EXPECT_TRUE(SamePoint(tool.corner, {100, 0}));
  tool.OnKey('3', 0);  // straight: one segment to the cursor
  EXPECT_TRUE(SamePoint(tool.corner, {100, 40}));
  ExpectSegment(tool.previewTrack, {0, 0}, {100, 40});
  tool.OnKey(32, 2);  // Shift+Space cycles 1 -> 2
  EXPECT_EQ(gSettings.elementDefaults.cornerMode, 2);
  tool.OnKey(32, 2);
  tool.OnKey(32, 2);
  EXPECT_EQ(gSettings.elementDefaults.cornerMode, 1);
}

TEST_F(TrackToolTest, ZeroLengthFirstLegOnlyFlipsTheSide) {
  ClickAt(tool, {0, 0});
  MoveTo(tool, {50, 50});
  EXPECT_EQ(tool.previewTrack.GetFlags(), 0);
  tool.OnClick();
  EXPECT_TRUE(tool.segments.empty());
  EXPECT_EQ(tool.cornerSide, 2);
  tool.OnClick();
  ASSERT_EQ(tool.segments.size(), 1u);
  ExpectSegment(tool.segments[0], {0, 0}, {50, 50});
}

TEST_F(TrackToolTest, TwoClicksAtOnePointKeepBothLegs) {
  ClickAt(tool, {0, 0});
  tool.OnClick();  // on the run's start: nothing, not even a flip
  EXPECT_EQ(tool.cornerSide, 1);
  ClickAt(tool, {100, 40});
  tool.OnClick();
  ASSERT_EQ(tool.segments.size(), 2u);
  ExpectSegment(tool.segments[0], {0, 0}, {60, 0});
  ExpectSegment(tool.segments[1], {60, 0}, {100, 40});
  EXPECT_TRUE(SamePoint(tool.runStart, {100, 40}));
}

TEST_F(TrackToolTest, LayerChangeAddsAViaThatBackspaceRemovesWithItsLeg) {
  ClickAt(tool, {0, 0});
  ClickAt(tool, {100, 40});
  tool.OnClick();  // both legs to (100, 40) on layer 1
  gCurrentLayer = 16;
  MoveTo(tool, {250, 140});
  // The via where the run stands, both legs of the route on the new layer.
  ASSERT_NE(tool.previewVia.GetFlags(), 0);
  EXPECT_TRUE(SamePoint(tool.previewVia.GetPoint(), {100, 40}));
  EXPECT_EQ(tool.previewVia.record.diameter, 50.0);
  EXPECT_EQ(tool.previewVia.record.holeSize, 28.0);
  EXPECT_EQ(tool.previewTrack.GetLayer(), 16);
  tool.OnClick();
  ASSERT_EQ(tool.segments.size(), 3u);
  ASSERT_EQ(tool.vias.size(), 1u);
  EXPECT_EQ(tool.segments[1].GetLayer(), 1);
  EXPECT_EQ(tool.segments[2].GetLayer(), 16);
  EXPECT_TRUE(SamePoint(tool.segments[2].GetPoint(1), {100, 40}));
  EXPECT_EQ(tool.runLayer, 16);
  tool.OnClick();  // no second via on the same layer
  EXPECT_EQ(tool.segments.size(), 4u);
  EXPECT_EQ(tool.vias.size(), 1u);

  // Backspace takes back a leg, and the via with the leg it came with; the
  // run is on its old layer again and the preview shows the via again.
  tool.OnKey(8, 0);
  EXPECT_EQ(tool.vias.size(), 1u);
  tool.OnKey(8, 0);
  EXPECT_TRUE(tool.vias.empty());
  EXPECT_TRUE(SamePoint(tool.runStart, {100, 40}));
  EXPECT_EQ(tool.runLayer, 1);
  EXPECT_TRUE(SamePoint(tool.previewVia.GetPoint(), {100, 40}));
  tool.OnKey(8, 0);
  tool.OnKey(8, 0);
  EXPECT_TRUE(tool.segments.empty());
  EXPECT_TRUE(SamePoint(tool.runStart, {0, 0}));
  tool.OnKey(8, 0);  // nothing left: nothing happens
  EXPECT_TRUE(SamePoint(tool.runStart, {0, 0}));
}

// A layer changed after a leg, then Backspace: the leg goes and the layer
// change with it; no via is left waiting at the run's start.
TEST_F(TrackToolTest, BackspaceAfterALayerChangeTakesTheViaBackWithTheLeg) {
  ClickAt(tool, {0, 0});
  ClickAt(tool, {100, 0});
  tool.OnKey(13, 0);  // a straight leg to (100, 0) on layer 1
  ASSERT_EQ(tool.segments.size(), 1u);
  ASSERT_TRUE(tool.StepRunLayer(1));
  ASSERT_EQ(CurrentLayer(), 16);
  MoveTo(tool, {200, 100});
  ASSERT_NE(tool.previewVia.GetFlags(), 0);
  tool.OnKey(8, 0);
  MoveTo(tool, {200, 100});
  EXPECT_TRUE(tool.segments.empty());
  EXPECT_TRUE(SamePoint(tool.runStart, {0, 0}));
  EXPECT_EQ(CurrentLayer(), 1);
  EXPECT_EQ(tool.previewVia.GetFlags(), 0) << "a via left at the run's start";
  tool.OnClick();
  EXPECT_TRUE(tool.vias.empty());
}

TEST_F(TrackToolTest, TabSettingsApplyToTheRunningPreviewAndEnterClicks) {
  ScriptedToolDialogs dialogs([](ToolDialog) {
    gSettings.elementDefaults.lineWidth = 20.0;
    gCurrentLayer = 16;
  });
  ClickAt(tool, {0, 0});
  MoveTo(tool, {100, 40});
  tool.OnKey(9, 0);
  EXPECT_EQ(dialogs.shown, std::vector<ToolDialog>{ToolDialog::kLineSettings});
  EXPECT_EQ(tool.previewTrack.GetWidth(), 20.0);
  EXPECT_NE(tool.previewVia.GetFlags(), 0);
  tool.OnKey(13, 0);  // Enter keeps the leg as a click does
  EXPECT_EQ(tool.segments.size(), 1u);
  EXPECT_EQ(tool.vias.size(), 1u);
}

TEST_F(TrackToolTest, FirstCloseHandsTheRunToTheBoardSecondCloses) {
  gBoard.lastId = 40;
  ClickAt(tool, {0, 0});
  ClickAt(tool, {100, 40});
  tool.OnClick();
  gCurrentLayer = 16;
  ClickAt(tool, {200, 40});  // a via at (100, 40) and a straight leg on layer 16
  EXPECT_EQ(gBoard.modified, 0);

  EXPECT_EQ(tool.Close(), 0);
  EXPECT_TRUE(tool.segments.empty());
  EXPECT_TRUE(tool.vias.empty());
  const std::vector<Element*> top = LiveOn(1);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->GetId(), 41);
  ASSERT_EQ(LiveOn(16).size(), 1u);
  EXPECT_EQ(LiveOn(16)[0]->GetId(), 43);
  ASSERT_EQ(LiveOn(34).size(), 1u);
  EXPECT_EQ(LiveOn(34)[0]->GetKind(), ElementKind::kVia);
  EXPECT_EQ(gBoard.insertLock, 1);
  EXPECT_EQ(tool.level, 1);
  EXPECT_EQ(tool.active, 1);

  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(tool.active, 0);
  EXPECT_EQ(tool.GetPrompt(), "");
  EXPECT_EQ(tool.Start("绘线段"), 1);  // opens again
}

TEST_F(TrackToolTest, SizeKeysKeepWidthAndViaSane) {
  ElementDefaults& d = gSettings.elementDefaults;
  d.lineWidth = 0.5;
  tool.OnKey('A', 0);
  EXPECT_EQ(d.lineWidth, 0.1);
  d.via.holeSize = 0.0;
  tool.OnKey(40, 0);  // Down
  EXPECT_EQ(d.via.holeSize, 0.0);
  d.via = {30.0, 29.5, 1, 16, {}};
  tool.OnKey(37, 0);  // Left
  EXPECT_EQ(d.via.diameter, 29.5);
  tool.OnKey(38, 0);  // Up
  EXPECT_EQ(d.via.holeSize, 29.5);
  tool.OnKey(39, 0);  // Right
  EXPECT_EQ(d.via.diameter, 30.5);
}

TEST_F(TrackToolTest, SnapsToItsOwnSegmentsAndAltKeyTakesTheirWidth) {
  gSettings.snap.distance = 8.0;
  ClickAt(tool, {0, 0});
  ClickAt(tool, {100, 0});  // kept (0,0)-(100,0), 10 mil
  gSettings.elementDefaults.lineWidth = 20.0;
  MoveTo(tool, {96, 30});
  EXPECT_EQ(gSettings.snap.snapped, 0);
  MoveTo(tool, {4, 3});
  EXPECT_TRUE(SamePoint(tool.currentPoint, {0, 0}));
  EXPECT_EQ(gSettings.snap.snapTarget, "线端点");
  gSettings.snap.snapped = 0;
  tool.OnKey(0, 4);  // a refresh with Alt takes over the width snapped to
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 10.0);
}

TEST_F(TrackToolTest, KeptLegsShowOnTheOutputOnlyUntilTheRunEnds) {
  const PixelPoint mid = ViewPointToScreen({300, 0});
  MoveTo(tool, {600, 300});
  const auto elementBefore = gElementCanvas.ReadPixel(mid.x, mid.y);
  const auto outputBefore = gOutputCanvas.ReadPixel(mid.x, mid.y);
  ClickAt(tool, {0, 0});
  ClickAt(tool, {600, 0});
  MoveTo(tool, {600, 300});
  EXPECT_NE(gOutputCanvas.ReadPixel(mid.x, mid.y), outputBefore);
  EXPECT_EQ(gElementCanvas.ReadPixel(mid.x, mid.y), elementBefore);
  tool.Close();
  EXPECT_NE(gElementCanvas.ReadPixel(mid.x, mid.y), elementBefore);
}

// --- automatic nets ---

class TrackToolNetsTest : public TrackToolTest {
 protected:
  void SetUp() override {
    TrackToolTest::SetUp();
    gSettings.autoAddNet = 1;
    u1 = &AddComponentAt("U1", {200, 100}, {{100, 100}, {200, 100}, {300, 100}});
    u1->SetChildNet(1, kGnd);
    vccTrack = &AddTrack({500, 0}, {500, 300});
    vccTrack->SetNetById(kVcc);
    gndTrack = &AddTrack({0, 800}, {100, 800});
    gndTrack->SetNetById(kGnd);
  }
  // A straight leg from `from` to the VCC track, kept, then Esc.
  void RunToVcc(Point from) {
    ClickAt(tool, from);
    ClickAt(tool, {500, from.y});
    tool.Close();
  }
  static constexpr std::int32_t kGnd = 1;
  static constexpr std::int32_t kVcc = 2;
  Component* u1 = nullptr;
  Track* vccTrack = nullptr;
  Track* gndTrack = nullptr;
};

TEST_F(TrackToolNetsTest, ChosenMergeNetTakesEveryMemberOfTheOther) {
  ScriptedToolDialogs dialogs([](ToolDialog) { gMergeNetChoice = kVcc; });
  RunToVcc({100, 100});
  EXPECT_EQ(dialogs.offered, (std::vector<int>{kGnd, kVcc}));
  const std::vector<Element*> top = LiveOn(1);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[2]->GetNetId(), kVcc);  // the new segment, GND when it was drawn
  EXPECT_EQ(gndTrack->GetNetId(), kVcc);
  EXPECT_EQ(Child(*u1, 1).GetNetId(), kVcc);
}

// The pad's label names its net: after the merge it names the net it is on
// now, as a refresh draws it.
TEST_F(TrackToolNetsTest, AMergeShowsThePadsLabelsAsARefreshDraws) {
  // Two pixels a mil, U1's first pad (100, 100) at (200, 300).
  gViewZoom = 2.0 * 1000.0 / gViewPixelsPerInch;
  gViewOrigin = Point{0.0, 500.0};
  RepaintView(0, PixelRect{});
  ScriptedToolDialogs dialogs([](ToolDialog) { gMergeNetChoice = kVcc; });
  RunToVcc({100, 100});
  ASSERT_EQ(Child(*u1, 1).GetNetId(), kVcc);
  const auto around = [] {
    std::vector<ColorRef> pixels;
    for (int y = 250; y < 350; ++y)
      for (int x = 120; x < 280; ++x) pixels.push_back(gOutputCanvas.ReadPixel(x, y));
    return pixels;
  };
  const std::vector<ColorRef> shown = around();
  RepaintView(0, PixelRect{});
  EXPECT_TRUE(around() == shown);
}

TEST_F(TrackToolNetsTest, GivingUpTheMergeKeepsNetsApart) {
  ScriptedToolDialogs dialogs;  // closed with the close box
  RunToVcc({100, 100});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(LiveOn(1)[2]->GetNetId(), kGnd);
  EXPECT_EQ(gndTrack->GetNetId(), kGnd);
  EXPECT_EQ(Child(*u1, 1).GetNetId(), kGnd);
}

// A run from nowhere takes the first net it meets, VCC; a pad of GND met
// later is listed alone, so no merge is offered: it stays on GND.
TEST_F(TrackToolNetsTest, APadOfAnotherNetMetWithoutAMergeKeepsItsNet) {
  ScriptedToolDialogs dialogs;
  ClickAt(tool, {700, 100});
  ClickAt(tool, {500, 100});
  ClickAt(tool, {100, 100});  // the side flips: this keeps nothing
  ClickAt(tool, {100, 100});
  tool.Close();
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_EQ(LiveOn(1).size(), 4u);
  EXPECT_EQ(LiveOn(1)[3]->GetNetId(), kVcc);
  EXPECT_EQ(Child(*u1, 1).GetNetId(), kGnd);
  EXPECT_EQ(gndTrack->GetNetId(), kGnd);
}

TEST_F(TrackToolNetsTest, FirstClickOnAnUnconnectedPadCreatesItsNet) {
  ScriptedToolDialogs dialogs;
  ClickAt(tool, {300, 100});
  tool.Close();
  std::int32_t id = 0;
  ASSERT_TRUE(gNetTable.FindByName("U1_3", &id));
  EXPECT_EQ(Child(*u1, 3).GetNetId(), id);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TrackToolNetsTest, RunFromAnUnconnectedPadJoinsTheNetItMeets) {
  ScriptedToolDialogs dialogs;
  RunToVcc({300, 100});
  EXPECT_FALSE(gNetTable.FindByName("U1_3"));
  EXPECT_EQ(LiveOn(1)[2]->GetNetId(), kVcc);
  EXPECT_EQ(Child(*u1, 3).GetNetId(), kVcc);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TrackToolNetsTest, ExistingNetOfThePadNameIsReported) {
  gNetTable.AddNet("U1_3");
  ScriptedQuestions questions;
  ClickAt(tool, {300, 100});
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "创建网络[U1_3]失败，因为这个网络已经存于您的网络表中了。");
  EXPECT_EQ(questions.asked()[0].caption, "信息：");
  EXPECT_EQ(tool.runNet, 0);
}

TEST_F(TrackToolNetsTest, StraightSegmentsCarryTheRunsNet) {
  tool.OnKey('3', 0);
  ScriptedToolDialogs dialogs;
  ClickAt(tool, {100, 100});
  ClickAt(tool, {100, 400});
  tool.Close();
  EXPECT_EQ(LiveOn(1)[2]->GetNetId(), kGnd);
}

TEST_F(TrackToolNetsTest, WithAutomaticNetsOffNoNetChanges) {
  gSettings.autoAddNet = 0;
  ScriptedToolDialogs dialogs;
  const int nets = gNetTable.Count();
  RunToVcc({100, 100});
  ClickAt(tool, {300, 100});
  tool.Close();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(gNetTable.Count(), nets);
  EXPECT_EQ(LiveOn(1)[2]->GetNetId(), 0);
  EXPECT_EQ(Child(*u1, 1).GetNetId(), kGnd);
  EXPECT_EQ(Child(*u1, 3).GetNetId(), 0);
}

}  // namespace
}  // namespace drelk
