// What the window shows and what the open tool does around its dialogs and a
// save: an element stays drawn while its dialog is up, the status bar is
// current as soon as a tool's Tab dialog closes, and 保存 leaves the tool
// running so that the next clicks draw.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/core/every_kind_board.h"
#include "tests/ui/board_area_pixels.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

constexpr Point kEditedCentre{50000.0, 50000.0};
constexpr int kToolTabKey = 9;
constexpr int kToolEscKey = 27;

class ToolStateAroundDialogsTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("dialogs.diziz"));
    HookBoard();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    CentreView(kEditedCentre, 3000.0);
    RepaintView(0, PixelRect{});
  }
  void TearDown() override {
    UnhookBoard();
    WindowPropertyDialogsTest::TearDown();
  }
  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void Key(int key) {
    SendKey(board(), true, key, 0);
    SendKey(board(), false, key, 0);
  }
  void MoveTo(Point p) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(board(), at.x, at.y, 0);
  }
  void ClickOn(Point p) {
    MoveTo(p);
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0);
  }
  static std::vector<const Element*> LiveOfKind(const char* kind) {
    std::vector<const Element*> found;
    for (const BoardLayer& layer : gBoard.layers)
      for (const auto& e : layer.elements)
        if (e->IsLive() && e->GetKind() == std::string(kind)) found.push_back(e.get());
    return found;
  }
};

struct DialogEdited {
  const char* kind;
  test::Maker make;
};

TEST_F(ToolStateAroundDialogsTest, AnElementStaysDrawnWhileItsDialogIsUp) {
  for (const DialogEdited& element : {DialogEdited{ElementKind::kTrack, test::MakeTrack}, DialogEdited{ElementKind::kVia, test::MakeVia},
                                DialogEdited{ElementKind::kPad, test::MakePad}}) {
    SCOPED_TRACE(element.kind);
    gBoard.ClearBoard();
    test::AddToBoard(element.make(kEditedCentre));
    gBoard.modified = 0;
    RepaintView(0, PixelRect{});
    const std::vector<std::uint32_t> before = BoardAreaPixels(board());
    int differing = -1;
    user.Queue([&](FormDriver& d) {
      const std::vector<std::uint32_t> shown = BoardAreaPixels(board());
      differing = 0;
      for (std::size_t i = 0; i < shown.size() && i < before.size(); ++i) differing += shown[i] != before[i] ? 1 : 0;
      d.Click("按钮取消");
    });
    gBoard.LockInsert();  // no tool is placing: the board takes picks
    gBoard.PickAndEditAt(kEditedCentre, 1);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(gBoard.modified, 0);
  }
}

TEST_F(ToolStateAroundDialogsTest, ThePadToolsStatusIsCurrentAsItsTabDialogCloses) {
  // Tab on the focused board is the window's hot key, not a key press.
  SendFocus(board(), true);
  ASSERT_EQ(gCommandController.OpenCommand("绘焊盘"), 1);
  MoveTo(kEditedCentre);
  const std::string before = Status();
  ASSERT_EQ(before, gCommandController.GetPrompt());
  user.Queue([](FormDriver& d) {
    d.Retype("编辑框宽", "123");
    d.Click("按钮确定");
  });
  Key(kToolTabKey);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_NE(Status(), before);
  EXPECT_NE(Status().find("宽:123mil"), std::string::npos) << Status();
}

// 保存 puts what the tool holds on the board and into the file; the tool is
// still the one running, so the next clicks draw (a pad tool keeps the net
// chosen in its dialog), and none picks or drags what was drawn.
TEST_F(ToolStateAroundDialogsTest, SavingLeavesTheRunningToolToDrawOn) {
  const Point a{49500.0, 50000.0};
  const Point b{49800.0, 50000.0};
  const Point c{49500.0, 50300.0};
  const Point d{49800.0, 50300.0};
  ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
  ClickOn(a);
  ClickOn(b);
  ClickOn(b);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  EXPECT_EQ(gBoard.modified, 0);
  EXPECT_EQ(LiveOfKind(ElementKind::kTrack).size(), 1u);
  ASSERT_EQ(gCommandController.GetCommandName(), "绘线段");
  EXPECT_EQ(Status(), gCommandController.GetPrompt());
  ClickOn(b);  // on the track's end: a new run, no pick
  ClickOn(d);
  ClickOn(d);
  Key(kToolEscKey);
  Key(kToolEscKey);
  ASSERT_EQ(gCommandController.IsIdle(), 1);
  const std::vector<const Element*> tracks = LiveOfKind(ElementKind::kTrack);
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0]->GetPoint(1).x, a.x);
  EXPECT_EQ(tracks[0]->GetPoint(2).x, b.x);
  EXPECT_EQ(tracks[1]->GetPoint(1).x, b.x);
  EXPECT_EQ(tracks[1]->GetPoint(2).y, d.y);

  // The pad tool from the tool bar, a net chosen in its dialog.
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  const std::int32_t gnd = gNetTable.GetCurrentId();
  driver().ClickToolButton("工具条1", 23);
  ASSERT_EQ(gCommandController.GetCommandName(), "绘焊盘");
  MoveTo(c);
  user.Queue([](FormDriver& dialog) {
    const std::vector<std::string> nets = dialog.ItemTexts("组合框网络");
    for (std::size_t i = 0; i < nets.size(); ++i)
      if (nets[i] == "GND") dialog.ChooseItem("组合框网络", static_cast<int>(i));
    dialog.Click("按钮确定");
  });
  Key(kToolTabKey);
  ClickOn(c);
  driver().ClickToolButton("工具条1", 4);
  EXPECT_EQ(gBoard.modified, 0);
  ASSERT_EQ(gCommandController.GetCommandName(), "绘焊盘");
  ClickOn(d);
  Key(kToolEscKey);
  const std::vector<const Element*> pads = LiveOfKind(ElementKind::kPad);
  ASSERT_EQ(pads.size(), 2u);
  for (const Element* pad : pads) EXPECT_EQ(pad->GetNetId(), gnd);
}

}  // namespace
}  // namespace drelk::testing_support
