#include "platform/fault_report_viewer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/modal_questions.h"
#include "platform/report_window.h"

extern char** environ;

namespace drelk {

namespace {

char gViewerPath[4096] = "";

}  // namespace

void SetFaultReportViewer(const char* programPath) {
  gViewerPath[0] = '\0';
  if (programPath) std::strncpy(gViewerPath, programPath, sizeof(gViewerPath) - 1);
}

bool ShowInFaultReportViewer(const char* text, std::size_t length, const char* caption) {
  if (!gViewerPath[0]) return false;
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  char* arguments[] = {gViewerPath, const_cast<char*>(kFaultReportViewerArgument), const_cast<char*>(caption),
                       nullptr};
  // A raw clone runs no fork handlers: the faulting process may hold any lock.
  const long child = syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
  if (child == 0) {
    dup2(pipeEnds[0], STDIN_FILENO);
    execve(gViewerPath, arguments, environ);
    _exit(127);
  }
  close(pipeEnds[0]);
  if (child < 0) {
    close(pipeEnds[1]);
    return false;
  }
  // A viewer that ends early must not end us with SIGPIPE; the report is on
  // standard error already.
  struct sigaction ignore {}, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  while (length > 0) {
    const ssize_t written = write(pipeEnds[1], text, length);
    if (written <= 0) break;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
  close(pipeEnds[1]);
  sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  while (waitpid(static_cast<pid_t>(child), &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

bool IsFaultReportViewerRun(int argc, char** argv) {
  return argc >= 2 && std::strcmp(argv[1], kFaultReportViewerArgument) == 0;
}

int RunFaultReportViewer(int& argc, char** argv) {
  const std::string caption = argc >= 3 ? argv[2] : "";
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (!StartApplication(argc, argv)) return 0;
  // A window no one can see would never be closed, and the faulting program
  // waits for it: it ends on the report it wrote to its standard error.
  if (!InstalledFormUser() && !WindowsReachTheScreen()) return 0;
  // A call stack runs to hundreds of lines: the text scrolls in a window that
  // fits the screen.
  ShowReportWindow(text, caption, kMbIconStop);
  return 0;
}

}  // namespace drelk
