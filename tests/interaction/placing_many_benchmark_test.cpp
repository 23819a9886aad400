// Cost of a tool handing many elements to the board at once: 插入元素 and
// 列阵焊盘 with 250 and 2,000 elements. The cost of 2,000 against 250 tells
// whether it grows with their number (about 8) or its square (about 64);
// run by hand:
//   tests_interaction --gtest_also_run_disabled_tests --gtest_filter='PlacingManyBenchmark*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "core/repaint_pipeline.h"
#include "interaction/pad_array_tool.h"
#include "tests/interaction/edit_operation_fixture.h"
#include "tests/interaction/placing_tool_fixture.h"

namespace drelk {
namespace {

double Ms(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, double few, double many, double repaint) {
  std::printf("%s\n", what);
  std::printf("  250 elements:    %10.2f ms\n", few);
  std::printf("  2,000 elements:  %10.2f ms  (%.1f times 250; 8 grows with the number, 64 with its square)\n",
              many, many / few);
  std::printf("  a full repaint of the 2,000: %.2f ms; the hand-over costs %.1f of them\n", repaint,
              many / repaint);
}

class PlacingManyBenchmarkInsert : public test::EditOperationToolTest {
 protected:
  // 插入元素 of count copies between two pads across the view.
  double Insert(int count) {
    gBoard.ClearBoard();
    AddPad({10, 500}, "1");
    AddPad({1490, 700}, "1");
    StartWith("插入元素", [count](EditOperationSettings& s) {
      s.insertCount = count;
      s.insertIncrement = 1;
    });
    ClickAt({10, 500});
    const double ms = Ms([&] { ClickAt({1490, 700}); });
    EXPECT_EQ(CountLive(), count + 2);
    tool.Close();
    return ms;
  }
};

TEST_F(PlacingManyBenchmarkInsert, DISABLED_InsertElement) {
  const double few = Insert(250);
  const double many = Insert(2000);
  const double repaint = Ms([] { RepaintView(0, PixelRect{}); });
  Report("插入元素 of pads, the second pick", few, many, repaint);
}

class PlacingManyBenchmarkArray : public test::PlacingToolTest {
 protected:
  // 列阵焊盘 of columns x rows pads 20 mil apart, handed over when the tool closes.
  double Array(int columns, int rows) {
    gBoard.ClearBoard();
    PadArrayTool tool;
    EXPECT_EQ(tool.Start(""), 1);
    const Point corner{49200.0, 50800.0};
    MoveTo(tool, corner);
    tool.OnClick();
    MoveTo(tool, {corner.x + 20.0 * (columns - 1), corner.y - 20.0 * (rows - 1)});
    tool.OnClick();
    const double ms = Ms([&] { tool.Close(); });
    int live = 0;
    for (const auto& element : gBoard.layers[0].elements) live += element->IsLive() ? 1 : 0;
    EXPECT_EQ(live, columns * rows);
    return ms;
  }
};

TEST_F(PlacingManyBenchmarkArray, DISABLED_PadArray) {
  const double few = Array(25, 10);
  const double many = Array(50, 40);
  const double repaint = Ms([] { RepaintView(0, PixelRect{}); });
  Report("列阵焊盘, the tool closing", few, many, repaint);
}

}  // namespace
}  // namespace drelk
