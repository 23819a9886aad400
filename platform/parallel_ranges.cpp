#include "platform/parallel_ranges.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace drelk {

namespace {

// Memory-bound passes stop gaining beyond a few cores, and the machine is
// shared with the rest of the desktop.
constexpr int kMostParts = 4;

class RangePool {
 public:
  RangePool() {
    const unsigned cores = std::thread::hardware_concurrency();
    parts_ = std::clamp(static_cast<int>(cores), 1, kMostParts);
    for (int i = 1; i < parts_; ++i) std::thread([this, i] { Serve(i); }).detach();
  }

  int parts() const { return parts_; }

  // False when another call holds the pool.
  bool TryRun(int first, int last, int count, const std::function<void(int, int)>& body) {
    bool expected = false;
    if (!busy_.compare_exchange_strong(expected, true, std::memory_order_acquire)) return false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      first_ = first;
      last_ = last;
      count_ = count;
      body_ = &body;
      failure_ = nullptr;
      remaining_.store(count - 1, std::memory_order_relaxed);
      ++generation_;
    }
    wake_.notify_all();
    RunPart(0);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return remaining_.load(std::memory_order_acquire) == 0; });
    }
    std::exception_ptr failure = failure_;
    body_ = nullptr;
    busy_.store(false, std::memory_order_release);
    if (failure) std::rethrow_exception(failure);
    return true;
  }

 private:
  void RunPart(int part) {
    const std::int64_t span = static_cast<std::int64_t>(last_) - first_;
    const int begin = first_ + static_cast<int>(span * part / count_);
    const int end = first_ + static_cast<int>(span * (part + 1) / count_);
    try {
      (*body_)(begin, end);
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
  }

  void Serve(int part) {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        if (part >= count_) continue;
      }
      RunPart(part);
      if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Taken and released so the caller cannot miss the wake-up between
        // its check and its wait.
        std::lock_guard<std::mutex> lock(mutex_);
        done_.notify_one();
      }
    }
  }

  int parts_ = 1;
  std::atomic<bool> busy_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t generation_ = 0;
  int first_ = 0;
  int last_ = 0;
  int count_ = 1;
  const std::function<void(int, int)>* body_ = nullptr;
  std::exception_ptr failure_;
  std::atomic<int> remaining_{0};
};

// Never destroyed: its threads wait for work for the whole life of the
// process, also while static objects are torn down at exit.
RangePool& Pool() {
  static RangePool* pool = new RangePool();
  return *pool;
}

}  // namespace

int ParallelParts() { return Pool().parts(); }

void ParallelRanges(int first, int last, int minPart, const std::function<void(int, int)>& body) {
  if (last <= first) return;
  const std::int64_t span = static_cast<std::int64_t>(last) - first;
  const std::int64_t byMinimum = span / std::max(minPart, 1);
  const int count = static_cast<int>(std::min<std::int64_t>(ParallelParts(), std::max<std::int64_t>(byMinimum, 1)));
  if (count > 1 && Pool().TryRun(first, last, count, body)) return;
  body(first, last);
}

}  // namespace drelk
