#include "platform/application.h"

#include "platform/internal/display_check.h"
#include "platform/interface_language.h"
#include "platform/startup_probe.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace drelk {
namespace {

constexpr const char* kNoDisplayLine =
    "drelk: cannot open a display; set DISPLAY or run with QT_QPA_PLATFORM=offscreen\n";

QApplication* gApplication = nullptr;

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Platforms that need no display server.
bool IsHeadlessPlatform(const std::string& platform) {
  const std::string name = platform.substr(0, platform.find(':'));
  return name == "offscreen" || name == "minimal";
}

// Qt ends the process when it cannot open its platform, so the attempt is
// made first in a child process; only its exit status comes back.
bool PlatformOpensInChild(int argc, char** argv) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return true;  // cannot tell: let the real attempt decide
  if (child == 0) {
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
      if (type == QtFatalMsg) std::_Exit(1);
    });
    int child_argc = argc;
    QGuiApplication probe(child_argc, argv);
    std::_Exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return true;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool DisplayCanBeOpened(int argc, char** argv) {
  const std::string platform = HasEnvironment("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  if (platform.empty() && !HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY")) return false;
  if (IsHeadlessPlatform(platform)) return true;
  return PlatformOpensInChild(argc, argv);
}

namespace {

QtMessageHandler gPreviousHandler = nullptr;

// Should the platform still fail after the probe (the display went away in
// between), the user gets the same one line rather than Qt's abort.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayLine, stderr);
    std::_Exit(1);
  }
  if (gPreviousHandler) gPreviousHandler(type, context, message);
}

}  // namespace

bool StartApplication(int& argc, char** argv) {
  if (QCoreApplication::instance()) return true;
  if (!DisplayCanBeOpened(argc, argv)) {
    std::fputs(kNoDisplayLine, stderr);
    return false;
  }
  gPreviousHandler = qInstallMessageHandler(StartupMessageHandler);
  // Lives as long as the process: every window and timer needs it.
  gApplication = new QApplication(argc, argv);
  qInstallMessageHandler(gPreviousHandler);
  InstallStartupProbe(RequestedStartupProbe());
  InstallInterfaceLanguage();
  return true;
}

int RunEventLoop() {
  if (!QCoreApplication::instance()) return -1;
  return QCoreApplication::exec();
}

void QuitEventLoop() {
  if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

void RunOnEventLoop(std::function<void()> task) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || !task) return;
  QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

}  // namespace drelk
