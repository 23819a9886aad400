/*
 * Checks the facade that offers the program's actions as plain calls. The Begin methods open
 * commands in the global controller, the setters bound and convert values into the global
 * settings, and other calls pass on to the board, the net table and the layer functions. The tests
 * mostly read the result from those globals, not back from the facade. Settings and controller are
 * rebuilt for each test, while tests that use the net table clear it themselves.
 */
#include "interaction/command_facade.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/board_document.h"
#include "core/net_table.h"
#include "core/picture_resolutions.h"
#include "core/settings_record.h"
#include "interaction/command_controller.h"
#include "core/layer_table.h"
#include "tests/core/board_test_elements.h"
#include "tests/interaction/recording_tool.h"

namespace drelk {
namespace {

class CommandFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    gCommandController = CommandController{};
    InitCommandController();
    // With recording tools in the slots a command such as the component one opens without a
    // footprint library.
    testing_support::InstallRecordingTools(gCommandController, log_);
    InitBoardFlags(gBoard);
  }
  void TearDown() override { gCommandController = CommandController{}; }

  CommandFacade facade_;
  std::vector<std::string> log_;
};

TEST_F(CommandFacadeTest, EachBeginOpensItsCommand) {
  gBoard.ClearBoard();
  // The three circle entries share one reported name. In the area entries the first argument
  // switches from inside to outside the area, and the second from selecting to deselecting.
  const struct {
    std::function<void(CommandFacade&)> begin;
    const char* opened;
  } cases[] = {
      {&CommandFacade::BeginFilledRectangle, "绘方形填充"},
      {&CommandFacade::BeginCopperPour, "绘大铜皮"},
      {&CommandFacade::BeginTrack, "绘线段"},
      {&CommandFacade::BeginString, "绘字符"},
      {&CommandFacade::BeginSetNet, "置网络"},
      {&CommandFacade::BeginComponent, "绘元件"},
      {&CommandFacade::BeginPad, "绘焊盘"},
      {&CommandFacade::BeginPadArray, "列阵焊盘"},
      {&CommandFacade::BeginVia, "绘过孔"},
      {&CommandFacade::BeginPlaceOrigin, "放置原点坐标"},
      {&CommandFacade::BeginCircle, "绘正圆"},
      {&CommandFacade::BeginThreePointArc, "绘正圆"},
      {&CommandFacade::BeginTwoPointArc, "绘正圆"},
      {&CommandFacade::BeginInsertElements, "插入元素"},
      {&CommandFacade::BeginOffsetElement, "元素偏移"},
      {&CommandFacade::BeginFillet, "倒圆角"},
      {&CommandFacade::BeginChamfer, "倒斜角"},
      {[](CommandFacade& f) { f.BeginAreaSelection(0, 0); }, "选择区域"},
      {[](CommandFacade& f) { f.BeginAreaSelection(1, 0); }, "选择区域外"},
      {[](CommandFacade& f) { f.BeginAreaSelection(0, 1); }, "取消区域选中"},
      {[](CommandFacade& f) { f.BeginAreaSelection(1, 1); }, "取消区域外选中"},
      {&CommandFacade::BeginZoomToArea, "选择区域缩放"},
      {&CommandFacade::BeginAlignUnderlay, "平移底图"},
      {&CommandFacade::BeginMeasure, "命令_测量"},
      {&CommandFacade::BeginCopy, "复制"},
      {&CommandFacade::BeginPaste, "粘贴"},
      {&CommandFacade::BeginCut, "剪切"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.opened);
    test.begin(facade_);
    EXPECT_EQ(gCommandController.GetCommandName(), test.opened);
    EXPECT_EQ(facade_.IsIdle(), 0);
    // A second command is refused while one is open.
    facade_.BeginTrack();
    EXPECT_EQ(gCommandController.GetCommandName(), test.opened);
    // The close has to succeed in one call, or the next row's Begin would be refused.
    gCommandController.CloseCommand(1, 0, "", 0);
    EXPECT_EQ(facade_.IsIdle(), 1);
  }
}

TEST_F(CommandFacadeTest, LengthSettersBoundTheValueBeforeConvertingTheUnit) {
  facade_.SetCursorStep(0.0005f, "mil", 1);
  EXPECT_NEAR(gSettings.cursor.step, 0.001, 1e-9);
  // The bound comes first: 0.0005 is raised to 0.001 and then divided by 0.0254, giving about
  // 0.0394 mil. Converting first would give about 0.0197, which is above the bound and would stay.
  facade_.SetCursorStep(0.0005f, "mm", 1);
  EXPECT_NEAR(gSettings.cursor.step, 0.001 / 0.0254, 1e-6);
  // 0.254 / 0.0254 = 10 mil.
  facade_.SetCursorStep(0.254f, "mm", 1);
  EXPECT_NEAR(gSettings.cursor.step, 10.0, 1e-5);
  facade_.SetCursorStep(0.254f, "MM", 1);  // only "mm" converts
  EXPECT_NEAR(gSettings.cursor.step, 0.254, 1e-6);
  // With the last argument 0 the value is stored as given, whatever unit is named.
  facade_.SetCursorStep(0.254f, "mm", 0);
  EXPECT_NEAR(gSettings.cursor.step, 0.254, 1e-6);

  facade_.SetTrackWidth(0.0f, "mil", 0);
  EXPECT_NEAR(gSettings.elementDefaults.lineWidth, 0.001, 1e-9);
  // Zero becomes 0.001 here too, but the limit for raising a value is much lower than for the
  // cursor step, as the 0.0005 below shows.
  facade_.SetSnapDistance(0.0f, "mil", 0);
  EXPECT_NEAR(gSettings.snap.distance, 0.001, 1e-9);
  facade_.SetSnapDistance(0.0005f, "mil", 0);  // above 1e-7 stays
  EXPECT_NEAR(gSettings.snap.distance, 0.0005, 1e-9);

  gSettings.grid.size = 100.0f;
  // The grid size is refused, not raised: the call answers 0 and the old size stays.
  EXPECT_EQ(facade_.SetGridSize(0.0, "mil", 0), 0);
  EXPECT_EQ(gSettings.grid.size, 100.0f);
  // 2.54 / 0.0254 = 100 mil.
  EXPECT_EQ(facade_.SetGridSize(2.54, "mm", 1), 1);
  EXPECT_FLOAT_EQ(gSettings.grid.size, 100.0f);
}

TEST_F(CommandFacadeTest, ChoiceSettersRefuseValuesTheyDoNotKnow) {
  gSettings.unit = "mil";
  // Unit names are matched by exact case, and a refused one leaves the current unit in place.
  EXPECT_EQ(facade_.SetUnit("MM"), 0);
  EXPECT_EQ(facade_.GetUnit(), "mil");
  EXPECT_EQ(facade_.SetUnit("mm"), 1);
  EXPECT_EQ(facade_.GetUnit(), "mm");
  EXPECT_EQ(facade_.SetCursorType(3), 0);
  EXPECT_EQ(facade_.SetCursorType(1), 1);
  EXPECT_EQ(gSettings.cursor.style, 1);
  EXPECT_EQ(facade_.SetGridType(2), 0);
  EXPECT_EQ(facade_.SetGridType(0), 1);
  EXPECT_EQ(gSettings.grid.type, 0);
}

TEST_F(CommandFacadeTest, ResetWritesTheDefaultsAndKeepsTheRest) {
  // These three fields get values that would be lost if the reset replaced the whole settings
  // record instead of writing chosen fields.
  gSettings.elementDefaults.pad.holeShape = 2;
  gSettings.transparency = 77;
  gSettings.elementDefaults.text.layer = 21;
  facade_.ResetSettingsToDefaults();
  const ElementDefaults& d = gSettings.elementDefaults;
  EXPECT_EQ(gSettings.cursor.style, 2);
  EXPECT_EQ(gSettings.cursor.step, 1.0);
  EXPECT_EQ(gSettings.grid.size, 100.0f);
  EXPECT_EQ(gSettings.snap.distance, 3.0);
  EXPECT_EQ(gSettings.unit, "mil");
  EXPECT_EQ(d.pad.mid.shape, "1");
  EXPECT_EQ(d.pad.top.xSize, 40.0);
  EXPECT_EQ(d.pad.layer, 34);
  EXPECT_EQ(d.via.endLayer, 16);
  EXPECT_EQ(d.component.designatorText.text, "R1");
  EXPECT_EQ(d.component.designatorText.layer, 17);
  EXPECT_EQ(d.component.designatorText.strokeWidth, 10.0);
  EXPECT_EQ(d.component.designatorText.height, 60.0);
  EXPECT_EQ(d.component.designatorText.fontKind, 1);
  EXPECT_EQ(d.component.commentText.text, "");
  EXPECT_EQ(d.component.side, 1);
  EXPECT_EQ(gSettings.underlayDefaultOrigin.x, 50000.0);
  // Untouched fields keep their values; the text's own layer too.
  EXPECT_EQ(d.pad.holeShape, 2);
  EXPECT_EQ(gSettings.transparency, 77);
  EXPECT_EQ(d.text.layer, 21);
}

TEST_F(CommandFacadeTest, CloseDocumentEmptiesBoardNetsAndPictures) {
  gNetTable.Clear();
  gNetTable.AddNet("GND");
  gNetTable.AddNet("VCC");
  gPictureResolutions.push_back("/scans/top.bmp");
  // The id counter stands as if 40 elements had been numbered; closing the document has to take it
  // back to 0.
  gBoard.lastId = 40;
  facade_.CloseDocument();
  EXPECT_EQ(gBoard.lastId, 0);
  EXPECT_EQ(facade_.NetCount(), 0);
  EXPECT_TRUE(gPictureResolutions.empty());
  // The first net after the close gets id 1 and not 3, so numbering starts over. Id 0 is the
  // answer for "No Net".
  gNetTable.AddNet("GND");
  EXPECT_EQ(facade_.NetIdByName("GND"), 1);
  EXPECT_EQ(facade_.NetIdByName("No Net"), 0);
  gNetTable.Clear();
}

TEST_F(CommandFacadeTest, TabAndThePromptComeFromTheOpenCommand) {
  facade_.BeginPad();
  // Opening the command logged its own entries, which would otherwise stand before those of the
  // Tab key.
  log_.clear();
  facade_.SendTabKey();
  // The pad dialog shows the cursor: the tool is handed it first.
  EXPECT_EQ(log_, (std::vector<std::string>{"T1: Move 0", "T1: Prompt", "T1: Key 9 0", "T1: Prompt"}));
  EXPECT_EQ(facade_.GetCommandPrompt(), gCommandController.GetPrompt());
  EXPECT_FALSE(facade_.GetCommandPrompt().empty());
}

TEST_F(CommandFacadeTest, BoardAndTableForwardsAnswerAsTheirTargets) {
  gBoard.ClearBoard();
  for (BoardLayer& layer : gBoard.layers) layer = BoardLayer{};
  InitLayerTable();
  gNetTable.Clear();
  gNetTable.AddNet("GND");
  test::AddBoardTrack(Point{0, 0}, Point{100, 0});
  test::AddBoardComponent("U7", Point{500, 500});
  // Set after the elements are added, so the row below expects 1 whatever adding them did to the
  // flag.
  gBoard.modified = 1;
  std::vector<std::int32_t> ids;
  facade_.ListComponentIds(ids);
  ASSERT_EQ(ids.size(), 1u);
  std::vector<NetEntry> nets;
  facade_.CopyNetList(nets);
  // Rows check the facade either against a direct call to its target or against a fixed value.
  // Texts are compared inside the row, with 1 for equal, because the table holds integers.
  const struct {
    const char* what;
    std::int64_t got;
    std::int64_t expected;
  } cases[] = {
      {"NetCount", facade_.NetCount(), gNetTable.Count()},
      {"net list", static_cast<std::int64_t>(nets.size()), 1},
      {"IsBoardModified", facade_.IsBoardModified(), 1},
      {"CurrentLayer", facade_.CurrentLayer(), CurrentLayer()},
      {"IsLayerDrawable", facade_.IsLayerDrawable(1), IsLayerDrawable(1)},
      {"GetReservedFlag1", facade_.GetReservedFlag1(), 0},
      {"GetReservedFlag2", facade_.GetReservedFlag2(), 0},
      {"label", facade_.GetComponentLabelById(ids[0]) == gBoard.GetComponentLabelById(ids[0]), 1},
      {"LayerName", facade_.LayerName(16) == LayerName(16), 1},
      {"UnderlayStatusText", facade_.UnderlayStatusText() == gBoard.GetUnderlayStatusText(), 1},
  };
  for (const auto& test : cases) EXPECT_EQ(test.got, test.expected) << test.what;

  facade_.SelectAll();
  // The track and the component count as one each; the component's parts are not counted on top.
  EXPECT_EQ(gBoard.CountSelected(1), 2);
  facade_.ClearSelection();
  EXPECT_EQ(gBoard.CountSelected(1), 0);
  facade_.SelectAll();
  facade_.DeleteSelection();
  // A count of 0 would also follow from merely clearing the selection, so the component list is
  // read again to show that the element itself is gone.
  EXPECT_EQ(gBoard.CountSelected(1), 0);
  ids.clear();
  facade_.ListComponentIds(ids);
  EXPECT_TRUE(ids.empty());
  facade_.SwitchLayer(16);
  EXPECT_EQ(facade_.CurrentLayer(), 16);
  gNetTable.Clear();
}

}  // namespace
}  // namespace drelk
