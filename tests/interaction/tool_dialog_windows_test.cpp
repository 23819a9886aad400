/*
 * Opens the line settings, merge nets and edit operation windows and lets queued scripts act as
 * the user. Each script is queued first and runs while the Show call is on the stack; a window
 * still open at its end is closed as by its close box. Scripts copy what they see into locals, and
 * the checks follow after the window has gone. Results come back through the global settings, the
 * return value or both, and message boxes are answered and recorded by ScriptedQuestions.
 */
#include "interaction/tool_dialog_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "interaction/tool_dialogs.h"
#include "platform/scripted_questions.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

// The real tool dialogs behind their seam, on a real drawing board; the user
// and the message boxes scripted.
class ToolDialogWindowsTest : public test::DrawingBoardTest {
 protected:
  // The unit is set after the base fixture because texts without a unit are read in it.
  void SetUp() override {
    DrawingBoardTest::SetUp();
    previous_ = InstallToolDialogs(&windows_);
    gSettings.unit = "mil";
  }
  // The former dialogs are put back before the fixture, and windows_ with it, is destroyed.
  void TearDown() override {
    InstallToolDialogs(previous_);
    DrawingBoardTest::TearDown();
  }

  ScriptedForms user;
  ScriptedQuestions questions;

 private:
  ToolDialogWindows windows_;
  ToolDialogs* previous_ = nullptr;
};

// --- Line settings ----------------------------------------------------------

class LineSettingsDialogTest : public ToolDialogWindowsTest {
 protected:
  // The starting values differ from those the tests type, so a value that was stored and one left
  // alone can be told apart.
  void SetUp() override {
    ToolDialogWindowsTest::SetUp();
    gSettings.elementDefaults.lineWidth = 10.0;
    gSettings.snap.distance = 3.0;
    gSettings.snap.enabled = 1;
  }
};

TEST_F(LineSettingsDialogTest, OpensWithTheSettingsShown) {
  std::string caption, width, selectedWidth, snap;
  std::vector<std::string> presets;
  bool snapEnabled = false, checked = false;
  // The script presses no button, so this test only reads the window.
  user.Queue([&](FormDriver& driver) {
    caption = driver.form().Caption();
    width = driver.Text("编辑框1");
    selectedWidth = driver.SelectedText("编辑框1");
    snap = driver.Text("组合框捕捉");
    presets = driver.ItemTexts("组合框捕捉");
    checked = driver.form().IsChecked("选择框1");
    snapEnabled = driver.form().IsEnabled("组合框捕捉");
  });
  ShowLineSettingsDialog();
  EXPECT_EQ(caption, "设置绘线属性");
  EXPECT_EQ(width, "10mil");
  EXPECT_EQ(selectedWidth, "10mil");
  EXPECT_EQ(snap, "3mil");  // not a preset, still shown
  EXPECT_EQ(presets, (std::vector<std::string>{"1mil", "5mil", "10mil", "20mil", "25mil", "50mil", "100mil",
                                               "0.025mm", "0.100mm", "0.250mm", "0.500mm", "1.000mm", "2.500mm"}));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(snapEnabled);
}

TEST_F(LineSettingsDialogTest, AMillimetrePresetIsStoredInMilWhateverTheUnit) {
  for (const char* unit : {"mil", "mm"}) {
    SCOPED_TRACE(unit);
    gSettings.unit = unit;
    user.Queue([](FormDriver& driver) {
      // Row 7 is 0.025mm, the first after the seven mil presets: 0.025 / 0.0254 = 0.98425 mil. The
      // current unit must not play a part.
      driver.ChooseItem("组合框捕捉", 7);
      driver.Retype("编辑框1", "12mil");
      driver.Click("按钮确定");
    });
    ShowLineSettingsDialog();
    EXPECT_NEAR(gSettings.snap.distance, 0.9842519685039, 1e-12);
    EXPECT_DOUBLE_EQ(gSettings.elementDefaults.lineWidth, 12.0);
  }
}

TEST_F(LineSettingsDialogTest, ATextThatIsNoLengthIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* box;
    const char* text;
  };
  // A width of nothing draws a hairline track nobody can click; a snap
  // distance of nothing catches nothing.
  for (const Case& c : {Case{"编辑框1", "abc"}, Case{"编辑框1", "-5mil"}, Case{"编辑框1", ""},
                        Case{"组合框捕捉", "abc"}, Case{"组合框捕捉", "-5mil"}, Case{"组合框捕捉", "5 mils"},
                        Case{"编辑框1", "100000mil"}, Case{"编辑框1", "0"}, Case{"编辑框1", "1e-9"},
                        Case{"编辑框1", "0.000001mm"}, Case{"组合框捕捉", "0"}, Case{"组合框捕捉", "0mm"}}) {
    SCOPED_TRACE(std::string(c.box) + " " + c.text);
    // A recorder for this case alone, so the count of one message below does not include earlier
    // cases.
    ScriptedQuestions asked;
    bool openAfterOk = false;
    user.Queue([&](FormDriver& driver) {
      driver.Retype(c.box, c.text);
      // Also unticks snapping. A refused OK must store none of the changes, and the distance is
      // checked even while snapping is off.
      driver.Click("选择框1");
      driver.Click("按钮确定");
      openAfterOk = driver.form().IsOpen();
      // The refused window is still open, and Cancel closes it without storing anything.
      driver.Click("按钮取消");
    });
    ShowLineSettingsDialog();
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(asked.asked().size(), 1u);
    EXPECT_EQ(asked.asked()[0].text, "输入的数值不正确！");
    EXPECT_DOUBLE_EQ(gSettings.elementDefaults.lineWidth, 10.0);
    EXPECT_DOUBLE_EQ(gSettings.snap.distance, 3.0);
    EXPECT_EQ(gSettings.snap.enabled, 1);
  }
}

TEST_F(LineSettingsDialogTest, EnterInABoxPressesOk) {
  // Enter is pressed in each box, but the width is typed in both rounds: OK stores the whole
  // window, not only the box with the focus.
  for (const char* box : {"编辑框1", "组合框捕捉"}) {
    // Starts as true, so the check fails if the script does not run.
    bool openAfterEnter = true;
    user.Queue([&](FormDriver& driver) {
      driver.Retype("编辑框1", "12mil");
      driver.PressEnter(box);
      openAfterEnter = driver.form().IsOpen();
      if (openAfterEnter) driver.Click("按钮取消");
    });
    ShowLineSettingsDialog();
    EXPECT_FALSE(openAfterEnter) << box;
    EXPECT_DOUBLE_EQ(gSettings.elementDefaults.lineWidth, 12.0) << box;
    // Back to 10, or the second round would find 12 already stored and prove nothing.
    gSettings.elementDefaults.lineWidth = 10.0;
  }
  // Enter on the focused Cancel button cancels.
  user.Queue([](FormDriver& driver) {
    driver.Retype("编辑框1", "15mil");
    driver.PressEnter("按钮取消");
  });
  ShowLineSettingsDialog();
  EXPECT_DOUBLE_EQ(gSettings.elementDefaults.lineWidth, 10.0);
}

TEST_F(LineSettingsDialogTest, ATenthOfAMilIsTheThinnestWidth) {
  user.Queue([](FormDriver& driver) {
    // Typed without a unit and read as mil, the current one; the limit itself is still accepted.
    driver.Retype("编辑框1", "0.1");
    driver.Click("按钮确定");
  });
  ShowLineSettingsDialog();
  EXPECT_EQ(gSettings.elementDefaults.lineWidth, 0.1);
  EXPECT_TRUE(questions.asked().empty());
}

TEST_F(LineSettingsDialogTest, UncheckingSnappingDisablesTheComboAndStillStoresItsDistance) {
  bool enabledAfterUncheck = true;
  user.Queue([&](FormDriver& driver) {
    driver.Click("选择框1");
    enabledAfterUncheck = driver.form().IsEnabled("组合框捕捉");
    driver.Click("按钮确定");
  });
  // Set after queuing but before the window opens, which is when the script runs.
  gSettings.snap.distance = 7.0;
  ShowLineSettingsDialog();
  EXPECT_FALSE(enabledAfterUncheck);
  EXPECT_EQ(gSettings.snap.enabled, 0);
  EXPECT_DOUBLE_EQ(gSettings.snap.distance, 7.0);
}

TEST_F(LineSettingsDialogTest, OnlyLayersInUseAreOfferedAndTheChosenOneBecomesCurrent) {
  for (LayerRecord& layer : gLayerTable) layer.inUse = 0;
  // Table indexes start at 0 and layer numbers at 1, so indexes 0, 15 and 16 are layers 1, 16 and
  // 17.
  gLayerTable[0].inUse = 1;
  gLayerTable[15].inUse = 1;
  gLayerTable[16].inUse = 1;
  gCurrentLayer = 2;  // not in use: nothing selected
  std::vector<std::int64_t> layers;
  int selected = 0;
  user.Queue([&](FormDriver& driver) {
    for (int i = 0; i < driver.form().ItemCount("组合框图层"); ++i)
      layers.push_back(driver.form().ItemData("组合框图层", i));
    selected = driver.form().SelectedItem("组合框图层");
    // Row 1 of the filtered list is layer 16: the choice goes by the item data, not by the row
    // number.
    driver.ChooseItem("组合框图层", 1);
    driver.Click("按钮确定");
  });
  ShowLineSettingsDialog();
  EXPECT_EQ(layers, (std::vector<std::int64_t>{1, 16, 17}));
  EXPECT_EQ(selected, kNoItem);
  EXPECT_EQ(gCurrentLayer, 16);
}

TEST_F(LineSettingsDialogTest, CancelAndTheCloseBoxStoreNothing) {
  for (bool closeBox : {false, true}) {
    user.Queue([closeBox](FormDriver& driver) {
      driver.Retype("编辑框1", "20mil");
      driver.Click("选择框1");
      if (closeBox)
        driver.CloseBox();
      else
        driver.Click("按钮取消");
    });
    ShowLineSettingsDialog();
    EXPECT_DOUBLE_EQ(gSettings.elementDefaults.lineWidth, 10.0);
    EXPECT_EQ(gSettings.snap.enabled, 1);
  }
}

// --- Merge nets -------------------------------------------------------------

class MergeNetsDialogTest : public ToolDialogWindowsTest {
 protected:
  // The ids are looked up after both nets are added, so the tests do not rely on how the table
  // numbers them.
  void SetUp() override {
    ToolDialogWindowsTest::SetUp();
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    gnd = gNetTable.FindIdByName("GND");
    vcc = gNetTable.FindIdByName("VCC");
  }
  void TearDown() override {
    gNetTable.Clear();
    ToolDialogWindowsTest::TearDown();
  }
  int gnd = 0, vcc = 0;
};

TEST_F(MergeNetsDialogTest, ListsTheKnownCandidatesAndMergesIntoTheConfirmedOne) {
  std::vector<std::string> rows;
  user.Queue([&](FormDriver& driver) {
    rows = driver.ItemTexts("列表框1");
    driver.ChooseItem("列表框1", 1);
    driver.Click("按钮1");
  });
  // 999 is no known net and gets no row. VCC is therefore row 1 although it is third in the
  // argument, and the result must follow the row's net.
  EXPECT_EQ(ShowMergeNetsDialog({gnd, 999, vcc}), vcc);
  EXPECT_EQ(rows, (std::vector<std::string>{"GND", "VCC"}));
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "您是否要将列表中的网络合并到：VCC");
  EXPECT_EQ(questions.asked()[0].style, unsigned{kMbYesNo | kMbIconQuestion});
  // The chosen id is both returned and left in the global.
  EXPECT_EQ(gMergeNetChoice, vcc);
}

TEST_F(MergeNetsDialogTest, MergingWithoutASelectionWarnsAndKeepsTheWindowOpen) {
  bool open = false;
  user.Queue([&](FormDriver& driver) {
    driver.Click("按钮1");
    open = driver.form().IsOpen();
  });
  EXPECT_EQ(ShowMergeNetsDialog({gnd, vcc}), 0);  // then closed with the close box
  EXPECT_TRUE(open);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "你还没有选择要合并的网络");
}

TEST_F(MergeNetsDialogTest, ADoubleClickAsksTheSameQuestionAndNoKeepsEverythingApart) {
  // Without a queued answer the question counts as confirmed, as in the test above; here it has to
  // be refused.
  questions.QueueAnswer(kIdNo);
  bool open = false;
  user.Queue([&](FormDriver& driver) {
    driver.DoubleClickItem("列表框1", 0);
    open = driver.form().IsOpen();
  });
  EXPECT_EQ(ShowMergeNetsDialog({gnd, vcc}), 0);
  EXPECT_TRUE(open);
  ASSERT_FALSE(questions.asked().empty());
  EXPECT_EQ(questions.asked()[0].text, "您是否要将列表中的网络合并到：GND");
}

TEST_F(MergeNetsDialogTest, GivingUpAsksFirst) {
  // One No is queued, so only the first attempt is held back; the second one is confirmed and
  // closes the window. The selected row is not returned.
  questions.QueueAnswer(kIdNo);
  bool openAfterNo = false, openAfterYes = true;
  user.Queue([&](FormDriver& driver) {
    driver.ChooseItem("列表框1", 0);
    driver.Click("按钮2");
    openAfterNo = driver.form().IsOpen();
    driver.Click("按钮2");
    openAfterYes = driver.form().IsOpen();
  });
  EXPECT_EQ(ShowMergeNetsDialog({gnd, vcc}), 0);
  EXPECT_TRUE(openAfterNo);
  EXPECT_FALSE(openAfterYes);
  ASSERT_EQ(questions.asked().size(), 2u);
  EXPECT_EQ(questions.asked()[1].text, "您确定要放弃合并吗？");
}

TEST_F(MergeNetsDialogTest, TheCloseBoxGivesNoNet) {
  user.Queue([](FormDriver& driver) {
    driver.ChooseItem("列表框1", 0);
    driver.CloseBox();
  });
  EXPECT_EQ(ShowMergeNetsDialog({gnd, vcc}), 0);
  EXPECT_TRUE(questions.asked().empty());
}

// --- Edit operation ---------------------------------------------------------

class EditOperationDialogTest : public ToolDialogWindowsTest {
 protected:
  // Every field gets a value of its own within its operation, so a box bound to the wrong field
  // shows.
  void SetUp() override {
    ToolDialogWindowsTest::SetUp();
    EditOperationSettings& settings = gSettings.editOperations;
    settings.insertCount = 3;
    settings.insertIncrement = 1;
    settings.offsetDistance = 10.0;
    settings.offsetCount = 2;
    settings.filletRadius = 20.0;
    settings.filletRadiusStep = 5.0;
  }
};

TEST_F(EditOperationDialogTest, EachOperationShowsItsCaptionLabelsAndValues) {
  struct Case {
    const char* operation;
    std::vector<std::string> shown;  // caption, 标签1, 编辑框1, 标签2, 编辑框2
    bool arrows1, arrows2;
  };
  // Only the boxes for whole numbers have arrow buttons; distances and radii carry a unit and have
  // none.
  for (const Case& c : {Case{"插入元素", {"插入元素", "插入数量", "3", "数字增量", "1"}, true, true},
                        Case{"元素偏移", {"元素偏移", "偏移距离", "10mil", "偏移数量", "2"}, false, true},
                        Case{"倒圆角", {"倒圆角", "圆角半径", "20mil", "半径增量", "5mil"}, false, false}}) {
    SCOPED_TRACE(c.operation);
    std::vector<std::string> shown;
    bool arrows1 = false, arrows2 = false;
    user.Queue([&](FormDriver& driver) {
      shown = {driver.form().Caption(), driver.Text("标签1"), driver.Text("编辑框1"), driver.Text("标签2"),
               driver.Text("编辑框2")};
      arrows1 = driver.form().HasControl("上下按钮1");
      arrows2 = driver.form().HasControl("上下按钮2");
      driver.Click("按钮取消");
    });
    EXPECT_EQ(ShowEditOperationDialog(c.operation), 0);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(arrows1, c.arrows1);
    EXPECT_EQ(arrows2, c.arrows2);
  }
}

TEST_F(EditOperationDialogTest, WholeNumberBoxesTakeDigitsAndMinusOnlyAndStoreAsTyped) {
  std::string typedCount;
  user.Queue([&](FormDriver& driver) {
    // The letter and the point are dropped as they are typed, which leaves -125. Confirming sets
    // no lower limit, so the negative count is stored.
    driver.Retype("编辑框1", "-1a2.5");
    typedCount = driver.Text("编辑框1");
    driver.Retype("编辑框2", "-4");
    driver.Click("按钮确认");
  });
  EXPECT_EQ(ShowEditOperationDialog("插入元素"), 1);
  EXPECT_EQ(typedCount, "-125");
  EXPECT_EQ(gSettings.editOperations.insertCount, -125);
  EXPECT_EQ(gSettings.editOperations.insertIncrement, -4);
}

TEST_F(EditOperationDialogTest, AnEmptyCountStoresZero) {
  user.Queue([](FormDriver& driver) {
    driver.Retype("编辑框2", "");
    driver.Click("按钮确认");
  });
  ShowEditOperationDialog("元素偏移");
  // The empty box counts as 0 and is not refused, and the untouched distance comes back as 10.
  EXPECT_EQ(gSettings.editOperations.offsetCount, 0);
  EXPECT_DOUBLE_EQ(gSettings.editOperations.offsetDistance, 10.0);
}

TEST_F(EditOperationDialogTest, TheArrowsStepACount) {
  user.Queue([](FormDriver& driver) {
    // True is the up arrow and false the down arrow: 3 becomes 4 and 1 becomes 0.
    driver.ClickArrow("上下按钮1", true);
    driver.ClickArrow("上下按钮2", false);
    driver.Click("按钮确认");
  });
  ShowEditOperationDialog("插入元素");
  EXPECT_EQ(gSettings.editOperations.insertCount, 4);
  EXPECT_EQ(gSettings.editOperations.insertIncrement, 0);
}

TEST_F(EditOperationDialogTest, AnOffsetDistanceIsReadInTheTypedOrTheCurrentUnit) {
  struct Case {
    const char* unit;
    const char* typed;
    double mil;
  };
  // A typed unit wins over the current one, and a bare number takes the current one: 0.5 mm is 0.5
  // / 0.0254 = 19.685 mil either way.
  for (const Case& c : {Case{"mil", "0.5mm", 19.68503937008}, Case{"mil", "20", 20.0}, Case{"mm", "0.5", 19.68503937008}}) {
    SCOPED_TRACE(c.typed);
    gSettings.unit = c.unit;
    user.Queue([&](FormDriver& driver) {
      driver.Retype("编辑框1", c.typed);
      driver.Click("按钮确认");
    });
    ShowEditOperationDialog("元素偏移");
    EXPECT_NEAR(gSettings.editOperations.offsetDistance, c.mil, 1e-10);
  }
}

TEST_F(EditOperationDialogTest, AnOffsetOfNothingIsRefusedAFilletRadiusOfNothingIsASharpCorner) {
  struct Case {
    const char* operation;
    const char* typed;
    bool refused;
  };
  // 1e-9 is above 0 but is refused as an offset all the same, while a radius of exactly 0 is
  // valid.
  for (const Case& c : {Case{"元素偏移", "0", true}, Case{"元素偏移", "1e-9", true}, Case{"元素偏移", "abc", true},
                        Case{"倒圆角", "-5", true}, Case{"倒圆角", "0", false}}) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.typed);
    ScriptedQuestions asked;
    // A copy of the settings, used to check that a refusal changed nothing and to undo the
    // accepted radius for the next case.
    const EditOperationSettings before = gSettings.editOperations;
    bool openAfterConfirm = false;
    user.Queue([&](FormDriver& driver) {
      driver.Retype("编辑框1", c.typed);
      driver.Click("按钮确认");
      openAfterConfirm = driver.form().IsOpen();
      // An accepted value has already closed the window, so Cancel is pressed only after a
      // refusal.
      if (openAfterConfirm) driver.Click("按钮取消");
    });
    ShowEditOperationDialog(c.operation);
    EXPECT_EQ(openAfterConfirm, c.refused);
    EXPECT_EQ(asked.asked().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(gSettings.editOperations.offsetDistance, before.offsetDistance);
      EXPECT_EQ(gSettings.editOperations.filletRadius, before.filletRadius);
    } else {
      EXPECT_EQ(gSettings.editOperations.filletRadius, 0.0);
    }
    gSettings.editOperations = before;
  }
}

TEST_F(EditOperationDialogTest, TheRadiusStepIsOnlyShown) {
  std::string selected;
  user.Queue([&](FormDriver& driver) {
    // Typing nothing still puts the focus in the box, which selects its text.
    driver.Type("编辑框2", "");
    selected = driver.SelectedText("编辑框2");  // the whole text is selected on focus
    driver.Type("编辑框2", "9");
    driver.Retype("编辑框1", "30");
    driver.Click("按钮确认");
  });
  ShowEditOperationDialog("倒圆角");
  EXPECT_EQ(selected, "5mil");
  EXPECT_DOUBLE_EQ(gSettings.editOperations.filletRadius, 30.0);
  // The 9 typed in the second box is dropped on confirming, while the radius in the first box is
  // stored.
  EXPECT_DOUBLE_EQ(gSettings.editOperations.filletRadiusStep, 5.0);
}

TEST_F(EditOperationDialogTest, CancelAndTheCloseBoxKeepTheValues) {
  for (bool closeBox : {false, true}) {
    user.Queue([closeBox](FormDriver& driver) {
      driver.Retype("编辑框1", "7");
      if (closeBox)
        driver.CloseBox();
      else
        driver.Click("按钮取消");
    });
    EXPECT_EQ(ShowEditOperationDialog("插入元素"), 0);
    EXPECT_EQ(gSettings.editOperations.insertCount, 3);
    // Either way of leaving must also keep the global flag at 0, in line with the returned 0.
    EXPECT_EQ(gEditOperationAccepted, 0);
  }
}

}  // namespace
}  // namespace drelk
