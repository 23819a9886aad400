// The track tool presents only what its moves change; the window must show
// what composing and presenting the whole picture gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/layer_table.h"
#include "elements/primitive/track.h"
#include "graphics/graphics_canvas.h"
#include "interaction/track_tool.h"
#include "tests/core/drawing_board_fixture.h"

namespace drelk {
namespace {

std::vector<std::uint8_t> WindowPixels() {
  GraphicsCanvas copy;
  copy.CreateForWindow(gDrawingWindowHandle, gViewClientWidth, gViewClientHeight);
  copy.CopyFromWindow();
  std::vector<std::uint8_t> pixels = copy.GetPixelBytes();
  copy.Release();
  return pixels;
}

class TrackToolWindowTest : public test::DrawingBoardTest {
 protected:
  void SetUp() override {
    DrawingBoardTest::SetUp();
    // 10 mil a pixel; board tracks under the run on two layers.
    ShowBoardFrom(0.0, 4000.0, 6000.0);
    gSettings.unit = "mil";
    gSettings.elementDefaults.lineWidth = 30.0;
    gSettings.elementDefaults.cornerMode = 2;
    gSettings.cursor.commandActive = 1;
    gSettings.cursor.style = 0;
    for (int i = 0; i < 12; ++i) {
      Track track;
      ASSERT_EQ(track.SetUp(Point{200.0 + 450.0 * i, 300.0}, Point{5800.0 - 400.0 * i, 3700.0}, 20.0 + 5 * i,
                            i % 2 == 0 ? 1 : 16),
                1);
      track.SetId(gBoard.NextElementId());
      gBoard.layers[track.GetLayer() - 1].elements.push_back(track.Copy());
    }
    RepaintView(0, PixelRect{});
    tool = TrackTool();
    ASSERT_EQ(tool.Start("绘线段"), 1);
  }

  // With `whole`, every frame follows a whole present of the output, so the
  // tool composes and presents all of it.
  void Frame() {
    if (whole) NoteWholeOutputPresent();
  }
  void Move(Point p, int snapped = 0) {
    gSettings.cursor.position = p;
    gSettings.snap.snapped = snapped;
    gSettings.snap.snapTarget = snapped != 0 ? "端点 Track" : "";
    Frame();
    tool.OnMouseMove(0);
  }
  void Key(int key) {
    Frame();
    tool.OnKey(key, 0);
  }
  void Click() {
    Frame();
    tool.OnClick();
  }

  // The window after each step of a run of moves, clicks and keys.
  std::vector<std::vector<std::uint8_t>> ShownAfterEachStep() {
    const std::vector<std::function<void()>> steps = {
        [&] { Move({1000, 1000}); },
        [&] { Move({1500, 1200}); },
        [&] { Move({1600, 1300}); Click(); },
        [&] { Move({2600, 2000}); },
        [&] { Move({2650, 2050}, 1); },  // snapped: octagon and label
        [&] { Move({2700, 2100}); Click(); },
        [&] { Move({3500, 1500}); },
        [&] { Key('D'); Key('D'); },
        [&] { gCurrentLayer = 16; Move({3600, 1400}); },  // a via at the corner
        [&] { Move({3700, 1300}); Click(); },
        [&] { gSettings.cursor.style = 1; Move({3900, 1000}); },
        [&] { gSettings.cursor.style = 2; Move({4000, 900}); },
        [&] { gSettings.cursor.style = 0; Move({4100, 800}); },
        [&] { Key(8); },  // the last segment taken back
        [&] { Key('3'); Move({4500, 2500}); },
        [&] { Move({5990, 3990}, 1); },  // half off the edge
        [&] { Move({300, 3800}); },
        [&] { Key('2'); Move({1200, 300}); },
        [&] { tool.Close(); Move({1300, 400}); },
        [&] { Move({1320, 420}); },
    };
    std::vector<std::vector<std::uint8_t>> shown;
    for (const auto& step : steps) {
      step();
      shown.push_back(WindowPixels());
    }
    return shown;
  }

  TrackTool tool;
  bool whole = false;
};

TEST_F(TrackToolWindowTest, MovesClicksAndKeysShowWhatWholePresentsShow) {
  const auto partial = ShownAfterEachStep();
  TearDown();
  SetUp();
  whole = true;
  const auto reference = ShownAfterEachStep();
  ASSERT_EQ(partial.size(), reference.size());
  for (std::size_t i = 0; i < partial.size(); ++i) {
    EXPECT_TRUE(partial[i] == reference[i]) << "window differs after step " << i + 1;
  }
  // The steps show something: the run and its cursor are on the window.
  EXPECT_FALSE(reference[3] == reference[4]);
}

}  // namespace
}  // namespace drelk
