#include "platform/internal/typed_names_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>

#include "platform/modal_questions.h"

namespace drelk {

namespace {

constexpr const char* kNamesNotFound = "没有找到以下文件，请检查输入的文件名：";

bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

TypedNamesFileDialog::TypedNamesFileDialog(QWidget* parent, const QString& caption, const QString& folder)
    : QFileDialog(parent, caption, folder) {}

QLineEdit* TypedNamesFileDialog::NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

void TypedNamesFileDialog::WatchTypedNames() {
  QLineEdit* edit = NameEdit();
  if (edit == nullptr) return;
  // Installed after the completer's own filters, so these see Enter first:
  // the completer would put the one name its list highlights in place of
  // them all.
  edit->installEventFilter(this);
  if (QCompleter* completer = edit->completer(); completer != nullptr && completer->popup() != nullptr)
    completer->popup()->installEventFilter(this);
}

bool TypedNamesFileDialog::eventFilter(QObject* watched, QEvent* event) {
  QLineEdit* edit = NameEdit();
  if (edit != nullptr && IsEnter(event) && fileMode() == ExistingFiles && edit->text().contains(QLatin1Char('"'))) {
    if (QCompleter* completer = edit->completer(); completer != nullptr && completer->popup() != nullptr)
      completer->popup()->hide();
    accept();
    return true;
  }
  return QFileDialog::eventFilter(watched, event);
}

void TypedNamesFileDialog::accept() {
  typedFiles_.clear();
  QLineEdit* edit = NameEdit();
  if (fileMode() != ExistingFiles || edit == nullptr || !edit->text().contains(QLatin1Char('"'))) {
    QFileDialog::accept();
    return;
  }
  // Every second piece between the quotes is a name; the rest separate them.
  const QStringList pieces = edit->text().split(QLatin1Char('"'));
  const QDir folder = directory();
  QStringList files;
  std::string missing;
  for (qsizetype i = 1; i < pieces.size(); i += 2) {
    const QString& name = pieces[i];
    if (name.isEmpty()) continue;
    const QString path = QDir::cleanPath(folder.absoluteFilePath(name));
    if (!QFileInfo(path).isFile()) {
      missing += "\r\n" + name.toStdString();
    } else if (!files.contains(path)) {
      files << path;
    }
  }
  if (!missing.empty()) {
    ShowMessage(kNamesNotFound + missing, "提示", kMbOk | kMbIconWarning);
    return;
  }
  if (files.isEmpty()) return;
  typedFiles_ = files;
  QDialog::accept();
}

QStringList TypedNamesFileDialog::ChosenFiles() const { return typedFiles_.isEmpty() ? selectedFiles() : typedFiles_; }

}  // namespace drelk
