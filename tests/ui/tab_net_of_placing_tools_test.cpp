// The net chosen in the Tab dialog of the pad, via and pad array tools goes on
// what the tool places in that command.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "core/net_table.h"
#include "core/property_dialogs.h"
#include "core/repaint_pipeline.h"
#include "interaction/command_controller.h"
#include "interaction/command_facade.h"
#include "platform/input_driver.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/board_input.h"
#include "tests/ui/project_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {
namespace {

constexpr Point kAt{50000.0, 50000.0};

class TabNetOfPlacingToolsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("nets.diziz"));
    HookBoard();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    CentreView(kAt, 3000.0);
    RepaintView(0, PixelRect{});
    previous_ = InstallPropertyDialogs(&windows_);
  }
  void TearDown() override {
    InstallPropertyDialogs(previous_);
    UnhookBoard();
    ProjectTest::TearDown();
  }
  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void ClickOn(Point p, int button) { ClickOnBoard(board(), p, button); }
  void Tab() {
    SendKey(board(), true, 9, 0);
    SendKey(board(), false, 9, 0);
  }
  // The property dialogs themselves, as the program installs them.
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;

  // The nets of the live pads and vias on the board, in no order.
  static std::vector<std::string> PlacedNets() {
    std::vector<std::string> nets;
    for (const BoardLayer& layer : gBoard.layers)
      for (const auto& element : layer.elements)
        if (element->IsLive() &&
            (element->GetKind() == ElementKind::kPad || element->GetKind() == ElementKind::kVia))
          nets.push_back(element->GetNetName());
    return nets;
  }
};

TEST_F(TabNetOfPlacingToolsTest, TheNetChosenWithTabGoesOnEveryPadAndViaTheCommandPlaces) {
  struct Tool {
    const char* name;
    std::function<void()> start;
    int clicks;     // the pad array takes two corners, 40 mil apart: three pads
    std::size_t placed;  // per command
  };
  const auto menu = [this](MenuPath path) { return [this, path] { ASSERT_TRUE(driver().ChooseMenu(path)); }; };
  const Tool tools[] = {
      {"pad", menu({"&P.放置", "&P.焊盘"}), 1, 1},
      {"via", menu({"&P.放置", "&V.过孔"}), 1, 1},
      {"pad array", [] { gCommandFacade.BeginPadArray(); }, 2, 3},
  };
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    gBoard.ClearBoard();
    gNetTable.Clear();
    ASSERT_TRUE(gNetTable.AddNet("GND"));
    ASSERT_TRUE(gNetTable.AddNet("VCC"));
    const auto place = [&] {
      for (int i = 0; i < tool.clicks; ++i) ClickOn(Point{kAt.x + 40.0 * i, kAt.y}, 1);
      ClickOn(kAt, 2);
      ASSERT_NE(gCommandController.IsIdle(), 0);
    };
    ScriptedForms forms({[](FormDriver& d) {
      const std::vector<std::string> items = d.ItemTexts("组合框网络");
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == "VCC") d.ChooseItem("组合框网络", static_cast<int>(i));
      d.Click("按钮确定");
    }});
    tool.start();
    const PixelPoint rest = ViewPointToScreen(kAt);
    SendMouseMove(board(), rest.x, rest.y, 0);
    Tab();
    ASSERT_EQ(forms.shown.size(), 1u);
    place();
    EXPECT_EQ(PlacedNets(), std::vector<std::string>(tool.placed, "VCC"));
    // The next command starts without a net.
    gBoard.ClearBoard();
    tool.start();
    place();
    EXPECT_EQ(PlacedNets(), std::vector<std::string>(tool.placed, ""));
  }
}

}  // namespace
}  // namespace drelk::testing_support
