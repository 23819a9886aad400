#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_objects.h"

namespace drelk {

namespace {

// A three-operand raster operation: bit (P << 2 | S << 1 | D) of the
// operation's index byte gives the result for those input bits.
std::uint32_t MixRop3(std::uint32_t rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  const std::uint32_t table = (rop >> 16) & 0xFFu;
  std::uint32_t result = 0;
  for (std::uint32_t bits = 0; bits < 8; ++bits) {
    if ((table >> bits) & 1u) {
      result |= ((bits & 4u) ? p : ~p) & ((bits & 2u) ? s : ~s) & ((bits & 1u) ? d : ~d);
    }
  }
  return result & 0xFFFFFFu;
}

bool UsesSource(std::uint32_t rop) {
  const std::uint32_t table = (rop >> 16) & 0xFFu;
  return ((table >> 2) & 0x33u) != (table & 0x33u);
}

bool UsesPattern(std::uint32_t rop) {
  const std::uint32_t table = (rop >> 16) & 0xFFu;
  return ((table >> 4) & 0x0Fu) != (table & 0x0Fu);
}

// A row of pixels copied with the alpha byte set, as an RGB32 surface holds
// them. The rows must not overlap. Kept out of line: inlined into the blits'
// loops, GCC leaves the copy scalar.
[[gnu::noinline]] void CopyRowOpaque(QRgb* __restrict out, const QRgb* __restrict in, int count) {
  for (int i = 0; i < count; ++i) out[i] = in[i] | 0xFF000000u;
}

// The same for a row moved along itself: rows that overlap.
[[gnu::noinline]] void MoveRowOpaque(QRgb* out, const QRgb* in, int count) {
  std::memmove(out, in, static_cast<std::size_t>(count) * sizeof(QRgb));
  for (int i = 0; i < count; ++i) out[i] |= 0xFF000000u;
}

struct BlitTarget {
  GdiDc* dc = nullptr;
  QImage* surface = nullptr;
};

bool TargetOf(DcHandle handle, BlitTarget& target) {
  target.dc = LookupGdi<GdiDc>(handle);
  if (target.dc == nullptr) return false;
  target.surface = SurfaceOf(*target.dc);
  return target.surface != nullptr;
}

// Nearest-neighbour stretch of a source rectangle onto a target rectangle;
// negative sizes mirror. `put` receives target and source pixel.
template <typename Put>
bool StretchPixels(BlitTarget& target, int x, int y, int width, int height, const QImage& source, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight, Put put) {
  if (width == 0 || height == 0 || sourceWidth == 0 || sourceHeight == 0) return true;
  const QRect targetBox = QRect(QPoint(std::min(x, x + width), std::min(y, y + height)),
                                QSize(std::abs(width), std::abs(height)));
  const QRect sourceBox = QRect(QPoint(std::min(sourceX, sourceX + sourceWidth), std::min(sourceY, sourceY + sourceHeight)),
                                QSize(std::abs(sourceWidth), std::abs(sourceHeight)));
  if (width > 0 && height > 0 && width == sourceWidth && height == sourceHeight && &source != target.surface) {
    // One to one from another surface (the pipeline's per-repaint compose):
    // read the source in place instead of copying it first.
    const QRegion region = DrawableRegion(*target.dc, *target.surface) & QRegion(targetBox);
    const int dx = sourceBox.left() - targetBox.left();
    const int dy = sourceBox.top() - targetBox.top();
    const QRect sourceArea = source.rect();
    for (const QRect& rect : region) {
      for (int ty = rect.top(); ty <= rect.bottom(); ++ty) {
        auto* out = reinterpret_cast<QRgb*>(target.surface->scanLine(ty));
        const int sy = ty + dy;
        const bool rowInside = sy >= sourceArea.top() && sy <= sourceArea.bottom();
        // Pixels whose source lies outside the source read as 0.
        const int inFirst = rowInside ? std::max(rect.left(), sourceArea.left() - dx) : rect.right() + 1;
        const int inLast = rowInside ? std::min(rect.right(), sourceArea.right() - dx) : rect.right();
        const auto* in = rowInside ? reinterpret_cast<const QRgb*>(source.constScanLine(sy)) : nullptr;
        for (int tx = rect.left(); tx < std::min(inFirst, rect.right() + 1); ++tx) put(out[tx], 0u, tx, ty);
        for (int tx = inFirst; tx <= inLast; ++tx) put(out[tx], in[tx + dx], tx, ty);
        for (int tx = std::max(inLast + 1, inFirst); tx <= rect.right(); ++tx) put(out[tx], 0u, tx, ty);
      }
    }
    MarkChanged(*target.dc, region.boundingRect());
    return true;
  }
  // A copy of the source rectangle first, so a DC may blit onto itself;
  // pixels outside the source read as black.
  const QImage part = source.copy(sourceBox);
  const bool mirrorX = (width < 0) != (sourceWidth < 0);
  const bool mirrorY = (height < 0) != (sourceHeight < 0);
  const QRegion region = DrawableRegion(*target.dc, *target.surface) & QRegion(targetBox);
  const int tw = targetBox.width();
  const int th = targetBox.height();
  const int sw = sourceBox.width();
  const int sh = sourceBox.height();
  if (!mirrorX && !mirrorY && tw == sw && th == sh) {
    // One to one: no scaling arithmetic per pixel.
    for (const QRect& rect : region) {
      for (int ty = rect.top(); ty <= rect.bottom(); ++ty) {
        const auto* in = reinterpret_cast<const QRgb*>(part.constScanLine(ty - targetBox.top())) - targetBox.left();
        auto* out = reinterpret_cast<QRgb*>(target.surface->scanLine(ty));
        for (int tx = rect.left(); tx <= rect.right(); ++tx) put(out[tx], in[tx], tx, ty);
      }
    }
    MarkChanged(*target.dc, region.boundingRect());
    return true;
  }
  for (const QRect& rect : region) {
    for (int ty = rect.top(); ty <= rect.bottom(); ++ty) {
      int ry = ty - targetBox.top();
      if (mirrorY) ry = th - 1 - ry;
      const int sy = static_cast<int>(static_cast<std::int64_t>(ry) * sh / th);
      const auto* in = reinterpret_cast<const QRgb*>(part.constScanLine(sy));
      auto* out = reinterpret_cast<QRgb*>(target.surface->scanLine(ty));
      for (int tx = rect.left(); tx <= rect.right(); ++tx) {
        int rx = tx - targetBox.left();
        if (mirrorX) rx = tw - 1 - rx;
        const int sx = static_cast<int>(static_cast<std::int64_t>(rx) * sw / tw);
        put(out[tx], in[sx], tx, ty);
      }
    }
  }
  MarkChanged(*target.dc, region.boundingRect());
  return true;
}

// A same-size copy of a surface onto itself inside one drawable rectangle (a
// view scroll): rows moved in place in the order that reads every source row
// before it is overwritten, so no copy of the surface is needed. Target pixels
// whose source lies outside the surface turn black. False when the drawable
// part is not one rectangle; the caller then copies the source first.
// Rows of `inside` take the rows lying -offset.y() above them. Walking the
// rows bottom-up would read each source before it is overwritten, but memory
// read backwards runs at half the speed: the rows go top-down instead, each
// one's old pixels kept in a ring of as many rows as the shift until the row
// that far below has taken them.
void MoveRowsDownwards(QImage& surface, const QRect& inside, const QPoint& offset) {
  const int reach = -offset.y();
  const int count = inside.width();
  const std::size_t rowBytes = static_cast<std::size_t>(count) * sizeof(QRgb);
  uchar* const bits = surface.bits();
  const qsizetype stride = surface.bytesPerLine();
  const auto pixels = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride) + inside.left(); };
  static thread_local std::vector<QRgb> store;
  store.resize((static_cast<std::size_t>(reach) + 1) * static_cast<std::size_t>(count));
  std::vector<QRgb*> ring(static_cast<std::size_t>(reach));
  for (int i = 0; i < reach; ++i) ring[static_cast<std::size_t>(i)] = store.data() + static_cast<std::size_t>(i) * count;
  QRgb* spare = store.data() + static_cast<std::size_t>(reach) * count;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    const int step = y - inside.top();
    QRgb*& slot = ring[static_cast<std::size_t>(step % reach)];
    if (step < reach) {
      // The source lies above the moved rows and is never overwritten.
      std::memcpy(slot, pixels(y) + offset.x(), rowBytes);
      CopyRowOpaque(pixels(y), pixels(y - reach) + offset.x(), count);
    } else {
      // The slot holds the source row's old pixels; this row's go in its place.
      std::memcpy(spare, pixels(y) + offset.x(), rowBytes);
      CopyRowOpaque(pixels(y), slot, count);
      std::swap(slot, spare);
    }
  }
}

bool ScrollInPlace(BlitTarget& target, int x, int y, int width, int height, const QPoint& offset) {
  QImage& surface = *target.surface;
  const QRegion drawable = DrawableRegion(*target.dc, surface) & QRegion(QRect(x, y, width, height));
  if (drawable.rectCount() > 1) return false;
  const QRect box = drawable.boundingRect();
  if (box.isEmpty()) return true;
  const QRect inside = box & surface.rect().translated(-offset);
  if (!inside.isEmpty()) {
    const int count = inside.width();
    const auto moveRow = [&](int ty) {
      auto* out = reinterpret_cast<QRgb*>(surface.scanLine(ty)) + inside.left();
      const auto* in = reinterpret_cast<const QRgb*>(surface.constScanLine(ty + offset.y())) + inside.left() +
                       offset.x();
      if (offset.y() != 0) {
        CopyRowOpaque(out, in, count);
      } else {
        MoveRowOpaque(out, in, count);
      }
    };
    if (offset.y() >= 0) {
      for (int ty = inside.top(); ty <= inside.bottom(); ++ty) moveRow(ty);
    } else {
      MoveRowsDownwards(surface, inside, offset);
    }
  }
  const QRegion outside = QRegion(box) - QRegion(inside);
  for (const QRect& rect : outside) {
    for (int ty = rect.top(); ty <= rect.bottom(); ++ty) {
      auto* out = reinterpret_cast<QRgb*>(surface.scanLine(ty)) + rect.left();
      std::fill(out, out + rect.width(), 0xFF000000u);
    }
  }
  MarkChanged(*target.dc, box);
  return true;
}

bool RopBlit(DcHandle targetHandle, int x, int y, int width, int height, DcHandle sourceHandle, int sourceX,
             int sourceY, int sourceWidth, int sourceHeight, std::uint32_t rop) {
  BlitTarget target;
  if (!TargetOf(targetHandle, target)) return false;
  GdiDc& dc = *target.dc;
  const GdiBrushObject& brush = BrushOfDc(dc);
  auto mix = [&](QRgb& out, QRgb in, int tx, int ty) {
    QRgb pattern = 0;
    if (UsesPattern(rop)) BrushPixel(brush, dc, tx, ty, pattern);
    out = 0xFF000000u | MixRop3(rop, pattern, in, out);
  };
  if (!UsesSource(rop)) {
    const QImage blank(1, 1, QImage::Format_RGB32);
    return StretchPixels(target, x, y, width, height, blank, 0, 0, 1, 1,
                         [&](QRgb& out, QRgb, int tx, int ty) { mix(out, 0, tx, ty); });
  }
  auto* source = LookupGdi<GdiDc>(sourceHandle);
  if (source == nullptr) return false;
  QImage* sourceSurface = SurfaceOf(*source);
  if (sourceSurface == nullptr) return false;
  if (rop == kSrcCopy && width > 0 && height > 0 && width == sourceWidth && height == sourceHeight) {
    // Same size: whole row pieces at a time (the pipeline's per-repaint copies).
    QImage own;
    const QImage* from = sourceSurface;
    QPoint offset(sourceX - x, sourceY - y);
    if (sourceSurface == target.surface && ScrollInPlace(target, x, y, width, height, offset)) return true;
    if (sourceSurface == target.surface) {
      own = sourceSurface->copy(QRect(sourceX, sourceY, width, height));
      from = &own;
      offset = QPoint(-x, -y);
    }
    const QRect sourceArea = from->rect().translated(-offset);
    const QRegion region =
        DrawableRegion(*target.dc, *target.surface) & QRegion(QRect(x, y, width, height)) & QRegion(sourceArea);
    for (const QRect& rect : region) {
      for (int ty = rect.top(); ty <= rect.bottom(); ++ty) {
        const auto* in = reinterpret_cast<const QRgb*>(from->constScanLine(ty + offset.y())) + rect.left() + offset.x();
        auto* out = reinterpret_cast<QRgb*>(target.surface->scanLine(ty)) + rect.left();
        CopyRowOpaque(out, in, rect.width());
      }
    }
    // Target pixels whose source lies outside the source read black, as below.
    const QRegion outside = (DrawableRegion(*target.dc, *target.surface) & QRegion(QRect(x, y, width, height))) -
                            QRegion(sourceArea);
    for (const QRect& rect : outside) {
      for (int ty = rect.top(); ty <= rect.bottom(); ++ty) {
        auto* out = reinterpret_cast<QRgb*>(target.surface->scanLine(ty)) + rect.left();
        std::fill(out, out + rect.width(), 0xFF000000u);
      }
    }
    MarkChanged(*target.dc, (region | outside).boundingRect());
    return true;
  }
  if (rop == kSrcCopy) {
    return StretchPixels(target, x, y, width, height, *sourceSurface, sourceX, sourceY, sourceWidth, sourceHeight,
                         [](QRgb& out, QRgb in, int, int) { out = in | 0xFF000000u; });
  }
  return StretchPixels(target, x, y, width, height, *sourceSurface, sourceX, sourceY, sourceWidth, sourceHeight, mix);
}

}  // namespace

bool BitBlt(DcHandle target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, DcHandle source,
            std::int32_t sourceX, std::int32_t sourceY, std::uint32_t rop) {
  return RopBlit(target, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool StretchBlt(DcHandle target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                DcHandle source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                std::int32_t sourceHeight, std::uint32_t rop) {
  return RopBlit(target, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

bool TransparentBlt(DcHandle targetHandle, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    DcHandle sourceHandle, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                    std::int32_t sourceHeight, ColorRef key) {
  if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return false;
  BlitTarget target;
  if (!TargetOf(targetHandle, target)) return false;
  auto* source = LookupGdi<GdiDc>(sourceHandle);
  QImage* sourceSurface = source == nullptr ? nullptr : SurfaceOf(*source);
  if (sourceSurface == nullptr) return false;
  const QRgb keyRgb = RgbOfColorRef(key) & 0xFFFFFFu;
  return StretchPixels(target, x, y, width, height, *sourceSurface, sourceX, sourceY, sourceWidth, sourceHeight,
                       [keyRgb](QRgb& out, QRgb in, int, int) {
                         // A select rather than a conditional store, so the row loop vectorises.
                         out = (in & 0xFFFFFFu) != keyRgb ? (in | 0xFF000000u) : out;
                       });
}

bool AlphaBlend(DcHandle targetHandle, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                DcHandle sourceHandle, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                std::int32_t sourceHeight, std::uint8_t alpha) {
  if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return false;
  BlitTarget target;
  if (!TargetOf(targetHandle, target)) return false;
  auto* source = LookupGdi<GdiDc>(sourceHandle);
  QImage* sourceSurface = source == nullptr ? nullptr : SurfaceOf(*source);
  if (sourceSurface == nullptr) return false;
  // The source rectangle must lie inside the source.
  if (!sourceSurface->rect().contains(QRect(sourceX, sourceY, sourceWidth, sourceHeight)) && sourceWidth > 0 &&
      sourceHeight > 0) {
    return false;
  }
  const int a = alpha;
  return StretchPixels(target, x, y, width, height, *sourceSurface, sourceX, sourceY, sourceWidth, sourceHeight,
                       [a](QRgb& out, QRgb in, int, int) {
                         auto blend = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
                         out = qRgb(blend(qRed(in), qRed(out)), blend(qGreen(in), qGreen(out)),
                                    blend(qBlue(in), qBlue(out)));
                       });
}

}  // namespace drelk
