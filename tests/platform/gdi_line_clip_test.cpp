#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <tuple>
#include <vector>

#include "platform/gdi.h"
#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_line_walk.h"
#include "tests/platform/memory_dc.h"

namespace drelk {
namespace {

using Pixel = std::tuple<int, int, std::int64_t>;

// The plain Bresenham walk from the start, every step taken: what a clipped
// walk must reproduce inside its box.
std::vector<Pixel> PlainWalk(int x0, int y0, int x1, int y1, const QRect& box, std::int64_t& steps) {
  std::vector<Pixel> inside;
  const std::int64_t dx = std::abs(static_cast<std::int64_t>(x1) - x0);
  const std::int64_t dy = -std::abs(static_cast<std::int64_t>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  std::int64_t error = dx + dy;
  int x = x0;
  int y = y0;
  steps = 0;
  while (x != x1 || y != y1) {
    if (box.contains(x, y)) inside.emplace_back(x, y, steps);
    ++steps;
    const std::int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  return inside;
}

TEST(GdiLineClip, AClippedWalkSetsThePixelsOfTheWholeWalkInsideTheBox) {
  std::mt19937 random(11);
  // Short lines around the box, lines across it from far away, steep and flat ones.
  for (int round = 0; round < 30000; ++round) {
    const int range = round % 3 == 0 ? 30000 : (round % 3 == 1 ? 300 : 40);
    std::uniform_int_distribution<int> coordinate(-range, range);
    const int x0 = coordinate(random);
    const int y0 = coordinate(random);
    const int x1 = round % 5 == 0 ? x0 + coordinate(random) % 50 : coordinate(random);
    const int y1 = round % 7 == 0 ? y0 + coordinate(random) % 50 : coordinate(random);
    std::uniform_int_distribution<int> corner(-60, 60);
    const QRect box(QPoint(corner(random), corner(random)), QSize(1 + random() % 80, 1 + random() % 80));
    std::int64_t plainSteps = 0;
    const std::vector<Pixel> want = PlainWalk(x0, y0, x1, y1, box, plainSteps);
    std::vector<Pixel> got;
    const std::int64_t steps =
        WalkLine(x0, y0, x1, y1, box, [&](int x, int y, std::int64_t n) { got.emplace_back(x, y, n); });
    ASSERT_EQ(steps, plainSteps);
    ASSERT_EQ(got, want) << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
  }
}

// A 64 x 64 memory DC with a pen, released at the end of the test.
class GdiLongLines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(memory.Made());
    pen = CreatePen(kPsSolid, 1, 0xFFFFFF);
    previousPen = SelectObject(dc, pen);
  }
  void TearDown() override {
    SelectObject(dc, previousPen);
    DeleteObject(pen);
  }
  test::MemoryDc memory{64, 64};
  const DcHandle dc = memory.dc;
  PenHandle pen = 0;
  GdiObjectHandle previousPen = 0;
};

TEST_F(GdiLongLines, ALineFromFarOffTheCanvasLeavesThePixelsOfItsWalkAndTheDrawnBox) {
  // Forty million pixels long, crossing the canvas.
  const int x0 = -20000000, y0 = -3000000, x1 = 20000000, y1 = 3000064;
  ASSERT_TRUE(MoveToEx(dc, x0, y0, nullptr));
  ASSERT_TRUE(LineTo(dc, x1, y1));
  std::int64_t steps = 0;
  const std::vector<Pixel> want = PlainWalk(x0, y0, x1, y1, QRect(0, 0, 64, 64), steps);
  ASSERT_FALSE(want.empty());
  const QImage& surface = *SurfaceOfDc(dc);
  int lit = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) lit += (surface.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0;
  }
  EXPECT_EQ(lit, static_cast<int>(want.size()));
  for (const auto& [x, y, n] : want) EXPECT_EQ(surface.pixel(x, y), 0xFFFFFFFFu) << x << ", " << y;

  // The box of what was drawn is kept until it is taken.
  PixelRect drawn;
  EXPECT_TRUE(GetBoundsRect(dc, drawn, true));
  EXPECT_EQ(drawn.left, 0);
  EXPECT_EQ(drawn.right, 64);
  EXPECT_FALSE(GetBoundsRect(dc, drawn, false));
  EXPECT_EQ(drawn.right, drawn.left);
}

}  // namespace
}  // namespace drelk
