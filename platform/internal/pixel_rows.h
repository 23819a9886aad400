#pragma once

// Only platform code includes this header: row access and row passes over
// screen-sized surfaces, shared by the blits and the shared surfaces.

#include <QImage>
#include <algorithm>

#include "platform/parallel_ranges.h"

namespace drelk {

// A row of pixels copied with the alpha byte set, as an RGB32 surface holds
// them. The rows must not overlap.
void CopyRowOpaque(QRgb* __restrict out, const QRgb* __restrict in, int count);

// Below about this many pixels a pass costs less than handing it out to other
// cores.
inline constexpr int kPixelsPerPart = 1 << 17;

// The least number of rows of `width` pixels worth a part of a pass.
inline int RowsPerPart(int width) { return std::max(1, kPixelsPerPart / std::max(width, 1)); }

// row(y) for the rows top..bottom, split over a few cores when there are
// enough pixels; the rows must be independent of each other.
template <typename Row>
void ForEachRow(int top, int bottom, int width, const Row& row) {
  ParallelRanges(top, bottom + 1, RowsPerPart(width), [&row](int begin, int end) {
    for (int y = begin; y < end; ++y) row(y);
  });
}

// The row pointers of a surface, taken once on the calling thread: QImage's
// own row access may detach and is not for several threads at once.
struct Rows {
  explicit Rows(QImage& image) : bits(image.bits()), stride(image.bytesPerLine()) {}
  explicit Rows(const QImage& image) : bits(const_cast<uchar*>(image.constBits())), stride(image.bytesPerLine()) {}
  QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits + y * stride); }
  uchar* bits;
  qsizetype stride;
};

}  // namespace drelk
