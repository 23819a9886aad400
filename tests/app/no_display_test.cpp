#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "guard/crash_guard.h"
#include "guard/crash_guard_options.h"
#include "platform/application.h"
#include "platform/fault_report_viewer.h"
#include "tests/support/process_temp_dir.h"

// Exported, so that the compiler keeps their faults as written.
extern "C" {

__attribute__((noinline, visibility("default"), no_sanitize("undefined"))) void NoDisplayTestWriteNull() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

__attribute__((noinline, visibility("default"))) void NoDisplayTestThrow() { throw std::runtime_error("boom"); }

}  // extern "C"

namespace drelk {
namespace {

// The program started where no display answers: one line on stderr saying
// what to do, exit status 1, and none of Qt's own messages or abort.
TEST(NoDisplay, OneLineAndStatusOne) {
  const char* environments[] = {
      "env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:7391",  // Qt's default platform
      "env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:7391",
      "env -u WAYLAND_DISPLAY -u DISPLAY QT_QPA_PLATFORM=xcb",
      "env -u WAYLAND_DISPLAY -u DISPLAY -u QT_QPA_PLATFORM",
  };
  for (const char* environment : environments) {
    const std::string command = std::string(environment) + " DRELK_HOME=" + ::testing::TempDir() +
                                "drelk-no-display " + DRELK_PROGRAM_PATH + " 2>&1 >/dev/null";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, run) != nullptr) said += buffer;
    const int status = pclose(run);
    EXPECT_EQ(said, "drelk: cannot open a display; set DISPLAY or run with QT_QPA_PLATFORM=offscreen\n") << environment;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << environment;
  }
}

// Offscreen, as the program runs without a display, a report window would
// wait for a user who cannot see it: a fault ends the program once the report
// is on standard error. The program itself is the report's viewer.
TEST(NoDisplay, AFaultEndsTheProgramOnceItsReportIsWritten) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A viewer that waits, and the program waiting for it, are ended: the test
  // fails instead of stalling the suite, and no window outlives it.
  // The child, a fresh run of this program, writes the same file its parent removes.
  const pid_t owner = test::InDeathTestChildRun() ? getppid() : getpid();
  const std::string viewer = ::testing::TempDir() + "drelk-viewer-" + std::to_string(owner) + ".sh";
  std::ofstream(viewer) << "#!/bin/sh\nexec timeout -s KILL 20 '" << DRELK_PROGRAM_PATH << "' \"$@\"\n";
  chmod(viewer.c_str(), 0755);
  EXPECT_EXIT(
      {
        alarm(10);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SetFaultReportViewer(viewer.c_str());
        InstallCrashGuard();
        ConfigureCrashGuard({});
        NoDisplayTestWriteNull();
      },
      testing::ExitedWithCode(0), "程序异常：\n警告:程序发生错误\r\n错误信息:访问无效内存");
  std::remove(viewer.c_str());
  // A runtime error on the interface thread is shown in a box of its own.
  EXPECT_EXIT(
      {
        alarm(10);
        InstallInteractiveQuestions();
        InstallCrashGuard();
        ConfigureCrashGuard({});
        []() noexcept { NoDisplayTestThrow(); }();
      },
      testing::ExitedWithCode(255), "程序异常：\n运行时出错!\r\n\r\n错误代码：0");
}

}  // namespace
}  // namespace drelk
