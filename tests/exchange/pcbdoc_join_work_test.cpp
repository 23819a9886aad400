// The work of joining the pieces of a PCB ASCII record grows with the text
// joined, not with its square.
#include <gtest/gtest.h>

#include <string>

#include "exchange/pcbascii/pcbdoc_records.h"

namespace drelk {
namespace {

// A Text record whose fields come each on a line of its own after it.
std::string TextWithFieldsOnLines(int fields) {
  std::string text =
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.01\r\n"
      "|RECORD=Text|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=1000mil|Y=1000mil|HEIGHT=60mil"
      "|FONT=DEFAULT|ROTATION= 0.00000000000000E+0000|TEXT=LONG|WIDTH=10mil\r\n";
  for (int i = 0; i < fields; ++i) text += "|K" + std::to_string(i) + "=1\r\n";
  return text + "|RECORD=Track|LAYER=TOP|X1=0mil|Y1=0mil|X2=100mil|Y2=0mil|WIDTH=10mil\r\n";
}

TEST(PcbDocJoinWorkTest, FourTimesTheLinesJoinedReadFourTimesTheBytes) {
  std::size_t read[2] = {};
  const int counts[2] = {1500, 6000};
  for (int i = 0; i < 2; ++i) {
    ImportSkips skips;
    const PcbDocAsciiFile file = PcbDocAsciiFile::Parse(TextWithFieldsOnLines(counts[i]), skips);
    ASSERT_EQ(file.records.size(), 3u);
    EXPECT_EQ(file.records[1].joinedLines, counts[i]);
    EXPECT_TRUE(file.records[1].text.ends_with("|K" + std::to_string(counts[i] - 1) + "=1"));
    EXPECT_EQ(file.records[2].kind, "Track");
    read[i] = file.joinBytesRead;
  }
  ASSERT_GT(read[0], 0u);
  // A little over four times for the longer keys; sixteen would be the square.
  EXPECT_LT(static_cast<double>(read[1]) / static_cast<double>(read[0]), 4.5) << read[0] << " then " << read[1];
}

}  // namespace
}  // namespace drelk
