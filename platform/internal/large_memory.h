#pragma once

// Memory for buffers of many megabytes (decoded pictures, a picture file read
// whole): mapped on its own, aligned to and advised as huge pages. Every
// fresh page costs the process a fault, and a scan of hundreds of megabytes
// in ordinary pages takes a hundred thousand of them, more time than the
// decode itself; in huge pages it takes a few hundred.

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace drelk {

// A block of `bytes` (uninitialised), or nullptr when the system gives none.
// Release it with ReleaseLargeMemory and the same size.
void* AcquireLargeMemory(std::size_t bytes);
void ReleaseLargeMemory(void* block, std::size_t bytes);

// A width x height picture in a 32-bit format, its rows uninitialised; large
// ones in large memory, released with the last image that shares them. Null
// when it cannot be allocated.
QImage NewPicturePixels(int width, int height, QImage::Format format);

// A buffer of bytes in large memory, released with the object.
class LargeBuffer {
 public:
  LargeBuffer() = default;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer() { Release(); }
  // Makes room for `bytes` (the old content is dropped); false when none.
  bool Allocate(std::size_t bytes);
  void Release();
  std::uint8_t* data() { return static_cast<std::uint8_t*>(block_); }
  std::size_t size() const { return size_; }

 private:
  void* block_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace drelk
