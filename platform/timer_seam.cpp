/*
 * Runs program timers and the clock through one replaceable pointer, so the same calls can run on
 * Qt's event loop or on a clock stepped by hand. The Qt side keeps a map entry per running timer,
 * and each timeout looks its id up again before calling back. The manual side keeps a list in
 * start order, from which Advance picks the earliest due entry and hands its id to Fire. Both
 * sides copy a callback before running it, because the callback may change the very container that
 * holds it.
 */
#include "platform/timer_seam.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace drelk {
namespace {

class QtTimers final : public TimerSeam {
 public:
  TimerId StartTimer(int interval_ms, bool single_shot, std::function<void()> callback,
                     const std::string& name) override {
    const TimerId id = next_id_++;
    auto* timer = new QTimer();
    timer->setObjectName(QString::fromStdString(name));
    timer->setSingleShot(single_shot);
    timer->setInterval(std::max(interval_ms, 0));
    // The handler captures the id and not the entry, so a timeout after StopTimer finds nothing
    // and ends quietly.
    QObject::connect(timer, &QTimer::timeout, [this, id, single_shot] {
      const auto found = timers_.find(id);
      if (found == timers_.end()) return;
      // A copy: the callback may stop its own timer.
      const std::function<void()> call = found->second.callback;
      // Removed before the call, so the id is already unknown while the callback runs, even if
      // that callback runs an event loop of its own.
      if (single_shot) StopTimer(id);
      if (call) call();
    });
    timers_[id] = Entry{timer, std::move(callback)};
    timer->start();
    return id;
  }

  void StopTimer(TimerId id) override {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    // Stopped here because deleteLater deletes only once control is back in the event loop, and
    // the timer must not fire until then.
    found->second.timer->stop();
    // The timer may be the one whose signal is running right now.
    found->second.timer->deleteLater();
    timers_.erase(found);
  }

  std::uint64_t TickCount() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  void WaitHandlingEvents(int ms) override {
    if (!QCoreApplication::instance()) return;
    QEventLoop loop;
    // The quit is delivered by the loop started below, so even a wait of 0 or less handles events
    // until that timer fires.
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
  }

  void HandleEventsOnce() override {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

 private:
  struct Entry {
    QTimer* timer;
    std::function<void()> callback;
  };
  std::map<TimerId, Entry> timers_;
  TimerId next_id_ = 1;
};

QtTimers gQtTimers;
TimerSeam* gInstalledTimers = &gQtTimers;

}  // namespace

TimerSeam& Timers() { return *gInstalledTimers; }

// Running timers are not carried over. Each implementation counts its own ids from 1, so a timer
// has to be stopped through the one that started it.
TimerSeam* InstallTimers(TimerSeam* timers) {
  TimerSeam* previous = gInstalledTimers;
  gInstalledTimers = timers ? timers : &gQtTimers;
  return previous;
}

TimerId ManualTimers::StartTimer(int interval_ms, bool single_shot, std::function<void()> callback,
                                 const std::string& name) {
  const TimerId id = next_id_++;
  // A repeating timer of 0 ms would fire forever within one Advance.
  const int interval = std::max(interval_ms, single_shot ? 0 : 1);
  const std::uint64_t due = now_ms_ + static_cast<std::uint64_t>(interval);
  timers_.push_back(Entry{id, interval, single_shot, due, std::move(callback), name});
  return id;
}

void ManualTimers::StopTimer(TimerId id) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Entry& e) { return e.id == id; }),
                timers_.end());
}

void ManualTimers::WaitHandlingEvents(int ms) {
  if (duringWait) {
    // A copy: the events may replace the hook.
    const std::function<void()> deliver = duringWait;
    deliver();
  }
  const std::uint64_t step = static_cast<std::uint64_t>(std::max(ms, 0));
  waited_ms_ += step;
  now_ms_ += step;
}

void ManualTimers::HandleEventsOnce() {
  ++event_passes_;
  if (duringWait) {
    const std::function<void()> deliver = duringWait;
    deliver();
  }
}

// Example: at time 0 with a repeating timer of 40 ms, Advance(100) fires it at 40 and 80, leaves
// it due at 120 and ends at 100.
void ManualTimers::Advance(std::uint64_t ms) {
  const std::uint64_t target = now_ms_ + ms;
  for (;;) {
    // The earliest due timer; equal times fire in the order they were started.
    const Entry* next = nullptr;
    // The search starts afresh each round, because the callback just fired may have started or
    // stopped timers.
    for (const Entry& entry : timers_) {
      if (entry.due_ms <= target && (!next || entry.due_ms < next->due_ms)) next = &entry;
    }
    if (!next) break;
    // WaitHandlingEvents moves the clock without firing anything, so a timer can be overdue here;
    // the maximum keeps the clock from going back to its due time.
    now_ms_ = std::max(now_ms_, next->due_ms);
    Fire(next->id);
  }
  now_ms_ = target;
}

bool ManualTimers::Fire(TimerId id) {
  const auto found = std::find_if(timers_.begin(), timers_.end(), [id](const Entry& e) { return e.id == id; });
  if (found == timers_.end()) return false;
  // A copy: the callback may start or stop timers.
  const std::function<void()> call = found->callback;
  if (found->single_shot) {
    timers_.erase(found);
  } else {
    // Counted from the present time and not from the old due time: a 40 ms timer due at 40 but
    // fired at 100 is next due at 140, without making up for missed rounds.
    found->due_ms = now_ms_ + static_cast<std::uint64_t>(found->interval_ms);
  }
  if (call) call();
  return true;
}

bool ManualTimers::IsActive(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Entry& e) { return e.id == id; });
}

TimerId ManualTimers::FindTimer(const std::string& name) const {
  const auto found = std::find_if(timers_.begin(), timers_.end(), [&](const Entry& e) { return e.name == name; });
  return found == timers_.end() ? 0 : found->id;
}

int ManualTimers::ActiveCount() const { return static_cast<int>(timers_.size()); }

}  // namespace drelk
