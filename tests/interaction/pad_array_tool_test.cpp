#include "interaction/pad_array_tool.h"

#include <gtest/gtest.h>

#include "platform/scripted_questions.h"
#include "tests/interaction/placing_tool_fixture.h"

namespace drelk {
namespace {

const Point kCorner{50000.0, 50000.0};

class PadArrayToolTest : public test::PlacingToolTest {
 protected:
  // The first corner fixed, the cursor at the corner plus (dx, dy).
  void SpanFromCorner(double dx, double dy) {
    ASSERT_EQ(tool.Start(""), 1);
    MoveTo(tool, kCorner);
    tool.OnClick();
    ASSERT_EQ(tool.GetPhase(), 1);
    MoveTo(tool, {kCorner.x + dx, kCorner.y + dy});
  }
  // The preview cell at column c, row r (lists run column by column).
  const Element& Cell(int c, int r, int rows) const {
    return *tool.GetArrayPreview()[static_cast<std::size_t>((c - 1) * rows + (r - 1))];
  }

  PadArrayTool tool;
};

TEST_F(PadArrayToolTest, LetterCodesSkipTheLettersBallGridsDoNotUse) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "A"}, {8, "H"}, {9, "J"}, {13, "N"}, {14, "P"}, {20, "Y"}, {21, "AA"}, {40, "AY"},
      {41, "BA"}, {100, "DY"}, {0, ""}, {-1, ""}, {101, ""}};
  for (const auto& [index, code] : cases) EXPECT_EQ(PadArrayTool::LetterCode(index), code) << index;
  EXPECT_EQ(PadArrayTool::PadNumberForCell(1, 4, 3, 1), "4");
  EXPECT_EQ(PadArrayTool::PadNumberForCell(3, 1, 0, 1), "3");
  EXPECT_EQ(PadArrayTool::PadNumberForCell(3, 2, 2, 0), "B3");
  EXPECT_EQ(PadArrayTool::PadNumberForCell(3, 2, 1, 0), "C2");
  EXPECT_EQ(PadArrayTool::PadNumberForCell(1, 101, 0, 0), "1");
}

TEST_F(PadArrayToolTest, TheFirstClickFixesTheCornerAndTheSecondKeepsTheGrid) {
  ASSERT_EQ(tool.Start(""), 1);
  EXPECT_EQ(tool.GetPrompt(), "列阵焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:0.0000】");
  MoveTo(tool, kCorner);
  tool.OnClick();
  EXPECT_EQ(tool.GetPrompt(), "请确定最后一个焊盘，并完成列阵焊盘绘制");
  // Dragging 3 pitches right and 2 down.
  MoveTo(tool, {kCorner.x + 60.0, kCorner.y - 40.0});
  ASSERT_EQ(tool.GetArrayPreview().size(), 12u);
  EXPECT_EQ(Cell(1, 1, 3).GetName(), "A1");
  ExpectAt(Cell(1, 1, 3).GetPoint(), kCorner);
  EXPECT_EQ(Cell(2, 3, 3).GetName(), "C2");
  ExpectAt(Cell(2, 3, 3).GetPoint(), {kCorner.x + 20.0, kCorner.y - 40.0});
  ExpectAt(Cell(4, 3, 3).GetPoint(), {kCorner.x + 60.0, kCorner.y - 40.0});

  tool.OnClick();
  EXPECT_EQ(tool.GetPhase(), 0);
  EXPECT_EQ(tool.GetPrompt(), "列阵焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:0.0000】");
  ASSERT_EQ(tool.Placed().size(), 12u);
  // The name series of the pad tool does not move.
  EXPECT_EQ(gSettings.elementDefaults.pad.name, "1");

  EXPECT_EQ(tool.Close(), 1);
  EXPECT_EQ(LiveOnLayer(1).size(), 12u);
  EXPECT_EQ(LiveOnLayer(1)[5]->GetName(), "C2");
}

TEST_F(PadArrayToolTest, CellsAreNamedByTheDirectionOfTheDrag) {
  struct Case {
    double dx, dy;
    int column, row, rows;
    std::string name;
  };
  const Case cases[] = {
      {0.0, 0.0, 1, 1, 1, "1"},       // a second click without a move
      {60.0, 40.0, 2, 3, 3, "B3"},    // right and up
      {-60.0, 40.0, 2, 3, 3, "C2"},   // left and up
      {-60.0, -40.0, 2, 3, 3, "B3"},  // left and down
      {80.0, 0.0, 5, 1, 1, "5"},      // one row of five
      {0.0, -80.0, 1, 4, 5, "4"},     // one column
      {20.0, 60.0, 2, 4, 4, "B4"},    // 2 by 4, right and up
  };
  for (const Case& c : cases) {
    SpanFromCorner(c.dx, c.dy);
    ASSERT_GE(tool.GetArrayPreview().size(), static_cast<std::size_t>(c.column * c.rows)) << c.dx << c.dy;
    EXPECT_EQ(Cell(c.column, c.row, c.rows).GetName(), c.name) << c.dx << " " << c.dy;
    EXPECT_EQ(Cell(1, 1, c.rows).GetName(), c.rows == 1 || c.dx == 0.0 ? "1" : "A1");
    tool.OnClick();
    tool.Close();
  }
  // The grid of a click without a move is one pad at the first corner.
  ExpectAt(LiveOnLayer(1)[0]->GetPoint(), kCorner);
}

TEST_F(PadArrayToolTest, PitchesSetTheCountAndTheKeysChangeThemInTheSecondPhase) {
  SpanFromCorner(59.0, 0.0);
  EXPECT_EQ(tool.GetArrayPreview().size(), 3u);
  MoveTo(tool, {kCorner.x + 45.0, kCorner.y});
  tool.OnKey('X', 0);
  EXPECT_DOUBLE_EQ(tool.GetColumnPitch(), 45.0);
  EXPECT_EQ(tool.GetArrayPreview().size(), 2u);

  // Wheel keys change the pitches now, not the pad.
  const double width = gSettings.elementDefaults.pad.mid.xSize;
  tool.OnKey('D', 0);
  EXPECT_DOUBLE_EQ(tool.GetColumnPitch(), 46.0);
  tool.OnKey('W', 0);
  EXPECT_DOUBLE_EQ(tool.GetRowPitch(), 21.0);
  tool.OnKey('S', 0);
  EXPECT_DOUBLE_EQ(tool.GetRowPitch(), 20.0);
  EXPECT_DOUBLE_EQ(gSettings.elementDefaults.pad.mid.xSize, width);

  // A pitch of 0 leaves one column.
  MoveTo(tool, {kCorner.x + 45.0, kCorner.y + 40.0});
  for (int i = 0; i < 50; ++i) tool.OnKey('A', 0);
  EXPECT_DOUBLE_EQ(tool.GetColumnPitch(), 0.0);
  EXPECT_EQ(tool.GetArrayPreview().size(), 3u);
  EXPECT_EQ(Cell(1, 3, 3).GetName(), "3");
  tool.OnKey('Y', 0);
  EXPECT_DOUBLE_EQ(tool.GetRowPitch(), 40.0);
  EXPECT_EQ(tool.GetArrayPreview().size(), 2u);

  // In the first phase the same keys size the pad, and the prompt waits.
  tool.OnClick();
  tool.OnKey('D', 0);
  EXPECT_DOUBLE_EQ(gSettings.elementDefaults.pad.mid.xSize, width + 1.0);
  EXPECT_DOUBLE_EQ(tool.GetPreview().record.mid.xSize, width + 1.0);
  EXPECT_EQ(tool.GetPrompt(), "列阵焊盘【宽:60mil；高:60mil；孔径:30mil旋转角度:0.0000】");
}

// 0.3 mil is not exact in binary: 3 * 0.3 / 0.3 comes out just below 3.
TEST_F(PadArrayToolTest, ADragOfWholePitchesCountsEveryPitch) {
  SpanFromCorner(0.3, 0.3);
  tool.OnKey('X', 0);
  tool.OnKey('Y', 0);
  for (int k = 1; k <= 6; ++k) {
    MoveTo(tool, {kCorner.x + k * 0.3, kCorner.y - 2 * 0.3});
    EXPECT_EQ(tool.GetArrayPreview().size(), static_cast<std::size_t>((k + 1) * 3)) << k << " pitches";
  }
}

TEST_F(PadArrayToolTest, AGridAboveTenThousandCellsIsRefusedWithAMessage) {
  ScriptedQuestions questions;
  // 73 columns by 137 rows: 10,001 cells.
  SpanFromCorner(72 * 20.0, 136 * 20.0);
  EXPECT_TRUE(tool.GetArrayPreview().empty());
  EXPECT_EQ(tool.GetPreview().GetFlags(), 1);
  tool.OnClick();
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "数量过多（超过10000个），操作已取消。");
  EXPECT_EQ(questions.asked()[0].caption, "提示");
  EXPECT_TRUE(tool.Placed().empty());
  EXPECT_EQ(tool.GetPhase(), 0);

  // 100 by 100 is still built.
  MoveTo(tool, kCorner);
  tool.OnClick();
  MoveTo(tool, {kCorner.x + 99 * 20.0, kCorner.y + 99 * 20.0});
  EXPECT_EQ(tool.GetArrayPreview().size(), 10000u);
  tool.OnClick();
  EXPECT_EQ(tool.Placed().size(), 10000u);
  EXPECT_EQ(questions.asked().size(), 1u);
}

}  // namespace
}  // namespace drelk
