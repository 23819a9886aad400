#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/pixel_rows.h"
#include "platform/internal/shared_surfaces.h"
#include "platform/parallel_ranges.h"

namespace drelk {

// Kept out of line: inlined into the blits' loops, GCC leaves the copy scalar.
[[gnu::noinline]] void CopyRowOpaque(QRgb* __restrict out, const QRgb* __restrict in, int count) {
  for (int i = 0; i < count; ++i) out[i] = in[i] | 0xFF000000u;
}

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

// A row of pixels laid over another except where they are the key colour
// (RGB compared): a select and a store for every pixel, so the loop
// vectorises and costs the same whatever the row holds. Out of line for the
// same reason as the copy.
[[gnu::noinline]] void KeyRowOver(QRgb* __restrict out, const QRgb* __restrict in, int count, QRgb key) {
  for (int i = 0; i < count; ++i) out[i] = (in[i] & 0xFFFFFFu) != key ? (in[i] | 0xFF000000u) : out[i];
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
// `rowsApart`: put depends on nothing but its two pixels, so rows may be
// done on several cores at once.
template <typename Put>
bool StretchPixels(BlitTarget& target, int x, int y, int width, int height, const QImage& source, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight, Put put, bool rowsApart = false) {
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
    const Rows outRows(*target.surface);
    const Rows inRows(source);
    for (const QRect& rect : region) {
      const auto row = [&](int ty) {
        QRgb* out = outRows[ty];
        const int sy = ty + dy;
        const bool rowInside = sy >= sourceArea.top() && sy <= sourceArea.bottom();
        // Pixels whose source lies outside the source read as 0.
        const int inFirst = rowInside ? std::max(rect.left(), sourceArea.left() - dx) : rect.right() + 1;
        const int inLast = rowInside ? std::min(rect.right(), sourceArea.right() - dx) : rect.right();
        const QRgb* in = rowInside ? inRows[sy] : nullptr;
        for (int tx = rect.left(); tx < std::min(inFirst, rect.right() + 1); ++tx) put(out[tx], 0u, tx, ty);
        if constexpr (requires { put.Row(out, in, 0); }) {
          if (inLast >= inFirst) put.Row(out + inFirst, in + inFirst + dx, inLast - inFirst + 1);
        } else {
          for (int tx = inFirst; tx <= inLast; ++tx) put(out[tx], in[tx + dx], tx, ty);
        }
        for (int tx = std::max(inLast + 1, inFirst); tx <= rect.right(); ++tx) put(out[tx], 0u, tx, ty);
      };
      if (rowsApart) {
        ForEachRow(rect.top(), rect.bottom(), rect.width(), row);
      } else {
        for (int ty = rect.top(); ty <= rect.bottom(); ++ty) row(ty);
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

// Rows top..bottom take the rows `reach` above them, `dx` further along.
// Walking the rows bottom-up would read each source before it is overwritten,
// but memory read backwards runs at half the speed: the rows go top-down
// instead, each one's old pixels kept in a ring of `reach` rows until the row
// that far below has taken them. oldRow(i) gives the pixels of row
// top - reach + i (i < reach), which this walk does not overwrite.
template <typename OldRow>
void MoveRowsDownwards(const Rows& rows, int left, int top, int bottom, int dx, int reach, int count,
                       const OldRow& oldRow) {
  const std::size_t rowBytes = static_cast<std::size_t>(count) * sizeof(QRgb);
  const auto pixels = [&](int y) { return rows[y] + left; };
  static thread_local std::vector<QRgb> store;
  store.resize((static_cast<std::size_t>(reach) + 1) * static_cast<std::size_t>(count));
  std::vector<QRgb*> ring(static_cast<std::size_t>(reach));
  for (int i = 0; i < reach; ++i) ring[static_cast<std::size_t>(i)] = store.data() + static_cast<std::size_t>(i) * count;
  QRgb* spare = store.data() + static_cast<std::size_t>(reach) * count;
  for (int y = top; y <= bottom; ++y) {
    const int step = y - top;
    QRgb*& slot = ring[static_cast<std::size_t>(step % reach)];
    if (step < reach) {
      std::memcpy(slot, pixels(y) + dx, rowBytes);
      CopyRowOpaque(pixels(y), oldRow(step), count);
    } else {
      // The slot holds the source row's old pixels; this row's go in its place.
      std::memcpy(spare, pixels(y) + dx, rowBytes);
      CopyRowOpaque(pixels(y), slot, count);
      std::swap(slot, spare);
    }
  }
}

// Rows of `inside` take the pixels lying `offset` further on the same surface,
// in bands of rows on several cores when there are enough pixels. Each band
// moves its rows in an order that reads every row before it is overwritten;
// the few rows a band reads from its neighbour band, which that band
// overwrites, are saved first.
void MoveRowsInPlace(QImage& surface, const QRect& inside, const QPoint& offset) {
  const Rows rows(surface);
  const int count = inside.width();
  const int dx = offset.x();
  const int dy = offset.y();
  const auto pixels = [&](int y) { return rows[y] + inside.left(); };
  if (dy == 0) {
    ForEachRow(inside.top(), inside.bottom(), count,
               [&](int y) { MoveRowOpaque(pixels(y), pixels(y) + dx, count); });
    return;
  }
  const int reach = std::abs(dy);
  const int height = inside.height();
  int bands = std::clamp(height / RowsPerPart(count), 1, ParallelParts());
  // Bands hardly taller than the shift would mostly move saved rows.
  if (height / bands < 4 * reach) bands = 1;
  std::vector<int> edges(static_cast<std::size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b) edges[static_cast<std::size_t>(b)] = inside.top() + height * b / bands;
  // Moving up the rows (dy > 0), a band's last rows read the next band's
  // first rows; moving down, its first rows read the band before's last rows.
  const auto savedFrom = [&](int b) {
    return dy > 0 ? edges[static_cast<std::size_t>(b) + 1] : edges[static_cast<std::size_t>(b)] + dy;
  };
  const auto needsSaved = [&](int b) { return dy > 0 ? b + 1 < bands : b > 0; };
  // Kept from scroll to scroll; the bands reach it through the caller's pointer.
  static thread_local std::vector<QRgb> savedRows;
  savedRows.resize(static_cast<std::size_t>(bands) * static_cast<std::size_t>(reach) * static_cast<std::size_t>(count));
  QRgb* const saved = savedRows.data();
  const auto savedRow = [&](int b, int i) {
    return saved + (static_cast<std::size_t>(b) * reach + i) * static_cast<std::size_t>(count);
  };
  for (int b = 0; b < bands; ++b) {
    if (!needsSaved(b)) continue;
    for (int i = 0; i < reach; ++i) {
      std::memcpy(savedRow(b, i), pixels(savedFrom(b) + i) + dx, static_cast<std::size_t>(count) * sizeof(QRgb));
    }
  }
  ParallelRanges(0, bands, 1, [&](int firstBand, int endBand) {
    for (int b = firstBand; b < endBand; ++b) {
      const int top = edges[static_cast<std::size_t>(b)];
      const int bottom = edges[static_cast<std::size_t>(b) + 1] - 1;
      if (dy > 0) {
        const int firstSaved = bottom + 1 - reach;
        for (int y = top; y <= bottom; ++y) {
          const QRgb* from = needsSaved(b) && y >= firstSaved ? savedRow(b, y - firstSaved) : pixels(y + dy) + dx;
          CopyRowOpaque(pixels(y), from, count);
        }
      } else {
        MoveRowsDownwards(rows, inside.left(), top, bottom, dx, reach, count, [&](int i) -> const QRgb* {
          return needsSaved(b) ? savedRow(b, i) : pixels(top - reach + i) + dx;
        });
      }
    }
  });
}

// A same-size copy of a surface onto itself inside one drawable rectangle (a
// view scroll): rows moved in place in the order that reads every source row
// before it is overwritten, so no copy of the surface is needed. Target pixels
// whose source lies outside the surface turn black. False when the drawable
// part is not one rectangle; the caller then copies the source first.
bool ScrollInPlace(BlitTarget& target, int x, int y, int width, int height, const QPoint& offset) {
  QImage& surface = *target.surface;
  const QRegion drawable = DrawableRegion(*target.dc, surface) & QRegion(QRect(x, y, width, height));
  if (drawable.rectCount() > 1) return false;
  const QRect box = drawable.boundingRect();
  if (box.isEmpty()) return true;
  const QRect inside = box & surface.rect().translated(-offset);
  if (!inside.isEmpty()) MoveRowsInPlace(surface, inside, offset);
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
  // A screen-sized scroll writes into a spare buffer: a bitmap sharing its
  // pixels with a window then takes no copy first (which looking up the
  // target's surface would do), and no ring of rows is kept.
  const bool sameSize = width > 0 && height > 0 && width == sourceWidth && height == sourceHeight;
  if (rop == kSrcCopy && sameSize && targetHandle == sourceHandle &&
      ScrollBitmapIntoSpare(targetHandle, x, y, width, height, QPoint(sourceX - x, sourceY - y))) {
    return true;
  }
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
  if (rop == kSrcCopy && sameSize) {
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
    const Rows inRows(*from);
    const Rows outRows(*target.surface);
    for (const QRect& rect : region) {
      ForEachRow(rect.top(), rect.bottom(), rect.width(), [&](int ty) {
        CopyRowOpaque(outRows[ty] + rect.left(), inRows[ty + offset.y()] + rect.left() + offset.x(), rect.width());
      });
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
                         [](QRgb& out, QRgb in, int, int) { out = in | 0xFF000000u; }, true);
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
  // Whole rows of a same-size blit go through KeyRowOver.
  struct KeyPut {
    QRgb key;
    void operator()(QRgb& out, QRgb in, int, int) const { out = (in & 0xFFFFFFu) != key ? (in | 0xFF000000u) : out; }
    void Row(QRgb* out, const QRgb* in, int count) const { KeyRowOver(out, in, count, key); }
  };
  return StretchPixels(target, x, y, width, height, *sourceSurface, sourceX, sourceY, sourceWidth, sourceHeight,
                       KeyPut{RgbOfColorRef(key) & 0xFFFFFFu}, true);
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
                       },
                       true);
}

}  // namespace drelk
