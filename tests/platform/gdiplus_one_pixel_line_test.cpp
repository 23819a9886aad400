#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPointF>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/internal/gdiplus_one_pixel_line.h"

namespace drelk {
namespace {

// A rectangle's outline drawn twice over is every border pixel once, both
// for a small line and for one whose pixels spread over a box of millions.
TEST(OnePixelLinePixelsTest, APixelPassedAgainIsKeptOnce) {
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {{"small", 20, 10}, {"millions of pixels around it", 4000, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPainterPath path;
    path.addRect(10, 10, c.width, c.height);
    path.addRect(10, 10, c.width, c.height);
    std::vector<QPoint> pixels{{1, 1}};  // emptied first
    OnePixelLinePixels(path, QRect(0, 0, c.width + 40, c.height + 40), pixels);
    std::vector<QPoint> border;
    for (int y = 10; y <= 10 + c.height; ++y) {
      for (int x = 10; x <= 10 + c.width; ++x) {
        if (x == 10 || y == 10 || x == 10 + c.width || y == 10 + c.height) border.emplace_back(x, y);
      }
    }
    const auto byRow = [](const QPoint& a, const QPoint& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); };
    std::sort(pixels.begin(), pixels.end(), byRow);
    EXPECT_EQ(pixels, border);
  }
}

// A line along an axis has a box of no width or height around its control
// points; it is drawn all the same, and one beyond the box is not.
TEST(OnePixelLinePixelsTest, ALineAlongAnAxisIsDrawnInsideTheBoxOnly) {
  struct Case {
    const char* name;
    QPointF from, to;
    std::size_t count;
  } cases[] = {{"vertical", {5, 0}, {5, 10}, 11},
               {"horizontal", {0, 7}, {12, 7}, 13},
               {"vertical, left of the box", {-3, 0}, {-3, 10}, 0},
               {"horizontal, below the box", {0, 40}, {12, 40}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPainterPath path(c.from);
    path.lineTo(c.to);
    std::vector<QPoint> pixels;
    OnePixelLinePixels(path, QRect(0, 0, 20, 20), pixels);
    EXPECT_EQ(pixels.size(), c.count);
  }
}

}  // namespace
}  // namespace drelk
