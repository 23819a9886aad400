/*
 * Checks the conversions between board coordinates in mil, with y upwards, and screen pixels, with
 * y downwards. The scale is pixels per inch / 1000 times the zoom; x is added to the view origin
 * and y subtracted from it. All of this is read from globals, which the fixture resets around each
 * test and the tests change directly. Much of the file pins down how fractions become pixels,
 * because truncating, rounding and flooring differ left of or above the screen's edge.
 */
#include "core/view_transform.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/length_text.h"

namespace drelk {
namespace {

class ViewTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gViewOrigin = Point{};
    gZoomAnchor = PixelPoint{};
    InitViewDefaults();
  }
  // The view state is global, so it is zeroed here to keep one test's view from reaching tests
  // that run later in the same program.
  void TearDown() override {
    gViewOrigin = Point{};
    gZoomAnchor = PixelPoint{};
    gDrawingOrigin = Point{};
    gViewPixelsPerInch = 0.0;
    gViewZoom = 0.0;
  }
  // One pixel per mil.
  static void UnitScale() {
    gViewPixelsPerInch = 1000.0;
    gViewZoom = 1.0;
  }
};

TEST_F(ViewTransformTest, DefaultsAndTheirConversions) {
  EXPECT_EQ(GetViewPixelsPerInch(), 1200.0);
  EXPECT_EQ(GetViewZoom(), 0.1);
  EXPECT_EQ(GetDrawingOrigin().x, 50000.0);
  EXPECT_EQ(GetDrawingOrigin().y, 50000.0);
  EXPECT_EQ(ViewBoardToScreen(1000, 1), 120);
  EXPECT_EQ(ViewBoardToScreen(1000, 2), -120);
  // 99999 mil at 0.12 pixels per mil is 11999.88, and the fraction is dropped.
  EXPECT_EQ(ViewBoardToScreen(99999, 3), 11999);
  EXPECT_EQ(ViewScreenToBoard(120, 1), 1000.0);
  EXPECT_EQ(ViewScreenToBoard(-120, 2), 1000.0);
}

TEST_F(ViewTransformTest, OtherAxesGiveZero) {
  // A nonzero origin shows that an unknown axis gives plain 0 rather than the origin's offset.
  gViewOrigin = Point{37.0, 41.0};
  for (int axis : {0, 4, -1}) {
    EXPECT_EQ(ViewBoardToScreen(1000, axis), 0);
    EXPECT_EQ(ViewScreenToBoard(100, axis), 0.0);
  }
  // Axis 3 converts to the screen but has no way back.
  EXPECT_EQ(ViewScreenToBoard(100, 3), 0.0);
}

TEST_F(ViewTransformTest, BothWaysWithAnOffsetOrigin) {
  gViewOrigin = Point{100.0, 500.0};
  EXPECT_EQ(ViewBoardToScreen(1000, 1), 220);
  EXPECT_EQ(ViewBoardToScreen(1000, 2), 380);
  EXPECT_DOUBLE_EQ(ViewScreenToBoard(220, 1), 1000.0);
  EXPECT_DOUBLE_EQ(ViewScreenToBoard(380, 2), 1000.0);
  // Pixel 0 lies 100 pixels left of the origin, which is about -833.3 mil.
  EXPECT_DOUBLE_EQ(ViewScreenToBoard(0, 1), -100.0 / 1200.0 * 1000.0 / 0.1);
  gViewOrigin = Point{10.9, -3.9};
  // Both parts truncate towards zero: -3.9 becomes -3, where a floor would give -4.
  EXPECT_EQ(GetViewOriginPixels().x, 10);
  EXPECT_EQ(GetViewOriginPixels().y, -3);
}

// Halves round upwards rather than away from zero: a pan moves the view by
// whole pixels, and a point on a half pixel must move by as many when it
// passes the left or top edge.
TEST_F(ViewTransformTest, ScreenPointsTruncateOrRoundHalvesUpwards) {
  UnitScale();
  EXPECT_EQ(ViewBoardToScreen(-4.1, 1), -4);
  // Values a hair below a half, such as 2.4999999999999, count as the half and go up. Results
  // outside the int range stop at its limits, and NaN gives 0.
  const struct {
    double x;
    int expected;
  } cases[] = {{-4.1, -4},
               {2.5, 3},
               {-2.5, -2},
               {2.4, 2},
               {0.5, 1},
               {-0.49, 0},
               {2.4999999999999, 3},
               {-1e-13, 0},
               {2147483646.5, 2147483647},
               {-2147483646.5, -2147483646},
               {2147483647.4, 2147483647},
               {1e15, 2147483647},
               {-1e15, -2147483647 - 1},
               {std::numeric_limits<double>::infinity(), 2147483647},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ViewPointToScreen(Point{c.x, 0.0}).x, c.expected);
  }
  EXPECT_EQ(ViewBoardToScreen(2.5, 1), 2);
  // Rounding follows the change of sign: 2.5 mil up is -2.5 on the screen, which rounds upwards to
  // -2.
  EXPECT_EQ(ViewPointToScreen(Point{0.0, 2.5}).y, -2);
  // At -13.5 the point lands on -13, and a pan of 70 takes it to 56.5, which gives 57, exactly 70
  // more. Rounding away from zero would start from -14 and move it by 71.
  for (const double x : {-13.5, 56.5, -0.5, 0.5, -2.4999999999999, 3.7, -3.7}) {
    SCOPED_TRACE(x);
    const int here = ViewPointToScreen(Point{x, 0.0}).x;
    for (const double pan : {-70.0, 70.0}) {
      gViewOrigin = Point{pan, 0.0};
      EXPECT_EQ(ViewPointToScreen(Point{x, 0.0}).x, here + static_cast<int>(pan));
    }
    gViewOrigin = Point{};
  }
}

// A whole-pixel pan of -12 must move a floored point by exactly -12, on the
// screen and off its left or top edge alike (truncation gives 3.6 -> 3 but
// -8.4 -> -8).
TEST_F(ViewTransformTest, FlooredPointsMoveByAPansWholePixels) {
  UnitScale();
  const struct {
    double v;
    int floored;
  } cases[] = {{3.6, 3}, {12.0, 12}, {-8.4, -9}, {-0.5, -1}, {-12.0, -12}, {0.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    gViewOrigin = Point{};
    EXPECT_EQ(ViewPointToScreenFloor(Point{c.v, 0.0}).x, c.floored);
    EXPECT_EQ(ViewPointToScreenFloor(Point{0.0, -c.v}).y, c.floored);
    // Floor and truncation agree only from zero upwards; at -8.4 they give -9 and -8.
    if (c.v >= 0) {
      EXPECT_EQ(ViewPointToScreenFloor(Point{c.v, 0.0}).x, ViewBoardToScreen(c.v, 1));
    }
    gViewOrigin = Point{-12.0, -12.0};
    EXPECT_EQ(ViewPointToScreenFloor(Point{c.v, -c.v}).x, c.floored - 12);
    EXPECT_EQ(ViewPointToScreenFloor(Point{c.v, -c.v}).y, c.floored - 12);
  }
  EXPECT_EQ(ViewPointToScreenFloor(Point{-1e15, 0.0}).x, -2147483647 - 1);
}

TEST_F(ViewTransformTest, SetViewStateStopsAtAnUnusableScaleOrZoom) {
  const Point origin{5.0, 6.0};
  const Point drawing{7.0, 8.0};
  const PixelPoint anchor{9, 10};
  // Each value is followed by a flag saying whether to set it. They are applied in order, so the
  // zero scale stops the call after both origins are stored and before zoom and anchor.
  SetViewState(origin, true, drawing, true, 0.0, true, 2.0, true, anchor, true);
  EXPECT_EQ(gViewOrigin.x, 5.0);
  EXPECT_EQ(gDrawingOrigin.y, 8.0);
  EXPECT_EQ(gViewPixelsPerInch, 1200.0);
  EXPECT_EQ(gViewZoom, 0.1);
  EXPECT_EQ(gZoomAnchor.x, 0);

  SetViewState(origin, false, drawing, false, 96.0, true, 0.0, true, anchor, true);
  EXPECT_EQ(gViewPixelsPerInch, 96.0);
  EXPECT_EQ(gViewZoom, 0.1);
  EXPECT_EQ(gZoomAnchor.x, 0);

  // A zero scale does no harm when its flag is false, and a negative zoom is accepted.
  SetViewState(origin, false, drawing, false, 0.0, false, -2.0, true, anchor, true);
  EXPECT_EQ(gViewZoom, -2.0);
  EXPECT_EQ(gZoomAnchor.y, 10);

  SetViewState(Point{}, false, Point{}, false, 0.0, false, 0.0, false, PixelPoint{1, 1}, true);
  EXPECT_EQ(gZoomAnchor.x, 1);
  EXPECT_EQ(gViewOrigin.x, 5.0);
}

TEST_F(ViewTransformTest, OffsetFromDrawingOrigin) {
  const Point atOrigin = OffsetFromDrawingOrigin(Point{50000.0, 50000.0});
  EXPECT_EQ(atOrigin.x, 0.0);
  EXPECT_EQ(atOrigin.y, 0.0);
  const Point other = OffsetFromDrawingOrigin(Point{49000.5, 51000.0});
  EXPECT_EQ(other.x, -999.5);
  EXPECT_EQ(other.y, 1000.0);
}

}  // namespace
}  // namespace drelk
