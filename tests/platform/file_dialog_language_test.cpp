#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <map>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/interface_language.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

void WriteBytes(const QString& path, qsizetype count) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(count, 'x'));
}

// Name -> the size and type columns of the dialog's detail view, once every
// wanted row shows both.
using Listed = std::map<std::string, std::pair<std::string, std::string>>;

Listed ListedRows(const QTreeView& view, const std::vector<std::string>& wanted) {
  Listed rows;
  const QAbstractItemModel* model = view.model();
  const QModelIndex root = view.rootIndex();
  for (int row = 0; row < model->rowCount(root); ++row) {
    const std::string name = model->index(row, 0, root).data().toString().toStdString();
    const std::string size = model->index(row, 1, root).data().toString().toStdString();
    const std::string type = model->index(row, 2, root).data().toString().toStdString();
    if (!type.empty()) rows[name] = {size, type};
  }
  for (const std::string& name : wanted) {
    if (rows.count(name) == 0) return {};
  }
  return rows;
}

// The program's own open dialog lists a folder with Chinese type names and
// sizes in Chinese units, not Qt's English ones.
TEST(FileDialogLanguageTest, TheOpenDialogListsTypesAndSizesInChinese) {
  ASSERT_TRUE(InstallInterfaceLanguage()) << "Qt's Chinese translation (qt6-translations-l10n) is missing";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("底图")));
  WriteBytes(folder.filePath(QStringLiteral("small.dat")), 5);
  WriteBytes(folder.filePath(QStringLiteral("scan.dat")), 123456);
  const std::vector<std::string> wanted = {"底图", "small.dat", "scan.dat"};

  Listed listed;
  // Ends before the locals the look captures: a dialog that never opened
  // leaves no look behind to run in a later test.
  QObject lookScope;
  InstallInteractiveQuestions();
  QTimer::singleShot(0, &lookScope, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // The file-system model fills in its rows from a thread of its own.
    const QDeadlineTimer deadline(30000);
    while (listed.empty() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      listed = ListedRows(*view, wanted);
    }
    dialog->reject();
  });
  FileDialogRequest request;
  request.title = "打开";
  request.startFolder = folder.path().toStdString();
  request.filters = {"所有文件 (*.*)", "*"};
  std::vector<std::string> paths;
  EXPECT_FALSE(Questions().AskFiles(request, paths));
  InstallQuestions(nullptr);

  ASSERT_FALSE(listed.empty()) << "the dialog never listed the folder";
  EXPECT_EQ(listed["底图"].second, "文件夹");
  EXPECT_EQ(listed["small.dat"].first, "5 字节");
  EXPECT_EQ(listed["scan.dat"].first, "120.56 KB");
}

}  // namespace
}  // namespace drelk
