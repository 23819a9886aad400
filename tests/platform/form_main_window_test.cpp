/*
 * Checks a main window's tree, tabs, status bar, menus and layout reports on one sample form. Each
 * test builds a SampleMainWindow, whose constructor adds the controls and menus, hooks menu paths
 * to a shared event list and shows the form. The driver then plays the user, while direct calls on
 * the form play the program. Pop-up menus are answered from a queue that must be filled before the
 * menu opens. Where the form's own interface does not reach, as with frame margins and label
 * widths, the tests go through impl() to the Qt widgets.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/internal/form_impl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QResizeEvent>
#include "platform/scripted_questions.h"
#include "tests/support/form_driver.h"

namespace drelk {
namespace {

using testing_support::FormDriver;

// A main window with a tree, two tabs, a status bar and a menu bar holding
// a File menu and a hidden pop-up holder.
struct SampleMainWindow {
  // Comes before the driver, which is built on it, and the event list that the menu handlers write
  // to.
  Form form{"SampleMain", FormKind::kMain, 500, 400};
  FormDriver driver{form};
  std::vector<std::string> events;

  SampleMainWindow() {
    form.AddControl(ControlKind::kTree, "树", {5, 5, 150, 200});
    form.AddControl(ControlKind::kTabs, "选项卡", {160, 5, 300, 300});
    form.AddTab("选项卡", "起始页");
    form.AddControlOnPage(ControlKind::kListBox, "起始列表", {5, 30, 100, 100}, "选项卡", 0);
    form.AddControl(ControlKind::kDrawingPanel, "画板", {2, 25, 200, 200}, {}, "选项卡");
    form.AddControl(ControlKind::kStatusBar, "状态", {0, 0, 100, 20});
    form.SetStatusParts("状态", {{60, "光标位置："}, {80, "X:"}, {500, ""}});

    form.AddMenuItem({}, "&F.文件");
    form.AddMenuItem({"&F.文件"}, "&N.新建");
    MenuItemFlags disabled;
    disabled.disabled = true;
    form.AddMenuItem({"&F.文件"}, "&S.保存", disabled);
    form.AddMenuItem({"&F.文件"}, "&I.导入");
    form.AddMenuItem({"&F.文件", "&I.导入"}, "&I.导入PCB");
    MenuItemFlags hidden;
    hidden.hidden = true;
    form.AddMenuItem({}, "弹出", hidden);
    form.AddMenuItem({"弹出"}, "新建");
    form.AddMenuItem({"弹出"}, "隐藏", hidden);
    form.AddMenuItem({"弹出"}, "导出", disabled);
    // Hidden inside a holder that is itself hidden: it must stay out of the holder's pop-up and
    // still open when popped up by its own path.
    form.AddMenuItem({"弹出"}, "子菜单", hidden);
    form.AddMenuItem({"弹出", "子菜单"}, "删除");
    form.AddMenuSeparator({"弹出"});
    form.AddMenuItem({"弹出"}, "删除");
    for (const MenuPath& path : std::vector<MenuPath>{{"&F.文件", "&N.新建"}, {"&F.文件", "&S.保存"},
                                                       {"&F.文件", "&I.导入", "&I.导入PCB"}, {"弹出", "新建"},
                                                       {"弹出", "导出"}, {"弹出", "子菜单", "删除"}, {"弹出", "删除"}}) {
      // The path is copied into the handler because the list it comes from ends with the loop, and
      // the captured this means the struct must stay where it was built. An event is the last
      // caption alone, so both 删除 entries record the same text.
      form.OnMenu(path, [this, path] { events.push_back(path.back()); });
    }
    form.Show();
  }
};

TEST(FormMainWindow, TreeItemsKeepTextImageValueAndParent) {
  SampleMainWindow w;
  Form& f = w.form;
  const TreeItem project = f.AddTreeItem("树", 0, "demo.diziz", 1);
  const TreeItem boards = f.AddTreeItem("树", project, "DRelk", 5);
  const TreeItem board = f.AddTreeItem("树", boards, "demo.drelk", 4, 1000);
  const TreeItem pictures = f.AddTreeItem("树", project, "底图", 2);
  // A parent that does not exist is refused with 0, the same value that stands for the top level
  // when passed as parent.
  EXPECT_EQ(f.AddTreeItem("树", 987654, "孤儿", 0), 0);
  EXPECT_EQ(w.driver.TreeTexts("树", project), (std::vector<std::string>{"DRelk", "底图"}));
  EXPECT_EQ(f.TreeParent("树", board), boards);
  EXPECT_EQ(f.TreeParent("树", project), 0);
  EXPECT_EQ(f.TreeItemImage("树", board), 4);
  EXPECT_EQ(f.TreeItemValue("树", board), 1000);
  // Added without a value, so it reads back as 0.
  EXPECT_EQ(f.TreeItemValue("树", pictures), 0);
  f.ExpandTreeItem("树", project, true);
  EXPECT_TRUE(f.IsTreeItemExpanded("树", project));
  EXPECT_FALSE(f.IsTreeItemExpanded("树", boards));

  // Removing a branch takes what lies under it.
  EXPECT_TRUE(f.DeleteTreeItem("树", boards));
  EXPECT_EQ(f.TreeItemText("树", board), "");
  EXPECT_EQ(w.driver.TreeTexts("树", project), (std::vector<std::string>{"底图"}));
  f.ClearTree("树");
  EXPECT_TRUE(f.TreeChildren("树", 0).empty());
}

TEST(FormMainWindow, TreeClicksSelectAndReportTheButton) {
  SampleMainWindow w;
  Form& f = w.form;
  const TreeItem project = f.AddTreeItem("树", 0, "demo.diziz", 1);
  const TreeItem boards = f.AddTreeItem("树", project, "DRelk", 5);
  // The boards item lies under the project, so the branch is opened before the driver clicks in
  // it.
  f.ExpandTreeItem("树", project, true);
  std::vector<std::string> seen;
  f.OnSelectionChanged("树", [&] { seen.push_back("select " + f.TreeItemText("树", f.SelectedTreeItem("树"))); });
  f.OnDoubleClick("树", [&] { seen.push_back("double " + f.TreeItemText("树", f.SelectedTreeItem("树"))); });
  f.OnMouseUp("树", [&](const FormMouse& mouse) {
    if (mouse.button == kMouseRight) seen.push_back("right " + f.TreeItemText("树", f.SelectedTreeItem("树")));
  });
  w.driver.ClickTreeItem("树", boards, kMouseRight);
  w.driver.DoubleClickTreeItem("树", project);
  // The selection changes before the button or the double click is reported, so a context menu
  // handler can already ask for the item under the mouse.
  EXPECT_EQ(seen, (std::vector<std::string>{"select DRelk", "right DRelk", "select demo.diziz", "double demo.diziz"}));
}

TEST(FormMainWindow, AControlOnAPageShowsWithItsPageOnly) {
  SampleMainWindow w;
  Form& f = w.form;
  std::vector<int> changes;
  f.OnSelectionChanged("选项卡", [&] { changes.push_back(f.CurrentTab("选项卡")); });
  // The fixture made tab 0, so this one gets index 1. Adding it does not select it: the change
  // list below starts with the explicit switch.
  EXPECT_EQ(f.AddTab("选项卡", "demo.drelk"), 1);
  f.AddControlOnPage(ControlKind::kLabel, "页标签", {5, 30, 50, 20}, "选项卡", 1, "页");
  // There is no page 5, so the control is refused rather than put somewhere else.
  EXPECT_FALSE(f.AddControlOnPage(ControlKind::kLabel, "无页", {0, 0, 1, 1}, "选项卡", 5));
  EXPECT_EQ(f.TabCount("选项卡"), 2);
  EXPECT_EQ(f.TabCaption("选项卡", 1), "demo.drelk");

  // A switch made by the program reaches the same handler as the user's click on a tab.
  f.SetCurrentTab("选项卡", 1);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  w.driver.ClickTab("选项卡", 0);
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  // The point (2, 2) lies on the first tab; (2, 200) is far below the row of tabs and hits none.
  EXPECT_EQ(f.TabAt("选项卡", 2, 2), 0);
  EXPECT_EQ(f.TabAt("选项卡", 2, 200), kNoItem);

  // Removing the tab removes the controls of its page; the control placed on
  // the tab control itself stays.
  EXPECT_TRUE(f.RemoveTab("选项卡", 1));
  EXPECT_EQ(f.TabCount("选项卡"), 1);
  // A control that went with its page reads as empty text, like a name that was never added.
  EXPECT_EQ(f.Text("页标签"), "");
  EXPECT_TRUE(f.IsControlVisible("画板"));
  EXPECT_NE(f.ControlHandle("画板"), 0u);
}

TEST(FormMainWindow, TheStatusBarKeepsAlongTheBottom) {
  SampleMainWindow w;
  Form& f = w.form;
  f.SetClientSize(640, 480);
  w.driver.Click("状态");  // lets the resize arrive
  const FormBox bar = f.ControlBox("状态");
  // The box given at creation was 100 wide at the top left; the form overrides it with the full
  // client width and the bottom edge.
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.width, f.ClientWidth());
  EXPECT_EQ(bar.top + bar.height, f.ClientHeight());
  EXPECT_EQ(f.StatusText("状态", 0), "光标位置：");
  f.SetStatusText("状态", 2, "正在为您导入PCB格式文件，请耐心等待。。。");
  EXPECT_EQ(f.StatusText("状态", 2), "正在为您导入PCB格式文件，请耐心等待。。。");
  // The bar has parts 0 to 2; an index past them gives empty text.
  EXPECT_EQ(f.StatusText("状态", 7), "");
}

// The client and outer size a layout was made for.
struct Layout {
  int clientWidth, clientHeight, outerWidth, outerHeight;
  bool operator==(const Layout&) const = default;
  // GoogleTest finds this by argument lookup and prints both sizes when a comparison fails,
  // instead of raw bytes.
  friend void PrintTo(const Layout& l, std::ostream* os) {
    *os << "client " << l.clientWidth << "x" << l.clientHeight << ", outer " << l.outerWidth << "x" << l.outerHeight;
  }
};

// The layout is made for the size the window really has, whatever the
// window system's events say and whenever its frame comes or changes.
TEST(FormMainWindow, TheLayoutFollowsTheWindowsRealSizeAndFrame) {
  SampleMainWindow w;
  Form& f = w.form;
  QWidget* window = f.impl().window();
  window->resize(900, 700);
  QCoreApplication::processEvents();
  // The menu bar takes its height from the client area. It is measured, not fixed, because it
  // varies with style and font.
  const int menuHeight = window->height() - f.ClientHeight();
  std::vector<Layout> layouts;
  // Set after the first resize has been processed, so the list counts the layouts caused by the
  // events below alone. The outer size is read inside the handler to catch what a layout would see
  // at that moment.
  f.onResized = [&](std::int32_t width, std::int32_t height) {
    layouts.push_back({width, height, f.OuterWidth(), f.OuterHeight()});
  };
  // The outer size without any extra frame, the base to which the margins of the cases are added.
  const int outerWidth = f.OuterWidth();
  const int outerHeight = f.OuterHeight();

  // A window maximised at start-up under X11 can be told its former size.
  QResizeEvent formerSize(QSize(500, 400), QSize(500, 400));
  // Sending the event directly leaves the real widget at 900 by 700, so the event and the widget
  // disagree; the layout has to go by the widget.
  QCoreApplication::sendEvent(window, &formerSize);
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(layouts.back(), (Layout{900, 700 - menuHeight, outerWidth, outerHeight}));
  EXPECT_EQ(f.ClientWidth(), 900);
  EXPECT_EQ(f.ClientHeight(), 700 - menuHeight);

  // The window manager's frame arrives after the first layout; the window
  // is moved into it, not resized. A move within the same frame, or the
  // same state again, lays nothing out.
  const struct {
    const char* what;
    QMargins frame;
    bool stateChange;
    // A running total, starting from the one layout already made, so the cases depend on their
    // order: a case that repeats the number expects no new layout.
    std::size_t layoutsAfter;
  } cases[] = {
      {"frame arrives with a move", QMargins(4, 25, 4, 4), false, 2},
      {"moved within the same frame", QMargins(4, 25, 4, 4), false, 2},
      {"maximised: the frame loses its borders", QMargins(0, 19, 0, 0), true, 3},
      {"the same state again", QMargins(0, 19, 0, 0), true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stands in for the margins a window manager would add; setting it lays nothing out until an
    // event makes the form look again.
    f.impl().extraFrameForTest = c.frame;
    if (c.stateChange) {
      // The event carries the former state. The widget's own state is not altered, so what differs
      // is the frame.
      QWindowStateChangeEvent state(Qt::WindowNoState);
      QCoreApplication::sendEvent(window, &state);
    } else {
      // From (10, 10) to (14, 35) is a shift by 4 and 25, the left and top margins of the arriving
      // frame.
      QMoveEvent move(QPoint(14, 35), QPoint(10, 10));
      QCoreApplication::sendEvent(window, &move);
    }
    ASSERT_EQ(layouts.size(), c.layoutsAfter);
    // QMargins runs left, top, right, bottom: (4, 25, 4, 4) adds 8 to the width and 29 to the
    // height, and (0, 19, 0, 0) adds 0 and 19. The client size stays the same throughout.
    EXPECT_EQ(layouts.back(), (Layout{900, 700 - menuHeight, outerWidth + c.frame.left() + c.frame.right(),
                                      outerHeight + c.frame.top() + c.frame.bottom()}));
  }
  f.impl().extraFrameForTest = QMargins();
}

TEST(FormMainWindow, AStatusPartGrowsToShowItsWholeText) {
  SampleMainWindow w;
  Form& f = w.form;
  f.SetClientSize(640, 480);
  auto* bar = w.form.impl().Widget("状态");
  ASSERT_NE(bar, nullptr);
  QLabel* coordinate = nullptr;
  // The part's label is found by the text the fixture gave it, so the search must come before that
  // text is changed.
  for (QLabel* label : bar->findChildren<QLabel*>())
    if (label->text() == QStringLiteral("X:")) coordinate = label;
  ASSERT_NE(coordinate, nullptr);
  f.SetStatusText("状态", 1, "X:-49999.9999mil");
  // The size hint follows the current text, so a minimum at or above it keeps the long coordinate
  // from being cut off.
  EXPECT_GE(coordinate->minimumWidth(), coordinate->sizeHint().width());
  const int widened = coordinate->minimumWidth();
  f.SetStatusText("状态", 1, "X:0mil");  // no jitter back
  EXPECT_EQ(coordinate->minimumWidth(), widened);
  // The part was set up with 80, and growing must not take it below that.
  EXPECT_GE(widened, 80);
}

TEST(FormMainWindow, AMenuEntryRunsOnlyWhenItCanBeChosen) {
  SampleMainWindow w;
  Form& f = w.form;
  EXPECT_TRUE(w.driver.ChooseMenu({"&F.文件", "&N.新建"}));
  EXPECT_FALSE(w.driver.ChooseMenu({"&F.文件", "&S.保存"}));
  f.SetMenuEnabled({"&F.文件", "&S.保存"}, true);
  EXPECT_TRUE(w.driver.ChooseMenu({"&F.文件", "&S.保存"}));
  f.SetMenuVisible({"&F.文件", "&I.导入"}, false);
  // The entry itself is still enabled; hiding the submenu above it is enough to keep it from being
  // chosen.
  EXPECT_FALSE(w.driver.ChooseMenu({"&F.文件", "&I.导入", "&I.导入PCB"}));
  EXPECT_FALSE(w.driver.ChooseMenu({"弹出", "新建"}));  // the holder stands hidden
  EXPECT_FALSE(w.driver.ChooseMenu({"&F.文件", "没有"}));
  EXPECT_EQ(w.events, (std::vector<std::string>{"&N.新建", "&S.保存"}));

  // The check mark is the program's: choosing the entry leaves it.
  f.SetMenuChecked({"&F.文件", "&N.新建"}, true);
  EXPECT_TRUE(w.driver.ChooseMenu({"&F.文件", "&N.新建"}));
  EXPECT_TRUE(f.IsMenuChecked({"&F.文件", "&N.新建"}));
  // Captions come from the asked level alone: 导入PCB, one level deeper, is missing.
  EXPECT_EQ(f.MenuCaptions({"&F.文件"}), (std::vector<std::string>{"&N.新建", "&S.保存", "&I.导入"}));
}

TEST(FormMainWindow, APopUpMenuShowsItsShownEntriesAndRunsTheChosenOne) {
  SampleMainWindow w;
  Form& f = w.form;
  ScriptedQuestions questions;
  questions.QueuePopupChoice({"新建"});
  questions.QueuePopupChoice({"导出"});  // disabled: nothing runs
  questions.QueuePopupChoice({});        // dismissed
  questions.QueuePopupChoice({"删除"});
  // Each pop-up takes the next queued answer, so the order of the queue decides which of the four
  // runs does what.
  for (int i = 0; i < 4; ++i) f.PopUpMenu({"弹出"});
  EXPECT_EQ(w.events, (std::vector<std::string>{"新建", "删除"}));
  ASSERT_EQ(questions.popupMenus().size(), 4u);
  std::vector<std::string> shown;
  for (const PopupMenuEntry& entry : questions.popupMenus().front()) {
    shown.push_back(entry.caption + (entry.enabled ? "" : " (disabled)"));
  }
  // Taken from the first pop-up. The entries 隐藏 and 子菜单 are hidden and left out, the disabled one
  // stays listed, and the separator appears with the caption "-".
  EXPECT_EQ(shown, (std::vector<std::string>{"新建", "导出 (disabled)", "-", "删除"}));

  // A hidden submenu pops up by itself.
  questions.QueuePopupChoice({"删除"});
  f.PopUpMenu({"弹出", "子菜单"});
  EXPECT_EQ(w.events.back(), "删除");
  // The handler of this deeper 删除 records the same text as the earlier one, so the count is what
  // shows that it ran.
  EXPECT_EQ(w.events.size(), 3u);
}

}  // namespace
}  // namespace drelk
