#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/footprint_stored_names.h"
#include "exchange/library/footprint_library.h"
#include "files/project_state.h"
#include "tests/core/board_test_elements.h"
#include "tests/ui/footprint_library_tab_fixture.h"

namespace drelk::testing_support {
namespace {

using FootprintLibraryNamesTest = FootprintLibraryTabTest;

// 生成封装库 over footprints whose names become one in the library's form:
// each is listed under a name of its own, and the command ends by saying
// which names it stored otherwise.
TEST_F(FootprintLibraryNamesTest, BuildingALibraryListsEveryFootprintAndSaysTheNamesStoredOtherwise) {
  NewProject(F("p.diziz"));
  test::ComponentLook look;
  for (const char* name : {"dip8", "DIP8", "HDR-TH_20P-P2.54-V-F", "HDR-TH_20P-P2.54-V-M-1"}) {
    look.patternName = name;
    test::AddBoardComponent("U1", {1000.0 + 1000.0 * static_cast<double>(gBoard.components.size()), 1000}, look);
  }
  questions_.QueueFiles({F("board.DKlib")});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(),
            "提示|封装库中的封装名称为大写、最多12个字节且各不相同，以下 3 个封装以新的名称存入封装库（原名称 → "
            "封装库中的名称）：\ndip8 → DIP8~1\nHDR-TH_20P-P2.54-V-F → HDR-TH_20P-P\n"
            "HDR-TH_20P-P2.54-V-M-1 → HDR-TH_20P~1");
  FootprintLibrary built;
  ASSERT_TRUE(built.Open(F("board.DKlib")));
  std::vector<FootprintEntry> entries;
  built.GetEntries(entries);
  std::vector<std::string> names;
  for (const FootprintEntry& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"DIP8~1", "DIP8", "HDR-TH_20P-P", "HDR-TH_20P~1"}));

  // Names already in the library's form are said nowhere.
  gBoard.components.erase(gBoard.components.begin());
  gBoard.components.erase(gBoard.components.begin() + 1, gBoard.components.end());
  const std::size_t said = Messages().size();
  questions_.QueueFiles({F("other.DKlib")});
  ASSERT_TRUE(driver().ChooseMenu({"&P.放置", "&C.元件", "生成封装库"}));
  EXPECT_EQ(Messages().size(), said);
}

}  // namespace
}  // namespace drelk::testing_support
