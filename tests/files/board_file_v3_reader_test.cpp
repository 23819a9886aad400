/*
 * Checks how version 3.0 board bytes are read into the shared board and the net table. Each test
 * hands Open either the stored fixture or bytes put together from record helpers, then looks at
 * layers, components, ids, nets and underlay pictures. Opening empties the layers but continues
 * the ids and adds to the components already there, so tests that expect ids from 1 call
 * ClearBoard first. Layers are numbered from 1 in the file and in Ids and At, but stand at index
 * layer - 1 in board.layers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

using IdList = std::vector<std::int32_t>;

// The fixture names one picture that exists and one that does not.
class BoardFileV3ReaderTest : public BoardFileTest {
 protected:
  void SetUp() override {
    BoardFileTest::SetUp();
    WriteWholeFile(kTopPicture, "BM");
    // A copy left by an earlier run would make the missing picture exist. The result is ignored
    // because the file is normally not there.
    std::remove(kMissingPicture.c_str());
  }
  void TearDown() override {
    std::remove(kTopPicture.c_str());
    BoardFileTest::TearDown();
  }
};

TEST_F(BoardFileV3ReaderTest, TheFixtureReadsIntoItsLayersWithFreshIdsInFileOrder) {
  board.ClearBoard();
  Open(BoardFixture("board_v3"));

  EXPECT_EQ(Ids(1), (IdList{1, 2, 3, 4}));
  EXPECT_EQ(Ids(17), (IdList{5}));
  EXPECT_EQ(Ids(34), (IdList{6, 7}));
  for (int layer = 1; layer <= 34; ++layer) {
    if (layer != 1 && layer != 17 && layer != 34) {
      EXPECT_TRUE(Ids(layer).empty()) << layer;
    }
  }
  EXPECT_EQ(At(1, 1).GetKind(), "FT");
  EXPECT_EQ(At(1, 2).GetKind(), "FA");
  EXPECT_EQ(At(1, 3).GetKind(), "FF");
  EXPECT_EQ(At(1, 4).GetKind(), "PG");
  EXPECT_EQ(At(17, 1).GetKind(), "FS");
  EXPECT_EQ(At(34, 1).GetKind(), "FV");
  EXPECT_EQ(At(34, 2).GetKind(), "FP");
  for (int layer : {1, 17, 34}) {
    // Index 0 is passed over because no record read from a file lands there: a layer with nothing
    // in it still has one element, as the header test below shows.
    for (std::size_t i = 1; i < board.layers[layer - 1].elements.size(); ++i) EXPECT_TRUE(At(layer, i).IsLive());
  }

  const auto& track = static_cast<const Track&>(At(1, 1));
  EXPECT_EQ(Xy(track.start), Xy({100, 200}));
  EXPECT_EQ(track.GetNetId(), 1);
  EXPECT_EQ(track.GetNetName(), "GND");
  EXPECT_EQ(At(1, 4).GetNetName(), "数据");
  EXPECT_EQ(static_cast<const CopperPour&>(At(1, 4)).outline.size(), 4u);
  const auto& text = static_cast<const Text&>(At(17, 1));
  EXPECT_EQ(text.GetText(), "R12");
  EXPECT_EQ(Xy(text.position), Xy({1000.5, 2000.25}));
  EXPECT_EQ(static_cast<const Pad&>(At(34, 2)).GetName(), "A1");

  ASSERT_EQ(board.components.size(), 1u);
  const Component& u1 = *board.components[0];
  EXPECT_TRUE(u1.IsLive());
  // The seven elements on the layers took ids 1 to 7, so the component gets 8. Its three children
  // take no board ids, which is why lastId is 8 as well.
  EXPECT_EQ(u1.GetId(), 8);
  EXPECT_EQ(u1.GetDesignator(), "U1");
  EXPECT_EQ(u1.GetComment(), "NE555");
  EXPECT_EQ(u1.GetPatternName(), "DIP8");
  EXPECT_EQ(u1.GetChildCount(), 3);
  EXPECT_EQ(board.lastId, 8);

  ASSERT_EQ(gNetTable.Count(), 3);
  EXPECT_EQ(gNetTable.GetNameById(3), "数据");

  EXPECT_EQ(board.layers[0].underlayFile, kTopPicture);
  EXPECT_EQ(Xy(board.layers[0].underlayPosition), Xy({1000.5, 2000.25}));
  // The picture that is missing keeps its name and place for the next save.
  EXPECT_EQ(board.layers[15].underlayFile, kMissingPicture);
  EXPECT_EQ(Xy(board.layers[15].underlayPosition), Xy({-250, 3000}));
}

TEST_F(BoardFileV3ReaderTest, WritingWhatWasReadGivesTheSameBytes) {
  const std::string fixture = BoardFixture("board_v3");
  board.ClearBoard();
  Open(fixture);
  const std::string first = Written();
  EXPECT_EQ(first, fixture);

  board.ClearBoard();
  // Emptied too, so that the nets written the second time come from the bytes just read and not
  // from the first reading.
  gNetTable.Clear();
  Open(first);
  EXPECT_EQ(Written(), first);
}

TEST_F(BoardFileV3ReaderTest, OnlyTheExactHeaderTextUpToItsFirstZeroIsRead) {
  const std::string track = TrackRecord(1, 0, 0, 100, 0);
  std::string garbageAfterZero = V3File(track);
  // The header text is 24 characters long in a field of 32 bytes. Replacing bytes 25 to 31 leaves
  // the zero at byte 24 in place, so the text still ends where it should. The next case overwrites
  // from byte 24 and leaves no zero in the field.
  garbageAfterZero.replace(25, 7, "garbage");
  std::string noZero = V3File(track);
  noZero.replace(24, 8, "XXXXXXXX");
  std::string lowerCase = V3File(track);
  lowerCase.replace(0, 24, "drelk file 1 version 3.0");
  const struct {
    const char* name;
    std::string bytes;
    std::size_t tracks;
  } cases[] = {
      {"zero byte, then garbage", garbageAfterZero, 1},
      {"lower case", lowerCase, 0},
      {"no zero in 32 bytes", noZero, 0},
      {"empty file", "", 0},
  };
  for (const auto& c : cases) {
    board.ClearBoard();
    // Layer 5 gets an old picture and an extra element, so that emptying it can be seen even when
    // the header is refused and nothing is read.
    board.layers[4].underlayFile = "old.bmp";
    board.layers[4].elements.push_back(std::make_unique<Element>());
    Open(c.bytes);
    // The layers are emptied whatever the header says.
    EXPECT_TRUE(board.layers[4].underlayFile.empty()) << c.name;
    EXPECT_EQ(board.layers[4].elements.size(), 1u) << c.name;
    EXPECT_EQ(board.layers[0].elements.size(), 1 + c.tracks) << c.name;
  }
}

TEST_F(BoardFileV3ReaderTest, ElementsOutsideTheLayersUseAnIdAndAreDropped) {
  board.ClearBoard();
  // The four tracks use ids 1 to 4 in file order. Those for layers 0 and 35 take 1 and 3 and are
  // dropped, so layer 1 holds id 2 and layer 2 holds id 4.
  Open(V3File(TrackRecord(0, 0, 0, 100, 0) + TrackRecord(1, 0, 0, 100, 0) + TrackRecord(35, 0, 0, 100, 0) +
              TrackRecord(2, 0, 0, 100, 0)));
  EXPECT_EQ(Ids(1), (IdList{2}));
  EXPECT_EQ(Ids(2), (IdList{4}));
  EXPECT_EQ(board.lastId, 4);
}

TEST_F(BoardFileV3ReaderTest, AnUnknownTypeByteIsSkippedAlone) {
  board.ClearBoard();
  // The reader steps over one byte and tries again at the next, so the track right behind it is
  // still found. A skipped byte uses no id: the tracks get 1 and 2.
  Open(V3File("\x04" + TrackRecord(1, 0, 0, 100, 0) + "\x0B" + TrackRecord(2, 0, 0, 100, 0)));
  EXPECT_EQ(Ids(1), (IdList{1}));
  EXPECT_EQ(Ids(2), (IdList{2}));
}

TEST_F(BoardFileV3ReaderTest, EmptySectionsReadNothingWhateverFollowsThem) {
  // Each section is empty and followed by bytes that would read as its record.
  const std::string track = TrackRecord(1, 0, 0, 100, 0);
  const std::string picture = UnderlayRecord(1, 5, 5, "b.bmp");
  const auto t = static_cast<std::int32_t>(track.size());
  const auto u = static_cast<std::int32_t>(picture.size());
  board.ClearBoard();
  // Directory offsets count from the directory's own start at byte 32, so the first section, at
  // byte 64, has offset 32. Each later offset adds the 4-byte section length and the bytes placed
  // behind it: a 33-byte track puts the second section at 36 + 33 = 69. Each section length is 0,
  // so a reader that went by the next offset instead would pick up the records. The net record's
  // 11 counts its own 4 bytes, the 4-byte id and "GND".
  Open(Header("DRELK FILE 1 VERSION 3.0") + Le32(32) + Le32(36 + t) + Le32(40 + t + u) + std::string(20, '\0') +
       Le32(0) + track + Le32(0) + picture + Le32(0) + Le32(11) + Le32(1) + "GND");
  EXPECT_TRUE(Ids(1).empty());
  EXPECT_EQ(board.lastId, 0);
  EXPECT_TRUE(board.layers[0].underlayFile.empty());
  EXPECT_EQ(Xy(board.layers[0].underlayPosition), Xy({0, 0}));
  EXPECT_EQ(gNetTable.Count(), 0);
}

TEST_F(BoardFileV3ReaderTest, LaterUnderlayRecordsMoveThePictureAndRenameItOnlyWithAName) {
  // The second record for layer 3 has an empty name, so the picture moves to 30, 40 and stays
  // first.bmp. The second record for layer 4 has a name and replaces both.
  Open(V3File("", UnderlayRecord(3, 10, 20, "first.bmp") + UnderlayRecord(3, 30, 40, "") +
                      UnderlayRecord(4, 1, 2, "four.bmp") + UnderlayRecord(4, 3, 4, "other.bmp")));
  EXPECT_EQ(board.layers[2].underlayFile, "first.bmp");
  EXPECT_EQ(Xy(board.layers[2].underlayPosition), Xy({30, 40}));
  EXPECT_EQ(board.layers[3].underlayFile, "other.bmp");
  EXPECT_EQ(Xy(board.layers[3].underlayPosition), Xy({3, 4}));
}

TEST_F(BoardFileV3ReaderTest, AnUnderlayRecordForLayerZeroEndsTheSection) {
  // Layer 0 stops the reading of this section, unlike an element on layer 0, which is dropped
  // while reading goes on. The good record for layer 2 behind it is therefore not reached.
  Open(V3File("", UnderlayRecord(1, 10, 20, "one.bmp") + UnderlayRecord(0, 0, 0, "zero.bmp") +
                      UnderlayRecord(2, 10, 20, "two.bmp")));
  EXPECT_EQ(board.layers[0].underlayFile, "one.bmp");
  EXPECT_TRUE(board.layers[1].underlayFile.empty());
}

TEST_F(BoardFileV3ReaderTest, OpeningAddsToComponentsIdsAndNetsAndMarksModifiedOnlyWhenAsked) {
  const std::string fixture = BoardFixture("board_v3");
  board.ClearBoard();
  Open(fixture);
  board.modified = 0;
  // The board is deliberately not cleared. Ids go on from 8, so layer 1 now holds 9 to 12 and none
  // of the earlier elements, while the components grow to two. The nets stay at three, because the
  // same names are not entered again.
  Open(fixture);
  EXPECT_EQ(board.modified, 0);
  EXPECT_EQ(Ids(1), (IdList{9, 10, 11, 12}));
  EXPECT_EQ(board.components.size(), 2u);
  EXPECT_EQ(gNetTable.Count(), 3);

  // Passing 0 leaves the flag as it is and does not reset it: a board already marked as modified
  // stays so.
  board.modified = 1;
  Open(fixture, 0);
  EXPECT_EQ(board.modified, 1);
  board.modified = 0;
  Open(fixture, 1);
  EXPECT_EQ(board.modified, 1);
}

}  // namespace
}  // namespace drelk::test
