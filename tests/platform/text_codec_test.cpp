#include "platform/text_codec.h"

#include <gtest/gtest.h>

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

TEST(TextCodec, CharactersOutsideGbkBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b");
  EXPECT_EQ(Gb18030ToUtf8(Utf8ToGb18030("a\xF0\x9F\x98\x80" "b")), "a\xF0\x9F\x98\x80" "b");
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
