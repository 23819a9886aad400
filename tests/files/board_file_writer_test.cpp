/*
 * Checks the exact bytes written for a board: a 32-byte header, a 32-byte directory, then sections
 * for elements, underlays and nets, each led by its byte length. Tests fill the fixture's board
 * and the shared net table, take the result from Written and compare slices at fixed positions.
 * The element length stands at byte 64 and its records start at 68; the later sections shift by
 * what comes before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "elements/composite/component.h"
#include "elements/primitive/track.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

using BoardFileWriterTest = BoardFileTest;

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned because a signed char above 7F would give a negative index
  // into the digits.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A failed ASSERT leaves this helper but not the test that called it, which then goes on without
// the track.
void AddTrack(BoardDocument& board, Point a, Point b, int layer = 1) {
  Track track;
  ASSERT_EQ(track.SetUp(a, b, 10.0, layer), 1);
  board.AddElement(track);
}

TEST_F(BoardFileWriterTest, AnEmptyBoardIsHeaderDirectoryAndThreeEmptySections) {
  const std::string bytes = Written();
  EXPECT_EQ(bytes, Header("DRELK FILE 1 VERSION 3.0") + Le32(32) + Le32(36) + Le32(40) + std::string(20, '\0') +
                       Le32(0) + Le32(0) + Le32(0));
  EXPECT_EQ(bytes.size(), 76u);
}

TEST_F(BoardFileWriterTest, OneTrackIsItsRecordInTheElementSection) {
  AddTrack(board, {100, 200}, {300, 200});
  const std::string bytes = Written();
  ASSERT_EQ(bytes.size(), 109u);
  EXPECT_EQ(bytes.substr(32, 12), Le32(32) + Le32(69) + Le32(73));
  // Type byte 05 is followed by the length 1C, the 28 bytes behind it. Numbers are stored low byte
  // first and lengths in ten-thousandths: 100 becomes 1000000, or 40 42 0F 00, and the width 10
  // becomes 100000, or A0 86 01 00.
  EXPECT_EQ(Hex(bytes.substr(68, 33)),
            "05 1C 00 00 00 01 00 00 00 40 42 0F 00 80 84 1E 00 C0 C6 2D 00 80 84 1E 00 A0 86 01 00 00 00 00 00");
}

TEST_F(BoardFileWriterTest, NetsAreWrittenInTableOrderEvenWithEmptyNames) {
  gNetTable.AddNet("GND");
  gNetTable.AddNet("");
  const std::string bytes = Written();
  // With no elements or underlays their lengths fill bytes 64 to 71, so the nets start at 72. Each
  // net's length counts itself: 4 + 4 + 3 = 11 for GND and 8 for the empty name, together 19.
  EXPECT_EQ(bytes.substr(72), Le32(19) + Le32(11) + Le32(1) + "GND" + Le32(8) + Le32(2));
}

TEST_F(BoardFileWriterTest, HiddenElementsAndComponentsThatAreNotLiveWriteNothing) {
  AddTrack(board, {0, 0}, {100, 0});
  AddTrack(board, {0, 50}, {100, 50});
  board.layers[0].elements[1]->MarkCleared();
  std::string designator;
  ASSERT_EQ(board.AddComponent(ComponentBytes("R1", {500, 500}), 1, designator), 1);
  // A component that was only constructed is not live, so it must add nothing to the section
  // length checked below.
  board.components.push_back(std::make_unique<Component>());

  const std::string bytes = Written();
  const std::string second = TrackRecord(1, 0, 50, 100, 50);
  const std::string component = board.components[0]->ToBytes();
  EXPECT_EQ(bytes.substr(64, 4), Le32(static_cast<std::int32_t>(second.size() + component.size())));
  EXPECT_EQ(bytes.substr(68, second.size()), second);
  EXPECT_EQ(bytes.substr(68 + second.size(), component.size()), component);
}

TEST_F(BoardFileWriterTest, UnderlaysGoInLayerOrderWithRoundedPositions) {
  board.layers[15].underlayFile = "/scans/底面.jpg";
  board.layers[15].underlayPosition = {-0.00009, 2.5};
  board.layers[0].underlayFile = "/scans/top.bmp";
  board.layers[0].underlayPosition = {1.23456, 0};
  board.layers[4].underlayPosition = {7, 7};  // no picture: no record

  const std::string bytes = Written();
  const std::string gbkName = "/scans/\xB5\xD7\xC3\xE6.jpg";
  // Positions are rounded, not truncated: 1.23456 gives 12345.6 and is stored as 12346, and
  // -0.00009 gives -0.9 and is stored as -1. The x value stands at byte 3 of the record and is
  // patched in there, so the expected numbers do not depend on the helper's own rounding.
  const std::string expected = UnderlayRecord(1, 0, 0, "/scans/top.bmp").replace(3, 4, Le32(12346)) +
                               UnderlayRecord(16, 0, 2.5, gbkName).replace(3, 4, Le32(-1));
  EXPECT_EQ(bytes.substr(68, 4), Le32(static_cast<std::int32_t>(expected.size())));
  EXPECT_EQ(bytes.substr(72, expected.size()), expected);
  EXPECT_EQ(bytes.substr(36, 8), Le32(36) + Le32(40 + static_cast<std::int32_t>(expected.size())));
}

TEST_F(BoardFileWriterTest, AFailedWriteIsReportedAndLeavesTheModifiedFlag) {
  AddTrack(board, {0, 0}, {100, 0});
  ASSERT_EQ(board.modified, 1);
  // On Linux this device opens normally and then refuses what is written to it as if the disk were
  // full, so the failure comes from the write and not from the open.
  const int file = OpenFileNumber("/dev/full");
  ASSERT_NE(file, 0);
  EXPECT_FALSE(board.WriteBoardFile(file));
  CloseFileNumber(file);
  EXPECT_EQ(board.modified, 1);

  // A write that succeeds leaves the flag set as well, so writing alone does not mark the board as
  // saved.
  Written();
  EXPECT_EQ(board.modified, 1);
}

}  // namespace
}  // namespace drelk::test
