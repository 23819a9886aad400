/*
 * Opens board files of the 1.0 and 2.0 layouts and checks what arrives on the board: elements by
 * layer, components, nets and pictures. The bytes come from stored fixtures or are built by hand,
 * and pass through Open into the shared board, which is then inspected along with the global net
 * table and settings.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/settings_record.h"
#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

using IdList = std::vector<std::int32_t>;

class BoardFileOldReadersTest : public BoardFileTest {
 protected:
  void SetUp() override {
    BoardFileTest::SetUp();
    WriteWholeFile(kTopPicture, "BM");
    // Just one of the two pictures exists on disk, so the tests show that a path is kept whether
    // or not its file is there.
    std::remove(kMissingPicture.c_str());
    board.ClearBoard();
  }
  void TearDown() override {
    std::remove(kTopPicture.c_str());
    BoardFileTest::TearDown();
  }

  // A 1.0 element area: the end code, the default picture position, then the
  // picture records given.
  static std::string V1Tail(double x, double y, const std::string& pictures) {
    // The position is stored once for the whole file, in units of 1/10000: 1000 becomes 10000000.
    // With the end code that makes 10 bytes ahead of the first picture.
    return Le16(0xFFFF) + Fixed(x) + Fixed(y) + pictures;
  }
  static std::string V1Picture(int layer, const std::string& name) {
    // A record has no position of its own. The name follows a 14-byte head, so a.bmp gives 19
    // bytes.
    return Le16(0x0A) + std::string(4, '\0') + Le16(layer) + std::string(2, '\0') +
           Le32(static_cast<std::int32_t>(name.size())) + name;
  }
};

TEST_F(BoardFileOldReadersTest, AVersion2FileKeepsNetsAndSkipsTypeEight) {
  Open(BoardFixture("board_v2"));
  // Track, text, pad; the 2-byte type 8 between them is no element.
  EXPECT_EQ(Ids(1), (IdList{1, 3}));
  EXPECT_EQ(Ids(17), (IdList{2}));
  const auto& track = static_cast<const Track&>(At(1, 1));
  EXPECT_EQ(Xy(track.end), Xy({300, 200}));
  EXPECT_EQ(track.GetNetName(), "GND");
  EXPECT_EQ(static_cast<const Text&>(At(17, 1)).GetText(), "R12");
  EXPECT_EQ(static_cast<const Pad&>(At(1, 2)).GetName(), "P1");
  EXPECT_EQ(At(1, 2).GetNetId(), 2);

  ASSERT_EQ(board.components.size(), 1u);
  const Component& u2 = *board.components[0];
  EXPECT_TRUE(u2.IsLive());
  // Ids count up in file order across layers and components: track 1, text 2, pad 3, then this
  // one.
  EXPECT_EQ(u2.GetId(), 4);
  EXPECT_EQ(u2.GetDesignator(), "U2");
  ASSERT_EQ(u2.GetChildCount(), 2);
  EXPECT_EQ(u2.children[0]->GetNetId(), 1);

  EXPECT_EQ(gNetTable.Count(), 3);
  EXPECT_EQ(board.layers[0].underlayFile, kTopPicture);
  EXPECT_EQ(board.layers[15].underlayFile, kMissingPicture);
  EXPECT_EQ(Xy(board.layers[15].underlayPosition), Xy({-250, 3000}));
}

TEST_F(BoardFileOldReadersTest, AVersion1FileHasNoNetsAndPutsEveryPictureAtItsDefaultPosition) {
  Open(BoardFixture("board_v1"));
  EXPECT_EQ(Ids(1), (IdList{1}));
  EXPECT_EQ(Ids(34), (IdList{2}));
  EXPECT_EQ(At(1, 1).GetNetId(), 0);
  EXPECT_EQ(Xy(static_cast<const Track&>(At(1, 1)).end), Xy({300, 200}));
  EXPECT_EQ(At(34, 1).GetKind(), "FV");
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_TRUE(board.components[0]->IsLive());
  EXPECT_EQ(board.components[0]->GetDesignator(), "U3");
  EXPECT_EQ(board.components[0]->GetId(), 3);

  EXPECT_EQ(Xy(gSettings.underlayDefaultOrigin), Xy({1000, 2000}));
  EXPECT_EQ(board.layers[0].underlayFile, kTopPicture);
  EXPECT_EQ(board.layers[1].underlayFile, kMissingPicture);
  EXPECT_EQ(Xy(board.layers[0].underlayPosition), Xy({1000, 2000}));
  EXPECT_EQ(Xy(board.layers[1].underlayPosition), Xy({1000, 2000}));
  // The record for layer 35 ended the pictures.
  EXPECT_TRUE(board.layers[2].underlayFile.empty());
}

TEST_F(BoardFileOldReadersTest, AVersion1FileOfOnlyItsTailIsAnEmptyBoardWithPictures) {
  Open(Header("DRELK FILE 1 VERSION 1.0") +
       V1Tail(1000, 2000, V1Picture(5, "a.bmp") + V1Picture(9, "b.bmp")), 1);
  for (int layer = 1; layer <= 34; ++layer) EXPECT_TRUE(Ids(layer).empty());
  EXPECT_TRUE(board.components.empty());
  EXPECT_EQ(board.layers[4].underlayFile, "a.bmp");
  EXPECT_EQ(board.layers[8].underlayFile, "b.bmp");
  EXPECT_EQ(Xy(board.layers[4].underlayPosition), Xy({1000, 2000}));
  EXPECT_EQ(Xy(board.layers[8].underlayPosition), Xy({1000, 2000}));
  // Open was given 1 and the read reached the end, so the flag is set; the cut file below is also
  // opened with 1 but stays at 0.
  EXPECT_EQ(board.modified, 1);
}

TEST_F(BoardFileOldReadersTest, AVersion1FileCutBeforeItsEndCodeKeepsItsElementsAndGetsNoPictures) {
  const std::string fixture = BoardFixture("board_v1");
  // The first FF FF pair is taken as the end code, so no element in the fixture may hold one
  // earlier: a stored -10000, for example, is 0xFFFFD8F0 and would match.
  const std::size_t endCode = fixture.find("\xFF\xFF");
  ASSERT_NE(endCode, std::string::npos);
  // Differs from the fixture's (1000, 2000), so an unchanged value shows that the stored position
  // was not taken over.
  gSettings.underlayDefaultOrigin = {7, 7};
  Open(fixture.substr(0, endCode), 1);
  EXPECT_EQ(Ids(1), (IdList{1}));
  EXPECT_EQ(Ids(34), (IdList{2}));
  EXPECT_EQ(board.components.size(), 1u);
  EXPECT_TRUE(board.layers[0].underlayFile.empty());
  EXPECT_EQ(Xy(gSettings.underlayDefaultOrigin), Xy({7, 7}));
  // The read ended early: the modified flag was not marked.
  EXPECT_EQ(board.modified, 0);
}

TEST_F(BoardFileOldReadersTest, AVersion2ComponentRecordShorterThanItsHeadStaysInTheListNotLive) {
  Open(SectionedFile("DRELK FILE 1 VERSION 2.0", Le16(7) + Le32(3), ""));
  ASSERT_EQ(board.components.size(), 1u);
  EXPECT_FALSE(board.components[0]->IsLive());
  // The record has four bytes behind its type, yet it still uses up an id.
  EXPECT_EQ(board.components[0]->GetId(), 1);
}

}  // namespace
}  // namespace drelk::test
