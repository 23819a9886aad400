// A via's size keys keep the same rules wherever they are pressed: in the via
// tool, as the track tool's arrows, and on a via being dragged.
#include <gtest/gtest.h>

#include <string>

#include "core/key_codes.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/via.h"
#include "interaction/track_tool.h"
#include "interaction/via_tool.h"
#include "tests/interaction/drawing_board_input_fixture.h"
#include "tests/interaction/land_hole_key_cases.h"
#include "tests/support/played_pointer.h"

namespace drelk {
namespace {

using testing_support::DrawingBoardInputTest;
using test::PlayedPointer;

constexpr Point kCentre{200.0, 200.0};

using SizeCase = test::LandHoleKeyCase;
constexpr const auto& kCases = test::kLandHoleKeyCases;

// The track tool's arrow for each letter.
int ArrowOf(int key) {
  switch (key) {
    case 'D':
      return kKeyRight;
    case 'A':
      return kKeyLeft;
    case 'W':
      return kKeyUp;
    default:
      return kKeyDown;
  }
}

class ViaSizeKeysTest : public DrawingBoardInputTest {
 protected:
  void SetUp() override {
    DrawingBoardInputTest::SetUp();
    // The board's own commands take the drag.
    gCommandController = CommandController{};
    InitCommandController();
    gNetTable.Clear();
    gSettings.elementDefaults.adjustStep = 10.0;
  }
  static std::string Trace(const SizeCase& c) {
    return std::string(1, static_cast<char>(c.key)) + " on " + std::to_string(c.land) + "/" +
           std::to_string(c.hole);
  }
};

TEST_F(ViaSizeKeysTest, TheToolsKeysSizeTheDefaultVia) {
  ViaRecord& defaults = gSettings.elementDefaults.via;
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(Trace(c));
    for (const bool track : {false, true}) {
      SCOPED_TRACE(track ? "track tool" : "via tool");
      defaults = ViaRecord{c.land, c.hole, 1, 16, {}};
      ViaTool vias;
      TrackTool tracks;
      DrawingTool& tool = track ? static_cast<DrawingTool&>(tracks) : vias;
      ASSERT_EQ(tool.Start("绘线段"), 1);
      tool.OnKey(track ? ArrowOf(c.key) : c.key, 0);
      EXPECT_DOUBLE_EQ(defaults.diameter, c.wantLand);
      EXPECT_DOUBLE_EQ(defaults.holeSize, c.wantHole);
      tool.Close();
    }
  }
}

// The key comes while the via is carried by the hand; the via dropped has the
// sizes the via tool would give.
TEST_F(ViaSizeKeysTest, AKeyPressedWhileAViaIsDraggedSizesItAsTheViaTool) {
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(Trace(c));
    gBoard.ClearBoard();
    test::DropPick();
    Via via;
    ASSERT_EQ(via.SetUp(kCentre, ViaRecord{c.land, c.hole, 1, 16, {}}, 1), 1);
    gBoard.AddElement(via);
    RepaintView(0, PixelRect{});
    const PixelPoint grab = ViewPointToScreen(kCentre);
    PlayedPointer pointer(board(), grab.x, grab.y);
    timers_.Advance(5000);  // apart from the drag before: no double click
    DuringNextWait([&pointer] { pointer.MoveBy(12, 0); });
    pointer.Press();
    pointer.MoveBy(12, 0);
    Key(c.key);
    pointer.MoveBy(12, 0);
    pointer.Release();
    ASSERT_EQ(gCommandController.IsIdle(), 1);
    const Via* dropped = nullptr;
    for (const auto& element : gBoard.layers[33].elements)
      if (element->IsLive()) dropped = dynamic_cast<const Via*>(element.get());
    ASSERT_NE(dropped, nullptr);
    EXPECT_GT(dropped->record.centre.x, kCentre.x) << "not dragged";
    EXPECT_DOUBLE_EQ(dropped->record.diameter, c.wantLand);
    EXPECT_DOUBLE_EQ(dropped->record.holeSize, c.wantHole);
  }
}

}  // namespace
}  // namespace drelk
