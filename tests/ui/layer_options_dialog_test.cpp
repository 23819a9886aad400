/*
 * Drives the layer options window through scripted clicks and typing, then checks what reached the
 * global settings, the layer table, the current layer, the board and the painted pixels. A test
 * queues a script first and opens the window second; the script has been played by the time the
 * opening call returns, so the expectations follow directly. Control states are copied into locals
 * inside the script, while the form is at hand. The settings, layer table, current layer and board
 * are globals shared with the dialog code, so the fixture pins the values the tests depend on, and
 * some tests reset more between passes.
 */
#include "ui/layer_options_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/layer_tabs_seam.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "interaction/main_window_seam.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/scripted_forms.h"
#include "ui/main_window_services.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

// Layer numbers count from 1 and the table from 0, so layer 16 is entry 15. Passing 0 would wrap
// to a huge index, so n must be at least 1.
LayerRecord& Layer(int n) { return gLayerTable[static_cast<std::size_t>(n - 1)]; }

// Adds pinned settings, scripted input and a counting layer tabs callback to the drawing board
// fixture. The globals it writes are the ones the dialog reads when it opens, so a test changes
// them before it opens the window.
class LayerOptionsDialogTest : public test::DrawingBoardTest {
 protected:
  // The base set-up runs first, so the values pinned here are the ones that stand when a test
  // begins.
  void SetUp() override {
    DrawingBoardTest::SetUp();
    gSettings.unit = "mil";
    // Has more decimals than the box shows (12.3457), so writing the shown text back over the
    // stored number would be noticed.
    gSettings.cursor.step = 12.34567;
    // The whole snap record is reset before the distance is set; the other way round the reset
    // would wipe the 5.0.
    gSettings.snap = SnapSettings{};
    gSettings.snap.distance = 5.0;
    gSettings.elementDefaults.adjustStep = 1.0;
    gSettings.elementDefaults.rotationAngle = 90.0;
    gSettings.transparency = 180;
    // The callback captures this fixture, and the one it replaces is kept so that TearDown can put
    // it back.
    previousTabs_ = InstallLayerTabsRebuilder([this] { ++tabRebuilds; });
  }
  void TearDown() override {
    // Has to happen before the fixture goes away, or the installed callback would count into a
    // destroyed object.
    InstallLayerTabsRebuilder(previousTabs_);
    DrawingBoardTest::TearDown();
  }

  // Opens the window, plays the script, and leaves through OK.
  void RunAndConfirm(const std::function<void(FormDriver&)>& edit) {
    // The script holds edit by reference. That works because the window is opened, and the script
    // played, before this method returns.
    user.Queue([&](FormDriver& driver) {
      edit(driver);
      driver.Click("按钮确定");
    });
    ShowLayerOptionsDialogWindow();
  }

  // Plays queued scripts on the forms that open and lists those forms in shown.
  ScriptedForms user;
  // Stands in for message and colour questions: QueueColour supplies the answer to a coming colour
  // question, and asked() lists the messages put to the user.
  ScriptedQuestions questions;
  // Counts calls to the installed callback; tests read it to tell an applied change from a
  // discarded one.
  int tabRebuilds = 0;

 private:
  std::function<void()> previousTabs_;
};

// The flags start out opposite to what is expected, so a script that never ran fails the test
// instead of passing by accident.
TEST_F(LayerOptionsDialogTest, OpensNarrowWithTheLayersAndSettingsShown) {
  gSettings.grid.shown = 0;
  gSettings.display.arcOutline = 1;
  // Hidden and outline are both set for vias on purpose, to see which one the page ticks.
  gSettings.display.viaHidden = 1;
  gSettings.display.viaOutline = 1;
  gSettings.cursor.style = 2;
  std::string caption, step, snap, angle, style, alpha, bottomCaption;
  int width = 0;
  bool snapEnabled = true, gridEnabled = true, gridHidden = false, scrollShown = true, topTicked = false;
  bool arcOutline = false, viaHidden = false, trackSolid = false, mechTicked = true, okEnabled = false;
  std::uint32_t topColour = 0;
  user.Queue([&](FormDriver& d) {
    Form& f = d.form();
    caption = f.Caption();
    width = f.ClientWidth();
    okEnabled = f.IsEnabled("按钮确定");
    topTicked = f.IsChecked("选择框顶层");
    topColour = f.Colour("颜色顶层");
    // The rows from the first mid layer down to the bottom layer are found through this array, not
    // by fixed names. With no mid layer in use, entry 0 is the bottom layer.
    bottomCaption = f.Text(gLayerPageCheckBoxes[0].name);
    scrollShown = f.IsControlVisible("纵向滚动条1");
    mechTicked = f.IsChecked("选择框机械层1");
    step = d.Text("组合框光标步长");
    snap = d.Text("组合框捕捉");
    snapEnabled = f.IsEnabled("组合框捕捉");
    gridHidden = f.IsChecked("单选框格子隐藏");
    gridEnabled = f.IsEnabled("组合框格子");
    angle = d.Text("组合框旋转");
    style = d.Text("组合框光标样式");
    alpha = d.Text("组合框透明度");
    trackSolid = f.IsChecked("单选框线实");
    arcOutline = f.IsChecked("单选框弧廓");
    viaHidden = f.IsChecked("单选框过隐");
  });
  ShowLayerOptionsDialogWindow();
  EXPECT_EQ(caption, "图层选项");
  EXPECT_EQ(width, 570);
  EXPECT_TRUE(okEnabled);
  EXPECT_TRUE(topTicked);
  EXPECT_EQ(topColour, LayerColor(1));
  // Counts the mid layer rows only: it is 0 here although entry 0 exists. The bottom layer's row
  // therefore sits at the index equal to this count.
  EXPECT_EQ(gLayerPageRowCount, 0);  // no mid layer in use on a fresh board
  EXPECT_EQ(gLayerPageCheckBoxes[0].layer, 16);
  EXPECT_EQ(bottomCaption, "底层");
  EXPECT_FALSE(scrollShown);
  EXPECT_FALSE(mechTicked);
  // 12.34567 rounded to four decimals, with the unit appended.
  EXPECT_EQ(step, "12.3457mil");
  EXPECT_EQ(snap, "5mil");
  EXPECT_FALSE(snapEnabled);
  EXPECT_TRUE(gridHidden);
  EXPECT_FALSE(gridEnabled);
  EXPECT_EQ(angle, "90");
  EXPECT_EQ(style, "全屏");
  EXPECT_EQ(alpha, "180");
  EXPECT_TRUE(trackSolid);
  EXPECT_TRUE(arcOutline);
  EXPECT_TRUE(viaHidden);  // hidden wins over outline
}

// Typing 12.3457mil gives just what the box already showed, so the stored 12.34567 survives.
// 0.1mil is the smallest size accepted, and 0.5mm shows that a unit other than the current one is
// converted.
TEST_F(LayerOptionsDialogTest, AShownLengthReplacesTheStoredOneOnlyWhenItDiffersAtFourDecimals) {
  struct Case {
    const char* typed;  // nullptr: the box is left alone
    double stored;
  } cases[] = {{nullptr, 12.34567}, {"12.3457mil", 12.34567}, {"0.1mil", 0.1}, {"0.5mm", ParseLengthText("0.5mm")}};
  for (const Case& c : cases) {
    // Put back for each case, since the case before may have stored its own step.
    gSettings.cursor.step = 12.34567;
    RunAndConfirm([&](FormDriver& d) {
      d.ClickTab("选择夹1", 1);
      if (c.typed) d.Retype("组合框光标步长", c.typed);
    });
    EXPECT_DOUBLE_EQ(gSettings.cursor.step, c.stored) << (c.typed ? c.typed : "untouched");
  }
}

// At four decimals 12.34567 mil is 0.3136 mm, which would read back as about 12.3465 mil. Opening
// the window and pressing OK must not let lengths drift like that.
TEST_F(LayerOptionsDialogTest, InMillimetresAnUntouchedLengthKeepsItsStoredValue) {
  gSettings.unit = "mm";
  gSettings.grid.shown = 1;
  gSettings.grid.size = 12.34567f;
  // Snap is on, as the grid is above, so that OK takes these boxes; a box that is switched off is
  // skipped and would prove nothing.
  gSettings.snap.enabled = 1;
  gSettings.snap.distance = 7.77777;
  gSettings.elementDefaults.adjustStep = 3.33333;
  gSettings.elementDefaults.zeroHoleThreshold = 9.87654;
  gSettings.elementDefaults.viaHoleWarnThreshold = 11.11111;
  const SettingsRecord before = gSettings;
  RunAndConfirm([](FormDriver&) {});
  // Exact comparison is intended: the stored number has to be left alone, not recomputed to
  // something close.
  EXPECT_EQ(gSettings.cursor.step, before.cursor.step);
  EXPECT_EQ(gSettings.grid.size, before.grid.size);
  EXPECT_EQ(gSettings.snap.distance, before.snap.distance);
  EXPECT_EQ(gSettings.elementDefaults.adjustStep, before.elementDefaults.adjustStep);
  EXPECT_EQ(gSettings.elementDefaults.zeroHoleThreshold, before.elementDefaults.zeroHoleThreshold);
  EXPECT_EQ(gSettings.elementDefaults.viaHoleWarnThreshold, before.elementDefaults.viaHoleWarnThreshold);
  // An edited millimetre text is still taken.
  RunAndConfirm([](FormDriver& d) {
    d.ClickTab("选择夹1", 1);
    d.Retype("组合框光标步长", "0.254mm");
  });
  // 0.254 mm divided by 0.0254 mm per mil is 10 mil; the tolerance allows for rounding in the
  // conversion.
  EXPECT_NEAR(gSettings.cursor.step, 10.0, 1e-9);
}

TEST_F(LayerOptionsDialogTest, ALengthThatIsNoLengthKeepsTheWindowOpenAndChangesNothing) {
  // The snap and grid boxes are read only while their options are on, so both are switched on
  // before bad text is tried in them.
  gSettings.snap.enabled = 1;
  gSettings.grid.shown = 1;
  // Not a number, negative, too large in either unit (2540 mm is 100000 mil), and empty.
  const std::vector<const char*> noLength = {"abc", "-5mil", "100000mil", "2540mm", ""};
  // The steps, the snap distance and the grid need a size: nothing, or less
  // than 0.1 mil, is no step and no grid.
  std::vector<const char*> noSize = noLength;
  // Zero with and without a unit, and values under 0.1 mil, one in exponent form and one with the
  // unit in capitals.
  for (const char* nothing : {"0", "0mm", "1e-9", "0.00001mil", "0.05MIL"}) noSize.push_back(nothing);
  // The hole threshold gets the shorter list because zero is a valid threshold, while a step, snap
  // distance or grid of zero is not.
  const std::pair<const char*, const std::vector<const char*>*> boxes[] = {
      {"组合框光标步长", &noSize}, {"组合框微调", &noSize}, {"组合框捕捉", &noSize},
      {"组合框格子", &noSize},     {"组合框孔径清零", &noLength}};
  for (const auto& entry : boxes) {
    const char* box = entry.first;
    for (const char* text : *entry.second) {
      const std::size_t askedBefore = questions.asked().size();
      const SettingsRecord before = gSettings;
      bool openAfterOk = false;
      user.Queue([&](FormDriver& d) {
        d.ClickTab("选择夹1", 1);
        d.Retype(box, text);
        // A valid edit next to the bad one. It must not be stored either, which shows that the
        // boxes are checked before anything is applied.
        d.Retype("组合框透明度", "100");
        d.Click("按钮确定");
        // Read before the cancel click below, which closes the window that the refused OK left
        // open.
        openAfterOk = d.form().IsOpen();
        d.Click("按钮取消");
      });
      ShowLayerOptionsDialogWindow();
      EXPECT_TRUE(openAfterOk) << box << " " << text;
      // Stops the test here if no new message came, as the next check would otherwise read an
      // older one.
      ASSERT_EQ(questions.asked().size(), askedBefore + 1) << box << " " << text;
      EXPECT_EQ(questions.asked().back().text, "输入的数值不正确！");
      EXPECT_EQ(gSettings.cursor.step, before.cursor.step);
      EXPECT_EQ(gSettings.transparency, before.transparency) << "nothing is applied";
    }
  }
  // A box that is not taken is not looked at: snap switched off.
  const std::size_t askedBefore = questions.asked().size();
  RunAndConfirm([](FormDriver& d) {
    d.ClickTab("选择夹1", 1);
    // Typed while snap is still on, because the click that follows switches snap off and disables
    // the box.
    d.Retype("组合框捕捉", "abc");
    d.Click("选择框捕捉");
  });
  EXPECT_EQ(gSettings.snap.enabled, 0);
  EXPECT_EQ(questions.asked().size(), askedBefore);
}

TEST_F(LayerOptionsDialogTest, OkTakesTheOptionPage) {
  std::string alphaShown;
  user.Queue([&](FormDriver& d) {
    d.ClickTab("选择夹1", 1);
    d.Click("选择框捕捉");
    // No unit is typed, so the number is taken in the current unit, mil.
    d.Retype("组合框捕捉", "0.5");
    d.Click("单选框格子点型");
    d.Retype("组合框格子", "25mil");
    d.ChooseItem("组合框光标样式", 1);
    // Angles are kept to three decimals: 45.12345 is stored as 45.123.
    d.Retype("组合框旋转", "45.12345");
    // Sets the outline look in one go, tracks included. The text choice comes after it, so text
    // ends up hidden while tracks stay in outline.
    d.Click("按钮轮廓");
    d.Click("单选框字隐");
    d.Click("选择框孔径清零");
    d.Retype("组合框孔径清零", "0mil");
    // Above the range, and unlike a bad length it is not refused: it is cut to 255 and the window
    // closes.
    d.Retype("组合框透明度", "300");
    d.Click("选择框锁定轴");
    d.Click("选择框自添网络");
    d.Click("选择框单层显示");
    d.Click("按钮确定");
    // Read after OK, to show that the box is rewritten with the value that was really stored.
    alphaShown = d.Text("组合框透明度");
  });
  ShowLayerOptionsDialogWindow();
  const SettingsRecord& s = gSettings;
  EXPECT_EQ(s.snap.enabled, 1);
  EXPECT_DOUBLE_EQ(s.snap.distance, 0.5);
  EXPECT_EQ(s.grid.shown, 1);
  EXPECT_EQ(s.grid.type, 0);
  EXPECT_FLOAT_EQ(s.grid.size, 25.0f);
  EXPECT_EQ(s.cursor.style, 1);
  EXPECT_DOUBLE_EQ(s.elementDefaults.rotationAngle, 45.123);
  EXPECT_EQ(s.display.trackOutline, 1);
  EXPECT_EQ(s.display.trackHidden, 0);
  EXPECT_EQ(s.display.textHidden, 1);
  EXPECT_EQ(s.elementDefaults.zeroSmallHoles, 1);
  EXPECT_DOUBLE_EQ(s.elementDefaults.zeroHoleThreshold, 0.0);  // no minimum for thresholds
  EXPECT_EQ(s.transparency, 255);
  EXPECT_EQ(alphaShown, "255");
  EXPECT_EQ(s.cursor.axisLock, 1);
  EXPECT_EQ(s.autoAddNet, 1);
  EXPECT_EQ(s.display.singleLayer, 1);
  EXPECT_EQ(tabRebuilds, 1);
}

// Much the same edits are made twice, first left through cancel and then through OK, so the
// difference comes from the button alone.
TEST_F(LayerOptionsDialogTest, CancelDiscardsTheEditsAndOkAppliesColoursAndVisibility) {
  const std::uint32_t oldColour = LayerColor(17);
  user.Queue([&](FormDriver& d) {
    // The answer is queued before the click, because clicking the colour box is what asks for it.
    questions.QueueColour(0x123456);
    d.Click("颜色顶层丝印");
    d.Click("选择框顶层丝印");
    d.ClickTab("选择夹1", 1);
    d.Retype("组合框光标步长", "50mil");
    d.Click("按钮取消");
  });
  ShowLayerOptionsDialogWindow();
  EXPECT_EQ(LayerColor(17), oldColour);
  EXPECT_EQ(Layer(17).visible, 1);
  EXPECT_DOUBLE_EQ(gSettings.cursor.step, 12.34567);
  EXPECT_EQ(tabRebuilds, 0);

  RunAndConfirm([&](FormDriver& d) {
    questions.QueueColour(0x123456);
    d.Click("颜色顶层丝印");
    d.Click("选择框顶层丝印");
    questions.QueueColour(0x00FF00);
    d.Click(gLayerPageColorBoxes[0].name);  // the bottom layer's row
    // Mechanical layer 2 is layer 30. It starts hidden, so one click ticks it, whereas the click
    // on layer 17's box unticks it.
    d.Click("选择框机械层2");
  });
  EXPECT_EQ(LayerColor(17), 0x123456u);
  EXPECT_EQ(Layer(17).visible, 0);
  EXPECT_EQ(LayerColor(16), 0x00FF00u);
  EXPECT_EQ(Layer(30).visible, 1);
}

// What an import puts on the paste layers is shown, hidden and coloured from
// their own rows, as the other layers are.
TEST_F(LayerOptionsDialogTest, ThePasteLayersRowsShowHideAndColourWhatLiesOnThem) {
  ShowBoardFrom(0.0, 400.0, 600.0);  // one pixel per mil
  // Grid marks could fall on the pixel read below, so the grid is off.
  gSettings.grid.shown = 0;
  struct Row {
    int layer;
    const char* check;
    const char* colour;
  };
  for (const Row& row : {Row{19, "选择框顶层锡膏", "颜色顶层锡膏"}, Row{20, "选择框底层锡膏", "颜色底层锡膏"}}) {
    SCOPED_TRACE(row.check);
    gBoard.ClearBoard();
    Fill fill;
    // Spans 200 to 400 by 100 to 300, so its middle is 300, 200, the point where the pixel is
    // read.
    ASSERT_EQ(fill.SetUp({200, 100}, {400, 300}, 0, row.layer), 1);
    gBoard.AddElement(fill);
    Layer(row.layer).visible = 0;
    RepaintView(0, PixelRect{});
    // Black while the layer is hidden. This baseline makes the later colour proof that the row
    // brought the fill into view.
    ASSERT_EQ(gOutputCanvas.ReadPixel(300, 200), 0x000000u);
    std::string caption;
    bool ticked = true;
    RunAndConfirm([&](FormDriver& d) {
      caption = d.form().Text(row.check);
      ticked = d.form().IsChecked(row.check);
      questions.QueueColour(0x2040A0);
      d.Click(row.colour);
      d.Click(row.check);
    });
    // These rows carry the same captions as the signal layers, so only the control names tell them
    // apart.
    EXPECT_EQ(caption, row.layer == 19 ? "顶层" : "底层");
    EXPECT_FALSE(ticked);
    EXPECT_EQ(Layer(row.layer).visible, 1);
    EXPECT_EQ(LayerColor(row.layer), 0x2040A0u);
    // The test does not repaint after closing the window; OK has to redraw the view itself.
    EXPECT_EQ(gOutputCanvas.ReadPixel(300, 200), 0x2040A0u);
    // A second visit checks that the row now opens ticked and that unticking it takes the fill off
    // the canvas again.
    RunAndConfirm([&](FormDriver& d) {
      ticked = d.form().IsChecked(row.check);
      d.Click(row.check);
    });
    EXPECT_TRUE(ticked);
    EXPECT_EQ(Layer(row.layer).visible, 0);
    EXPECT_EQ(gOutputCanvas.ReadPixel(300, 200), 0x000000u);
  }
}

// Layer 3 is a mid layer in use and is hidden like the bottom layer, so a button that ticked too
// much would show them.
TEST_F(LayerOptionsDialogTest, SelectAndCloseAllLayersLeaveMidLayersBottomAndMechanicalAlone) {
  EnableLayer(3);
  Layer(3).visible = 0;
  Layer(16).visible = 0;
  RunAndConfirm([](FormDriver& d) { d.Click("按钮选择所有层"); });
  for (int layer : {1, 17, 18, 21, 22, 28, 34, 35, 36}) EXPECT_EQ(Layer(layer).visible, 1) << layer;
  for (int layer : {3, 16, 29, 30, 31, 32}) EXPECT_EQ(Layer(layer).visible, 0) << layer;

  RunAndConfirm([](FormDriver& d) {
    d.Click("按钮关闭所有层");
    // Entry 0 is now layer 3, so the bottom layer has moved to entry 1. It is still hidden from
    // the first pass, and one click shows it.
    d.Click(gLayerPageCheckBoxes[1].name);  // the bottom row, so a drawable layer is left
  });
  for (int layer : {1, 17, 18, 21, 22, 28, 34, 35, 36}) EXPECT_EQ(Layer(layer).visible, 0) << layer;
  EXPECT_EQ(Layer(16).visible, 1);
}

// With the top layer hidden, the bottom layer is the next visible layer to draw on. When none is
// left visible, layer 1 is shown again and made current, so there is always a layer for new
// elements.
TEST_F(LayerOptionsDialogTest, HidingTheCurrentLayerMakesTheFirstDrawableOneCurrent) {
  gCurrentLayer = 1;
  RunAndConfirm([](FormDriver& d) { d.Click("选择框顶层"); });
  EXPECT_EQ(gCurrentLayer, 16);

  RunAndConfirm([](FormDriver& d) {
    d.Click("按钮关闭所有层");
    // Sets the state directly, so the row ends up unticked whatever it was before.
    d.form().SetChecked(gLayerPageCheckBoxes[0].name, false);  // the bottom layer
  });
  EXPECT_EQ(gCurrentLayer, 1);
  EXPECT_EQ(Layer(1).visible, 1);
}

// The same button first opens the side page and then confirms the choice. The layer is added at
// that confirmation, not at OK, which is why leaving through cancel does not undo it.
TEST_F(LayerOptionsDialogTest, MidLayersAddedOnTheSidePageStayAfterCancel) {
  int wideWidth = 0, rowsAfterAdd = 0;
  bool okWhileWide = true, okAfterClose = false, addBoxEnabled = true;
  std::string caption, firstRow, buttonAfterClose;
  int buttonLeft = 0, buttonLeftAfterClose = 0;
  user.Queue([&](FormDriver& d) {
    Form& f = d.form();
    d.Click("按钮增加图层");
    wideWidth = f.ClientWidth();
    // OK stays disabled while the side page is open and comes back when that page is closed.
    okWhileWide = f.IsEnabled("按钮确定");
    caption = f.Text("按钮增加图层");
    buttonLeft = f.ControlBox("按钮增加图层").left;
    d.Click("选择框列表中间层_2");  // layer 4, mid layer 3
    d.Click("按钮增加图层");
    rowsAfterAdd = gLayerPageRowCount;
    firstRow = f.Text(gLayerPageCheckBoxes[0].name);
    // A layer already in the stack cannot be added again, so its box is disabled after the add.
    addBoxEnabled = f.IsEnabled("选择框列表中间层_2");
    d.Click("按钮取消1");
    okAfterClose = f.IsEnabled("按钮确定");
    buttonAfterClose = f.Text("按钮增加图层");
    buttonLeftAfterClose = f.ControlBox("按钮增加图层").left;
    d.Click("按钮取消");
  });
  ShowLayerOptionsDialogWindow();
  EXPECT_EQ(wideWidth, 740);
  EXPECT_FALSE(okWhileWide);
  EXPECT_EQ(caption, "确定加层");
  EXPECT_EQ(buttonLeft, 580);
  EXPECT_EQ(rowsAfterAdd, 1);
  EXPECT_EQ(firstRow, "中间层3");
  EXPECT_FALSE(addBoxEnabled);
  EXPECT_TRUE(okAfterClose);
  EXPECT_EQ(buttonAfterClose, "图层>>");
  EXPECT_EQ(buttonLeftAfterClose, 490);
  EXPECT_EQ(IsLayerEnabled(4, 0), 1);
  EXPECT_EQ(Layer(4).visible, 1);
}

TEST_F(LayerOptionsDialogTest, RemovingMidLayersSparesLayersWithElementsAndTheCurrentLayerMoves) {
  // Shown alone or among the others, a removed current layer leaves new
  // elements nowhere to go.
  for (const int singleLayer : {0, 1}) {
    SCOPED_TRACE(singleLayer != 0 ? "the current layer shown alone" : "every layer shown");
    gBoard.ClearBoard();
    // Brings back the layers that the previous pass removed.
    InitLayerTable();
    gSettings.display.singleLayer = singleLayer;
    for (int layer : {2, 3, 5}) EnableLayer(layer);
    // Gives layer 3 something to hold, so it has to survive the removal although its box is ticked
    // too.
    test::AddBoardTrack({0, 0}, {100, 0}, 3);
    gCurrentLayer = 5;
    tabRebuilds = 0;
    std::string caption;
    int rowsLeft = -1;
    user.Queue([&](FormDriver& d) {
      d.Click("按钮增加图层");
      // The second tab turns the same button from adding to removing, as its caption shows.
      d.ClickTab("选择夹2", 1);
      caption = d.Text("按钮增加图层");
      // The box without a suffix is layer 2 and a suffix adds to that, so these tick layers 2, 3
      // and 5.
      for (const char* box : {"选择框列表中间层1", "选择框列表中间层1_1", "选择框列表中间层1_3"}) d.Click(box);
      d.Click("按钮增加图层");
      rowsLeft = gLayerPageRowCount;
      d.Click("按钮取消");
    });
    ShowLayerOptionsDialogWindow();
    EXPECT_EQ(caption, "确定删层");
    EXPECT_EQ(IsLayerEnabled(2, 0), 0);
    EXPECT_EQ(IsLayerEnabled(3, 0), 1);  // holds a track
    EXPECT_EQ(IsLayerEnabled(5, 0), 0);
    EXPECT_EQ(rowsLeft, 1);
    EXPECT_EQ(gCurrentLayer, 1);  // not left on a removed layer
    // Closed with 取消, the removal stays: the layer tabs show it.
    EXPECT_EQ(tabRebuilds, 1);
  }
  gSettings.display.singleLayer = 0;
  // 0 is no layer at all, and 35 is a layer outside the mid layers; both are refused.
  EXPECT_EQ(DisableLayer(0), 0);
  EXPECT_EQ(DisableLayer(35), 0);
}
// its list; the layer stays while they do, or they would no longer be drawn.
TEST_F(LayerOptionsDialogTest, AMidLayerHoldingAComponentsPartOrAViasEndIsNotRemoved) {
  for (int layer : {2, 3, 4, 5, 6}) EnableLayer(layer);
  test::ComponentLook look;
  // Lies inside the component rather than on the board by itself, so finding it means looking into
  // the component's children.
  Track inner;
  ASSERT_EQ(inner.SetUp({0, 50}, {100, 50}, 10.0, 4), 1);
  look.extraChildren.push_back(inner.Copy());
  test::AddBoardComponent("U1", {0, 0}, look);
  Via blind;
  // Runs from layer 2 to layer 6. Those two hold its ends and must stay, while 3 and 5 are only
  // passed through and may go.
  ASSERT_EQ(blind.SetUp({300, 300}, ViaRecord{40, 20, 2, 6, {}}, 1), 1);
  gBoard.AddElement(blind);

  const struct {
    int layer;
    int removed;
  } cases[] = {{4, 0}, {2, 0}, {6, 0}, {3, 1}, {5, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(DisableLayer(c.layer), c.removed) << "layer " << c.layer;
    // A removed layer reads 0 and a refused one 1, hence the subtraction.
    EXPECT_EQ(IsLayerEnabled(c.layer, 0), 1 - c.removed) << "layer " << c.layer;
  }
}

// A layer whose elements were all deleted holds nothing a person sees, draws
// or saves: it leaves the stack as an empty one does.
TEST_F(LayerOptionsDialogTest, AMidLayerWhoseElementsWereDeletedIsRemoved) {
  for (int layer : {2, 3}) EnableLayer(layer);
  test::AddBoardTrack({0, 0}, {100, 0}, 2).MarkCleared();
  test::AddBoardTrack({0, 50}, {100, 50}, 3);
  // Layer 3 has one live and one deleted track: a deleted element does not free a layer that still
  // holds a live one.
  test::AddBoardTrack({0, 90}, {100, 90}, 3).MarkCleared();
  EXPECT_EQ(DisableLayer(2), 1);
  EXPECT_EQ(IsLayerEnabled(2, 0), 0);
  EXPECT_EQ(DisableLayer(3), 0);  // one of its tracks is still there
  EXPECT_EQ(IsLayerEnabled(3, 0), 1);
}

TEST_F(LayerOptionsDialogTest, ALongSignalLayerListScrolls) {
  for (int layer = 2; layer <= 10; ++layer) EnableLayer(layer);  // ten rows with the top layer
  bool scrollShown = false;
  int maximum = 0, topAfterScroll = 1;
  user.Queue([&](FormDriver& d) {
    Form& f = d.form();
    scrollShown = f.IsControlVisible("纵向滚动条1");
    maximum = f.ScrollMaximum("纵向滚动条1");
    f.SetScrollPosition("纵向滚动条1", 10);
    topAfterScroll = f.ControlBox("图片框1").top;
  });
  ShowLayerOptionsDialogWindow();
  EXPECT_TRUE(scrollShown);
  // 24 + 240 + 24 is 288, less 250 leaves a maximum of 38.
  EXPECT_EQ(maximum, 24 + 24 * 10 + 24 - 250);
  // Scrolling moves the picture box up by the scroll position, so position 10 puts its top at -10.
  EXPECT_EQ(topAfterScroll, -10);
}

TEST_F(LayerOptionsDialogTest, ButtonsAndBoxesFollowThePageSnapAndGridChoices) {
  gSettings.grid.shown = 1;
  bool layerButtonsOnOptions = true, layerButtonsBack = false, snapOn = false, snapOff = true;
  bool gridOff = true, gridOn = false;
  user.Queue([&](FormDriver& d) {
    Form& f = d.form();
    d.ClickTab("选择夹1", 1);
    // Joined with or, so a single button still visible on the options page fails the test.
    layerButtonsOnOptions = f.IsControlVisible("按钮选择所有层") || f.IsControlVisible("按钮关闭所有层") ||
                            f.IsControlVisible("按钮选择使用层") || f.IsControlVisible("按钮增加图层");
    d.Click("选择框捕捉");
    snapOn = f.IsEnabled("组合框捕捉");
    d.Click("选择框捕捉");
    snapOff = f.IsEnabled("组合框捕捉");
    d.Click("单选框格子隐藏");
    gridOff = f.IsEnabled("组合框格子");
    // Picking a grid style also has to untick the hidden choice and enable the size box again.
    d.Click("单选框格子点型");
    gridOn = f.IsEnabled("组合框格子") && !f.IsChecked("单选框格子隐藏");
    d.ClickTab("选择夹1", 0);
    layerButtonsBack = f.IsControlVisible("按钮选择所有层") && f.IsControlVisible("按钮增加图层");
    d.CloseBox();
  });
  ShowLayerOptionsDialogWindow();
  EXPECT_FALSE(layerButtonsOnOptions);
  EXPECT_TRUE(layerButtonsBack);
  EXPECT_TRUE(snapOn);
  EXPECT_FALSE(snapOff);
  EXPECT_FALSE(gridOff);
  EXPECT_TRUE(gridOn);
  // The dotted style, stored as 0, was picked in the script, so a 1 here means that edit was
  // dropped.
  EXPECT_EQ(gSettings.grid.type, 1);  // the close box applies nothing
  EXPECT_EQ(tabRebuilds, 0);
}

// No script is queued; the check is only that the call through the installed services opens the
// right form.
TEST_F(LayerOptionsDialogTest, TheIdleKeyLOpensTheWindowThroughTheMainWindowSeam) {
  MainWindowWindows windows;
  MainWindowServices* previous = InstallMainWindowServices(&windows);
  MainWindowInstalled().ShowLayerOptionsDialog();
  // Restored before the assertions, so a failed one cannot leave the global pointing at the local
  // services object.
  InstallMainWindowServices(previous);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].name, "LayerOptionsDialog");
}

}  // namespace
}  // namespace drelk
