/*
 * Holds the state of a graphics object and applies it to drawing and queries. World transform,
 * page unit, page scale and pixel offset combine into one device transform, which leads from the
 * caller's coordinates to pixels; GraphicsPainter loads it into a QPainter together with the clip
 * and the quality modes. The clip is kept in device pixels: areas are mapped when they are set and
 * mapped back when they are asked for. Saving and containers push copies of the whole state onto
 * one stack, and restoring cuts that stack back.
 */
#include <cmath>

#include "platform/gdiplus_graphics.h"
#include "platform/gdiplus_graphics_dc.h"
#include "platform/internal/gdi_device.h"
#include "platform/internal/gdiplus_graphics_impl.h"
#include "platform/internal/gdiplus_matrix_impl.h"
#include "platform/internal/gdiplus_path_impl.h"
#include "platform/internal/gdiplus_region_impl.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// At 96 dpi, a unit of 1/72 inch is 1.33 pixels, 1/300 inch is 0.32 and a millimetre is 3.78.
double UnitPixels(std::int32_t unit, double dpi) {
  switch (unit) {
    case 3: return dpi / 72.0;
    case 4: return dpi;
    case 5: return dpi / 300.0;
    case 6: return dpi / 25.4;
    default: return 1.0;  // world, display and pixel
  }
}

// Stands in for an absent clip where a real shape is needed to cut or join. It is a very large but
// finite rectangle.
QPainterPath Everything() {
  QPainterPath path;
  path.addRect(QRectF(kInfiniteRegionOrigin, kInfiniteRegionOrigin, kInfiniteRegionSize, kInfiniteRegionSize));
  return path;
}

// CombineClip handles mode 5 in its default branch, so a mode that skipped this check would be
// treated as 5.
bool ValidCombine(std::int32_t mode) { return mode >= 0 && mode <= 5; }

// Combines the clip with an area in device pixels.
void CombineClip(GpGraphics& g, const QPainterPath& area, std::int32_t mode) {
  // No clip means that nothing is hidden, so it enters the combination as the whole plane rather
  // than as an empty path.
  QPainterPath current = g.state.clip ? *g.state.clip : Everything();
  QPainterPath result;
  // Along one axis, with a current clip of 0 to 10 and an area of 5 to 15: mode 0 gives 5 to 15,
  // mode 1 gives 5 to 10, mode 2 gives 0 to 15, mode 3 gives 0 to 5 and 10 to 15, mode 4 gives 0
  // to 5, and mode 5 gives 10 to 15.
  switch (mode) {
    case 0: result = area; break;
    case 1: result = current.intersected(area); break;
    case 2: result = current.united(area); break;
    case 3: result = current.united(area).subtracted(current.intersected(area)); break;
    case 4: result = current.subtracted(area); break;
    default: result = area.subtracted(current); break;
  }
  // The clip is now set even when the result is empty. An empty clip hides everything, an absent
  // one nothing, so the two must not be confused.
  g.state.clip = result;
}

GpStatus Combine(GpGraphics* g, const QTransform& op, std::int32_t order) {
  if (g == nullptr || (order != 0 && order != 1)) return kGpInvalidParameter;
  // Order 0 applies the new step before the existing transform, order 1 after it. With a world
  // that doubles and a step that moves by 10, x = 1 becomes (1 + 10) * 2 = 22 in order 0 and 1 * 2
  // + 10 = 12 in order 1.
  g->state.world = order == 0 ? op * g->state.world : g->state.world * op;
  return kGpOk;
}

// The result is in device pixels and uses the bounding box of the clip, not its exact shape.
// Without a surface it is empty, so nothing counts as visible.
QRectF VisibleArea(const GpGraphics& g) {
  QImage* surface = SurfaceOf(g);
  QRectF bounds = surface ? QRectF(surface->rect()) : QRectF();
  if (g.state.clip) bounds = bounds.intersected(g.state.clip->boundingRect());
  return bounds;
}

// Device pixels back to world coordinates; false when the transform cannot be undone.
bool ToWorld(const GpGraphics& g, const QRectF& device, QRectF* world) {
  // The world rectangle is left unwritten on failure. Under rotation the result is the upright box
  // around the mapped rectangle, which can be larger than the area itself.
  bool invertible = false;
  QTransform inverse = DeviceTransform(g).inverted(&invertible);
  if (!invertible) return false;
  *world = inverse.mapRect(device);
  return true;
}

// The edges are rounded outwards and the size is taken from the rounded edges, so the result
// covers the whole rectangle: 1.2 to 3.7 becomes left 1 and width 3, where rounding the size of
// 2.5 by itself could miss the end.
GpRect RoundOut(const QRectF& r) {
  int left = TruncateToInt32(std::floor(r.left()));
  int top = TruncateToInt32(std::floor(r.top()));
  int right = TruncateToInt32(std::ceil(r.right()));
  int bottom = TruncateToInt32(std::ceil(r.bottom()));
  return GpRect{left, top, right - left, bottom - top};
}

// Tests the bounding box of the mapped area against what can be seen. An area whose box is empty
// is widened by half a pixel to the right and downwards, so that a flat area still has some extent
// to test.
GpStatus VisibleQuery(GpGraphics* g, const QPainterPath& world_area, std::int32_t* result) {
  if (g == nullptr || result == nullptr) return kGpInvalidParameter;
  QPainterPath device = DeviceTransform(*g).map(world_area);
  QPainterPath visible;
  visible.addRect(VisibleArea(*g));
  // VisibleArea allowed for the bounding box of the clip only; here its exact shape is cut out.
  if (g->state.clip) visible = visible.intersected(*g->state.clip);
  *result = visible.intersects(device.boundingRect().isEmpty() ? device.boundingRect().adjusted(0, 0, 0.5, 0.5)
                                                                : device.boundingRect())
                ? 1
                : 0;
  return kGpOk;
}

// The pointer to member picks the state field, and the predicate says which values it may hold. A
// refused value leaves the old one in force.
template <typename T>
GpStatus SetMode(GpGraphics* g, std::int32_t GpGraphicsState::*field, std::int32_t value, T valid) {
  if (g == nullptr || !valid(value)) return kGpInvalidParameter;
  g->state.*field = value;
  return kGpOk;
}

GpStatus GetMode(GpGraphics* g, std::int32_t GpGraphicsState::*field, std::int32_t* value) {
  if (g == nullptr || value == nullptr) return kGpInvalidParameter;
  *value = g->state.*field;
  return kGpOk;
}

}  // namespace

// With unit 3 at 96 dpi and a page scale of 2, one page unit is 1.33 * 2 = 2.67 pixels. The image
// drawing code divides by this result, so it must not be zero; GpSetPageScale refuses scales that
// would make it so.
double PixelsPerPageUnit(const GpGraphics& g) {
  return UnitPixels(g.state.pageUnit, g.dpiX) * g.state.pageScale;
}

QTransform DeviceTransform(const GpGraphics& g) {
  double scale = PixelsPerPageUnit(g);
  // World first, then page. With a world shift of 10 and 1.33 pixels per unit, x = 5 goes to 15
  // and then to pixel 20; a half-pixel offset mode would make that 19.5.
  QTransform device = g.state.world * QTransform::fromScale(scale, scale);
  // The half-pixel offset modes put pixel centres at the half coordinates.
  if (g.state.pixelOffsetMode == 2 || g.state.pixelOffsetMode == 4) device *= QTransform::fromTranslate(-0.5, -0.5);
  return device;
}

// A picture takes precedence over a DC. The surface of a DC is looked up on each call instead of
// being stored. The result is null when the graphics has neither.
QImage* SurfaceOf(const GpGraphics& g) {
  if (g.image != nullptr) return g.image;
  return g.dc != 0 ? SurfaceOfDc(g.dc) : nullptr;
}

// On failure the painter simply stays inactive, and users have to ask active() before drawing. The
// graphics is held by reference and must outlive this object, whose destructor reads it again.
GraphicsPainter::GraphicsPainter(GpGraphics& graphics) : graphics_(graphics) {
  QImage* surface = SurfaceOf(graphics);
  if (surface == nullptr || surface->isNull() || !painter_.begin(surface)) return;
  const GpGraphicsState& s = graphics.state;
  // Smoothing modes 2, 4 and 5 turn antialiasing on; 0, 1 and 3 leave it off.
  bool smooth = s.smoothingMode == 2 || s.smoothingMode == 4 || s.smoothingMode == 5;
  painter_.setRenderHint(QPainter::Antialiasing, smooth);
  painter_.setRenderHint(QPainter::TextAntialiasing, s.textRenderingHint >= 3);
  // Mode 5 alone turns smoothing off, and this is the hint by which the image drawing decides
  // whether to sample pixels itself.
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, s.interpolationMode != 5);
  painter_.setCompositionMode(s.compositingMode == 1 ? QPainter::CompositionMode_Source
                                                     : QPainter::CompositionMode_SourceOver);
  // The clip must be set before the transform. QPainter reads a clip path in its current
  // coordinates, and the stored clip is in device pixels already; after the next line it would be
  // transformed twice.
  if (s.clip) painter_.setClipPath(*s.clip);
  painter_.setTransform(DeviceTransform(graphics));
}

GraphicsPainter::~GraphicsPainter() {
  // If painting never began, nothing was drawn and there is no change to report.
  if (!painter_.isActive()) return;
  // The device has to be fetched before end(), after which the painter no longer has one.
  QImage* surface = static_cast<QImage*>(painter_.device());
  painter_.end();
  // The whole surface is reported as changed, however little was drawn. Graphics over a picture
  // have no DC to tell.
  if (graphics_.dc != 0) MarkDcChanged(graphics_.dc, surface->rect());
}

// The caller owns the new object and gives it back through GpDeleteGraphics. A handle that is not
// a DC is reported as out of memory, and the output pointer is then not written.
GpStatus GpCreateFromHdc(DcHandle dc, GpGraphics** graphics) {
  if (graphics == nullptr || !IsDc(dc)) return kGpOutOfMemory;
  *graphics = new GpGraphics;
  (*graphics)->dc = dc;
  return kGpOk;
}

GpStatus GpDeleteGraphics(GpGraphics* graphics) {
  if (graphics == nullptr) return kGpInvalidParameter;
  // A DC still handed out is deleted only if GpGetDc made it for a picture; otherwise it is the DC
  // the graphics was created over, which is not deleted here.
  if (graphics->handedOutDc != 0 && graphics->image != nullptr) DeleteDc(graphics->handedOutDc);
  delete graphics;
  return kGpOk;
}

GpStatus GpGetDc(GpGraphics* graphics, DcHandle* dc) {
  if (graphics == nullptr || dc == nullptr) return kGpInvalidParameter;
  // One DC can be out at a time; a second request fails until GpReleaseDc has cleared the first.
  if (graphics->handedOutDc != 0) return kGpObjectBusy;
  // A graphics over a DC hands out that DC; one over a picture a DC of its own.
  graphics->handedOutDc = graphics->dc != 0 ? graphics->dc : CreateDcForImage(graphics->image);
  // After a failure the field is still 0, so the graphics does not count as busy and the call can
  // be repeated.
  if (graphics->handedOutDc == 0) return kGpOutOfMemory;
  *dc = graphics->handedOutDc;
  return kGpOk;
}

GpStatus GpReleaseDc(GpGraphics* graphics, DcHandle dc) {
  // Only the very handle that GpGetDc gave out is accepted, so releasing twice fails the second
  // time.
  if (graphics == nullptr || dc == 0 || dc != graphics->handedOutDc) return kGpInvalidParameter;
  // Without a DC of its own, the graphics had one created in GpGetDc, and that one ends here. A DC
  // the graphics was created over stays alive.
  if (graphics->dc == 0) DeleteDc(dc);
  graphics->handedOutDc = 0;
  return kGpOk;
}

GpStatus GpGetCompositingMode(GpGraphics* g, std::int32_t* mode) {
  return GetMode(g, &GpGraphicsState::compositingMode, mode);
}
// Mode 1 makes GraphicsPainter replace the pixels beneath, alpha included; mode 0 blends over
// them.
GpStatus GpSetCompositingMode(GpGraphics* g, std::int32_t mode) {
  return SetMode(g, &GpGraphicsState::compositingMode, mode, [](std::int32_t v) { return v == 0 || v == 1; });
}
GpStatus GpGetCompositingQuality(GpGraphics* g, std::int32_t* quality) {
  return GetMode(g, &GpGraphicsState::compositingQuality, quality);
}
GpStatus GpSetCompositingQuality(GpGraphics* g, std::int32_t quality) {
  return SetMode(g, &GpGraphicsState::compositingQuality, quality, [](std::int32_t v) { return v >= 0 && v <= 4; });
}
GpStatus GpSetSmoothingMode(GpGraphics* g, std::int32_t mode) {
  return SetMode(g, &GpGraphicsState::smoothingMode, mode, [](std::int32_t v) { return v >= 0 && v <= 5; });
}
GpStatus GpGetSmoothingMode(GpGraphics* g, std::int32_t* mode) {
  return GetMode(g, &GpGraphicsState::smoothingMode, mode);
}
// Hints from 3 upwards turn on antialiased text in GraphicsPainter; 0 to 2 leave it off.
GpStatus GpSetTextRenderingHint(GpGraphics* g, std::int32_t hint) {
  return SetMode(g, &GpGraphicsState::textRenderingHint, hint, [](std::int32_t v) { return v >= 0 && v <= 5; });
}
GpStatus GpGetTextRenderingHint(GpGraphics* g, std::int32_t* hint) {
  return GetMode(g, &GpGraphicsState::textRenderingHint, hint);
}
GpStatus GpSetInterpolationMode(GpGraphics* g, std::int32_t mode) {
  return SetMode(g, &GpGraphicsState::interpolationMode, mode, [](std::int32_t v) { return v >= 0 && v <= 7; });
}
GpStatus GpGetInterpolationMode(GpGraphics* g, std::int32_t* mode) {
  return GetMode(g, &GpGraphicsState::interpolationMode, mode);
}
// Modes 2 and 4 shift all later coordinates by half a pixel through DeviceTransform. A clip set
// earlier is already in device pixels and does not move.
GpStatus GpSetPixelOffsetMode(GpGraphics* g, std::int32_t mode) {
  return SetMode(g, &GpGraphicsState::pixelOffsetMode, mode, [](std::int32_t v) { return v >= 0 && v <= 4; });
}
GpStatus GpGetPixelOffsetMode(GpGraphics* g, std::int32_t* mode) {
  return GetMode(g, &GpGraphicsState::pixelOffsetMode, mode);
}

GpStatus GpGetRenderingOrigin(GpGraphics* g, std::int32_t* x, std::int32_t* y) {
  if (g == nullptr || x == nullptr || y == nullptr) return kGpInvalidParameter;
  *x = g->state.originX;
  *y = g->state.originY;
  return kGpOk;
}

GpStatus GpSetRenderingOrigin(GpGraphics* g, std::int32_t x, std::int32_t y) {
  if (g == nullptr) return kGpInvalidParameter;
  g->state.originX = x;
  g->state.originY = y;
  return kGpOk;
}

// Replaces the world transform instead of adding to it. The existing clip stays where it is on the
// device, since it was mapped when it was set.
GpStatus GpSetWorldTransform(GpGraphics* g, const GpMatrix* matrix) {
  if (g == nullptr || matrix == nullptr) return kGpInvalidParameter;
  g->state.world = matrix->transform;
  return kGpOk;
}

GpStatus GpGetWorldTransform(GpGraphics* g, GpMatrix* matrix) {
  if (g == nullptr || matrix == nullptr) return kGpInvalidParameter;
  matrix->transform = g->state.world;
  return kGpOk;
}

// Back to the identity; page unit, page scale and clip are kept.
GpStatus GpResetWorldTransform(GpGraphics* g) {
  if (g == nullptr) return kGpInvalidParameter;
  g->state.world.reset();
  return kGpOk;
}

// Only the matrix is checked here, because it is read before the call; Combine checks the graphics
// and the order.
GpStatus GpMultiplyWorldTransform(GpGraphics* g, const GpMatrix* matrix, std::int32_t order) {
  if (matrix == nullptr) return kGpInvalidParameter;
  return Combine(g, matrix->transform, order);
}

GpStatus GpTranslateWorldTransform(GpGraphics* g, float dx, float dy, std::int32_t order) {
  return Combine(g, QTransform::fromTranslate(dx, dy), order);
}

// A factor of 0 is accepted, but the transform then has no inverse, and calls that map back to
// world coordinates, such as GpGetClipBounds, fail until it is changed.
GpStatus GpScaleWorldTransform(GpGraphics* g, float sx, float sy, std::int32_t order) {
  return Combine(g, QTransform::fromScale(sx, sy), order);
}

// The angle is in degrees. As y runs downwards on the device, a positive angle turns clockwise
// when nothing else mirrors the axes.
GpStatus GpRotateWorldTransform(GpGraphics* g, float angle, std::int32_t order) {
  return Combine(g, QTransform().rotate(angle), order);
}

GpStatus GpSetPageUnit(GpGraphics* g, std::int32_t unit) {
  // The world unit is no page unit.
  if (g == nullptr || unit < 1 || unit > 6) return kGpInvalidParameter;
  g->state.pageUnit = unit;
  return kGpOk;
}

GpStatus GpGetPageUnit(GpGraphics* g, std::int32_t* unit) { return GetMode(g, &GpGraphicsState::pageUnit, unit); }

GpStatus GpSetPageScale(GpGraphics* g, float scale) {
  // Written as a negated comparison so that NaN is refused along with zero and negative scales;
  // infinity needs the separate test.
  if (g == nullptr || !(scale > 0) || !std::isfinite(scale)) return kGpInvalidParameter;
  g->state.pageScale = scale;
  return kGpOk;
}

GpStatus GpGetPageScale(GpGraphics* g, float* scale) {
  if (g == nullptr || scale == nullptr) return kGpInvalidParameter;
  *scale = g->state.pageScale;
  return kGpOk;
}

GpStatus GpGetDpiX(GpGraphics* g, float* dpi) {
  if (g == nullptr || dpi == nullptr) return kGpInvalidParameter;
  *dpi = static_cast<float>(g->dpiX);
  return kGpOk;
}

GpStatus GpGetDpiY(GpGraphics* g, float* dpi) {
  if (g == nullptr || dpi == nullptr) return kGpInvalidParameter;
  *dpi = static_cast<float>(g->dpiY);
  return kGpOk;
}

namespace {

// The transform from one coordinate space to another; false when it cannot be undone.
bool SpaceTransform(const GpGraphics& g, std::int32_t dest, std::int32_t src, QTransform* out) {
  // Space 0 is world, 1 is page and 2 is device, matching the order of the table below.
  if (dest < 0 || dest > 2 || src < 0 || src > 2) return false;
  double scale = PixelsPerPageUnit(g);
  // Each entry leads from its space to the device, which is why the last is the identity. The
  // half-pixel offset of DeviceTransform is not part of these.
  QTransform to_device[3] = {g.state.world * QTransform::fromScale(scale, scale), QTransform::fromScale(scale, scale),
                             QTransform()};
  bool invertible = false;
  // Any pair of spaces is joined by going to the device and back. With a world shift of 10 and a
  // page scale of 2, world x = 5 goes to device 30 and back to page 15.
  QTransform from_device = to_device[dest].inverted(&invertible);
  if (!invertible) return false;
  *out = to_device[src] * from_device;
  return true;
}

}  // namespace

GpStatus GpTransformPoints(GpGraphics* g, std::int32_t dest_space, std::int32_t src_space, GpPointF* points,
                           std::int32_t count) {
  QTransform t;
  // SpaceTransform comes last, so a null graphics is never dereferenced. On failure no point has
  // been touched.
  if (g == nullptr || points == nullptr || count <= 0 || !SpaceTransform(*g, dest_space, src_space, &t)) {
    return kGpInvalidParameter;
  }
  // The points are overwritten in place with their mapped values.
  for (std::int32_t i = 0; i < count; ++i) {
    QPointF p = t.map(QPointF(points[i].x, points[i].y));
    points[i] = GpPointF{static_cast<float>(p.x()), static_cast<float>(p.y())};
  }
  return kGpOk;
}

GpStatus GpTransformPointsI(GpGraphics* g, std::int32_t dest_space, std::int32_t src_space, GpPoint* points,
                            std::int32_t count) {
  QTransform t;
  if (g == nullptr || points == nullptr || count <= 0 || !SpaceTransform(*g, dest_space, src_space, &t)) {
    return kGpInvalidParameter;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    QPointF p = t.map(QPointF(points[i].x, points[i].y));
    // Rounding happens once, after the whole mapping, so no error builds up between the two steps
    // through the device.
    points[i] = GpPoint{RoundToInt32(p.x()), RoundToInt32(p.y())};
  }
  return kGpOk;
}

GpStatus GpGetNearestColor(GpGraphics* g, std::uint32_t* argb) {
  // Every surface holds 32-bit colours: each colour is its own nearest.
  if (g == nullptr || argb == nullptr) return kGpInvalidParameter;
  return kGpOk;
}

GpStatus GpSetClipGraphics(GpGraphics* g, GpGraphics* source, std::int32_t mode) {
  if (g == nullptr || source == nullptr || !ValidCombine(mode)) return kGpInvalidParameter;
  // The clip of the source is in device pixels and is taken as it stands: the transforms of the
  // two graphics play no part. A source without a clip counts as the whole plane.
  CombineClip(*g, source->state.clip ? *source->state.clip : Everything(), mode);
  return kGpOk;
}

GpStatus GpSetClipPath(GpGraphics* g, const GpPath* path, std::int32_t mode) {
  if (g == nullptr || path == nullptr || !ValidCombine(mode)) return kGpInvalidParameter;
  // The path is mapped with the transform in force now; changing the transform later does not move
  // the clip.
  CombineClip(*g, DeviceTransform(*g).map(ToPainterPath(*path)), mode);
  return kGpOk;
}

GpStatus GpSetClipRect(GpGraphics* g, float x, float y, float width, float height, std::int32_t mode) {
  if (g == nullptr || !ValidCombine(mode)) return kGpInvalidParameter;
  QPainterPath area;
  // Normalizing lets a negative size reach to the left or upwards: x = 10 with width -4 covers 6
  // to 10.
  area.addRect(QRectF(x, y, width, height).normalized());
  CombineClip(*g, DeviceTransform(*g).map(area), mode);
  return kGpOk;
}

GpStatus GpSetClipRectI(GpGraphics* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::int32_t mode) {
  return GpSetClipRect(g, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height), mode);
}

// The region is in world coordinates and is mapped like a path, unlike the GDI region in
// GpSetClipHrgn.
GpStatus GpSetClipRegion(GpGraphics* g, const GpRegion* region, std::int32_t mode) {
  if (g == nullptr || region == nullptr || !ValidCombine(mode)) return kGpInvalidParameter;
  CombineClip(*g, DeviceTransform(*g).map(RegionPainterPath(*region)), mode);
  return kGpOk;
}

GpStatus GpSetClipHrgn(GpGraphics* g, std::uintptr_t hrgn, std::int32_t mode) {
  if (g == nullptr || hrgn == 0 || !ValidCombine(mode)) return kGpInvalidParameter;
  // The GDI region is read through a DC clipped by it; a GDI region is in
  // device pixels already.
  DcHandle dc = CreateCompatibleDc(0);
  if (dc == 0) return kGpOutOfMemory;
  int type = SelectClipRgn(dc, hrgn);
  // The clip has to be read before the DC goes. Deleting the DC ahead of the checks below frees it
  // on the failing path as well.
  std::optional<QRegion> pixels = ClipOfDc(dc);
  DeleteDc(dc);
  if (type == 0 || !pixels) return kGpInvalidParameter;
  QPainterPath area;
  area.addRegion(*pixels);
  // No device transform here, as the region is already in pixels.
  CombineClip(*g, area, mode);
  return kGpOk;
}

GpStatus GpResetClip(GpGraphics* g) {
  if (g == nullptr) return kGpInvalidParameter;
  // Removes the clip altogether, so drawing is bounded by the surface alone.
  g->state.clip.reset();
  return kGpOk;
}

GpStatus GpTranslateClip(GpGraphics* g, float dx, float dy) {
  if (g == nullptr) return kGpInvalidParameter;
  // Without a clip nothing is hidden, and moving that changes nothing.
  if (!g->state.clip) return kGpOk;
  // The offset is in world units; the clip is kept in device pixels.
  QTransform device = DeviceTransform(*g);
  // Subtracting the mapped origin removes the shift contained in the transform and leaves only its
  // scale and rotation. With a world shift of 100 and a page scale of 2, an offset of 5 gives 210
  // - 200 = 10 pixels.
  QPointF shift = device.map(QPointF(dx, dy)) - device.map(QPointF(0, 0));
  g->state.clip = g->state.clip->translated(shift);
  return kGpOk;
}

GpStatus GpTranslateClipI(GpGraphics* g, std::int32_t dx, std::int32_t dy) {
  return GpTranslateClip(g, static_cast<float>(dx), static_cast<float>(dy));
}

GpStatus GpGetClip(GpGraphics* g, GpRegion* region) {
  if (g == nullptr || region == nullptr) return kGpInvalidParameter;
  // An absent clip is told by the flag, not by the area, which is left empty.
  if (!g->state.clip) {
    region->area = QPainterPath();
    region->infinite = true;
    return kGpOk;
  }
  bool invertible = false;
  // The clip is expressed in the world coordinates of now. If the transform has changed since the
  // clip was set, the region differs from the one passed in, though it covers the same pixels.
  QTransform inverse = DeviceTransform(*g).inverted(&invertible);
  if (!invertible) return kGpInvalidParameter;
  region->area = inverse.map(*g->state.clip);
  region->infinite = false;
  return kGpOk;
}

GpStatus GpGetClipBounds(GpGraphics* g, GpRectF* rect) {
  if (g == nullptr || rect == nullptr) return kGpInvalidParameter;
  QRectF world;
  // Without a clip the bounds are those of the very large rectangle, not of the surface;
  // GpGetVisibleClipBounds is the one that stops at the surface.
  QRectF device = g->state.clip ? g->state.clip->boundingRect() : Everything().boundingRect();
  if (!ToWorld(*g, device, &world)) return kGpInvalidParameter;
  *rect = GpRectF{static_cast<float>(world.x()), static_cast<float>(world.y()), static_cast<float>(world.width()),
                  static_cast<float>(world.height())};
  return kGpOk;
}

GpStatus GpGetClipBoundsI(GpGraphics* g, GpRect* rect) {
  GpRectF bounds;
  if (rect == nullptr) return kGpInvalidParameter;
  GpStatus status = GpGetClipBounds(g, &bounds);
  // The rectangle is written only on success. Rounding outwards keeps the whole clip inside the
  // integer bounds.
  if (status == kGpOk) *rect = RoundOut(QRectF(bounds.x, bounds.y, bounds.width, bounds.height));
  return status;
}

// Like GpGetClipBounds, but limited to the surface, so the result is empty when there is none.
GpStatus GpGetVisibleClipBounds(GpGraphics* g, GpRectF* rect) {
  if (g == nullptr || rect == nullptr) return kGpInvalidParameter;
  QRectF world;
  if (!ToWorld(*g, VisibleArea(*g), &world)) return kGpInvalidParameter;
  *rect = GpRectF{static_cast<float>(world.x()), static_cast<float>(world.y()), static_cast<float>(world.width()),
                  static_cast<float>(world.height())};
  return kGpOk;
}

GpStatus GpGetVisibleClipBoundsI(GpGraphics* g, GpRect* rect) {
  GpRectF bounds;
  if (rect == nullptr) return kGpInvalidParameter;
  GpStatus status = GpGetVisibleClipBounds(g, &bounds);
  if (status == kGpOk) *rect = RoundOut(QRectF(bounds.x, bounds.y, bounds.width, bounds.height));
  return status;
}

// An absent clip is not an empty one and gives 0. The surface is not considered here, as it is in
// GpIsVisibleClipEmpty.
GpStatus GpIsClipEmpty(GpGraphics* g, std::int32_t* result) {
  if (g == nullptr || result == nullptr) return kGpInvalidParameter;
  *result = g->state.clip && g->state.clip->boundingRect().isEmpty() ? 1 : 0;
  return kGpOk;
}

GpStatus GpIsVisibleClipEmpty(GpGraphics* g, std::int32_t* result) {
  if (g == nullptr || result == nullptr) return kGpInvalidParameter;
  *result = VisibleArea(*g).isEmpty() ? 1 : 0;
  return kGpOk;
}

GpStatus GpIsVisiblePoint(GpGraphics* g, float x, float y, std::int32_t* result) {
  if (g == nullptr || result == nullptr) return kGpInvalidParameter;
  QPointF device = DeviceTransform(*g).map(QPointF(x, y));
  QImage* surface = SurfaceOf(*g);
  // Half-open: the right and bottom edges are outside.
  bool inside = surface != nullptr && device.x() >= 0 && device.y() >= 0 && device.x() < surface->width() &&
                device.y() < surface->height();
  // A point is tested against the exact shape of the clip, while the rectangle queries compare
  // bounding boxes of the area asked about.
  if (inside && g->state.clip) inside = g->state.clip->contains(device);
  *result = inside ? 1 : 0;
  return kGpOk;
}

GpStatus GpIsVisiblePointI(GpGraphics* g, std::int32_t x, std::int32_t y, std::int32_t* result) {
  return GpIsVisiblePoint(g, static_cast<float>(x), static_cast<float>(y), result);
}

// A negative size is turned around first; VisibleQuery then checks the pointers and does the test.
GpStatus GpIsVisibleRect(GpGraphics* g, float x, float y, float width, float height, std::int32_t* result) {
  QPainterPath area;
  area.addRect(QRectF(x, y, width, height).normalized());
  return VisibleQuery(g, area, result);
}

GpStatus GpIsVisibleRectI(GpGraphics* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t* result) {
  return GpIsVisibleRect(g, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height), result);
}

GpStatus GpSaveGraphics(GpGraphics* g, std::uint32_t* state) {
  if (g == nullptr || state == nullptr) return kGpInvalidParameter;
  *state = g->nextSaveId++;
  // The whole state is copied, clip and transforms included, and the graphics goes on with its
  // current settings.
  g->saved.push_back({*state, g->state});
  return kGpOk;
}

GpStatus GpRestoreGraphics(GpGraphics* g, std::uint32_t state) {
  if (g == nullptr) return kGpInvalidParameter;
  // The search runs from the newest save to the oldest. The decrement inside the condition keeps
  // the unsigned index from running below zero and skips the loop when nothing is saved.
  for (std::size_t i = g->saved.size(); i-- > 0;) {
    if (g->saved[i].id == state) {
      // The state is copied out before the list is cut, since the cut destroys the entry. The
      // entry goes together with all later ones: after saves A, B and C, restoring B leaves only
      // A, and a later restore of C does nothing.
      g->state = g->saved[i].state;
      g->saved.resize(i);
      return kGpOk;
    }
  }
  // An unknown state leaves everything as it is.
  return kGpOk;
}

GpStatus GpBeginContainer(GpGraphics* g, const GpRectF* dest, const GpRectF* src, std::int32_t unit,
                          std::uint32_t* state) {
  if (g == nullptr || dest == nullptr || src == nullptr || state == nullptr || unit < 1 || unit > 6 ||
      src->width == 0 || src->height == 0) {
    return kGpInvalidParameter;
  }
  // Saving comes before the transform is changed, so that the returned id brings back the world as
  // it was outside. The checks above come first, so a refused call leaves nothing on the stack.
  GpStatus status = GpSaveGraphics(g, state);
  if (status != kGpOk) return status;
  // Inside the container the source rectangle maps onto the destination.
  QTransform map = QTransform::fromTranslate(-src->x, -src->y) *
                   QTransform::fromScale(dest->width / src->width, dest->height / src->height) *
                   QTransform::fromTranslate(dest->x, dest->y);
  // The map goes in front of the existing world, so container coordinates pass through it first.
  // With source (0, 0, 10, 10) and destination (100, 50, 20, 20), the point (5, 5) becomes (110,
  // 60) in the outer world.
  g->state.world = map * g->state.world;
  return kGpOk;
}

GpStatus GpBeginContainerI(GpGraphics* g, const GpRect* dest, const GpRect* src, std::int32_t unit,
                           std::uint32_t* state) {
  // Both rectangles are read below, before GpBeginContainer can check anything.
  if (dest == nullptr || src == nullptr) return kGpInvalidParameter;
  GpRectF d{static_cast<float>(dest->x), static_cast<float>(dest->y), static_cast<float>(dest->width),
            static_cast<float>(dest->height)};
  GpRectF s{static_cast<float>(src->x), static_cast<float>(src->y), static_cast<float>(src->width),
            static_cast<float>(src->height)};
  return GpBeginContainer(g, &d, &s, unit, state);
}

// A container without rectangles is just a save: coordinates inside mean the same as outside until
// the caller changes them.
GpStatus GpBeginContainer2(GpGraphics* g, std::uint32_t* state) { return GpSaveGraphics(g, state); }

// Containers and saves share one stack and one run of ids, so ending a container also drops the
// saves made inside it and not yet restored.
GpStatus GpEndContainer(GpGraphics* g, std::uint32_t state) { return GpRestoreGraphics(g, state); }

GpStatus GpComment(GpGraphics* g, std::uint32_t size, const std::uint8_t* data) {
  // Comments are kept only by metafiles; a picture's graphics ignores them.
  if (g == nullptr || (size > 0 && data == nullptr)) return kGpInvalidParameter;
  return kGpOk;
}

}  // namespace drelk
