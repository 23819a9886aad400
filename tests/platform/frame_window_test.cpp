/*
 * Tests the top-level frame window: its drawing board follows the client size, closing asks first,
 * and the last frame to close ends the event loop. Resizing and showing take effect through Qt's
 * event queue, so Settle runs it before results are read. Closing calls onQueryClose and, if that
 * allows it, hides the frame and calls onClosed. The loop tests drive the frames from timers, as
 * RunEventLoop blocks until it is told to quit.
 */
#include "platform/frame_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/native_window.h"

namespace drelk {
namespace {

void Settle() {
  // Several rounds, because handling one event can post others that a single pass may leave
  // waiting.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

TEST(FrameWindowTest, DrawingBoardFillsTheClientArea) {
  FrameWindow frame;
  std::vector<std::pair<int, int>> resized;
  frame.onDrawingBoardResized = [&](int w, int h) { resized.emplace_back(w, h); };
  frame.SetTitle("DRelk - 板.pcb");
  frame.Resize(640, 480);
  frame.Show();
  Settle();
  EXPECT_TRUE(frame.IsVisible());
  EXPECT_TRUE(IsWindowHandle(frame.handle()));
  ASSERT_TRUE(IsWindowHandle(frame.drawingBoardHandle()));
  EXPECT_NE(frame.handle(), frame.drawingBoardHandle());
  WindowBox box;
  ASSERT_TRUE(GetClientBox(frame.drawingBoardHandle(), box));
  // A client box starts at (0, 0), so its right and bottom are the width and height asked for.
  EXPECT_EQ(box.right, 640);
  EXPECT_EQ(box.bottom, 480);
  ASSERT_FALSE(resized.empty());
  EXPECT_EQ(resized.back(), std::make_pair(640, 480));
  frame.Resize(300, 200);
  Settle();
  EXPECT_EQ(resized.back(), std::make_pair(300, 200));
  frame.onQueryClose = [] { return true; };
  frame.Close();
}

TEST(FrameWindowTest, CloseAsksFirstAndReportsAfterClosing) {
  FrameWindow frame;
  std::vector<std::string> calls;
  bool allow = false;
  // Starts as true, so the last check holds only if onClosed ran and found the frame already
  // hidden.
  bool visible_when_closed = true;
  frame.onQueryClose = [&] {
    calls.push_back("query");
    return allow;
  };
  frame.onClosed = [&] {
    calls.push_back("closed");
    visible_when_closed = frame.IsVisible();
  };
  frame.Show();
  Settle();
  frame.Close();
  EXPECT_EQ(calls, std::vector<std::string>{"query"});
  EXPECT_TRUE(frame.IsVisible());
  // The query handler holds this by reference, so the second Close gets the new answer.
  allow = true;
  frame.Close();
  EXPECT_EQ(calls, (std::vector<std::string>{"query", "query", "closed"}));
  EXPECT_FALSE(frame.IsVisible());
  EXPECT_FALSE(visible_when_closed);
}

TEST(FrameWindowTest, ClosingTheLastFrameEndsTheEventLoop) {
  FrameWindow first;
  FrameWindow second;
  first.Show();
  second.Show();
  bool ended_early = false;
  // A zero delay waits for the loop to start, so both closings happen while it is running.
  QTimer::singleShot(0, [&] {
    first.Close();  // one frame still open: the loop goes on
    QTimer::singleShot(20, [&] {
      ended_early = !second.IsVisible();
      second.Close();
    });
  });
  // A guard so that a fault fails the test instead of hanging it.
  bool guard_fired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    guard_fired = true;
    QuitEventLoop();
  });
  // Five seconds is far more than the 20 ms the closings need.
  guard.start(5000);
  EXPECT_EQ(RunEventLoop(), 0);
  EXPECT_FALSE(guard_fired);
  EXPECT_FALSE(ended_early);
  EXPECT_FALSE(first.IsVisible());
  EXPECT_FALSE(second.IsVisible());
}

// Closed with no loop running, the last frame leaves no quit request behind
// that would end the next loop at once, a modal dialog's among them.
TEST(FrameWindowTest, ClosingTheLastFrameOutsideTheEventLoopEndsNoLaterLoop) {
  {
    FrameWindow frame;
    frame.Show();
    Settle();
    frame.Close();
    ASSERT_FALSE(frame.IsVisible());
  }
  QEventLoop loop;
  // The code 7 shows that this timer ended the loop; a quit request left over from the frame would
  // end it with another code.
  QTimer::singleShot(0, &loop, [&] { loop.exit(7); });
  EXPECT_EQ(loop.exec(), 7);
}

TEST(FrameWindowTest, DestroyingAnOpenFrameCallsNothing) {
  bool called = false;
  {
    FrameWindow frame;
    frame.onClosed = [&] { called = true; };
    // The assignment notes the call and also returns true.
    frame.onQueryClose = [&] { return called = true; };
    frame.Show();
    Settle();
  }
  // Delivers whatever the destroyed frame may have left in the queue before the flag is read.
  Settle();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace drelk
