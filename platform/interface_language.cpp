#include "platform/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <cstdlib>
#include <string>

namespace drelk {
namespace {

// Texts of Qt's widgets that the installed Chinese catalog leaves out: the
// file dialog's type column names folders and unknown files through them.
class MissingQtTexts final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    (void)disambiguation;
    (void)n;
    if (context == nullptr || sourceText == nullptr || qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    static const struct {
      const char* english;
      const char* chinese;
    } kTexts[] = {{"Folder", "文件夹"},   {"File Folder", "文件夹"}, {"Drive", "驱动器"},
                  {"File", "文件"},       {"Shortcut", "快捷方式"},  {"Alias", "替身"},
                  {"Unknown", "未知"}};
    for (const auto& text : kTexts) {
      if (qstrcmp(sourceText, text.english) == 0) return QString::fromUtf8(text.chinese);
    }
    return {};
  }
  bool isEmpty() const override { return false; }
};

constexpr const char* kChineseLocale = "zh_CN.UTF-8";

}  // namespace

void UseChineseSystemLocale() {
  // Qt takes the system locale (dates and sizes in the file dialog) from the
  // environment once, at its first use; the C library's locale, set when the
  // application starts, and the programs we start keep the user's.
  const char* set = std::getenv("LC_ALL");
  const bool wasSet = set != nullptr;
  const std::string kept = wasSet ? set : "";
  setenv("LC_ALL", kChineseLocale, 1);
  (void)QLocale::system();
  if (wasSet)
    setenv("LC_ALL", kept.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

bool InstallInterfaceLanguage() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  // Qt shows the application name on a window whose title is empty.
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // The interface is Chinese whatever the user's locale, so Qt's own texts
  // must be too; the translators serve the whole run.
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return true;
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  // Installed first, asked last: the catalog wins where it has a text.
  static QTranslator* missing = nullptr;
  if (missing == nullptr) {
    missing = new MissingQtTexts(application);
    QCoreApplication::installTranslator(missing);
  }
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
