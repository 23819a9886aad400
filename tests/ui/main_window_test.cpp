/*
 * Checks the main window's life from creation to closing: attaching the drawing board, loading and
 * saving settings, restoring the window placement, and laying out and painting its parts. Much of
 * this state is global, so the fixture resets it around each test and keeps the program's files in
 * a temporary folder. Creating a window attaches the board and loads the settings, and closing it
 * writes them back. Files and command-line arguments a test depends on must therefore be in place
 * before the window is constructed.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "graphics/graphics_canvas.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/main_window_seam.h"
#include "platform/profile_ini.h"
#include "platform/scripted_questions.h"
#include "files/last_opened_project.h"
#include "tests/core/temp_program_folder.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/form_driver.h"
#include "ui/standard_toolbar_window.h"
#include "ui/update_check.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::TempProgramFolder;
namespace fs = std::filesystem;

// Windows are locals of the test bodies, so they are gone before TearDown clears the handles that
// named them.
class MainWindowTest : public ::testing::Test {
 protected:
  // The attached flag has to be cleared because the board attaches only once: with it still set, a
  // new window's board would be refused. The other globals go back to their state before any
  // settings were loaded.
  void SetUp() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gSettings = SettingsRecord{};
    gLayerTable.clear();
  }
  void TearDown() override {
    InstallPointerPosition(nullptr);
    gCommandLineArguments.clear();
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gDrawingWindowHandle = 0;
    gMainWindowHandle = 0;
  }
  // Several passes, because handling one event can post others, as a resize followed by a new
  // layout does.
  static void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // Reads the saved placement from the file. "missing" marks an absent key, so it cannot be
  // confused with a saved state.
  std::string Placement() {
    return ReadProfileString(folder_.File("System/最近打开.ini"), "窗口", "位置", "missing");
  }

  // Constructed before SetUp and destroyed after TearDown, so the temporary folder outlasts the
  // windows that read and write in it.
  TempProgramFolder folder_;
};

// With no window created, no board is attached, so loading must neither fill the layer table nor
// create the settings file.
TEST_F(MainWindowTest, LoadingWaitsForTheDrawingBoard) {
  LoadAllSettings();
  EXPECT_TRUE(gLayerTable.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_.File("tools.ini")));
}

TEST_F(MainWindowTest, CreationAttachesTheDrawingBoardOnce) {
  MainWindow window;
  EXPECT_EQ(gDrawingWindowAttached, 1);
  EXPECT_EQ(gDrawingWindowHandle, window.drawingBoardHandle());
  EXPECT_EQ(gLayerTable.size(), 36u);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("tools.ini")));
  // A second attachment, with other handles, is refused and leaves the first board's handle in
  // place.
  EXPECT_FALSE(AttachDrawingWindow(1, 2));
  EXPECT_EQ(gDrawingWindowHandle, window.drawingBoardHandle());
}

TEST_F(MainWindowTest, LoadingAgainRestoresTheLoadedState) {
  MainWindow window;
  // Each value set here differs from the loaded one, so a field that loading skips would show.
  // Layers count from 1 and the table from 0: layer 2 is entry 1.
  gCurrentLayer = 2;
  EnableLayer(2);
  gViewZoom = 3.0;
  gSettings.elementDefaults.cornerMode = 3;
  LoadAllSettings();
  EXPECT_EQ(gCurrentLayer, 1);
  EXPECT_EQ(gLayerTable[1].inUse, 0);
  EXPECT_EQ(gViewZoom, 0.1);
  EXPECT_EQ(gSettings.elementDefaults.cornerMode, 2);
}

// The file is read only after Close, which is what writes it. The empty default means a key that
// was not written fails the comparison.
TEST_F(MainWindowTest, ClosingWritesTheSettings) {
  const std::string ini = folder_.File("tools.ini");
  MainWindow window;
  bool closed = false;
  window.onClosed = [&] { closed = true; };
  window.Show();
  EXPECT_TRUE(window.IsOpen());
  gSettings.unit = "mm";
  gSettings.elementDefaults.pad.name = "A1";
  window.Close();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(window.IsOpen());
  EXPECT_EQ(ReadProfileString(ini, "单位设置", "单位", ""), "mm");
  EXPECT_EQ(ReadProfileString(ini, "元素参数", "焊盘脚位编号", ""), "A1");
}

// A damaged version line is said at the start, naming the file, and the
// settings the file held stay.
TEST_F(MainWindowTest, ADamagedSettingsFileIsSaidAtTheStartAndKeepsItsSettings) {
  // Written before the window exists, since its construction loads the settings.
  const std::string ini = folder_.File("tools.ini");
  testing_support::WriteIniLines(ini, {"[版本]", "版本号=1.5", "[单位设置]", "单位=mm"});
  // Has to be there before the window starts, because the damage is reported during start-up.
  ScriptedQuestions questions;
  MainWindow window;
  window.Show();
  ASSERT_FALSE(questions.asked().empty());
  EXPECT_EQ(questions.asked()[0].text,
            "设置文件有损坏的地方，已改正如下，文件中能读出的设置都已保留：" + ini + "\r\n[版本] 版本号=1.5 → 1.0");
  EXPECT_EQ(gSettings.unit, "mm");
  window.Close();
  // The unit survives both the repair and the save at closing.
  EXPECT_EQ(ReadProfileString(ini, "单位设置", "单位", ""), "mm");
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAtTheEndAreSaidToBeLost) {
  const std::string ini = folder_.File("tools.ini");
  MainWindow window;
  window.Show();
  gSettings.unit = "mm";
  // Installed only after start-up, so the single question counted below is the one asked at
  // closing.
  ScriptedQuestions questions;
  {
    // The disk is full: the settings file cannot grow back to its size.
    const testing_support::FileSizeLimit full(16);
    // The size limit covers just the closing and is lifted before the file is read again.
    window.Close();
  }
  EXPECT_FALSE(window.IsOpen());
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "设置保存失败，本次对设置的改动没有保存：" + ini + "\r\n原因：文件超过了系统允许的大小");
  EXPECT_EQ(questions.asked()[0].caption, "错误");
  EXPECT_EQ(questions.asked()[0].style, kMbOk | kMbIconStop);
  // The empty default shows that "mil" really comes from the file: the failed save left the
  // earlier setting readable.
  EXPECT_EQ(ReadProfileString(ini, "单位设置", "单位", ""), "mil");
}

TEST_F(MainWindowTest, TheDrawingBoardShowsTheFrameAndTheGrid) {
  MainWindow window;
  window.Show();
  window.ShowWorkArea(true);
  const WindowHandle board = window.drawingBoardHandle();
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(GetBoardViewClientSize(width, height));
  // The view set below shows 50 grid steps across, so a board wider than 300 pixels has more than
  // 6 pixels to a step. The sample taken 3 pixels beside a line depends on that.
  ASSERT_GT(width, 300);
  EXPECT_EQ(gViewClientWidth, width);
  EXPECT_EQ(gViewClientHeight, height);

  // Zoomed in until fewer than 60 grid steps span the board's width.
  gSettings.grid = GridSettings{100.0f, 1, 1};
  gSettings.originMarkerShown = 0;
  gViewPixelsPerInch = 1200.0;
  // Chosen so that the width spans 5000 mil, which is 50 steps of 100. With a width of 600 the
  // zoom is 600 * 1000 / (1200 * 5000) = 0.1, which gives 0.12 pixels per mil, and 600 / 0.12 =
  // 5000.
  gViewZoom = width * 1000.0 / (gViewPixelsPerInch * 5000.0);
  gViewOrigin = Point{0.0, static_cast<double>(height)};
  // The view was changed through globals, so the board shows it only after this redraw.
  RedrawView();
  GraphicsCanvas grab;
  ASSERT_EQ(grab.CreateForWindow(board, 1, 1), 1);
  const PixelPoint corner = ViewPointToScreen({0.0, 0.0});
  // The view is held at the board space's lower-left corner: the frame's left
  // edge runs up the first column, crossed by the grid's lines. A grid line,
  // and beside it a point between the lines.
  EXPECT_EQ(corner.x, 0);
  // x = 1000 is a multiple of the 100 step and so lies on a grid line, while y = 1050 is halfway
  // between two lines. The row therefore crosses only the frame and the vertical lines: white at
  // the frame, grey on the line, black between lines.
  const int gx = ViewBoardToScreen(1000.0, 1);
  const int gy = ViewBoardToScreen(1050.0, 2);
  EXPECT_EQ(grab.ReadWindowPixel(0, gy), 0xFFFFFFu);
  EXPECT_EQ(grab.ReadWindowPixel(gx, gy), 0x808080u);
  EXPECT_EQ(grab.ReadWindowPixel(gx + 3, gy), 0u);
  grab.Release();
  window.Close();
}

TEST_F(MainWindowTest, TheHookedBoardRepaintsUntilTheWindowStartsToClose) {
  // Installed before the window is constructed, because the board is hooked as it attaches.
  InstallDrawingWindowHook(HookDrawingWindow);
  {
    MainWindow window;
    EXPECT_EQ(gCanvasWindowHook.hookedWindow, window.drawingBoardHandle());
    EXPECT_EQ(gMainWindowClosing, 0);
    window.Show();
    window.Close();
    EXPECT_EQ(gMainWindowClosing, 1);
  }
  // Hook and installer are global, so both are taken back for the windows of later tests.
  gCanvasWindowHook.Destroy();
  InstallDrawingWindowHook(nullptr);
}

TEST_F(MainWindowTest, ThePlacementWrittenAtCloseIsAppliedAtTheNextStart) {
  // Each state makes the full trip: set on an open window, written at close, read by a new window.
  // Ending with 0 shows that normal also replaces a state saved earlier.
  for (const int state : {2, 3, 0}) {
    MainWindow window;
    window.Show();
    window.form().SetPlacementState(state);
    window.Close();
    EXPECT_EQ(Placement(), std::to_string(state));
    MainWindow next;
    EXPECT_EQ(next.form().PlacementState(), state);
  }
  // A key that holds no number starts the window normal.
  WriteProfileString(folder_.File("System/最近打开.ini"), "窗口", "位置", "x");
  MainWindow window;
  EXPECT_EQ(window.form().PlacementState(), 0);
}

TEST_F(MainWindowTest, AWindowStartedMaximisedIsLaidOutForTheSizeItGets) {
  // No window has run yet to create this folder, and the placement has to be in the file before
  // construction.
  fs::create_directories(folder_.File("System"));
  WriteProfileString(folder_.File("System/最近打开.ini"), "窗口", "位置", "2");
  MainWindow window;
  window.Show();
  // The maximised size arrives as events, so measuring before they are handled could still see the
  // design size.
  Settle();
  Form& f = window.form();
  ASSERT_EQ(f.PlacementState(), 2);
  // The size the window system gave the window, not the design's 872 x 600.
  const FormBox area = f.ControlBox("画板1");
  const FormBox bar = f.ControlBox("状态条1");
  // Without this check the layout sums below could pass on the design size alone.
  EXPECT_NE(f.ClientWidth(), 872);
  EXPECT_EQ(area.left + area.width, f.OuterWidth() - 20);
  EXPECT_EQ(area.top + area.height, f.OuterHeight() - 115 + f.ControlBox("文件选择栏").top);
  // The drawing board and its layer strip lie as they lie when shown.
  EXPECT_EQ(f.ControlBox("画板工作区").width, f.ControlBox("选择夹2").width - 4);
  EXPECT_EQ(f.ControlBox("画板选层").width, f.ControlBox("选择夹2").width - 4);
  EXPECT_EQ(bar.width, f.ClientWidth());
  EXPECT_EQ(bar.top + bar.height, f.ClientHeight());
}

TEST_F(MainWindowTest, StartUpMakesLibraryPcbAndShowsTheJoinedCommandLineAsCaption) {
  // The arguments are joined with nothing between them, so "--x" and "notes.txt" become
  // "--xnotes.txt".
  gCommandLineArguments = {"--x", "notes.txt"};
  {
    MainWindow window;
    EXPECT_EQ(window.form().Caption(), "--xnotes.txt");
  }
  EXPECT_TRUE(fs::is_directory(folder_.File("Library/pcb")));
  // An existing Library folder gets its pcb folder too.
  fs::remove(folder_.File("Library/pcb"));
  // With no arguments the caption falls back to the program's own. Only the pcb folder was
  // removed, so this start finds Library already there.
  gCommandLineArguments.clear();
  MainWindow window;
  EXPECT_TRUE(fs::is_directory(folder_.File("Library/pcb")));
  EXPECT_EQ(window.form().Caption(), kMainWindowCaption);
}

TEST_F(MainWindowTest, TheStartPageNewsFrameShowsWhatTheUpdateCheckNames) {
  // Held by pointer so the test can destroy the window midway and look at what remains.
  auto window = std::make_unique<MainWindow>();
  window->Show();
  Form& f = window->form();
  for (const char* name : {"外形框2", "图片框5", "图片框6", "超文本浏览框1", "画板当前层色"})
    EXPECT_TRUE(f.HasControl(name)) << name;
  EXPECT_EQ(f.Text("透明标签1"), "最近文件");
  EXPECT_EQ(f.Text("透明标签2"), "最新资讯");
  EXPECT_EQ(f.Text("标签_TAB热键"), "TAB热键");
  EXPECT_EQ(f.Text("标签1"), "标签");
  ASSERT_EQ(f.ItemCount("组合框当前层"), 4);
  EXPECT_EQ(f.ItemText("组合框当前层", 3), "底层丝印层");

  const FormBox page = f.ControlBox("图片框2");
  const FormBox recent = f.ControlBox("外形框1");
  const FormBox news = f.ControlBox("外形框2");
  const FormBox view = f.ControlBox("超文本浏览框1");
  EXPECT_EQ(news.left, 248);
  // The news frame takes what the recent files leave: a gap of 15 between the frames, and a right
  // margin equal to the left one. On a page 800 wide with the recent frame at 10 and 223 wide,
  // that is 800 - 248 - 10 = 542.
  EXPECT_EQ(news.width, page.width - (recent.left + recent.width + 15) - recent.left);
  EXPECT_EQ(news.height, recent.height);
  EXPECT_EQ(f.ControlBox("图片框6").width, news.width - 2);
  // Leaves 1 pixel at each side, 25 above for the heading and 30 - 25 = 5 below.
  EXPECT_EQ((std::vector<int>{view.left, view.top, view.width, view.height}),
            (std::vector<int>{1, 25, news.width - 2, news.height - 30}));

  EXPECT_EQ(f.Text("超文本浏览框1"), NewsPageHtml());
  // Set while a window can show the news. It is asserted because the next line calls it.
  ASSERT_TRUE(gShowNewsPage);
  gShowNewsPage("<html><body><p>新版本发布</p></body></html>");
  EXPECT_EQ(f.Text("超文本浏览框1"), "<html><body><p>新版本发布</p></body></html>");
  window.reset();
  // The callback must go with the window, or a late update check would call into a destroyed one.
  EXPECT_FALSE(gShowNewsPage) << "no window is left to show it";
}

TEST_F(MainWindowTest, TheToolBarFloatsOffByItsGripAndDocksWhenItsWindowGoesUp) {
  MainWindow window;
  window.Show();
  Form& f = window.form();
  FormDriver driver(f);
  // The pointer's screen position is fixed, so the place where the floating window appears can be
  // checked: its left edge is at 300.
  InstallPointerPosition([] { return ScreenPoint{300, 400}; });
  // Takes the x of the press and the vertical distance of the move: x = 5 is on the grip and x =
  // 12 beside it.
  const auto drag = [&](int x, int dy) {
    driver.PressMouse("工具条1", x, 5);
    driver.MoveMouse("工具条1", x, 5 + dy);
    driver.ReleaseMouse("工具条1", x, 5);
  };
  // A press beside the grip drags nothing; a drag up stays at the top.
  drag(12, 40);
  drag(5, -20);
  EXPECT_EQ(f.ControlBox("工具条1").top, 0);
  EXPECT_EQ(window.standardToolbarWindow(), nullptr);

  drag(5, 40);
  ASSERT_NE(window.standardToolbarWindow(), nullptr);
  Form& floating = window.standardToolbarWindow()->form();
  EXPECT_TRUE(floating.IsOpen());
  EXPECT_EQ(floating.Caption(), "标准工具条");
  // The bar itself moves into the floating window, though the main form still finds it by name, so
  // the same driver can go on clicking it.
  EXPECT_EQ(f.WindowOfControl("工具条1"), floating.handle());
  const FormBox bar = f.ControlBox("工具条1");
  EXPECT_EQ((std::vector<int>{bar.left, bar.top}), (std::vector<int>{0, 0}));
  EXPECT_EQ((std::vector<int>{floating.ClientWidth(), floating.ClientHeight()}),
            (std::vector<int>{bar.width, bar.height}));
  EXPECT_EQ(floating.ScreenBox().left, 300);
  // Its buttons still work where it floats.
  driver.ClickToolButton("工具条1", 1);
  // The button collapses the file panel here, and the same button opens it again once the bar is
  // docked, so it is shown to work in both places.
  EXPECT_EQ(f.ControlBox("文件选择栏").width, kCollapsedPanelWidth);

  // Moved about below the main window's top band it keeps floating...
  floating.MoveTo(320, f.ScreenBox().bottom - 40);
  // The window's move is handled through events, so they are processed before its state is read.
  Settle();
  EXPECT_TRUE(floating.IsOpen());
  // ...and brought up over that band it closes, the bar back in its place.
  floating.MoveTo(320, f.ScreenBox().top);
  Settle();
  EXPECT_FALSE(floating.IsOpen());
  EXPECT_EQ(f.WindowOfControl("工具条1"), f.handle());
  driver.ClickToolButton("工具条1", 1);
  EXPECT_EQ(f.ControlBox("文件选择栏").width, gFilePanelWidth);
  // Dragged down again it floats in a new window.
  drag(5, 40);
  ASSERT_NE(window.standardToolbarWindow(), nullptr);
  EXPECT_TRUE(window.standardToolbarWindow()->form().IsOpen());
}

}  // namespace
}  // namespace drelk
