#include "platform/internal/shared_surfaces.h"

#include <QRegion>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/internal/gdi_objects.h"
#include "platform/internal/large_memory.h"
#include "platform/internal/pixel_rows.h"
#include "platform/internal/window_surface.h"

namespace drelk {

namespace {

// Screen-sized buffers no one else holds any more, kept so the next copy or
// move of a screen-sized picture writes to pages used before instead of
// faulting in fresh ones.
// Presents and scrolls happen on the interface thread; other threads keep
// their own (empty) list.
constexpr std::size_t kSpareSurfaces = 3;
// Pictures smaller than this are neither moved into spares nor kept as one.
constexpr qint64 kLeastSparePixels = qint64{1} << 18;

std::vector<QImage>& Spares() {
  static thread_local std::vector<QImage> spares;
  return spares;
}

QImage TakeSpare(const QSize& size, QImage::Format format) {
  std::vector<QImage>& spares = Spares();
  for (auto it = spares.begin(); it != spares.end(); ++it) {
    if (it->size() == size && it->format() == format && it->isDetached()) {
      QImage spare = std::move(*it);
      spares.erase(it);
      return spare;
    }
  }
  return NewPicturePixels(size.width(), size.height(), format);
}

void KeepSpare(QImage image) {
  // Pixels someone still holds are theirs, not spare.
  if (image.isNull() || !image.isDetached() || static_cast<qint64>(image.width()) * image.height() < kLeastSparePixels) {
    return;
  }
  std::vector<QImage>& spares = Spares();
  if (spares.size() >= kSpareSurfaces) spares.erase(spares.begin());
  spares.push_back(std::move(image));
}

// Whole rows copied as they are, alpha included.
void CopyRows(const QImage& from, QImage& to) {
  const Rows in(from);
  const Rows out(to);
  const std::size_t rowBytes = static_cast<std::size_t>(from.width()) * sizeof(QRgb);
  ForEachRow(0, from.height() - 1, from.width(), [&](int y) { std::memcpy(out[y], in[y], rowBytes); });
}

bool IsOneRectangle(const QRegion& region) { return region.rectCount() <= 1; }

}  // namespace

void TakeOwnPixels(QImage& image) {
  if (image.isNull() || image.isDetached()) return;
  QImage own = TakeSpare(image.size(), image.format());
  if (own.isNull()) {
    image.detach();
    return;
  }
  CopyRows(image, own);
  std::swap(image, own);
}

bool ScrollBitmapIntoSpare(DcHandle handle, int x, int y, int width, int height, const QPoint& offset) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || dc->windowDc || dc->foreignImage != nullptr) return false;
  auto* bitmap = LookupGdi<GdiBitmap>(dc->bitmap);
  // A DIB section's user may hold its bits; a borrowed bitmap's owner does.
  if (bitmap == nullptr || bitmap->borrowed || bitmap->dib) return false;
  QImage& old = bitmap->image;
  if (old.isNull()) return false;
  if (old.isDetached()) bitmap->sharedWithWindow = false;
  // A small picture moves in place as cheaply; a screen-sized one would pay
  // for the ring of rows an in-place move keeps.
  if (!bitmap->sharedWithWindow && static_cast<qint64>(old.width()) * old.height() < kLeastSparePixels) return false;
  const QRegion drawable = DrawableRegion(*dc, old) & QRegion(QRect(x, y, width, height));
  if (!IsOneRectangle(drawable)) return false;
  QImage moved = TakeSpare(old.size(), old.format());
  if (moved.isNull()) return false;
  // As the in-place scroll leaves them: pixels outside the box as they were,
  // pixels of the box whose source lies outside the surface black.
  const QRect box = drawable.boundingRect();
  const QRect inside = box & old.rect().translated(-offset);
  const int w = old.width();
  const Rows in(std::as_const(old));
  const Rows out(moved);
  ForEachRow(0, old.height() - 1, w, [&](int ty) {
    QRgb* to = out[ty];
    const QRgb* from = in[ty];
    if (box.isEmpty() || ty < box.top() || ty > box.bottom()) {
      std::memcpy(to, from, static_cast<std::size_t>(w) * sizeof(QRgb));
      return;
    }
    std::memcpy(to, from, static_cast<std::size_t>(box.left()) * sizeof(QRgb));
    std::memcpy(to + box.right() + 1, from + box.right() + 1, static_cast<std::size_t>(w - box.right() - 1) * sizeof(QRgb));
    if (inside.isEmpty() || ty < inside.top() || ty > inside.bottom()) {
      std::fill(to + box.left(), to + box.right() + 1, 0xFF000000u);
      return;
    }
    std::fill(to + box.left(), to + inside.left(), 0xFF000000u);
    CopyRowOpaque(to + inside.left(), in[ty + offset.y()] + inside.left() + offset.x(), inside.width());
    std::fill(to + inside.right() + 1, to + box.right() + 1, 0xFF000000u);
  });
  // A window sharing the old pixels keeps them; else they are spare now.
  std::swap(old, moved);
  bitmap->sharedWithWindow = false;
  KeepSpare(std::move(moved));
  MarkChanged(*dc, box);
  return true;
}

bool PresentSharingPixels(DcHandle windowHandle, DcHandle sourceHandle, std::int32_t width, std::int32_t height) {
  const auto copy = [&] { return BitBlt(windowHandle, 0, 0, width, height, sourceHandle, 0, 0, kSrcCopy); };
  auto* target = LookupGdi<GdiDc>(windowHandle);
  auto* source = LookupGdi<GdiDc>(sourceHandle);
  if (target == nullptr || !target->windowDc || target->window == 0 || target->clip || source == nullptr ||
      source->windowDc || source->foreignImage != nullptr) {
    return copy();
  }
  auto* bitmap = LookupGdi<GdiBitmap>(source->bitmap);
  QImage* buffer = WindowBackBuffer(target->window);
  WindowBox client;
  if (bitmap == nullptr || bitmap->borrowed || buffer == nullptr || !GetClientBox(target->window, client)) return copy();
  const QImage& pixels = bitmap->image;
  // Shared, the window's buffer takes the bitmap's size: only pixels the
  // present covers may fall inside the window.
  if (pixels.isNull() || pixels.format() != buffer->format() || width < client.right || height < client.bottom ||
      width > pixels.width() || height > pixels.height()) {
    return copy();
  }
  QImage shown = std::move(*buffer);
  *buffer = pixels;
  bitmap->sharedWithWindow = true;
  KeepSpare(std::move(shown));
  MarkChanged(*target, QRect(0, 0, width, height));
  return true;
}

}  // namespace drelk
