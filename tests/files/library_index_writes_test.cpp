#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/library_index_database.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::TempProgramFolder;

class LibraryIndexWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(program_.File("Library"));
    ASSERT_TRUE(WriteLibraryIndex(path_, {MakeLibraryIndexRecord("a.DKlib", true, "/a.DKlib"),
                                          MakeLibraryIndexRecord("b.DKlib", false, "/b.DKlib"),
                                          MakeLibraryIndexRecord("c.DKlib", true, "/c.DKlib")}));
    ASSERT_TRUE(database_.Open(path_));
  }
  // The paths the file holds now, read afresh.
  std::vector<std::string> PathsOnDisk() const {
    LibraryIndexDatabase reread;
    EXPECT_TRUE(reread.Open(path_));
    std::vector<std::string> paths;
    for (int n = 1; reread.MoveTo(n); ++n) paths.push_back(reread.ReadText(3) + (reread.ReadBool(2) ? "+" : "-"));
    return paths;
  }

  TempProgramFolder program_;
  std::string path_ = program_.File("Library/pcblid.edb");
  LibraryIndexDatabase database_;
};

TEST_F(LibraryIndexWritesTest, WritesAndAppendsReachTheFileAtOnce) {
  ASSERT_TRUE(database_.MoveTo(2));
  ASSERT_TRUE(database_.WriteBool(2, true));
  ASSERT_TRUE(database_.WriteText(3, "/库/b.DKlib"));
  EXPECT_EQ(database_.ReadText(3), "/库/b.DKlib");
  ASSERT_TRUE(database_.Append(MakeLibraryIndexRecord("d.DKlib", false, "/d.DKlib")));
  EXPECT_EQ(database_.RecordCount(), 4);
  EXPECT_EQ(database_.ReadText(1), "d.DKlib");  // the new record is current
  EXPECT_EQ(PathsOnDisk(), (std::vector<std::string>{"/a.DKlib+", "/库/b.DKlib+", "/c.DKlib+", "/d.DKlib-"}));
  EXPECT_FALSE(database_.WriteBool(4, true));  // no such field
}

TEST_F(LibraryIndexWritesTest, DeletedRecordsStayNumberedUntilPacked) {
  ASSERT_TRUE(database_.MoveTo(2));
  ASSERT_TRUE(database_.DeleteCurrent());
  EXPECT_TRUE(database_.IsDeleted(2));
  EXPECT_EQ(database_.RecordCount(), 3);
  ASSERT_TRUE(database_.MoveTo(3));
  EXPECT_EQ(database_.ReadText(1), "c.DKlib");
  ASSERT_TRUE(database_.Pack());
  EXPECT_EQ(database_.RecordCount(), 2);
  EXPECT_FALSE(database_.WriteBool(2, false));  // nothing is current after packing
  ASSERT_TRUE(database_.MoveTo(2));
  EXPECT_EQ(database_.ReadText(1), "c.DKlib");
  EXPECT_EQ(PathsOnDisk(), (std::vector<std::string>{"/a.DKlib+", "/c.DKlib+"}));
}

TEST_F(LibraryIndexWritesTest, AFailedWriteLeavesTheTableAsItWas) {
  // The folder is gone: nothing can be written.
  std::filesystem::remove_all(program_.File("Library"));
  ASSERT_TRUE(database_.MoveTo(1));
  EXPECT_FALSE(database_.Append(MakeLibraryIndexRecord("d.DKlib", true, "/d.DKlib")));
  EXPECT_EQ(database_.RecordCount(), 3);
  EXPECT_FALSE(database_.WriteBool(2, false));
  EXPECT_TRUE(database_.ReadBool(2));
  ASSERT_TRUE(database_.DeleteCurrent());
  EXPECT_FALSE(database_.Pack());
  EXPECT_EQ(database_.RecordCount(), 3);
  ASSERT_TRUE(database_.MoveTo(1));
  EXPECT_TRUE(database_.IsDeleted(1));
  ASSERT_TRUE(database_.RecallCurrent());
  EXPECT_FALSE(database_.IsDeleted(1));
}

TEST_F(LibraryIndexWritesTest, AnIndexReadFromBytesAloneIsNeverWritten) {
  LibraryIndexDatabase fromBytes;
  ASSERT_TRUE(fromBytes.OpenBytes(LibraryIndexBytes({})));
  EXPECT_FALSE(fromBytes.Append(MakeLibraryIndexRecord("a", true, "/a")));
  EXPECT_EQ(fromBytes.RecordCount(), 0);
}

}  // namespace
}  // namespace drelk
