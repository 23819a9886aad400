#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace drelk {
namespace {

struct CodecCase {
  const char* name;
  std::string gbk;
  std::string utf8;
};

TEST(TextCodec, DecodesAndEncodesGbkBothWays) {
  const CodecCase cases[] = {
      {"ascii", "No Net", "No Net"},
      {"chinese", "\xCC\xE1\xCA\xBE", "提示"},
      {"mixed", "R1\xB5\xE7\xD7\xE8", "R1电阻"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.name;
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.name;
  }
}

TEST(TextCodec, BytesThatAreNotGbkSurviveARoundTrip) {
  const std::string hostile[] = {
      std::string("\xFF\x80\x81", 3),       // no valid character at all
      std::string("A\xCC", 2),              // a lead byte cut off at the end
      std::string("\xCC\x7F\xCC\xE1", 4),   // an invalid trail byte, then a valid pair
      std::string("\x00\x01\xFE\xFE", 4),
  };
  for (const auto& bytes : hostile) {
    EXPECT_EQ(Utf8ToGbk(GbkToUtf8(bytes)), bytes);
    EXPECT_EQ(Utf8ToGb18030(Gb18030ToUtf8(bytes)), bytes);
  }
}

// A name the system gives in GBK bytes ("pro底j" unpacked as it was) is no
// UTF-8: written, its bytes stay as they are, never "?", also those of them
// that happen to make a UTF-8 character ("底板" holds one, "图纸" is two that
// GBK cannot hold), and it shows as the characters it is. Another name of the
// same text is written as before.
TEST(TextCodec, NamesTheSystemGivesInOtherBytesAreWrittenAsTheyAre) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"pro\xb5\xd7j", "pro底j"},
      {"caf\xE9", "caf\xC3\xA9"},  // Latin-1
      {"\xFF\xC3", "\xC3\xBF\xC3\x83"},
      {"\xB5\xD7\xB0\xE5.jpg", "底板.jpg"},
      {"\xCD\xBC\xD6\xBD", "\xCD\xBC\xD6\xBD"},  // UTF-8 too: shown as the system shows it
      {"\xE5\xBA\x95\xb5\xd7", "底底"},  // a UTF-8 character and GBK bytes in one name
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToGbk(c.name), c.name);
    EXPECT_EQ(Utf8ToGb18030(c.name), c.name);
    EXPECT_EQ(Utf8ToGbk("/home/a/" + c.name + "/b.jpg"), "/home/a/" + c.name + "/b.jpg");
    EXPECT_EQ(NameForDisplay("/a/" + c.name), "/a/" + c.shown);
    EXPECT_TRUE(IsForeignFileName(c.name) || c.name == "\xCD\xBC\xD6\xBD");
  }
  EXPECT_EQ(Utf8ToGbk("底板/\xB5\xD7\xB0\xE5/路"), "\xB5\xD7\xB0\xE5/\xB5\xD7\xB0\xE5/\xC2\xB7");
  // Text of the program's own keeps its characters, and a character GBK
  // cannot hold whose bytes are no GBK is "?" as ever.
  EXPECT_EQ(NameForDisplay("（已丢失）\xB5\xD7\xB0\xE5.jpg"), "（已丢失）底板.jpg");
  EXPECT_EQ(Utf8ToGbk("\xE1\xBC\x80"), "?");
}

TEST(TextCodec, CharactersOutsideGbkBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");
  EXPECT_EQ(Gb18030ToUtf8(Utf8ToGb18030("a\xF0\x9F\x98\x80" "b")), "a\xF0\x9F\x98\x80" "b");
}

TEST(TextCodec, AsciiPassesThroughUnchanged) {
  std::string every_ascii_byte;
  for (int b = 0; b < 0x80; ++b) every_ascii_byte += static_cast<char>(b);
  EXPECT_EQ(Utf8ToGbk(every_ascii_byte), every_ascii_byte);
  EXPECT_EQ(GbkToUtf8(every_ascii_byte), every_ascii_byte);
  EXPECT_EQ(Utf8ToGb18030(every_ascii_byte), every_ascii_byte);
  EXPECT_EQ(Gb18030ToUtf8(every_ascii_byte), every_ascii_byte);
}

// The converters are shared by the whole process; labels are converted from
// several drawing threads at once.
TEST(TextCodec, ConvertsTheSameOnManyThreadsAtOnce) {
  const std::string gbk = "R1\xB5\xE7\xD7\xE8\xCC\xE1\xCA\xBE\xFF";
  const std::string utf8 = GbkToUtf8(gbk);
  const std::string gb18030_utf8 = "a\xF0\x9F\x98\x80\xE6\x8F\x90";
  const std::string gb18030 = Utf8ToGb18030(gb18030_utf8);
  std::vector<int> failures(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        if (GbkToUtf8(gbk) != utf8 || Utf8ToGbk(utf8) != gbk || Gb18030ToUtf8(gb18030) != gb18030_utf8 ||
            Utf8ToGb18030(gb18030_utf8) != gb18030) {
          ++failures[t];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(TextCodec, PrefixNeverSplitsACharacter) {
  const std::string text = "AB\xCC\xE1\xCA\xBE";  // "AB提示"
  EXPECT_EQ(GbkPrefixLength(text, 2), 2u);
  EXPECT_EQ(GbkPrefixLength(text, 3), 2u);
  EXPECT_EQ(GbkPrefixLength(text, 4), 4u);
  EXPECT_EQ(GbkPrefixLength(text, 100), 6u);
}

}  // namespace
}  // namespace drelk
