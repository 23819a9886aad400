// The letter keys reach the board again as soon as a window opened from it,
// or for it, closes: the user goes on typing without clicking the board.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "core/board_document.h"
#include "core/property_dialogs.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "interaction/element_pick_list.h"
#include "platform/input_driver.h"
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
  }
  // 'V' typed where the focus is pops up the view menu when it reaches the
  // board and no command holds it: "V F" fits the board.
  bool TypedVReachesTheBoard() {
    const std::size_t before = questions_.popupMenus().size();
    driver().TypeAtFocus("v");
    return questions_.popupMenus().size() == before + 1 && !questions_.popupMenus().back().empty() &&
           questions_.popupMenus().back().front().caption == "&F.全屏显示";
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

}  // namespace
}  // namespace drelk::testing_support
