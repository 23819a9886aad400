#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace drelk::test {

// The temporary folder with a name of this process's own: test programs of
// several builds may run at once and must not write each other's files.
// Made when missing.
inline std::string ProcessTempDir() {
  const std::string folder = ::testing::TempDir() + "drelk-" + std::to_string(::getpid()) + "/";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace drelk::test
