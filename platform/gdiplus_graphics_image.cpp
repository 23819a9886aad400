/*
 * Draws pictures, whole or in part, onto the surface behind a graphics object. The public calls
 * check their arguments, turn the source rectangle into picture pixels and describe the target by
 * three corners; the drawing ones end in DrawOnto. That builds one transform from picture pixels
 * to device pixels and opens a GraphicsPainter for the length of the call. Unsmoothed, unrotated
 * drawing is sampled here pixel by pixel, and the rest is left to QPainter. The cached bitmap and
 * metafile calls check for null and otherwise report that they are not implemented.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <QPainter>

#include "platform/gdiplus_graphics.h"
#include "platform/internal/gdiplus_graphics_impl.h"
#include "platform/internal/gdiplus_image_impl.h"

namespace drelk {

namespace {

// Pixels of the picture per unit of a source rectangle.
bool SourcePixelsPerUnit(const GpImage& image, std::int32_t unit, double* scale) {
  // Units 1 and 2 are pixels already; 3 to 6 are 1/72 inch, inch, 1/300 inch and millimetre. For a
  // picture of 96 dpi, unit 3 gives 96 / 72 = 1.33 pixels and unit 6 gives 96 / 25.4 = 3.78. Unit
  // 0 and unknown units return false with the scale unwritten, which callers report as an invalid
  // parameter.
  switch (unit) {
    case 1:
    case 2: *scale = 1.0; return true;
    case 3: *scale = image.dpiX / 72.0; return true;
    case 4: *scale = image.dpiX; return true;
    case 5: *scale = image.dpiX / 300.0; return true;
    case 6: *scale = image.dpiX / 25.4; return true;
    default: return false;
  }
}

// The source pixel under the centre of each device pixel along one axis,
// from the pixel's distance to where the source starts on the device alone.
std::vector<int> NearestSourcePixels(int first, int count, double start, double scale, int lowest, int highest) {
  // The scale must be above zero. The results then never decrease from one entry to the next, and
  // the caller relies on this when it takes the first and last entries as the extremes.
  std::vector<int> pixels(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // This undoes the transform for the pixel centre. With start 10 and scale 2, device pixels 10,
    // 11 and 12 have centres 0.5, 1.5 and 2.5 past the start, which gives source pixels 0, 0 and
    // 1.
    const int at = static_cast<int>(std::floor((first + i + 0.5 - start) / scale));
    // Rounding can push a centre near an edge just past the used part; the clamp then repeats the
    // border pixel instead of letting the caller read outside the picture.
    pixels[static_cast<std::size_t>(i)] = std::clamp(at, lowest, highest);
  }
  return pixels;
}

// The sampled piece of a repaint is as large as the view; its memory is kept
// between draws (of whatever size), so that its pages are not faulted in
// afresh on every repaint.
QImage SampledPieceBuffer(const QSize& size, QImage::Format format) {
  // One buffer per thread, so threads do not draw over each other's pieces. Two pieces alive at
  // once on the same thread would share these pixels, so a piece must be finished with before the
  // next is asked for.
  thread_local std::vector<QRgb> memory;
  const std::size_t needed = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height());
  // The buffer grows but does not shrink, and old pixels are not cleared: the caller has to write
  // every pixel of the piece.
  if (memory.size() < needed) memory.resize(needed);
  // The image wraps the memory without owning it. Its rows are packed for the requested width,
  // whatever size an earlier piece had: a piece 100 pixels wide has 400 bytes per row.
  return QImage(reinterpret_cast<uchar*>(memory.data()), size.width(), size.height(),
                static_cast<qsizetype>(size.width()) * static_cast<qsizetype>(sizeof(QRgb)), format);
}

// The device image an opaque piece may be written into directly, as drawing
// it would leave the same pixels: a 32-bit image, unclipped, unblended.
QImage* DeviceTakingPieceDirectly(QPainter& painter, bool opaque) {
  // With a clip some pixels must stay untouched, and with opacity or another composition mode the
  // result depends on more than the source pixel, so a plain copy would differ from drawing. The
  // caller has already made sure that there is a device.
  if (!opaque || painter.hasClipping() || painter.opacity() < 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.device()->devType() != QInternal::Image) {
    return nullptr;
  }
  // The device type tested above is what makes this cast valid.
  auto* device = static_cast<QImage*>(painter.device());
  const QImage::Format format = device->format();
  // At another pixel ratio, painter coordinates would not be image pixels. In the three formats
  // let through, a fully opaque colour has the same 32-bit value, as premultiplying by full alpha
  // changes nothing, so pixels can be copied without conversion.
  if (device->devicePixelRatio() != 1.0 || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                                            format != QImage::Format_ARGB32_Premultiplied)) {
    return nullptr;
  }
  return device;
}

// A picture sampled nearest-neighbour and only stretched along the axes is
// sampled here rather than by the painter, whose scaling rounds differently
// by where the picture starts on the device and by the clip: drawn so, a
// picture lands pixel for pixel where a shift of whole pixels puts it, and a
// part drawn through a clip shows what the whole shows there. False when the
// drawing is not of that kind.
bool DrawNearestAlongAxes(QPainter& painter, const GpImage& image, const QRectF& source) {
  // DrawOnto has set this transform to lead from picture pixels straight to device pixels, so its
  // scale and offset are all the sampling needs.
  const QTransform t = painter.transform();
  // The smoothing hint is off only for interpolation mode 5. Rotation, shear and mirroring (a
  // negative scale) also go back to the caller, since the sampling below walks both axes upwards.
  if (painter.testRenderHint(QPainter::SmoothPixmapTransform) || t.type() > QTransform::TxScale || t.m11() <= 0 ||
      t.m22() <= 0 || painter.device() == nullptr) {
    return false;
  }
  // Pixels that are partly covered count as used: a source from 1.5 to 3.2 touches pixels 1 to 3.
  // The second intersection keeps the outward rounding inside the picture.
  const QRect pixels = (source & QRectF(image.pixels.rect())).toAlignedRect() & image.pixels.rect();
  // True means dealt with, not that something was drawn: with nothing of the picture in the
  // source, the caller has no more to do.
  if (pixels.isEmpty()) return true;
  // The device pixels whose centres lie on the source part.
  const QRectF onDevice = t.mapRect(source & QRectF(pixels));
  // Gives the first pixel whose centre is at or after the edge. For edges 2.5 and 5.5 it gives 2
  // and 5; with the 1 taken off on the right, columns 2 to 4 are drawn. Pictures that share an
  // edge therefore neither overlap nor leave a gap.
  const auto firstCentre = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
  QRect area(QPoint(firstCentre(onDevice.left()), firstCentre(onDevice.top())),
             QPoint(firstCentre(onDevice.right()) - 1, firstCentre(onDevice.bottom()) - 1));
  // Besides saving work, this keeps direct writes within the rows of the device image.
  area &= QRect(0, 0, painter.device()->width(), painter.device()->height());
  // The painter reports its clip bounds in logical coordinates, so they are mapped to the device
  // first. They merely narrow the sampled area; the exact shape of the clip is applied when the
  // painter draws the piece.
  if (painter.hasClipping()) area &= t.mapRect(painter.clipBoundingRect()).toAlignedRect();
  if (area.isEmpty()) return true;
  const std::vector<int> columns =
      NearestSourcePixels(area.left(), area.width(), t.dx(), t.m11(), pixels.left(), pixels.right());
  const std::vector<int> rows = NearestSourcePixels(area.top(), area.height(), t.dy(), t.m22(), pixels.top(), pixels.bottom());
  // Opaque 32-bit pictures are read as they are; others through their
  // drawable (premultiplied) copy of the part used.
  const bool opaque = image.pixels.format() == QImage::Format_RGB32;
  // As the lists never decrease, their first and last entries enclose every source pixel that will
  // be read.
  const QRect used(QPoint(columns.front(), rows.front()), QPoint(columns.back(), rows.back()));
  const QImage drawable = opaque ? image.pixels : DrawablePixels(image, used);
  // The opaque picture is indexed by its own coordinates, the converted copy from the corner of
  // the used part. Subtracting this offset from rows and columns below serves both.
  const QPoint offset = opaque ? QPoint() : used.topLeft();
  QImage* device = DeviceTakingPieceDirectly(painter, opaque);
  // Either the rows go straight into the device and the piece stays a null image, or they go into
  // the piece, which the painter then draws.
  QImage piece = device ? QImage() :
      SampledPieceBuffer(area.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  // Gives the start of an output row, with y counted from the top of the area. constScanLine is
  // used on the device because scanLine would detach shared pixel data, and the rows might then
  // land in another buffer than the one the painter holds.
  const auto outRow = [&](int y) {
    return device ? reinterpret_cast<QRgb*>(const_cast<uchar*>(device->constScanLine(area.top() + y))) + area.left()
                  : reinterpret_cast<QRgb*>(piece.scanLine(y));
  };
  const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  for (int y = 0; y < area.height(); ++y) {
    QRgb* out = outRow(y);
    const int row = rows[static_cast<std::size_t>(y)];
    // An enlarged picture repeats each of its rows.
    if (y > 0 && row == rows[static_cast<std::size_t>(y) - 1]) {
      // The row above was completed in the previous pass, so it can be copied whole. At a vertical
      // scale of 3, one row in three is sampled and the other two are copies.
      std::memcpy(out, outRow(y - 1), rowBytes);
      continue;
    }
    const auto* in = reinterpret_cast<const QRgb*>(drawable.constScanLine(row - offset.y()));
    for (int x = 0; x < area.width(); ++x) out[x] = in[columns[static_cast<std::size_t>(x)] - offset.x()];
  }
  if (device) return true;
  // The piece is already in device pixels; with the transform left in place it would be scaled and
  // moved a second time. The clip stays where it was on the device, as QPainter does not move it
  // with later transforms.
  painter.resetTransform();
  painter.drawImage(area.topLeft(), piece);
  return true;
}

// Draws the source part of the picture onto the parallelogram whose
// upper-left, upper-right and lower-left corners are given.
GpStatus DrawOnto(GpGraphics* g, GpImage* image, const QPointF corners[3], const QRectF& source) {
  if (g == nullptr || image == nullptr) return kGpInvalidParameter;
  // The transform below divides by both sizes. Negative sizes are let through.
  if (source.width() == 0 || source.height() == 0) return kGpInvalidParameter;
  // Its destructor ends the painting and reports a changed DC, and it runs on each of the returns
  // below.
  GraphicsPainter painter(*g);
  // The painter is inactive when the graphics has no surface, or a null one, or when painting on
  // it could not begin.
  if (!painter.active()) return kGpGenericError;
  QPointF across = corners[1] - corners[0];
  QPointF down = corners[2] - corners[0];
  // Maps the source size onto the two edges. For corners (10, 20), (110, 20) and (10, 70) and a
  // source of 50 by 25, both scales are 2 and the offset is (10, 20), so the source's far corner
  // (50, 25) lands on (110, 70).
  QTransform place(across.x() / source.width(), across.y() / source.width(), down.x() / source.height(),
                   down.y() / source.height(), corners[0].x(), corners[0].y());
  // Qt applies the leftmost transform first: the source corner moves to the origin, the source is
  // laid onto the parallelogram, and then the world, page and pixel offset follow. The picture can
  // thus be drawn in its own coordinates.
  painter->setTransform(QTransform::fromTranslate(-source.x(), -source.y()) * place * painter->transform());
  if (DrawNearestAlongAxes(*painter, *image, source)) return kGpOk;
  if (image->pixels.format() == QImage::Format_RGB32) {
    painter->drawImage(source, image->pixels, source);
    return kGpOk;
  }
  // Pictures with alpha are converted for drawing: only the part that can
  // reach the canvas (and a margin for smoothing), not a whole large scan on
  // every draw.
  QRectF part = source & QRectF(image->pixels.rect());
  bool invertible = false;
  // The inverse brings the canvas back into picture pixels, where the part is measured. Without an
  // inverse the part is not narrowed to the canvas.
  const QTransform back = painter->transform().inverted(&invertible);
  if (invertible && painter->device() != nullptr) {
    const QRectF canvas(0, 0, painter->device()->width(), painter->device()->height());
    part &= back.mapRect(canvas).adjusted(-2, -2, 2, 2);
  }
  const QRect pixels = part.toAlignedRect() & image->pixels.rect();
  if (pixels.isEmpty()) return kGpOk;
  // Target and source of the draw must stay the same rectangle, so the part is trimmed to the
  // pixels that are really converted.
  part &= QRectF(pixels);
  const QImage drawable = DrawablePixels(*image, pixels);
  // The target is still in picture coordinates, but the converted copy starts at the corner of the
  // pixels, so the source is shifted by that much.
  painter->drawImage(part, drawable, part.translated(-pixels.topLeft()));
  return kGpOk;
}

// A negative width or height puts the second or third corner on the other side of the first, which
// mirrors the picture; such drawing takes the QPainter route in DrawOnto.
GpStatus DrawRect(GpGraphics* g, GpImage* image, double x, double y, double w, double h, const QRectF& source) {
  QPointF corners[3] = {{x, y}, {x + w, y}, {x, y + h}};
  return DrawOnto(g, image, corners, source);
}

// An absent picture gives an empty rectangle here, so callers can leave the null check to
// DrawOnto.
QRectF Whole(const GpImage* image) {
  return image ? QRectF(image->pixels.rect()) : QRectF();
}

// Serves float and integer points alike. Exactly three points are taken, in the order upper left,
// upper right, lower left; the fourth corner follows from them. A null graphics is left for
// DrawOnto to refuse.
template <typename P>
GpStatus DrawPointsRect(GpGraphics* g, GpImage* image, const P* points, std::int32_t count, double sx, double sy,
                        double sw, double sh, std::int32_t unit, const GpImageAttributes* attributes) {
  double scale = 1.0;
  if (image == nullptr || points == nullptr || count != 3 || !SourcePixelsPerUnit(*image, unit, &scale)) {
    return kGpInvalidParameter;
  }
  // Image attributes (colour remapping) do not exist on this platform.
  if (attributes != nullptr) return kGpNotImplemented;
  QPointF corners[3];
  for (int i = 0; i < 3; ++i) corners[i] = QPointF(points[i].x, points[i].y);
  return DrawOnto(g, image, corners, QRectF(sx * scale, sy * scale, sw * scale, sh * scale));
}

// The target is in world units, while the source is in the given unit and scaled to pixels: in a
// 96 dpi picture, a source of 1 by 1 inch becomes 96 by 96 pixels.
GpStatus DrawRectRect(GpGraphics* g, GpImage* image, double x, double y, double w, double h, double sx, double sy,
                      double sw, double sh, std::int32_t unit, const GpImageAttributes* attributes) {
  double scale = 1.0;
  if (image == nullptr || !SourcePixelsPerUnit(*image, unit, &scale)) return kGpInvalidParameter;
  if (attributes != nullptr) return kGpNotImplemented;
  return DrawRect(g, image, x, y, w, h, QRectF(sx * scale, sy * scale, sw * scale, sh * scale));
}

// Metafiles do not exist on this platform: nothing to play back.
GpStatus NoMetafile(GpGraphics* g, const GpImage* metafile) {
  return g == nullptr || metafile == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

}  // namespace

GpStatus GpDrawImage(GpGraphics* g, GpImage* image, float x, float y) {
  if (g == nullptr || image == nullptr) return kGpInvalidParameter;
  // At the picture's own physical size.
  double page = PixelsPerPageUnit(*g);
  // Pixels over picture dpi give inches, times device dpi device pixels, over page page units,
  // which the transform multiplies out again. A picture 300 pixels wide at 300 dpi is 96 pixels
  // wide on a 96 dpi device.
  double w = image->pixels.width() / image->dpiX * g->dpiX / page;
  double h = image->pixels.height() / image->dpiY * g->dpiY / page;
  return DrawRect(g, image, x, y, w, h, Whole(image));
}

GpStatus GpDrawImageI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y) {
  return GpDrawImage(g, image, static_cast<float>(x), static_cast<float>(y));
}

GpStatus GpDrawCachedBitmap(GpGraphics* g, GpCachedBitmap* bitmap, std::int32_t, std::int32_t) {
  // No cached bitmaps can be made here.
  return g == nullptr || bitmap == nullptr ? kGpInvalidParameter : kGpNotImplemented;
}

// The whole picture is stretched to the rectangle, so its resolution plays no part.
GpStatus GpDrawImageRect(GpGraphics* g, GpImage* image, float x, float y, float width, float height) {
  return DrawRect(g, image, x, y, width, height, Whole(image));
}

GpStatus GpDrawImageRectI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
  return DrawRect(g, image, x, y, width, height, Whole(image));
}

// The picture is checked here because its size is read before DrawPointsRect gets to its own
// check. Unit 2 marks that size as pixels.
GpStatus GpDrawImagePoints(GpGraphics* g, GpImage* image, const GpPointF* points, std::int32_t count) {
  if (image == nullptr) return kGpInvalidParameter;
  return DrawPointsRect(g, image, points, count, 0, 0, image->pixels.width(), image->pixels.height(), 2, nullptr);
}

GpStatus GpDrawImagePointsI(GpGraphics* g, GpImage* image, const GpPoint* points, std::int32_t count) {
  if (image == nullptr) return kGpInvalidParameter;
  return DrawPointsRect(g, image, points, count, 0, 0, image->pixels.width(), image->pixels.height(), 2, nullptr);
}

GpStatus GpDrawImagePointRect(GpGraphics* g, GpImage* image, float x, float y, float src_x, float src_y,
                              float src_width, float src_height, std::int32_t src_unit) {
  double scale = 1.0;
  if (g == nullptr || image == nullptr || !SourcePixelsPerUnit(*image, src_unit, &scale)) return kGpInvalidParameter;
  // The part is drawn at its physical size.
  double page = PixelsPerPageUnit(*g);
  // As in GpDrawImage, but the size first goes from source units to pixels. One inch of a 300 dpi
  // picture is 300 pixels, and comes out as 96 device pixels at 96 dpi.
  double w = src_width * scale / image->dpiX * g->dpiX / page;
  double h = src_height * scale / image->dpiY * g->dpiY / page;
  return DrawRect(g, image, x, y, w, h,
                  QRectF(src_x * scale, src_y * scale, src_width * scale, src_height * scale));
}

GpStatus GpDrawImagePointRectI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t src_x,
                               std::int32_t src_y, std::int32_t src_width, std::int32_t src_height,
                               std::int32_t src_unit) {
  return GpDrawImagePointRect(g, image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(src_x),
                              static_cast<float>(src_y), static_cast<float>(src_width),
                              static_cast<float>(src_height), src_unit);
}

// The two unnamed pointers at the end are accepted and ignored. Passing image attributes makes the
// call fail rather than draw without them.
GpStatus GpDrawImageRectRect(GpGraphics* g, GpImage* image, float x, float y, float width, float height,
                             float src_x, float src_y, float src_width, float src_height, std::int32_t src_unit,
                             const GpImageAttributes* attributes, void*, void*) {
  return DrawRectRect(g, image, x, y, width, height, src_x, src_y, src_width, src_height, src_unit, attributes);
}

GpStatus GpDrawImageRectRectI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t src_x, std::int32_t src_y, std::int32_t src_width,
                              std::int32_t src_height, std::int32_t src_unit, const GpImageAttributes* attributes,
                              void*, void*) {
  return DrawRectRect(g, image, x, y, width, height, src_x, src_y, src_width, src_height, src_unit, attributes);
}

GpStatus GpDrawImagePointsRect(GpGraphics* g, GpImage* image, const GpPointF* points, std::int32_t count,
                               float src_x, float src_y, float src_width, float src_height, std::int32_t src_unit,
                               const GpImageAttributes* attributes, void*, void*) {
  return DrawPointsRect(g, image, points, count, src_x, src_y, src_width, src_height, src_unit, attributes);
}

GpStatus GpDrawImagePointsRectI(GpGraphics* g, GpImage* image, const GpPoint* points, std::int32_t count,
                                std::int32_t src_x, std::int32_t src_y, std::int32_t src_width,
                                std::int32_t src_height, std::int32_t src_unit, const GpImageAttributes* attributes,
                                void*, void*) {
  return DrawPointsRect(g, image, points, count, src_x, src_y, src_width, src_height, src_unit, attributes);
}

// This call and the metafile calls after it ignore their geometry, callback and attributes: the
// callback is never run, and the result depends only on whether the graphics or the metafile is
// null.
GpStatus GpEnumerateMetafileDestPoint(GpGraphics* g, const GpImage* metafile, const GpPointF*,
                                      GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileDestPointI(GpGraphics* g, const GpImage* metafile, const GpPoint*,
                                       GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileDestPoints(GpGraphics* g, const GpImage* metafile, const GpPointF*, std::int32_t,
                                       GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileDestPointsI(GpGraphics* g, const GpImage* metafile, const GpPoint*, std::int32_t,
                                        GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileDestRect(GpGraphics* g, const GpImage* metafile, const GpRectF*,
                                     GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileDestRectI(GpGraphics* g, const GpImage* metafile, const GpRect*,
                                      GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileSrcRectDestPoint(GpGraphics* g, const GpImage* metafile, const GpPointF*,
                                             const GpRectF*, std::int32_t, GpEnumerateMetafileProc, void*,
                                             const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileSrcRectDestPointI(GpGraphics* g, const GpImage* metafile, const GpPoint*,
                                              const GpRect*, std::int32_t, GpEnumerateMetafileProc, void*,
                                              const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileSrcRectDestPoints(GpGraphics* g, const GpImage* metafile, const GpPointF*,
                                              std::int32_t, const GpRectF*, std::int32_t, GpEnumerateMetafileProc,
                                              void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileSrcRectDestPointsI(GpGraphics* g, const GpImage* metafile, const GpPoint*,
                                               std::int32_t, const GpRect*, std::int32_t, GpEnumerateMetafileProc,
                                               void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileSrcRectDestRect(GpGraphics* g, const GpImage* metafile, const GpRectF*, const GpRectF*,
                                            std::int32_t, GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}
GpStatus GpEnumerateMetafileSrcRectDestRectI(GpGraphics* g, const GpImage* metafile, const GpRect*, const GpRect*,
                                             std::int32_t, GpEnumerateMetafileProc, void*, const GpImageAttributes*) {
  return NoMetafile(g, metafile);
}

}  // namespace drelk
