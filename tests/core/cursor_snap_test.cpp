#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/cursor_snap.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {
namespace {

class CursorSnapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings.cursor.step = 1.0;
    gDrawingOrigin = Point{};
    gViewPixelsPerInch = 1200.0;  // a pixel is 5/6 mil: 3 pixels are 2.5 steps
    gViewZoom = 1.0;
  }
  void TearDown() override {
    ReleaseHeldPoint();
    gSettings = SettingsRecord{};
    gViewOrigin = Point{};
    gViewPixelsPerInch = 0.0;
    gViewZoom = 0.0;
  }
};

// A drag holds the element's point under the pointer: dragged by pixels that
// come to a whole number of steps and a half, the cursor goes half a step
// further from the point, and dragged back by as many pixels it comes back to
// the point, wherever on the board the point lies (far from zero the board
// coordinates of two pixels differ from the pixels' distance by a rounding).
TEST_F(CursorSnapTest, ADragByHalfAStepAndBackComesBackToThePoint) {
  const PixelPoint moves[] = {{0, 21}, {0, -3}, {9, 0}, {-21, 0}, {3, 9}};
  std::string wrong;
  for (const PixelPoint& by : moves)
    for (int i = 0; i < 200; ++i) {
      gViewOrigin = Point{-59690.0 + 7 * i, 60214.0 - 3 * i};
      const Point held{49900.0 + i, 49901.0 - i};
      HoldPointUnderPointer(held);
      const PixelPoint pressed = ViewPointToScreen(held);
      const Point out = CursorGridPointAt(PixelPoint{pressed.x + by.x, pressed.y + by.y});
      ReleaseHeldPoint();
      HoldPointUnderPointer(out);
      const PixelPoint there = ViewPointToScreen(out);
      const Point back = CursorGridPointAt(PixelPoint{there.x - by.x, there.y - by.y});
      ReleaseHeldPoint();
      // Half a step further: 21 pixels are 17.5 mil, the cursor goes 18.
      const double wantX = held.x + std::copysign(std::ceil(std::fabs(by.x) * 5.0 / 6.0), by.x);
      const double wantY = held.y - std::copysign(std::ceil(std::fabs(by.y) * 5.0 / 6.0), by.y);
      if (out.x != wantX || out.y != wantY || back.x != held.x || back.y != held.y)
        wrong += "\n  from " + std::to_string(held.x) + "," + std::to_string(held.y) + " by " + std::to_string(by.x) +
                 "," + std::to_string(by.y) + " px: out " + std::to_string(out.x) + "," + std::to_string(out.y) +
                 ", back " + std::to_string(back.x) + "," + std::to_string(back.y);
    }
  EXPECT_TRUE(wrong.empty()) << wrong.substr(0, 2000);
}

}  // namespace
}  // namespace drelk
