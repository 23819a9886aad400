#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/canvases.h"
#include "core/net_table.h"
#include "core/view_transform.h"
#include "graphics/graphics_canvas.h"
#include "tests/interaction/edit_operation_fixture.h"
#include "tests/support/written_file.h"

namespace drelk::test {
namespace {

class FilletTest : public EditOperationToolTest {
 protected:
  void TearDown() override {
    gNetTable.Clear();
    EditOperationToolTest::TearDown();
  }

  void FilletWithRadius(double radius, Point click1, Point click2) {
    StartWith("倒圆角", [radius](EditOperationSettings& s) { s.filletRadius = radius; });
    ClickAt(click1);
    ClickAt(click2);
  }

  static void ExpectTrack(const Track& track, Point start, Point end) {
    EXPECT_NEAR(track.start.x, start.x, 1e-6);
    EXPECT_NEAR(track.start.y, start.y, 1e-6);
    EXPECT_NEAR(track.end.x, end.x, 1e-6);
    EXPECT_NEAR(track.end.y, end.y, 1e-6);
  }
};

TEST_F(FilletTest, TheCornerBecomesAQuarterArcAndTheBoardTracksAreHidden) {
  gNetTable.Clear();
  const int net = gNetTable.AddNet("GND");
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  t1.SetNetById(net);
  gBoard.modified = 0;
  FilletWithRadius(20.0, {50, 0}, {0, 50});

  EXPECT_EQ(t1.IsCleared(), 1);
  EXPECT_EQ(t2.IsCleared(), 1);
  EXPECT_TRUE(t1.ToBytes().empty());  // hidden elements are not written
  const std::vector<Track*> tracks = Live<Track>("FT");
  ASSERT_EQ(tracks.size(), 2u);
  ExpectTrack(*tracks[0], {20, 0}, {100, 0});
  ExpectTrack(*tracks[1], {0, 20}, {0, 100});
  EXPECT_EQ(tracks[0]->GetNetId(), net);
  EXPECT_EQ(tracks[0]->IsSelected(), 0);
  EXPECT_GT(tracks[0]->GetId(), t2.GetId());
  const std::vector<Arc*> arcs = Live<Arc>("FA");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->centre.x, 20.0, 1e-9);
  EXPECT_NEAR(arcs[0]->centre.y, 20.0, 1e-9);
  EXPECT_DOUBLE_EQ(arcs[0]->GetRadius(), 20.0);
  EXPECT_NEAR(arcs[0]->startAngle, 180.0, 1e-9);
  EXPECT_NEAR(arcs[0]->endAngle, 270.0, 1e-9);
  EXPECT_DOUBLE_EQ(arcs[0]->width, 10.0);
  EXPECT_EQ(arcs[0]->GetLayer(), 1);
  EXPECT_EQ(arcs[0]->GetNetId(), 0);
  EXPECT_EQ(gBoard.modified, 1);
  EXPECT_EQ(tool.stage, 0);
  EXPECT_TRUE(tool.picked.empty());
  EXPECT_EQ(tool.GetPrompt(), "倒圆角:请选择第一条线段做为倒圆角的第一边。");
}

// The arc joins the two tracks: it carries their net when they share one,
// and keeps it through its record. Between two nets, or a net and none, it
// takes none. The dynamic fillet builds its arc the same way.
TEST_F(FilletTest, TheArcIsOnTheNetTheTwoTracksShare) {
  struct Case {
    const char* name;
    const char* net1;
    const char* net2;
    const char* wantNet;
    bool dynamic = false;
  };
  const Case cases[] = {
      {"one net", "GND", "GND", "GND"},
      {"one net, dynamic fillet", "GND", "GND", "GND", true},
      {"two nets", "GND", "VCC", ""},
      {"a net and none", "GND", "", ""},
      {"none and a net", "", "VCC", ""},
      {"no net", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBoardForDrawing();
    ShowBoardFrom(-100.0, 1000.0, 1500.0);
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    Track& t1 = AddTrack({0, 0}, {100, 0});
    Track& t2 = AddTrack({0, 0}, {0, 100});
    if (*c.net1) t1.SetNetById(gNetTable.FindIdByName(c.net1));
    if (*c.net2) t2.SetNetById(gNetTable.FindIdByName(c.net2));
    EditOperationTool fresh;
    gSettings.editOperations.filletRadius = 20.0;
    ASSERT_EQ(fresh.Start("倒圆角"), 1);
    if (c.dynamic) fresh.OnKey(32, 0);
    for (Point at : {Point{50, 0}, Point{0, 20}, Point{800, 800}}) {
      if (!c.dynamic && at.x == 800) break;  // the dynamic fillet's confirming click
      gSettings.cursor.position = at;
      fresh.OnMouseMove(0);
      fresh.OnClick();
    }
    const std::vector<Arc*> arcs = Live<Arc>("FA");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->GetNetName(), c.wantNet);
    Arc read;
    read.FromBytes(arcs[0]->ToBytes(), RecordInput::kWholeRecord);
    EXPECT_EQ(read.GetNetName(), c.wantNet);
    // The trimmed tracks keep their own nets.
    const std::vector<Track*> tracks = Live<Track>("FT");
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]->GetNetName(), c.net1);
    EXPECT_EQ(tracks[1]->GetNetName(), c.net2);
  }
}

// The same corner filleted again finds its fillet there: no second arc over
// the first, and the tracks and the modified flag stay as they are. A larger
// radius still rounds it anew.
TEST_F(FilletTest, AFilletAlreadyThereIsNotMadeAgain) {
  AddTrack({0, 0}, {100, 0});
  AddTrack({0, 0}, {0, 100});
  FilletWithRadius(20.0, {50, 0}, {0, 50});
  ASSERT_EQ(Live<Arc>("FA").size(), 1u);
  const std::vector<Track*> before = Live<Track>("FT");
  ASSERT_EQ(before.size(), 2u);
  gBoard.modified = 0;
  ClickAt({50, 0});
  ClickAt({0, 50});
  EXPECT_EQ(Live<Arc>("FA").size(), 1u);
  EXPECT_EQ(Live<Track>("FT"), before);
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(tool.stage, 0);

  for (Track* track : before) track->SetSelected(0, 1);
  gSettings.editOperations.filletRadius = 30.0;
  ClickAt({50, 0});
  ClickAt({0, 50});
  ASSERT_EQ(Live<Arc>("FA").size(), 2u);
  const std::vector<Track*> after = Live<Track>("FT");
  ASSERT_EQ(after.size(), 2u);
  ExpectTrack(*after[0], {30, 0}, {100, 0});
}

TEST_F(FilletTest, TheBoardFileHoldsTheTrimmedTracksAndTheArcInPlaceOfTheHiddenOnes) {
  const std::string hidden1 = AddTrack({0, 0}, {100, 0}).ToBytes();
  const std::string hidden2 = AddTrack({0, 0}, {0, 100}).ToBytes();
  FilletWithRadius(20.0, {50, 0}, {0, 50});
  const std::string file = WrittenText([](int number) { EXPECT_TRUE(gBoard.WriteBoardFile(number)); });
  EXPECT_EQ(file.find(hidden1), std::string::npos);
  EXPECT_EQ(file.find(hidden2), std::string::npos);
  ASSERT_EQ(CountLive(), 3);
  for (const auto& element : gBoard.layers[0].elements) {
    if (!element->IsLive()) continue;
    EXPECT_NE(file.find(element->ToBytes()), std::string::npos) << element->GetKind();
  }
}

TEST_F(FilletTest, TracksAreTrimmedOrExtendedToTheArcByTheClickedParts) {
  struct Case {
    const char* name;
    Point t1a, t1b, t2a, t2b, click1, click2;
    double radius;
    Point want1a, want1b, want2a, want2b;
    int rowOnCorner = -1;  // the track chosen where a click lies on the corner of both
  };
  const double t = 20.0 / std::tan(22.5 * 3.1415926535 / 180.0);  // tangent length at 45 degrees
  const double r = 20.0 * std::tan(22.5 * 3.1415926535 / 180.0);  // the same at 135 degrees
  const double rd = r / std::sqrt(2.0);
  const Case cases[] = {
      {"zero radius gives a sharp corner", {0, 0}, {100, 0}, {0, 0}, {0, 100}, {50, 0}, {0, 50}, 0.0,
       {0, 0}, {100, 0}, {0, 0}, {0, 100}},
      {"crossing tracks lose the parts beyond", {-50, 0}, {100, 0}, {0, -50}, {0, 100}, {60, 0}, {0, 60}, 20.0,
       {20, 0}, {100, 0}, {0, 20}, {0, 100}},
      {"tracks that stop short are extended", {10, 0}, {100, 0}, {0, 10}, {0, 100}, {50, 0}, {0, 50}, 0.0,
       {0, 0}, {100, 0}, {0, 0}, {0, 100}},
      {"ends at the corner move", {100, 0}, {0, 0}, {0, 100}, {0, 0}, {50, 0}, {0, 50}, 20.0,
       {100, 0}, {20, 0}, {0, 100}, {0, 20}},
      {"a 45 degree corner", {0, 0}, {100, 0}, {0, 0}, {100, 100}, {70, 0}, {70, 70}, 20.0,
       {t, 0}, {100, 0}, {t / std::sqrt(2.0), t / std::sqrt(2.0)}, {100, 100}},
      // The cursor snaps onto the end the two tracks share: the track's own
      // far end tells which part is kept.
      {"a first click snapped onto the corner", {-100, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, {50, 50}, 20.0,
       {-100, 0}, {-r, 0}, {rd, rd}, {100, 100}, 0},
      {"a second click snapped onto the corner", {-100, 0}, {0, 0}, {0, 0}, {100, 100}, {-50, 0}, {0, 0}, 20.0,
       {-100, 0}, {-r, 0}, {rd, rd}, {100, 100}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBoardForDrawing();
    ShowBoardFrom(-100.0, 1000.0, 1500.0);
    EditOperationTool fresh;
    gSettings.editOperations.filletRadius = c.radius;
    AddTrack(c.t1a, c.t1b);
    AddTrack(c.t2a, c.t2b);
    ASSERT_EQ(fresh.Start("倒圆角"), 1);
    if (c.rowOnCorner >= 0) pickList.QueueRow(c.rowOnCorner);
    for (Point at : {c.click1, c.click2}) {
      gSettings.cursor.position = at;
      fresh.OnMouseMove(0);
      fresh.OnClick();
    }
    const std::vector<Track*> tracks = Live<Track>("FT");
    ASSERT_EQ(tracks.size(), 2u);
    ExpectTrack(*tracks[0], c.want1a, c.want1b);
    ExpectTrack(*tracks[1], c.want2a, c.want2b);
    EXPECT_EQ(Live<Arc>("FA").size(), c.radius > 0 ? 1u : 0u);
  }
}

TEST_F(FilletTest, TheArcOfA45DegreeCornerSweepsTheOutsideTurn) {
  AddTrack({0, 0}, {100, 0});
  AddTrack({0, 0}, {100, 100});
  FilletWithRadius(20.0, {70, 0}, {70, 70});
  const std::vector<Arc*> built = Live<Arc>("FA");
  ASSERT_EQ(built.size(), 1u);
  EXPECT_NEAR(built[0]->centre.y, 20.0, 1e-6);
  EXPECT_NEAR(built[0]->startAngle, 135.0, 1e-6);
  EXPECT_NEAR(built[0]->endAngle, 270.0, 1e-6);
}

// Turns and moves leave a hair of noise in a track's ends: a track a
// ten-millionth of a mil off vertical still gets an arc tangent to it, and is
// cut back to where the arc touches it.
TEST_F(FilletTest, ATrackAHairOffVerticalIsCutWhereTheArcTouchesIt) {
  AddTrack({1000.0 - 1.5e-7, 100}, {1000, 800});
  AddTrack({1000, 800}, {900, 900});
  FilletWithRadius(16.0, {1000, 400}, {950, 850});
  const std::vector<Arc*> built = Live<Arc>("FA");
  ASSERT_EQ(built.size(), 1u);
  // The corner of 135 degrees: the arc touches each track 16 / tan(67.5)
  // from it.
  const double touch = 800.0 - 16.0 / std::tan(67.5 * std::numbers::pi / 180.0);
  EXPECT_NEAR(built[0]->centre.y, touch, 1e-6);
  EXPECT_NEAR(std::remainder(built[0]->startAngle, 360.0), 0.0, 1e-6);
  EXPECT_NEAR(built[0]->endAngle, 45.0, 1e-6);
  const std::vector<Track*> tracks = Live<Track>("FT");
  ASSERT_EQ(tracks.size(), 2u);
  ExpectTrack(*tracks[0], {1000.0 - 1.5e-7, 100}, {1000, touch});
}

TEST_F(FilletTest, ParallelCollinearOrTooShortTracksChangeNothing) {
  struct Case {
    const char* name;
    Point t2a, t2b, click2;
    double radius;
    Point click1{50, 0};
    int listRow = -1;  // the row chosen when the second click lies on both tracks
  };
  // A click beyond the corner, on a track's end cap, would put the arc in the
  // angle the track does not bound and stretch the track across the corner.
  const Case cases[] = {
      {"parallel", {0, 50}, {100, 50}, {50, 50}, 20.0},
      {"collinear", {200, 0}, {300, 0}, {250, 0}, 20.0},
      {"radius beyond the far end", {0, 0}, {0, 100}, {0, 50}, 150.0},
      {"radius reaching the far end", {0, 0}, {0, 100}, {0, 50}, 100.0},
      {"first click beyond the corner", {0, 10}, {0, 100}, {0, 50}, 20.0, {-3, 0}},
      {"second click beyond the corner", {0, 0}, {0, 100}, {0, -3}, 20.0, {50, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBoardForDrawing();
    ShowBoardFrom(0.0, 1000.0, 1500.0);
    EditOperationTool fresh;
    gSettings.editOperations.filletRadius = c.radius;
    Track& t1 = AddTrack({0, 0}, {100, 0});
    Track& t2 = AddTrack(c.t2a, c.t2b);
    gBoard.modified = 0;
    ASSERT_EQ(fresh.Start("倒圆角"), 1);
    if (c.listRow >= 0) pickList.QueueRow(c.listRow);
    for (Point at : {c.click1, c.click2}) {
      gSettings.cursor.position = at;
      fresh.OnMouseMove(0);
      fresh.OnClick();
    }
    EXPECT_EQ(CountLive(), 2);
    EXPECT_EQ(t1.IsSelected(), 1);
    EXPECT_EQ(t2.IsSelected(), 1);
    ExpectTrack(t1, {0, 0}, {100, 0});
    EXPECT_EQ(gBoard.modified, 0);
    EXPECT_EQ(fresh.stage, 0);
    EXPECT_TRUE(fresh.picked.empty());
  }
}

TEST_F(FilletTest, ASecondClickOnTheFirstTrackOrOnAPadIsIgnored) {
  AddTrack({0, 0}, {100, 0});
  AddPad({300, 300}, "1");
  StartWith("倒圆角");
  ClickAt({50, 0});
  ClickAt({80, 0});
  ClickAt({300, 300});
  EXPECT_EQ(tool.stage, 1);
  EXPECT_EQ(tool.picked.size(), 1u);
  EXPECT_EQ(tool.GetPrompt(), "倒圆角:请选择第二条线段做为倒圆角的第二边。");
}

TEST_F(FilletTest, WhereBothTracksLieThePickListChoosesTheSecondTrack) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  FilletWithRadius(20.0, {50, 0}, {3, 3});  // the list is dismissed
  ASSERT_EQ(pickList.shown.size(), 1u);
  EXPECT_EQ(pickList.shown[0], (std::vector<ElementRef>{t1.GetIdentity(), t2.GetIdentity()}));
  EXPECT_EQ(tool.stage, 1);
  EXPECT_EQ(CountLive(), 2);

  pickList.QueueRow(1);
  ClickAt({3, 3});
  EXPECT_EQ(tool.stage, 0);
  EXPECT_EQ(t2.IsCleared(), 1);
  const std::vector<Track*> tracks = Live<Track>("FT");
  ASSERT_EQ(tracks.size(), 2u);
  ExpectTrack(*tracks[1], {0, 20}, {0, 100});
}

// A click snapped onto the corner tells no side of the other track's line:
// the short track must not be stretched past its far end to reach the arc,
// whichever end the list's order would otherwise have moved.
TEST_F(FilletTest, AClickSnappedOntoTheCornerOfATrackTooShortForTheRadiusChangesNothing) {
  Track& shortTrack = AddTrack({-4, -4}, {0, 0});
  Track& longTrack = AddTrack({0, 0}, {23, 0});
  pickList.QueueRow(0);
  FilletWithRadius(20.0, {0, 0}, {11, 0});
  EXPECT_EQ(CountLive(), 2);
  EXPECT_TRUE(Live<Arc>("FA").empty());
  ExpectTrack(shortTrack, {-4, -4}, {0, 0});
  ExpectTrack(longTrack, {0, 0}, {23, 0});
}

using DynamicFilletTest = FilletTest;

TEST_F(DynamicFilletTest, TheSecondClickGivesTheRadiusAndTheConfirmingClickKeepsIt) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  StartWith("倒圆角", [](EditOperationSettings& s) { s.filletRadius = 20.0; });
  ClickAt({50, 0});
  tool.OnKey(32, 0);  // Space during the first pick
  ClickAt({0, 30});

  EXPECT_EQ(tool.stage, 2);
  EXPECT_EQ(tool.GetPrompt(), "倒圆角动态:前当半径为30mil");
  EXPECT_EQ(t1.IsCleared(), 1);
  EXPECT_EQ(t2.IsCleared(), 1);
  EXPECT_EQ(CountLive(), 0);  // the fillet waits for the confirming click
  ASSERT_EQ(tool.results.size(), 3u);
  const auto& arc = dynamic_cast<const Arc&>(*tool.results[2]);
  EXPECT_NEAR(arc.centre.x, 30.0, 1e-6);
  EXPECT_NEAR(arc.centre.y, 30.0, 1e-6);
  EXPECT_NEAR(arc.GetRadius(), 30.0, 1e-6);
  ExpectTrack(dynamic_cast<const Track&>(*tool.results[0]), {30, 0}, {100, 0});
  ExpectTrack(dynamic_cast<const Track&>(*tool.results[1]), {0, 30}, {0, 100});
  EXPECT_DOUBLE_EQ(gSettings.editOperations.filletRadius, 20.0);

  ClickAt({800, 800});
  EXPECT_EQ(tool.stage, 0);
  EXPECT_EQ(tool.dynamicBuilt, 0);
  EXPECT_EQ(CountLive(), 3);
  EXPECT_EQ(Live<Arc>("FA").size(), 1u);
  EXPECT_NEAR(gSettings.editOperations.filletRadius, 30.0, 1e-6);
}

TEST_F(DynamicFilletTest, EscAfterTheBuildBringsTheBoardTracksBackAndWaitsForASecondTrack) {
  Track& t1 = AddTrack({0, 0}, {100, 0});
  Track& t2 = AddTrack({0, 0}, {0, 100});
  StartWith("倒圆角");
  tool.OnKey(32, 0);
  ClickAt({50, 0});
  ClickAt({0, 30});
  ASSERT_EQ(tool.stage, 2);

  EXPECT_EQ(tool.Close(), 0);
  EXPECT_EQ(tool.stage, 1);
  EXPECT_EQ(t1.IsCleared(), 0);
  EXPECT_EQ(t2.IsCleared(), 0);
  ExpectTrack(t1, {0, 0}, {100, 0});
  ExpectTrack(t2, {0, 0}, {0, 100});
  EXPECT_EQ(t1.IsSelected(), 1);
  EXPECT_EQ(t2.IsSelected(), 0);
  EXPECT_TRUE(tool.results.empty());
  EXPECT_EQ(tool.picked.size(), 1u);
  EXPECT_EQ(CountLive(), 2);

  ClickAt({0, 60});
  EXPECT_EQ(tool.stage, 2);
  EXPECT_EQ(tool.GetPrompt(), "倒圆角动态:前当半径为60mil");
}

// Undone, the two tracks look as the board draws them: the first selected,
// the second plain, nothing left of outlines or of the selection band.
TEST_F(DynamicFilletTest, EscAfterTheBuildShowsTheTracksAsAFullRepaintDoes) {
  AddTrack({500, 500}, {700, 500});
  AddTrack({500, 500}, {500, 700});
  RepaintView(0, PixelRect{});
  StartWith("倒圆角");
  tool.OnKey(32, 0);
  ClickAt({600, 500});
  ClickAt({500, 580});
  ASSERT_EQ(tool.stage, 2);
  ASSERT_EQ(tool.Close(), 0);
  auto pixelsOf = [](GraphicsCanvas& canvas) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(canvas.ReadPixel(x, y));
    return pixels;
  };
  const std::vector<std::uint32_t> elements = pixelsOf(gElementCanvas);
  const std::vector<std::uint32_t> shown = pixelsOf(gOutputCanvas);
  RepaintView(0, PixelRect{});
  EXPECT_TRUE(elements == pixelsOf(gElementCanvas));
  EXPECT_TRUE(shown == pixelsOf(gOutputCanvas));
}

TEST_F(DynamicFilletTest, ARefusedBuildStaysAtTheSecondPickAndKeepsTheRadius) {
  struct Pick {
    Point a, b, click;
  };
  struct Case {
    const char* name;
    Pick first, refused;
    Point buildingClick;  // on the refused track or on a third one, (0, 0)-(0, 100)
  };
  const Case cases[] = {
      {"parallel tracks", {{0, 0}, {100, 0}, {50, 0}}, {{0, 200}, {100, 200}, {50, 200}}, {0, 50}},
      {"a tangent point beyond the first track's end", {{0, 0}, {20, 0}, {10, 0}},
       {{0, 0}, {0, 100}, {0, 50}}, {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBoardForDrawing();
    ShowBoardFrom(-100.0, 1000.0, 1500.0);
    EditOperationTool fresh;
    gSettings.editOperations.filletRadius = 20.0;
    AddTrack(c.first.a, c.first.b);
    Track& refused = AddTrack(c.refused.a, c.refused.b);
    if (c.refused.a.y > 0) AddTrack({0, 0}, {0, 100});
    const int live = CountLive();
    ASSERT_EQ(fresh.Start("倒圆角"), 1);
    fresh.OnKey(32, 0);
    auto click = [&fresh](Point at) {
      gSettings.cursor.position = at;
      fresh.OnMouseMove(0);
      fresh.OnClick();
    };
    click(c.first.click);
    click(c.refused.click);
    EXPECT_EQ(fresh.stage, 1);
    EXPECT_EQ(fresh.dynamicBuilt, 0);
    EXPECT_EQ(fresh.picked.size(), 1u);
    EXPECT_EQ(refused.IsSelected(), 0);
    EXPECT_EQ(CountLive(), live);
    EXPECT_DOUBLE_EQ(gSettings.editOperations.filletRadius, 20.0);

    click({800, 800});  // no build to confirm: the tool keeps waiting
    EXPECT_EQ(fresh.stage, 1);
    EXPECT_DOUBLE_EQ(gSettings.editOperations.filletRadius, 20.0);
    click(c.buildingClick);
    EXPECT_EQ(fresh.stage, 2);
  }
}

TEST_F(DynamicFilletTest, MovesWhileBuiltDrawThePreviewOnTheOutput) {
  ShowBoardFrom(0.0, 1000.0, 1500.0);
  AddTrack({500, 500}, {700, 500});
  AddTrack({500, 500}, {500, 700});
  StartWith("倒圆角");
  tool.OnKey(32, 0);
  ClickAt({600, 500});
  ClickAt({500, 600});
  ASSERT_EQ(tool.stage, 2);
  // The arc (centre (600, 600), radius 100) crosses this pixel box at 45
  // degrees, clear of the tracks and the cursor.
  auto litInArcBox = [] {
    int lit = 0;
    for (int y = 185; y <= 192; ++y)
      for (int x = 208; x <= 215; ++x) lit += gOutputCanvas.ReadPixel(x, y) != 0 ? 1 : 0;
    return lit;
  };
  MoveTo({1200, 800});
  EXPECT_GT(litInArcBox(), 0);
  tool.Close();
  MoveTo({1200, 800});
  EXPECT_EQ(litInArcBox(), 0);
}

}  // namespace
}  // namespace drelk::test
