#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "tests/core/board_test_elements.h"
#include "tests/core/temp_program_folder.h"
#include "tests/exchange/library_bytes.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

using testing_support::ReadBytes;
using testing_support::TempProgramFolder;
using testing_support::WriteBytes;

class FootprintLibraryExportTest : public BoardFileTest {
 protected:
  Component& Add(const std::string& pattern, Point origin, std::vector<Point> pads = {}) {
    ComponentLook look;
    look.patternName = pattern;
    look.pads = std::move(pads);
    std::string finalName;
    EXPECT_EQ(board.AddComponent(ComponentBytes("U1", origin, look), 1, finalName), 1);
    return *board.components.back();
  }
  static std::string Body(const Component& c) {
    std::string body;
    c.BodyToBytes(body);
    return body;
  }
  static std::string NameField(const std::string& image, int k) { return image.substr(32 + 32 * k, 12); }

  TempProgramFolder folder_;
};

TEST_F(FootprintLibraryExportTest, ABoardWithoutComponentsGivesAnEmptyLibrary) {
  const std::string path = folder_.File("board.DKlib");
  WriteBytes(path, "an older file of that name");
  ASSERT_TRUE(board.ExportFootprintLibrary(path));
  EXPECT_EQ(ReadBytes(path), LibraryBytes("PROTEL PCBLIB 23", {}));
}

TEST_F(FootprintLibraryExportTest, EachPatternNameIsWrittenOnceWithTheBodyOfItsFirstComponent) {
  const Component& first = Add("DIP8", {1000, 1000}, {{1000, 1000}, {1100, 1000}});
  Add("DIP8", {3000, 1000}, {{3000, 1000}});
  const Component& third = Add("SO8", {5000, 1000}, {{5000, 1000}, {5000, 1100}, {5000, 1200}});
  const std::string a = Body(first);
  const std::string b = Body(third);
  ASSERT_FALSE(a.empty());
  const auto la = static_cast<std::int32_t>(a.size());
  const auto lb = static_cast<std::int32_t>(b.size());
  EXPECT_EQ(board.FootprintLibraryImage(),
            LibraryBytes("PROTEL PCBLIB 23", {{"DIP8", la, 96032}, {"SO8", lb, 96032 + la}}, a + b));
  // The body is relative to the origin: the first pad lies at (0, 0).
  EXPECT_EQ(a.substr(0, 1), std::string(1, '\x09'));
}

TEST_F(FootprintLibraryExportTest, NamesAreUpperCasedAndCutWhileDistinctFullNamesKeepTheirEntries) {
  Add("dip8", {1000, 1000});
  Add("DIP8", {2000, 1000});
  Add("ABCDEFGHIJKLMNO", {3000, 1000});
  Add("ABCDEFGHIJKLMNO", {4000, 1000});
  Add("ABCDEFGHIJKLxyz", {5000, 1000});
  const std::string image = board.FootprintLibraryImage();
  EXPECT_EQ(NameField(image, 0), std::string("DIP8") + std::string(8, '\0'));
  EXPECT_EQ(NameField(image, 1), std::string("DIP8") + std::string(8, '\0'));
  EXPECT_EQ(NameField(image, 2), "ABCDEFGHIJKL");
  EXPECT_EQ(NameField(image, 3), "ABCDEFGHIJKL");
  EXPECT_EQ(NameField(image, 4), std::string(12, '\0'));
  EXPECT_EQ(GetLe32(image, 32 + 32 * 4 + 16), 0);  // no fifth entry
}

TEST_F(FootprintLibraryExportTest, EmptyNamesAndComponentsThatAreNotLiveStillTakeAnEntry) {
  Add("", {1000, 1000});
  Component& gone = Add("GONE", {2000, 1000});
  gone.MarkCleared();
  const std::string image = board.FootprintLibraryImage();
  const std::string body = Body(*board.components[0]);
  EXPECT_EQ(NameField(image, 0), std::string(12, '\0'));
  EXPECT_EQ(GetLe32(image, 32 + 12), static_cast<std::int32_t>(body.size()));
  EXPECT_EQ(GetLe32(image, 32 + 16), 96032);
  EXPECT_EQ(NameField(image, 1).substr(0, 4), "GONE");
  EXPECT_EQ(GetLe32(image, 64 + 12), 0);
  EXPECT_EQ(GetLe32(image, 64 + 16), static_cast<std::int32_t>(96032 + body.size()));
  EXPECT_EQ(image.size(), 96032 + body.size());
}

TEST_F(FootprintLibraryExportTest, NamesBeyondTheThreeThousandEntriesAreLeftOut) {
  for (int k = 0; k < 3001; ++k) {
    board.components.push_back(std::make_unique<Component>());
    InitComponent(*board.components.back());
    board.components.back()->patternName = "P" + std::to_string(k);
  }
  const std::string image = board.FootprintLibraryImage();
  ASSERT_EQ(image.size(), 96032u);
  EXPECT_EQ(image.substr(96000, 5), std::string("P2999"));
}

}  // namespace
}  // namespace drelk::test
