#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_line_walk.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/gdi_wide_pen.h"
#include "platform/parallel_ranges.h"

namespace drelk {

namespace {

// Mask buffers go back here when their mask ends, so a repaint of thousands
// of figures does not allocate (and page in) one buffer each.
std::vector<std::vector<std::uint8_t>>& SpareBuffers() {
  thread_local std::vector<std::vector<std::uint8_t>> spare;
  return spare;
}

// On and off runs of the styled one-pixel pens.
const std::vector<int>& DashRuns(int style) {
  static const std::vector<int> none;
  static const std::vector<int> dash{18, 6};
  static const std::vector<int> dot{3, 3};
  static const std::vector<int> dashDot{9, 6, 3, 6};
  static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case kPsDash: return dash;
    case kPsDot: return dot;
    case kPsDashDot: return dashDot;
    case kPsDashDotDot: return dashDotDot;
    default: return none;
  }
}

// The part of the surface a DC may draw on, with the box of it.
struct Drawable {
  QRegion region;
  QRect bounds;
};

Drawable DrawableOf(GdiDc& dc, const QImage& surface, const QRect& box) {
  Drawable drawable;
  drawable.region = DrawableRegion(dc, surface) & QRegion(box);
  drawable.bounds = drawable.region.boundingRect();
  return drawable;
}

// Calls paintRow(line, y, left, right) for every row of every rectangle of the
// drawable part, line being the surface's row y.
template <typename PaintRow>
void ForEachDrawableRow(QImage& surface, const Drawable& drawable, PaintRow paintRow) {
  uchar* bits = surface.bits();
  const qsizetype stride = surface.bytesPerLine();
  for (const QRect& rect : drawable.region) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      paintRow(reinterpret_cast<QRgb*>(bits + y * stride), y, rect.left(), rect.right());
    }
  }
}

}  // namespace

bool DashOn(int style, std::int64_t phase) {
  const std::vector<int>& runs = DashRuns(style);
  if (runs.empty()) return true;
  int total = 0;
  for (int run : runs) total += run;
  std::int64_t at = phase % total;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (at < runs[i]) return i % 2 == 0;
    at -= runs[i];
  }
  return true;
}

int ToPixel(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::lround(std::clamp(value, -1e8, 1e8)));
}

// Masks -------------------------------------------------------------------

GdiMask::GdiMask(const QRect& box) : box_(box) {
  if (box_.isEmpty()) return;
  // Rows padded to four bytes, as a QImage over the buffer wants them, with
  // room for the column FillPath rasterises past the box.
  stride_ = (box_.width() + 1 + 3) & ~3;
  const std::size_t size = static_cast<std::size_t>(stride_) * box_.height();
  std::vector<std::vector<std::uint8_t>>& spare = SpareBuffers();
  if (!spare.empty()) {
    buffer_ = std::move(spare.back());
    spare.pop_back();
  }
  buffer_.resize(std::max(buffer_.size(), size));
  std::memset(buffer_.data(), 0, size);
  data_ = buffer_.data();
}

GdiMask::~GdiMask() {
  if (buffer_.capacity() > 0) SpareBuffers().push_back(std::move(buffer_));
}

void GdiMask::FillPath(const QPainterPath& path, Qt::FillRule rule) {
  if (box_.isEmpty() || path.isEmpty()) return;
  QPainterPath filled = path;
  filled.setFillRule(rule);
  // Qt's scan converter rounds an edge cut at the right side of the picture
  // its own way: the box's last column would come out otherwise than when the
  // figure is drawn whole. One column more is rasterised, and never read.
  QImage image(data_, box_.width() + 1, box_.height(), stride_, QImage::Format_Alpha8);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.translate(-box_.x(), -box_.y());
  painter.fillPath(filled, QColor(Qt::white));
}

void GdiMask::Line(int x0, int y0, int x1, int y1, int style, int& phase) {
  // Bresenham; the end pixel is left out, as GDI does.
  const int start = phase;
  const std::int64_t steps = WalkLine(x0, y0, x1, y1, box_, [&](int x, int y, std::int64_t n) {
    if (DashOn(style, start + n)) data_[Offset(x, y)] = 0xFF;
  });
  phase = static_cast<int>(start + steps);
}

void GdiMask::StrokeThin(const QPainterPath& path, int style) {
  if (box_.isEmpty()) return;
  int phase = 0;
  for (const QPolygonF& polygon : path.toSubpathPolygons()) {
    for (int i = 1; i < polygon.size(); ++i) {
      const int x0 = ToPixel(polygon[i - 1].x());
      const int y0 = ToPixel(polygon[i - 1].y());
      const int x1 = ToPixel(polygon[i].x());
      const int y1 = ToPixel(polygon[i].y());
      Line(x0, y0, x1, y1, style, phase);
    }
  }
}

void GdiMask::StrokeWide(const QPainterPath& path, int width) {
  FillPath(WidePenArea(path, width), Qt::WindingFill);
}

void ApplyPenMask(GdiDc& dc, const GdiMask& mask, ColorRef colour) {
  QImage* surface = SurfaceOf(dc);
  if (surface == nullptr || mask.Empty()) return;
  const QRgb pen = RgbOfColorRef(colour);
  const Drawable drawable = DrawableOf(dc, *surface, mask.box());
  const int maskLeft = mask.box().left();
  ForEachDrawableRow(*surface, drawable, [&](QRgb* line, int y, int left, int right) {
    const std::uint8_t* covered = mask.Row(y);
    if (dc.rop2 == kR2CopyPen) {
      for (int x = left; x <= right; ++x) {
        if (covered[x - maskLeft] != 0) line[x] = pen;
      }
    } else {
      for (int x = left; x <= right; ++x) {
        if (covered[x - maskLeft] != 0) line[x] = MixRop2(dc.rop2, pen, line[x]);
      }
    }
  });
  MarkChanged(dc, drawable.bounds);
}

void ApplyBrushMask(GdiDc& dc, const GdiMask& mask, const GdiBrushObject& brush, const GdiMask* exclude,
                    bool useRop2) {
  QImage* surface = SurfaceOf(dc);
  if (surface == nullptr || mask.Empty() || brush.style == kBsNull) return;
  const Drawable drawable = DrawableOf(dc, *surface, mask.box());
  const int rop2 = useRop2 ? dc.rop2 : kR2CopyPen;
  const bool solid = brush.style == kBsSolid;
  const QRgb solidColour = RgbOfColorRef(brush.colour);
  const int maskLeft = mask.box().left();
  ForEachDrawableRow(*surface, drawable, [&](QRgb* line, int y, int left, int right) {
    const std::uint8_t* covered = mask.Row(y);
    for (int x = left; x <= right; ++x) {
      if (covered[x - maskLeft] == 0 || (exclude != nullptr && exclude->Test(x, y))) continue;
      QRgb colour = solidColour;
      if (solid || BrushPixel(brush, dc, x, y, colour)) line[x] = MixRop2(rop2, colour, line[x]);
    }
  });
  MarkChanged(dc, drawable.bounds);
}

void ApplyBrushRect(GdiDc& dc, const QRect& box, const GdiBrushObject& brush, const GdiMask* exclude,
                    bool useRop2) {
  QImage* surface = SurfaceOf(dc);
  if (surface == nullptr || box.isEmpty() || brush.style == kBsNull) return;
  const Drawable drawable = DrawableOf(dc, *surface, box);
  const int rop2 = useRop2 ? dc.rop2 : kR2CopyPen;
  // The board canvases are cleared with a full-size rectangle before every
  // repaint: a plain solid copy fills whole rows at once.
  const bool plain = exclude == nullptr && brush.style == kBsSolid && rop2 == kR2CopyPen;
  const bool solid = brush.style == kBsSolid;
  const QRgb solidColour = RgbOfColorRef(brush.colour);
  if (plain) {
    // Rows of a screen-sized clear shared out over a few cores.
    uchar* bits = surface->bits();
    const qsizetype stride = surface->bytesPerLine();
    for (const QRect& rect : drawable.region) {
      const int minRows = std::max(1, (1 << 17) / std::max(rect.width(), 1));
      ParallelRanges(rect.top(), rect.bottom() + 1, minRows, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
          auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
          std::fill(line + rect.left(), line + rect.right() + 1, solidColour);
        }
      });
    }
    MarkChanged(dc, drawable.bounds);
    return;
  }
  ForEachDrawableRow(*surface, drawable, [&](QRgb* line, int y, int left, int right) {
    for (int x = left; x <= right; ++x) {
      if (exclude != nullptr && exclude->Test(x, y)) continue;
      QRgb colour = solidColour;
      if (solid || BrushPixel(brush, dc, x, y, colour)) line[x] = MixRop2(rop2, colour, line[x]);
    }
  });
  MarkChanged(dc, drawable.bounds);
}

}  // namespace drelk
