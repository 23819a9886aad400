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
#include "tests/ui/board_input.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {
namespace {

constexpr int kRunTop = 1;
constexpr int kRunMid1 = 2;
constexpr int kRunBottom = 16;
constexpr int kRunTopOverlay = 17;
constexpr int kRunNumpadPlus = 107;
constexpr int kRunNumpadMinus = 109;
constexpr int kRunNumpadMultiply = 106;
constexpr int kRunNumpadDivide = 111;
constexpr int kRunEndKey = 27;

constexpr char kRunNoOtherCopper[] = "【没有其它显示的铜箔层，不能换层】";
constexpr char kRunOffCopper[] = "【这条线不在铜箔层上，画线途中不能换层】";

// Which layers are shown while the runs are drawn.
enum class RunShownLayers { kTwoCopperOnly, kWithSilk, kWithMidLayer, kTopCopperAndSilk };

void ShowRunLayers(RunShownLayers shown) {
  InitLayerTable();  // a new board's layers: both copper layers, silk, MultiLayer, keep-out
  if (shown == RunShownLayers::kTwoCopperOnly)
    for (int layer = 17; layer <= kBoardLayerCount; ++layer) SetLayerVisible(layer, 0);
  if (shown == RunShownLayers::kWithMidLayer) EnableLayer(kRunMid1);
  if (shown == RunShownLayers::kTopCopperAndSilk) SetLayerVisible(kRunBottom, 0);
  RebuildLayerTabs();
}

struct LayerRun {
  RunShownLayers shown;
  int start;
  int key;
  int landsOn;  // the layer the run goes on on; the start layer when refused
  const char* notice;
};

const LayerRun kRuns[] = {
    {RunShownLayers::kTwoCopperOnly, kRunTop, kRunNumpadPlus, kRunBottom, ""},
    {RunShownLayers::kTwoCopperOnly, kRunTop, kRunNumpadMinus, kRunBottom, ""},
    {RunShownLayers::kTwoCopperOnly, kRunBottom, kRunNumpadMultiply, kRunTop, ""},
    {RunShownLayers::kTwoCopperOnly, kRunBottom, kRunNumpadDivide, kRunTop, ""},
    // Silk and MultiLayer are shown: + from the bottom and − from the top
    // reached them.
    {RunShownLayers::kWithSilk, kRunBottom, kRunNumpadPlus, kRunTop, ""},
    {RunShownLayers::kWithSilk, kRunTop, kRunNumpadMinus, kRunBottom, ""},
    {RunShownLayers::kWithSilk, kRunTop, kRunNumpadPlus, kRunBottom, ""},
    {RunShownLayers::kWithSilk, kRunBottom, kRunNumpadMinus, kRunTop, ""},
    {RunShownLayers::kWithSilk, kRunTop, kRunNumpadMultiply, kRunBottom, ""},
    {RunShownLayers::kWithSilk, kRunBottom, kRunNumpadDivide, kRunTop, ""},
    {RunShownLayers::kWithMidLayer, kRunTop, kRunNumpadPlus, kRunMid1, ""},
    {RunShownLayers::kWithMidLayer, kRunTop, kRunNumpadMinus, kRunBottom, ""},
    {RunShownLayers::kWithMidLayer, kRunMid1, kRunNumpadPlus, kRunBottom, ""},
    {RunShownLayers::kWithMidLayer, kRunMid1, kRunNumpadMinus, kRunTop, ""},
    {RunShownLayers::kWithMidLayer, kRunBottom, kRunNumpadPlus, kRunTop, ""},
    {RunShownLayers::kWithMidLayer, kRunBottom, kRunNumpadMinus, kRunMid1, ""},
    {RunShownLayers::kWithMidLayer, kRunMid1, kRunNumpadMultiply, kRunBottom, ""},
    {RunShownLayers::kWithMidLayer, kRunMid1, kRunNumpadDivide, kRunTop, ""},
    // No other copper layer shown: the layer stays and the status says why.
    {RunShownLayers::kTopCopperAndSilk, kRunTop, kRunNumpadPlus, kRunTop, kRunNoOtherCopper},
    {RunShownLayers::kTopCopperAndSilk, kRunTop, kRunNumpadMinus, kRunTop, kRunNoOtherCopper},
    {RunShownLayers::kTopCopperAndSilk, kRunTop, kRunNumpadMultiply, kRunTop, kRunNoOtherCopper},
    // A silkscreen line takes no via.
    {RunShownLayers::kWithSilk, kRunTopOverlay, kRunNumpadPlus, kRunTopOverlay, kRunOffCopper},
    {RunShownLayers::kWithSilk, kRunTopOverlay, kRunNumpadMinus, kRunTopOverlay, kRunOffCopper},
    {RunShownLayers::kWithSilk, kRunTopOverlay, kRunNumpadDivide, kRunTopOverlay, kRunOffCopper},
};

std::string RunTrace(const LayerRun& run) {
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
  void Key(int key) { TypeKeyOnBoard(board(), key); }
  void ClickOn(Point p) { ClickOnBoard(board(), p); }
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

// Every route the tool draws: straight, with a 45-degree leg, orthogonal.
constexpr int kCornerModes[] = {1, 2, 3};

TEST_F(TrackRunLayerChangeTest, TheNumpadLayerKeysTakeARunOnlyToAnotherShownCopperLayer) {
  for (std::size_t m = 0; m < std::size(kCornerModes); ++m)
  for (std::size_t n = 0; n < std::size(kRuns); ++n) {
    const LayerRun& run = kRuns[n];
    SCOPED_TRACE(RunTrace(run) + ", corner mode " + std::to_string(kCornerModes[m]));
    gSettings.elementDefaults.cornerMode = kCornerModes[m];
    ShowRunLayers(run.shown);
    ASSERT_TRUE(SetCurrentLayer(run.start, true));
    // Each route's runs in a column of their own.
    const double x = 48700.0 + 800.0 * static_cast<double>(m);
    const double y = 49200.0 + 60.0 * static_cast<double>(n);
    const Point a{x, y};
    const Point b{x + 300.0, y};
    const Point c{x + 600.0, y};
    ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
    ClickOn(a);
    RunTo(b);
    Key(run.key);
    EXPECT_EQ(gCurrentLayer, run.landsOn);
    EXPECT_EQ(Status(), std::string("放置走线【线宽:10mil】") + run.notice);
    RunTo(c);
    Key(kRunEndKey);
    Key(kRunEndKey);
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
  for (const LayerRun& run : kRuns) changes += run.landsOn != run.start ? std::size(kCornerModes) : 0;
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
  ShowRunLayers(RunShownLayers::kWithSilk);
  ASSERT_TRUE(SetCurrentLayer(kRunTop, true));
  const Point a{49000.0, 50000.0};
  const Point b{49400.0, 50000.0};
  ASSERT_EQ(gCommandController.OpenCommand("绘线段"), 1);
  ClickOn(a);
  RunTo(b);
  ASSERT_TRUE(SetCurrentLayer(kRunTopOverlay, false));  // as the layer tabs make it current
  RunTo(Point{49800.0, 50000.0});
  EXPECT_EQ(gCurrentLayer, kRunTop);
  EXPECT_EQ(Status(), "放置走线【线宽:10mil】【画线途中只能换到显示的铜箔层】");
  Key(kRunEndKey);
  Key(kRunEndKey);
  EXPECT_TRUE(LiveOfKind(ElementKind::kVia).empty());
  ASSERT_NE(TrackFrom(b), nullptr);
  EXPECT_EQ(TrackFrom(b)->GetLayer(), kRunTop);
}

}  // namespace
}  // namespace drelk::testing_support
