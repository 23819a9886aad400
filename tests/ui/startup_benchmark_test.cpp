// Start-up, measured from the process's start: the main window shown and
// idle against a bare Qt program showing one empty window of the same size,
// and a project with a large scan on its current layer opened from the
// command line and drawn against a bare libjpeg decode of the scan. Both
// programs end themselves through the start-up probe (platform/startup_probe.h).
// Run by hand; under a display server, with QT_QPA_PLATFORM=xcb:
//   tests_ui --gtest_also_run_disabled_tests --gtest_filter='StartupBenchmark.*'
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/benchmark_timing.h"
#include "tests/ui/scan_project_fixture.h"

extern char** environ;

namespace drelk {
namespace {

constexpr int kScanWidth = 12000;
constexpr int kScanHeight = 9000;
constexpr int kRuns = 9;

struct ProbedRun {
  double idleMs = -1.0;         // from the spawn to the probe's idle moment
  double applicationMs = -1.0;  // from the spawn to the application object
  int width = 0;
  int height = 0;
};

// Starts `program` with `arguments` and DRELK_STARTUP_PROBE=probe (none when
// empty) in this process's environment, and reads the probe's line.
ProbedRun RunProbed(const std::string& program, const std::vector<std::string>& arguments, const std::string& probe) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind("DRELK_STARTUP_PROBE=", 0) != 0) environment.emplace_back(*entry);
  }
  if (!probe.empty()) environment.push_back("DRELK_STARTUP_PROBE=" + probe);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  if (spawned == 0) {
    char buffer[512];
    pollfd wait{out[0], POLLIN, 0};
    // A program that never comes to rest is ended after two minutes.
    while (poll(&wait, 1, 120000) > 0) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(out[0]);
  ProbedRun run;
  const std::size_t at = text.find("drelk-startup-probe ");
  long long application = 0, idle = 0;
  if (at == std::string::npos || std::sscanf(text.c_str() + at, "drelk-startup-probe application=%lld idle=%lld window=%dx%d",
                                             &application, &idle, &run.width, &run.height) != 4)
    return run;
  const long long spawn = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  run.applicationMs = static_cast<double>(application - spawn) / 1e6;
  run.idleMs = static_cast<double>(idle - spawn) / 1e6;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1.0 : values[values.size() / 2];
}

using StartupBenchmark = testing_support::ScanProjectTest;

TEST_F(StartupBenchmark, DISABLED_MainWindowAndProjectWithAScan) {
  // A project whose board shows a 12,000 x 9,000 scan on layer 1.
  const std::string scan = MakeScanProject("scan.diziz", kScanWidth, kScanHeight, {1})[0];
  const std::string project = F("scan/scan.diziz");

  // The children's own program folder; the first start makes it, as an
  // installation's first start does, and is not counted.
  testing_support::TempProgramFolder home;
  const ProbedRun first = RunProbed(DRELK_PROGRAM_PATH, {}, "main");
  ASSERT_GT(first.idleMs, 0.0) << "the program did not report being shown and idle";
  const std::vector<std::string> size{std::to_string(first.width), std::to_string(first.height)};

  std::vector<double> bare, main, splash, bareApplication, mainApplication, withScan;
  for (int i = 0; i < kRuns; ++i) {
    const ProbedRun b = RunProbed(DRELK_BARE_QT_WINDOW_PATH, size, "");
    const ProbedRun m = RunProbed(DRELK_PROGRAM_PATH, {}, "main");
    const ProbedRun s = RunProbed(DRELK_PROGRAM_PATH, {}, "splash");
    ASSERT_TRUE(b.idleMs > 0 && m.idleMs > 0 && s.idleMs > 0);
    bare.push_back(b.idleMs);
    main.push_back(m.idleMs);
    splash.push_back(s.idleMs);
    bareApplication.push_back(b.applicationMs);
    mainApplication.push_back(m.applicationMs);
  }
  // Decodes and starts taken in turns, so a change in the machine's load
  // falls on both.
  std::vector<double> decodes, decodesLarge;
  for (int i = 0; i < 3; ++i) {
    decodes.push_back(test::MedianMs(1, [&] { test::BareJpegDecode(scan); }));
    decodesLarge.push_back(test::MedianMs(1, [&] { test::BareJpegDecode(scan, true); }));
    const ProbedRun p = RunProbed(DRELK_PROGRAM_PATH, {project}, "main");
    ASSERT_GT(p.idleMs, 0.0);
    withScan.push_back(p.idleMs);
  }
  const double decode = Median(decodes);
  const double decodeLarge = Median(decodesLarge);

  const double shown = Median(main);
  const double qt = Median(bare);
  const double scanShown = Median(withScan);
  std::printf("platform %s, window %d x %d, medians of %d starts\n",
              std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "(default)", first.width,
              first.height, kRuns);
  std::printf("bare Qt window shown and idle %.0f ms (application object at %.0f ms)\n", qt, Median(bareApplication));
  std::printf("main window shown and idle %.0f ms (application object at %.0f ms): %.2f x\n", shown,
              Median(mainApplication), shown / qt);
  std::printf("splash, the first window of a usual start, shown and idle %.0f ms: %.2f x\n", Median(splash),
              Median(splash) / qt);
  std::printf("bare libjpeg decode %.0f ms (into huge-page memory %.0f ms); project with the scan shown %.0f ms: %.2f x "
              "(%.2f x the huge-page decode)\n",
              decode, decodeLarge, scanShown, scanShown / decode, scanShown / decodeLarge);
  RecordProperty("main_window_over_bare_qt", std::to_string(shown / qt));
  RecordProperty("scan_shown_over_bare_decode", std::to_string(scanShown / decode));
  EXPECT_LE(shown / qt, 2.0);
  EXPECT_LE(scanShown / decode, 1.3);
}

}  // namespace
}  // namespace drelk
