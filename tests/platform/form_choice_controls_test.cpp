/*
 * Exercises the choosing controls of a form (radio buttons, a colour box, a scroll bar and a list)
 * and a page fetch from a local HTTP server. The fixture builds and shows one form; tests act on
 * it through the driver, as a user would, or by direct calls, as the program does, and read the
 * state back from the form. The colour question is answered from a queue, which has to be filled
 * before the click that asks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/http_page.h"
#include "platform/scripted_questions.h"
#include "tests/support/form_driver.h"
#include "tests/support/local_http_server.h"

namespace drelk {
namespace {

using testing_support::FormDriver;

class ChoiceControlsTest : public ::testing::Test {
 protected:
  ChoiceControlsTest() : form("Choices", FormKind::kModeless, 300, 200), driver(form) {
    form.AddControl(ControlKind::kGroupBox, "组1", {4, 4, 140, 60}, "组1");
    form.AddControl(ControlKind::kGroupBox, "组2", {150, 4, 140, 60}, "组2");
    for (const char* group : {"组1", "组2"}) {
      // Both groups use the same boxes and captions, so the group name in front keeps the control
      // names distinct, and the last argument says which group a button belongs to.
      form.AddControl(ControlKind::kRadioButton, std::string(group) + "甲", {4, 20, 60, 20}, "甲", group);
      form.AddControl(ControlKind::kRadioButton, std::string(group) + "乙", {70, 20, 60, 20}, "乙", group);
    }
    form.AddControl(ControlKind::kColourBox, "颜色", {4, 80, 40, 20});
    form.AddControl(ControlKind::kScrollBar, "滚动条", {280, 80, 16, 100});
    form.AddControl(ControlKind::kListBox, "列表", {60, 80, 200, 100});
    form.Show();
  }

  // Stands before the driver, which is constructed from it; members are initialised in the order
  // of their declaration.
  Form form;
  FormDriver driver;
  ScriptedQuestions questions;
};

TEST_F(ChoiceControlsTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
  driver.Click("组1甲");
  driver.Click("组2乙");
  driver.Click("组1乙");
  EXPECT_FALSE(form.IsChecked("组1甲"));
  EXPECT_TRUE(form.IsChecked("组1乙"));
  EXPECT_TRUE(form.IsChecked("组2乙"));
  // A check set by the program clears the neighbour just as a click does: 组2乙 was on since the
  // second click.
  form.SetChecked("组2甲", true);
  EXPECT_FALSE(form.IsChecked("组2乙"));
}

TEST_F(ChoiceControlsTest, AColourBoxAsksForTheColourBeforeReportingTheClick) {
  form.SetColour("颜色", 0xFF112233u);
  EXPECT_EQ(form.Colour("颜色"), 0x112233u);  // COLORREF: no top byte
  std::uint32_t seenByHandler = 0;
  form.OnClick("颜色", [&] { seenByHandler = form.Colour("颜色"); });
  // One answer for two clicks: the second click finds the queue empty, which counts as cancelling.
  questions.QueueColour(0x0000FF);
  driver.Click("颜色");
  EXPECT_EQ(seenByHandler, 0x0000FFu);
  driver.Click("颜色");  // cancelled: the colour stays
  EXPECT_EQ(form.Colour("颜色"), 0x0000FFu);
  EXPECT_EQ(questions.colourQuestions(), 2);
}

TEST_F(ChoiceControlsTest, AScrollBarReportsMovesWithinItsRange) {
  std::vector<int> positions;
  form.OnSelectionChanged("滚动条", [&] { positions.push_back(form.ScrollPosition("滚动条")); });
  form.SetScrollMaximum("滚动条", 40);
  form.SetScrollPosition("滚动条", 25);
  form.SetScrollPosition("滚动条", 90);
  form.SetScrollMaximum("滚动条", -5);
  // 25 fits, 90 is cut to the maximum 40, and the maximum -5 becomes 0, which pulls the position
  // from 40 to 0 and is reported as a move.
  EXPECT_EQ(positions, (std::vector<int>{25, 40, 0}));
  EXPECT_EQ(form.ScrollMaximum("滚动条"), 0);
}

TEST_F(ChoiceControlsTest, ListItemsAreRenamedAndRemovedByIndex) {
  for (const char* text : {"a", "b", "c"}) form.AddItem("列表", text, text[0]);
  form.SetItemText("列表", 1, "B");
  EXPECT_TRUE(form.RemoveItem("列表", 0));
  EXPECT_FALSE(form.RemoveItem("列表", 5));
  EXPECT_EQ(driver.ItemTexts("列表"), (std::vector<std::string>{"B", "c"}));
  // After the removal the renamed item stands at index 0 and still carries the data it was added
  // with, the character code of its first text.
  EXPECT_EQ(form.ItemData("列表", 0), 'b');
}

TEST(HttpPageTest, FetchesThePageBytesAndFailsWhereNothingAnswers) {
  testing_support::LocalHttpServer server("页面 bytes");
  std::string body;
  EXPECT_TRUE(FetchHttpPage(server.Address("/col.jsp?id=101"), body));
  EXPECT_EQ(body, "页面 bytes");
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/";
  // The string still holds the first page here, so a failed fetch has to empty it.
  EXPECT_FALSE(FetchHttpPage(nowhere, body));
  EXPECT_EQ(body, "");
}

}  // namespace
}  // namespace drelk
