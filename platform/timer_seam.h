#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Timers and the clock go through one seam so that a test can fire a long
// timer at once and step the clock.
namespace drelk {

using TimerId = int;  // 0 is never a valid timer

class TimerSeam {
 public:
  virtual ~TimerSeam() = default;
  // Starts a timer calling `callback` every `interval_ms` (or once when
  // single_shot); returns its id. name is the window's timer control it
  // stands for ("时钟_自动备份"), empty for a timer of the program's own.
  virtual TimerId StartTimer(int interval_ms, bool single_shot, std::function<void()> callback,
                             const std::string& name = {}) = 0;
  // Stops a timer; unknown ids are ignored.
  virtual void StopTimer(TimerId id) = 0;
  // Milliseconds since an arbitrary start, steadily increasing.
  virtual std::uint64_t TickCount() = 0;
  // Waits `ms` milliseconds while still handling events.
  virtual void WaitHandlingEvents(int ms) = 0;
  // One pass of the event loop: waits for events and handles them.
  virtual void HandleEventsOnce() = 0;
};

// The installed implementation; never null (the Qt one by default).
TimerSeam& Timers();
// Installs an implementation and returns the one it replaces. The caller keeps
// ownership; nullptr restores the Qt implementation.
TimerSeam* InstallTimers(TimerSeam* timers);

// For tests: timers fire only when asked; the clock moves only when advanced.
class ManualTimers : public TimerSeam {
 public:
  TimerId StartTimer(int interval_ms, bool single_shot, std::function<void()> callback,
                     const std::string& name = {}) override;
  void StopTimer(TimerId id) override;
  std::uint64_t TickCount() override { return now_ms_; }
  // Runs duringWait (the events a test delivers while the program waits),
  // then advances the clock by `ms`.
  void WaitHandlingEvents(int ms) override;
  // Runs duringWait once; counts the passes.
  void HandleEventsOnce() override;
  std::function<void()> duringWait;
  int eventPasses() const { return event_passes_; }

  // Advances the clock by `ms`, firing every timer that falls due, in order.
  void Advance(std::uint64_t ms);
  // Fires one timer now (single-shot timers are then removed); false when unknown.
  bool Fire(TimerId id);
  bool IsActive(TimerId id) const;
  // The running timer started under that control name, 0 when there is none.
  TimerId FindTimer(const std::string& name) const;
  int ActiveCount() const;
  // Total milliseconds waited through WaitHandlingEvents.
  std::uint64_t waitedMs() const { return waited_ms_; }

 private:
  struct Entry {
    TimerId id;
    int interval_ms;
    bool single_shot;
    std::uint64_t due_ms;
    std::function<void()> callback;
    std::string name;
  };
  std::vector<Entry> timers_;
  TimerId next_id_ = 1;
  std::uint64_t now_ms_ = 0;
  std::uint64_t waited_ms_ = 0;
  int event_passes_ = 0;
};

}  // namespace drelk
