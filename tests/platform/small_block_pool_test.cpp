/*
 * Exercises SmallBlockPool by allocating, stamping and releasing blocks from one or several
 * threads. Each block is filled across its full size with its owner's byte and checked just before
 * release, so a block handed out twice, or one overlapping another, shows as a foreign byte. Slab
 * tests compare MappedBytes with the empty-slab reserve, and only after the threads that used the
 * pool are joined, since blocks still in a thread's cache would blur the figure. Where Pooled() is
 * false, the slab and double-release checks do not run.
 */
#include "platform/small_block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace drelk {
namespace {

constexpr std::size_t kSlab = SmallBlockPool::kSlabBytes;

// Pools live as long as the program: thread caches hand blocks back at thread end.
SmallBlockPool& NewPool(std::size_t blockSize) {
  // The vector is on the heap and never deleted, so no static destructor can take a pool away
  // while a thread that is ending still hands blocks back. It also keeps every pool reachable.
  static auto* pools = new std::vector<SmallBlockPool*>;
  return *pools->emplace_back(new SmallBlockPool(blockSize));
}

// A block's whole size stamped with who owns it, to find blocks handed out twice.
void Stamp(void* block, std::size_t size, std::uint8_t owner) { std::memset(block, owner, size); }
bool StampHolds(const void* block, std::size_t size, std::uint8_t owner) {
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != owner) return false;
  return true;
}

TEST(SmallBlockPool, BlocksAreSixteenAlignedDisjointAndAtLeastTheSizeAsked) {
  for (const std::size_t asked : {std::size_t{1}, std::size_t{24}, std::size_t{240}, std::size_t{1000}}) {
    SCOPED_TRACE(asked);
    SmallBlockPool& pool = NewPool(asked);
    EXPECT_GE(pool.BlockSize(), asked);
    EXPECT_EQ(pool.BlockSize() % 16, 0u);
    std::vector<void*> blocks;
    std::set<std::uintptr_t> starts;
    for (int i = 0; i < 5000; ++i) {
      void* block = pool.Allocate();
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
      // The stamp is the low byte of i, so blocks 0 and 256 carry the same value and an overlap
      // between those two would pass the stamp check. The set of start addresses catches the case
      // where they are the same block.
      Stamp(block, pool.BlockSize(), static_cast<std::uint8_t>(i));
      blocks.push_back(block);
      starts.insert(reinterpret_cast<std::uintptr_t>(block));
    }
    EXPECT_EQ(starts.size(), blocks.size());
    // Checking starts only after all 5000 blocks are stamped, so a later block that ran into an
    // earlier one has already spoiled its bytes.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      ASSERT_TRUE(StampHolds(blocks[i], pool.BlockSize(), static_cast<std::uint8_t>(i))) << i;
      pool.Release(blocks[i]);
    }
  }
}

TEST(SmallBlockPool, SlabsGoBackToTheSystemOnceTheirBlocksAreBackFromWhateverThread) {
  SmallBlockPool& pool = NewPool(240);
  if (!pool.Pooled()) GTEST_SKIP() << "every block is its own heap allocation in this build";
  constexpr std::size_t kKept = SmallBlockPool::kMostEmptySlabsKept;
  // This is an upper bound on the blocks a slab can hold, so the vector below needs at least kKept
  // + 6 slabs, at least six more than the reserve.
  const std::size_t blocksPerSlab = kSlab / pool.BlockSize();
  std::vector<void*> blocks(blocksPerSlab * (kKept + 6));
  // Made on one thread, released on another, as a board's tracks are made by
  // the import's workers and freed by the window's thread.
  std::thread([&] {
    for (void*& block : blocks) block = pool.Allocate();
  }).join();
  EXPECT_GE(pool.MappedBytes(), (kKept + 6) * kSlab);
  // The pools of other tests are still alive and count in this total, hence a lower bound and not
  // an equality.
  EXPECT_GE(SmallBlockPool::MappedBytesOfAllPools(), pool.MappedBytes());
  std::thread([&] {
    for (void* block : blocks) pool.Release(block);
  }).join();
  // A reserve of empty slabs is kept for the next board.
  EXPECT_EQ(pool.MappedBytes(), kKept * kSlab);

  // Taken again, the kept slabs serve first.
  std::thread([&] {
    // Half the blocks fill about (kKept + 6) / 2 slabs. That fits in the reserve only while kKept
    // is at least 6; with a smaller reserve new slabs would be mapped and the next expectation
    // would fail.
    for (std::size_t i = 0; i < blocks.size() / 2; ++i) blocks[i] = pool.Allocate();
    EXPECT_EQ(pool.MappedBytes(), kKept * kSlab);
    for (std::size_t i = 0; i < blocks.size() / 2; ++i) pool.Release(blocks[i]);
  }).join();
  EXPECT_EQ(pool.MappedBytes(), kKept * kSlab);
}

TEST(SmallBlockPool, ThreadsAllocatingAndReleasingAtOnceNeverShareABlock) {
  SmallBlockPool& pool = NewPool(72);
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  // Each thread writes only its own element and the sum is read after the joins, so no lock is
  // needed.
  std::vector<int> faults(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&pool, &faults, t] {
      // A fixed seed per thread repeats the same choices on each run; only the interleaving of the
      // threads varies.
      std::mt19937 random(static_cast<unsigned>(t + 1));
      std::vector<void*> held;
      const auto owner = static_cast<std::uint8_t>(0x10 + t);
      for (int step = 0; step < 200'000; ++step) {
        // About two steps in three allocate, so a thread ends up holding some 67,000 blocks, which
        // the loop after the steps checks and releases.
        if (held.empty() || random() % 3 != 0) {
          held.push_back(pool.Allocate());
          Stamp(held.back(), pool.BlockSize(), owner);
        } else {
          const std::size_t at = random() % held.size();
          if (!StampHolds(held[at], pool.BlockSize(), owner)) ++faults[t];
          pool.Release(held[at]);
          // The last block fills the gap, which also works when the released one is itself the
          // last.
          held[at] = held.back();
          held.pop_back();
        }
      }
      for (void* block : held) {
        if (!StampHolds(block, pool.BlockSize(), owner)) ++faults[t];
        pool.Release(block);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(faults, std::vector<int>(kThreads, 0));
  if (pool.Pooled()) {
    EXPECT_LE(pool.MappedBytes(), SmallBlockPool::kMostEmptySlabsKept * kSlab);
  }
}

TEST(SmallBlockPoolDeathTest, ABlockReleasedTwiceEndsTheProgramInsteadOfBeingHandedOutTwice) {
  SmallBlockPool& pool = NewPool(240);
  if (!pool.Pooled()) GTEST_SKIP() << "the sanitizer reports a second release itself";
  // The statement runs in a child process, so its death leaves this process and its pool
  // untouched; the text is matched against what the child writes to stderr.
  EXPECT_DEATH(
      {
        void* block = pool.Allocate();
        pool.Release(block);
        pool.Release(block);
      },
      "released twice");
}

}  // namespace
}  // namespace drelk
