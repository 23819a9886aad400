#include "platform/internal/typed_names_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>

#include "platform/modal_questions.h"
#include "platform/path_kind.h"

namespace drelk {

namespace {

const std::string kNamesNotFound = UnreadablePathWords(PathKind::kMissing, "以下文件") + "，请检查输入的文件名：";
const std::string kNotPlainFiles = UnreadablePathWords(PathKind::kNotAPlainFile, "以下名称") + "，不能打开：";

// What stands there, found without opening a pipe: one opened for reading
// waits for a writer.
PathKind KindOfName(const QString& path) { return KindOfPath(QFile::encodeName(path).toStdString()); }

// A folder is no refusal: the dialog opens it.
bool IsThereButNoPlainFile(const QString& path) {
  return KindOfName(path) == PathKind::kNotAPlainFile && !QFileInfo(path).isDir();
}

// What may stand between quoted names to part them, as the system's own
// dialog takes it: blanks, commas and semicolons, of either width (an input
// method gives the full-width ones).
bool IsNameSeparator(QChar c) {
  return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QChar(0xFF0C) || c == QChar(0xFF1B);
}

// The names typed, in order: each one in quotes, whatever it holds, and each
// run of text between them, without its end blanks and the separators next
// to a quoted name, as one name (n4.jpg "n5.jpg").
QStringList TypedNames(const QString& text) {
  QStringList names;
  const QStringList pieces = text.split(QLatin1Char('"'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i % 2 == 1) {
      if (!pieces[i].isEmpty()) names << pieces[i];
      continue;
    }
    QString name = pieces[i].trimmed();
    if (i > 0) {
      qsizetype first = 0;
      while (first < name.size() && IsNameSeparator(name[first])) ++first;
      name.remove(0, first);
    }
    if (i + 1 < pieces.size()) {
      while (!name.isEmpty() && IsNameSeparator(name.back())) name.chop(1);
    }
    if (!name.isEmpty()) names << name;
  }
  return names;
}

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
  const bool opening = fileMode() == ExistingFiles || fileMode() == ExistingFile;
  if (!opening || edit == nullptr) {
    QFileDialog::accept();
    return;
  }
  const QDir folder = directory();
  const QString text = edit->text();
  if (fileMode() != ExistingFiles || !text.contains(QLatin1Char('"'))) {
    // One name: Qt's dialog opens a folder so named and says a missing name
    // itself. A pipe or a device would be handed on and block whoever opens
    // it, waiting for a writer that never comes.
    const QString name = text.trimmed();
    if (!name.isEmpty() && IsThereButNoPlainFile(QDir::cleanPath(folder.absoluteFilePath(name)))) {
      ShowMessage(kNotPlainFiles + ("\r\n" + name.toStdString()), "提示", kMbOk | kMbIconWarning);
      return;
    }
    QFileDialog::accept();
    return;
  }
  QStringList files;
  std::string missing;
  std::string notPlain;
  for (const QString& name : TypedNames(text)) {
    const QString path = QDir::cleanPath(folder.absoluteFilePath(name));
    const PathKind kind = KindOfName(path);
    if (kind == PathKind::kMissing) {
      missing += "\r\n" + name.toStdString();
    } else if (kind == PathKind::kNotAPlainFile) {
      notPlain += "\r\n" + name.toStdString();
    } else if (!files.contains(path)) {
      files << path;
    }
  }
  if (!missing.empty() || !notPlain.empty()) {
    std::string message;
    if (!missing.empty()) message = kNamesNotFound + missing;
    if (!notPlain.empty()) message += (message.empty() ? "" : "\r\n\r\n") + (kNotPlainFiles + notPlain);
    ShowMessage(message, "提示", kMbOk | kMbIconWarning);
    return;
  }
  if (files.isEmpty()) return;
  typedFiles_ = files;
  QDialog::accept();
}

QStringList TypedNamesFileDialog::ChosenFiles() const { return typedFiles_.isEmpty() ? selectedFiles() : typedFiles_; }

}  // namespace drelk
