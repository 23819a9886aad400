/*
 * Drives the main window as a user would and checks which command each action opens. The
 * controller is filled with recording tools that write to a shared log, so a menu entry, tool-bar
 * button or key is judged by the name its tool was started with. Keys travel through the canvas
 * hook to the board, and pop-up choices and answers are queued before the action that asks for
 * them. Opened commands stay open until the controller is reset, so reading the result and
 * resetting go together between actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/layer_table.h"
#include "core/view_transform.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "platform/input_driver.h"
#include "tests/interaction/recording_tool.h"
#include "platform/program_folder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The main window with a board shown and recording tools in the controller:
// each menu entry, tool-bar button and letter key is checked by the command
// it opens.
class MainWindowCommandsTest : public ProjectTest {
 protected:
  // The order matters: the project gives the board to hook, and the recording tools go in last, so
  // that nothing opened while setting up is in the log.
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    // The program hooks the board as it starts; keys reach the window through it.
    gCanvasWindowHook = CanvasWindowHook{};
    // Assigning a fresh hook first drops whatever an earlier test left in the global, then it is
    // bound to this test's board window.
    gCanvasWindowHook.HookWindow(window_->drawingBoardHandle());
    ResetController();
  }
  // The recording tools write into log_, which dies with the fixture, so the global controller is
  // rebuilt with its ordinary tools before the next test can use it. The hook goes before the base
  // class takes its window down.
  void TearDown() override {
    gCanvasWindowHook.Destroy();
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
    ProjectTest::TearDown();
  }
  void ResetController() {
    // The command the last action opened is cancelled, as Esc does: a paste
    // left running would hold a move for the next test.
    if (gCommandController.IsIdle() == 0) gCommandController.CloseCommand(1, 0, "", 0);
    // A new controller, not just a closed command, so no state of the last action is carried over.
    // The log is cleared after the cancel above, which drops anything the cancelled tool wrote
    // while closing.
    gCommandController = CommandController{};
    InitCommandController();
    log_.clear();
    InstallRecordingTools(gCommandController, log_);
  }
  // The command the last action opened: the name a tool was started with, or
  // the controller's own command; then the controller is idle again.
  std::string TakeOpened() {
    // An idle controller gives an empty name, which is how a test sees that an action opened
    // nothing. A start entry in the log overrides the controller's name, and with several the last
    // one wins. The text ": Start " is 8 characters long, so an entry ending in ": Start 绘线段"
    // gives "绘线段".
    std::string opened = gCommandController.IsIdle() != 0 ? std::string() : gCommandController.GetCommandName();
    for (const std::string& entry : log_) {
      const std::size_t at = entry.find(": Start ");
      if (at != std::string::npos) opened = entry.substr(at + 8);
    }
    // Only now, because the reset clears the log that was just read.
    ResetController();
    return opened;
  }
  // Sends a whole stroke, press and release, to the board's window handle, so it passes through
  // the hook installed in SetUp.
  void Key(int key, int modifiers = 0) {
    SendKey(window_->drawingBoardHandle(), true, key, modifiers);
    SendKey(window_->drawingBoardHandle(), false, key, modifiers);
  }
  // Captions of the latest pop-up, or an empty list if none has come up in this test. Since
  // earlier pop-ups stay recorded, an action that shows nothing leaves the previous captions here;
  // compare the number of pop-ups to prove that none appeared.
  std::vector<std::string> LastPopUp() const {
    std::vector<std::string> captions;
    if (questions_.popupMenus().empty()) return captions;
    for (const PopupMenuEntry& entry : questions_.popupMenus().back()) captions.push_back(entry.caption);
    return captions;
  }
  // Puts one unselected element of kind "FT" on the board. A failed ASSERT leaves only this
  // helper, and the calling test then runs on without the track.
  static void PutTrack() {
    Track track;
    ASSERT_EQ(track.SetUp({0, 0}, {100, 0}, 10, 1), 1);
    gBoard.AddElement(track);
  }

  // Written by the recording tools and emptied by each ResetController, so it holds just the
  // entries since the last reset.
  std::vector<std::string> log_;
};

// Each row pairs a menu path with the command name expected from it. The paths must match the
// captions exactly, access letters included.
TEST_F(MainWindowCommandsTest, EveryCommandMenuEntryOpensItsCommand) {
  const std::vector<std::pair<MenuPath, std::string>> rows = {
      {{"&E.编辑", "&S.选择", "&I.框选"}, "选择区域"},
      {{"&E.编辑", "&S.选择", "&O.框选反选"}, "选择区域外"},
      {{"&E.编辑", "&E.取消选择", "&I.选区内取消"}, "取消区域选中"},
      {{"&E.编辑", "&E.取消选择", "&O.选区外取消"}, "取消区域外选中"},
      {{"&E.编辑", "&C.复制"}, "复制"},
      {{"&E.编辑", "&T.剪切"}, "剪切"},
      {{"&E.编辑", "&P.粘贴"}, "粘贴"},
      {{"&E.编辑", "&M.移动", "&S.移动选中图"}, "平移图群"},
      {{"&V.视图", "&A.区域缩放"}, "选择区域缩放"},
      {{"&P.放置", "&T线"}, "绘线段"},
      {{"&P.放置", "&P.焊盘"}, "绘焊盘"},
      {{"&P.放置", "&V.过孔"}, "绘过孔"},
      {{"&P.放置", "&S.字符"}, "绘字符"},
      {{"&P.放置", "&C.元件", "&C.元件"}, "绘元件"},
      {{"&P.放置", "&U.圆弧", "&U.正圆"}, "绘正圆"},
      {{"&P.放置", "&U.圆弧", "&E.弧(两点画半圆)"}, "两点定圆弧"},
      {{"&P.放置", "&U.圆弧", "&R.弧(三点定弧)"}, "三点定圆弧"},
      {{"&P.放置", "&F.矩形填充"}, "绘方形填充"},
      {{"&P.放置", "&E.倒圆角"}, "倒圆角"},
      {{"&P.放置", "&I.插入元素"}, "插入元素"},
      {{"&P.放置", "&O.图元偏移"}, "元素偏移"},
      {{"&P.放置", "&R.设置原点"}, "放置原点坐标"},
      {{"&P.放置", "图片位置对齐"}, "平移底图"},
      {{"&T.工具", "测量"}, "命令_测量"},
  };
  // Moving needs a selection.
  PutTrack();
  gCommandFacade.SelectAll();
  // TakeOpened resets the controller after each row, so a command cannot be mistaken for the next
  // row's. The selection is made once, before the loop, and has to last until the move row.
  for (const auto& [path, command] : rows) {
    EXPECT_TRUE(driver().ChooseMenu(path)) << path.back();
    EXPECT_EQ(TakeOpened(), command) << path.back();
  }
}

// Goes through select, deselect, select and delete on a single track, so each count is either 1 or
// 0.
TEST_F(MainWindowCommandsTest, SelectionEntriesWorkOnTheBoardAndDisabledEntriesCannotBeChosen) {
  PutTrack();
  EXPECT_TRUE(driver().ChooseMenu({"&E.编辑", "&S.选择", "&A.全部"}));
  EXPECT_EQ(gBoard.CountSelected(1), 1);
  EXPECT_TRUE(driver().ChooseMenu({"&E.编辑", "&E.取消选择", "&A.全部"}));
  EXPECT_EQ(gBoard.CountSelected(1), 0);
  // Selected again because the step before emptied the selection, and the delete entry works on
  // what is selected.
  EXPECT_TRUE(driver().ChooseMenu({"&E.编辑", "&S.选择", "&A.全部"}));
  EXPECT_TRUE(driver().ChooseMenu({"&E.编辑", "删除选择"}));
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 0);
  // ChooseMenu answers false for an entry that cannot be chosen, which is what tells these rows
  // from the ones above.
  for (const MenuPath& path : std::vector<MenuPath>{{"&E.编辑", "&Z.撤销"},
                                                    {"&E.编辑", "&Y.恢复"},
                                                    {"&E.编辑", "&J.查找", "&C.元件"},
                                                    {"&P.放置", "&G.多边形"},
                                                    {"&T.工具", "转换", "打散元件"}})
    EXPECT_FALSE(driver().ChooseMenu(path)) << path.back();
  // The circle is the checked arc mode without anything having been chosen from that menu.
  EXPECT_TRUE(form().IsMenuChecked({"&P.放置", "&U.圆弧", "&U.正圆"}));
}

// Closing the project takes the board away, and the menus that work on it go too, while Help
// stays.
TEST_F(MainWindowCommandsTest, DocumentMenusShowOnlyWhileABoardIsShown) {
  EXPECT_TRUE(form().IsMenuVisible({"&P.放置"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  for (const char* menu : {"&E.编辑", "&V.视图", "&P.放置", "&D.设置", "&T.工具"})
    EXPECT_FALSE(form().IsMenuVisible({menu})) << menu;
  EXPECT_TRUE(form().IsMenuVisible({"&H.帮助"}));
  // An entry under a hidden menu cannot be reached either.
  EXPECT_FALSE(driver().ChooseMenu({"&P.放置", "&T线"}));
}

// Buttons are addressed by position, counted from 0 to 39, so adding or removing one shifts the
// numbers of those after it. Hidden and disabled buttons keep their place in the count.
TEST_F(MainWindowCommandsTest, ToolBarButtonsRunTheirCommands) {
  EXPECT_EQ(form().ToolButtonCount("工具条1"), 40);
  PutTrack();
  gCommandFacade.SelectAll();
  const std::vector<std::pair<int, std::string>> rows = {
      {8, "选择区域缩放"}, {12, "剪切"},   {13, "复制"},       {14, "粘贴"},         {15, "选择区域"},
      {18, "平移图群"},    {22, "绘线段"}, {23, "绘焊盘"},     {24, "绘过孔"},       {25, "绘字符"},
      {28, "命令_测量"},   {29, "放置原点坐标"}, {31, "绘元件"}, {32, "绘正圆"},   {37, "绘方形填充"},
  };
  // The track selected above lets the cut, copy and move buttons act on something.
  for (const auto& [index, command] : rows) {
    driver().ClickToolButton("工具条1", index);
    EXPECT_EQ(TakeOpened(), command) << index;
  }
  // The pad button's arrow does nothing; undo and redo answer with a message.
  driver().ClickToolDropDown("工具条1", 23);
  EXPECT_TRUE(questions_.popupMenus().empty());
  EXPECT_EQ(TakeOpened(), "");
  driver().ClickToolButton("工具条1", 19);
  driver().ClickToolButton("工具条1", 20);
  // Both messages have an empty caption, so nothing stands before the bar. The list is compared
  // whole, which also proves that the other buttons said nothing.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|撤销功能还不能使用，请关注后续版本，谢谢您的使用！",
                                                  "|重复功能还不能使用，请关注后续版本，谢谢您的使用！"}));
  EXPECT_TRUE(form().ToolButtonAt("工具条1", 38).hidden);
  EXPECT_TRUE(form().ToolButtonAt("工具条1", 39).disabled);
}

// Choosing from the arrow does two things: it starts that arc command at once and makes it the
// command of later plain clicks on the button.
TEST_F(MainWindowCommandsTest, TheArcButtonKeepsTheModeChosenFromItsArrow) {
  questions_.QueuePopupChoice({"&R.弧(三点定弧)"});
  driver().ClickToolDropDown("工具条1", 32);
  EXPECT_EQ(LastPopUp(), (std::vector<std::string>{"&U.正圆", "&E.弧(两点画半圆)", "&R.弧(三点定弧)"}));
  EXPECT_EQ(TakeOpened(), "三点定圆弧");
  EXPECT_EQ(form().ToolButtonCount("工具条1"), 40);
  // The button is examined after a selection has been made on the board, so the image and the
  // drop-down style must outlast that change as well.
  PutTrack();
  gCommandFacade.SelectAll();
  EXPECT_EQ(form().ToolButtonAt("工具条1", 32).image, 5);
  EXPECT_EQ(form().ToolButtonAt("工具条1", 32).style, ToolButtonStyle::kDropDown);
  // The arrow's pop-up is a submenu of its own under the arc menu, with check marks separate from
  // the Place menu's entries of the same captions.
  const MenuPath popUp = {"&P.放置", "&U.圆弧", "工具条画圆菜单"};
  EXPECT_TRUE(form().IsMenuChecked({popUp[0], popUp[1], popUp[2], "&R.弧(三点定弧)"}));
  EXPECT_FALSE(form().IsMenuChecked({popUp[0], popUp[1], popUp[2], "&U.正圆"}));
  // The Place menu's own check mark stays where it was.
  EXPECT_TRUE(form().IsMenuChecked({"&P.放置", "&U.圆弧", "&U.正圆"}));
  // Clicked twice to show that the mode is kept and not used up by the first click.
  for (int click = 0; click < 2; ++click) {
    driver().ClickToolButton("工具条1", 32);
    EXPECT_EQ(TakeOpened(), "三点定圆弧");
  }
  // A second choice replaces the first: the arc by two points now starts both from the arrow and
  // from the button.
  questions_.QueuePopupChoice({"&E.弧(两点画半圆)"});
  driver().ClickToolDropDown("工具条1", 32);
  EXPECT_EQ(TakeOpened(), "两点定圆弧");
  driver().ClickToolButton("工具条1", 32);
  EXPECT_EQ(TakeOpened(), "两点定圆弧");
}

TEST_F(MainWindowCommandsTest, LetterKeysPopUpTheirMenusOnlyWhileNoCommandIsOpen) {
  const std::vector<std::pair<int, std::vector<std::string>>> rows = {
      {'S', {"&I.框选", "&O.框选反选", "&A.全部", "-", "&N.同一网络", "&P.相连的线", "&Y.当前图层", "&T.鼠标选取"}},
      {'X', {"&I.选区内取消", "&O.选区外取消", "&A.全部", "-", "&N.同一网络", "&P.相连的线", "&Y.当前图层", "&T.鼠标选取"}},
      {'V', {"&F.全屏显示", "&A.区域缩放", "&I.放大", "&O.缩小", "&R.刷新"}},
  };
  // No choice is queued here, so the pop-up is recorded and closes without opening a command. A
  // "-" in the expected captions is a separator line.
  for (const auto& [key, captions] : rows) {
    Key(key);
    EXPECT_EQ(LastPopUp(), captions) << static_cast<char>(key);
  }
  // "P" then "T" places a track through the pop-up's access letter.
  questions_.QueuePopupChoice({"&T线"});
  Key('P');
  EXPECT_EQ(TakeOpened(), "绘线段");

  // TakeOpened is not called after this, so the via command is still open for the keys that
  // follow.
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&V.过孔"}));
  // The number of pop-ups so far is the baseline: unchanged after "S", one more after "G".
  const std::size_t shown = questions_.popupMenus().size();
  Key('S');
  EXPECT_EQ(questions_.popupMenus().size(), shown);
  // The refused key leaves the command's prompt in the status bar. The check for a non-empty text
  // keeps two empty strings from passing as equal.
  EXPECT_EQ(Status(), gCommandController.GetPrompt());
  EXPECT_NE(Status(), "");
  // "G" pops up in any state.
  Key('G');
  EXPECT_EQ(questions_.popupMenus().size(), shown + 1);
}

// The status bar shows what a command asks for as soon as it starts, from a
// menu, a button or the footprint tab, before the pointer moves over the board.
TEST_F(MainWindowCommandsTest, ACommandShowsItsPromptAsItStarts) {
  // Each row holds its own way of starting a command. The copy row expects the prompt for an empty
  // selection, so the row that adds and selects a track has to come last.
  const std::vector<std::pair<std::function<void()>, std::string>> rows = {
      {[this] { driver().ChooseMenu({"&P.放置", "图片位置对齐"}); }, "请选择图片上任意一点做为对齐点"},
      {[this] { driver().ChooseMenu({"&E.编辑", "&C.复制"}); }, "复制【当前没有选中任何图元】"},
      {[this] { driver().ClickToolButton("工具条1", 29); }, "重置原点【请点击鼠标左键确定新的原点坐标】"},
      {[this] {
         PutTrack();
         gCommandFacade.SelectAll();
         driver().ClickTab("选择夹1", 3);
         driver().Click("按钮创建封装");
       },
       "创建封装【把选中的图元创建成元件封，并存入当前打开的封装库中】"},
  };
  for (const auto& [start, prompt] : rows) {
    // Emptied first, so a prompt left by the row before cannot pass for this one.
    form().SetStatusText("状态条1", 4, "");
    start();
    EXPECT_EQ(Status(), prompt);
    ResetController();
  }
}

// The step is stored in mil whatever the caption's unit: 0.254 mm is 0.254 / 0.0254 = 10 mil, and
// 1 mm is 39.370079 mil.
TEST_F(MainWindowCommandsTest, CursorStepItemsTakeMilOrMillimetres) {
  const std::vector<std::pair<std::string, double>> rows = {
      {"0.5 mil", 0.5}, {"100.0 mil", 100.0}, {"0.254 mm", 10.0}, {"1.000 mm", 39.370079}};
  for (const auto& [caption, mil] : rows) {
    questions_.QueuePopupChoice({caption});
    Key('G');
    EXPECT_NEAR(gSettings.cursor.step, mil, 1e-4) << caption;
  }
  // With millimetres as the current unit, an item captioned in mil must still be read as mil: 5.0
  // stays 5.0.
  gCommandFacade.SetUnit("mm");
  questions_.QueuePopupChoice({"5.0 mil"});
  Key('G');
  EXPECT_NEAR(gSettings.cursor.step, 5.0, 1e-6);
  // "自定义" asks in the step window, in the current unit.
  std::string caption;
  // The form script runs while the step window is open, so it also catches the caption for the
  // check below. The typed 1 is taken as 1 mm and stored as 39.370079 mil.
  ScriptedForms forms({[&caption](FormDriver& d) {
    caption = d.form().Caption();
    d.Retype("编辑框1", "1");
    d.Click("按钮1");
  }});
  questions_.QueuePopupChoice({"自定义"});
  Key('G');
  EXPECT_EQ(caption, "设置移动步长");
  EXPECT_NEAR(gSettings.cursor.step, 39.370079, 1e-4);
}

// The key toggles, with modifiers 2 as well as with none, while the menu entry sets the unit it
// names. The two check marks have to change together, so that one is set and the other is not.
TEST_F(MainWindowCommandsTest, QSwitchesTheUnitAndItsCheckMarks) {
  ASSERT_EQ(gCommandFacade.GetUnit(), "mil");
  Key('Q', 2);
  EXPECT_EQ(gCommandFacade.GetUnit(), "mm");
  EXPECT_TRUE(form().IsMenuChecked({"&T.工具", "单位", "公制mm"}));
  EXPECT_FALSE(form().IsMenuChecked({"&T.工具", "单位", "英制mil"}));
  Key('Q');
  EXPECT_EQ(gCommandFacade.GetUnit(), "mil");
  EXPECT_TRUE(form().IsMenuChecked({"&T.工具", "单位", "英制mil"}));
  EXPECT_TRUE(driver().ChooseMenu({"&T.工具", "单位", "公制mm"}));
  EXPECT_EQ(gCommandFacade.GetUnit(), "mm");
}

// The same key is sent with modifiers 3, then with 1 while a command is open, then with 1 while
// idle. Only the last may remove the track.
TEST_F(MainWindowCommandsTest, OnlyCtrlDeleteWithNoCommandOpenDeletesTheSelection) {
  PutTrack();
  gCommandFacade.SelectAll();
  Key(46, 3);
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  // With a command open the key only lets go of the picked element.
  gCommandFacade.BeginTrack();
  ASSERT_EQ(gCommandFacade.IsIdle(), 0);
  Key(46, 1);
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
  // The track is still selected, so the final key press has something to delete once the
  // controller is idle.
  EXPECT_EQ(gBoard.CountSelected(1), 1);
  ResetController();
  Key(46, 1);
  EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 0);
}

TEST_F(MainWindowCommandsTest, TheTabLabelHandsTabToTheOpenCommand) {
  gCommandFacade.BeginTrack();
  // Cleared after the command has started, so only what the label sends is counted.
  log_.clear();
  window_->OnTabHotkeyLabel();
  const auto tab = [](const std::string& entry) { return entry.find(": Key 9 0") != std::string::npos; };
  // Exactly one entry for key 9, the Tab key: the command must get it, and get it once.
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(), tab), 1);
}

TEST_F(MainWindowCommandsTest, CalculatorAndManualSaySoWhenNothingCanOpenThem) {
  const std::string empty = F("nothing");
  std::filesystem::create_directories(empty);
  // PATH names an existing but empty folder, so a search for a calculator or a viewer finds no
  // program whatever the machine has installed.
  test::ScopedEnv noPrograms("PATH", empty.c_str());
  const std::string manual = ProgramFolder() + "/Help/操作教程.html";
  EXPECT_TRUE(driver().ChooseMenu({"&T.工具", "计算器"}));
  EXPECT_TRUE(driver().ChooseMenu({"&H.帮助", "使用手册"}));
  // The first choice of the manual finds no file. Creating it moves the same entry on to the next
  // failure, where the file exists and no program can open it.
  std::filesystem::create_directories(ProgramFolder() + "/Help");
  WriteBytes(manual, "doc");
  EXPECT_TRUE(driver().ChooseMenu({"&H.帮助", "使用手册"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"提示|没有找到可以启动的计算器程序。", "提示|找不到使用手册：" + manual,
                                                  "提示|没有找到可以打开该文件的程序：" + manual}));
}

// The answer is queued first because the question is asked while ChooseMenu is still running.
// Nothing is put on the board or selected here, and the questions are asked all the same.
TEST_F(MainWindowCommandsTest, ExplodingAsksFirstAndNoKeepsTheSelection) {
  questions_.QueueAnswer(kIdNo);
  EXPECT_TRUE(driver().ChooseMenu({"&T.工具", "转换", "打散选中元件"}));
  questions_.QueueAnswer(kIdNo);
  EXPECT_TRUE(driver().ChooseMenu({"&T.工具", "转换", "打散选中字符"}));
  ASSERT_EQ(questions_.asked().size(), 2u);
  EXPECT_EQ(questions_.asked()[0].text, "是否要打散选中元件？");
  EXPECT_EQ(questions_.asked()[1].text, "是否要打散选中字符？");
  EXPECT_EQ(questions_.asked()[1].style, kMbYesNo | kMbIconQuestion);
}

}  // namespace
}  // namespace drelk::testing_support

namespace drelk::testing_support {
namespace {

// The status bar shows the position relative to the drawing origin, signed and with y not flipped:
// origin plus 25 and minus 5.5 reads "X:25mil" and "Y:-5.5mil".
TEST_F(MainWindowCommandsTest, AMoveOverTheBoardShowsTheCursorFromTheDrawingOrigin) {
  gSettings.cursor.position = Point{gDrawingOrigin.x + 25.0, gDrawingOrigin.y - 5.5};
  // The handler is called directly, so the position set by hand is shown as it is. The driver's
  // move further down goes through the pointer and replaces it, so there only the prefix and the
  // change are checked.
  window_->OnWorkAreaMouseMove();
  EXPECT_EQ(form().StatusText("状态条1", 1), "X:25mil");
  EXPECT_EQ(form().StatusText("状态条1", 2), "Y:-5.5mil");
  driver().MoveMouse("画板工作区", 40, 40);
  EXPECT_EQ(form().StatusText("状态条1", 1).rfind("X:", 0), 0u);
  EXPECT_NE(form().StatusText("状态条1", 1), "X:25mil");
}

}  // namespace
}  // namespace drelk::testing_support

namespace drelk::testing_support {
namespace {

TEST_F(MainWindowCommandsTest, AnAreaZoomFramesFromWhereTheFirstClickWentDown) {
  // After a click elsewhere, the first corner's press may come with or
  // without a pointer move of its own (none after a pop-up menu closed).
  const Point viewOrigin = gViewOrigin;
  const double viewZoom = gViewZoom;
  std::vector<double> zooms;
  for (const bool movedFirst : {true, false}) {
    // The first pass ends zoomed in, so both passes have to start again from the saved view for
    // their results to be comparable.
    gViewOrigin = viewOrigin;
    gViewZoom = viewZoom;
    // This click leaves the pointer at (100, 300). If the frame began there and not at the press
    // at (200, 100), it would span 200 by 100 pixels upwards and not 100 by 100 downwards, and the
    // zooms would differ.
    driver().MoveMouse("画板工作区", 100, 300);
    driver().PressMouse("画板工作区", 100, 300);
    driver().ReleaseMouse("画板工作区", 100, 300);
    ASSERT_TRUE(driver().ChooseMenu({"&V.视图", "&A.区域缩放"}));
    if (movedFirst) driver().MoveMouse("画板工作区", 200, 100);
    driver().PressMouse("画板工作区", 200, 100);
    driver().ReleaseMouse("画板工作区", 200, 100);
    driver().MoveMouse("画板工作区", 300, 200);
    driver().PressMouse("画板工作区", 300, 200);
    driver().ReleaseMouse("画板工作区", 300, 200);
    // The second click completes the command by itself, with no cancel needed.
    EXPECT_EQ(gCommandController.IsIdle(), 1);
    zooms.push_back(gViewZoom);
  }
  // A frame spanned downwards fills the view: it zooms in.
  EXPECT_GT(zooms[0], viewZoom * 2);
  EXPECT_DOUBLE_EQ(zooms[1], zooms[0]);
}

}  // namespace
}  // namespace drelk::testing_support
