#include "ui/net_settings_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/net_table.h"
#include "interaction/main_window_seam.h"
#include "platform/scripted_questions.h"
#include "tests/support/scripted_forms.h"
#include "ui/main_window_services.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

class NetSettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    gNetTable.AddNet("CLK");
    gNetTable.currentId = 0;
  }
  void TearDown() override { gNetTable.Clear(); }

  std::vector<std::string> NetNames() const {
    std::vector<std::string> names;
    for (const NetEntry& net : gNetTable.entries) names.push_back(net.name);
    return names;
  }

  // Both buttons of the bottom row lie wholly inside the client area.
  static bool ButtonRowShown(Form& form) {
    for (const char* name : {"按钮删除", "按钮清空"}) {
      const FormBox box = form.ControlBox(name);
      if (!form.IsControlVisible(name) || box.top + box.height > form.ClientHeight()) return false;
    }
    return true;
  }

  ScriptedForms user;
  ScriptedQuestions questions;
};

TEST_F(NetSettingsDialogTest, OnlyTheAddModeHidesTheDeleteAndClearRow) {
  for (const int mode : {1, 2, 3}) {
    bool shown = false;
    user.Queue([&](FormDriver& driver) { shown = ButtonRowShown(driver.form()); });
    ShowNetSettingsDialogWindow(mode, "");
    EXPECT_EQ(shown, mode != 2) << mode;
  }
}

TEST_F(NetSettingsDialogTest, AddModeAddsNumberedNetsAndKeepsTheWindowOpen) {
  std::string caption, firstName, afterThree, button;
  std::vector<std::string> rows;
  user.Queue([&](FormDriver& driver) {
    caption = driver.form().Caption();
    button = driver.Text("按钮添加");
    firstName = driver.Text("编辑框1");
    for (int i = 0; i < 3; ++i) driver.Click("按钮添加");
    afterThree = driver.Text("编辑框1");
    rows = driver.ItemTexts("超级列表框1");
  });
  EXPECT_EQ(ShowNetSettingsDialogWindow(2, ""), 2);
  EXPECT_EQ(caption, "网络设置");
  EXPECT_EQ(button, "添 加");
  EXPECT_EQ(firstName, "Net");
  EXPECT_EQ(afterThree, "Net3");
  EXPECT_EQ(rows, (std::vector<std::string>{"No Net", "GND", "VCC", "CLK", "Net", "Net1", "Net2"}));
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC", "CLK", "Net", "Net1", "Net2"}));
}

// The board file holds the net table: a net added, as one renamed, is a
// change the save question must not let go unsaved; a name refused is none.
TEST_F(NetSettingsDialogTest, ANetAddedOrRenamedMarksTheBoardModified) {
  struct Case {
    int mode;
    const char* typed;
    int modified;
  };
  const Case cases[] = {{2, "RESET", 1}, {2, "GND", 0}, {2, "  ", 0}, {3, "CLOCK", 1}, {3, "VCC", 0}};
  for (const Case& c : cases) {
    gBoard.modified = 0;
    user.Queue([&](FormDriver& driver) {
      driver.Retype("编辑框1", c.typed);
      driver.Click("按钮添加");
    });
    ShowNetSettingsDialogWindow(c.mode, c.mode == 3 ? "CLK" : "");
    EXPECT_EQ(gBoard.modified, c.modified) << c.mode << " " << c.typed;
  }
  gBoard.modified = 0;
}

// Blanks at the ends are no part of a name: the net and its row take it
// without them, and a name that is another net's once they are gone, is
// nothing, is "No Net" or holds a character the board file cannot store, is
// refused with a word, in both modes.
TEST_F(NetSettingsDialogTest, NamesAreTakenWithoutTheirEndBlanksAndARefusalIsSaid) {
  const std::string taken = "因为这个网络已经存于您的网络表中了。";
  const std::string noNet = "失败，因为No Net表示不属于任何网络。";
  const std::string unstorable = "网络名称中有文件无法保存的字符：";
  const std::string storable = "\r\n只能使用简体中文、英文、数字和常用符号，请修改。";
  struct Case {
    int mode;
    const char* typed;
    std::vector<std::string> nets;
    std::string said;
  };
  const std::vector<Case> cases = {
      {2, " DATA ", {"GND", "VCC", "CLK", "DATA"}, ""},
      {2, "  GND  ", {"GND", "VCC", "CLK"}, "创建网络[GND]失败，" + taken},
      {2, "VCC", {"GND", "VCC", "CLK"}, "创建网络[VCC]失败，" + taken},
      {2, "   ", {"GND", "VCC", "CLK"}, "网络名称不能为空字符！"},
      {2, "", {"GND", "VCC", "CLK"}, "网络名称不能为空字符！"},
      {2, "No Net", {"GND", "VCC", "CLK"}, "创建网络[No Net]" + noNet},
      {2, " 地线 ", {"GND", "VCC", "CLK", "地线"}, ""},
      {2, "한글", {"GND", "VCC", "CLK"}, unstorable + "한글" + storable},
      {2, " GND😀 ", {"GND", "VCC", "CLK"}, unstorable + "😀" + storable},
      {3, " CLOCK ", {"GND", "VCC", "CLOCK"}, ""},
      {3, "  GND  ", {"GND", "VCC", "CLK"}, "修改网络[CLK]失败，因为网络[GND]已经存于您的网络表中了。"},
      {3, "  ", {"GND", "VCC", "CLK"}, "网络名称不能为空字符！"},
      {3, " CLK ", {"GND", "VCC", "CLK"}, ""},  // the chosen net's own name
      {3, "No Net", {"GND", "VCC", "CLK"}, "修改网络[CLK]" + noNet},
      {3, "CLK한😀한", {"GND", "VCC", "CLK"}, unstorable + "한😀" + storable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " '" + c.typed + "'");
    SetUp();
    ScriptedQuestions told;
    std::vector<std::string> rows;
    user.Queue([&](FormDriver& driver) {
      driver.Retype("编辑框1", c.typed);
      driver.Click("按钮添加");
      rows = driver.ItemTexts("超级列表框1");
    });
    ShowNetSettingsDialogWindow(c.mode, c.mode == 3 ? "CLK" : "");
    EXPECT_EQ(NetNames(), c.nets);
    std::vector<std::string> listed = {"No Net"};
    listed.insert(listed.end(), c.nets.begin(), c.nets.end());
    EXPECT_EQ(rows, listed);
    if (c.said.empty()) {
      EXPECT_TRUE(told.asked().empty());
    } else {
      ASSERT_EQ(told.asked().size(), 1u);
      EXPECT_EQ(told.asked()[0].text, c.said);
      EXPECT_EQ(told.asked()[0].caption, "信息：");
      EXPECT_EQ(told.asked()[0].style, static_cast<unsigned>(kMbOk));
    }
  }
}

// A rename to another net's name or to "No Net" is refused and the user is
// told why; the chosen net's own name changes nothing, and says nothing.
TEST_F(NetSettingsDialogTest, RenameModeRenamesTheChosenNetUnlessAnotherRowHasTheName) {
  std::string shownName, button;
  std::vector<std::string> rows;
  user.Queue([&](FormDriver& driver) {
    shownName = driver.Text("编辑框1");
    button = driver.Text("按钮添加");
    for (const char* refused : {"GND", "CLK", "No Net"}) {
      driver.Retype("编辑框1", refused);
      driver.Click("按钮添加");
    }
    driver.Retype("编辑框1", "CLOCK");
    driver.Click("按钮添加");
    rows = driver.ItemTexts("超级列表框1");
  });
  EXPECT_EQ(ShowNetSettingsDialogWindow(3, "CLK"), 3);
  EXPECT_EQ(shownName, "CLK");
  EXPECT_EQ(button, "修 改");
  EXPECT_EQ(rows, (std::vector<std::string>{"No Net", "GND", "VCC", "CLOCK"}));
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC", "CLOCK"}));
  ASSERT_EQ(questions.asked().size(), 2u);
  EXPECT_EQ(questions.asked()[0].text, "修改网络[CLK]失败，因为网络[GND]已经存于您的网络表中了。");
  EXPECT_EQ(questions.asked()[0].caption, "信息：");
  EXPECT_EQ(questions.asked()[0].style, static_cast<unsigned>(kMbOk));
  EXPECT_EQ(questions.asked()[1].text, "修改网络[CLK]失败，因为No Net表示不属于任何网络。");
}

// A rename with no net chosen, or with "No Net" chosen, renames nothing and
// says why.
TEST_F(NetSettingsDialogTest, RenameModeWithoutANetChosenSaysSo) {
  const struct {
    bool chooseNoNet;
    const char* said;
  } cases[] = {{false, "请先在列表中选择要修改的网络。"}, {true, "No Net表示不属于任何网络，不能修改。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    SetUp();
    ScriptedQuestions told;
    user.Queue([&](FormDriver& driver) {
      if (c.chooseNoNet) driver.ChooseItem("超级列表框1", 0);
      driver.Retype("编辑框1", "CLOCK");
      driver.Click("按钮添加");
    });
    EXPECT_EQ(ShowNetSettingsDialogWindow(3, ""), 0);
    EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "VCC", "CLK"}));
    ASSERT_EQ(told.asked().size(), 1u);
    EXPECT_EQ(told.asked()[0].text, c.said);
    EXPECT_EQ(told.asked()[0].caption, "信息：");
  }
}

TEST_F(NetSettingsDialogTest, PickModeMakesTheChosenNetCurrent) {
  gNetTable.currentId = 2;
  std::string shown, afterNoNet;
  bool addShown = true;
  user.Queue([&](FormDriver& driver) {
    shown = driver.Text("编辑框1");
    addShown = driver.form().IsControlVisible("按钮添加");
    driver.ChooseItem("超级列表框1", 0);
    afterNoNet = driver.Text("编辑框1");
  });
  EXPECT_EQ(ShowNetSettingsDialogWindow(1, ""), 0);  // "No Net" is no pick
  EXPECT_EQ(shown, "VCC");
  EXPECT_FALSE(addShown);
  EXPECT_EQ(afterNoNet, "No Net");

  user.Queue([&](FormDriver& driver) { driver.ChooseItem("超级列表框1", 3); });
  EXPECT_EQ(ShowNetSettingsDialogWindow(1, ""), 1);
  EXPECT_EQ(gNetTable.GetCurrentName(), "CLK");
}

// A net deleted in the rename mode answers 3, so that the side tab lists the
// nets again; clearing in the add mode leaves the answer alone.
TEST_F(NetSettingsDialogTest, DeleteAndClearAskFirst) {
  std::vector<std::string> afterNo, afterYes, afterNoNet;
  user.Queue([&](FormDriver& driver) {
    driver.ChooseItem("超级列表框1", 2);  // VCC
    questions.QueueAnswer(kIdNo);
    driver.Click("按钮删除");
    afterNo = driver.ItemTexts("超级列表框1");
    questions.QueueAnswer(kIdYes);
    driver.Click("按钮删除");
    afterYes = driver.ItemTexts("超级列表框1");
    driver.ChooseItem("超级列表框1", 0);  // No Net: only the row goes
    questions.QueueAnswer(kIdYes);
    driver.Click("按钮删除");
    afterNoNet = driver.ItemTexts("超级列表框1");
  });
  EXPECT_EQ(ShowNetSettingsDialogWindow(3, ""), 3);
  EXPECT_EQ(afterNo, (std::vector<std::string>{"No Net", "GND", "VCC", "CLK"}));
  EXPECT_EQ(afterYes, (std::vector<std::string>{"No Net", "GND", "CLK"}));
  EXPECT_EQ(afterNoNet, (std::vector<std::string>{"GND", "CLK"}));
  EXPECT_EQ(NetNames(), (std::vector<std::string>{"GND", "CLK"}));
  ASSERT_EQ(questions.asked().size(), 3u);
  EXPECT_EQ(questions.asked()[0].text, "是否要删除网络");
  EXPECT_EQ(questions.asked()[0].caption, "");
  EXPECT_EQ(questions.asked()[0].style, static_cast<unsigned>(kMbYesNo | kMbIconQuestion));

  std::vector<std::string> rowsAfterClear;
  user.Queue([&](FormDriver& driver) {
    questions.QueueAnswer(kIdYes);
    driver.Click("按钮清空");
    rowsAfterClear = driver.ItemTexts("超级列表框1");
  });
  EXPECT_EQ(ShowNetSettingsDialogWindow(2, ""), 0);
  EXPECT_EQ(questions.asked().back().text, "是否要清除网络");
  EXPECT_TRUE(gNetTable.entries.empty());
  EXPECT_EQ(rowsAfterClear.size(), 3u);  // the list is not refreshed
}

TEST_F(NetSettingsDialogTest, ClearingTheNetsNeverHandsTheirIdsToALaterNet) {
  const std::int32_t clk = gNetTable.FindIdByName("CLK");
  user.Queue([&](FormDriver& driver) {
    questions.QueueAnswer(kIdYes);
    driver.Click("按钮清空");
  });
  ShowNetSettingsDialogWindow(3, "");
  ASSERT_TRUE(gNetTable.entries.empty());
  // Elements still holding GND, VCC or CLK must not silently join the new net.
  ASSERT_TRUE(gNetTable.AddNet("NEW"));
  EXPECT_GT(gNetTable.FindIdByName("NEW"), clk);
}

TEST_F(NetSettingsDialogTest, TheSetNetCommandReachesTheWindowThroughTheMainWindowSeam) {
  MainWindowWindows windows;
  MainWindowServices* previous = InstallMainWindowServices(&windows);
  user.Queue([&](FormDriver& driver) { driver.ChooseItem("超级列表框1", 1); });
  EXPECT_EQ(ShowNetSettingsDialog(1, ""), 1);
  InstallMainWindowServices(previous);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].name, "NetSettingsDialog");
  EXPECT_EQ(gNetTable.GetCurrentName(), "GND");
}

}  // namespace
}  // namespace drelk
