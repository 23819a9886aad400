#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "guard/crash_guard.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {

// Death tests of the guard. The child is a fresh run of the test program,
// not a fork of one that has the window system's threads, and it gets an
// alarm: a fault that hangs fails its test instead of stalling the suite.
class GuardDeathTest : public testing::Test {
 protected:
  static constexpr unsigned kChildSeconds = 20;

  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  static void Guarded(const CrashGuardConfiguration& configuration = {}) {
    alarm(kChildSeconds);
    InstallCrashGuard();
    ConfigureCrashGuard(configuration);
  }
};

// A folder of this run of the test program, the same in a death test's child
// (a fresh run of the program, started by this one) as in the test itself.
inline std::string GuardTestFolder() {
  const pid_t owner = testing::internal::InDeathTestChild() ? getppid() : getpid();
  const std::string folder = testing::TempDir() + "drelk-guard-" + std::to_string(owner) + "/";
  std::filesystem::create_directories(folder);
  test::RemoveWhenTheProgramEnds(folder);
  return folder;
}

// Writes a shell script that stands in for the report viewer; its path.
inline std::string WriteViewerScript(const std::string& name, const std::string& body) {
  const std::string path = GuardTestFolder() + name;
  std::ofstream(path) << "#!/bin/sh\n" << body;
  chmod(path.c_str(), 0755);
  return path;
}

inline std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Recurses until the stack overflows.
__attribute__((noinline)) inline int GuardTestRecurse(int depth) {
  volatile char room[256];
  room[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return GuardTestRecurse(depth + 1) + room[0];
}

}  // namespace drelk
