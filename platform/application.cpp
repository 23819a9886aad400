#include "platform/application.h"

#include "platform/internal/display_check.h"
#include "platform/interface_language.h"
#include "platform/startup_probe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace drelk {
namespace {

constexpr const char* kNoDisplayLine =
    "drelk: cannot open a display; set DISPLAY or run with QT_QPA_PLATFORM=offscreen\n";

QApplication* gApplication = nullptr;
// True while RunEventLoop runs the application's loop.
bool gEventLoopRunning = false;

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayCanBeOpened() {
  const std::string platform = HasEnvironment("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  return !platform.empty() || HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY");
}

namespace {

QtMessageHandler gPreviousHandler = nullptr;
struct HeldMessage {
  QtMsgType type;
  QString category;
  QString text;
};
std::vector<HeldMessage> gHeldMessages;

// Qt ends the process when it cannot open its platform. Opening it is not
// tried beforehand (a trial in a child process cost as much as a second
// start): what Qt says while it opens the platform is held back, and should
// the platform fail the user gets one line instead of Qt's messages and
// abort; otherwise the held messages go on as they came.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayLine, stderr);
    std::_Exit(1);
  }
  gHeldMessages.push_back({type, QString::fromUtf8(context.category ? context.category : ""), message});
}

void PassOnHeldMessages() {
  for (const HeldMessage& held : gHeldMessages) {
    const QByteArray category = held.category.toUtf8();
    const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
    qt_message_output(held.type, context, held.text);
  }
  gHeldMessages.clear();
}

}  // namespace

bool WindowsReachTheScreen() {
  if (!QGuiApplication::instance()) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool StartApplication(int& argc, char** argv) {
  if (QCoreApplication::instance()) return true;
  if (!DisplayCanBeOpened()) {
    std::fputs(kNoDisplayLine, stderr);
    return false;
  }
  UseChineseSystemLocale();
  gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
  // Lives as long as the process: every window and timer needs it.
  gApplication = new QApplication(argc, argv);
  qInstallMessageHandler(gPreviousHandler);
  PassOnHeldMessages();
  InstallStartupProbe(RequestedStartupProbe());
  InstallInterfaceLanguage();
  return true;
}

int RunEventLoop() {
  if (!QCoreApplication::instance()) return -1;
  const bool outer = gEventLoopRunning;
  gEventLoopRunning = true;
  const int code = QCoreApplication::exec();
  gEventLoopRunning = outer;
  return code;
}

void QuitEventLoop() {
  // Asked with no application loop running, Qt keeps the request and ends the
  // next loop anyone starts (a modal dialog, a wait) at once: nothing to end.
  if (gEventLoopRunning) QCoreApplication::exit(0);
}

void RunOnEventLoop(std::function<void()> task) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || !task) return;
  QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

}  // namespace drelk
