/*
 * Checks how the program starts under Qt, whether it finds a display, and how its questions appear
 * as message boxes. ShowMessage blocks until its box is closed, so a test first queues a
 * zero-delay timer, which then fires inside the box's own event loop, reads the box and presses a
 * button. The installed questions are global state: each test that installs the interactive ones
 * ends with InstallQuestions(nullptr).
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/interface_language.h"
#include "platform/internal/display_check.h"
#include "platform/modal_questions.h"
#include "tests/support/scoped_env.h"

namespace drelk {
namespace {

using test::ScopedEnv;

// The test program already owns a QApplication, and Qt allows one per process, so StartApplication
// must succeed by keeping that same object.
TEST(ApplicationTest, AnExistingApplicationIsKept) {
  QCoreApplication* existing = QCoreApplication::instance();
  ASSERT_NE(existing, nullptr);
  int argc = 1;
  char name[] = "tests";
  char* argv[] = {name, nullptr};
  EXPECT_TRUE(StartApplication(argc, argv));
  EXPECT_EQ(QCoreApplication::instance(), existing);
}

TEST(ApplicationTest, TellsWhetherADisplayCanBeOpened) {
  {
    ScopedEnv platform("QT_QPA_PLATFORM", nullptr);
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    EXPECT_FALSE(DisplayCanBeOpened());
  }
  {
    // Qt's offscreen platform draws into memory and needs no display server, so the answer is yes
    // even without DISPLAY.
    ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    ScopedEnv display("DISPLAY", nullptr);
    EXPECT_TRUE(DisplayCanBeOpened());
  }
}

// Answers the next message box from inside its own event loop and records
// what it showed.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton default_button = QMessageBox::NoButton;
};

// Must be called before the box opens, as nothing could queue the answer once ShowMessage blocks.
// The timer keeps a reference to seen, which therefore has to outlive the box. An empty press
// closes the box by reject(), as Escape does.
void AnswerNextBox(SeenBox& seen, std::optional<QMessageBox::StandardButton> press) {
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    // defaultButton() may be null, and standardButton() is asked only when there is one.
    seen.default_button = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    if (press) box->button(*press)->click(); else box->reject();
  });
}

TEST(ApplicationTest, InteractiveQuestionsShowAMessageBox) {
  InstallInteractiveQuestions();
  // Each row gives a style, the press, the look expected and the answer. Escape answers No where
  // the box has only Yes and No, but Cancel where it has a Cancel button. kMbDefButton2 moves the
  // default to the second button: No after Yes, or Cancel after OK.
  const struct {
    unsigned style;
    std::optional<QMessageBox::StandardButton> press;  // nullopt: Escape
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
    int answer;
  } cases[] = {
      {kMbOk, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, kIdOk},
      {kMbOkCancel | kMbIconWarning, QMessageBox::Cancel, QMessageBox::Warning,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, kIdCancel},
      {kMbYesNo | kMbIconQuestion, QMessageBox::No, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Yes, kIdNo},
      {kMbYesNo | kMbIconQuestion, std::nullopt, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Yes, kIdNo},
      {kMbYesNoCancel | kMbIconStop, QMessageBox::Yes, QMessageBox::Critical,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, kIdYes},
      {kMbYesNoCancel | kMbIconInformation, std::nullopt, QMessageBox::Information,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, kIdCancel},
      {kMbYesNo | kMbIconWarning | kMbDefButton2, QMessageBox::No, QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::No, kIdNo},
      {kMbYesNoCancel | kMbDefButton2, QMessageBox::No, QMessageBox::NoIcon,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, kIdNo},
      {kMbOkCancel | kMbDefButton2, QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Ok | QMessageBox::Cancel,
       QMessageBox::Cancel, kIdCancel},
  };
  for (const auto& c : cases) {
    SeenBox seen;
    AnswerNextBox(seen, c.press);
    // The line break \r\n must arrive as a plain \n, while the <b> tags must stay in the text as
    // they were given.
    EXPECT_EQ(ShowMessage("保存修改吗？\r\n<b>a.pcb</b>", "信息：", c.style), c.answer) << c.style;
    EXPECT_EQ(seen.title, QString::fromUtf8("信息："));
    EXPECT_EQ(seen.text, QString::fromUtf8("保存修改吗？\n<b>a.pcb</b>"));
    EXPECT_EQ(seen.icon, c.icon) << c.style;
    EXPECT_EQ(seen.buttons, c.buttons) << c.style;
    EXPECT_EQ(seen.default_button, c.default_button) << c.style;
  }
  InstallQuestions(nullptr);
}

TEST(ApplicationTest, QtsOwnTextsSpeakChineseAndAnUncaptionedBoxIsNamedDRelk) {
  ASSERT_TRUE(InstallInterfaceLanguage()) << "Qt's Chinese translation (qt6-translations-l10n) is missing";
  EXPECT_EQ(QCoreApplication::applicationName(), QString::fromUtf8(kProgramName));

  InstallInteractiveQuestions();
  QStringList buttonTexts;
  // The labels are read while the box is open, because its buttons go away with it.
  QTimer::singleShot(0, [&buttonTexts] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) buttonTexts << button->text();
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(ShowMessage("保存吗？", "", kMbYesNoCancel), kIdCancel);
  InstallQuestions(nullptr);
  // Sorting makes the comparison independent of the order in which the box lists its buttons.
  buttonTexts.sort();
  EXPECT_EQ(buttonTexts.join(QLatin1Char('|')), QString::fromUtf8("取消|否(&N)|是(&Y)"));

  QFileDialog dialog;
  // A native dialog would have no Qt child widgets, so the label looked up below would not be
  // found.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  ASSERT_NE(lookIn, nullptr);
  // Asks only for a text that is neither English nor empty, so the translation's exact wording may
  // change.
  EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
  EXPECT_FALSE(lookIn->text().isEmpty());
}

}  // namespace
}  // namespace drelk
