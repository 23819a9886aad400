#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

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

}  // namespace
}  // namespace drelk
