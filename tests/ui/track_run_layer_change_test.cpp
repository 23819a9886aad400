// The layer keys of the numpad in the middle of a track run, pressed on the
// drawing board as a user presses them: the run goes on on another shown
// copper layer with a via, never onto silk or MultiLayer, and the board that
// holds the runs is saved and read back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing_board_attachment.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/layer_tabs_seam.h"
#include "elements/primitive/via.h"
#include "files/board_file_read_state.h"
#include "interaction/command_controller.h"
#include "platform/input_driver.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

constexpr int kTop = 1;
constexpr int kMid1 = 2;
constexpr int kBottom = 16;
constexpr int kTopOverlay = 17;
constexpr int kNumpadPlus = 107;
constexpr int kNumpadMinus = 109;
constexpr int kNumpadMultiply = 106;
constexpr int kNumpadDivide = 111;
constexpr int kEsc = 27;

constexpr char kNoOtherCopper[] = "【没有其它显示的铜箔层，不能换层】";
constexpr char kOffCopper[] = "【这条线不在铜箔层上，画线途中不能换层】";

// Which layers are shown while the runs are drawn.
enum class Shown { kTwoCopperOnly, kWithSilk, kWithMidLayer, kTopCopperAndSilk };

void Show(Shown shown) {
  InitLayerTable();  // a new board's layers: both copper layers, silk, MultiLayer, keep-out
  if (shown == Shown::kTwoCopperOnly)
    for (int layer = 17; layer <= kBoardLayerCount; ++layer) SetLayerVisible(layer, 0);
  if (shown == Shown::kWithMidLayer) EnableLayer(kMid1);
  if (shown == Shown::kTopCopperAndSilk) SetLayerVisible(kBottom, 0);
  RebuildLayerTabs();
}

struct LayerRun {
  Shown shown;
  int start;
  int key;
  int landsOn;  // the layer the run goes on on; the start layer when refused
  const char* notice;
};

const LayerRun kRuns[] = {
    {Shown::kTwoCopperOnly, kTop, kNumpadPlus, kBottom, ""},
    {Shown::kTwoCopperOnly, kTop, kNumpadMinus, kBottom, ""},
    {Shown::kTwoCopperOnly, kBottom, kNumpadMultiply, kTop, ""},
    {Shown::kTwoCopperOnly, kBottom, kNumpadDivide, kTop, ""},
    // Silk and MultiLayer are shown: + from the bottom and − from the top
    // reached them.
    {Shown::kWithSilk, kBottom, kNumpadPlus, kTop, ""},
    {Shown::kWithSilk, kTop, kNumpadMinus, kBottom, ""},
    {Shown::kWithSilk, kTop, kNumpadPlus, kBottom, ""},
    {Shown::kWithSilk, kBottom, kNumpadMinus, kTop, ""},
    {Shown::kWithSilk, kTop, kNumpadMultiply, kBottom, ""},
    {Shown::kWithSilk, kBottom, kNumpadDivide, kTop, ""},
    {Shown::kWithMidLayer, kTop, kNumpadPlus, kMid1, ""},
    {Shown::kWithMidLayer, kTop, kNumpadMinus, kBottom, ""},
    {Shown::kWithMidLayer, kMid1, kNumpadPlus, kBottom, ""},
    {Shown::kWithMidLayer, kMid1, kNumpadMinus, kTop, ""},
    {Shown::kWithMidLayer, kBottom, kNumpadPlus, kTop, ""},
    {Shown::kWithMidLayer, kBottom, kNumpadMinus, kMid1, ""},
    {Shown::kWithMidLayer, kMid1, kNumpadMultiply, kBottom, ""},
    {Shown::kWithMidLayer, kMid1, kNumpadDivide, kTop, ""},
    // No other copper layer shown: the layer stays and the status says why.
    {Shown::kTopCopperAndSilk, kTop, kNumpadPlus, kTop, kNoOtherCopper},
    {Shown::kTopCopperAndSilk, kTop, kNumpadMinus, kTop, kNoOtherCopper},
    {Shown::kTopCopperAndSilk, kTop, kNumpadMultiply, kTop, kNoOtherCopper},
    // A silkscreen line takes no via.
    {Shown::kWithSilk, kTopOverlay, kNumpadPlus, kTopOverlay, kOffCopper},
    {Shown::kWithSilk, kTopOverlay, kNumpadMinus, kTopOverlay, kOffCopper},
    {Shown::kWithSilk, kTopOverlay, kNumpadDivide, kTopOverlay, kOffCopper},
};

std::string Trace(const LayerRun& run) {
  return "shown " + std::to_string(static_cast<int>(run.shown)) + ", from layer " + std::to_string(run.start) +
         ", key " + std::to_string(run.key);
}

class TrackRunLayerChangeTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    NewProject(F("layers.diziz"));
    HookBoard();
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    CentreView(Point{50000.0, 50000.0}, 3000.0);
  }
  void TearDown() override {
    UnhookBoard();
    ProjectTest::TearDown();
  }
  WindowHandle board() const { return window_->drawingBoardHandle(); }
  void Key(int key) {
    SendKey(board(), true, key, 0);
    SendKey(board(), false, key, 0);
  }
  void ClickOn(Point p) {
    const PixelPoint at = ViewPointToScreen(p);
    SendMouseMove(board(), at.x, at.y, 0);
    SendMouseButton(board(), MouseAction::kPress, 1, at.x, at.y, 1);
    SendMouseButton(board(), MouseAction::kRelease, 1, at.x, at.y, 0);
  }
  // Both legs of the preview kept: the run reaches the point.
  void RunTo(Point p) {
    ClickOn(p);
    ClickOn(p);
  }
  static std::vector<const Element*> LiveOfKind(const char* kind) {
    std::vector<const Element*> found;
    for (const BoardLayer& layer : gBoard.layers)
      for (const auto& e : layer.elements)
        if (e->IsLive() && e->GetKind() == std::string(kind)) found.push_back(e.get());
    return found;
  }
  // The track of the board that starts at the point.
  static const Element* TrackFrom(Point p) {
    for (const Element* track : LiveOfKind(ElementKind::kTrack))
      if (track->GetPoint(1).x == p.x && track->GetPoint(1).y == p.y) return track;
    return nullptr;
  }
};

TEST_F(TrackRunLayerChangeTest, TheNumpadLayerKeysTakeARunOnlyToAnotherShownCopperLayer) {
  for (std::size_t n = 0; n < std::size(kRuns); ++n) {
    const LayerRun& run = kRuns[n];
    SCOPED_TRACE(Trace(run));
    Show(run.shown);
    ASSERT_TRUE(SetCurrentLayer(run.start, true));
    const double y = 49200.0 + 60.0 * static_cast<double>(n);
    const Point a{49000.0, y};
    const Point b{49400.0, y};
    const Point c{49800.0, y};
    ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
    ClickOn(a);
    RunTo(b);
    Key(run.key);
    EXPECT_EQ(gCurrentLayer, run.landsOn);
    EXPECT_EQ(Status(), std::string("放置走线【线宽:10mil】") + run.notice);
    RunTo(c);
    Key(kEsc);
    Key(kEsc);
    ASSERT_EQ(gCommandController.IsIdle(), 1);
    const Element* first = TrackFrom(a);
    const Element* second = TrackFrom(b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetLayer(), run.start);
    EXPECT_EQ(second->GetLayer(), run.landsOn);
  }
  // A via where the run changed layer, joining the two copper layers.
  std::size_t changes = 0;
  for (const LayerRun& run : kRuns) changes += run.landsOn != run.start ? 1 : 0;
  const std::vector<const Element*> vias = LiveOfKind(ElementKind::kVia);
  EXPECT_EQ(vias.size(), changes);
  for (const Element* element : vias) {
    const ViaRecord& via = static_cast<const Via*>(element)->record;
    EXPECT_GE(via.startLayer, 1);
    EXPECT_LE(via.startLayer, kLastCopperLayer);
    EXPECT_GE(via.endLayer, 1);
    EXPECT_LE(via.endLayer, kLastCopperLayer);
    EXPECT_NE(via.startLayer, via.endLayer);
  }
  // The board holds nothing its own reader refuses.
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  OpenProjectFile(F("layers/layers.diziz"));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_FALSE(BoardFileReadIncomplete(gBoard));
  EXPECT_EQ(LiveOfKind(ElementKind::kVia).size(), changes);
}

// The Tab dialog and the layer tabs may make a silk layer current in the
// middle of a run: the run stays on its copper layer and says why.
TEST_F(TrackRunLayerChangeTest, ARunPutsBackALayerItCannotReachWithAVia) {
  Show(Shown::kWithSilk);
  ASSERT_TRUE(SetCurrentLayer(kTop, true));
  const Point a{49000.0, 50000.0};
  const Point b{49400.0, 50000.0};
  ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
  ClickOn(a);
  RunTo(b);
  ASSERT_TRUE(SetCurrentLayer(kTopOverlay, false));  // as the layer tabs make it current
  RunTo(Point{49800.0, 50000.0});
  EXPECT_EQ(gCurrentLayer, kTop);
  EXPECT_EQ(Status(), "放置走线【线宽:10mil】【画线途中只能换到显示的铜箔层】");
  Key(kEsc);
  Key(kEsc);
  EXPECT_TRUE(LiveOfKind(ElementKind::kVia).empty());
  ASSERT_NE(TrackFrom(b), nullptr);
  EXPECT_EQ(TrackFrom(b)->GetLayer(), kTop);
}

}  // namespace
}  // namespace drelk::testing_support
