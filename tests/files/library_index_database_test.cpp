/*
 * Checks the byte format of the library index and how its reader copes with short or broken data.
 * The second layout is a 16-byte header, a list of library names and then the records, each led by
 * its byte count; the first layout has no list. Tests open bytes in memory, select a record with
 * MoveTo and read its fields, with records and fields both numbered from 1. Reading stops at the
 * first record that is not whole, and Damaged, Cut and Lost tell what happened there.
 */
#include "files/library_index_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_folder.h"
#include "platform/text_codec.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::ReadBytes;
using testing_support::TempProgramFolder;

// Gives the four bytes low byte first. The braces make a string of exactly four characters, zeros
// included, where a C string would end at the first zero.
std::string Int32(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

TEST(LibraryIndexDatabaseTest, RecordsAreWrittenAsDocumented) {
  // A text field is "T", a 4-byte length and the text; a bool is "B" and one byte. The first
  // record is 8 + 2 + 9 = 19 bytes and the second 7 + 2 + 5 = 14. Text is stored as GBK, so 库
  // takes two bytes. The zero bool byte is built as a string of length 1, because appending the
  // literal "\0" would add nothing.
  const std::string expected = std::string("DRELK LIBINDEX 2") + Int32(2) + Int32(3) + "a.x" + Int32(2) + "\xBF\xE2" +
                               Int32(19) + "T" + Int32(3) + "a.x" + "B\x01" + "T" + Int32(4) + "/a.x" + Int32(14) +
                               "T" + Int32(2) + "\xBF\xE2" + "B" + std::string(1, '\0') + "T" + Int32(0);
  EXPECT_EQ(LibraryIndexBytes({MakeLibraryIndexRecord("a.x", true, "/a.x"), MakeLibraryIndexRecord("库", false, "")}),
            expected);
  EXPECT_EQ(LibraryIndexBytes({}), std::string("DRELK LIBINDEX 2") + Int32(0));
}

// An index of the first layout, the records right after its header, reads
// as it always did.
TEST(LibraryIndexDatabaseTest, AnIndexOfTheFirstLayoutReadsAsBefore) {
  LibraryIndexDatabase database;
  // This layout has no names in front, so there is no list to compare the records with.
  ASSERT_TRUE(database.OpenBytes(std::string("DRELK LIBINDEX 1") + Int32(19) + "T" + Int32(3) + "a.x" + "B\x01" + "T" +
                                 Int32(4) + "/a.x"));
  ASSERT_EQ(database.RecordCount(), 1);
  ASSERT_TRUE(database.MoveTo(1));
  EXPECT_EQ(database.ReadText(3), "/a.x");
  EXPECT_FALSE(database.Damaged());
  EXPECT_FALSE(database.Cut());
}

// Cut at each boundary between records (right after the names in front
// included), what stands before the cut reads whole: the index is said cut
// with the libraries it lost. The whole index is neither.
TEST(LibraryIndexDatabaseTest, AnIndexCutBetweenRecordsNamesTheLibrariesItLost) {
  const std::vector<std::string> names = {"a.DKlib", "库.DKlib", "c.DKlib", "d.DKlib", "e.DKlib"};
  std::vector<LibraryIndexRecord> records;
  for (const std::string& name : names) records.push_back(MakeLibraryIndexRecord(name, true, "/L/" + name));
  const std::string whole = LibraryIndexBytes(records);
  // The boundaries: where the records begin, after the names in front, then
  // after each record but the last, each record led by its byte count.
  std::size_t at = 16 + 4;
  // Lengths are counted in the GBK bytes the file holds, not in the UTF-8 bytes of the names here.
  for (const std::string& name : names) at += 4 + Utf8ToGbk(name).size();
  std::vector<std::size_t> boundaries;
  while (at < whole.size()) {
    boundaries.push_back(at);
    // Steps over the 4-byte count and the record behind it. The two low bytes of the count are
    // enough, as these records are far shorter than 65536 bytes.
    at += 4 + static_cast<unsigned char>(whole[at]) + 256u * static_cast<unsigned char>(whole[at + 1]);
  }
  ASSERT_EQ(at, whole.size());
  ASSERT_EQ(boundaries.size(), names.size());
  for (std::size_t k = 0; k < boundaries.size(); ++k) {
    SCOPED_TRACE("cut after " + std::to_string(k) + " records");
    LibraryIndexDatabase database;
    ASSERT_TRUE(database.OpenBytes(whole.substr(0, boundaries[k])));
    EXPECT_EQ(database.RecordCount(), static_cast<int>(k));
    EXPECT_FALSE(database.Damaged());
    EXPECT_TRUE(database.Cut());
    // The names in front survive each of these cuts, so the lost libraries are those from position
    // k on: all five when k is 0, and just e.DKlib when k is 4.
    EXPECT_EQ(database.Lost(), std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(k), names.end()));
  }
  LibraryIndexDatabase database;
  ASSERT_TRUE(database.OpenBytes(whole));
  EXPECT_EQ(database.RecordCount(), 5);
  EXPECT_FALSE(database.Cut());
  EXPECT_TRUE(database.Lost().empty());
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
  // Reading a field as the wrong kind, or one past the last, gives an empty value instead of
  // failing.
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
  // A file shorter than its header does not open; one with a header opens even if nothing readable
  // follows. In the cut case, 16 + 4 + 5 passes the header, the name count and the one name, and
  // so lands on the record. Its count promises 15 bytes but only 6 follow. The huge counts check
  // that a length near the top of 32 bits is compared with the room left and does not wrap around
  // to a small end position.
  const Case cases[] = {
      {"no header", "DRELK LIBINDEX", false, 0},
      {"empty", "DRELK LIBINDEX 1", true, 0},
      {"cut inside a record", good + good.substr(16 + 4 + 5, 10), true, 1},
      {"cut inside the names in front", std::string("DRELK LIBINDEX 2") + Int32(3) + Int32(1), true, 0},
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
  EXPECT_EQ(ReadBytes(index), LibraryIndexBytes({}));

  // Deleting the index alone does not make the program folder new again, so the second call must
  // not put an empty index in its place.
  std::filesystem::remove(index);
  CreateLibraryIndexForNewProgramFolder();
  EXPECT_FALSE(std::filesystem::exists(index)) << "a lost index stays lost, so it is reported";
}

}  // namespace
}  // namespace drelk
