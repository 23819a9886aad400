#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/modal_questions.h"
#include "platform/scripted_questions.h"

namespace drelk {
namespace {

void Touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

// Where the window system hands a key: to an open pop-up (the completer's
// list), else to the widget with the focus.
QWidget* KeyReceiver() {
  if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

void PressKey(int key, const QString& text) {
  QWidget* receiver = KeyReceiver();
  if (receiver == nullptr) return;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(receiver, &press);
  QApplication::processEvents();
  if ((receiver = KeyReceiver()) == nullptr) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(receiver, &release);
  QApplication::processEvents();
}

void TypeText(const QString& text) {
  for (const QChar c : text) {
    const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    PressKey(key, QString(c));
  }
}

struct Asked {
  bool accepted = false;
  std::vector<std::string> paths;
  std::vector<std::string> told;
  bool completerShown = false;
};

// Opens the program's own picture dialog over folder, waits until it lists
// the pictures, types `typed` into its file-name box key by key and presses
// Enter.
Asked TypeIntoOpenDialog(const QString& folder, const QString& typed) {
  Asked asked;
  std::optional<ScriptedQuestions> told;
  QObject lookScope;
  InstallInteractiveQuestions();
  // A message Qt's dialog shows of its own is read and closed as a person
  // would.
  QTimer watch(&lookScope);
  QObject::connect(&watch, &QTimer::timeout, &lookScope, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked.told.push_back(box->text().toStdString());
      box->accept();
    }
  });
  watch.start(20);
  QTimer::singleShot(0, &lookScope, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(list, nullptr);
    // The file-system model fills in its rows from a thread of its own; the
    // completer offers only what it has read.
    const QDeadlineTimer deadline(30000);
    while (list->model()->rowCount(list->rootIndex()) < 4 && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    dialog->activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    for (const QChar c : typed) {
      TypeText(QString(c));
      asked.completerShown = asked.completerShown || (edit->completer() && edit->completer()->popup()->isVisible());
    }
    // What the person reads on the screen before Enter: answers to messages
    // come from the scripted questions.
    told.emplace();
    PressKey(Qt::Key_Return, QStringLiteral("\r"));
    // A dialog still open after Enter is given up.
    if (QApplication::activeModalWidget() == dialog) dialog->reject();
  });
  FileDialogRequest request;
  request.title = "打开图片";
  request.startFolder = folder.toStdString();
  request.filters = {"图片文件", "*.jpg;*.png", "所有文件 (*.*)", "*"};
  request.multiple = true;
  // The questions installed during the dialog answer its messages; the Qt
  // ones ask it.
  ModalQuestions& interactive = Questions();
  asked.accepted = interactive.AskFiles(request, asked.paths);
  if (told) {
    for (const auto& question : told->asked()) asked.told.push_back(question.text);
    told.reset();
  }
  InstallQuestions(nullptr);
  return asked;
}

std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Names typed in quotes, several at once, as the manual shows them, and
// names typed between them without: every one is taken, the completer's
// highlighted row does not stand in for them. A name that is missing, or is
// there but no plain file (a folder; a pipe, which would block whoever opens
// it), is named in a message and nothing is taken.
TEST(FileDialogTypedNamesTest, EveryNameTypedIsTakenOrNamedInAMessage) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"n1.jpg", "n2.jpg", "n3.jpg", "n4.jpg", "n10.jpg", "other.png", "底层.jpg"})
    Touch(folder.filePath(QString::fromUtf8(name)));
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
  ASSERT_EQ(mkfifo(folder.filePath(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);

  struct Case {
    const char* typed;
    std::vector<std::string> taken;
    std::vector<std::string> missing;
    std::vector<std::string> notPlain;
  };
  const std::vector<Case> cases = {
      {R"("n1.jpg" "n2.jpg" "n3.jpg")", {"n1.jpg", "n2.jpg", "n3.jpg"}, {}, {}},
      {R"("n4.jpg" "n1.jpg" "n3.jpg" "n2.jpg")", {"n1.jpg", "n2.jpg", "n3.jpg", "n4.jpg"}, {}, {}},
      // A typing slip: the one not there is named, and the dialog stays open
      // for the name to be put right.
      {R"("n1.jpg" "n9.jpg" "n2.jpg")", {}, {"n9.jpg"}, {}},
      {"n2.jpg", {"n2.jpg"}, {}, {}},
      {R"(n4.jpg "底层.jpg")", {"n4.jpg", "底层.jpg"}, {}, {}},
      {R"("n1.jpg" n2.jpg "n3.jpg")", {"n1.jpg", "n2.jpg", "n3.jpg"}, {}, {}},
      {R"("sub")", {}, {}, {"sub"}},
      {R"("n1.jpg" "sub" "n9.jpg")", {}, {"n9.jpg"}, {"sub"}},
      {"pipe", {}, {}, {"pipe"}},
      {R"(n2.jpg "pipe")", {}, {}, {"pipe"}},
  };
  bool completerShown = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const Asked asked = TypeIntoOpenDialog(folder.path(), QString::fromUtf8(c.typed));
    completerShown = completerShown || asked.completerShown;
    std::vector<std::string> names;
    for (const std::string& path : asked.paths) names.push_back(Name(path));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.taken);
    EXPECT_EQ(asked.accepted, !c.taken.empty());
    for (const std::string& path : asked.paths) EXPECT_EQ(path.substr(0, path.rfind('/')), folder.path().toStdString());
    std::string told;
    for (const std::string& text : asked.told) told += text;
    const std::string notFound = "没有找到以下文件，请检查输入的文件名：";
    const std::string notPlain = "以下名称不是普通文件（是文件夹、设备或管道），无法读取，不能打开：";
    for (const std::string& missing : c.missing)
      EXPECT_NE(told.find(notFound + "\r\n" + missing), std::string::npos) << told;
    for (const std::string& name : c.notPlain)
      EXPECT_NE(told.find(notPlain + "\r\n" + name), std::string::npos) << told;
    if (c.missing.empty() && c.notPlain.empty()) {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_EQ(told.find("n1.jpg"), std::string::npos) << told;
      EXPECT_EQ(told.find("n2.jpg"), std::string::npos) << told;
    }
  }
  EXPECT_TRUE(completerShown) << "the names were typed without the completer";
}

}  // namespace
}  // namespace drelk
