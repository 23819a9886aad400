#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace drelk::test {

// A death test's child: a fresh run of this program (or, in the fast style, a
// fork of it) that runs one statement for its parent. Asked before the test
// chose its style, the run's own flag tells.
inline bool InDeathTestChildRun() {
  return ::testing::internal::InDeathTestChild() || !GTEST_FLAG_GET(internal_run_death_test).empty();
}

// Removes the folder (or file) with everything in it when the test program
// ends, so that test runs leave nothing behind them. A death test's child
// registers nothing: it shares its parent's names and must not take away
// what the parent goes on using.
inline void RemoveWhenTheProgramEnds(const std::string& path) {
  struct Paths {
    pid_t owner = ::getpid();
    std::vector<std::string> paths;
    ~Paths() {
      if (::getpid() != owner) return;
      std::error_code ignored;
      for (const std::string& path : paths) std::filesystem::remove_all(path, ignored);
    }
  };
  static Paths registered;
  if (InDeathTestChildRun()) return;
  if (std::find(registered.paths.begin(), registered.paths.end(), path) == registered.paths.end())
    registered.paths.push_back(path);
}

// The temporary folder with a name of this process's own: test programs of
// several builds may run at once and must not write each other's files.
// Made when missing; gone when the program ends.
inline std::string ProcessTempDir() {
  const std::string folder = ::testing::TempDir() + "drelk-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(folder);
  RemoveWhenTheProgramEnds(folder);
  return folder;
}

}  // namespace drelk::test
