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
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

constexpr Point kOrigin{50000.0, 50000.0};
constexpr Point kDesignatorAt{50000.0, 50300.0};
constexpr Point kCommentAt{50000.0, 50600.0};

// demo.diziz with the component U1 (comment 10k), both texts shown, saved.
class ComponentTextDeleteTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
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
    ProjectTest::TearDown();
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }
  // A left click in the middle of the text, with no command open, then Delete.
  void PickAndDelete(const Text& text) {
    const Bounds b = text.GetBoundsGrown();
    const Point middle{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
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
    SendKey(board(), true, 46, 0);
    SendKey(board(), false, 46, 0);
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

}  // namespace
}  // namespace drelk::testing_support
