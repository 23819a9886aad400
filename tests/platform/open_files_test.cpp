/*
 * Drives one temporary file through the numbered-file calls: create, open, write, seek, read,
 * close and open again. Reads and writes share one position, so the expected bytes depend on the
 * order of the steps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/process_temp_dir.h"
#include "platform/open_files.h"

namespace drelk {
namespace {

TEST(OpenFilesTest, WriteSeekReadAndShortReadsAtTheEnd) {
  const std::string path = test::ProcessTempDir() + "drelk_open_files_test.tmp";
  ASSERT_TRUE(CreateEmptyFile(path));
  const int file = OpenFileNumber(path);
  ASSERT_GT(file, 0);
  // The explicit length 5 keeps the embedded zero byte; a plain literal would end at it after two
  // characters.
  EXPECT_EQ(WriteFileBytes(file, std::string("ab\0cd", 5)), 5);
  EXPECT_EQ(WriteFileBytes(file, "ef"), 2);
  EXPECT_EQ(FileSizeOf(file), 7);
  ASSERT_TRUE(SeekFile(file, 1));
  EXPECT_EQ(ReadFileBytes(file, 3), std::string("b\0c", 3));
  // Writing after a read continues at the position the read left.
  EXPECT_EQ(WriteFileBytes(file, "X"), 1);
  ASSERT_TRUE(SeekFile(file, 0));
  // The X replaced the d at offset 4, where the read of three bytes from offset 1 had stopped.
  EXPECT_EQ(ReadFileBytes(file, 100), std::string("ab\0cXef", 7));
  EXPECT_EQ(ReadFileBytes(file, 5), "");
  EXPECT_EQ(ReadFileBytes(file, 0), "");
  EXPECT_FALSE(SeekFile(file, -1));
  CloseFileNumber(file);

  // Creating again truncates; a closed or unknown number does nothing.
  ASSERT_TRUE(CreateEmptyFile(path));
  const int again = OpenFileNumber(path);
  // A new number keeps the stale one from reaching the reopened file.
  EXPECT_NE(again, file);
  EXPECT_EQ(FileSizeOf(again), 0);
  CloseFileNumber(again);
  EXPECT_EQ(WriteFileBytes(file, "x"), 0);
  EXPECT_EQ(FileSizeOf(file), -1);
  EXPECT_EQ(ReadFileBytes(0, 4), "");
  std::remove(path.c_str());
  EXPECT_EQ(OpenFileNumber(path), 0);
}

}  // namespace
}  // namespace drelk
