#include "app/program_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <filesystem>

#include "app/global_blocks.h"
#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/property_dialog_params.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "guard/hook_engine.h"
#include "platform/native_window.h"
#include "platform/profile_ini.h"
#include "platform/timer_seam.h"
#include "tests/core/temp_program_folder.h"
#include "ui/main_window.h"

namespace drelk {
namespace {

using testing_support::FirstRunFixture;
using testing_support::ReadBytes;
using testing_support::TempProgramFolder;

// The objects of blocks one and two built so far, in the order the start-up
// must build (and the exit release) them.
const std::vector<std::string> kGlobalOrder = {"gCommandFacade", "gSettings", "gElementCanvas", "gBackgroundCanvas", "gScratchCanvas",
                                               "gViewOrigin", "gLinePen", "gBoard", "gUnderlayImage",
                                               "gDrawingOrigin", "gZoomAnchor", "gFillBrush", "gLayerTable",
                                               "gComposeCanvas", "gOutputCanvas", "gCursorCanvas", "gGdiplusPen",
                                               "gGdiplusBrush", "gProjectXml", "gUnderlayPictures", "gLibraryPaths",
                                               "gClipboard", "gPictureResolutions", "gBoardFileCommands", "gFootprintLibrary",
                                               "gCanvasWindowHook", "gLayerPageCheckBoxes", "gLayerPageColorBoxes", "gNetTable", "gHookEngine", "gMidLayerListUnits", "gCommandController", "gPickCandidates", "ComponentDialogParams", "TextDialogParams", "TrackDialogParams",
                                               "PadDialogParams", "ArcDialogParams", "ViaDialogParams",
                                               "CopperPourDialogParams"};

std::vector<std::string> Prefixed(const char* verb) {
  std::vector<std::string> lines;
  for (const std::string& name : kGlobalOrder) lines.push_back(std::string(verb) + " " + name);
  return lines;
}

// Block three follows.
const std::vector<std::string> kBuildOrder = [] {
  std::vector<std::string> lines = Prefixed("build");
  lines.push_back("build gPanAnchor");
  return lines;
}();
// Text globals are not built, only released after the objects of their block.
const std::vector<std::string> kReleaseOrder = [] {
  std::vector<std::string> lines = Prefixed("release");
  // Block one's texts follow its objects.
  const auto blockTwo = std::find(lines.begin(), lines.end(), "release gMidLayerListUnits") + 1;
  lines.insert(blockTwo, {"release gCreateFootprintDialogMode", "release gProgramVersionText", "release gNetDialogName",
                          "release gCreateFootprintDialogName", "release gBoardFileName",
                          "release gProjectFolder"});
  lines.push_back("release gGraphicsLastError");
  lines.push_back("release gPanAnchor");
  return lines;
}();

class ProgramEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    GlobalBlockLog().clear();
    StartRoutinesRun().clear();
  }
  void TearDown() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gDrawingWindowHandle = 0;
    gMainWindowHandle = 0;
  }
  int Run(const std::function<void(MainWindow&)>& whileShown) {
    ProgramEntryOptions options;
    options.interactiveQuestions = false;
    options.onMainWindowShown = whileShown;
    int argc = 1;
    char name[] = "drelk";
    char* argv[] = {name, nullptr};
    return ProgramEntry(argc, argv, options);
  }

  TempProgramFolder folder_;
};

TEST_F(ProgramEntryTest, StartsTheFrameAndReleasesTheBlocksAfterClosing) {
  const std::string ini = folder_.File("tools.ini");
  bool sawWindow = false;
  std::fesetround(FE_UPWARD);
  const int result = Run([&](MainWindow& window) {
    sawWindow = true;
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // Start-up: the blocks are built, the start routines ran in their order,
    // the drawing board is attached and the settings are loaded.
    EXPECT_EQ(GlobalBlockLog(), kBuildOrder);
    EXPECT_EQ(StartRoutinesRun(), (std::vector<std::string>{"InstallCrashGuard", "StartGdiplus"}));
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(IsWindowHandle(window.handle()));
    EXPECT_TRUE(IsWindowHandle(window.drawingBoardHandle()));
    EXPECT_EQ(gDrawingWindowAttached, 1);
    EXPECT_EQ(gMainWindowHandle, window.handle());
    EXPECT_EQ(gDrawingWindowHandle, window.drawingBoardHandle());
    EXPECT_EQ(ReadBytes(ini), FirstRunFixture());
    EXPECT_EQ(gSettings.cursor.style, 2);
    EXPECT_EQ(gCurrentLayer, 1);
    EXPECT_EQ(gViewZoom, 0.1);
    // What the user changes lives in the record until the window closes.
    gSettings.grid.size = 25.0f;
    window.Close();
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(ReadProfileString(ini, "网格设置", "网格大小", ""), "25");
    EXPECT_EQ(GlobalBlockLog().size(), kBuildOrder.size());  // nothing released yet
  });
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(result, 0);
  std::vector<std::string> expected = kBuildOrder;
  expected.insert(expected.end(), kReleaseOrder.begin(), kReleaseOrder.end());
  EXPECT_EQ(GlobalBlockLog(), expected);
  EXPECT_TRUE(gLayerTable.empty());
  EXPECT_EQ(gSettings.grid.size, 0.0f);
}

TEST_F(ProgramEntryTest, RunsTheEventLoopUntilTheMainWindowCloses) {
  const std::string ini = folder_.File("tools.ini");
  bool closedInLoop = false;
  const int result = Run([&](MainWindow& window) {
    Timers().StartTimer(0, true, [&] {
      gSettings.snap.distance = 8.5;
      closedInLoop = true;
      window.Close();
    });
  });
  EXPECT_TRUE(closedInLoop);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadProfileString(ini, "捕捉设置", "捕捉距离", ""), "8.5");
  ASSERT_GE(GlobalBlockLog().size(), kReleaseOrder.size());
  EXPECT_EQ(GlobalBlockLog().back(), kReleaseOrder.back());
}

TEST_F(ProgramEntryTest, ReadsAnExistingFileAtStartUp) {
  const std::string ini = folder_.File("tools.ini");
  testing_support::WriteIniLines(ini, {"[版本]", "版本号=1.0", "[单位设置]", "单位=mm", "[元素参数]", "透明度=300"});
  Run([&](MainWindow& window) {
    EXPECT_EQ(gSettings.unit, "mm");
    EXPECT_EQ(gSettings.transparency, 255);
    EXPECT_EQ(gSettingsFileValid, 1);
    window.Close();
  });
  EXPECT_EQ(ReadProfileString(ini, "单位设置", "单位", ""), "mm");
  EXPECT_EQ(ReadProfileString(ini, "元素参数", "透明度", ""), "255");
}

TEST(GlobalBlocks, BuildZeroedAndReleaseInBuildingOrder) {
  GlobalBlockLog().clear();
  gSettings.cursor.step = 4.0;
  gViewOrigin = Point{3.0, 4.0};
  gDrawingOrigin = Point{1.0, 1.0};
  gZoomAnchor = PixelPoint{2, 2};
  gPictureResolutions.push_back("old.bmp");
  gCopperPourDialogParams.shownTexts.assign(2, "10mil");
  InitAllGlobals();
  EXPECT_TRUE(gPictureResolutions.empty());
  EXPECT_TRUE(gCopperPourDialogParams.shownTexts.empty());
  EXPECT_TRUE(gCopperPourDialogParams.editedTexts.empty());
  EXPECT_EQ(gPadDialogParams.shownTexts.size(), 10u);
  EXPECT_EQ(gSettings.cursor.step, 0.0);
  EXPECT_EQ(gViewOrigin.x, 0.0);
  EXPECT_EQ(gDrawingOrigin.y, 0.0);
  EXPECT_EQ(gZoomAnchor.x, 0);
  EXPECT_EQ(gHookEngine.UnhookOnDestroy(), 1);
  ASSERT_EQ(gLayerTable.size(), 36u);
  for (const LayerRecord& layer : gLayerTable) {
    EXPECT_EQ(layer.colour, 0u);
    EXPECT_EQ(layer.inUse, 0);
    EXPECT_TRUE(layer.name.empty());
  }
  gGraphicsLastError = "DeleteObject failed";
  ExitRoutine();
  EXPECT_TRUE(gGraphicsLastError.empty());
  std::vector<std::string> expected = kBuildOrder;
  expected.insert(expected.end(), kReleaseOrder.begin(), kReleaseOrder.end());
  EXPECT_EQ(GlobalBlockLog(), expected);
}

}  // namespace
}  // namespace drelk
