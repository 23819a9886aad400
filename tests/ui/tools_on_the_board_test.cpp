// Tools started and ended on the drawing board as a user does, with keys and
// clicks: where they place, and what the manual says a right click does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/primitive/pad.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "interaction/tool_dialog_windows.h"
#include "interaction/tool_dialogs.h"
#include "platform/input_driver.h"
#include "tests/exchange/outer_pads_footprint.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/board_input.h"
#include "tests/ui/one_footprint_library.h"
#include "tests/ui/project_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

class ToolsOnTheBoardTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("place.diziz"));
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    HookBoard();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    // A pixel turns back into its grid point.
    CentreView(kCentre, 3000.0);
    RepaintView(0, PixelRect{});
  }
  void TearDown() override {
    gSettings.autoAddNet = 0;
    UnhookBoard();
    ProjectTest::TearDown();
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void Key(int key) { TypeKeyOnBoard(board(), key); }
  // The pointer comes to rest on the point with no command open.
  void RestOn(Point p) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(board(), at.x, at.y, 0);
  }
  // A click where the pointer rests: press and release, no move.
  void ClickOn(Point p, int button) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseButton(board(), MouseAction::kPress, button, at.x, at.y, button);
    SendMouseButton(board(), MouseAction::kRelease, button, at.x, at.y, 0);
  }

  static std::vector<std::uint32_t> windowPixels() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < gViewClientHeight; ++y)
      for (int x = 0; x < gViewClientWidth; ++x) pixels.push_back(gOutputCanvas.ReadWindowPixel(x, y));
    return pixels;
  }
  // A component of one pad of no net at the centre.
  static void AddComponentOfOnePad(const char* designator, const char* padText) {
    auto component = std::make_unique<Component>();
    InitComponent(*component);
    Pad part;
    ASSERT_EQ(part.SetUp(kCentre, 0, 1, 200, 200, padText, padText), 1);
    component->children.push_back(part.Copy());
    component->designator.record.text = designator;
    component->SetFlags(1);
    component->SetId(gBoard.NextElementId());
    gBoard.components.push_back(std::move(component));
  }

  static constexpr Point kCentre{50000.0, 50000.0};
};

struct Placing {
  const char* kind;
  std::function<void()> start;
  int clicks;                   // at the same point: the pad array takes two corners there
};

// The pointer rests on a spot, the tool starts, the click comes without a
// move: the element goes where the click was made.
TEST_F(ToolsOnTheBoardTest, EveryPlacingToolStartedWithThePointerAtRestPlacesUnderIt) {
  OneFootprintLibrary library(test::OuterPadsBody());
  const auto keys = [this](MenuPath choice) {
    return [this, choice] {
      questions_.QueuePopupChoice(choice);
      Key('P');
    };
  };
  // No menu or button of the window reaches the pad array: its command is.
  const auto padArray = [] { gCommandFacade.BeginPadArray(); };
  const std::vector<Point> spots = {{49500.0, 50200.0}, {50300.0, 50200.0}, {50300.0, 49700.0}};
  for (const Placing& row : {Placing{ElementKind::kPad, keys({"&P.焊盘"}), 1},
                             Placing{ElementKind::kVia, keys({"&V.过孔"}), 1},
                             Placing{ElementKind::kText, keys({"&S.字符"}), 1}, Placing{ElementKind::kPad, padArray, 2},
                             Placing{ElementKind::kComponent, keys({"&C.元件", "&C.元件"}), 1}}) {
    SCOPED_TRACE(row.kind);
    gBoard.ClearBoard();
    for (const Point spot : spots) {
      RestOn(spot);
      row.start();
      ASSERT_EQ(gCommandController.IsIdle(), 0);
      for (int n = 0; n < row.clicks; ++n) ClickOn(spot, 1);
      ClickOn(spot, 2);
      ASSERT_NE(gCommandController.IsIdle(), 0);
    }
    std::vector<Point> placed;
    if (std::string(row.kind) == ElementKind::kComponent) {
      for (const auto& component : gBoard.components)
        if (component->IsLive()) placed.push_back(component->GetProperties().origin);
    } else {
      for (const BoardLayer& layer : gBoard.layers)
        for (const auto& e : layer.elements)
          if (e->IsLive() && e->GetKind() == row.kind) placed.push_back(e->GetPoint());
    }
    ASSERT_EQ(placed.size(), spots.size());
    for (std::size_t n = 0; n < spots.size(); ++n) {
      EXPECT_NEAR(placed[n].x, spots[n].x, 1e-6) << n;
      EXPECT_NEAR(placed[n].y, spots[n].y, 1e-6) << n;
    }
  }
}

// Tab in the text, pad and via tools: the dialog shows the cursor in the view,
// never the corner of board space nor the last placed element's place. Before
// any move of a fresh program the cursor is the middle of the view; later it
// is where the pointer rests, also beside an element just placed.
TEST_F(ToolsOnTheBoardTest, TheToolDialogsShowTheCursorInTheView) {
  struct Tool {
    const char* item;
    const char* command;
    const char* kind;
  };
  // The real dialogs, played by the script below.
  PropertyDialogWindows windows;
  const struct Restore {
    PropertyDialogs* previous;
    ~Restore() { InstallPropertyDialogs(previous); }
  } restore{InstallPropertyDialogs(&windows)};
  const Point spot1{49500.0, 50200.0};
  const Point spot2{50300.0, 49700.0};
  // Near enough to spot2 for the preview to snap onto what was placed there.
  const Point spot3{50300.0, 49900.0};
  gSettings.snap.distance = 300.0;
  for (const Tool& tool : {Tool{"&S.字符", "绘字符", ElementKind::kText}, Tool{"&P.焊盘", "绘焊盘", ElementKind::kPad},
                           Tool{"&V.过孔", "绘过孔", ElementKind::kVia}}) {
    SCOPED_TRACE(tool.command);
    gBoard.ClearBoard();
    gSettings.cursor.position = Point{};  // no move yet since the program started
    questions_.QueuePopupChoice({tool.item});
    Key('P');
    ASSERT_EQ(gCommandController.GetCommandName(), tool.command);
    const auto tabShows = [this](const char* x, const char* y) {
      std::string shownX, shownY;
      ScriptedForms forms({[&](FormDriver& d) {
        shownX = d.Text("编辑框X");
        shownY = d.Text("编辑框Y");
        d.Click("按钮取消");
      }});
      Key(9);
      ASSERT_EQ(forms.shown.size(), 1u);
      EXPECT_EQ(shownX, x);
      EXPECT_EQ(shownY, y);
    };
    tabShows("0mil", "0mil");
    Key(13);  // placed where the dialog said
    RestOn(spot1);
    tabShows("-500mil", "200mil");
    Key(13);
    RestOn(spot2);
    ClickOn(spot2, 1);
    RestOn(spot3);
    tabShows("300mil", "-100mil");
    ClickOn(spot3, 2);
    ASSERT_NE(gCommandController.IsIdle(), 0);
    std::vector<Point> placed;
    for (const BoardLayer& layer : gBoard.layers)
      for (const auto& e : layer.elements)
        if (e->IsLive() && e->GetKind() == std::string(tool.kind)) placed.push_back(e->GetPoint());
    const std::vector<Point> expected = {kCentre, spot1, spot2};
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
      EXPECT_NEAR(placed[n].x, expected[n].x, 1e-6) << n;
      EXPECT_NEAR(placed[n].y, expected[n].y, 1e-6) << n;
    }
  }
}

// Numpad + and - in the middle of a run, as a person draws: two clicks at each
// end, the layer key, on to the next end. Each layer change puts a via where
// the run stands and the next leg on the new layer.
TEST_F(ToolsOnTheBoardTest, ALayerKeyInARunPutsTheViaAtTheCornerAndTheNextLegOnTheNewLayer) {
  struct Leg {
    int key;  // the layer key pressed before the leg; 0 none
    Point to;
    int layer;
  };
  const Point a{50400.0, 50000.0};
  const Point b{50400.0, 50300.0};
  const Point c{50100.0, 50300.0};
  const Point d{49900.0, 50200.0};  // a route with a bend of its own
  const std::vector<Leg> legs = {{0, a, 1}, {107, b, 16}, {109, c, 1}, {107, d, 16}};
  RestOn(kCentre);
  gCommandFacade.BeginTrack();
  ClickOn(kCentre, 1);
  for (const Leg& leg : legs) {
    if (leg.key != 0) Key(leg.key);
    RestOn(leg.to);
    ClickOn(leg.to, 1);
    ClickOn(leg.to, 1);
  }
  ClickOn(d, 2);
  ClickOn(d, 2);
  ASSERT_NE(gCommandController.IsIdle(), 0);

  // Each leg's tracks lie on its layer from its start to its end.
  std::vector<std::pair<Point, Point>> tracks[2];
  std::vector<Point> vias;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements) {
      if (!e->IsLive()) continue;
      if (e->GetKind() == std::string(ElementKind::kVia)) vias.push_back(e->GetPoint());
      if (e->GetKind() != std::string(ElementKind::kTrack)) continue;
      ASSERT_TRUE(e->GetLayer() == 1 || e->GetLayer() == 16) << e->GetLayer();
      tracks[e->GetLayer() == 1 ? 0 : 1].emplace_back(e->GetPoint(1), e->GetPoint(2));
    }
  const auto near = [](Point p, Point q) { return std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6; };
  Point from = kCentre;
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.to.x);
    const auto& on = tracks[leg.layer == 1 ? 0 : 1];
    const bool starts = std::any_of(on.begin(), on.end(), [&](const auto& t) { return near(t.first, from); });
    const bool ends = std::any_of(on.begin(), on.end(), [&](const auto& t) { return near(t.second, leg.to); });
    EXPECT_TRUE(starts && ends);
    // The via sits at the corner where the layer changed.
    if (leg.key != 0) {
      EXPECT_TRUE(std::any_of(vias.begin(), vias.end(), [&](Point v) { return near(v, from); }));
    }
    from = leg.to;
  }
  EXPECT_EQ(vias.size(), 3u);
  EXPECT_EQ(tracks[0].size() + tracks[1].size(), 5u);  // the last leg bends
}

// Tracks drawn from a pad of one net to a track or a component pad of
// another, the merge given up in the window: each track stays on the board in
// the first pad's net, and the window shows what a refresh shows.
TEST_F(ToolsOnTheBoardTest, GivingUpTheMergeKeepsTheTrackAndTheWindowEqualsARefresh) {
  gSettings.autoAddNet = 1;
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  ASSERT_TRUE(gNetTable.AddNet("VCC"));
  const std::int32_t gnd = gCommandFacade.NetIdByName("GND");
  const std::int32_t vcc = gCommandFacade.NetIdByName("VCC");
  // A free GND pad facing a VCC track.
  Pad pad;
  ASSERT_EQ(pad.SetUp(kCentre, 0, 1, 60, 60, "1", "P"), 1);
  pad.SetNetById(gnd);
  gBoard.AddElement(pad);
  Track other;
  ASSERT_EQ(other.SetUp({50500.0, 49800.0}, {50500.0, 49900.0}, 10.0, 1), 1);
  other.SetNetById(vcc);
  gBoard.AddElement(other);
  // A component whose GND pad faces its VCC pad.
  auto component = std::make_unique<Component>();
  InitComponent(*component);
  for (const auto& [at, name, net] :
       {std::tuple{Point{50000.0, 50300.0}, "1", gnd}, std::tuple{Point{50500.0, 50300.0}, "2", vcc}}) {
    Pad part;
    ASSERT_EQ(part.SetUp(at, 0, 1, 60, 60, name, name), 1);
    part.SetNetById(net);
    component->children.push_back(part.Copy());
  }
  component->designator.record.text = "U1";
  component->patternName = "DIP";
  component->SetFlags(1);
  component->SetId(gBoard.NextElementId());
  gBoard.components.push_back(std::move(component));
  RepaintView(0, PixelRect{});
  // The merge window itself, as the program installs it.
  struct OwnWindows {
    ToolDialogWindows windows;
    ToolDialogs* previous = InstallToolDialogs(&windows);
    ~OwnWindows() { InstallToolDialogs(previous); }
  } own;
  int kept = 0;
  for (const auto& [from, to] : {std::pair{kCentre, Point{50500.0, 49900.0}},
                                 std::pair{Point{50000.0, 50300.0}, Point{50500.0, 50300.0}}}) {
    SCOPED_TRACE(from.y);
    RestOn(from);
    gCommandFacade.BeginTrack();
    ClickOn(from, 1);
    // Two clicks at the end keep both legs of the route.
    RestOn(to);
    ClickOn(to, 1);
    ClickOn(to, 1);
    ScriptedForms forms({[this](FormDriver& d) {
      EXPECT_EQ(d.ItemTexts("列表框1"), (std::vector<std::string>{"GND", "VCC"}));
      questions_.QueueAnswer(kIdYes);
      d.Click("按钮2");
    }});
    ClickOn(to, 2);
    ASSERT_EQ(forms.shown.size(), 1u);
    EXPECT_EQ(forms.shown[0].caption, "合并网络");
    int tracks = 0;
    for (const auto& e : gBoard.layers[0].elements)
      if (e->IsLive() && e->GetKind() == ElementKind::kTrack && e->GetNetId() == gnd) ++tracks;
    EXPECT_GT(tracks, kept);
    kept = tracks;
    const std::vector<std::uint32_t> shown = windowPixels();
    gCommandFacade.Refresh();
    EXPECT_TRUE(shown == windowPixels()) << "the window differs from a refresh";
    ClickOn(to, 2);
    ASSERT_NE(gCommandController.IsIdle(), 0);
  }
}

// A track run from a component's pad of no net makes the pad's net: the pad
// shows its new net's name at once, as a refresh shows it.
TEST_F(ToolsOnTheBoardTest, ARunFromAPadOfNoNetShowsThePadsNewNetAtOnce) {
  gSettings.autoAddNet = 1;
  AddComponentOfOnePad("R3", "1");
  gBoard.components.back()->patternName = "R0805";
  RepaintView(0, PixelRect{});
  const Point to{50600.0, 50000.0};
  RestOn(kCentre);
  gCommandFacade.BeginTrack();
  ClickOn(kCentre, 1);
  RestOn(to);
  ClickOn(to, 1);
  ClickOn(to, 2);
  ClickOn(to, 2);
  ASSERT_NE(gCommandController.IsIdle(), 0);
  ASSERT_NE(gBoard.components.back()->children[0]->GetNetId(), 0);
  const std::vector<std::uint32_t> shown = windowPixels();
  gCommandFacade.Refresh();
  EXPECT_TRUE(shown == windowPixels()) << "the window differs from a refresh";
}

// A run given up at its first click on a component's pad of no net still
// gives the pad a net of its own: the board is changed, and closing it asks.
TEST_F(ToolsOnTheBoardTest, ARunGivenUpOnAPadOfNoNetLeavesTheBoardModified) {
  gSettings.autoAddNet = 1;
  AddComponentOfOnePad("U1", "3");
  gBoard.modified = 0;
  RestOn(kCentre);
  gCommandFacade.BeginTrack();
  ClickOn(kCentre, 1);
  ClickOn(kCentre, 2);
  ClickOn(kCentre, 2);
  ASSERT_NE(gCommandController.IsIdle(), 0);
  EXPECT_EQ(gNetTable.GetNameById(gBoard.components.back()->children[0]->GetNetId()), "U1_3");
  EXPECT_NE(gBoard.modified, 0);
}

// The row of the manual's tool table for a tool: its cells' texts.
std::vector<std::string> ManualToolRow(const std::string& tool) {
  std::ifstream in(DRELK_MANUAL_PATH, std::ios::binary);
  const std::string manual{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> cells;
  const std::size_t row = manual.find("<tr><td>" + tool + "</td>");
  if (row == std::string::npos) return cells;
  const std::size_t end = manual.find("</tr>", row);
  for (std::size_t at = manual.find("<td>", row); at < end; at = manual.find("<td>", at + 4))
    cells.push_back(manual.substr(at + 4, manual.find("</td>", at) - at - 4));
  return cells;
}

// With a click or two made, one right click either ends the tool or steps it
// back; the manual's column for the right click says which, tool by tool. Once
// no command is open, a right click brings up the place menu.
TEST_F(ToolsOnTheBoardTest, TheManualSaysWhatTheFirstRightClickDoesInEachTool) {
  OneFootprintLibrary library(test::OuterPadsBody());
  const auto menu = [this](MenuPath path) { return [this, path] { ASSERT_TRUE(driver().ChooseMenu(path)); }; };
  struct Row {
    const char* tool;
    std::function<void()> start;
    int clicks;
  };
  const Point c = kCentre;
  const std::vector<Point> points = {c, {c.x + 200, c.y + 100}, {c.x + 400, c.y}};
  for (const Row& row : {Row{"走线", menu({"&P.放置", "&T线"}), 2}, Row{"焊盘", menu({"&P.放置", "&P.焊盘"}), 1},
                         Row{"过孔", menu({"&P.放置", "&V.过孔"}), 1}, Row{"字符", menu({"&P.放置", "&S.字符"}), 1},
                         Row{"圆与圆弧", menu({"&P.放置", "&U.圆弧", "&R.弧(三点定弧)"}), 2},
                         Row{"矩形填充", menu({"&P.放置", "&F.矩形填充"}), 1},
                         Row{"元件", menu({"&P.放置", "&C.元件", "&C.元件"}), 1},
                         Row{"测量", menu({"&T.工具", "测量"}), 1}}) {
    SCOPED_TRACE(row.tool);
    RestOn(c);
    row.start();
    for (int n = 0; n < row.clicks; ++n) {
      RestOn(points[static_cast<std::size_t>(n)]);
      ClickOn(points[static_cast<std::size_t>(n)], 1);
    }
    ClickOn(points[static_cast<std::size_t>(row.clicks)], 2);
    const bool ended = gCommandController.IsIdle() != 0;
    const std::vector<std::string> cells = ManualToolRow(row.tool);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[3].rfind(ended ? "立即结束工具" : "后退一步", 0), 0u) << cells[3];
    for (int n = 0; n < 5 && gCommandController.IsIdle() == 0; ++n) Key(27);
  }
  const std::size_t menus = questions_.popupMenus().size();
  ClickOn(c, 2);
  EXPECT_EQ(questions_.popupMenus().size(), menus + 1);
  std::ifstream in(DRELK_MANUAL_PATH, std::ios::binary);
  const std::string manual{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(manual.find("没有打开命令时在画板上单击右键，会弹出放置菜单"), std::string::npos);
}

}  // namespace
}  // namespace drelk::testing_support
