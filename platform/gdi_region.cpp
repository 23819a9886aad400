/*
 * Builds, combines, queries and paints GDI-style regions on top of QRegion. The creating functions
 * turn corners or points into a QRegion and store it in an object behind a handle, answering 0
 * when they refuse their arguments. The other functions look the handle up again and work on that
 * shared object, so a change made through a handle shows to later calls using it. Filling, framing
 * and inverting work out an area and hand it to one painting loop, which clips it to the DC and
 * writes the surface's pixels directly.
 */
#include <QPainterPath>
#include <QPolygon>
#include <initializer_list>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_objects.h"

namespace drelk {

namespace {

// Moves the new object into the GDI table, so from here on the region is reached through the
// returned handle.
RegionHandle AddRegion(const QRegion& region) {
  auto object = std::make_unique<GdiRegionObject>();
  object->region = region;
  return AddGdiObject(std::move(object));
}

// An empty region must be tested first, because its rectangle count is not 1 and it would
// otherwise be reported as complex.
int TypeOf(const QRegion& region) {
  if (region.isEmpty()) return kNullRegion;
  return region.rectCount() == 1 ? kSimpleRegion : kComplexRegion;
}

// Accepts the corners in either order and treats the larger ones as exclusive. Left 10 and right 4
// give l = 4 and width 6, which covers pixels 4 to 9. Equal edges give an empty box.
QRect BoxRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const int l = std::min(left, right);
  const int t = std::min(top, bottom);
  return QRect(l, t, std::max(left, right) - l, std::max(top, bottom) - t);
}

// Region coordinates are 28-bit signed numbers, as GDI's are.
bool InRange(std::initializer_list<std::int32_t> values) {
  for (std::int32_t v : values) {
    // The accepted range is -134217728 to 134217727. Two such values differ by less than 2^28, so
    // the widths BoxRect computes from them fit in an int.
    if (v < -(1 << 27) || v >= (1 << 27)) return false;
  }
  return true;
}

QRegion PathRegion(const QPainterPath& path, Qt::FillRule rule) {
  QRegion region;
  // toFillPolygons puts subpaths with overlapping bounds into one polygon, so a hole stays with
  // its outline and the fill rule can cut it out. Separate polygons are then simply united.
  // toPolygon rounds the points to whole pixels.
  for (const QPolygonF& polygon : path.toFillPolygons()) region |= QRegion(polygon.toPolygon(), rule);
  return region;
}

}  // namespace

RegionHandle CreateRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (!InRange({left, top, right, bottom})) return 0;
  return AddRegion(QRegion(BoxRect(left, top, right, bottom)));
}

RegionHandle CreateEllipticRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (!InRange({left, top, right, bottom})) return 0;
  const QRect box = BoxRect(left, top, right, bottom);
  // A box without area still yields a valid handle to an empty region; 0 is kept for refused
  // coordinates.
  return AddRegion(box.isEmpty() ? QRegion() : QRegion(box, QRegion::Ellipse));
}

RegionHandle CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t cornerWidth, std::int32_t cornerHeight) {
  if (!InRange({left, top, right, bottom})) return 0;
  const QRect box = BoxRect(left, top, right, bottom);
  if (box.isEmpty()) return AddRegion(QRegion());
  QPainterPath path;
  // The corner arguments are the full width and height of the corner ellipse, while Qt wants
  // radii. A corner 5 wide gives 2.5, so the division must not be done in integers. Negative sizes
  // count as positive.
  path.addRoundedRect(QRectF(box), std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
  return AddRegion(PathRegion(path, Qt::WindingFill));
}

RegionHandle CreatePolygonRgn(const PixelPoint* points, std::int32_t count, int fillMode) {
  if (points == nullptr || count < 2 || (fillMode != kAlternate && fillMode != kWinding)) return 0;
  QPolygon polygon;
  for (std::int32_t i = 0; i < count; ++i) {
    // Leaving in the middle of the loop costs nothing, as no GDI object exists until AddRegion.
    if (!InRange({points[i].x, points[i].y})) return 0;
    polygon << QPoint(points[i].x, points[i].y);
  }
  return AddRegion(QRegion(polygon, fillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill));
}

RegionHandle CreatePolyPolygonRgn(const PixelPoint* points, const std::int32_t* counts, std::int32_t polygons,
                                  int fillMode) {
  if (points == nullptr || counts == nullptr || polygons < 1 || (fillMode != kAlternate && fillMode != kWinding)) {
    return 0;
  }
  QPainterPath path;
  path.setFillRule(fillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  // Runs on through the whole point array across the polygons. With counts {4, 3} the second
  // polygon reads points[4] to points[6], so the array must hold as many points as the counts add
  // up to.
  std::int32_t at = 0;
  for (std::int32_t p = 0; p < polygons; ++p) {
    if (counts[p] < 2) return 0;
    QPolygonF polygon;
    for (std::int32_t i = 0; i < counts[p]; ++i, ++at) polygon << QPointF(points[at].x, points[at].y);
    // Repeats the first point to close the outline.
    polygon << polygon.first();
    path.addPolygon(polygon);
  }
  // PathRegion takes the rule as an argument because the polygons it gets from the path carry
  // none.
  return AddRegion(PathRegion(path, fillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill));
}

// The target must already exist and is overwritten. It may also be one of the sources, since the
// result is complete before it is assigned.
int CombineRgn(RegionHandle targetHandle, RegionHandle a, RegionHandle b, int mode) {
  auto* target = LookupGdi<GdiRegionObject>(targetHandle);
  auto* first = LookupGdi<GdiRegionObject>(a);
  if (target == nullptr || first == nullptr || mode < kRgnAnd || mode > kRgnCopy) return kRegionError;
  // Copying is settled before b is looked up, so b may be an invalid handle in this mode.
  if (mode == kRgnCopy) {
    target->region = first->region;
    return TypeOf(target->region);
  }
  auto* second = LookupGdi<GdiRegionObject>(b);
  if (second == nullptr) return kRegionError;
  switch (mode) {
    case kRgnAnd: target->region = first->region & second->region; break;
    case kRgnOr: target->region = first->region | second->region; break;
    case kRgnXor: target->region = first->region ^ second->region; break;
    // The range check above leaves just the difference for this case, and its order matters:
    // columns 0 to 9 minus 5 to 14 leave 0 to 4, the reverse 10 to 14.
    default: target->region = first->region - second->region; break;
  }
  return TypeOf(target->region);
}

bool EqualRgn(RegionHandle a, RegionHandle b) {
  auto* first = LookupGdi<GdiRegionObject>(a);
  auto* second = LookupGdi<GdiRegionObject>(b);
  // An invalid handle equals nothing, not even itself.
  return first != nullptr && second != nullptr && first->region == second->region;
}

int OffsetRgn(RegionHandle handle, std::int32_t dx, std::int32_t dy) {
  auto* region = LookupGdi<GdiRegionObject>(handle);
  if (region == nullptr) return kRegionError;
  region->region.translate(dx, dy);
  return TypeOf(region->region);
}

bool PtInRegion(RegionHandle handle, std::int32_t x, std::int32_t y) {
  auto* region = LookupGdi<GdiRegionObject>(handle);
  return region != nullptr && region->region.contains(QPoint(x, y));
}

bool RectInRegion(RegionHandle handle, const PixelRect& rect) {
  auto* region = LookupGdi<GdiRegionObject>(handle);
  if (region == nullptr) return false;
  const QRect box = BoxRect(rect.left, rect.top, rect.right, rect.bottom);
  // One shared pixel is enough. The right and bottom edges are exclusive, so a rectangle ending at
  // x = 10 does not touch a region starting there.
  return !box.isEmpty() && region->region.intersects(box);
}

int GetRgnBox(RegionHandle handle, PixelRect& box) {
  auto* region = LookupGdi<GdiRegionObject>(handle);
  // Cleared before the handle is checked, so the caller gets a zero rectangle on error and for an
  // empty region.
  box = PixelRect{};
  if (region == nullptr) return kRegionError;
  if (region->region.isEmpty()) return kNullRegion;
  const QRect bounds = region->region.boundingRect();
  // QRect's right and bottom name the last pixel inside, PixelRect's the first one outside. A
  // region made from (2, 3, 10, 8) has bounds ending at 9 and 7 and is reported as (2, 3, 10, 8)
  // again.
  box = PixelRect{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
  return TypeOf(region->region);
}

namespace {

// The brush may be null when invert is true, as that branch does not read it. Success means the DC
// has a surface, even if clipping leaves nothing to paint.
bool PaintRegion(DcHandle handle, const QRegion& region, const GdiBrushObject* brush, bool invert) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return false;
  QImage* surface = SurfaceOf(*dc);
  if (surface == nullptr) return false;
  const QRegion area = DrawableRegion(*dc, *surface) & region;
  for (const QRect& rect : area) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      // Pixels are written as 32-bit values without bounds checks, so the area has to lie within
      // the surface.
      auto* line = reinterpret_cast<QRgb*>(surface->scanLine(y));
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if (invert) {
          // Flips the three colour bytes and leaves the top byte alone: 0xFF102030 becomes
          // 0xFFEFDFCF, and a second pass restores it.
          line[x] ^= 0x00FFFFFFu;
        } else {
          QRgb colour;
          // When BrushPixel returns false the pixel keeps its old value.
          if (BrushPixel(*brush, *dc, x, y, colour)) line[x] = colour | 0xFF000000u;
        }
      }
    }
  }
  MarkChanged(*dc, area.boundingRect());
  return true;
}

}  // namespace

bool FillRgn(DcHandle dc, RegionHandle regionHandle, BrushHandle brushHandle) {
  auto* region = LookupGdi<GdiRegionObject>(regionHandle);
  auto* brush = LookupGdi<GdiBrushObject>(brushHandle);
  if (region == nullptr || brush == nullptr) return false;
  return PaintRegion(dc, region->region, brush, false);
}

bool FrameRgn(DcHandle dc, RegionHandle regionHandle, BrushHandle brushHandle, std::int32_t width,
              std::int32_t height) {
  auto* region = LookupGdi<GdiRegionObject>(regionHandle);
  auto* brush = LookupGdi<GdiBrushObject>(brushHandle);
  if (region == nullptr || brush == nullptr || width < 0 || height < 0) return false;
  // The frame is what is left of the region when its inside (the pixels whose
  // neighbours `width` across and `height` down are in it too) is taken away.
  const QRegion& whole = region->region;
  // For a square covering 0 to 9 and a width of 2, the shifted copies cover 2 to 11 and -2 to 7,
  // which leaves 2 to 7 as the inside and a border two pixels thick. With width and height both 0
  // the inside equals the whole and nothing is painted.
  const QRegion inside = whole & whole.translated(width, 0) & whole.translated(-width, 0) &
                         whole.translated(0, height) & whole.translated(0, -height);
  return PaintRegion(dc, whole - inside, brush, false);
}

bool InvertRgn(DcHandle dc, RegionHandle regionHandle) {
  auto* region = LookupGdi<GdiRegionObject>(regionHandle);
  if (region == nullptr) return false;
  return PaintRegion(dc, region->region, nullptr, true);
}

int GetWindowRgn(WindowHandle, RegionHandle) { return kRegionError; }

int SetWindowRgn(WindowHandle, RegionHandle, bool) { return 0; }

}  // namespace drelk
