#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/footprint_stored_names.h"
#include "elements/composite/component.h"
#include "exchange/library/footprint_library.h"
#include "platform/text_codec.h"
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

// Names become one in the library's form (upper case, 12 GBK bytes) by
// their case, their cut, a cut inside a character: each footprint gets a
// stored name of its own, a name already in that form keeps it, and each is
// fetched by its entry as the list, 放置 and the component dialog fetch it.
TEST_F(FootprintLibraryExportTest, EveryFootprintIsReachedByItsOwnEntryUnderADistinctStoredName) {
  const struct {
    const char* name;
    const char* stored;
  } rows[] = {
      {"dip8", "DIP8~2"},  // DIP8 and DIP8~1 below keep their names
      {"DIP8", "DIP8"},
      {"CAP-SMD_BD6.3-L6.6-W6.6-FD", "CAP-SMD_BD6."},
      {"HDR-TH_20P-P2.54-V-F", "HDR-TH_20P-P"},
      {"HDR-TH_20P-P2.54-V-M-1", "HDR-TH_20P~1"},
      {"HDR-TH_4P-P2.54-H-M-W10.4", "HDR-TH_4P-P2"},
      {"HDR-TH_4P-P2.54-V-M", "HDR-TH_4P-~1"},
      {"贴片电阻封装甲", "贴片电阻封装"},
      {"贴片电阻封装乙", "贴片电阻封~1"},
      {"R电阻器件封装一", "R电阻器件封"},  // the cut falls inside 装
      {"R电阻器件封装二", "R电阻器件~1"},
      {"", "COMPONENT_1"},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"DIP8~1", "DIP8~1"},
  };
  std::vector<std::string> bodies;
  double x = 1000;
  for (const auto& row : rows) {
    // Bodies told apart by their number of pads.
    std::vector<Point> pads;
    for (std::size_t k = 0; k <= bodies.size(); ++k) pads.push_back({x + 100.0 * static_cast<double>(k), 1000});
    bodies.push_back(Body(Add(row.name, {x, 1000}, pads)));
    Add(row.name, {x, 3000});  // a second component of that name adds nothing
    x += 3000;
  }
  const std::string path = folder_.File("board.DKlib");
  std::vector<FootprintNameChange> renamed;
  ASSERT_TRUE(board.ExportFootprintLibrary(path, &renamed));

  FootprintLibrary library;
  ASSERT_TRUE(library.Open(path));
  std::vector<FootprintEntry> entries;
  library.GetEntries(entries);
  ASSERT_EQ(entries.size(), std::size(rows));
  std::vector<std::string> expectedRenames;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    const std::string stored = rows[i].stored;
    EXPECT_EQ(entries[i].name, stored);
    EXPECT_LE(Utf8ToGbk(stored).size(), 12u);
    EXPECT_EQ(library.GetFootprintBytes(entries[i].name), bodies[i]);
    library.SetCurrentEntry(entries[i].position);
    EXPECT_EQ(library.GetCurrentName(), stored);
    EXPECT_EQ(library.GetCurrentFootprintBytes(), bodies[i]);
    if (stored != rows[i].name) expectedRenames.push_back(std::string(rows[i].name) + " → " + stored);
  }
  std::vector<std::string> said;
  for (const FootprintNameChange& change : renamed) said.push_back(change.name + " → " + change.stored);
  EXPECT_EQ(said, expectedRenames);
  EXPECT_EQ(FootprintNameChangesMessage(renamed),
            "封装库中的封装名称为大写、最多12个字节且各不相同，以下 11 个封装以新的名称存入封装库（原名称 → "
            "封装库中的名称）：\ndip8 → DIP8~2\nCAP-SMD_BD6.3-L6.6-W6.6-FD → CAP-SMD_BD6.\n"
            "HDR-TH_20P-P2.54-V-F → HDR-TH_20P-P\nHDR-TH_20P-P2.54-V-M-1 → HDR-TH_20P~1\n"
            "HDR-TH_4P-P2.54-H-M-W10.4 → HDR-TH_4P-P2\nHDR-TH_4P-P2.54-V-M → HDR-TH_4P-~1\n"
            "贴片电阻封装甲 → 贴片电阻封装\n贴片电阻封装乙 → 贴片电阻封~1\nR电阻器件封装一 → R电阻器件封\n"
            "R电阻器件封装二 → R电阻器件~1\n（无名称） → COMPONENT_1");
}

// A name kept in the library's form is not said; a long list is cut short.
TEST_F(FootprintLibraryExportTest, OnlyChangedNamesAreSaidAndALongListEndsInItsCount) {
  Add("SO8", {1000, 1000});
  std::vector<FootprintNameChange> renamed;
  board.FootprintLibraryImage(&renamed);
  EXPECT_TRUE(renamed.empty());
  EXPECT_EQ(FootprintNameChangesMessage(renamed), "");
  std::vector<std::string> names;
  for (int k = 0; k < 45; ++k) names.push_back("p" + std::to_string(k));
  const std::string message = FootprintNameChangesMessage(ChangedFootprintNames(names, StoredFootprintNames(names)));
  EXPECT_NE(message.find("以下 45 个封装"), std::string::npos);
  EXPECT_NE(message.find("\np39 → P39\n……另有 5 个没有列出"), std::string::npos);
  EXPECT_EQ(message.find("p40"), std::string::npos);
}

// A deleted component has no footprint on the board: it takes no entry, and
// a live component of its name gives that entry its body.
TEST_F(FootprintLibraryExportTest, DeletedComponentsTakeNoEntry) {
  Component& gone = Add("DIP8", {1000, 1000});
  gone.MarkCleared();
  const Component& live = Add("DIP8", {2000, 1000}, {{2000, 1000}, {2100, 1000}});
  Add("GONE", {3000, 1000}).MarkCleared();
  const std::string body = Body(live);
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(board.FootprintLibraryImage(),
            LibraryBytes("PROTEL PCBLIB 23", {{"DIP8", static_cast<std::int32_t>(body.size()), 96032}}, body));
}

TEST_F(FootprintLibraryExportTest, NamesBeyondTheThreeThousandEntriesAreLeftOut) {
  for (int k = 0; k < 3001; ++k) {
    board.components.push_back(std::make_unique<Component>());
    InitComponent(*board.components.back());
    board.components.back()->SetFlags(1);  // live, without parts: an empty body
    board.components.back()->patternName = "P" + std::to_string(k);
  }
  const std::string image = board.FootprintLibraryImage();
  ASSERT_EQ(image.size(), 96032u);
  EXPECT_EQ(image.substr(96000, 5), std::string("P2999"));
}

}  // namespace
}  // namespace drelk::test
