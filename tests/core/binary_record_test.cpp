/*
 * Checks the byte layout that RecordWriter produces and that SplitRecord and RecordReader take
 * apart again: a type byte, a four-byte little-endian body length, then the body. One test writes
 * a record and reads it back; the other feeds damaged heads and short bodies and expects a
 * refusal.
 */
#include "core/binary_record.h"

#include <gtest/gtest.h>

namespace drelk {
namespace {

TEST(BinaryRecord, WritesTheFrameAndRoundsScaledValues) {
  RecordWriter writer;
  writer.Int32(1);
  writer.Coord(100.0, 0.0);   // 1000000 = 0x000F4240
  writer.Scaled(1.005);       // rounds to 10050 where truncation would give 10049
  writer.Scaled(-1.23456);    // -12346
  const std::string record = writer.Finish(5);
  ASSERT_EQ(record.size(), 21u);
  // Type 5, then the body length: four values of four bytes make 16, or 0x10. With the five-byte
  // head the record is 21 bytes, and the second value starts at 5 + 4 = 9.
  EXPECT_EQ(record.substr(0, 5), std::string("\x05\x10\x00\x00\x00", 5));
  EXPECT_EQ(record.substr(9, 4), std::string("\x40\x42\x0F\x00", 4));

  int type = 0;
  std::string_view body;
  ASSERT_TRUE(SplitRecord(record, type, body));
  EXPECT_EQ(type, 5);
  RecordReader reader(body);
  std::int32_t layer = 0;
  double x = 0, a = 0, b = 0;
  EXPECT_TRUE(reader.Int32(layer) && reader.Scaled(x) && reader.Scaled(a) && reader.Scaled(b));
  EXPECT_EQ(layer, 1);
  EXPECT_DOUBLE_EQ(x, 100.0);
  EXPECT_DOUBLE_EQ(a, 1.005);
  EXPECT_DOUBLE_EQ(b, -1.2346);
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(BinaryRecord, NeverReadsPastTheBytesGiven) {
  struct {
    const char* name;
    std::string record;
    bool splits;
  } cases[] = {
      {"short head", std::string("\x05\x01\x00", 3), false},
      {"negative length", std::string("\x05\xFF\xFF\xFF\xFF", 5), false},
      {"length past the end", std::string("\x05\x08\x00\x00\x00\x01\x02", 7), false},
      {"empty body", std::string("\x05\x00\x00\x00\x00", 5), true},
  };
  for (const auto& c : cases) {
    int type = 0;
    std::string_view body;
    EXPECT_EQ(SplitRecord(c.record, type, body), c.splits) << c.name;
  }

  RecordReader reader(std::string_view("\x01\x02\x03", 3));
  std::int32_t value = 7;
  EXPECT_FALSE(reader.Int32(value));
  // A failed read overwrites the 7 with 0, so the old value does not survive a failure.
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(reader.failed());
  std::string bytes;
  RecordReader texts(std::string_view("abc", 3));
  EXPECT_FALSE(texts.Bytes(-1, bytes));
  RecordReader more(std::string_view("abc", 3));
  EXPECT_FALSE(more.Bytes(4, bytes));
  RecordReader exact(std::string_view("abc", 3));
  EXPECT_TRUE(exact.Bytes(3, bytes));
  EXPECT_EQ(bytes, "abc");
}

}  // namespace
}  // namespace drelk
