/*
 * Keeps a stream and the memory block beneath it together and settles who frees the block. Open
 * and Attach both begin with Close, so an object holds at most one stream at a time. ownsMemory
 * records whether Close must free the block itself or leave that to the stream. Copies are made by
 * reading the bytes out with GetBytes and opening a new stream over them.
 */
#include "graphics/hglobal_stream.h"

#include <cstring>

namespace drelk {

HGlobalStream::~HGlobalStream() { Destroy(); }

HGlobalStream::HGlobalStream(const HGlobalStream& other) {
  if (other.stream != nullptr) Open(other.GetBytes(), true);
}

HGlobalStream& HGlobalStream::operator=(const HGlobalStream& other) {
  // Assigning an object to itself must not reach Close, which would release the stream and handle
  // that callers may still be using.
  if (this != &other) {
    std::vector<std::uint8_t> bytes = other.GetBytes();
    bool open = other.stream != nullptr;
    Close();
    if (open) Open(bytes, true);
  }
  return *this;
}

void HGlobalStream::Destroy() { Close(); }

std::unique_ptr<HGlobalStream> HGlobalStream::Copy() const { return std::make_unique<HGlobalStream>(*this); }

GpStream* HGlobalStream::Open(const std::vector<std::uint8_t>& bytes, bool fromBytes,
                              std::optional<std::size_t> size) {
  Close();
  if (!fromBytes) {
    memory = GlobalAllocBlock(kGmemMoveable, 0);
    if (memory == nullptr) return nullptr;
    // Passing true hands the block to the stream, so ownsMemory stays false and Close won't free
    // it a second time. Without a stream nobody else would free it, so that happens here.
    if (CreateStreamOnBlock(memory, true, &stream) != 0) {
      GlobalFreeBlock(memory);
      memory = nullptr;
      stream = nullptr;
    }
    ownsMemory = false;
    return stream;
  }
  std::size_t count = size.value_or(bytes.size());
  // Copying more than was given would read past the caller's bytes.
  if (count > bytes.size()) return nullptr;
  memory = GlobalAllocBlock(kGmemZeroInit, count);
  if (memory == nullptr) return nullptr;
  ownsMemory = true;
  lockedAddress = GlobalLockBlock(memory);
  // If this fails the block stays owned, and the next Close frees it.
  if (CreateStreamOnBlock(memory, false, &stream) != 0) stream = nullptr;
  if (count > 0 && lockedAddress != nullptr) std::memcpy(lockedAddress, bytes.data(), count);
  GlobalUnlockBlock(memory);
  return stream;
}

void HGlobalStream::Close() {
  // The stream goes first because it still refers to the block. Clearing the fields makes a
  // repeated Close harmless, which Open and the destructor rely on.
  if (stream != nullptr) StreamRelease(stream);
  if (ownsMemory && memory != nullptr) GlobalFreeBlock(memory);
  stream = nullptr;
  memory = nullptr;
  ownsMemory = false;
}

std::int32_t HGlobalStream::GetSize() const {
  lockedAddress = GlobalLockBlock(memory);
  auto size = static_cast<std::int32_t>(GlobalSizeOfBlock(memory));
  GlobalUnlockBlock(memory);
  return size;
}

bool HGlobalStream::Attach(GpStream* source) {
  Close();
  stream = source;
  GpMemoryBlock* block = nullptr;
  // A stream with no block to be found is still kept, and Close releases it; only the return value
  // tells the caller.
  if (source != nullptr && GetBlockFromStream(source, &block) == 0) memory = block;
  ownsMemory = false;
  return memory != nullptr;
}

std::vector<std::uint8_t> HGlobalStream::GetBytes() const {
  lockedAddress = GlobalLockBlock(memory);
  std::size_t size = GlobalSizeOfBlock(memory);
  std::vector<std::uint8_t> bytes;
  if (lockedAddress != nullptr && size > 0) {
    const auto* first = static_cast<const std::uint8_t*>(lockedAddress);
    bytes.assign(first, first + size);
  }
  GlobalUnlockBlock(memory);
  return bytes;
}

}  // namespace drelk
