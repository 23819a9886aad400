/*
 * Checks changes to a library index that is kept in a file. The fixture writes three records to a
 * temporary folder and opens them; tests then change the current record, append, delete and pack,
 * and compare the file through a second reader or byte by byte. The current record matters
 * throughout: MoveTo selects it, Append makes the new record current and Pack leaves none
 * selected. Deleting sets a mark, and Pack is what removes the record from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/library_index_database.h"
#include "platform/text_codec.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

// Builds the counts of the expected file by hand, low byte first, so that they do not come from
// the writer being tested.
std::string IndexCountBytes(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

using testing_support::ReadBytes;
using testing_support::TempProgramFolder;

class LibraryIndexWritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to be there before the index is written: the failed-write test below depends
    // on writes failing once it is gone.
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
    // MoveTo refuses the number after the last record, which ends the loop. The bool is added as +
    // or -, so one string compares both fields.
    for (int n = 1; reread.MoveTo(n); ++n) paths.push_back(reread.ReadText(3) + (reread.ReadBool(2) ? "+" : "-"));
    return paths;
  }

  TempProgramFolder program_;
  // Built from program_, which must therefore stay declared above it, since members are
  // initialised in the order of their declaration.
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
  // The mark does not renumber anything: c.DKlib is still record 3 here and becomes record 2 after
  // Pack.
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
  // The records are held in memory, so moving and reading still work without the file.
  ASSERT_TRUE(database_.MoveTo(1));
  EXPECT_FALSE(database_.Append(MakeLibraryIndexRecord("d.DKlib", true, "/d.DKlib")));
  EXPECT_EQ(database_.RecordCount(), 3);
  EXPECT_FALSE(database_.WriteBool(2, false));
  EXPECT_TRUE(database_.ReadBool(2));
  // Succeeds although nothing can be written, because the mark is kept in memory until Pack. When
  // Pack fails, the three records and the mark stay, and the mark can still be taken back.
  ASSERT_TRUE(database_.DeleteCurrent());
  EXPECT_FALSE(database_.Pack());
  EXPECT_EQ(database_.RecordCount(), 3);
  ASSERT_TRUE(database_.MoveTo(1));
  EXPECT_TRUE(database_.IsDeleted(1));
  ASSERT_TRUE(database_.RecallCurrent());
  EXPECT_FALSE(database_.IsDeleted(1));
}

// An index with one byte changed anywhere in its records, then written: the
// records read are written back, the new one follows them, and everything
// from the first record that could not be read on stays in the file as it
// was. The file is never left with less than it held.
TEST_F(LibraryIndexWritesTest, AnIndexDamagedAtAnyRecordKeepsWhatItCouldNotReadAcrossWrites) {
  std::vector<LibraryIndexRecord> five;
  // The names differ in length and one has a GBK character, so the changed bytes fall on varied
  // counts and texts.
  for (const char* name : {"a", "bb", "库c", "d", "e"})
    five.push_back(MakeLibraryIndexRecord(std::string(name) + ".DKlib", name[0] != 'b', std::string("/L/") + name));
  const std::string whole = LibraryIndexBytes(five);
  const LibraryIndexRecord added = MakeLibraryIndexRecord("new.DKlib", true, "/L/new.DKlib");
  // The names in front, then the records.
  const auto recordsStart = [](const std::vector<std::string>& gbkNames) {
    std::size_t start = 16 + 4;
    for (const std::string& name : gbkNames) start += 4 + name.size();
    return start;
  };
  // Removes the header, the count and the one name, 16 + 4 + 4 + 9 = 33 bytes, which leaves the
  // appended record with its own byte count.
  const std::string addedBytes = LibraryIndexBytes({added}).substr(recordsStart({"new.DKlib"}));
  const std::size_t firstRecord = recordsStart({"a.DKlib", "bb.DKlib", Utf8ToGbk("库c.DKlib"), "d.DKlib", "e.DKlib"});
  int damaged = 0;
  for (std::size_t at = firstRecord; at < whole.size(); ++at) {
    // 0x01 flips the lowest bit, a change as small as a count that is off by one; 0xFF flips every
    // bit of the byte.
    for (const unsigned char change : {0x01, 0xFF}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int(change));
      std::string bytes = whole;
      bytes[at] = static_cast<char>(bytes[at] ^ change);
      std::filesystem::remove(path_);
      std::ofstream(path_, std::ios::binary) << bytes;
      LibraryIndexDatabase index;
      ASSERT_TRUE(index.Open(path_));
      const int read = index.RecordCount();
      // A change inside a text may still read as a whole record, so damage is expected just when
      // fewer than five records were read.
      EXPECT_EQ(index.Damaged(), read < 5);
      damaged += index.Damaged() ? 1 : 0;
      // Where the reading stopped: the records read, as the file has them.
      std::size_t stop = firstRecord;
      std::string front = std::string(kLibraryIndexHeader) + IndexCountBytes(static_cast<std::uint32_t>(read + 1));
      for (int n = 0; n < read; ++n) {
        std::uint32_t length = 0;
        // Puts the count together from its highest byte down. It is taken from the changed bytes,
        // since those are what the reader saw. After the loop, stop is the position of the first
        // record that could not be read, or the end of the file.
        for (int k = 3; k >= 0; --k) length = (length << 8) | static_cast<unsigned char>(bytes[stop + k]);
        stop += 4 + length;
        ASSERT_TRUE(index.MoveTo(n + 1));
        // The expected names come from the records as read, because the change may have hit a name
        // and the list in front is written anew from the records.
        const std::string name = Utf8ToGbk(index.ReadText(1));
        front += IndexCountBytes(static_cast<std::uint32_t>(name.size())) + name;
      }
      front += IndexCountBytes(9) + "new.DKlib";
      ASSERT_TRUE(index.Append(added));
      // The new record goes between the readable records and the unread rest. If the very first
      // count is broken, read is 0 and stop equals firstRecord: the file is then the new front,
      // the new record and all the old record bytes.
      EXPECT_EQ(ReadBytes(path_),
                front + bytes.substr(firstRecord, stop - firstRecord) + addedBytes + bytes.substr(stop));
      // The next read finds the same damage behind the records written.
      LibraryIndexDatabase again;
      ASSERT_TRUE(again.Open(path_));
      EXPECT_EQ(again.RecordCount(), read + 1);
      EXPECT_EQ(again.Damaged(), index.Damaged());
      // Record 1 exists even if nothing could be read before, because the append has just added
      // one.
      ASSERT_TRUE(again.MoveTo(1));
      ASSERT_TRUE(again.WriteBool(2, !again.ReadBool(2)));
      ASSERT_TRUE(again.DeleteCurrent());
      // The names and records in front have now changed, so just the end of the file is compared:
      // the unread rest must have survived both rewrites.
      ASSERT_TRUE(again.Pack());
      EXPECT_TRUE(ReadBytes(path_).ends_with(bytes.substr(stop)));
    }
  }
  // If the changes touched nothing but texts, the loop would pass without testing the unread rest
  // at all.
  EXPECT_GT(damaged, 100) << "the changes must reach the records' structure";
}

TEST_F(LibraryIndexWritesTest, AnIndexReadFromBytesAloneIsNeverWritten) {
  // Opened without a path, the database has no file to write to, so the append is refused and the
  // table stays empty.
  LibraryIndexDatabase fromBytes;
  ASSERT_TRUE(fromBytes.OpenBytes(LibraryIndexBytes({})));
  EXPECT_FALSE(fromBytes.Append(MakeLibraryIndexRecord("a", true, "/a")));
  EXPECT_EQ(fromBytes.RecordCount(), 0);
}

}  // namespace
}  // namespace drelk
