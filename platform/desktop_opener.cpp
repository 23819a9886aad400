/*
 * Starts desktop programs found on PATH as detached processes and does not wait for them.
 */
#include "platform/desktop_opener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace drelk {

bool OpenWithDesktop(const std::string& path) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return false;
  // The path travels as one argument without a shell, so spaces need no quoting.
  return QProcess::startDetached(opener, QStringList{QString::fromStdString(path)});
}

bool StartCalculator() {
  for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    // A program that fails to start does not end the search.
    if (!program.isEmpty() && QProcess::startDetached(program, QStringList{})) return true;
  }
  return false;
}

}  // namespace drelk
