#pragma once

// Blocks of global memory and the memory streams over them, as the picture
// functions read from and write to. A stream grows its block as it is written.

#include <cstddef>
#include <cstdint>

namespace drelk {

struct GpMemoryBlock;
struct GpStream;

inline constexpr std::uint32_t kGmemMoveable = 0x0002;
inline constexpr std::uint32_t kGmemZeroInit = 0x0040;

// nullptr when the block cannot be had.
GpMemoryBlock* GlobalAllocBlock(std::uint32_t flags, std::size_t size);
// Frees the block; nullptr on success, the block itself on failure.
GpMemoryBlock* GlobalFreeBlock(GpMemoryBlock* block);
// The block's bytes stay at the returned address while it is locked.
void* GlobalLockBlock(GpMemoryBlock* block);
bool GlobalUnlockBlock(GpMemoryBlock* block);
std::size_t GlobalSizeOfBlock(const GpMemoryBlock* block);

// A stream over a block (nullptr: a new empty block). With delete_on_release
// the stream frees the block when its last reference goes. 0 on success.
int CreateStreamOnBlock(GpMemoryBlock* block, bool delete_on_release, GpStream** stream);
// 0 when a block stands behind the stream.
int GetBlockFromStream(GpStream* stream, GpMemoryBlock** block);
std::uint32_t StreamAddRef(GpStream* stream);
std::uint32_t StreamRelease(GpStream* stream);
// Reads up to `size` bytes from the stream's position; returns how many.
std::size_t StreamRead(GpStream* stream, void* data, std::size_t size);
// Writes at the stream's position, growing the block; false when it cannot grow.
bool StreamWrite(GpStream* stream, const void* data, std::size_t size);
// origin 0 start, 1 current, 2 end; returns the new position, -1 when invalid.
std::int64_t StreamSeek(GpStream* stream, std::int64_t offset, int origin);

}  // namespace drelk
