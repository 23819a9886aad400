/*
 * Holds a region as a painter path plus an infinite flag, and does set operations, bounds and hit
 * tests on the path in floating-point coordinates. The flag wins over the path: where an infinite
 * region needs a real shape, a large finite square stands in for it. Creating functions end in
 * Hand, which allocates the object and fills the caller's slot, and combining functions end in
 * Combine. Pixel results, meaning scans and GDI handles, come from RegionPixels, while Serialise
 * defines the bytes that GpCreateRegionRgnData reads back.
 */
#include "platform/gdiplus_region.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QPolygonF>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "platform/internal/gdi_objects.h"
#include "platform/internal/gdiplus_matrix_impl.h"
#include "platform/internal/gdiplus_path_impl.h"
#include "platform/internal/gdiplus_region_impl.h"
#include "platform/numeric.h"

namespace drelk {
namespace {

// Opens every serialised region. The reader refuses data that starts otherwise, so changing these
// bytes makes data saved earlier unreadable.
constexpr char kDataMagic[4] = {'D', 'R', 'G', 'N'};

QRectF InfiniteSquare() {
  return {kInfiniteRegionOrigin, kInfiniteRegionOrigin, kInfiniteRegionSize, kInfiniteRegionSize};
}

QPainterPath RectArea(double x, double y, double width, double height) {
  QPainterPath area;
  // A rectangle without width or height covers nothing.
  if (width > 0 && height > 0) area.addRect(x, y, width, height);
  return area;
}

// A path can have elements and still cover nothing, such as a lone line, so the box is checked
// too. The negated comparisons also count a NaN size as empty.
bool AreaIsEmpty(const QPainterPath& area) {
  if (area.isEmpty()) return true;
  const QRectF box = area.boundingRect();
  return !(box.width() > 0) || !(box.height() > 0);
}

// The nothrow form yields null when the object cannot be allocated, which Hand turns into
// kGpOutOfMemory. The caller owns the result and releases it with GpDeleteRegion.
GpRegion* NewRegion(GpRegion&& source) { return new (std::nothrow) GpRegion(std::move(source)); }

GpStatus Hand(GpRegion&& source, GpRegion** region) {
  *region = NewRegion(std::move(source));
  return *region ? kGpOk : kGpOutOfMemory;
}

// Computes region (mode) other and stores it in region. The result is built apart and moved in at
// the end, so a region may be combined with itself, and a bad mode leaves it unchanged.
GpStatus Combine(GpRegion* region, const QPainterPath& other_area, bool other_infinite, int mode) {
  if (!region || mode < 0 || mode > 5) return kGpInvalidParameter;
  GpRegion other{other_area, other_infinite};
  const QPainterPath a = RegionPainterPath(*region);
  const QPainterPath b = RegionPainterPath(other);
  // Starts finite and empty; a branch below that assigns nothing therefore yields the empty
  // region.
  GpRegion result;
  switch (mode) {
    case 0:
      result = other;
      break;
    case 1:
      if (region->infinite) {
        result = other;
      } else if (other.infinite) {
        result = *region;
      } else {
        result.area = a.intersected(b);
      }
      break;
    case 2:
      if (region->infinite || other.infinite) {
        result.infinite = true;
      } else {
        result.area = a.united(b);
      }
      break;
    case 3:
      // Two infinite regions cancel to empty. Otherwise the two differences are joined: spans
      // 0..10 and 5..15 leave 0..5 and 10..15. With one infinite operand the result is the square
      // with a hole, and it is no longer flagged infinite.
      if (!(region->infinite && other.infinite)) result.area = a.subtracted(b).united(b.subtracted(a));
      break;
    case 4:
      // Taking away an infinite region leaves nothing. An infinite region minus a finite one
      // becomes the finite square with that shape cut out.
      if (!other.infinite) result.area = a.subtracted(b);
      break;
    case 5:
      if (!region->infinite) result.area = b.subtracted(a);
      break;
  }
  *region = std::move(result);
  return kGpOk;
}

// Layout: four tag bytes, one flag byte (1 for infinite), then the path as QDataStream writes it.
// GpCreateRegionRgnData depends on these offsets.
QByteArray Serialise(const GpRegion& region) {
  QByteArray bytes(kDataMagic, sizeof kDataMagic);
  bytes.append(static_cast<char>(region.infinite ? 1 : 0));
  QByteArray area;
  QDataStream out(&area, QIODevice::WriteOnly);
  // Pins the stream format, so the bytes do not vary with the Qt version in use. The reader must
  // set the same version.
  out.setVersion(QDataStream::Qt_6_0);
  out << region.area;
  bytes.append(area);
  return bytes;
}

// Shared body of the two scan getters; convert turns each pixel rectangle into the caller's type.
// The incoming value of count is not read as a capacity, so rects must have room for the number
// GpGetRegionScansCount gives with the same matrix.
template <typename Rect, typename Convert>
GpStatus Scans(const GpRegion* region, Rect* rects, std::int32_t* count, const GpMatrix* matrix, Convert convert) {
  if (!region || !count) return kGpInvalidParameter;
  // The matrix is applied to a copy, so the caller's region stays as it was.
  GpRegion placed = *region;
  if (!placed.infinite) placed.area = MatrixTransformOrIdentity(matrix).map(placed.area);
  const QRegion pixels = RegionPixels(placed);
  const int n = static_cast<int>(pixels.rectCount());
  // Null rects are accepted only when there is nothing to write, in which case count becomes 0. On
  // failure count is left untouched.
  if (n > 0 && !rects) return kGpInvalidParameter;
  int i = 0;
  for (const QRect& r : pixels) rects[i++] = convert(r);
  *count = n;
  return kGpOk;
}

}  // namespace

QPainterPath RegionPainterPath(const GpRegion& region) {
  if (!region.infinite) return region.area;
  QPainterPath square;
  square.addRect(InfiniteSquare());
  return square;
}

// Converts the path to whole pixels; toPolygon rounds each vertex to the nearest integer, so
// fractional edges snap to the pixel grid.
QRegion RegionPixels(const GpRegion& region) {
  if (region.infinite) return QRegion(InfiniteSquare().toRect());
  // Non-overlapping contours after simplification: each one toggles its pixels.
  QRegion pixels;
  for (const QPolygonF& polygon : region.area.simplified().toSubpathPolygons()) {
    // Xor makes holes work: with an outer contour 0..10 and an inner one 3..6, pixels in 3..6 are
    // toggled twice and end up outside. A union would fill the hole.
    pixels = pixels.xored(QRegion(polygon.toPolygon(), Qt::OddEvenFill));
  }
  return pixels;
}

GpStatus GpCreateRegion(GpRegion** region) {
  if (!region) return kGpInvalidParameter;
  return Hand(GpRegion{QPainterPath(), true}, region);
}

// The slot is cleared before the rectangle is checked, so a failed call leaves null rather than a
// stale pointer.
GpStatus GpCreateRegionRect(const GpRectF* rect, GpRegion** region) {
  if (!region) return kGpInvalidParameter;
  *region = nullptr;
  if (!rect) return kGpInvalidParameter;
  return Hand(GpRegion{RectArea(rect->x, rect->y, rect->width, rect->height), false}, region);
}

GpStatus GpCreateRegionRectI(const GpRect* rect, GpRegion** region) {
  if (!region) return kGpInvalidParameter;
  *region = nullptr;
  if (!rect) return kGpInvalidParameter;
  return Hand(GpRegion{RectArea(rect->x, rect->y, rect->width, rect->height), false}, region);
}

GpStatus GpCreateRegionPath(const GpPath* path, GpRegion** region) {
  if (!region) return kGpInvalidParameter;
  *region = nullptr;
  if (!path) return kGpInvalidParameter;
  return Hand(GpRegion{ToPainterPath(*path), false}, region);
}

// Rebuilds a region from the layout of Serialise, leaving the slot null when the data is refused.
GpStatus GpCreateRegionRgnData(const std::uint8_t* data, int size, GpRegion** region) {
  if (!region) return kGpInvalidParameter;
  *region = nullptr;
  // The length test must come first: memcmp and data[4] need at least five bytes. A flag byte
  // above 1 is refused.
  if (!data || size < static_cast<int>(sizeof kDataMagic) + 1 ||
      std::memcmp(data, kDataMagic, sizeof kDataMagic) != 0 || data[4] > 1) {
    return kGpInvalidParameter;
  }
  GpRegion made;
  made.infinite = data[4] == 1;
  // Skips the four tag bytes and the flag byte; the remainder is the streamed path.
  const QByteArray area(reinterpret_cast<const char*>(data) + 5, size - 5);
  QDataStream in(area);
  in.setVersion(QDataStream::Qt_6_0);
  in >> made.area;
  // A path that is cut short leaves the stream in a failed state, so no region is made from it.
  if (in.status() != QDataStream::Ok) return kGpInvalidParameter;
  return Hand(std::move(made), region);
}

GpStatus GpCreateRegionHrgn(RegionHandle hrgn, GpRegion** region) {
  if (!region) return kGpInvalidParameter;
  *region = nullptr;
  const GdiRegionObject* gdi = LookupGdi<GdiRegionObject>(hrgn);
  if (!gdi) return kGpInvalidParameter;
  GpRegion made;
  // Rectangles of a QRegion do not overlap, so none of them cancels another under the path's
  // default odd-even fill.
  for (const QRect& r : gdi->region) made.area.addRect(r);
  return Hand(std::move(made), region);
}

GpStatus GpCloneRegion(const GpRegion* region, GpRegion** clone) {
  if (!clone) return kGpInvalidParameter;
  *clone = nullptr;
  if (!region) return kGpInvalidParameter;
  return Hand(GpRegion(*region), clone);
}

GpStatus GpDeleteRegion(GpRegion* region) {
  if (!region) return kGpInvalidParameter;
  delete region;
  return kGpOk;
}

GpStatus GpSetInfinite(GpRegion* region) {
  if (!region) return kGpInvalidParameter;
  *region = GpRegion{QPainterPath(), true};
  return kGpOk;
}

GpStatus GpSetEmpty(GpRegion* region) {
  if (!region) return kGpInvalidParameter;
  *region = GpRegion{};
  return kGpOk;
}

// Only the rectangle is checked here, since it is read before Combine validates the region and the
// mode.
GpStatus GpCombineRegionRect(GpRegion* region, const GpRectF* rect, int mode) {
  if (!rect) return kGpInvalidParameter;
  return Combine(region, RectArea(rect->x, rect->y, rect->width, rect->height), false, mode);
}

GpStatus GpCombineRegionRectI(GpRegion* region, const GpRect* rect, int mode) {
  if (!rect) return kGpInvalidParameter;
  return Combine(region, RectArea(rect->x, rect->y, rect->width, rect->height), false, mode);
}

GpStatus GpCombineRegionPath(GpRegion* region, const GpPath* path, int mode) {
  if (!path) return kGpInvalidParameter;
  return Combine(region, ToPainterPath(*path), false, mode);
}

GpStatus GpCombineRegionRegion(GpRegion* region, const GpRegion* other, int mode) {
  if (!other) return kGpInvalidParameter;
  return Combine(region, other->area, other->infinite, mode);
}

GpStatus GpTranslateRegion(GpRegion* region, float dx, float dy) {
  if (!region) return kGpInvalidParameter;
  // An infinite region has no edges to move, so the call succeeds without changing it.
  if (!region->infinite) region->area.translate(dx, dy);
  return kGpOk;
}

GpStatus GpTranslateRegionI(GpRegion* region, std::int32_t dx, std::int32_t dy) {
  return GpTranslateRegion(region, static_cast<float>(dx), static_cast<float>(dy));
}

// A null matrix is an error here, whereas the scan functions take it to mean no transform.
GpStatus GpTransformRegion(GpRegion* region, const GpMatrix* matrix) {
  if (!region || !matrix) return kGpInvalidParameter;
  if (!region->infinite) region->area = matrix->transform.map(region->area);
  return kGpOk;
}

// A region without area reports a rectangle of zeros, even if its path has elements placed
// elsewhere. The graphics must be present, but its settings do not affect the result.
GpStatus GpGetRegionBounds(const GpRegion* region, const GpGraphics* graphics, GpRectF* rect) {
  if (!region || !graphics || !rect) return kGpInvalidParameter;
  QRectF box;
  if (region->infinite) {
    box = InfiniteSquare();
  } else if (!AreaIsEmpty(region->area)) {
    box = region->area.boundingRect();
  }
  *rect = {static_cast<float>(box.x()), static_cast<float>(box.y()), static_cast<float>(box.width()),
           static_cast<float>(box.height())};
  return kGpOk;
}

// Rounds the near edges down and the far edges up, then derives the size from them. A box at x =
// 0.5 with width 1.25 ends at 1.75, so it gives left 0, right 2 and width 2; rounding the width
// alone could miss a pixel.
GpStatus GpGetRegionBoundsI(const GpRegion* region, const GpGraphics* graphics, GpRect* rect) {
  if (!rect) return kGpInvalidParameter;
  GpRectF box;
  const GpStatus status = GpGetRegionBounds(region, graphics, &box);
  if (status != kGpOk) return status;
  // Whole pixels that cover the area.
  const std::int32_t left = TruncateToInt32(std::floor(box.x));
  const std::int32_t top = TruncateToInt32(std::floor(box.y));
  // Adding in double avoids a float rounding step that could shift the edge before ceil.
  const std::int32_t right = TruncateToInt32(std::ceil(double(box.x) + box.width));
  const std::int32_t bottom = TruncateToInt32(std::ceil(double(box.y) + box.height));
  *rect = {left, top, right - left, bottom - top};
  return kGpOk;
}

// Serialises the whole region to measure it, so the size agrees with what GpGetRegionData writes
// as long as the region is not changed between the calls.
GpStatus GpGetRegionDataSize(const GpRegion* region, std::uint32_t* size) {
  if (!region || !size) return kGpInvalidParameter;
  *size = static_cast<std::uint32_t>(Serialise(*region).size());
  return kGpOk;
}

GpStatus GpGetRegionData(const GpRegion* region, std::uint8_t* buffer, std::uint32_t buffer_size,
                         std::uint32_t* size_filled) {
  if (!region || !buffer) return kGpInvalidParameter;
  const QByteArray bytes = Serialise(*region);
  // Refused before anything is copied; neither the buffer nor size_filled is written.
  if (buffer_size < static_cast<std::uint32_t>(bytes.size())) return kGpInsufficientBuffer;
  std::memcpy(buffer, bytes.constData(), bytes.size());
  if (size_filled) *size_filled = static_cast<std::uint32_t>(bytes.size());
  return kGpOk;
}

GpStatus GpGetRegionHRgn(const GpRegion* region, const GpGraphics*, RegionHandle* hrgn) {
  if (!region || !hrgn) return kGpInvalidParameter;
  *hrgn = 0;
  // The status tells the two zero handles apart: kGpOk means infinite, kGpOutOfMemory means no
  // handle could be made. An empty region goes on to request a real handle.
  if (region->infinite) return kGpOk;
  auto gdi = std::make_unique<GdiRegionObject>();
  gdi->region = RegionPixels(*region);
  *hrgn = AddGdiObject(std::move(gdi));
  return *hrgn ? kGpOk : kGpOutOfMemory;
}

GpStatus GpIsEmptyRegion(const GpRegion* region, const GpGraphics* graphics, bool* result) {
  if (!region || !graphics || !result) return kGpInvalidParameter;
  *result = !region->infinite && AreaIsEmpty(region->area);
  return kGpOk;
}

GpStatus GpIsInfiniteRegion(const GpRegion* region, const GpGraphics* graphics, bool* result) {
  if (!region || !graphics || !result) return kGpInvalidParameter;
  *result = region->infinite;
  return kGpOk;
}

// Finite regions are equal when neither has area left after the other is subtracted, so the paths
// may be built differently and leftover lines do not count. If either is infinite, only the flags
// are compared.
GpStatus GpIsEqualRegion(const GpRegion* region, const GpRegion* other, const GpGraphics* graphics,
                         bool* result) {
  if (!region || !other || !graphics || !result) return kGpInvalidParameter;
  if (region->infinite || other->infinite) {
    *result = region->infinite == other->infinite;
  } else {
    *result = AreaIsEmpty(region->area.subtracted(other->area)) && AreaIsEmpty(other->area.subtracted(region->area));
  }
  return kGpOk;
}

GpStatus GpIsVisibleRegionPoint(const GpRegion* region, float x, float y, const GpGraphics*, bool* result) {
  if (!region || !result) return kGpInvalidParameter;
  *result = RegionPainterPath(*region).contains(QPointF(x, y));
  return kGpOk;
}

GpStatus GpIsVisibleRegionPointI(const GpRegion* region, std::int32_t x, std::int32_t y,
                                 const GpGraphics* graphics, bool* result) {
  return GpIsVisibleRegionPoint(region, static_cast<float>(x), static_cast<float>(y), graphics, result);
}

GpStatus GpIsVisibleRegionRect(const GpRegion* region, float x, float y, float width, float height,
                               const GpGraphics*, bool* result) {
  if (!region || !result) return kGpInvalidParameter;
  // An empty rectangle is never visible. Sharing an edge is not enough either: a region 0..10 and
  // a rectangle starting at x = 10 meet in a line without area.
  const QPainterPath rect = RectArea(x, y, width, height);
  *result = !AreaIsEmpty(rect) && !AreaIsEmpty(RegionPainterPath(*region).intersected(rect));
  return kGpOk;
}

GpStatus GpIsVisibleRegionRectI(const GpRegion* region, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, const GpGraphics* graphics, bool* result) {
  return GpIsVisibleRegionRect(region, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                               static_cast<float>(height), graphics, result);
}

// Repeats the transform and pixel steps of Scans so that the count matches the rectangles written;
// change both together.
GpStatus GpGetRegionScansCount(const GpRegion* region, std::uint32_t* count, const GpMatrix* matrix) {
  if (!region || !count) return kGpInvalidParameter;
  GpRegion placed = *region;
  if (!placed.infinite) placed.area = MatrixTransformOrIdentity(matrix).map(placed.area);
  *count = static_cast<std::uint32_t>(RegionPixels(placed).rectCount());
  return kGpOk;
}

GpStatus GpGetRegionScans(const GpRegion* region, GpRectF* rects, std::int32_t* count, const GpMatrix* matrix) {
  return Scans(region, rects, count, matrix, [](const QRect& r) {
    return GpRectF{static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                   static_cast<float>(r.height())};
  });
}

GpStatus GpGetRegionScansI(const GpRegion* region, GpRect* rects, std::int32_t* count, const GpMatrix* matrix) {
  return Scans(region, rects, count, matrix, [](const QRect& r) { return GpRect{r.x(), r.y(), r.width(), r.height()}; });
}

}  // namespace drelk
