/*
 * Checks how the view origin is held against the edges of the board space, using the size of a
 * real frame window. Each case sets the global zoom and origin, calls the clamp and compares both
 * its result and the origin it leaves behind. Gaps at the left and bottom are closed, while gaps
 * at the right and top are reported but left alone. At the fixture's scale of one pixel per mil,
 * the expected numbers can be read directly as pixels.
 */
#include <gtest/gtest.h>

#include "core/view_transform.h"
#include "platform/frame_window.h"

namespace drelk {
namespace {

// The clamp and the visible rectangle measure the real drawing board.
class ViewClampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_.Resize(640, 480);
    frame_.Show();
    gDrawingWindowHandle = frame_.drawingBoardHandle();
    ASSERT_TRUE(GetBoardViewWindowSize(width_, height_));
    // At zoom 0.001 the 99999 mil board is just under 100 pixels across, so the "smaller than the
    // window" case needs a window larger than that.
    ASSERT_GT(width_, 100);
    ASSERT_GT(height_, 100);
    gViewPixelsPerInch = 1000.0;  // one pixel per mil
    gViewZoom = 1.0;
    gFittedContentBox = Bounds{};
  }
  void TearDown() override {
    gFittedContentBox = Bounds{};
    // The frame is destroyed only after TearDown, so the global handle is cleared while its window
    // still exists.
    gDrawingWindowHandle = 0;
    gViewOrigin = Point{};
    gViewPixelsPerInch = 0.0;
    gViewZoom = 0.0;
  }

  FrameWindow frame_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

TEST_F(ViewClampTest, ClosesGapsAtTheLeftAndBottom) {
  // Held as double because a run-time integer in a braced Point would be a narrowing conversion.
  const double w = width_;
  const double h = height_;
  const struct {
    const char* what;
    double zoom;
    Point origin;
    bool result;
    Point expected;
  } cases[] = {
      {"covers the window", 1.0, {-100, h + 100}, false, {-100, h + 100}},
      {"smaller than the window", 0.001, {50, 50}, true, {0, h}},
      {"right edge showing", 1.0, {w - 99999 - 10, h + 100}, true, {w - 99999 - 10, h + 100}},
      {"gap at the left", 1.0, {20, h + 100}, true, {0, h + 100}},
      {"gap at the bottom", 1.0, {-100, h - 20}, true, {-100, h}},
      {"top edge showing", 1.0, {-100, 99999 + 10}, true, {-100, 99999 + 10}},
  };
  // A true result means that a board edge shows, not that the view moved: with the right edge 10
  // pixels inside the window it is true and the origin stays.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gViewZoom = c.zoom;
    gViewOrigin = c.origin;
    EXPECT_EQ(ClampViewToBoardSpace(), c.result);
    EXPECT_EQ(gViewOrigin.x, c.expected.x);
    EXPECT_EQ(gViewOrigin.y, c.expected.y);
  }
}

// Content fitted into the view beyond the board's left and lower edges stays
// in reach; only a gap beyond it is closed.
TEST_F(ViewClampTest, KeepsFittedContentOutsideTheBoardSpace) {
  const double h = height_;
  // The box's left edge at -500 lets the origin's x reach 500, and its lower edge at -300 lets y
  // fall to h - 300. An x of 520 is therefore pulled back to 500.
  gFittedContentBox = Bounds{{-500, -300}, {1000, 1000}, {1500, 1300}};
  const struct {
    const char* what;
    Point origin;
    bool result;
    Point expected;
  } cases[] = {
      {"showing the content left of and below the board space", {400, h + 200}, false, {400, h + 200}},
      {"gap beyond the content's left edge", {520, h + 100}, true, {500, h + 100}},
      {"gap beyond the content's lower edge", {100, h - 400}, true, {100, h - 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gViewOrigin = c.origin;
    EXPECT_EQ(ClampViewToBoardSpace(), c.result);
    EXPECT_EQ(gViewOrigin.x, c.expected.x);
    EXPECT_EQ(gViewOrigin.y, c.expected.y);
  }
}

TEST_F(ViewClampTest, VisibleRectangleIsTheClientAreaInMil) {
  std::int32_t cw = 0;
  std::int32_t ch = 0;
  ASSERT_TRUE(GetBoardViewClientSize(cw, ch));
  // Puts board y 0 at the bottom of the client area, since screen y runs downwards.
  gViewOrigin = Point{0.0, static_cast<double>(ch)};
  const Bounds box = GetVisibleBoardRect();
  EXPECT_DOUBLE_EQ(box.min.x, 0.0);
  EXPECT_DOUBLE_EQ(box.min.y, 0.0);
  EXPECT_DOUBLE_EQ(box.max.x, cw);
  EXPECT_DOUBLE_EQ(box.max.y, ch);
  EXPECT_DOUBLE_EQ(box.size.x, cw);
  EXPECT_DOUBLE_EQ(box.size.y, ch);
}

}  // namespace
}  // namespace drelk
