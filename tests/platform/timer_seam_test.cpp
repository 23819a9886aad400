/*
 * Checks timers on two clocks. ManualTimers moves only when a test calls Advance or
 * WaitHandlingEvents, so firing times are exact; the seam that Timers() returns by default runs in
 * real time, so its test uses lower bounds. Callbacks write to locals captured by reference, so
 * timers have to be stopped or spent before those locals go away.
 */
#include "platform/timer_seam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drelk {
namespace {

TEST(ManualTimersTest, FiresDueTimersInOrderAsTheClockAdvances) {
  ManualTimers timers;
  std::vector<std::string> fired;
  const TimerId backup = timers.StartTimer(600000, false, [&] { fired.push_back("backup"); }, "时钟_自动备份");
  const TimerId wait = timers.StartTimer(300, true, [&] { fired.push_back("wait"); });
  EXPECT_EQ(timers.FindTimer("时钟_自动备份"), backup);
  // The limit is inclusive: nothing at 299, and the 300 ms timer fires when the clock reaches 300.
  timers.Advance(299);
  EXPECT_TRUE(fired.empty());
  timers.Advance(1);
  EXPECT_EQ(fired, std::vector<std::string>{"wait"});
  EXPECT_FALSE(timers.IsActive(wait));
  EXPECT_EQ(timers.TickCount(), 300u);
  // The clock goes from 300 to 1,200,000 in one step, passing 600,000 and 1,200,000, so the
  // repeating timer fires twice within a single call.
  timers.Advance(1200000 - 300);
  EXPECT_EQ(fired, (std::vector<std::string>{"wait", "backup", "backup"}));
  EXPECT_TRUE(timers.Fire(backup));  // at once, without waiting ten minutes
  EXPECT_EQ(fired.size(), 4u);
  timers.StopTimer(backup);
  EXPECT_FALSE(timers.Fire(backup));
  EXPECT_EQ(timers.FindTimer("时钟_自动备份"), 0);
  EXPECT_EQ(timers.ActiveCount(), 0);
}

TEST(ManualTimersTest, CallbacksMayStopAndStartTimers) {
  ManualTimers timers;
  int ticks = 0;
  TimerId self = 0;
  // The callback reads self by reference because the id exists only once StartTimer has returned.
  self = timers.StartTimer(10, false, [&] {
    if (++ticks == 3) timers.StopTimer(self);
  });
  int chained = 0;
  // The outer timer fires at 5 and starts the inner one, due at 10, which must still fire within
  // the same Advance(100).
  timers.StartTimer(5, true, [&] { timers.StartTimer(5, true, [&] { ++chained; }); });
  timers.Advance(100);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(timers.ActiveCount(), 0);
  // Waiting moves the manual clock too: 100 + 300 gives 400.
  timers.WaitHandlingEvents(300);
  EXPECT_EQ(timers.waitedMs(), 300u);
  EXPECT_EQ(timers.TickCount(), 400u);
}

TEST(ManualTimersTest, InstallsAndRestores) {
  ManualTimers timers;
  TimerSeam* previous = InstallTimers(&timers);
  EXPECT_EQ(&Timers(), &timers);
  // The local object must be uninstalled before it goes out of scope, or Timers() would refer to a
  // dead one.
  InstallTimers(previous);
  EXPECT_EQ(&Timers(), previous);
}

TEST(QtTimersTest, FireWhileWaitingAndStop) {
  TimerSeam& timers = Timers();
  const std::uint64_t start = timers.TickCount();
  int single = 0;
  int repeating = 0;
  int self_stopping = 0;
  const TimerId once = timers.StartTimer(5, true, [&] { ++single; });
  const TimerId repeat = timers.StartTimer(5, false, [&] { ++repeating; });
  TimerId self = 0;
  self = timers.StartTimer(1, false, [&] {
    ++self_stopping;
    timers.StopTimer(self);
  });
  timers.WaitHandlingEvents(60);
  EXPECT_GE(timers.TickCount() - start, 60u);
  // A loaded machine may hand the event loop less than 60 ms of those 60:
  // the second firing of the repeating timer is awaited, not timed.
  for (int i = 0; i < 500 && repeating < 2; ++i) timers.WaitHandlingEvents(20);
  EXPECT_EQ(single, 1);
  EXPECT_GE(repeating, 2);
  EXPECT_EQ(self_stopping, 1);
  timers.StopTimer(repeat);
  const int seen = repeating;
  // Thirty milliseconds is six periods of the stopped timer, room enough for a stray firing to
  // show.
  timers.WaitHandlingEvents(30);
  EXPECT_EQ(repeating, seen);
  // A wait cut short leaves timers that hold this test's locals.
  timers.StopTimer(once);
  timers.StopTimer(self);
}

}  // namespace
}  // namespace drelk
