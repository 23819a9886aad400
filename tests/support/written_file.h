#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/open_files.h"

namespace drelk::test {

// The bytes that write(file) puts into a fresh, empty open file.
template <class Write>
std::string WrittenText(Write write) {
  // One name per process: test programs of several builds may run at once.
  const std::string path = ::testing::TempDir() + "drelk_written_file_" + std::to_string(::getpid()) + ".tmp";
  EXPECT_TRUE(CreateEmptyFile(path));
  const int file = OpenFileNumber(path);
  EXPECT_NE(file, 0);
  write(file);
  SeekFile(file, 0);
  std::string bytes = ReadFileBytes(file, FileSizeOf(file));
  CloseFileNumber(file);
  std::remove(path.c_str());
  return bytes;
}

}  // namespace drelk::test
