// The letter keys reach the board again as soon as a window opened from it,
// or for it, closes: the user goes on typing without clicking the board.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/picture_resolutions.h"
#include "core/property_dialogs.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "interaction/element_pick_list.h"
#include "platform/input_driver.h"
#include "tests/support/picture_writer.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/wait_batches.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

class BoardKeysAfterCloseTest : public ProjectTest {
 protected:
  void SetUp() override {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    ProjectTest::SetUp();
    NewProject(F("demo.diziz"));
    batches_.Install();
    HookBoard();
    previous_ = InstallPropertyDialogs(&windows_);
    previousList_ = InstallPickList(&pickList_);
  }
  void TearDown() override {
    InstallPickList(previousList_);
    InstallPropertyDialogs(previous_);
    UnhookBoard();
    batches_.Uninstall();
    ProjectTest::TearDown();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }
  // 'V' typed where the focus is pops up the view menu when it reaches the
  // board and no command holds it: "V F" fits the board.
  bool TypedVReachesTheBoard() {
    const std::size_t before = questions_.popupMenus().size();
    driver().TypeAtFocus("v");
    return questions_.popupMenus().size() == before + 1 && !questions_.popupMenus().back().empty() &&
           questions_.popupMenus().back().front().caption == "&F.全屏显示";
  }
  // A picture of the project at 300 dots per inch, listed under 底图.
  TreeItem ImportedPicture(const std::string& name, int dpi = 300) {
    const std::string path = F(name);
    EXPECT_TRUE(test::WriteJpegRows(path, 8, 8, dpi, 90, [](int, std::vector<std::uint8_t>&) {}));
    questions_.QueueFiles({path});
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
    return driver().FindTreeItem("树型框1", Branch("底图"), name);
  }
  // The user clicks into the project tree, which then has the keys.
  void ClickIntoTheTree() {
    driver().ClickTreeItem("树型框1", ProjectItem());
    ASSERT_TRUE(form().HasFocus("树型框1"));
  }
  ScriptedForms user;
  WaitBatches batches_;

 private:
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;
  ElementPickListWindow pickList_;
  PickList* previousList_ = nullptr;
};

// The list shows while the button is held; the release goes to the list.
TEST_F(BoardKeysAfterCloseTest, ThePickListShownByAPress) {
  CentreView({50000, 50000}, 1000);
  for (const auto& [from, to] : {std::pair<Point, Point>{{49800, 50000}, {50200, 50000}},
                                 std::pair<Point, Point>{{50000, 49800}, {50000, 50200}}}) {
    Track track;
    ASSERT_EQ(track.SetUp(from, to, 10, 1), 1);
    gBoard.AddElement(track);
  }
  RepaintView(0, PixelRect{});
  InitBoardFlags(gBoard);  // as at start-up: nothing inserting, nothing picked
  const WindowHandle board = window_->drawingBoardHandle();
  const PixelPoint crossing = ViewPointToScreen({50000, 50000});
  struct Way {
    const char* what;
    ScriptedForms::Script answer;
  };
  const Way ways[] = {
      {"released beside the list, then Esc",
       [](FormDriver& d) {
         SendMouseButton(d.form().handle(), MouseAction::kRelease, 1, -3, -3, 0);
         d.PressEscape("画板列表");
       }},
      {"released beside the rows", [](FormDriver& d) { d.ReleaseMouse("画板列表", 10, 60); }},
      {"released on a row", [](FormDriver& d) { d.ReleaseMouse("画板列表", 80, 10); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    form().FocusControl("画板工作区");
    ASSERT_TRUE(TypedVReachesTheBoard());
    bool listShown = false;
    user.Queue([&](FormDriver& d) {
      listShown = true;
      way.answer(d);
    });
    SendMouseMove(board, crossing.x, crossing.y, 0);
    batches_.Push([] {});  // the press's wait ends with the button still down
    SendMouseButton(board, MouseAction::kPress, 1, crossing.x, crossing.y, 1);
    batches_.Flush();
    ASSERT_TRUE(listShown);
    EXPECT_EQ(gCommandController.IsIdle(), 1);
    EXPECT_TRUE(TypedVReachesTheBoard());
    // A way that failed leaves nothing open for the next.
    if (gCommandController.IsIdle() == 0) gCommandController.CloseCommand(1, 0, "", 0);
  }
}

TEST_F(BoardKeysAfterCloseTest, AComponentDialogOpenedFromTheComponentTable) {
  ASSERT_NO_FATAL_FAILURE(AddDipComponent({50000, 50000}, {50000, 50300}, {50000, 50500}));
  driver().ClickTab("选择夹1", 1);
  struct Way {
    const char* what;
    void (*open)(FormDriver&);
    ScriptedForms::Script close;
  };
  const Way ways[] = {
      {"double click, OK", [](FormDriver& d) { d.DoubleClickItem("列表元件表", 0); },
       [](FormDriver& d) { d.Click("按钮确定"); }},
      {"编辑, close box", [](FormDriver& d) {
         d.ChooseItem("列表元件表", 0);
         d.Click("按钮选中元件");
       },
       [](FormDriver& d) { d.CloseBox(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    user.Queue(way.close);
    way.open(driver());
    ASSERT_TRUE(user.shown.size() > 0);
    EXPECT_TRUE(TypedVReachesTheBoard());
    user.shown.clear();
  }
}

// A double click on a board or a picture of the project is a turn to the
// board, also when it shows nothing new; a click on the tree keeps the keys
// there for the tree's own use.
TEST_F(BoardKeysAfterCloseTest, ADoubleClickOnABoardOrPictureInTheProjectTree) {
  const TreeItem picture = ImportedPicture("scan.jpg");
  ASSERT_NE(picture, 0);
  ASSERT_EQ(Boards().size(), 1u);
  const TreeItem shownBoard = driver().FindTreeItem("树型框1", Branch("DRelk"), Boards().front());
  ASSERT_NE(shownBoard, 0);
  struct Case {
    const char* what;
    TreeItem item;
    bool boardHasTheKeys;
  };
  const Case cases[] = {
      {"the board shown", shownBoard, true},
      {"a picture", picture, true},
      {"the project's name", ProjectItem(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheTree());
    EXPECT_FALSE(TypedVReachesTheBoard());
    driver().DoubleClickTreeItem("树型框1", c.item);
    EXPECT_EQ(TypedVReachesTheBoard(), c.boardHasTheKeys);
    EXPECT_TRUE(questions_.asked().empty());
  }
}

// Questions and dialogs put up while the keys were in the side panel: once
// the last one closes over the main window, the next key typed reaches the
// board.
TEST_F(BoardKeysAfterCloseTest, ADialogOrQuestionClosingOverTheMainWindow) {
  ASSERT_NE(ImportedPicture("scan.jpg"), 0);
  const std::string other = F("other.jpg");
  ASSERT_TRUE(test::WriteJpegRows(other, 8, 8, 600, 90, [](int, std::vector<std::uint8_t>&) {}));
  const auto askedSoFar = [this] {
    return questions_.asked().size() + questions_.inputBoxes().size() + questions_.fileDialogs().size();
  };
  const auto fromTheTreesMenu = [this](TreeItem item, std::vector<std::string> choice) {
    questions_.QueuePopupChoice(std::move(choice));
    driver().ClickTreeItem("树型框1", item, kMouseRight);
  };
  struct Way {
    const char* what;
    std::function<void()> run;
    std::size_t questions;  // file dialogs, input boxes and message boxes asked
    std::size_t dialogs = 0;  // windows of the program shown
  };
  const Way ways[] = {
      {"载入图片 from the tree's menu, a picture chosen",
       [&] {
         questions_.QueueFiles({F("scan.jpg")});
         fromTheTreesMenu(Branch("底图"), {"载入图片"});
       },
       2},  // the file dialog, and the notice that it is listed already
      {"载入图片, the file dialog cancelled",
       [&] {
         questions_.QueueFiles({});
         fromTheTreesMenu(Branch("底图"), {"载入图片"});
       },
       1},
      {"载入图片, the resolution question answered",
       [&] {
         questions_.QueueFiles({other});
         questions_.QueueText("300");
         fromTheTreesMenu(Branch("底图"), {"载入图片"});
       },
       2},
      {"删除 of a board, the question answered 否",
       [&] {
         questions_.QueueAnswer(kIdNo);
         fromTheTreesMenu(driver().FindTreeItem("树型框1", Branch("DRelk"), Boards().front()), {"删除"});
       },
       1},
      {"设计设置 from the menu, closed with its close box",
       [&] {
         user.Queue([](FormDriver& d) { d.CloseBox(); });
         ASSERT_TRUE(driver().ChooseMenu({"&D.设置", "&O.设计设置"}));
       },
       0, 1},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ASSERT_NO_FATAL_FAILURE(ClickIntoTheTree());
    user.shown.clear();
    const std::size_t before = askedSoFar();
    way.run();
    EXPECT_EQ(askedSoFar() - before, way.questions);
    EXPECT_EQ(user.shown.size(), way.dialogs);
    EXPECT_TRUE(TypedVReachesTheBoard());
  }
}

}  // namespace
}  // namespace drelk::testing_support
