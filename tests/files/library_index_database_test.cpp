#include "files/library_index_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_folder.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::ReadBytes;
using testing_support::TempProgramFolder;

std::string Int32(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

TEST(LibraryIndexDatabaseTest, RecordsAreWrittenAsDocumented) {
  const std::string expected = std::string("DRELK LIBINDEX 1") + Int32(19) + "T" + Int32(3) + "a.x" + "B\x01" +
                               "T" + Int32(4) + "/a.x" + Int32(14) + "T" + Int32(2) + "\xBF\xE2" + "B" +
                               std::string(1, '\0') + "T" + Int32(0);
  EXPECT_EQ(LibraryIndexBytes({MakeLibraryIndexRecord("a.x", true, "/a.x"), MakeLibraryIndexRecord("库", false, "")}),
            expected);
}

TEST(LibraryIndexDatabaseTest, RecordsReadBackByNumberAndField) {
  LibraryIndexDatabase database;
  ASSERT_TRUE(database.OpenBytes(
      LibraryIndexBytes({MakeLibraryIndexRecord("a.DKlib", true, "/x/a.DKlib"), MakeLibraryIndexRecord("库", false, "/库")})));
  ASSERT_EQ(database.RecordCount(), 2);
  EXPECT_FALSE(database.MoveTo(0));
  EXPECT_FALSE(database.MoveTo(3));
  ASSERT_TRUE(database.MoveTo(2));
  EXPECT_EQ(database.ReadText(1), "库");
  EXPECT_FALSE(database.ReadBool(2));
  EXPECT_EQ(database.ReadText(3), "/库");
  ASSERT_TRUE(database.MoveTo(1));
  EXPECT_TRUE(database.ReadBool(2));
  EXPECT_EQ(database.ReadText(3), "/x/a.DKlib");
  EXPECT_EQ(database.ReadText(2), "") << "a bool field read as text";
  EXPECT_FALSE(database.ReadBool(4));
}

TEST(LibraryIndexDatabaseTest, DamageEndsTheTableAfterTheLastWholeRecord) {
  const std::string good = LibraryIndexBytes({MakeLibraryIndexRecord("a", true, "/a")});
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    int records;
  };
  const Case cases[] = {
      {"no header", "DRELK LIBINDEX", false, 0},
      {"empty", "DRELK LIBINDEX 1", true, 0},
      {"cut inside a record", good + good.substr(16, 10), true, 1},
      {"count beyond the end", good + Int32(0xFFFFFFF0u) + "T", true, 1},
      {"text longer than its record", good + Int32(6) + "T" + Int32(0xFFFFFFFFu) + "x", true, 1},
      {"unknown field kind", good + Int32(2) + "Q1", true, 1},
      {"bool neither 0 nor 1", good + Int32(2) + "B\x07", true, 1},
  };
  for (const Case& c : cases) {
    LibraryIndexDatabase database;
    EXPECT_EQ(database.OpenBytes(c.bytes), c.opens) << c.what;
    EXPECT_EQ(database.RecordCount(), c.records) << c.what;
  }
}

TEST(LibraryIndexDatabaseTest, ANewProgramFolderGetsAnEmptyIndexAndAnExistingOneIsLeftAlone) {
  TempProgramFolder home;
  CreateLibraryIndexForNewProgramFolder();
  const std::string index = ProgramFilePath(kLibraryIndexRelativePath);
  EXPECT_EQ(ReadBytes(index), "DRELK LIBINDEX 1");

  std::filesystem::remove(index);
  CreateLibraryIndexForNewProgramFolder();
  EXPECT_FALSE(std::filesystem::exists(index)) << "a lost index stays lost, so it is reported";
}

}  // namespace
}  // namespace drelk
