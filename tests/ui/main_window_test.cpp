#include "ui/main_window.h"

#include <gtest/gtest.h>

#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "graphics/graphics_canvas.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/main_window_seam.h"
#include "platform/profile_ini.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::TempProgramFolder;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gSettings = SettingsRecord{};
    gLayerTable.clear();
  }
  void TearDown() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gDrawingWindowHandle = 0;
    gMainWindowHandle = 0;
  }
  TempProgramFolder folder_;
};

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
  EXPECT_FALSE(AttachDrawingWindow(1, 2));
  EXPECT_EQ(gDrawingWindowHandle, window.drawingBoardHandle());
}

TEST_F(MainWindowTest, LoadingAgainRestoresTheLoadedState) {
  MainWindow window;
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

TEST_F(MainWindowTest, TheDrawingBoardShowsTheFrameAndTheGrid) {
  MainWindow window;
  window.Show();
  window.ShowWorkArea(true);
  const WindowHandle board = window.drawingBoardHandle();
  std::int32_t width = 0;
  std::int32_t height = 0;
  ASSERT_TRUE(GetBoardViewClientSize(width, height));
  ASSERT_GT(width, 300);
  EXPECT_EQ(gViewClientWidth, width);
  EXPECT_EQ(gViewClientHeight, height);

  // Zoomed in until fewer than 60 grid steps span the board's width.
  gSettings.grid = GridSettings{100.0f, 1, 1};
  gSettings.originMarkerShown = 0;
  gViewZoom = width * 1000.0 / (gViewPixelsPerInch * 5000.0);
  RedrawView();
  GraphicsCanvas grab;
  ASSERT_EQ(grab.CreateForWindow(board, 1, 1), 1);
  const PixelPoint corner = ViewPointToScreen({0.0, 0.0});
  // The view is held at the board space's lower-left corner: the frame's left
  // edge runs up the first column.
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(grab.ReadWindowPixel(0, height / 2), 0xFFFFFFu);
  const int gx = ViewBoardToScreen(1000.0, 1);
  EXPECT_EQ(grab.ReadWindowPixel(gx, height / 2 + 3), 0x808080u);
  EXPECT_EQ(grab.ReadWindowPixel(gx + 3, height / 2 + 3), 0u);
  grab.Release();
  window.Close();
}

TEST_F(MainWindowTest, TheHookedBoardRepaintsUntilTheWindowStartsToClose) {
  InstallDrawingWindowHook(HookDrawingWindow);
  {
    MainWindow window;
    EXPECT_EQ(gCanvasWindowHook.hookedWindow, window.drawingBoardHandle());
    EXPECT_EQ(gMainWindowClosing, 0);
    window.Show();
    window.Close();
    EXPECT_EQ(gMainWindowClosing, 1);
  }
  gCanvasWindowHook.Destroy();
  InstallDrawingWindowHook(nullptr);
}

}  // namespace
}  // namespace drelk
