/*
 * Checks that double-clicking an imported picture in the project tree attaches it to the current
 * layer and moves the keyboard focus from the tree to the board.
 */
#include <gtest/gtest.h>

#include "core/picture_resolutions.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;

class WorkAreaFocusTest : public ProjectTest {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    // The view scale is a global that outlives the fixture, so it is set before the project opens
    // and again in TearDown.
    gViewPixelsPerInch = 1200.0;
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
  }
  void TearDown() override {
    ProjectTest::TearDown();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }
};

TEST_F(WorkAreaFocusTest, APictureAttachedFromTheTreeGivesTheKeysBackToTheBoard) {
  const std::string picture = F("scan.jpg");
  ASSERT_TRUE(test::WriteJpegRows(picture, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
  // The answer must be queued before the menu is chosen, since the import asks for its file while
  // the command runs.
  questions_.QueueFiles({picture});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  const TreeItem item = driver().FindTreeItem("树型框1", Branch("底图"), "scan.jpg");
  ASSERT_NE(item, 0);
  driver().ClickTreeItem("树型框1", item);
  // The tree holds the focus first, so the later check proves the double click moved it.
  EXPECT_TRUE(form().HasFocus("树型框1"));
  driver().DoubleClickTreeItem("树型框1", item);
  // Layer numbers start at 1: layer 1 is layers[0].
  EXPECT_EQ(gBoard.layers[gCurrentLayer - 1].underlayFile, picture);
  EXPECT_TRUE(form().HasFocus("画板工作区"));
  // A double click on the project's name attaches nothing and leaves the focus.
  driver().ClickTreeItem("树型框1", ProjectItem());
  driver().DoubleClickTreeItem("树型框1", ProjectItem());
  EXPECT_TRUE(form().HasFocus("树型框1"));
}

}  // namespace
}  // namespace drelk
