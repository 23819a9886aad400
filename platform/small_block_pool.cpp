/*
 * Hands out equally sized blocks carved from 2 MiB slabs, with a short list per thread in front
 * that needs no lock. Allocate pops from that list and refills it in a batch through TakeBlocks;
 * Release pushes onto it and sends the surplus to ReturnList, which finds each block's slab from
 * its address. One mutex guards the slab list, the slabs' free lists and the counts, while mapping
 * and unmapping run outside it. Sanitized builds and blocks too big for a slab use the ordinary
 * heap.
 */
#include "platform/small_block_pool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/internal/large_memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define DRELK_SMALL_BLOCKS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define DRELK_SMALL_BLOCKS_PLAIN 1
#endif
#endif

namespace drelk {

// A free block is marked in its second word; a block released while marked
// was released twice, which ends the program at once rather than handing the
// block out twice (as the system heap does).
struct SmallBlockPool::FreeBlock {
  FreeBlock* next;
  std::uint64_t mark;
};

// The head of every slab; its blocks follow from kFirstBlockOffset.
struct SmallBlockPool::Slab {
  Slab* previous = nullptr;
  Slab* next = nullptr;
  FreeBlock* freeList = nullptr;
  std::size_t bumped = 0;  // blocks handed out from the untouched end so far
  std::size_t live = 0;    // blocks handed out and not back yet
  bool listed = false;     // in the pool's list of slabs with room
};

namespace {

#ifdef DRELK_SMALL_BLOCKS_PLAIN
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr std::uint64_t kFreeMark = 0xF7EEB10C4F7EEB10u;
constexpr std::size_t kFirstBlockOffset = 64;
static_assert(sizeof(SmallBlockPool::Slab) <= kFirstBlockOffset);
// Half the cache limit, 64 blocks: a refill or a hand-back leaves the count near the middle, so
// alternating takes and releases do not reach the lock each time.
constexpr int kBatch = SmallBlockPool::kMostCachedPerThread / 2;
constexpr int kMostCachedPools = 8;

std::atomic<std::size_t> gMappedBytesOfAllPools{0};
std::atomic<int> gNextCacheIndex{0};
std::atomic<SmallBlockPool*> gCachedPools[kMostCachedPools];

// Plain thread-locals: they stay readable while the thread's destructors
// run, so a block released after the cache was handed back takes the lock.
thread_local SmallBlockPool::FreeBlock* tCacheHead[kMostCachedPools];
thread_local int tCacheCount[kMostCachedPools];
thread_local bool tCacheOpened = false;
thread_local bool tCacheClosed = false;

// Keeps room for the link and mark of a free block, then rounds up to a multiple of 16: a request
// of 40 becomes 55, and clearing the low four bits gives 48.
std::size_t RoundedBlockSize(std::size_t size) {
  constexpr std::size_t kLeast = sizeof(SmallBlockPool::FreeBlock);
  const std::size_t least = size < kLeast ? kLeast : size;
  return (least + 15) & ~std::size_t{15};
}

// Zero for a block no slab can hold, which makes the pool plain. For 48-byte blocks it is 2097088
// / 48, so 43689.
std::size_t BlocksPerSlab(std::size_t blockSize) {
  return blockSize > SmallBlockPool::kSlabBytes - kFirstBlockOffset
             ? 0
             : (SmallBlockPool::kSlabBytes - kFirstBlockOffset) / blockSize;
}

// Clearing the low 21 bits leads from a block to its slab's head: 0x402000A0 gives 0x40200000.
// This holds only because NewSlab accepts no slab off a 2 MiB boundary.
SmallBlockPool::Slab* SlabOf(void* block) {
  return reinterpret_cast<SmallBlockPool::Slab*>(reinterpret_cast<std::uintptr_t>(block) &
                                                 ~std::uintptr_t{SmallBlockPool::kSlabBytes - 1});
}

}  // namespace

// Hands a thread's cached blocks back to their pools when the thread ends.
struct ThreadBlockCache {
  ~ThreadBlockCache() {
    // Set before the lists are emptied, so a later release on this thread goes to the pool and not
    // onto a list nobody would hand back.
    tCacheClosed = true;
    for (int index = 0; index < kMostCachedPools; ++index) {
      if (tCacheHead[index] == nullptr) continue;
      gCachedPools[index].load(std::memory_order_acquire)->ReturnList(tCacheHead[index]);
      tCacheHead[index] = nullptr;
      tCacheCount[index] = 0;
    }
  }
};

namespace {

// False once the thread's caches have been handed back.
bool OpenThreadCache() {
  if (!tCacheOpened) {
    static thread_local ThreadBlockCache handBack;
    (void)handBack;
    tCacheOpened = true;
  }
  return !tCacheClosed;
}

}  // namespace

SmallBlockPool::SmallBlockPool(std::size_t blockSize)
    : blockSize_(RoundedBlockSize(blockSize)),
      blocksPerSlab_(BlocksPerSlab(blockSize_)),
      plain_(kSanitized || blocksPerSlab_ == 0),
      cacheIndex_([this] {
        const int index = gNextCacheIndex.fetch_add(1);
        // The ninth pool and later ones work without thread caches.
        if (index >= kMostCachedPools) return -1;
        gCachedPools[index].store(this, std::memory_order_release);
        return index;
      }()) {}

bool SmallBlockPool::PoolsInThisBuild() { return !kSanitized; }

std::size_t SmallBlockPool::MappedBytesOfAllPools() { return gMappedBytesOfAllPools.load(std::memory_order_relaxed); }

void* SmallBlockPool::Allocate() {
  if (plain_) return ::operator new(blockSize_);
  if (cacheIndex_ < 0 || !OpenThreadCache()) {
    FreeBlock* block = nullptr;
    TakeBlocks(&block, 1);
    block->mark = 0;
    return block;
  }
  FreeBlock*& head = tCacheHead[cacheIndex_];
  if (head == nullptr) {
    FreeBlock* taken[kBatch];
    // May bring fewer than 64 blocks but never zero; it throws before head or the count changes,
    // so the cache stays consistent.
    const int count = TakeBlocks(taken, kBatch);
    // Linked here, outside the lock: a fresh block's first touch may fault.
    for (int i = 0; i < count; ++i) taken[i]->next = i + 1 < count ? taken[i + 1] : nullptr;
    head = taken[0];
    tCacheCount[cacheIndex_] = count;
  }
  FreeBlock* block = head;
  head = block->next;
  --tCacheCount[cacheIndex_];
  // Without this, an owner that never wrote the second word would have its first release taken for
  // a second one.
  block->mark = 0;
  return block;
}

void SmallBlockPool::Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  if (plain_) {
    ::operator delete(pointer);
    return;
  }
  auto* block = static_cast<FreeBlock*>(pointer);
  if (block->mark == kFreeMark) {
    std::fputs("A block of a small block pool was released twice.\n", stderr);
    std::abort();
  }
  block->mark = kFreeMark;
  if (cacheIndex_ < 0 || !OpenThreadCache()) {
    block->next = nullptr;
    ReturnList(block);
    return;
  }
  FreeBlock*& head = tCacheHead[cacheIndex_];
  int& count = tCacheCount[cacheIndex_];
  block->next = head;
  head = block;
  if (++count <= kMostCachedPerThread) return;
  // Keep the blocks released last, the likeliest to be taken again soon.
  FreeBlock* last = head;
  // At the 129th block, last moves 63 steps to the 64th; the 65 behind it go back under one lock.
  for (int i = 1; i < kMostCachedPerThread - kBatch; ++i) last = last->next;
  FreeBlock* handBack = last->next;
  last->next = nullptr;
  count = kMostCachedPerThread - kBatch;
  ReturnList(handBack);
}

int SmallBlockPool::TakeBlocks(FreeBlock** out, int wanted) {
  int count = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  while (count < wanted) {
    Slab* slab = withRoom_;
    if (slab == nullptr) {
      // Mapped and its head written outside the lock.
      lock.unlock();
      Slab* fresh = NewSlab();
      lock.lock();
      // Blocks gathered before a failed mapping are still returned; only an empty result throws.
      if (fresh == nullptr) break;
      List(fresh);
      ++emptySlabs_;
      continue;
    }
    if (slab->live == 0) --emptySlabs_;
    // Returned blocks go out before untouched ones, which spares fresh pages. With 48-byte blocks
    // and bumped at 2, a fresh block lies at 64 + 96 = 160.
    if (slab->freeList != nullptr) {
      out[count] = slab->freeList;
      slab->freeList = slab->freeList->next;
    } else {
      out[count] = reinterpret_cast<FreeBlock*>(reinterpret_cast<char*>(slab) + kFirstBlockOffset +
                                                slab->bumped * blockSize_);
      ++slab->bumped;
    }
    ++count;
    ++slab->live;
    // A full slab leaves the list, so withRoom_ leads only to slabs with a free block; ReturnOne
    // lists it again when one comes back.
    if (slab->freeList == nullptr && slab->bumped == blocksPerSlab_) Unlist(slab);
  }
  lock.unlock();
  if (count == 0) throw std::bad_alloc();
  return count;
}

void SmallBlockPool::ReturnList(FreeBlock* head) noexcept {
  Slab* released = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    while (head != nullptr) {
      // Read first, since ReturnOne reuses next for the slab's free list.
      FreeBlock* next = head->next;
      ReturnOne(head, released);
      head = next;
    }
  }
  Unmap(released);
}

void SmallBlockPool::ReturnOne(FreeBlock* block, Slab*& released) noexcept {
  Slab* slab = SlabOf(block);
  block->next = slab->freeList;
  slab->freeList = block;
  if (!slab->listed) List(slab);
  if (--slab->live != 0) return;
  if (emptySlabs_ < kMostEmptySlabsKept) {
    ++emptySlabs_;
    return;
  }
  // Has to leave the list first, because next then chains the slab for Unmap, which runs once the
  // lock is let go.
  Unlist(slab);
  slab->next = released;
  released = slab;
}

SmallBlockPool::Slab* SmallBlockPool::NewSlab() noexcept {
  void* memory = AcquireLargeMemory(kSlabBytes);
  if (memory == nullptr) return nullptr;
  if (reinterpret_cast<std::uintptr_t>(memory) % kSlabBytes != 0) {
    ReleaseLargeMemory(memory, kSlabBytes);
    return nullptr;
  }
  mappedBytes_.fetch_add(kSlabBytes, std::memory_order_relaxed);
  gMappedBytesOfAllPools.fetch_add(kSlabBytes, std::memory_order_relaxed);
  return new (memory) Slab{};
}

void SmallBlockPool::Unmap(Slab* released) noexcept {
  while (released != nullptr) {
    Slab* next = released->next;
    ReleaseLargeMemory(released, kSlabBytes);
    mappedBytes_.fetch_sub(kSlabBytes, std::memory_order_relaxed);
    gMappedBytesOfAllPools.fetch_sub(kSlabBytes, std::memory_order_relaxed);
    released = next;
  }
}

void SmallBlockPool::List(Slab* slab) noexcept {
  slab->previous = nullptr;
  slab->next = withRoom_;
  if (withRoom_ != nullptr) withRoom_->previous = slab;
  withRoom_ = slab;
  slab->listed = true;
}

// The slab must be listed: one without a previous is taken for the head, and withRoom_ would be
// overwritten.
void SmallBlockPool::Unlist(Slab* slab) noexcept {
  if (slab->previous != nullptr) slab->previous->next = slab->next;
  else withRoom_ = slab->next;
  if (slab->next != nullptr) slab->next->previous = slab->previous;
  slab->previous = slab->next = nullptr;
  slab->listed = false;
}

}  // namespace drelk
