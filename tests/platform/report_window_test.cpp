#include "platform/report_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <iostream>
#include <sstream>
#include <string>

#include "platform/application.h"
#include "platform/fault_report_viewer.h"
#include "platform/modal_questions.h"
#include "tests/support/form_driver.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

std::string CallStackOf(int frames) {
  std::string text = "程序异常：\r\nCallStack:\r\n";
  for (int i = 0; i < frames; ++i)
    text += "  #" + std::to_string(i) + " 0x00007f0000001234 in Recurse(int) at deep_recursion.cpp:42\r\n";
  return text;
}

struct ShownReport {
  std::string caption;
  std::string text;
  int outerWidth = 0;
  int outerHeight = 0;
  int scrollRange = 0;
  bool openAfterOk = true;
};

// The report viewer run as the program starts it: the text on standard
// input, the caption as its argument.
ShownReport RunViewer(const std::string& text) {
  std::istringstream input(text);
  std::streambuf* const kept = std::cin.rdbuf(input.rdbuf());
  char program[] = "drelk";
  char argument[] = "--show-fault-report";
  char caption[] = "程序异常：";
  char* argv[] = {program, argument, caption, nullptr};
  int argc = 3;
  ShownReport shown;
  ScriptedForms user;
  user.Queue([&](FormDriver& driver) {
    Form& form = driver.form();
    shown.caption = form.Caption();
    shown.text = driver.Text(kReportTextName);
    shown.outerWidth = form.OuterWidth();
    shown.outerHeight = form.OuterHeight();
    shown.scrollRange = form.ScrollMaximum(kReportTextName);
    driver.Click(kReportOkName);
    shown.openAfterOk = form.IsOpen();
  });
  EXPECT_EQ(RunFaultReportViewer(argc, argv), 0);
  std::cin.rdbuf(kept);
  EXPECT_EQ(user.shown.size(), 1u);
  return shown;
}

std::string WithLineFeeds(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
  return text;
}

// A report of any length shows whole in a window that stays inside the
// screen; only a report longer than the screen scrolls.
TEST(ReportWindowTest, TheViewersWindowFitsTheScreenAndALongReportScrolls) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const int frames : {3, 2000}) {
    const std::string text = CallStackOf(frames);
    const ShownReport shown = RunViewer(text);
    EXPECT_EQ(shown.caption, "程序异常：") << frames;
    EXPECT_EQ(shown.text, WithLineFeeds(text)) << frames;
    EXPECT_LE(shown.outerHeight, screen.height()) << frames;
    EXPECT_LE(shown.outerWidth, screen.width()) << frames;
    EXPECT_EQ(shown.scrollRange > 0, frames == 2000) << frames;
    EXPECT_FALSE(shown.openAfterOk) << frames;
  }
}

// The report of an exception on the user-interface thread comes as a stop
// box; one taller than the screen is shown in the report window instead.
TEST(ReportWindowTest, AStopBoxTallerThanTheScreenShowsAsTheReportWindow) {
  InstallInteractiveQuestions();
  ScriptedForms user;
  EXPECT_EQ(ShowMessage(CallStackOf(2000), "程序异常：", kMbOk | kMbIconStop), kIdOk);
  InstallQuestions(nullptr);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].name, kReportWindowName);
  EXPECT_EQ(user.shown[0].caption, "程序异常：");
}

TEST(ReportWindowTest, EnterAndEscCloseTheReport) {
  for (const bool enter : {true, false}) {
    bool openAfterKey = true;
    ScriptedForms user;
    user.Queue([&](FormDriver& driver) {
      if (enter)
        driver.PressEnter(kReportTextName);
      else
        driver.PressEscape(kReportTextName);
      openAfterKey = driver.form().IsOpen();
    });
    ShowReportWindow("短报告", "程序异常：", kMbIconStop);
    EXPECT_FALSE(openAfterKey) << enter;
  }
}

}  // namespace
}  // namespace drelk
