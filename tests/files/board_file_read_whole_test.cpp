#include <gtest/gtest.h>

#include <string>

#include "files/board_file_read_state.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

// A board remembers when its file held more than could be read, so that
// nothing replaces that file (or its backup) with less without asking.
class BoardFileReadWholeTest : public BoardFileTest {
 protected:
  bool ReadWhole(const std::string& bytes) {
    board.ClearBoard();
    gNetTable.Clear();
    SetBoardFileReadIncomplete(board, true);  // opening starts afresh
    Open(bytes);
    return !BoardFileReadIncomplete(board);
  }
};

TEST_F(BoardFileReadWholeTest, WholeFilesAndTheEmptyFileOfANewProjectReadWhole) {
  for (const char* name : {"board_v3", "board_v2", "board_v1"}) EXPECT_TRUE(ReadWhole(BoardFixture(name))) << name;
  EXPECT_TRUE(ReadWhole(""));
  EXPECT_TRUE(ReadWhole(V3File(TrackRecord(1, 0, 0, 100, 0))));
}

TEST_F(BoardFileReadWholeTest, AnUnknownHeaderIsNotReadWhole) {
  for (const std::string& bytes :
       {Header("DRELK FILE 1 VERSION 4.0") + std::string(44, '\0'), Header("drelk file 1 version 3.0"),
        std::string("DRELK"), std::string(32, 'x')}) {
    EXPECT_FALSE(ReadWhole(bytes)) << bytes.substr(0, 24);
  }
}

TEST_F(BoardFileReadWholeTest, EveryFileCutShortIsNotReadWhole) {
  for (const char* name : {"board_v3", "board_v2"}) {
    const std::string fixture = BoardFixture(name);
    for (std::size_t n = 1; n < fixture.size(); ++n) {
      EXPECT_FALSE(ReadWhole(fixture.substr(0, n))) << name << " cut at " << n;
    }
  }
  // A 1.0 file ends with a run of picture records, any of which may be its
  // last; a cut inside the elements or before the end code always shows.
  const std::string v1 = BoardFixture("board_v1");
  const std::size_t endCode = v1.find("\xFF\xFF");
  ASSERT_NE(endCode, std::string::npos);
  for (std::size_t n = 1; n < endCode + 2 + 8; ++n) EXPECT_FALSE(ReadWhole(v1.substr(0, n))) << "board_v1 cut at " << n;
}

TEST_F(BoardFileReadWholeTest, ASectionPointingPastTheEndIsNotReadWhole) {
  std::string bytes = V3File(TrackRecord(1, 0, 0, 100, 0));
  bytes.replace(40, 4, Le32(100000));  // net section entry
  EXPECT_FALSE(ReadWhole(bytes));
  EXPECT_EQ(Ids(1).size(), 1u);  // what could be read is still there
}

// What the reader leaves out would be gone at the next save or backup: the
// board counts as not read whole, as with a file cut short.
TEST_F(BoardFileReadWholeTest, ARecordLeftOutIsNotReadWhole) {
  const std::string good = TrackRecord(1, 0, 0, 100, 0);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a track on layer 0", V3File(TrackRecord(0, 0, 0, 100, 0) + good)},
      {"a track on layer 35", V3File(good + TrackRecord(35, 0, 0, 100, 0))},
      {"a byte of no record type", V3File(std::string(1, '\x04') + good)},
      {"a component that does not read", V3File(std::string(1, '\x07') + Le32(3) + "abc" + good)},
      {"a picture record on layer 0", V3File(good, UnderlayRecord(0, 0, 0, kTopPicture))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadWhole(c.bytes)) << c.what;
    EXPECT_EQ(Ids(1).size(), 1u) << c.what;  // what could be read is still there
  }
}

TEST_F(BoardFileReadWholeTest, AFlippedBitInALayerIsNotReadWhole) {
  // The layer of each fixture's first element record, a track on layer 1.
  const struct {
    const char* name;
    std::size_t layerOffset;
  } fixtures[] = {{"board_v3", 73}, {"board_v2", 70}, {"board_v1", 34}};
  for (const auto& f : fixtures) {
    std::string bytes = BoardFixture(f.name);
    ASSERT_EQ(bytes.at(f.layerOffset), '\x01') << f.name;
    bytes[f.layerOffset] = '\x81';
    EXPECT_FALSE(ReadWhole(bytes)) << f.name;
  }
}

}  // namespace
}  // namespace drelk::test
