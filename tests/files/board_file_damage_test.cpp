/*
 * Opens the board fixtures after cutting them short, overwriting their length fields or inverting
 * single bytes, and checks that the reader gets through. Each test builds the damaged bytes and
 * hands them to OpenDamaged, which empties the shared board and net table, reads the bytes and
 * checks the layer lists. How much of a damaged file is recovered is not checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

// Damaged files read what they can: nothing crashes, hangs or reads outside
// a buffer (the sanitizer build runs these too), and whatever is read sits on
// its own layer.
class BoardFileDamageTest : public BoardFileTest {
 protected:
  // A failed assertion here ends only this call, so the test goes on to its next damage, and the
  // text in what tells which one failed.
  void OpenDamaged(const std::string& bytes, const std::string& what) {
    board.ClearBoard();
    gNetTable.Clear();
    Open(bytes);
    for (int layer = 1; layer <= 34; ++layer) {
      const auto& list = board.layers[static_cast<std::size_t>(layer - 1)].elements;
      ASSERT_FALSE(list.empty()) << what;
      for (std::size_t i = 1; i < list.size(); ++i) ASSERT_EQ(list[i]->GetLayer(), layer) << what;
    }
  }
};

const char* const kFixtures[] = {"board_v3", "board_v2", "board_v1"};

TEST_F(BoardFileDamageTest, EveryPrefixOfTheFixturesReadsWithoutHarm) {
  for (const char* name : kFixtures) {
    const std::string fixture = BoardFixture(name);
    ASSERT_FALSE(fixture.empty()) << name;
    // Runs from the empty file up to and including the whole one.
    for (std::size_t n = 0; n <= fixture.size(); ++n) {
      OpenDamaged(fixture.substr(0, n), std::string(name) + " cut at " + std::to_string(n));
    }
  }
}

TEST_F(BoardFileDamageTest, LengthsMadeNegativeHugeOrPastTheirSectionReadWithoutHarm) {
  for (const char* name : kFixtures) {
    const std::string fixture = BoardFixture(name);
    const auto fields = LengthFields(name);
    ASSERT_FALSE(fields.empty()) << name;
    for (const std::size_t at : fields) {
      ASSERT_LE(at + 4, fixture.size()) << name;
      std::int32_t stored = 0;
      // The length is little-endian, so it is built from the highest byte down: 2C 01 00 00 gives
      // 300.
      for (int i = 3; i >= 0; --i) stored = (stored << 8) | static_cast<unsigned char>(fixture[at + i]);
      // 0x7FFFFFF0 lies 15 below the maximum, so adding an offset of 16 or more to it overflows 32
      // bits; stored + 1 is the smallest overrun.
      for (const std::int32_t value :
           {-1, -7, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
            0x7FFFFFF0, stored + 1, stored + 1000, 0}) {
        std::string damaged = fixture;
        damaged.replace(at, 4, Le32(value));
        OpenDamaged(damaged, std::string(name) + " length at " + std::to_string(at) + " := " + std::to_string(value));
      }
    }
  }
}

TEST_F(BoardFileDamageTest, EveryByteOfTheVersion3FixtureFlippedReadsWithoutHarm) {
  const std::string fixture = BoardFixture("board_v3");
  for (std::size_t at = 0; at < fixture.size(); ++at) {
    std::string damaged = fixture;
    // Inverts all eight bits: 0x03 becomes 0xFC.
    damaged[at] = static_cast<char>(~damaged[at]);
    OpenDamaged(damaged, "byte " + std::to_string(at) + " flipped");
  }
}

}  // namespace
}  // namespace drelk::test
