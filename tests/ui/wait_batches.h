#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/timer_seam.h"

namespace drelk::testing_support {

// Input for the program's waits in a window test: each wait (a press's wait
// for a release or a double click, say) runs the next batch; Flush runs what
// is left when the program did not wait. Installed, it keeps the timers of
// every window made afterwards.
class WaitBatches {
 public:
  void Install() {
    previous_ = InstallTimers(&timers_);
    timers_.duringWait = [this] { RunNext(); };
  }
  void Uninstall() {
    InstallTimers(previous_);
    timers_.duringWait = {};
  }
  void Push(std::function<void()> batch) { queue_.push_back(std::move(batch)); }
  void Flush() {
    while (!queue_.empty()) RunNext();
  }
  void Clear() { queue_.clear(); }

 private:
  void RunNext() {
    if (queue_.empty()) return;
    const std::function<void()> batch = queue_.front();
    queue_.pop_front();
    batch();
  }

  ManualTimers timers_;
  TimerSeam* previous_ = nullptr;
  std::deque<std::function<void()>> queue_;
};

}  // namespace drelk::testing_support
