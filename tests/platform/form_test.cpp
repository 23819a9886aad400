/*
 * Tests forms as dialogs and pop-ups: stored controls, typing, clicking, closing, focus, mouse
 * reports and tool bars. SampleDialog and SamplePopup each build a form and record its events in a
 * list. A test that needs a user queues a script in ScriptedForms first, because ShowModal and
 * WaitUntilClosed block until the window is closed; the script runs meanwhile through a
 * FormDriver. What the script sees is stored in locals and checked after the wait returns.
 */
#include "platform/form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/internal/form_impl.h"
#include "platform/internal/form_toolbar.h"
#include "tests/support/form_driver.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

// A small dialog of every kind of control, as the tool dialogs build theirs.
struct SampleDialog {
  // The handlers set in the constructor hold this, so a dialog must not be copied or moved once
  // built.
  Form form{"SampleDialog", FormKind::kModal, 300, 220};
  std::vector<std::string> events;

  SampleDialog() {
    form.SetCaption("样例窗口");
    form.AddControl(ControlKind::kGroupBox, "分组框1", {7, 4, 288, 200}, "分组");
    form.AddControl(ControlKind::kLabel, "标签1", {13, 18, 40, 20}, "线宽：", "分组框1");
    form.AddControl(ControlKind::kEdit, "编辑框1", {74, 18, 150, 20}, "10mil", "分组框1");
    form.AddControl(ControlKind::kComboList, "组合框图层", {74, 48, 150, 20}, {}, "分组框1");
    form.AddControl(ControlKind::kComboEdit, "组合框捕捉", {74, 78, 150, 20}, {}, "分组框1");
    form.AddControl(ControlKind::kCheckBox, "选择框1", {12, 108, 83, 20}, "是否捕捉：", "分组框1");
    form.AddControl(ControlKind::kEdit, "编辑框2", {100, 108, 80, 20}, "5", "分组框1");
    // Ties the arrows to 编辑框2 with the range -3 to 6. The arrows take their room out of the edit
    // box, whose given width is 80.
    form.AddUpDown("上下按钮2", "编辑框2", -3, 6);
    form.AddControl(ControlKind::kListBox, "列表框1", {190, 48, 90, 80}, {}, "分组框1");
    form.AddControl(ControlKind::kButton, "按钮确定", {51, 166, 48, 24}, "确定", "分组框1");
    // Recording before closing fixes the order: "ok" comes ahead of the "closed" that Close brings
    // about.
    form.OnClick("按钮确定", [this] {
      events.push_back("ok");
      form.Close();
    });
    // The handler runs when the check mark has already changed, so the combo box follows the new
    // state.
    form.OnClick("选择框1", [this] { form.SetEnabled("组合框捕捉", form.IsChecked("选择框1")); });
    form.onClosed = [this] { events.push_back("closed"); };
  }
};

TEST(FormTest, ControlsCarryTheirStoredNamesBoxesAndTexts) {
  SampleDialog dialog;
  Form& form = dialog.form;
  // A name can be used once on a form; the second control is refused and the first keeps its text
  // and box.
  EXPECT_FALSE(form.AddControl(ControlKind::kEdit, "编辑框1", {0, 0, 10, 10}));
  // A parent that is not on the form makes the call fail.
  EXPECT_FALSE(form.AddControl(ControlKind::kEdit, "编辑框9", {0, 0, 10, 10}, {}, "没有这个分组"));
  EXPECT_EQ(form.Text("标签1"), "线宽：");
  EXPECT_EQ(form.Text("分组框1"), "分组");
  const FormBox label = form.ControlBox("标签1");
  EXPECT_EQ(label.left, 13);
  EXPECT_EQ(label.top, 18);
  EXPECT_EQ(label.width, 40);
  EXPECT_EQ(label.height, 20);
  // The arrows take the right end of their buddy's box.
  EXPECT_EQ(form.ControlBox("编辑框2").width + form.ControlBox("上下按钮2").width, 80);
  // The right edge stays at 100 + 80 = 180, where the edit box ended before the arrows were added.
  EXPECT_EQ(form.ControlBox("上下按钮2").left + form.ControlBox("上下按钮2").width, 180);
  EXPECT_EQ(form.Text("没有这个控件"), "");
  EXPECT_EQ(form.Caption(), "样例窗口");
}

TEST(FormTest, ItemsKeepTheirDataAndAnEditableComboKeepsItsText) {
  SampleDialog dialog;
  Form& form = dialog.form;
  // This text matches no item of the list; adding items afterwards must not replace it.
  form.SetText("组合框捕捉", "3mil");
  EXPECT_EQ(form.AddItem("组合框捕捉", "1mil"), 0);
  EXPECT_EQ(form.AddItem("组合框捕捉", "5mil"), 1);
  EXPECT_EQ(form.Text("组合框捕捉"), "3mil");
  form.AddItem("组合框图层", "TopLayer", 1);
  form.AddItem("组合框图层", "BottomLayer", 16);
  form.SelectItem("组合框图层", 1);
  // The data is the program's own number and has nothing to do with the position: index 1 carries
  // 16.
  EXPECT_EQ(form.ItemData("组合框图层", form.SelectedItem("组合框图层")), 16);
  EXPECT_EQ(form.Text("组合框图层"), "BottomLayer");
  form.AddItem("列表框1", "GND", 7);
  // Adding the first item to a list selects nothing, so the program has to handle kNoItem.
  EXPECT_EQ(form.SelectedItem("列表框1"), kNoItem);
  form.SelectItem("列表框1", 0);
  EXPECT_EQ(form.SelectedItem("列表框1"), 0);
  EXPECT_EQ(form.ItemData("列表框1", 0), 7);
  // An index past the end gives 0, which looks the same as an item whose data is 0.
  EXPECT_EQ(form.ItemData("列表框1", 5), 0);
  EXPECT_EQ(form.ItemText("列表框1", -1), "");
}

TEST(FormTest, AScriptedUserTypesChoosesClicksAndReadsBack) {
  SampleDialog dialog;
  Form& form = dialog.form;
  form.AddItem("组合框图层", "TopLayer", 1);
  form.AddItem("组合框图层", "BottomLayer", 16);
  form.AddItem("组合框捕捉", "1mil");
  form.SetText("组合框捕捉", "3mil");
  form.AddItem("列表框1", "GND", 7);
  form.AddItem("列表框1", "VCC", 9);
  std::string typed, chosen;
  std::int64_t layer = 0, net = 0;
  bool checked = true, comboEnabled = true;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    driver.Retype("编辑框1", "0.025mm");
    // Done while the combo box is still enabled; the check box below decides about that later.
    driver.Retype("组合框捕捉", "20mil");
    driver.ChooseItem("组合框图层", 1);
    driver.ChooseItem("列表框1", 1);
    driver.Click("选择框1");
    typed = driver.Text("编辑框1");
    chosen = driver.Text("组合框捕捉");
    // Read inside the script, while the dialog is open: the chosen index 1 stands for the data 16
    // in the combo box and 9 in the list.
    layer = form.ItemData("组合框图层", form.SelectedItem("组合框图层"));
    net = form.ItemData("列表框1", form.SelectedItem("列表框1"));
    checked = form.IsChecked("选择框1");
    // The check box started off, so one click turns it on and its handler leaves the combo box
    // enabled.
    comboEnabled = form.IsEnabled("组合框捕捉");
    // Closes the form through the button's handler, which is what lets ShowModal return.
    driver.Click("按钮确定");
  });
  form.ShowModal();
  EXPECT_EQ(typed, "0.025mm");
  EXPECT_EQ(chosen, "20mil");
  EXPECT_EQ(layer, 16);
  EXPECT_EQ(net, 9);
  EXPECT_TRUE(checked);
  EXPECT_TRUE(comboEnabled);
  EXPECT_FALSE(form.IsOpen());
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"ok", "closed"}));
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].name, "SampleDialog");
  EXPECT_EQ(user.shown[0].caption, "样例窗口");
}

TEST(FormTest, TheCloseBoxIsReportedAndMayKeepTheWindowOpen) {
  SampleDialog dialog;
  Form& form = dialog.form;
  int asked = 0;
  // The first call counts to 1 and gives false, which keeps the window open; the second counts to
  // 2 and lets it close.
  form.onCloseBox = [&] { return ++asked > 1; };
  bool openAfterFirst = false;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    driver.CloseBox();
    openAfterFirst = form.IsOpen();
    driver.CloseBox();
  });
  form.ShowModal();
  EXPECT_TRUE(openAfterFirst);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(form.IsOpen());
  // The refused attempt reports nothing, and the close box does not pass through the OK button, so
  // no "ok" appears.
  EXPECT_EQ(dialog.events, std::vector<std::string>{"closed"});
}

// Esc works the close box of a dialog wherever the focus is; a close-box
// handler that refuses keeps the dialog open.
TEST(FormTest, EscInADialogWorksItsCloseBox) {
  const struct {
    const char* focus;
    bool refuse;
  } cases[] = {{"编辑框1", false}, {"组合框图层", false}, {"选择框1", false},
               {"列表框1", false}, {"按钮确定", false},   {"编辑框1", true}};
  for (const auto& c : cases) {
    // Built anew for every case, so the focus, the event list and the handler of one case do not
    // reach the next.
    SampleDialog dialog;
    dialog.form.AddItem("组合框图层", "TopLayer", 1);
    int asked = 0;
    dialog.form.onCloseBox = [&] {
      ++asked;
      return !c.refuse;
    };
    bool openAfterEsc = false;
    ScriptedForms user;
    user.Queue([&](FormDriver& driver) {
      // Puts the focus on the named control before Esc, since controls such as a combo box or a
      // list may handle the key themselves.
      driver.PressEscape(c.focus);
      openAfterEsc = dialog.form.IsOpen();
    });
    dialog.form.ShowModal();
    EXPECT_EQ(openAfterEsc, c.refuse) << c.focus;
    // A lower bound, because a dialog that refused Esc is still open when the script ends, and
    // ending it may ask the handler again.
    EXPECT_GE(asked, 1) << c.focus;
    EXPECT_EQ(dialog.events, std::vector<std::string>{"closed"}) << c.focus;
  }
}

TEST(FormTest, AWindowTheScriptLeavesOpenIsClosedWithItsCloseBox) {
  SampleDialog dialog;
  bool closeBox = false;
  // An assignment, not a comparison: it notes that the handler was asked and returns true, which
  // allows the closing.
  dialog.form.onCloseBox = [&] { return closeBox = true; };
  ScriptedForms user;  // nothing queued
  dialog.form.ShowModal();
  EXPECT_TRUE(closeBox);
  EXPECT_FALSE(dialog.form.IsOpen());
}

TEST(FormTest, WholeNumberBoxesTakeOnlyDigitsAndTheMinusSign) {
  SampleDialog dialog;
  Form& form = dialog.form;
  form.SetWholeNumberOnly("编辑框1", true);
  // Typed characters are added to what the box holds, so the "10mil" from the fixture is cleared
  // first.
  form.SetText("编辑框1", "");
  ScriptedForms user;
  // The characters a, the point and x are dropped one by one while the rest is kept, so "-1a2.5x"
  // leaves "-125".
  user.Queue([](FormDriver& driver) { driver.Type("编辑框1", "-1a2.5x"); });
  form.ShowModal();
  EXPECT_EQ(form.Text("编辑框1"), "-125");
}

TEST(FormTest, UpDownArrowsStepTheBuddyWithinTheirRange) {
  SampleDialog dialog;
  Form& form = dialog.form;
  int clicks = 0;
  form.OnClick("上下按钮2", [&] { ++clicks; });
  std::vector<std::string> seen;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    driver.ClickArrow("上下按钮2", true);
    seen.push_back(driver.Text("编辑框2"));
    driver.ClickArrow("上下按钮2", true);
    seen.push_back(driver.Text("编辑框2"));
    // An emptied box counts as 0 for the next step, so one step down gives -1.
    driver.Retype("编辑框2", "");
    driver.ClickArrow("上下按钮2", false);
    seen.push_back(driver.Text("编辑框2"));
    // The user may type a value outside the range; the next arrow click brings it back inside.
    driver.Retype("编辑框2", "-9");
    driver.ClickArrow("上下按钮2", false);
    seen.push_back(driver.Text("编辑框2"));
  });
  form.ShowModal();
  // 5 steps up to 6, then stays at the upper end 6. The empty box gives -1, and -9 with a step
  // down is raised to the lower end -3.
  EXPECT_EQ(seen, (std::vector<std::string>{"6", "6", "-1", "-3"}));
  // The click at the upper end changed nothing and is reported all the same.
  EXPECT_EQ(clicks, 4);
}

TEST(FormTest, AFocusHandlerSelectsTheWholeTextSoTypingReplacesIt) {
  SampleDialog dialog;
  Form& form = dialog.form;
  form.OnFocus("编辑框2", [&] { form.SelectAllText("编辑框2"); });
  std::string selected;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    driver.Type("编辑框1", "");  // the focus goes elsewhere first
    // Typing nothing just moves the focus here, which starts the handler that selects the text.
    driver.Type("编辑框2", "");
    selected = driver.SelectedText("编辑框2");
    // The focus is already in the box and "5" is still selected, so the typed "4" replaces it
    // instead of giving "54" or "45".
    driver.Type("编辑框2", "4");
  });
  form.ShowModal();
  EXPECT_EQ(selected, "5");
  EXPECT_EQ(form.Text("编辑框2"), "4");
}

TEST(FormTest, AListDoubleClickIsReported) {
  SampleDialog dialog;
  Form& form = dialog.form;
  form.AddItem("列表框1", "GND", 7);
  form.AddItem("列表框1", "VCC", 9);
  std::int64_t doubleClicked = 0;
  // By the time the double click is reported the item under it is selected: row 1, with data 9.
  form.OnDoubleClick("列表框1", [&] { doubleClicked = form.ItemData("列表框1", form.SelectedItem("列表框1")); });
  ScriptedForms user;
  user.Queue([](FormDriver& driver) { driver.DoubleClickItem("列表框1", 1); });
  form.ShowModal();
  EXPECT_EQ(doubleClicked, 9);
}

// A pop-up holding a drawing panel, as the pick list builds it.
struct SamplePopup {
  Form form{"SamplePopup", FormKind::kPopup, 160, 70};
  std::vector<FormMouse> moves, ups;
  std::vector<std::string> events;

  SamplePopup() {
    form.AddControl(ControlKind::kDrawingPanel, "画板列表", {0, 0, 160, 50});
    form.OnMouseMove("画板列表", [this](const FormMouse& m) { moves.push_back(m); });
    // Closes the form from inside its own mouse handler; the release is noted first so that it is
    // not lost.
    form.OnMouseUp("画板列表", [this](const FormMouse& m) {
      ups.push_back(m);
      form.Close();
    });
    form.onDeactivated = [this] { events.push_back("deactivated"); };
    form.onClosed = [this] { events.push_back("closed"); };
  }
};

TEST(FormTest, APanelReportsTheMouseAndAReleaseBesideIt) {
  SamplePopup popup;
  ScriptedForms user;
  user.Queue([](FormDriver& driver) {
    driver.MoveMouse("画板列表", 40, 30);
    driver.PressMouse("画板列表", 40, 30);
    // The y value lies above the panel. The panel where the button went down still gets the
    // release, with coordinates counted from its own corner.
    driver.ReleaseMouse("画板列表", 40, -7);
  });
  popup.form.Show();
  // Show returns at once, so the script does its work during this wait, which gives true because
  // the window was open when it began.
  EXPECT_TRUE(popup.form.WaitUntilClosed());
  ASSERT_FALSE(popup.moves.empty());
  EXPECT_EQ(popup.moves.back().x, 40);
  EXPECT_EQ(popup.moves.back().y, 30);
  ASSERT_EQ(popup.ups.size(), 1u);
  EXPECT_EQ(popup.ups[0].y, -7);
  EXPECT_EQ(popup.ups[0].button, kMouseLeft);
  // Closing from its own handler is not a deactivation, so that event is missing here.
  EXPECT_EQ(popup.events, std::vector<std::string>{"closed"});
}

TEST(FormTest, AClickBesideAPopupDeactivatesItAndGoesNoFurther) {
  Form below("Below", FormKind::kModeless, 400, 400);
  below.AddControl(ControlKind::kDrawingPanel, "画板工作区", {0, 0, 400, 400});
  int pressesBelow = 0;
  below.OnMouseDown("画板工作区", [&](const FormMouse&) { ++pressesBelow; });
  below.Show();
  SamplePopup popup;
  // Puts the pop-up over the lower window's panel, so that a click beside it could land on the
  // panel.
  popup.form.MoveTo(below.ScreenBox().left + 10, below.ScreenBox().top + 10);
  ScriptedForms user;
  user.Queue([](FormDriver& driver) { driver.ClickBesideWindow(); });
  popup.form.Show();
  popup.form.WaitUntilClosed();
  // Losing the click comes first, then the closing. The form has no code here that closes it on
  // deactivation, so it is closed for it.
  EXPECT_EQ(popup.events, (std::vector<std::string>{"deactivated", "closed"}));
  EXPECT_EQ(pressesBelow, 0);
  below.Close();
}

TEST(FormTest, WaitingOnAWindowThatIsNotShownEndsAtOnce) {
  SamplePopup popup;
  // Without a shown window there is nothing that could end the wait, so the call must return false
  // instead of blocking.
  EXPECT_FALSE(popup.form.WaitUntilClosed());  // never shown
  popup.form.Show();
  popup.form.Close();
  EXPECT_FALSE(popup.form.WaitUntilClosed());
  // One event from the explicit Close; neither of the two waits adds another.
  EXPECT_EQ(popup.events, std::vector<std::string>{"closed"});
}

TEST(FormTest, SizeChangesAreReported) {
  SamplePopup popup;
  std::vector<int> heights;
  popup.form.onResized = [&](std::int32_t, std::int32_t height) { heights.push_back(height); };
  popup.form.SetClientSize(160, 95);
  popup.form.Show();
  EXPECT_EQ(popup.form.ClientHeight(), 95);
  ASSERT_FALSE(heights.empty());
  // The last report is compared, not their number, since setting the size and showing the window
  // may each bring one.
  EXPECT_EQ(heights.back(), 95);
  popup.form.Close();
}

}  // namespace
}  // namespace drelk

namespace drelk {
namespace {

// A bar built by appending, then changed in its middle, lays its buttons out
// as one built in one go, and every button and arrow reports its own index.
TEST(FormTest, ToolBarButtonsReportTheirIndexHoweverTheBarWasBuilt) {
  auto button = [](int image, ToolButtonStyle style = ToolButtonStyle::kPlain, bool hidden = false) {
    FormToolButton b;
    b.image = image;
    b.style = style;
    b.hidden = hidden;
    b.tooltip = "b" + std::to_string(image);
    return b;
  };
  // The order both bars must end with. Image 9 is the button put in the middle later, and image 3
  // is hidden but still takes an index.
  const std::vector<FormToolButton> final = {
      button(1), button(0, ToolButtonStyle::kSeparator), button(2, ToolButtonStyle::kDropDown),
      button(9), button(3, ToolButtonStyle::kPlain, true), button(4)};
  Form appended{"BarA", FormKind::kModal, 400, 40};
  Form whole{"BarB", FormKind::kModal, 400, 40};
  std::vector<int> clicks, drops;
  for (Form* form : {&appended, &whole}) {
    form->AddControl(ControlKind::kToolBar, "工具栏", {0, 0, 400, 26});
    form->OnToolButton("工具栏", [&](int index) { clicks.push_back(index); });
    form->OnToolDropDown("工具栏", [&](int index, std::int32_t, std::int32_t) { drops.push_back(index); });
  }
  // Appended, then one put in the middle and the first taken out.
  appended.InsertToolButton("工具栏", 0, button(7));
  // Skips image 9, so the bar now reads 7, 1, separator, 2, 3, 4.
  for (const FormToolButton& b : final)
    if (b.image != 9) appended.InsertToolButton("工具栏", appended.ToolButtonCount("工具栏"), b);
  // Index 4 is where image 3 stands, so 9 goes between 2 and 3.
  appended.InsertToolButton("工具栏", 4, button(9));
  // Removing image 7 moves the rest down by one and gives 1, separator, 2, 9, 3, 4, the wanted
  // order.
  appended.DeleteToolButton("工具栏", 0);
  // The same buttons inserted at the front, last first.
  for (auto b = final.rbegin(); b != final.rend(); ++b) whole.InsertToolButton("工具栏", 0, *b);

  FormDriver a(appended), b(whole);
  // Geometry is not visible through the form, so the tool bar widget itself is used; the cast
  // gives null if the control is of another class.
  auto* barA = dynamic_cast<ToolBarWidget*>(appended.impl().Widget("工具栏"));
  auto* barB = dynamic_cast<ToolBarWidget*>(whole.impl().Widget("工具栏"));
  ASSERT_TRUE(barA != nullptr && barB != nullptr);
  ASSERT_EQ(barA->count(), static_cast<int>(final.size()));
  for (int i = 0; i < barA->count(); ++i) {
    EXPECT_EQ(barA->at(i).image, final[i].image);
    // Indexes 1 and 4, the separator and the hidden button, have no widget but still count, so
    // image 9 reports index 3 and image 4 reports index 5.
    const bool shown = final[i].style != ToolButtonStyle::kSeparator && !final[i].hidden;
    ASSERT_EQ(barA->buttonWidget(i) != nullptr, shown) << i;
    if (!shown) continue;
    EXPECT_EQ(barA->buttonWidget(i)->geometry(), barB->buttonWidget(i)->geometry()) << i;
    for (FormDriver* driver : {&a, &b}) {
      // Both forms write to the same list, so it is emptied before each click.
      clicks.clear();
      driver->ClickToolButton("工具栏", i);
      EXPECT_EQ(clicks, std::vector<int>{i});
    }
  }
  // A drop-down button has a second widget for its arrow, with a report of its own apart from the
  // button's click.
  ASSERT_NE(barA->arrowWidget(2), nullptr);
  EXPECT_EQ(barA->arrowWidget(2)->geometry(), barB->arrowWidget(2)->geometry());
  a.ClickToolDropDown("工具栏", 2);
  EXPECT_EQ(drops, std::vector<int>{2});
}

}  // namespace
}  // namespace drelk
