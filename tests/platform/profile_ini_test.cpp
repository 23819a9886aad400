/*
 * Exercises reading, writing and deleting keys in INI files whose bytes are GBK while callers pass
 * and receive UTF-8. Most tests put raw bytes into a fresh folder, call the profile routines and
 * compare the value returned or the whole file, so a change to a byte beside the target shows.
 * Later ones change the file between reads, deny permissions, or stop a rewrite in place part-way,
 * to check that neither stale nor mixed settings come out.
 */
#include "platform/profile_ini.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "platform/replace_file.h"
#include "platform/text_codec.h"
#include "tests/support/without_permission_override.h"

namespace drelk {
namespace {

// Gives each test a folder of its own. SetUp only names tools.ini without creating it, so a test
// that does not call Put starts with no file.
class ProfileIniTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/drelk-ini-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/tools.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Put(const std::string& bytes) {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string dir_;
  std::string file_;
};

TEST_F(ProfileIniTest, ReadCases) {
  // Section 光标设置 with GBK names and values, odd spacing and case.
  Put(Utf8ToGbk("; comment\r\n"
                "[版本]\r\n"
                "版本号=1.0\r\n"
                "\r\n"
                "[ 光标设置 ]\r\n"
                "  光标类型 =  2  \r\n"
                "Empty=\r\n"
                "Blanks=   \r\n"
                "Quoted=\"a b \"\r\n"
                "NoEquals\r\n"
                "Mixed=x=y\r\n"
                "[Other]\r\n"
                "Key=other\r\n"
                "[other]\r\n"
                "key=second section\n"
                "lf=unix line\n"
                "last=no line end"));
  // The fallback is for keys that are not found: Empty and Blanks exist and give an empty string,
  // while NoEquals has no equals sign and counts as no key. A value starts after the first equals
  // sign, so Mixed gives x=y, and the quotes are dropped but protect the blank in "a b ".
  struct Case {
    const char* section;
    const char* key;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {"版本", "版本号", "", "1.0"},
      {"光标设置", "光标类型", "9", "2"},
      {" 光标设置", "光标类型 ", "9", "2"},
      {"光标设置", "Empty", "x", ""},
      {"光标设置", "blanks", "x", ""},
      {"光标设置", "quoted", "x", "a b "},
      {"光标设置", "NoEquals", "fb", "fb"},
      {"光标设置", "MIXED", "", "x=y"},
      {"光标设置", "Key", "fb", "fb"},        // key of a later section
      {"OTHER", "KEY", "", "other"},            // first section of that name wins
      {"other", "lf", "", "unix line"},         // key of a duplicate section
      {"other", "last", "", "no line end"},
      {"missing", "Key", "fallback", "fallback"},
      {"光标设置", "missing", "2  ", "2"},      // trailing blanks of the fallback dropped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadProfileString(file_, c.section, c.key, c.fallback), c.expected)
        << c.section << " / " << c.key;
  }
  EXPECT_EQ(ReadProfileString(dir_ + "/none.ini", "版本", "版本号", "fb"), "fb");
}

// Folding ASCII case on raw GBK bytes would merge two characters whose trail
// bytes are 'A' and 'a'.
TEST_F(ProfileIniTest, CaseFoldingLeavesChineseNamesApart) {
  const std::string upper = GbkToUtf8("\x81\x41");  // trail byte 'A'
  const std::string lower = GbkToUtf8("\x81\x61");  // trail byte 'a'
  ASSERT_NE(upper, lower);
  Put(Utf8ToGbk("[s]\r\n" + upper + "=1\r\n"));
  EXPECT_EQ(ReadProfileString(file_, "s", upper, "none"), "1");
  EXPECT_EQ(ReadProfileString(file_, "s", lower, "none"), "none");
  // A trail byte ']' (0x5D) inside a section name does not end it.
  const std::string bracket = GbkToUtf8("\x81\x5D");
  Put(Utf8ToGbk("[a" + bracket + "b]\r\nk=v\r\n"));
  EXPECT_EQ(ReadProfileString(file_, "a" + bracket + "b", "k", "none"), "v");
}

// Both values take at least 12000 bytes in GBK and are cut at 10239. The value of k stops one byte
// short because another whole character does not fit; the single-byte x in j lets it use the limit
// in full.
TEST_F(ProfileIniTest, LongValuesAreCutWithoutSplittingACharacter) {
  const std::string han = "中";  // two GBK bytes
  std::string even;
  for (int i = 0; i < 6000; ++i) even += han;  // 12000 bytes
  Put(Utf8ToGbk("[s]\r\nk=" + even + "\r\nj=x" + even + "\r\n"));
  std::string expected;
  for (int i = 0; i < 5119; ++i) expected += han;  // 10238 bytes: the next one would split
  // Compared as booleans: a failure would print ten thousand characters.
  EXPECT_TRUE(ReadProfileString(file_, "s", "k", "") == expected);
  EXPECT_TRUE(ReadProfileString(file_, "s", "j", "") == "x" + expected);  // 10239 bytes
}

// The writes build on each other: the second key of 光标设置 must join the section the earlier write
// opened, not start another of that name.
TEST_F(ProfileIniTest, WritesAFreshFile) {
  ASSERT_TRUE(WriteProfileString(file_, "版本", "版本号", "1.0"));
  ASSERT_TRUE(WriteProfileString(file_, "光标设置", "光标类型", "2"));
  ASSERT_TRUE(WriteProfileString(file_, "光标设置", "移动距离", "1"));
  ASSERT_TRUE(WriteProfileString(file_, "网格设置", "网格大小", "100"));
  EXPECT_EQ(Bytes(), Utf8ToGbk("[版本]\r\n版本号=1.0\r\n"
                               "[光标设置]\r\n光标类型=2\r\n移动距离=1\r\n"
                               "[网格设置]\r\n网格大小=100\r\n"));
  // Nothing but the file itself was created.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++entries;
  EXPECT_EQ(entries, 1);
}

// A replaced line takes the caller's spelling of the key and loses its old blanks. An added key
// goes below the last key line of its section, or below the header when there is none, so unknown
// lines, blank lines and comments after it stay where they were. A key found only in a repeated
// section is replaced there, not added to the first.
TEST_F(ProfileIniTest, WriteCasesKeepEveryOtherByte) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    // The value ends at its first line break, so the text after it cannot become a section or key
    // of its own.
    const char* value;
    // Added lines end in CRLF even among LF lines, and a last line without an end gets one before
    // anything follows it.
    std::string after;
  } cases[] = {
      {"replace in place", "; top\r\n[A]\r\nx=1\r\n  Key = old \r\ny=2\r\n", "a", "KEY", "new",
       "; top\r\n[A]\r\nx=1\r\nKEY=new\r\ny=2\r\n"},
      {"append after the last key, before blank and comment",
       "[A]\r\nx=1\r\nunknown line\r\n\r\n; about B\r\n[B]\r\nz=3\r\n", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\nunknown line\r\n\r\n; about B\r\n[B]\r\nz=3\r\n"},
      {"section without keys", "[A]\r\n\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n\r\n[B]\r\n"},
      {"new section at the end", "[A]\r\nx=1\r\n\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"last line without line end", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"new section after a line without end", "[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"key of a repeated section replaced there", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=old\r\n", "A", "k", "new",
       "[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=new\r\n"},
      {"LF lines kept", "[A]\nx=1\n", "A", "k", "", "[A]\nx=1\nk=\r\n"},
      {"empty value", "", "A", "k", "", "[A]\r\nk=\r\n"},
      {"line break in a value", "", "A", "k", "one\r\n[B]\r\nforged=1", "[A]\r\nk=one\r\n"},
      {"value blanks written as given", "", "A", "k", " v ", "[A]\r\nk= v \r\n"},
  };
  for (const Case& c : cases) {
    Put(c.before);
    ASSERT_TRUE(WriteProfileString(file_, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(Bytes(), c.after) << c.name;
  }
}

TEST_F(ProfileIniTest, UndecodableBytesSurviveAWrite) {
  // 0xFF starts no GBK character, so this line would not come back the same from decoding and
  // encoding; lines a write does not change have to be carried over as raw bytes.
  const std::string odd = "[A]\r\nraw=\xFF\x80\x30\r\n";
  Put(odd);
  ASSERT_TRUE(WriteProfileString(file_, "A", "k", "中"));
  EXPECT_EQ(Bytes(), odd + Utf8ToGbk("k=中\r\n"));
}

TEST_F(ProfileIniTest, DeletesKeysAndSections) {
  Put("[A]\r\nx=1\r\ny=2\r\n; about B\r\n[B]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
  ASSERT_TRUE(DeleteProfileKey(file_, "a", "X"));
  EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n; about B\r\n[B]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
  // Section b takes its header, key and following blank line with it. The comment above the header
  // stays, since it stands among the lines of section A.
  ASSERT_TRUE(DeleteProfileSection(file_, "b"));
  EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n; about B\r\n[C]\r\nw=4\r\n");
  // Deleting what is not there succeeds, leaves the bytes alone and does not create a missing
  // file.
  EXPECT_TRUE(DeleteProfileKey(file_, "A", "missing"));
  EXPECT_TRUE(DeleteProfileSection(file_, "missing"));
  EXPECT_EQ(Bytes(), "[A]\r\ny=2\r\n; about B\r\n[C]\r\nw=4\r\n");
  EXPECT_TRUE(DeleteProfileKey(dir_ + "/none.ini", "A", "y"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/none.ini"));
}

// Reads come in bursts and may reuse what was read, but never past a change
// on disk: one of the same size with its modification time put back, a file
// renamed over it, the file gone, our own write.
TEST_F(ProfileIniTest, ReadsSeeEveryChangeOnDisk) {
  auto read = [&] { return ReadProfileString(file_, "A", "k", "none"); };
  auto modified = [](const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mtim;
  };
  auto setModified = [](const std::string& path, timespec when) {
    const timespec times[2] = {when, when};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  Put("[A]\r\nk=one\r\n");
  EXPECT_EQ(read(), "one");
  const timespec first = modified(file_);
  {
    std::fstream inPlace(file_, std::ios::binary | std::ios::in | std::ios::out);
    // Offset 7 is the first byte of the value: five bytes for [A] and its line end, two for k=.
    // Opening for both reading and writing keeps the rest of the file.
    inPlace.seekp(7);
    inPlace << "two";
  }
  // Size, inode and modification time now match the earlier read, so a reader comparing only these
  // would still answer "one". The change time differs, as utimensat cannot set it back.
  setModified(file_, first);
  EXPECT_EQ(read(), "two");

  const std::string other = dir_ + "/other.ini";
  {
    std::ofstream out(other, std::ios::binary);
    out << "[A]\r\nk=six\r\n";
  }
  // The renamed file has the same size and modification time as the one it replaces, but it is
  // another inode.
  setModified(other, modified(file_));
  std::filesystem::rename(other, file_);
  EXPECT_EQ(read(), "six");

  std::filesystem::remove(file_);
  EXPECT_EQ(read(), "none");
  Put("[A]\r\nk=ten\r\n");
  EXPECT_EQ(read(), "ten");
  ASSERT_TRUE(WriteProfileString(file_, "A", "k", "new"));
  EXPECT_EQ(read(), "new");
  // Root reads a file whatever its mode, so this step is for other users: an unreadable file gives
  // the fallback, not the value read before.
  if (geteuid() != 0) {
    chmod(file_.c_str(), 0200);
    EXPECT_EQ(read(), "none");
    chmod(file_.c_str(), 0644);
  }
}

TEST_F(ProfileIniTest, WriteFailsWhereTheFileCannotBeWritten) {
  EXPECT_FALSE(WriteProfileString(dir_ + "/no/such/folder/tools.ini", "A", "k", "v"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/no"));
  if (geteuid() != 0) {
    Put("[A]\r\nk=old\r\n");
    chmod(file_.c_str(), 0444);
    // The file refuses a rewrite and the folder refuses a temporary, so neither way of saving is
    // open.
    chmod(dir_.c_str(), 0555);
    EXPECT_FALSE(WriteProfileString(file_, "A", "k", "new"));
    // The next write must fail because of the unreadable file alone, and TearDown needs a writable
    // folder to delete it.
    chmod(dir_.c_str(), 0755);
    EXPECT_EQ(Bytes(), "[A]\r\nk=old\r\n");
    // Unreadable: not replaced by a file holding only the new key.
    chmod(file_.c_str(), 0200);
    EXPECT_FALSE(WriteProfileString(file_, "B", "k", "new"));
    chmod(file_.c_str(), 0644);
    EXPECT_EQ(Bytes(), "[A]\r\nk=old\r\n");
  }
}

// What a settings file says: its lines without their line ends and outer
// blanks, leaving out empty lines and comments.
std::vector<std::string> Meaning(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a line end runs to the end of the bytes; start then lies past the size
    // and the loop stops.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    line.erase(0, line.find_first_not_of(" \t"));
    if (!line.empty() && line.front() != ';') lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Where the folder refuses new files the file is rewritten in place: a
// program killed after any step of that leaves the old settings or the new.
TEST_F(ProfileIniTest, ARewriteInPlaceKilledAtAnyStepLeavesTheOldSettingsOrTheNew) {
  struct Case {
    const char* what;
    std::string old;
    std::function<bool()> change;
    std::string changed;
  };
  const std::vector<Case> cases = {
      {"a key deleted", "[A]\r\nk=1\r\nlast=2\r\n", [this] { return DeleteProfileKey(file_, "A", "k"); },
       "[A]\r\nlast=2\r\n"},
      {"a value shortened", "[A]\r\nk=12345\r\nj=2\r\n", [this] { return WriteProfileString(file_, "A", "k", "1"); },
       "[A]\r\nk=1\r\nj=2\r\n"},
      {"a key added after a last line without its end", "[A]\r\nk=1",
       [this] { return WriteProfileString(file_, "A", "n", "2"); }, "[A]\r\nk=1\r\nn=2\r\n"},
      {"as long as before", "[A]\r\nk=1\r\n", [this] { return WriteProfileString(file_, "A", "k", "2"); },
       "[A]\r\nk=2\r\n"},
  };
  for (const Case& c : cases) {
    // Step 0 lets the rewrite finish; past its last step it finishes too.
    for (int step = 0; step <= 4; ++step) {
      SCOPED_TRACE(std::string(c.what) + ", killed after step " + std::to_string(step));
      Put(c.old);
      // With no write permission on the folder, no temporary can be made beside the file, which
      // leaves only the rewrite in place.
      chmod(dir_.c_str(), 0500);
      bool written = false;
      {
        // A process with root's rights would ignore the folder's mode and not take the path under
        // test, so the rights are given up for this block.
        const testing_support::WithoutPermissionOverride asAUser;
        StopNextInPlaceRewriteAfter(step);
        written = c.change();
        // Clears a stop that was not reached, so that it cannot cut a later rewrite.
        StopNextInPlaceRewriteAfter(0);
      }
      chmod(dir_.c_str(), 0700);
      const std::vector<std::string> left = Meaning(Bytes());
      // Meaning ignores outer blanks and comments, so a half-finished file passes only if its
      // settings are wholly the old or wholly the new ones; a finished rewrite is held to the
      // exact bytes below.
      EXPECT_TRUE(left == Meaning(c.old) || left == Meaning(c.changed)) << Bytes();
      if (step == 0) {
        EXPECT_TRUE(written);
      }
      if (written) {
        EXPECT_EQ(Bytes(), c.changed);
      }
      EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir_), {}),
                std::vector<std::filesystem::path>{file_});
    }
  }
}

}  // namespace
}  // namespace drelk
