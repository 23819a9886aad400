#include "platform/internal/large_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace drelk {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a block goes to the ordinary allocator: a mapping of its own
// would round it up to a whole huge page.
constexpr std::size_t kLargeFrom = kHugePage;

std::size_t MappedLength(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

void* MapAligned(std::size_t length) {
  // Mapped one huge page longer, then trimmed to a huge-page boundary at both
  // ends, so the kernel can back all of it with huge pages.
  void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  if (aligned > start) munmap(raw, aligned - start);
  if (const std::size_t tail = kHugePage - (aligned - start); tail > 0)
    munmap(reinterpret_cast<void*>(aligned + length), tail);
  // Only advice: where the kernel has no huge page free it uses small ones.
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

struct PictureMemory {
  void* block;
  std::size_t bytes;
};

void ReleasePictureMemory(void* info) {
  auto* memory = static_cast<PictureMemory*>(info);
  ReleaseLargeMemory(memory->block, memory->bytes);
  delete memory;
}

}  // namespace

void* AcquireLargeMemory(std::size_t bytes) {
  if (bytes < kLargeFrom) return std::malloc(bytes == 0 ? 1 : bytes);
  return MapAligned(MappedLength(bytes));
}

void ReleaseLargeMemory(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  if (bytes < kLargeFrom) {
    std::free(block);
    return;
  }
  munmap(block, MappedLength(bytes));
}

QImage NewPicturePixels(int width, int height, QImage::Format format) {
  if (width <= 0 || height <= 0) return QImage();
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  const std::size_t bytes = stride * static_cast<std::size_t>(height);
  if (bytes < kLargeFrom) return QImage(width, height, format);
  void* block = AcquireLargeMemory(bytes);
  if (block == nullptr) return QImage();
  auto* memory = new (std::nothrow) PictureMemory{block, bytes};
  if (memory == nullptr) {
    ReleaseLargeMemory(block, bytes);
    return QImage();
  }
  QImage image(static_cast<uchar*>(block), width, height, static_cast<qsizetype>(stride), format,
               ReleasePictureMemory, memory);
  // A null image never calls its cleanup.
  if (image.isNull()) ReleasePictureMemory(memory);
  return image;
}

bool LargeBuffer::Allocate(std::size_t bytes) {
  Release();
  block_ = AcquireLargeMemory(bytes);
  if (block_ == nullptr) return false;
  size_ = bytes;
  return true;
}

void LargeBuffer::Release() {
  ReleaseLargeMemory(block_, size_);
  block_ = nullptr;
  size_ = 0;
}

}  // namespace drelk
