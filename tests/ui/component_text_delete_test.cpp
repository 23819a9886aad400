// Delete on a component's designator or comment hides it for good: the
// board file keeps it hidden, as it keeps what the component dialog hides.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/element_kind.h"
#include "core/element_ref.h"
#include "platform/input_driver.h"
#include "platform/timer_seam.h"
#include "tests/ui/dip_component.h"
#include "tests/ui/window_property_dialogs_test_base.h"

namespace drelk::testing_support {
namespace {

constexpr Point kOrigin{50000.0, 50000.0};
constexpr Point kDesignatorAt{50000.0, 50300.0};
constexpr Point kCommentAt{50000.0, 50600.0};

// demo.diziz with the component U1 (comment 10k), both texts shown, saved.
class ComponentTextDeleteTest : public WindowPropertyDialogsTest {
 protected:
  void SetUp() override {
    WindowPropertyDialogsTest::SetUp();
    NewProject(F("demo.diziz"));
    ASSERT_NO_FATAL_FAILURE(AddDipComponent(kOrigin, kDesignatorAt, kCommentAt));
    gBoard.components[0]->properties.commentShown = 1;
    ASSERT_TRUE(window_->OnMenuSave());
    previousTimers_ = InstallTimers(&timers_);
    // The release of a click comes while the program waits for a drag.
    timers_.duringWait = [this] {
      if (release_) std::exchange(release_, nullptr)();
    };
    HookBoard();
    InitBoardFlags(gBoard);
  }
  void TearDown() override {
    UnhookBoard();
    InstallTimers(previousTimers_);
    WindowPropertyDialogsTest::TearDown();
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }
  // A left click in the middle of the text, with no command open, then Delete.
  void PickAndDelete(const Text& text) {
    const Bounds b = text.GetBoundsGrown();
    ASSERT_NO_FATAL_FAILURE(ClickAt({(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2}));
    SendKey(board(), true, 46, 0);
    SendKey(board(), false, 46, 0);
  }
  // A left click there, with no command open; a component's part is picked.
  void ClickAt(const Point& middle) {
    CentreView(middle, 1000.0);
    RepaintView(0, PixelRect{});
    // Well apart from any click before: no double click.
    timers_.Advance(5000);
    const PixelPoint at = ViewPointToScreen(middle);
    SendMouseMove(board(), at.x, at.y, 0);
    release_ = [this, at] { SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0); };
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    if (release_) std::exchange(release_, nullptr)();
    ASSERT_EQ(gBoard.pickedElement->GetKind(), ElementKind::kComponent);
  }

  ManualTimers timers_;
  TimerSeam* previousTimers_ = nullptr;
  std::function<void()> release_;
};

TEST_F(ComponentTextDeleteTest, ADeletedDesignatorOrCommentStaysHiddenAfterSavingAndOpeningAgain) {
  const struct {
    const char* part;
    std::function<const Text&()> text;
    std::function<std::int32_t()> shown;
  } parts[] = {
      {"designator", [] { return std::cref(gBoard.components[0]->designator); },
       [] { return gBoard.components[0]->IsDesignatorShown(); }},
      {"comment", [] { return std::cref(gBoard.components[0]->comment); },
       [] { return gBoard.components[0]->IsCommentShown(); }},
  };
  for (const auto& p : parts) {
    SCOPED_TRACE(p.part);
    ASSERT_EQ(p.shown(), 1);
    ASSERT_NO_FATAL_FAILURE(PickAndDelete(p.text()));
    EXPECT_EQ(p.shown(), 0);
    EXPECT_EQ(gBoard.modified, 1);
    ASSERT_TRUE(window_->OnMenuSave());
    // Saving took the cleared mark off the text: it stays out of sight.
    EXPECT_EQ(p.shown(), 0);
    OpenProjectFile(F("demo.diziz"));
    // Only a free element's or a child's pick makes the next Delete act; a
    // text's pick is acted on as the first one after start-up.
    InitBoardFlags(gBoard);
    ASSERT_EQ(gBoard.components.size(), 1u);
    EXPECT_EQ(p.shown(), 0) << "opened again";
  }
  // The component and its pad are still there.
  EXPECT_TRUE(gBoard.components[0]->IsLive());
  EXPECT_EQ(gBoard.components[0]->GetChildCount(), 1);
}

TEST_F(ComponentTextDeleteTest, ADesignatorShownAgainFromTheComponentTableIsPickedAndTheComponentsPickShows) {
  Component& u1 = *gBoard.components[0];
  ASSERT_NO_FATAL_FAILURE(PickAndDelete(u1.designator));
  ASSERT_EQ(u1.IsDesignatorShown(), 0);
  user.Queue([](FormDriver& d) {
    d.ClickTab("选择夹1", 1);
    d.Click("选择框显示");
    d.Click("按钮确定");
  });
  driver().ClickTab("选择夹1", 1);
  driver().DoubleClickItem("列表元件表", 0);
  ASSERT_EQ(user.shown.size(), 1u);
  ASSERT_EQ(u1.IsDesignatorShown(), 1);
  // Picked and hidden again without a save in between.
  ASSERT_NO_FATAL_FAILURE(PickAndDelete(u1.designator));
  EXPECT_EQ(u1.IsDesignatorShown(), 0);
  // The whole component's pick draws its mark, whatever was deleted before.
  ASSERT_NO_FATAL_FAILURE(ClickAt(kOrigin));
  EXPECT_EQ(gBoard.pickedElement->ref.id, kPartWholeComponent);
  EXPECT_EQ(gBoard.pickedValid, 1);
  EXPECT_GT(gBoard.pickedMarksRect.right, gBoard.pickedMarksRect.left);
}

}  // namespace
}  // namespace drelk::testing_support
