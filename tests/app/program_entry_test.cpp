/*
 * Runs the program's entry point in-process and checks its life cycle through the log of global
 * objects built and released. The expected log is assembled once from three name lists: each block
 * is built in order with its init routines, and released in that same order, not in reverse. The
 * fixture resets the shared globals, since they outlive a test, and its callback acts on the
 * window once it is shown. The last test calls the build and exit routines directly, without a
 * window.
 */
#include "app/program_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <filesystem>
#include <map>

#include "app/global_blocks.h"
#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/property_dialog_params.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "exchange/gerber/gerber_layer_dialog.h"
#include "exchange/library/footprint_library.h"
#include "files/recent_projects.h"
#include "graphics/gdiplus_object.h"
#include "guard/hook_engine.h"
#include "interaction/circle_arc_tool.h"
#include "interaction/command_controller.h"
#include "interaction/pad_array_tool.h"
#include "interaction/rectangle_tool.h"
#include "interaction/tool_dialogs.h"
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

// The objects of the three blocks, in the order the start-up must build (and
// the exit release) them.
const std::vector<std::string> kBlockOne = {"gRecentProjects", "gCommandFacade", "gSettings", "gElementCanvas",
                                            "gBackgroundCanvas", "gScratchCanvas", "gViewOrigin", "gLinePen",
                                            "gBoard", "gUnderlayImage", "gDrawingOrigin", "gZoomAnchor",
                                            "gFillBrush", "gLayerTable", "gComposeCanvas", "gOutputCanvas",
                                            "gCursorCanvas", "gGdiplusPen", "gGdiplusBrush", "gProjectXml",
                                            "gUnderlayPictures", "gLibraryPaths", "gClipboard",
                                            "gPictureResolutions", "gBoardFileCommands", "gFootprintLibrary",
                                            "gCanvasWindowHook", "gLayerPageCheckBoxes", "gLayerPageColorBoxes",
                                            "gNetTable", "gHookEngine", "gMidLayerListUnits"};
const std::vector<std::string> kBlockTwo = {"gGerberFiles", "gGerberLayerChoice", "gCommandController",
                                            "gPickCandidates", "gPickChosen", "ComponentDialogParams",
                                            "TextDialogParams", "TrackDialogParams", "PadDialogParams",
                                            "ArcDialogParams", "ViaDialogParams", "CopperPourDialogParams"};
const std::vector<std::string> kBlockThree = {"gPanAnchor", "gMergeNetCandidates"};

// The init routines that run on an object right after it is built.
const std::map<std::string, std::vector<std::string>> kInitsAfter = {
    {"gBoard", {"InitBoardUnderlayLayer", "InitBoardFlags"}},
    {"gFootprintLibrary", {"InitFootprintLibrary"}},
    {"gHookEngine", {"InitHookEngine"}},
    {"gCommandController",
     {"InitCircleArcTool", "InitRectangleTool", "InitEditOperationTool", "InitPadArrayTool",
      "InitCommandController"}},
};

// Filled during static initialization, which follows definition order within a source file, so the
// block lists and kInitsAfter must stay above it. For gBoard it yields "build gBoard", "init
// InitBoardUnderlayLayer", "init InitBoardFlags", and then goes on to "build gUnderlayImage".
const std::vector<std::string> kBuildOrder = [] {
  std::vector<std::string> lines;
  for (const auto* block : {&kBlockOne, &kBlockTwo, &kBlockThree}) {
    for (const std::string& name : *block) {
      lines.push_back("build " + name);
      if (auto inits = kInitsAfter.find(name); inits != kInitsAfter.end())
        for (const std::string& init : inits->second) lines.push_back("init " + init);
    }
  }
  return lines;
}();
// Text globals are not built, only released after the objects of their block.
const std::vector<std::string> kReleaseOrder = [] {
  std::vector<std::string> lines;
  const auto release = [&lines](const std::vector<std::string>& names) {
    for (const std::string& name : names) lines.push_back("release " + name);
  };
  // Blocks leave in building order, each followed by its text globals, so gProjectFolder is
  // released before gGerberFiles.
  release(kBlockOne);
  release({"gCreateFootprintDialogMode", "gProgramVersionText", "gNetDialogName", "gCreateFootprintDialogName",
           "gBoardFileName", "gProjectFolder"});
  release(kBlockTwo);
  release({"gGraphicsLastError"});
  release(kBlockThree);
  release({"gEditOperationName"});
  return lines;
}();

class ProgramEntryTest : public ::testing::Test {
 protected:
  // The logs are process-wide, so lines left by an earlier test would break the exact comparisons
  // below.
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
  // The callback must close the window or arrange for it to be closed, because ProgramEntry runs
  // its event loop until then.
  int Run(const std::function<void(MainWindow&)>& whileShown) {
    ProgramEntryOptions options;
    options.interactiveQuestions = false;
    options.onMainWindowShown = whileShown;
    int argc = 1;
    // A writable array, because argv holds char pointers, which a string literal cannot
    // initialize; the null entry ends the list as C requires.
    char name[] = "drelk";
    char* argv[] = {name, nullptr};
    return ProgramEntry(argc, argv, options);
  }

  TempProgramFolder folder_;
};

TEST_F(ProgramEntryTest, StartsTheFrameAndReleasesTheBlocksAfterClosing) {
  const std::string ini = folder_.File("tools.ini");
  bool sawWindow = false;
  // Sets a rounding mode other than the default, so the check in the callback proves that start-up
  // sets rounding to nearest instead of merely finding it that way.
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
    // The save happens inside Close, before the callback returns; 25.0f is written as "25".
    EXPECT_EQ(ReadProfileString(ini, "网格设置", "网格大小", ""), "25");
    EXPECT_EQ(GlobalBlockLog().size(), kBuildOrder.size());  // nothing released yet
  });
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(result, 0);
  std::vector<std::string> expected = kBuildOrder;
  expected.insert(expected.end(), kReleaseOrder.begin(), kReleaseOrder.end());
  // The whole log is compared, so an object built twice, released twice or left out fails the test
  // just as a wrong order does.
  EXPECT_EQ(GlobalBlockLog(), expected);
  EXPECT_TRUE(gLayerTable.empty());
  // Release also clears the objects: the grid size was still 25 when the window closed.
  EXPECT_EQ(gSettings.grid.size, 0.0f);
}

TEST_F(ProgramEntryTest, RunsTheEventLoopUntilTheMainWindowCloses) {
  const std::string ini = folder_.File("tools.ini");
  bool closedInLoop = false;
  const int result = Run([&](MainWindow& window) {
    // The callback returns with the window still open, so it takes a running event loop to fire
    // this timer; closing from inside it must then end the loop and let ProgramEntry return.
    Timers().StartTimer(0, true, [&] {
      gSettings.snap.distance = 8.5;
      closedInLoop = true;
      window.Close();
    });
  });
  EXPECT_TRUE(closedInLoop);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadProfileString(ini, "捕捉设置", "捕捉距离", ""), "8.5");
  // Calling back() on an empty vector is undefined, so the size is asserted first. The last entry,
  // "release gEditOperationName", shows that releasing ran to its end.
  ASSERT_GE(GlobalBlockLog().size(), kReleaseOrder.size());
  EXPECT_EQ(GlobalBlockLog().back(), kReleaseOrder.back());
}

TEST_F(ProgramEntryTest, ReadsAnExistingFileAtStartUp) {
  const std::string ini = folder_.File("tools.ini");
  // Transparency 300 is cut to 255 on loading, and closing writes that 255 back, so the file no
  // longer holds 300.
  testing_support::WriteIniLines(ini, {"[版本]", "版本号=1.0", "[单位设置]", "单位=mm", "[元素参数]", "透明度=300"});
  Run([&](MainWindow& window) {
    EXPECT_EQ(gSettings.unit, "mm");
    EXPECT_EQ(gSettings.transparency, 255);
    // SetUp cleared this flag, so the 1 was set during this start.
    EXPECT_EQ(gSettingsFileValid, 1);
    window.Close();
  });
  EXPECT_EQ(ReadProfileString(ini, "单位设置", "单位", ""), "mm");
  EXPECT_EQ(ReadProfileString(ini, "元素参数", "透明度", ""), "255");
}

TEST(GlobalBlocks, BuildZeroedAndReleaseInBuildingOrder) {
  GlobalBlockLog().clear();
  // Leftovers as of a former run: each value set here is non-zero or non-empty, so the checks
  // after InitAllGlobals fail if an object keeps its old content.
  gSettings.cursor.step = 4.0;
  gViewOrigin = Point{3.0, 4.0};
  gDrawingOrigin = Point{1.0, 1.0};
  gZoomAnchor = PixelPoint{2, 2};
  gPictureResolutions.push_back("old.bmp");
  gCopperPourDialogParams.shownTexts.assign(2, "10mil");
  gRecentProjects = {"/old/a.DKpcb"};
  gGerberFiles = {"old.gbr"};
  gGerberLayerChoice = {{"old.gbr", 1}};
  gPickChosen.id = 5;
  gMergeNetCandidates = {3};
  InitAllGlobals();
  EXPECT_TRUE(gRecentProjects.empty());
  EXPECT_TRUE(gGerberFiles.empty());
  EXPECT_TRUE(gGerberLayerChoice.empty());
  EXPECT_EQ(gPickChosen.id, 0);
  EXPECT_TRUE(gMergeNetCandidates.empty());
  // The casts are unchecked and rely on the controller holding this tool type in each slot. The
  // values read are the tools' starting values, which the build must leave in place of zeroes.
  const auto& arcs = static_cast<const CircleArcTool&>(*gCommandController.Tool(DrawingToolSlot::CircleArc));
  EXPECT_EQ(arcs.circleOrder, 1);
  const auto& rectangles = static_cast<const RectangleTool&>(*gCommandController.Tool(DrawingToolSlot::Rectangle));
  EXPECT_EQ(rectangles.mode, "绘方形填充");
  const auto& array = static_cast<const PadArrayTool&>(*gCommandController.Tool(DrawingToolSlot::PadArray));
  EXPECT_EQ(array.GetRowPitch(), 20.0);
  EXPECT_EQ(array.GetColumnPitch(), 20.0);
  EXPECT_EQ(gFootprintLibrary->GetCurrentEntry(), 33);
  EXPECT_TRUE(gPictureResolutions.empty());
  EXPECT_TRUE(gCopperPourDialogParams.shownTexts.empty());
  EXPECT_TRUE(gCopperPourDialogParams.editedTexts.empty());
  EXPECT_EQ(gPadDialogParams.shownTexts.size(), 10u);
  EXPECT_EQ(gSettings.cursor.step, 0.0);
  EXPECT_EQ(gViewOrigin.x, 0.0);
  EXPECT_EQ(gDrawingOrigin.y, 0.0);
  EXPECT_EQ(gZoomAnchor.x, 0);
  EXPECT_EQ(gHookEngine.UnhookOnDestroy(), 1);
  // Building sizes the table to 36 blank rows, while release leaves it empty, as the first test
  // checks.
  ASSERT_EQ(gLayerTable.size(), 36u);
  for (const LayerRecord& layer : gLayerTable) {
    EXPECT_EQ(layer.colour, 0u);
    EXPECT_EQ(layer.inUse, 0);
    EXPECT_TRUE(layer.name.empty());
  }
  // Text globals have no build lines in the log, so two are filled here, one released after the
  // second block and one after the third, to show that ExitRoutine empties them.
  gGraphicsLastError = "DeleteObject failed";
  gEditOperationName = "倒圆角";
  ExitRoutine();
  EXPECT_TRUE(gGraphicsLastError.empty());
  EXPECT_TRUE(gEditOperationName.empty());
  std::vector<std::string> expected = kBuildOrder;
  expected.insert(expected.end(), kReleaseOrder.begin(), kReleaseOrder.end());
  EXPECT_EQ(GlobalBlockLog(), expected);
}

}  // namespace
}  // namespace drelk
