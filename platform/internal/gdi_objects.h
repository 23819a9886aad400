#pragma once

// Only the GDI-style platform files include this header: the objects behind
// the GDI handles and the shared pixel helpers.

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi.h"

namespace drelk {

// What an object behind a handle is; a lookup of a given kind checks it
// without a dynamic cast (a repaint looks objects up millions of times).
enum class GdiKind { kBitmap, kPen, kBrush, kFont, kRegion, kDc };

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const GdiKind kind;
  bool stock = false;
};

struct GdiBitmap : GdiObject {
  static constexpr GdiKind kKind = GdiKind::kBitmap;
  GdiBitmap() : GdiObject(kKind) {}
  QImage image;
  bool dib = false;
  DcHandle selectedIn = 0;
  // Over memory someone else owns (CreateBitmapOver): never shared.
  bool borrowed = false;
  // A window was given these pixels to show (PresentSharingPixels).
  bool sharedWithWindow = false;
};

struct GdiPenObject : GdiObject {
  static constexpr GdiKind kKind = GdiKind::kPen;
  GdiPenObject() : GdiObject(kKind) {}
  int style = kPsSolid;
  std::int32_t width = 1;
  ColorRef colour = 0;
};

struct GdiBrushObject : GdiObject {
  static constexpr GdiKind kKind = GdiKind::kBrush;
  GdiBrushObject() : GdiObject(kKind) {}
  int style = kBsSolid;
  ColorRef colour = 0;
  int hatch = 0;
  QImage pattern;
};

struct GdiFontObject : GdiObject {
  static constexpr GdiKind kKind = GdiKind::kFont;
  // Made with its font: a default QFont would first copy the application's.
  GdiFontObject(const LogFont& l, const QFont& f) : GdiObject(kKind), log(l), font(f) {}
  LogFont log;
  QFont font;
  // Which state of the installed fonts the font was made in.
  std::uint64_t generation = 0;
};

struct GdiRegionObject : GdiObject {
  static constexpr GdiKind kKind = GdiKind::kRegion;
  GdiRegionObject() : GdiObject(kKind) {}
  QRegion region;
};

struct GdiDc : GdiObject {
  static constexpr GdiKind kKind = GdiKind::kDc;
  GdiDc() : GdiObject(kKind) {}
  bool windowDc = false;
  WindowHandle window = 0;
  QImage* foreignImage = nullptr;
  BitmapHandle bitmap = 0;
  PenHandle pen = 0;
  BrushHandle brush = 0;
  FontHandle font = 0;
  int rop2 = kR2CopyPen;
  int bkMode = kOpaque;
  ColorRef bkColour = 0xFFFFFF;
  ColorRef textColour = 0;
  unsigned textAlign = 0;
  int stretchMode = 1;
  std::optional<QRegion> clip;
  // The box of everything drawn since GetBoundsRect last reset it.
  QRect drawnBounds;
  // Every drawing that changed pixels, counted (GetDcChangeCount).
  std::uint64_t changes = 0;
  QPoint current;
  bool pathOpen = false;
  bool pathReady = false;
  QPainterPath outlinePath;  // pixel index coordinates
};

GdiObject* LookupGdiObject(GdiObjectHandle handle);
template <typename T>
T* LookupGdi(GdiObjectHandle handle) {
  GdiObject* object = LookupGdiObject(handle);
  return object != nullptr && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}
GdiObjectHandle AddGdiObject(std::unique_ptr<GdiObject> object);
void EraseGdiObject(GdiObjectHandle handle);

// The selected objects of a DC, falling back to the defaults when a handle
// no longer names an object.
const GdiPenObject& PenOfDc(const GdiDc& dc);
const GdiBrushObject& BrushOfDc(const GdiDc& dc);
const GdiFontObject& FontOfDc(const GdiDc& dc);

QImage* SurfaceOf(GdiDc& dc);
// The part of the surface drawing may touch: surface bounds and clip.
QRegion DrawableRegion(GdiDc& dc, const QImage& surface);
void MarkChanged(GdiDc& dc, const QRect& rect);

// The colour a brush gives at a pixel; false where it leaves the pixel alone
// (null brush, gaps of a transparent hatch).
bool BrushPixel(const GdiBrushObject& brush, const GdiDc& dc, int x, int y, QRgb& colour);
// Two-operand raster mix of a pen or brush colour with the pixel; alpha stays 0xFF.
inline QRgb MixRop2(int rop2, QRgb pen, QRgb dst) {
  const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xFu;
  const std::uint32_t p = pen & 0xFFFFFFu;
  const std::uint32_t d = dst & 0xFFFFFFu;
  std::uint32_t result = 0;
  if (table & 1u) result |= ~p & ~d;
  if (table & 2u) result |= ~p & d;
  if (table & 4u) result |= p & ~d;
  if (table & 8u) result |= p & d;
  return 0xFF000000u | (result & 0xFFFFFFu);
}

// Coverage of one figure before it meets the surface: each pixel is drawn at
// most once, so XOR drawing is undone by drawing again. One byte a pixel, in
// buffers that are kept for the next mask.
class GdiMask {
 public:
  explicit GdiMask(const QRect& box);
  ~GdiMask();
  GdiMask(const GdiMask&) = delete;
  GdiMask& operator=(const GdiMask&) = delete;
  const QRect& box() const { return box_; }
  void Set(int x, int y) {
    if (box_.contains(x, y)) data_[Offset(x, y)] = 0xFF;
  }
  bool Test(int x, int y) const { return box_.contains(x, y) && data_[Offset(x, y)] != 0; }
  void Clear(int x, int y) {
    if (box_.contains(x, y)) data_[Offset(x, y)] = 0;
  }
  // The coverage of row y (inside the box), indexed from the box's left edge.
  const std::uint8_t* Row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y - box_.top()) * stride_; }
  // Fills a path (geometric coordinates: pixel (x, y) covers [x, x + 1)).
  void FillPath(const QPainterPath& path, Qt::FillRule rule);
  // Thin (one pixel) lines along each subpath; open subpaths leave out their
  // last pixel. Coordinates are pixel indices.
  void StrokeThin(const QPainterPath& path, int style);
  // A wide pen with round caps and joins.
  void StrokeWide(const QPainterPath& path, int width);
  bool Empty() const { return box_.isEmpty(); }

 private:
  std::ptrdiff_t Offset(int x, int y) const {
    return static_cast<std::ptrdiff_t>(y - box_.top()) * stride_ + (x - box_.left());
  }
  void Line(int x0, int y0, int x1, int y1, int style, int& phase);
  QRect box_;
  std::vector<std::uint8_t> buffer_;
  std::uint8_t* data_ = nullptr;
  int stride_ = 0;
};

// Whether the dash pattern of a one-pixel pen style draws at this step.
bool DashOn(int style, std::int64_t phase);
// A pixel coordinate from a path coordinate, kept within +-1e8.
int ToPixel(double value);
// The same for whole numbers, without the trip through a double.
inline int ToPixel(int value) { return std::clamp(value, -100000000, 100000000); }

// Applies a mask with a pen colour or with a brush and the DC's raster mix.
void ApplyPenMask(GdiDc& dc, const GdiMask& mask, ColorRef colour);
void ApplyBrushMask(GdiDc& dc, const GdiMask& mask, const GdiBrushObject& brush, const GdiMask* exclude, bool useRop2);
// The same over a whole rectangle, without a mask.
void ApplyBrushRect(GdiDc& dc, const QRect& box, const GdiBrushObject& brush, const GdiMask* exclude, bool useRop2);

}  // namespace drelk
