#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace drelk::test {

// The temporary folder with a name of this process's own: test programs of
// several builds may run at once and must not write each other's files.
// Made when missing, and removed with everything in it when the program
// ends, so that test runs leave nothing behind them. Only the process that
// made it removes it: a death test's child shares the name.
inline std::string ProcessTempDir() {
  struct RemovedAtExit {
    std::string folder;
    pid_t owner;
    ~RemovedAtExit() {
      std::error_code ignored;
      if (::getpid() == owner) std::filesystem::remove_all(folder, ignored);
    }
  };
  const std::string folder = ::testing::TempDir() + "drelk-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(folder);
  static const RemovedAtExit removal{folder, ::getpid()};
  return folder;
}

}  // namespace drelk::test
