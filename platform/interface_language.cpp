#include "platform/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace drelk {

bool InstallInterfaceLanguage() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  // Qt shows the application name on a window whose title is empty.
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // The interface is Chinese whatever the user's locale, so Qt's own texts
  // must be too; one translator serves the whole run.
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return true;
  auto* loaded = new QTranslator(application);
  if (!loaded->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete loaded;
    return false;
  }
  QCoreApplication::installTranslator(loaded);
  translator = loaded;
  return true;
}

}  // namespace drelk
