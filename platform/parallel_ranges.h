#pragma once

#include <functional>

// Screen-sized pixel passes and long read-only walks split over a few cores.
namespace drelk {

// Splits [first, last) into up to ParallelParts() contiguous parts of at
// least minPart items each and runs body(begin, end) once per part: one part
// on the calling thread, the others on pooled threads at the same time.
// Returns when every part is done; an exception thrown by a part is thrown
// again here once all parts have ended. The parts run concurrently, so they
// must write disjoint data. A call made while the pool is busy (from inside a
// body, or from another thread) runs its parts one after the other on its
// own thread, so nothing ever waits for the pool.
void ParallelRanges(int first, int last, int minPart, const std::function<void(int, int)>& body);

// How many parts a call may be split into: the pool's threads and the caller.
int ParallelParts();

}  // namespace drelk
