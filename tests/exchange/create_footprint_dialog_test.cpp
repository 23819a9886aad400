/*
 * Drives the footprint dialog through scripted forms in its two modes, one asking for a footprint
 * name and one for the cursor step. A test sets the global mode, and often the last name or step,
 * before the window opens. Its script then reads the fields, types and clicks, 按钮1 to accept and
 * 按钮2 to cancel. What counts afterwards is the state left in the globals: the name, the accepted
 * flag and gSettings.cursor.step. Refused input must leave the window open and ask exactly one
 * question.
 */
#include <gtest/gtest.h>

#include "platform/scripted_questions.h"

#include <string>

#include "core/settings_record.h"
#include "exchange/library/create_footprint_dialog.h"
#include "exchange/library/footprint_library.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

class CreateFootprintDialogTest : public test::FreshLayersTest {
 protected:
  void SetUp() override {
    test::FreshLayersTest::SetUp();
    // The name is global and seeds the next suggestion, so one left by an earlier test would
    // change what the field shows.
    gCreateFootprintDialogName.clear();
    gCreateFootprintDialogAccepted = 0;
  }
  // Runs the dialog in the mode; the script sees what it was shown.
  void Run(const std::string& mode, ScriptedForms::Script script) {
    gCreateFootprintDialogMode = mode;
    // Declared before the dialog so that the script is in place when the window opens and outlives
    // it.
    ScriptedForms forms({std::move(script)});
    CreateFootprintDialog dialog;
    dialog.Run();
  }
};

TEST_F(CreateFootprintDialogTest, SuggestedNamesCountUpFromTheLastAcceptedOne) {
  struct Case {
    std::string accepted;  // before the dialog opens
    std::string suggested;
  };
  // A name the library's 12-byte field holds whole counts on in fewer bytes:
  // the prefix gives way, never inside a character, or the dialog would
  // offer a name it refuses.
  const Case cases[] = {{"", "COMPONENT_1"},          {"COMPONENT_1", "COMPONENT_2"}, {"DIP08", "DIP09"},
                        {"SOT", "SOT1"},              {"ABCDEFGHIJKL", "ABCDEFGHIJK1"}, {"abcdefghij99", "abcdefghi100"},
                        {"元件封装名字", "元件封装名1"}, {"元件封装名9", "元件封装名10"},   {"元件封装名99", "元件封装100"},
                        {"999999999999", "COMPONENT_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accepted);
    gCreateFootprintDialogName = c.accepted;
    std::string shown;
    std::string caption;
    Run(kFootprintNameMode, [&](FormDriver& d) {
      shown = d.Text("编辑框1");
      caption = d.form().Caption();
      d.Click("按钮1");
    });
    EXPECT_EQ(shown, c.suggested);
    EXPECT_EQ(caption, "创建元件封装");
    EXPECT_EQ(gCreateFootprintDialogName, c.suggested);
    EXPECT_EQ(gCreateFootprintDialogAccepted, 1);
  }
}

TEST_F(CreateFootprintDialogTest, TypingReplacesTheSuggestionAndTheNameIsAskedUpperCased) {
  gCreateFootprintDialogMode = kFootprintNameMode;
  // AskFootprintName opens the window itself, so the script is installed here and not through Run,
  // which makes its own dialog.
  ScriptedForms forms({[](FormDriver& d) {
    d.Type("编辑框1", "so-8");
    d.Click("按钮1");
  }});
  EXPECT_EQ(AskFootprintName(), 1);
  // The global keeps the spelling as typed; only GetAskedFootprintName gives it in upper case.
  EXPECT_EQ(gCreateFootprintDialogName, "so-8");
  EXPECT_EQ(GetAskedFootprintName(), "SO-8");
}

TEST_F(CreateFootprintDialogTest, CancelAndTheCloseBoxKeepTheNameAndTheStep) {
  // The field would offer R2 here, so a cancel that stored the field would show.
  gCreateFootprintDialogName = "R1";
  gSettings.cursor.step = 25.0;
  Run(kFootprintNameMode, [](FormDriver& d) { d.Click("按钮2"); });
  EXPECT_EQ(gCreateFootprintDialogAccepted, 0);
  Run(kCursorStepMode, [](FormDriver& d) { d.CloseBox(); });
  EXPECT_EQ(gCreateFootprintDialogAccepted, 0);
  EXPECT_EQ(gCreateFootprintDialogName, "R1");
  EXPECT_EQ(gSettings.cursor.step, 25.0);
}

TEST_F(CreateFootprintDialogTest, TheStepModeShowsAndStoresTheCursorStep) {
  struct Case {
    const char* typed;
    double stored;
  };
  // The step is kept in mil, 0.0254 mm each: 0.00254mm gives 0.1, and a bare number is already
  // mil. Unit case and a trailing blank do not matter.
  const Case cases[] = {{"0.00254mm", 0.1}, {"0.1", 0.1}, {"2MM ", 2 / 0.0254}, {"2mm", 2 / 0.0254}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gSettings.cursor.step = 5.0;
    std::string label;
    std::string shown;
    std::string caption;
    Run(kCursorStepMode, [&](FormDriver& d) {
      label = d.Text("标签1");
      shown = d.Text("编辑框1");
      caption = d.form().Caption();
      d.Retype("编辑框1", c.typed);
      d.Click("按钮1");
    });
    EXPECT_EQ(caption, "设置移动步长");
    EXPECT_EQ(label, "移动步长：");
    EXPECT_EQ(shown, "5mil");
    EXPECT_NEAR(gSettings.cursor.step, c.stored, 1e-9);
    EXPECT_EQ(gCreateFootprintDialogAccepted, 1);
  }
}

TEST_F(CreateFootprintDialogTest, AStepThatIsNoLengthOrNothingKeepsTheWindowOpen) {
  // 0.0999 lies just under the 0.1 accepted above, and 0.0005mm is only about 0.02 mil.
  for (const char* typed : {"-5", "abc", "100000mil", "0", "0mm", "0.00000001", "0.00004mil", "0.0999", "0.0005mm"}) {
    SCOPED_TRACE(typed);
    // Made anew for each input, so the count of one below belongs to this input alone.
    ScriptedQuestions asked;
    gSettings.cursor.step = 5.0;
    bool openAfterOk = false;
    Run(kCursorStepMode, [&](FormDriver& d) {
      d.Retype("编辑框1", typed);
      d.Click("按钮1");
      openAfterOk = d.form().IsOpen();
      // The refusal left the window open, so the script has to close it; openAfterOk is read
      // before that.
      d.Click("按钮2");
    });
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(asked.asked().size(), 1u);
    EXPECT_EQ(asked.asked()[0].text, "输入的数值不正确！");
    EXPECT_EQ(gSettings.cursor.step, 5.0);
    EXPECT_EQ(gCreateFootprintDialogAccepted, 0);
  }
}

// The name goes into the library and into the board file with every part
// placed from it, both as GBK: a name with a character outside it is refused
// with a word and the window stays open; one GBK holds is taken.
TEST_F(CreateFootprintDialogTest, ANameTheFilesCannotHoldKeepsTheWindowOpen) {
  struct Case {
    const char* typed;
    bool taken;
  };
  const Case cases[] = {{"SOP한8", false}, {"😀", false}, {"电阻0805", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedQuestions asked;
    gCreateFootprintDialogName = "R1";
    bool openAfterOk = false;
    Run(kFootprintNameMode, [&](FormDriver& d) {
      d.Retype("编辑框1", c.typed);
      d.Click("按钮1");
      openAfterOk = d.form().IsOpen();
      // A taken name has already closed the window, leaving nothing to cancel.
      if (openAfterOk) d.Click("按钮2");
    });
    EXPECT_EQ(openAfterOk, !c.taken);
    EXPECT_EQ(gCreateFootprintDialogAccepted, c.taken ? 1 : 0);
    EXPECT_EQ(gCreateFootprintDialogName, c.taken ? c.typed : "R1");
    if (c.taken) {
      EXPECT_TRUE(asked.asked().empty());
      continue;
    }
    ASSERT_EQ(asked.asked().size(), 1u);
    // The message names only the character that does not fit, not the whole typed name.
    const std::string bad = std::string(c.typed) == "😀" ? "😀" : "한";
    EXPECT_EQ(asked.asked()[0].text,
              "封装名中有文件无法保存的字符：" + bad + "\r\n只能使用简体中文、英文、数字和常用符号，请修改。");
    EXPECT_EQ(asked.asked()[0].caption, "信息：");
  }
}

}  // namespace
}  // namespace drelk
