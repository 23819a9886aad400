/*
 * Drives the edit-operation tool through Start, mouse moves, clicks, keys and Close on a real
 * board, then checks which elements are live, which are selected, and what prompts and messages
 * came up. The suites are aliases of one fixture, so they share its helpers and differ in the
 * operation they exercise. Parameters travel through the global gSettings: either the scripted
 * window writes them while Start runs, or a test writes them directly and leaves the window
 * without an action. Picks and results are then read back from the global gBoard, where new
 * elements follow the older ones in list order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "elements/composite/copper_pour.h"
#include "interaction/drawing_tool.h"
#include "interaction/edit_operation_tool.h"
#include "tests/interaction/edit_operation_fixture.h"

namespace drelk::test {
namespace {

using EditOperationStart = EditOperationToolTest;

TEST_F(EditOperationStart, EachOperationOpensWithItsPromptAndOnlyInsertOffsetAndFilletAskForParameters) {
  struct Case {
    const char* command;
    const char* prompt;
    bool asks;
  };
  const Case cases[] = {
      {"倒圆角", "倒圆角:请选择一条线段做为倒圆角的第一条边。", true},
      {"倒斜角", "倒斜角:请选择一条线段做为倒斜角的第一条边。", false},
      {"插入元素", "插入元素:请选择一个图元做为插入图元的第一点。", true},
      {"元素偏移", "元素偏移:请选择一个要偏移的图元。", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A new tool for each case, because Start refuses a tool that is already active.
    EditOperationTool fresh;
    dialog.shown.clear();
    EXPECT_EQ(fresh.Start(c.command), 1);
    EXPECT_EQ(fresh.GetPrompt(), c.prompt);
    // Comparing the whole list also shows that the window opened exactly once, or not at all for
    // 倒斜角. It relies on the list being cleared before each case.
    EXPECT_EQ(dialog.shown, c.asks ? std::vector<std::string>{c.command} : std::vector<std::string>{});
    EXPECT_EQ(fresh.Close(), 1);
  }
}

// A refused name leaves the tool inactive, so the same tool can still be started. A refused second
// start leaves the running operation as it was.
TEST_F(EditOperationStart, RefusesAnotherNameAndASecondStart) {
  EXPECT_EQ(tool.Start("绘线段"), 0);
  EXPECT_EQ(tool.active, 0);
  EXPECT_EQ(tool.Start("倒斜角"), 1);
  EXPECT_EQ(tool.Start("倒圆角"), 0);
  EXPECT_EQ(tool.operation, "倒斜角");
}

TEST_F(EditOperationStart, CancelledDialogKeepsTheParametersAndTheCommandRuns) {
  gSettings.editOperations.insertCount = 4;
  EXPECT_EQ(tool.Start("插入元素"), 1);  // the scripted window closes without 确认
  EXPECT_EQ(gEditOperationAccepted, 0);
  EXPECT_EQ(gSettings.editOperations.insertCount, 4);
  EXPECT_EQ(tool.active, 1);
}

TEST_F(EditOperationStart, TheToolBlockBuildsTheEditOperationToolInItsSlot) {
  std::unique_ptr<DrawingTool> made = MakeDrawingTool(DrawingToolSlot::EditOperation);
  // The cast gives null for an empty pointer as well as for a tool of another type, so one check
  // covers both.
  ASSERT_NE(dynamic_cast<EditOperationTool*>(made.get()), nullptr);
}

using EditOperationInsert = EditOperationToolTest;

// Three copies split the 400 between the pads into four gaps, 400 / (3 + 1) = 100, which puts them
// at x 100, 200 and 300. Each name adds the increment to the one before, starting from the first
// pad's "1": 2, 3, 4.
TEST_F(EditOperationInsert, CopiesOfTheFirstPadDivideTheDistanceAndAdvanceTheirNames) {
  Pad& a = AddPad({0, 0}, "1");
  Pad& b = AddPad({400, 0}, "1");
  StartWith("插入元素", [](EditOperationSettings& s) {
    s.insertCount = 3;
    s.insertIncrement = 1;
  });
  ClickAt({0, 0});
  EXPECT_EQ(tool.GetPrompt(), "插入元素:请选择二个图元做为插入图元的终点。");
  EXPECT_EQ(a.IsSelected(), 1);
  ClickAt({400, 0});

  // The two picked pads hold indices 0 and 1, so the copies start at index 2.
  const std::vector<Pad*> pads = Live<Pad>("FP");
  ASSERT_EQ(pads.size(), 5u);
  const double xs[] = {100, 200, 300};
  const char* names[] = {"2", "3", "4"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Pad& copy = *pads[2 + i];
    EXPECT_DOUBLE_EQ(copy.GetPoint().x, xs[i]);
    EXPECT_DOUBLE_EQ(copy.GetPoint().y, 0.0);
    EXPECT_EQ(copy.GetName(), names[i]);
    EXPECT_EQ(copy.IsSelected(), 1);
    EXPECT_GT(copy.GetId(), b.GetId());
  }
  EXPECT_EQ(a.IsSelected(), 0);
  EXPECT_EQ(b.IsSelected(), 0);
  // The tool stays active and is back at its first stage with both lists empty, ready for another
  // pair of picks without a new Start.
  EXPECT_EQ(tool.stage, 0);
  EXPECT_TRUE(tool.picked.empty());
  EXPECT_TRUE(tool.results.empty());
  EXPECT_EQ(tool.GetPrompt(), "插入元素:请选择一个图元做为插入图元的第一点。");
}

// The midpoints are (50, 0) and (250, 300), so two copies step by (200 / 3, 300 / 3). The first
// has its midpoint at (116.67, 100), the second at (183.33, 200), and with a length of 100 the
// second starts at x 133.33. The clicks lie away from the midpoints, so the result cannot come
// from the click positions.
TEST_F(EditOperationInsert, BetweenTwoTracksTheCopiesFollowTheMidpoints) {
  AddTrack({0, 0}, {100, 0});
  AddTrack({200, 300}, {300, 300});
  StartWith("插入元素", [](EditOperationSettings& s) { s.insertCount = 2; });
  ClickAt({30, 0});
  ClickAt({280, 300});
  const std::vector<Track*> tracks = Live<Track>("FT");
  ASSERT_EQ(tracks.size(), 4u);
  EXPECT_DOUBLE_EQ(tracks[2]->GetMidpoint().x, 116.66666666666667);
  EXPECT_DOUBLE_EQ(tracks[2]->GetMidpoint().y, 100.0);
  EXPECT_DOUBLE_EQ(tracks[3]->start.x, 133.33333333333334);
  EXPECT_DOUBLE_EQ(tracks[3]->end.y, 200.0);
}

TEST_F(EditOperationInsert, ASecondPickOfAnotherKindOrTheSameElementIsIgnored) {
  Pad& pad = AddPad({0, 0}, "1");
  Track& track = AddTrack({200, 0}, {300, 0});
  StartWith("插入元素", [](EditOperationSettings& s) { s.insertCount = 1; });
  ClickAt({0, 0});
  // First the track, which is of another kind, then the pad that is already picked. Neither may
  // move the tool past stage 1.
  ClickAt({250, 0});
  ClickAt({0, 0});
  EXPECT_EQ(tool.stage, 1);
  ASSERT_EQ(tool.picked.size(), 1u);
  EXPECT_EQ(tool.picked[0]->GetId(), pad.GetId());
  EXPECT_EQ(track.IsSelected(), 0);
  EXPECT_EQ(CountLive(), 2);
}

TEST_F(EditOperationInsert, CopperPoursAndComponentPartsAreNotPicked) {
  CopperPour pour;
  std::vector<Track> edges;
  const Point corners[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
  for (int i = 0; i < 4; ++i) {
    Track edge;
    // The modulo joins the last corner back to the first, which closes the outline.
    ASSERT_EQ(edge.SetUp(corners[i], corners[(i + 1) % 4], 10.0, 1), 1);
    edges.push_back(edge);
  }
  PourProperties properties;
  properties.hatchSpacing = 50.0;
  properties.trackWidth = 10.0;
  ASSERT_EQ(pour.SetUp(edges, properties, 1), 1);
  gBoard.AddElement(pour);
  AddComponentAt("R1", {600, 600});
  StartWith("插入元素", [](EditOperationSettings& s) { s.insertCount = 3; });

  ClickAt({100, 0});
  ClickAt({600, 600});
  EXPECT_EQ(tool.stage, 0);
  EXPECT_TRUE(tool.picked.empty());
  EXPECT_EQ(gBoard.CountSelected(1), 0);
}

TEST_F(EditOperationInsert, NoCountOrTooManyCopiesAddNothingAndKeepThePicksSelected) {
  struct Case {
    int count;
    std::size_t messages;
  };
  for (const Case c : {Case{0, 0}, Case{-2, 0}, Case{10001, 1}}) {
    SCOPED_TRACE(c.count);
    EditOperationTool fresh;
    // Written directly: with no action set, the scripted window leaves this value alone.
    gSettings.editOperations.insertCount = c.count;
    // The list of questions grows over the rounds, so each round counts from where it began.
    const std::size_t askedBefore = questions.asked().size();
    Pad& a = AddPad({0, 0}, "1");
    Pad& b = AddPad({400, 0}, "1");
    ASSERT_EQ(fresh.Start("插入元素"), 1);
    for (Point at : {Point{0, 0}, Point{400, 0}}) {
      gSettings.cursor.position = at;
      fresh.OnMouseMove(0);
      fresh.OnClick();
    }
    EXPECT_EQ(CountLive(), 2);
    EXPECT_EQ(a.IsSelected(), 1);
    EXPECT_EQ(b.IsSelected(), 1);
    // This has to stop the test on a mismatch, since back() on an empty list is undefined.
    ASSERT_EQ(questions.asked().size(), askedBefore + c.messages);
    if (c.messages > 0) {
      EXPECT_EQ(questions.asked().back().text, "数量过多（超过10000个），操作已取消。");
      EXPECT_EQ(questions.asked().back().caption, "提示");
    }
    // A result of 1 on the first Close shows that the tool had already returned to its first
    // stage.
    ASSERT_EQ(fresh.Close(), 1);
    // Without removing the pads, the next round would count four live elements instead of two.
    gBoard.ClearOrDeleteByRef(a.GetIdentity(), 2);
    gBoard.ClearOrDeleteByRef(b.GetIdentity(), 2);
  }
}

// The first Close goes back one stage and returns 0, leaving the pad selected. The second ends the
// tool and returns 1.
TEST_F(EditOperationInsert, EscAfterTheFirstPickWaitsForAFirstPickAgainAndASecondEscCloses) {
  Pad& a = AddPad({0, 0}, "1");
  AddPad({400, 0}, "1");
  StartWith("插入元素", [](EditOperationSettings& s) { s.insertCount = 1; });
  ClickAt({0, 0});
  EXPECT_EQ(tool.Close(), 0);
  EXPECT_EQ(tool.stage, 0);
  EXPECT_EQ(a.IsSelected(), 1);
  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(tool.active, 0);
  ClickAt({400, 0});  // an inactive tool takes no clicks
  // The one pick is still the first pad, which closing does not drop. The late click added
  // nothing.
  EXPECT_EQ(tool.picked.size(), 1u);
}

using EditOperationOffset = EditOperationToolTest;

TEST_F(EditOperationOffset, TrackCopiesStepAwayOnTheSideOfTheClick) {
  struct Case {
    Point side;
    double y1;
    double y2;
  };
  // A side point on the track's line counts as the right side.
  for (const Case c : {Case{{50, 50}, 10, 20}, Case{{50, 0}, -10, -20}}) {
    SCOPED_TRACE(c.y1);
    // A fresh board each round keeps the original track at index 0 and its copies at 1 and 2.
    ResetBoardForDrawing();
    ShowBoardFrom(0.0, 1000.0, 1500.0);
    EditOperationTool fresh;
    gSettings.editOperations.offsetDistance = 10.0;
    gSettings.editOperations.offsetCount = 2;
    Track& original = AddTrack({0, 0}, {100, 0});
    ASSERT_EQ(fresh.Start("元素偏移"), 1);
    // The first click picks the track and the second just tells the side. Copies then lie at 10
    // and 20 from the original.
    for (Point at : {Point{50, 0}, c.side}) {
      gSettings.cursor.position = at;
      fresh.OnMouseMove(0);
      fresh.OnClick();
    }
    const std::vector<Track*> tracks = Live<Track>("FT");
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_DOUBLE_EQ(tracks[1]->start.y, c.y1);
    EXPECT_DOUBLE_EQ(tracks[1]->end.y, c.y1);
    EXPECT_DOUBLE_EQ(tracks[2]->start.y, c.y2);
    EXPECT_NEAR(tracks[2]->end.x, 100.0, 1e-6);
    EXPECT_EQ(tracks[1]->IsSelected(), 1);
    EXPECT_EQ(original.IsSelected(), 0);
    EXPECT_EQ(fresh.stage, 0);
    EXPECT_EQ(fresh.GetPrompt(), "元素偏移:请选择一个要偏移的图元。");
  }
}

// The second click is at the centre, so the copies go inwards. The first has radius 15 - 10 = 5;
// the next would have -5 and is left out, although two were asked for.
TEST_F(EditOperationOffset, AnArcShrinksOnlyWhileARadiusIsLeft) {
  AddArc({500, 500}, 15.0);
  StartWith("元素偏移", [](EditOperationSettings& s) {
    s.offsetDistance = 10.0;
    s.offsetCount = 2;
  });
  ClickAt({515, 500});
  ClickAt({500, 500});
  const std::vector<Arc*> arcs = Live<Arc>("FA");
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_DOUBLE_EQ(arcs[1]->GetRadius(), 5.0);
}

TEST_F(EditOperationOffset, APadOrTooManyCopiesAddNothing) {
  Pad& pad = AddPad({0, 0}, "1");
  Track& track = AddTrack({200, 0}, {300, 0});
  StartWith("元素偏移", [](EditOperationSettings& s) {
    s.offsetDistance = 10.0;
    s.offsetCount = 2;
  });
  ClickAt({0, 0});
  ClickAt({0, 100});
  EXPECT_EQ(CountLive(), 2);
  EXPECT_EQ(pad.IsSelected(), 1);
  EXPECT_TRUE(questions.asked().empty());

  // Set directly because the tool is still running and the window is not shown again between
  // picks. 10001 is the first count above the limit named in the message.
  gSettings.editOperations.offsetCount = 10001;
  ClickAt({250, 0});
  ClickAt({250, 100});
  EXPECT_EQ(CountLive(), 2);
  EXPECT_EQ(track.IsSelected(), 1);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "数量过多（超过10000个），操作已取消。");
}

// Copies that would run past what the board file keeps: none is placed and
// the user is told; as many as still fit are placed as before.
TEST_F(EditOperationOffset, CopiesBeyondTheBoardFileAreRefusedWhole) {
  AddTrack({200, 0}, {300, 0});
  StartWith("元素偏移", [](EditOperationSettings& s) {
    // Two copies reach y 99999 and 199998, which still fit.
    s.offsetDistance = 99999.0;
    s.offsetCount = 2;
  });
  ClickAt({250, 0});
  ClickAt({250, 100});
  EXPECT_EQ(CountLive(), 3);
  EXPECT_TRUE(questions.asked().empty());

  // A third copy would reach y 299997, beyond what is kept. The live count stays at 3 rather than
  // rising to 5, so the two that would fit are not placed either.
  gSettings.editOperations.offsetCount = 3;
  ClickAt({250, 0});
  ClickAt({250, 100});
  EXPECT_EQ(CountLive(), 3);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, std::string("偏移的图元将") + kBeyondBoardFileText + "，操作已取消。");
}

using EditOperationChamfer = EditOperationToolTest;

TEST_F(EditOperationChamfer, TwoPicksLeaveTheBoardUnchangedAndBothSelected) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  // Cleared after the tracks are added, so that a later change could come only from the tool.
  gBoard.modified = 0;
  StartWith("倒斜角");
  // Both clicks keep away from the corner at (0, 0), where the two tracks meet and a pick would be
  // ambiguous.
  ClickAt({50, 0});
  EXPECT_EQ(tool.GetPrompt(), "倒斜角:请选择二条线段做为倒斜角的第二边。");
  ClickAt({0, 50});
  EXPECT_EQ(tool.GetPrompt(), "倒圆角:请选择第一条线段做为倒斜角的第一边。");
  EXPECT_EQ(tool.stage, 0);
  EXPECT_EQ(CountLive(), 2);
  EXPECT_EQ(t1.IsSelected(), 1);
  EXPECT_EQ(t2.IsSelected(), 1);
  EXPECT_DOUBLE_EQ(t1.start.x, 0.0);
  EXPECT_EQ(gBoard.modified, 0);
}

using EditOperationKeys = EditOperationToolTest;

TEST_F(EditOperationKeys, SpaceSwitchesTheFilletModeAndTabReopensTheDialog) {
  gSettings.editOperations.filletRadius = 25.0;
  StartWith("倒圆角");
  tool.OnKey(32, 0);
  EXPECT_EQ(tool.operation, "倒圆角动态");
  // The radius comes from gSettings, and the unit is the one the fixture's SetUp chose.
  EXPECT_EQ(tool.GetPrompt(), "倒圆角动态:前当半径为25mil");
  tool.OnKey(9, 0);  // no dialog for the dynamic fillet
  tool.OnKey(32, 0);
  EXPECT_EQ(tool.operation, "倒圆角");
  EXPECT_EQ(tool.GetPrompt(), "倒圆角:前当半径为25mil");
  tool.OnKey(9, 0);
  // One entry from Start and one from the last Tab; the Tab pressed in the dynamic mode added
  // none.
  EXPECT_EQ(dialog.shown, (std::vector<std::string>{"倒圆角", "倒圆角"}));

  EditOperationTool chamfer;
  ASSERT_EQ(chamfer.Start("倒斜角"), 1);
  chamfer.OnKey(32, 0);
  chamfer.OnKey(9, 0);
  EXPECT_EQ(chamfer.operation, "倒斜角");
  // Still two: for the chamfer, neither Start nor Tab opens the window, and Space does not change
  // the operation.
  EXPECT_EQ(dialog.shown.size(), 2u);
}

TEST_F(EditOperationKeys, ACopyOwnsItsPicks) {
  AddPad({0, 0}, "1");
  StartWith("插入元素");
  ClickAt({0, 0});
  std::unique_ptr<DrawingTool> copy = tool.Copy();
  // Closed twice because the first Close just leaves the second-pick stage. The copy must keep its
  // own stage and active state through both.
  tool.Close();
  tool.Close();
  auto& copied = dynamic_cast<EditOperationTool&>(*copy);
  ASSERT_EQ(copied.picked.size(), 1u);
  // Different pointers show that the pick itself was duplicated, not shared between the two tools.
  EXPECT_NE(copied.picked[0].get(), tool.picked[0].get());
  EXPECT_EQ(copied.stage, 1);
  EXPECT_EQ(copied.active, 1);
}

}  // namespace
}  // namespace drelk::test
