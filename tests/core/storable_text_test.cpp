#include "core/storable_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"

namespace drelk {
namespace {

// A text is storable when it comes back from the file as it is; a byte of a
// file that is no GBK character was kept as it was read, so such a text can
// be edited and saved again.
TEST(StorableTextTest, OnlyTextsThatComeBackWholeAreStorable) {
  struct Case {
    std::string text;
    bool storable;
  };
  const Case cases[] = {
      {"", true},
      {"GND", true},
      {"地线·α±Б", true},
      {"R" + GbkToUtf8("\x80\xff") + "1", true},  // bytes kept from a file
      {"한글", false},
      {"VCC😀", false},
      {"ก", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStorableText(c.text), c.storable) << c.text;
}

}  // namespace
}  // namespace drelk
