// A user rests the pointer on a spot, starts a tool from the keyboard and
// clicks without moving: the element goes where the click was made, though no
// move reached the tool since it opened.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "platform/input_driver.h"
#include "tests/exchange/outer_pads_footprint.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

// The open footprint library with one chosen footprint.
class OneFootprintLibrary final : public FootprintLibrarySource {
 public:
  explicit OneFootprintLibrary(std::string body) : body_(std::move(body)), previous_(InstallFootprintLibrary(this)) {}
  ~OneFootprintLibrary() override { InstallFootprintLibrary(previous_); }
  std::string GetFootprintBytes(const std::string& name) override { return name == "FP" ? body_ : ""; }
  std::string GetHeaderText() override { return kFootprintLibraryHeader; }
  std::string GetCurrentName() override { return "FP"; }
  std::string GetCurrentFootprintBytes() override { return body_; }

 private:
  std::string body_;
  FootprintLibrarySource* previous_;
};

class PlacingWhereClickedTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("place.diziz"));
    ASSERT_TRUE(form().IsControlVisible("画板工作区"));
    gCanvasWindowHook = CanvasWindowHook{};
    gCanvasWindowHook.HookWindow(board());
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    // About 3000 mil across, so that a pixel turns back into its grid point.
    gViewPixelsPerInch = 1200.0;
    gViewZoom = gViewClientWidth * 1000.0 / (gViewPixelsPerInch * 3000.0);
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{std::round(gViewClientWidth / 2.0 - kCentre.x * scale),
                        std::round(gViewClientHeight / 2.0 + kCentre.y * scale)};
    RepaintView(0, PixelRect{});
  }
  void TearDown() override {
    gCanvasWindowHook.Destroy();
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
    ProjectTest::TearDown();
  }

  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void Key(int key) {
    SendKey(board(), true, key, 0);
    SendKey(board(), false, key, 0);
  }
  // The pointer comes to rest on the point with no command open.
  void RestOn(Point p) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(board(), at.x, at.y, 0);
  }
  // A click where the pointer rests: press and release, no move.
  void ClickOn(Point p, int button) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseButton(board(), MouseAction::kPress, button, at.x, at.y, button);
    SendMouseButton(board(), MouseAction::kRelease, button, at.x, at.y, 0);
  }

  static constexpr Point kCentre{50000.0, 50000.0};
};

struct Placing {
  const char* kind;
  std::function<void()> start;
  int clicks;                   // at the same point: the pad array takes two corners there
};

TEST_F(PlacingWhereClickedTest, EveryPlacingToolStartedWithThePointerAtRestPlacesUnderIt) {
  OneFootprintLibrary library(test::OuterPadsBody());
  const auto keys = [this](MenuPath choice) {
    return [this, choice] {
      questions_.QueuePopupChoice(choice);
      Key('P');
    };
  };
  // No menu or button of the window reaches the pad array: its command is.
  const auto padArray = [] { gCommandFacade.BeginPadArray(); };
  const std::vector<Point> spots = {{49500.0, 50200.0}, {50300.0, 50200.0}, {50300.0, 49700.0}};
  for (const Placing& row : {Placing{ElementKind::kPad, keys({"&P.焊盘"}), 1},
                             Placing{ElementKind::kVia, keys({"&V.过孔"}), 1},
                             Placing{ElementKind::kText, keys({"&S.字符"}), 1}, Placing{ElementKind::kPad, padArray, 2},
                             Placing{ElementKind::kComponent, keys({"&C.元件", "&C.元件"}), 1}}) {
    SCOPED_TRACE(row.kind);
    gBoard.ClearBoard();
    for (const Point spot : spots) {
      RestOn(spot);
      row.start();
      ASSERT_EQ(gCommandController.IsIdle(), 0);
      for (int n = 0; n < row.clicks; ++n) ClickOn(spot, 1);
      ClickOn(spot, 2);
      ASSERT_NE(gCommandController.IsIdle(), 0);
    }
    std::vector<Point> placed;
    if (std::string(row.kind) == ElementKind::kComponent) {
      for (const auto& component : gBoard.components)
        if (component->IsLive()) placed.push_back(component->GetProperties().origin);
    } else {
      for (const BoardLayer& layer : gBoard.layers)
        for (const auto& e : layer.elements)
          if (e->IsLive() && e->GetKind() == row.kind) placed.push_back(e->GetPoint());
    }
    ASSERT_EQ(placed.size(), spots.size());
    for (std::size_t n = 0; n < spots.size(); ++n) {
      EXPECT_NEAR(placed[n].x, spots[n].x, 1e-6) << n;
      EXPECT_NEAR(placed[n].y, spots[n].y, 1e-6) << n;
    }
  }
}

}  // namespace
}  // namespace drelk::testing_support
