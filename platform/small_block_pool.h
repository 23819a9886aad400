#pragma once

// Blocks of one size for objects a board holds by the million (the edge and
// hatch tracks of large copper pours), carved from slabs of one huge page.
// Built one by one from the ordinary heap, a million tracks touch a hundred
// thousand fresh pages, and the page faults cost more than building them; in
// huge pages they take a few hundred. Slabs whose blocks have all come back
// are returned to the system beyond a small reserve, so closing a board gives
// its memory back.

#include <atomic>
#include <cstddef>
#include <mutex>

namespace drelk {

class SmallBlockPool {
 public:
  // Blocks of at least blockSize bytes, aligned to 16. A pool must live as
  // long as the program: threads hand their cached blocks back when they end.
  explicit SmallBlockPool(std::size_t blockSize);
  SmallBlockPool(const SmallBlockPool&) = delete;
  SmallBlockPool& operator=(const SmallBlockPool&) = delete;

  // Throws std::bad_alloc when the system gives no memory.
  void* Allocate();
  // Takes back a block of this pool, from any thread; nullptr is ignored.
  void Release(void* block) noexcept;

  std::size_t BlockSize() const { return blockSize_; }
  // False where every block is its own heap allocation: under the address
  // sanitizer, which then sees each one, and for blocks too large for a slab.
  bool Pooled() const { return !plain_; }
  static bool PoolsInThisBuild();
  static constexpr std::size_t kSlabBytes = std::size_t{2} << 20;
  // Empty slabs a pool keeps (64 MB): the next board opened or imported
  // reuses pages already faulted in rather than faulting and zeroing fresh
  // ones; beyond this the memory goes back.
  static constexpr std::size_t kMostEmptySlabsKept = 32;
  // Bytes of slabs this pool holds from the system now.
  std::size_t MappedBytes() const { return mappedBytes_.load(std::memory_order_relaxed); }
  // The same over every pool of the program.
  static std::size_t MappedBytesOfAllPools();
  // Blocks a thread keeps for itself between the pool's locked refills.
  static constexpr int kMostCachedPerThread = 128;

  struct Slab;
  struct FreeBlock;

 private:
  friend struct ThreadBlockCache;

  // Up to `wanted` blocks into out; throws std::bad_alloc when none.
  int TakeBlocks(FreeBlock** out, int wanted);
  void ReturnList(FreeBlock* head) noexcept;
  Slab* NewSlab() noexcept;
  // Under mutex_; an emptied slab that is not kept goes onto `released`.
  void ReturnOne(FreeBlock* block, Slab*& released) noexcept;
  void Unmap(Slab* released) noexcept;
  void List(Slab* slab) noexcept;
  void Unlist(Slab* slab) noexcept;

  const std::size_t blockSize_;
  const std::size_t blocksPerSlab_;
  const bool plain_;
  const int cacheIndex_;  // -1: this pool has no per-thread caches
  std::mutex mutex_;
  Slab* withRoom_ = nullptr;     // slabs with a free block, under mutex_
  std::size_t emptySlabs_ = 0;   // slabs kept with every block free
  std::atomic<std::size_t> mappedBytes_{0};
};

}  // namespace drelk
