#include "platform/desktop_opener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace drelk {

bool OpenWithDesktop(const std::string& path) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return false;
  return QProcess::startDetached(opener, QStringList{QString::fromStdString(path)});
}

}  // namespace drelk
