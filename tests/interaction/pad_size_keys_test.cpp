// A pad's size keys keep the via's rule wherever they are pressed: in the pad
// tool, on the pad being placed, and on a pad being dragged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_size_keys.h"
#include "interaction/pad_tool.h"
#include "tests/interaction/drawing_board_input_fixture.h"
#include "tests/interaction/land_hole_key_cases.h"
#include "tests/support/played_pointer.h"

namespace drelk {
namespace {

using testing_support::DrawingBoardInputTest;
using test::PlayedPointer;

constexpr Point kDraggedPadCentre{200.0, 200.0};

// A pad with its lands and hole before the keys, and what they leave.
struct PadKeysCase {
  std::string name;
  std::vector<int> keys;
  PadRecord before;
  double wantX, wantY, wantHole;
};

PadRecord PadRecordOf(double x, double y, double hole, int multiLayer = 0, PadLayerShape side = {}) {
  PadRecord pad;
  pad.mid = {x, y, "1"};
  pad.top = multiLayer != 0 ? side : pad.mid;
  pad.bottom = pad.mid;
  pad.holeSize = hole;
  pad.slotLength = hole;
  pad.layer = 34;
  pad.multiLayer = multiLayer;
  pad.name = "1";
  return pad;
}

// The via's table on a square land, then what only a pad has: oblong lands,
// lands set apart by layer, and the keys one after another.
std::vector<PadKeysCase> PadKeyCases() {
  std::vector<PadKeysCase> cases;
  for (const test::LandHoleKeyCase& c : test::kLandHoleKeyCases)
    cases.push_back({std::string(1, static_cast<char>(c.key)) + " on " + std::to_string(c.land) + "/" +
                         std::to_string(c.hole),
                     {c.key}, PadRecordOf(c.land, c.land, c.hole), c.wantLand, c.wantLand, c.wantHole});
  const PadLayerShape narrowTop{30, 30, "2"};
  const PadLayerShape noTop{0, 0, "1"};
  cases.insert(cases.end(), {
      {"W W A on 40/38: the hole stops at the land, the land stays", {'W', 'W', 'A'}, PadRecordOf(40, 40, 38),
       40, 40, 40},
      {"W on an oblong land stops at its narrow side", {'W'}, PadRecordOf(60, 40, 35), 60, 40, 40},
      {"left thins the wide side", {kKeyLeft}, PadRecordOf(60, 40, 40), 50, 40, 40},
      {"down stops at the hole", {kKeyDown}, PadRecordOf(60, 40, 40), 60, 40, 40},
      {"left on a land inside its hole", {kKeyLeft}, PadRecordOf(30, 60, 40), 30, 60, 40},
      {"W stops at a narrower top land", {'W'}, PadRecordOf(60, 60, 25, 1, narrowTop), 60, 60, 30},
      {"a side without copper is no limit", {'W'}, PadRecordOf(60, 60, 25, 1, noTop), 60, 60, 35},
  });
  return cases;
}

class PadSizeKeysTest : public DrawingBoardInputTest {
 protected:
  void SetUp() override {
    DrawingBoardInputTest::SetUp();
    gCommandController = CommandController{};
    InitCommandController();
    gNetTable.Clear();
    gSettings.elementDefaults.adjustStep = 10.0;
    gSettings.elementDefaults.zeroSmallHoles = 0;
  }
};

TEST_F(PadSizeKeysTest, ThePadToolsKeysSizeTheDefaultPadByTheViasRule) {
  for (const PadKeysCase& c : PadKeyCases()) {
    SCOPED_TRACE(c.name);
    gSettings.elementDefaults.pad = c.before;
    PadTool tool;
    ASSERT_EQ(tool.Start(""), 1);
    for (const int key : c.keys) tool.OnKey(key, 0);
    const PadRecord& pad = gSettings.elementDefaults.pad;
    EXPECT_DOUBLE_EQ(pad.mid.xSize, c.wantX);
    EXPECT_DOUBLE_EQ(pad.mid.ySize, c.wantY);
    EXPECT_DOUBLE_EQ(pad.holeSize, c.wantHole);
    tool.Close();
  }
}

// The keys come while the pad is carried by the hand; the pad dropped has the
// sizes the pad tool would give.
TEST_F(PadSizeKeysTest, KeysPressedWhileAPadIsDraggedSizeItAsThePadTool) {
  for (const PadKeysCase& c : PadKeyCases()) {
    SCOPED_TRACE(c.name);
    gBoard.ClearBoard();
    test::DropPick();
    Pad pad;
    PadSetUpOptions options;
    options.multiLayer = c.before.multiLayer;
    options.topX = c.before.top.xSize;
    options.topY = c.before.top.ySize;
    options.topShape = c.before.top.shape;
    ASSERT_EQ(pad.SetUp(kDraggedPadCentre, c.before.holeSize, 34, c.before.mid.xSize, c.before.mid.ySize, "1", "1", options), 1);
    ASSERT_DOUBLE_EQ(pad.record.holeSize, c.before.holeSize);
    gBoard.AddElement(pad);
    RepaintView(0, PixelRect{});
    const PixelPoint grab = ViewPointToScreen(kDraggedPadCentre);
    PlayedPointer pointer(board(), grab.x, grab.y);
    timers_.Advance(5000);  // apart from the drag before: no double click
    DuringNextWait([&pointer] { pointer.MoveBy(12, 0); });
    pointer.Press();
    pointer.MoveBy(12, 0);
    for (const int key : c.keys) Key(key);
    pointer.MoveBy(12, 0);
    pointer.Release();
    ASSERT_EQ(gCommandController.IsIdle(), 1);
    const Pad* dropped = nullptr;
    for (const auto& element : gBoard.layers[33].elements)
      if (element->IsLive()) dropped = dynamic_cast<const Pad*>(element.get());
    ASSERT_NE(dropped, nullptr);
    EXPECT_GT(dropped->position.x, kDraggedPadCentre.x) << "not dragged";
    EXPECT_DOUBLE_EQ(dropped->record.mid.xSize, c.wantX);
    EXPECT_DOUBLE_EQ(dropped->record.mid.ySize, c.wantY);
    EXPECT_DOUBLE_EQ(dropped->record.holeSize, c.wantHole);
  }
}

// A slot or square hole is as long along the pad's y as its slot length, and
// turns with the pad: no key leaves it, nor a round one, beyond the land,
// after any step (lands 60 x 60, hole 20 wide and 40 long, step 10).
TEST_F(PadSizeKeysTest, NoKeyLeavesAHoleOfAnyShapeBeyondItsLand) {
  std::vector<int> keys(25, kKeyDown);
  keys.insert(keys.end(), {'A', 'A', 'R'});
  keys.insert(keys.end(), 25, kKeyLeft);
  keys.insert(keys.end(), 10, 'W');
  keys.insert(keys.end(), {kKeyUp, kKeyUp, 'R', 'A', 'A', 'A'});
  for (const int holeShape : {kPadHoleRound, kPadHoleSlot, kPadHoleSquare}) {
    for (const double rotation : {0.0, 30.0}) {
      SCOPED_TRACE("hole shape " + std::to_string(holeShape) + " turned " + std::to_string(rotation));
      PadRecord start = PadRecordOf(60, 60, 20);
      start.holeShape = holeShape;
      start.slotLength = holeShape == kPadHoleRound ? 20 : 40;
      start.rotation = rotation;
      gSettings.elementDefaults.pad = start;
      PadTool tool;
      ASSERT_EQ(tool.Start(""), 1);
      Pad placed;
      ASSERT_EQ(placed.SetUp({500, 500}, 20, 34, 60, 60, "1", "1", {rotation, 0, {}, {}, {}, {}, {}, {}, holeShape,
                                                                    start.slotLength}),
                1);
      for (std::size_t step = 0; step < keys.size(); ++step) {
        tool.OnKey(keys[step], 0);
        placed.MoveAndApplyKey({}, keys[step]);
        for (const PadRecord* pad : {&gSettings.elementDefaults.pad, &placed.record}) {
          const double length = pad->holeShape == kPadHoleRound ? pad->holeSize : pad->slotLength;
          ASSERT_GE(pad->mid.xSize, pad->holeSize - 1e-7) << "after key " << step;
          ASSERT_GE(pad->mid.ySize, length - 1e-7) << "after key " << step;
        }
      }
      tool.Close();
    }
  }
  // A slot or square hole typed longer than a land while it had no size does
  // not open: W would show it past that land (the top one too when the
  // pad's layers are set apart, and only then). The length stays as typed.
  for (const int holeShape : {kPadHoleSlot, kPadHoleSquare}) {
    for (const int apart : {0, 1}) {
      for (const double length : {40.0, 90.0}) {
        SCOPED_TRACE("hole shape " + std::to_string(holeShape) + (apart != 0 ? " set apart" : "") + " long " +
                     std::to_string(length));
        PadRecord pad = PadRecordOf(60, 60, 0, apart, PadLayerShape{50, 30, "2"});
        pad.holeShape = holeShape;
        pad.slotLength = length;
        const bool room = length <= (apart != 0 ? 30 : 60);
        ASSERT_TRUE(ApplyPadSizeKey(pad, 'W', 10));
        EXPECT_DOUBLE_EQ(pad.holeSize, room ? 10 : 0);
        EXPECT_DOUBLE_EQ(pad.slotLength, length);
      }
    }
  }
  // The case as it was met: the slot's 40 stops the land's height.
  PadRecord slotted = PadRecordOf(60, 60, 20);
  slotted.holeShape = kPadHoleSlot;
  slotted.slotLength = 40;
  gSettings.elementDefaults.pad = slotted;
  PadTool tool;
  ASSERT_EQ(tool.Start(""), 1);
  for (int i = 0; i < 25; ++i) tool.OnKey(kKeyDown, 0);
  tool.OnKey('A', 0);
  tool.OnKey('A', 0);
  EXPECT_DOUBLE_EQ(gSettings.elementDefaults.pad.mid.xSize, 40);
  EXPECT_DOUBLE_EQ(gSettings.elementDefaults.pad.mid.ySize, 40);
  tool.Close();
}

}  // namespace
}  // namespace drelk
