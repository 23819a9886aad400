/*
 * Implements in-memory byte blocks and reference-counted streams that read and write them at a
 * position. A stream holds only a pointer to its block, so streams over one block see each other's
 * writes but keep their own positions. The block must outlive their use of it: it is freed either
 * by GlobalFreeBlock or, with deleteOnRelease set, by the last StreamRelease, and must not be
 * freed by both.
 */
#include "platform/memory_stream.h"

#include <cstring>
#include <new>
#include <vector>

namespace drelk {

struct GpMemoryBlock {
  std::vector<std::uint8_t> bytes;
  int locks = 0;
};

struct GpStream {
  GpMemoryBlock* block = nullptr;
  bool deleteOnRelease = false;
  std::uint32_t references = 1;
  std::size_t position = 0;
};

GpMemoryBlock* GlobalAllocBlock(std::uint32_t, std::size_t size) {
  // Blocks always start zeroed.
  auto* block = new (std::nothrow) GpMemoryBlock;
  if (block == nullptr) return nullptr;
  // The nothrow new covers only the block object; the vector's own allocation still throws, and
  // the block must then be deleted or it would leak.
  try {
    block->bytes.assign(size, 0);
  } catch (const std::bad_alloc&) {
    delete block;
    return nullptr;
  }
  return block;
}

GpMemoryBlock* GlobalFreeBlock(GpMemoryBlock* block) {
  delete block;
  return nullptr;
}

void* GlobalLockBlock(GpMemoryBlock* block) {
  if (block == nullptr) return nullptr;
  ++block->locks;
  // A block of no bytes still gives an address, as a moveable empty block does not.
  return block->bytes.empty() ? nullptr : block->bytes.data();
}

// True means still locked: after two locks the first unlock gives true and the second false, as
// does a null or unlocked block.
bool GlobalUnlockBlock(GpMemoryBlock* block) {
  if (block == nullptr || block->locks == 0) return false;
  return --block->locks > 0;
}

std::size_t GlobalSizeOfBlock(const GpMemoryBlock* block) { return block ? block->bytes.size() : 0; }

int CreateStreamOnBlock(GpMemoryBlock* block, bool delete_on_release, GpStream** stream) {
  if (stream == nullptr) return -1;
  // Without delete_on_release, the caller has to fetch a block made here with GetBlockFromStream
  // and free it.
  if (block == nullptr) {
    block = GlobalAllocBlock(kGmemMoveable, 0);
    if (block == nullptr) return -1;
  }
  *stream = new GpStream{block, delete_on_release, 1, 0};
  return 0;
}

int GetBlockFromStream(GpStream* stream, GpMemoryBlock** block) {
  if (stream == nullptr || block == nullptr) return -1;
  *block = stream->block;
  return 0;
}

std::uint32_t StreamAddRef(GpStream* stream) { return stream ? ++stream->references : 0; }

std::uint32_t StreamRelease(GpStream* stream) {
  if (stream == nullptr) return 0;
  std::uint32_t left = --stream->references;
  if (left == 0) {
    if (stream->deleteOnRelease) GlobalFreeBlock(stream->block);
    delete stream;
  }
  return left;
}

std::size_t StreamRead(GpStream* stream, void* data, std::size_t size) {
  if (stream == nullptr || stream->block == nullptr) return 0;
  const auto& bytes = stream->block->bytes;
  if (stream->position >= bytes.size()) return 0;
  std::size_t count = std::min(size, bytes.size() - stream->position);
  std::memcpy(data, bytes.data() + stream->position, count);
  stream->position += count;
  return count;
}

bool StreamWrite(GpStream* stream, const void* data, std::size_t size) {
  if (stream == nullptr || stream->block == nullptr) return false;
  auto& bytes = stream->block->bytes;
  try {
    // Bytes between the old end and a position sought past it become zeros: writing 3 bytes at
    // position 6 of a 4-byte block makes it 9 long, with bytes 4 and 5 zero.
    if (stream->position + size > bytes.size()) bytes.resize(stream->position + size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (size > 0) std::memcpy(bytes.data() + stream->position, data, size);
  stream->position += size;
  return true;
}

std::int64_t StreamSeek(GpStream* stream, std::int64_t offset, int origin) {
  if (stream == nullptr || stream->block == nullptr) return -1;
  std::int64_t base = origin == 0 ? 0
                      : origin == 1 ? static_cast<std::int64_t>(stream->position)
                      : origin == 2 ? static_cast<std::int64_t>(stream->block->bytes.size())
                                    : -1;
  // An unknown origin has base -1 and fails here, leaving the position unchanged. A position past
  // the end is accepted.
  if (base < 0 || base + offset < 0) return -1;
  stream->position = static_cast<std::size_t>(base + offset);
  return base + offset;
}

}  // namespace drelk
