/*
 * Checks how a range of integers is split among threads: the parts are contiguous, cover the range
 * once, and the call returns only after the parts have ended, even when one throws. PartsOf
 * collects the pieces one call ran, and the tests compare them with the range and with
 * ParallelParts(), the upper bound on their number. Nested and concurrent calls are checked by
 * their sums instead.
 */
#include "platform/parallel_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace drelk {
namespace {

// The parts one call ran, in order of their first item.
std::vector<std::pair<int, int>> PartsOf(int first, int last, int minPart) {
  std::mutex mutex;
  std::vector<std::pair<int, int>> parts;
  // Parts may run on several threads at once, so the vector is filled under the lock; the call has
  // returned before the sort, which needs none.
  ParallelRanges(first, last, minPart, [&](int begin, int end) {
    std::lock_guard<std::mutex> lock(mutex);
    parts.emplace_back(begin, end);
  });
  std::sort(parts.begin(), parts.end());
  return parts;
}

TEST(ParallelRanges, ThePartsCoverTheRangeOnceInContiguousPiecesOfTheLeastSize) {
  struct Case {
    int first, last, minPart;
  };
  for (const Case c : {Case{0, 1080, 64}, Case{-7, 10, 1}, Case{5, 6, 1}, Case{0, 100, 1000}, Case{0, 1000003, 1},
                       Case{10, 10, 1}, Case{10, 3, 1}, Case{0, 50, 0}}) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " min " << c.minPart);
    const std::vector<std::pair<int, int>> parts = PartsOf(c.first, c.last, c.minPart);
    if (c.last <= c.first) {
      EXPECT_TRUE(parts.empty());
      continue;
    }
    ASSERT_FALSE(parts.empty());
    EXPECT_LE(static_cast<int>(parts.size()), ParallelParts());
    EXPECT_EQ(parts.front().first, c.first);
    EXPECT_EQ(parts.back().second, c.last);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(parts[i].first, parts[i - 1].second);
      }
      // A range shorter than minPart still runs, as one part, so the least size is only demanded
      // of several: 0..100 with minimum 1000 gives a single piece.
      if (parts.size() > 1) {
        EXPECT_GE(parts[i].second - parts[i].first, c.minPart);
      }
    }
  }
}

TEST(ParallelRanges, WritesOfThePartsAllLandAndAFailingPartIsReportedAfterTheOthersEnded) {
  std::vector<int> items(100000, 0);
  ParallelRanges(0, static_cast<int>(items.size()), 1000, [&](int begin, int end) {
    // Parts do not overlap, so they write without a lock; adding rather than assigning makes an
    // item visited twice show.
    for (int i = begin; i < end; ++i) items[static_cast<std::size_t>(i)] += i % 7 + 1;
  });
  for (std::size_t i = 0; i < items.size(); ++i) ASSERT_EQ(items[i], static_cast<int>(i % 7 + 1)) << i;

  std::atomic<int> ended{0};
  EXPECT_THROW(ParallelRanges(0, 4000, 1000,
                              [&](int begin, int) {
                                if (begin == 0) throw std::runtime_error("part failed");
                                // The sleep keeps the other parts busy after the throw, so a call
                                // that returned early would leave the count too low.
                                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                ++ended;
                              }),
               std::runtime_error);
  EXPECT_EQ(ended.load(), ParallelParts() - 1);
  // The pool serves the next call as before.
  EXPECT_EQ(PartsOf(0, 4000, 1000).size(), static_cast<std::size_t>(ParallelParts()));
}

// A call from inside a part, and calls from several threads at once, run on
// their own thread rather than wait for the pool.
TEST(ParallelRanges, CallsWhileThePoolIsBusyStillCoverTheirRanges) {
  std::atomic<long> inner{0};
  ParallelRanges(0, 8, 1, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      ParallelRanges(0, 1000, 10, [&](int b, int e) { inner += e - b; });
    }
  });
  EXPECT_EQ(inner.load(), 8000);

  std::vector<long> sums(6, 0);
  std::vector<std::thread> callers;
  for (std::size_t t = 0; t < sums.size(); ++t) {
    callers.emplace_back([&sums, t] {
      for (int round = 0; round < 200; ++round) {
        std::atomic<long> sum{0};
        ParallelRanges(0, 5000, 100, [&](int begin, int end) {
          long s = 0;
          for (int i = begin; i < end; ++i) s += i;
          sum += s;
        });
        // Each caller writes only its own element. One round adds 0 to 4999, which is 12497500.
        sums[t] += sum.load();
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  for (long sum : sums) EXPECT_EQ(sum, 200L * (4999L * 5000L / 2));
}

}  // namespace
}  // namespace drelk
