#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/memory_stream.h"

namespace drelk {

// A memory stream over a block of global memory, through which pictures are
// loaded from bytes and saved to bytes. Opened over bytes, the object owns
// the block; opened empty, the stream owns it; attached, the stream keeps it.
class HGlobalStream {
 public:
  HGlobalStream() = default;
  ~HGlobalStream();
  // A copy holds a stream of its own over a copy of the bytes, so each
  // releases only what it holds.
  HGlobalStream(const HGlobalStream& other);
  HGlobalStream& operator=(const HGlobalStream& other);

  void Destroy();
  std::unique_ptr<HGlobalStream> Copy() const;
  // Empty (fromBytes false) or over the first `size` bytes (default: all of
  // them). A size beyond the bytes opens nothing and returns null.
  GpStream* Open(const std::vector<std::uint8_t>& bytes = {}, bool fromBytes = false,
                 std::optional<std::size_t> size = std::nullopt);
  void Close();
  std::int32_t GetSize() const;
  GpStream* GetStream() const { return stream; }
  GpMemoryBlock* GetHandle() const { return memory; }
  // Takes over the caller's reference to `source`.
  bool Attach(GpStream* source);
  std::vector<std::uint8_t> GetBytes() const;

 private:
  GpMemoryBlock* memory = nullptr;
  mutable void* lockedAddress = nullptr;
  GpStream* stream = nullptr;
  bool ownsMemory = false;
};

}  // namespace drelk
