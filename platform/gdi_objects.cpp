/*
 * Keeps drawing objects behind numeric handles in a per-thread table, with the calls that make,
 * select, query and delete them. AddGdiObject moves an object into the table, which then owns it;
 * LookupGdiObject resolves a handle through a small cache before it tries the map. A device
 * context stores handles of its pen, brush, font and bitmap, not pointers, so they are resolved at
 * the time of use and can fall back on stock objects. SurfaceOf picks the image a context draws
 * on, and MarkChanged records afterwards what was touched and tells the window.
 */
#include <array>
#include <atomic>
#include <unordered_map>

#include "platform/internal/gdi_device.h"
#include "platform/internal/gdi_objects.h"
#include "platform/internal/large_memory.h"
#include "platform/internal/per_thread.h"
#include "platform/internal/shared_surfaces.h"
#include "platform/internal/window_surface.h"

namespace drelk {

namespace {

// The map owns the objects, while `recent` holds plain pointers to them. Those stay good when the
// map rehashes, because the objects live on the heap, but removal has to go through EraseGdiObject
// so that the cached pointer goes too.
struct GdiTable {
  std::unordered_map<GdiObjectHandle, std::unique_ptr<GdiObject>> objects;
  // The objects looked up last, by handle: the DCs, pens and bitmaps of a
  // repaint are found without hashing.
  struct Recent {
    // Zero marks an empty slot. LookupGdiObject turns handle 0 away before comparing, so an empty
    // slot cannot pass for a hit.
    GdiObjectHandle handle = 0;
    GdiObject* object = nullptr;
  };
  std::array<Recent, 64> recent{};
  // The thread's share of handles still to hand out: [next, end).
  GdiObjectHandle next = 0;
  // next == end means the share is used up. Both start at 0, so a thread's first AddGdiObject
  // fetches a block.
  GdiObjectHandle end = 0;
  // Indexed by the stock constants, up to kNullPen. Slot 0 also tells EnsureStock whether the set
  // has been made.
  GdiObjectHandle stock[9] = {};
  GdiObjectHandle defaultBitmap = 0;
  GdiObjectHandle defaultFont = 0;
};

// One table per thread, so threads drawing bands of one picture each with
// their own DCs and pens never share a table.
GdiTable& Table() { return PerThread<GdiTable>(); }

// Handles are never reused, by any thread: a stale handle, or one made on
// another thread, names nothing. Each thread takes them in blocks, so threads
// drawing at once do not contend for every pen.
std::atomic<GdiObjectHandle> gNextHandle{0x1000};
// Counted in handle values, not handles: AddGdiObject steps by 4, so a block holds 1024 handles,
// the first running from 0x1000 to 0x1FFC. It must stay a multiple of 4, since the end of a block
// is found by an equality test.
constexpr GdiObjectHandle kHandleBlock = 4 * 1024;

// The flag is set while the object is still at hand. It makes DeleteObject report success without
// erasing, and lets a bitmap be selected into several DCs at once.
GdiObjectHandle AddStock(std::unique_ptr<GdiObject> object) {
  object->stock = true;
  return AddGdiObject(std::move(object));
}

// Does no checking of style or width; CreatePen and ExtCreatePen do that first. The mask drops the
// top byte of the colour and keeps the three channels.
std::unique_ptr<GdiPenObject> MakePen(int style, std::int32_t width, ColorRef colour) {
  auto pen = std::make_unique<GdiPenObject>();
  pen->style = style;
  pen->width = width;
  pen->colour = colour & 0xFFFFFFu;
  return pen;
}

std::unique_ptr<GdiBrushObject> MakeBrush(int style, ColorRef colour) {
  auto brush = std::make_unique<GdiBrushObject>();
  brush->style = style;
  brush->colour = colour & 0xFFFFFFu;
  return brush;
}

// Runs per thread, because handles from another thread's table would not resolve here. Later calls
// return at the first test, so callers may call it freely before they read a stock handle.
void EnsureStock() {
  GdiTable& table = Table();
  if (table.stock[0] != 0) return;
  table.stock[kWhiteBrush] = AddStock(MakeBrush(kBsSolid, 0xFFFFFF));
  table.stock[kLtGrayBrush] = AddStock(MakeBrush(kBsSolid, 0xC0C0C0));
  table.stock[kGrayBrush] = AddStock(MakeBrush(kBsSolid, 0x808080));
  table.stock[kDkGrayBrush] = AddStock(MakeBrush(kBsSolid, 0x404040));
  table.stock[kBlackBrush] = AddStock(MakeBrush(kBsSolid, 0));
  table.stock[kNullBrush] = AddStock(MakeBrush(kBsNull, 0));
  table.stock[kWhitePen] = AddStock(MakePen(kPsSolid, 1, 0xFFFFFF));
  table.stock[kBlackPen] = AddStock(MakePen(kPsSolid, 1, 0));
  table.stock[kNullPen] = AddStock(MakePen(kPsNull, 1, 0));
  auto bitmap = std::make_unique<GdiBitmap>();
  // A single opaque black pixel, so that a new memory DC has a surface before a bitmap is selected
  // into it.
  bitmap->image = QImage(1, 1, QImage::Format_RGB32);
  bitmap->image.fill(0xFF000000u);
  table.defaultBitmap = AddStock(std::move(bitmap));
  LogFont font;
  font.faceName = "Arial";
  font.height = -16;
  table.defaultFont = CreateFontIndirect(font);
  // CreateFontIndirect has already put the font in the table, so AddStock cannot be used and the
  // flag is set through a lookup. If no font was made, the lookup gives null and nothing is
  // marked.
  if (GdiObject* object = LookupGdiObject(table.defaultFont)) object->stock = true;
}

// One image for the whole process, unlike the tables. It takes the screen size at first use and
// keeps it; the lower bound of 1 avoids a null image when a dimension is reported as zero.
QImage& ScreenBuffer() {
  static QImage screen = [] {
    QImage image(std::max(1, ScreenWidth()), std::max(1, ScreenHeight()), QImage::Format_RGB32);
    image.fill(0xFF000000u);
    return image;
  }();
  return screen;
}

// EnsureStock has to come first: the stock handles are still 0 on a thread that has made no DC,
// and the new DC would start without pen, brush and font.
DcHandle MakeDc(std::unique_ptr<GdiDc> dc) {
  EnsureStock();
  GdiTable& table = Table();
  dc->pen = table.stock[kBlackPen];
  dc->brush = table.stock[kWhiteBrush];
  dc->font = table.defaultFont;
  return AddGdiObject(std::move(dc));
}

// Also refuses empty and negative sizes. The product is taken in 64 bits so it cannot wrap. The
// limit is 2^28 pixels, or 1 GiB at four bytes each: 16384 x 16384 passes, 16385 x 16384 does not.
bool Oversized(std::int32_t width, std::int32_t height) {
  return width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > (std::int64_t{1} << 28);
}

}  // namespace

// Handles are multiples of 4, so the shift removes two bits that carry nothing and lets neighbours
// use different slots. 0x1000 maps to slot 0, 0x1004 to slot 1, and 0x1100 to slot 0 again, where
// it displaces 0x1000.
GdiTable::Recent& RecentSlot(GdiObjectHandle handle) { return Table().recent[(handle >> 2) & 63u]; }

// A hit returns without touching the map; a miss that finds the object takes over the slot,
// whatever was there. Unknown handles are not remembered. The pointer lasts until the object is
// erased.
GdiObject* LookupGdiObject(GdiObjectHandle handle) {
  if (handle == 0) return nullptr;
  GdiTable::Recent& slot = RecentSlot(handle);
  if (slot.handle == handle) return slot.object;
  auto& objects = Table().objects;
  auto found = objects.find(handle);
  if (found == objects.end()) return nullptr;
  slot = {handle, found->second.get()};
  return slot.object;
}

// The slot must be cleared along with the map entry, or a later lookup would hit it and return a
// dangling pointer. A slot that meanwhile holds another handle is left alone, and an unknown
// handle does nothing.
void EraseGdiObject(GdiObjectHandle handle) {
  GdiTable::Recent& slot = RecentSlot(handle);
  if (slot.handle == handle) slot = {};
  Table().objects.erase(handle);
}

GdiObjectHandle AddGdiObject(std::unique_ptr<GdiObject> object) {
  GdiTable& table = Table();
  if (table.next == table.end) {
    // Relaxed order is enough: the threads need distinct ranges from the counter, and no other
    // data is published through it.
    table.next = gNextHandle.fetch_add(kHandleBlock, std::memory_order_relaxed);
    table.end = table.next + kHandleBlock;
  }
  const GdiObjectHandle handle = table.next;
  table.next += 4;
  table.objects.emplace(handle, std::move(object));
  return handle;
}

// DeleteObject lets a pen go while it is selected, so the handle in the DC may name nothing. The
// black stock pen then stands in; it exists because MakeDc made the stock on this thread.
const GdiPenObject& PenOfDc(const GdiDc& dc) {
  if (const auto* pen = LookupGdi<GdiPenObject>(dc.pen)) return *pen;
  return *LookupGdi<GdiPenObject>(Table().stock[kBlackPen]);
}

// The same fallback as for pens, here to the white stock brush. The reference is good as long as
// the brush it names is not deleted.
const GdiBrushObject& BrushOfDc(const GdiDc& dc) {
  if (const auto* brush = LookupGdi<GdiBrushObject>(dc.brush)) return *brush;
  return *LookupGdi<GdiBrushObject>(Table().stock[kWhiteBrush]);
}

const GdiFontObject& FontOfDc(const GdiDc& dc) {
  if (const auto* font = LookupGdi<GdiFontObject>(dc.font)) return *font;
  return *LookupGdi<GdiFontObject>(Table().defaultFont);
}

// The order decides: a caller's image first, then the window or screen, then the selected bitmap.
// Null means there is nothing to draw on, as with a window that has no back buffer yet, and
// callers must test for it.
QImage* SurfaceOf(GdiDc& dc) {
  if (dc.foreignImage != nullptr) return dc.foreignImage;
  // Pixels shared between a bitmap and a window are copied before either is
  // drawn on (or read: that costs the same copy once, and keeps this simple).
  if (dc.windowDc) {
    if (dc.window == 0) return &ScreenBuffer();
    QImage* buffer = WindowBackBuffer(dc.window);
    if (buffer == nullptr || buffer->isNull()) return nullptr;
    TakeOwnPixels(*buffer);
    return buffer;
  }
  auto* bitmap = LookupGdi<GdiBitmap>(dc.bitmap);
  if (bitmap == nullptr || bitmap->image.isNull()) return nullptr;
  // The flag limits this to one call per sharing. A window's buffer has no such flag here, so
  // TakeOwnPixels is called for it on each use.
  if (bitmap->sharedWithWindow) {
    bitmap->sharedWithWindow = false;
    TakeOwnPixels(bitmap->image);
  }
  return &bitmap->image;
}

// Cutting to the surface lets callers index scan lines with the result without further bounds
// checks. No clip means the whole surface, whereas a clip that is set but empty leaves nothing
// drawable.
QRegion DrawableRegion(GdiDc& dc, const QImage& surface) {
  QRegion region(surface.rect());
  if (dc.clip) region &= *dc.clip;
  return region;
}

// Callers report after writing. An empty rectangle counts as no change. The screen DC has window 0
// and so collects bounds and a count but invalidates nothing.
void MarkChanged(GdiDc& dc, const QRect& rect) {
  if (rect.isEmpty()) return;
  dc.drawnBounds |= rect;
  ++dc.changes;
  if (dc.windowDc && dc.window != 0) InvalidateWindow(dc.window, rect);
}

bool GetBoundsRect(DcHandle handle, PixelRect& rect, bool reset) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || dc->drawnBounds.isEmpty()) {
    rect = PixelRect{};
    if (dc != nullptr && reset) dc->drawnBounds = QRect();
    return false;
  }
  const QRect& b = dc->drawnBounds;
  // QRect's right and bottom are the last pixels inside, PixelRect's are one past them. Ten by
  // five pixels drawn at (2,3) have right 11 and bottom 7, and come out as 2, 3, 12, 8.
  rect = PixelRect{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
  if (reset) dc->drawnBounds = QRect();
  return true;
}

// Grows with each change that MarkChanged accepts and is not set back when GetBoundsRect resets
// the bounds, so two readings can be compared. An unknown handle reads as 0.
std::uint64_t GetDcChangeCount(DcHandle handle) {
  const auto* dc = LookupGdi<GdiDc>(handle);
  return dc == nullptr ? 0 : dc->changes;
}

// Device contexts -------------------------------------------------------

DcHandle GetDc(WindowHandle window) {
  // Window 0 stands for the screen. Each call makes a new DC with default state, to be given back
  // through ReleaseDc, as DeleteDc refuses window DCs.
  if (window != 0 && !IsWindowHandle(window)) return 0;
  auto dc = std::make_unique<GdiDc>();
  dc->windowDc = true;
  dc->window = window;
  return MakeDc(std::move(dc));
}

int ReleaseDc(WindowHandle window, DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || !dc->windowDc || dc->window != window) return 0;
  EraseGdiObject(handle);
  return 1;
}

// The source is checked but nothing is taken from it: the new DC starts with default state and the
// one-pixel bitmap.
DcHandle CreateCompatibleDc(DcHandle source) {
  if (source != 0 && LookupGdi<GdiDc>(source) == nullptr) return 0;
  // MakeDc calls this as well, but too late for the default bitmap's handle, which is read before
  // that.
  EnsureStock();
  auto dc = std::make_unique<GdiDc>();
  dc->bitmap = Table().defaultBitmap;
  return MakeDc(std::move(dc));
}

// The image is borrowed: it must outlive the DC. SelectObject refuses bitmaps for such a DC, so
// the target stays fixed.
DcHandle CreateDcForImage(QImage* image) {
  if (image == nullptr) return 0;
  auto dc = std::make_unique<GdiDc>();
  dc->foreignImage = image;
  return MakeDc(std::move(dc));
}

bool DeleteDc(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || dc->windowDc) return false;
  // The bitmap has to be let go before the DC disappears. Otherwise its selectedIn would keep a
  // handle that is not used again, and DeleteObject would go on refusing it.
  if (auto* bitmap = LookupGdi<GdiBitmap>(dc->bitmap); bitmap != nullptr && bitmap->selectedIn == handle) {
    bitmap->selectedIn = 0;
  }
  EraseGdiObject(handle);
  return true;
}

WindowHandle WindowFromDc(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  return (dc != nullptr && dc->windowDc) ? dc->window : 0;
}

bool IsDc(DcHandle handle) { return LookupGdi<GdiDc>(handle) != nullptr; }

QImage* SurfaceOfDc(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  return dc == nullptr ? nullptr : SurfaceOf(*dc);
}

// An empty result has two meanings: the handle names no DC, or the DC has no clip. Callers who
// care must ask IsDc.
std::optional<QRegion> ClipOfDc(DcHandle handle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return std::nullopt;
  return dc->clip;
}

void MarkDcChanged(DcHandle handle, const QRect& rect) {
  if (auto* dc = LookupGdi<GdiDc>(handle)) MarkChanged(*dc, rect);
}

QImage* ImageOfBitmap(BitmapHandle handle) {
  auto* bitmap = LookupGdi<GdiBitmap>(handle);
  return bitmap == nullptr ? nullptr : &bitmap->image;
}

// Bitmaps ---------------------------------------------------------------

BitmapHandle CreateCompatibleBitmap(DcHandle dc, std::int32_t width, std::int32_t height) {
  // The DC is checked only for existence; the bitmap is 32-bit whatever it draws on. Both refusals
  // come before memory is taken.
  if (dc != 0 && LookupGdi<GdiDc>(dc) == nullptr) return 0;
  if (Oversized(width, height)) return 0;
  auto bitmap = std::make_unique<GdiBitmap>();
  // Screen-sized canvases are made at start-up: in huge pages they cost a
  // few faults each instead of thousands.
  bitmap->image = NewPicturePixels(width, height, QImage::Format_RGB32);
  if (bitmap->image.isNull()) return 0;
  bitmap->image.fill(0xFF000000u);
  return AddGdiObject(std::move(bitmap));
}

// The sign of the height is dropped, so 480 and -480 give the same image with its first scan line
// at the top. The dib flag is what makes GetBitmapInfo hand out the pixel address.
BitmapHandle CreateDibSection32(std::int32_t width, std::int32_t height) {
  if (Oversized(width, std::abs(height))) return 0;
  auto bitmap = std::make_unique<GdiBitmap>();
  bitmap->image = NewPicturePixels(width, std::abs(height), QImage::Format_RGB32);
  if (bitmap->image.isNull()) return 0;
  bitmap->image.fill(0xFF000000u);
  bitmap->dib = true;
  return AddGdiObject(std::move(bitmap));
}

// Wraps the caller's memory without copying or clearing it, so that memory must outlive the
// bitmap. A row needs at least four bytes per pixel, 40 for a width of 10. Oversized is tested
// before the multiplication, which keeps width * 4 within 32 bits.
BitmapHandle CreateBitmapOver(const BitmapMemory& memory) {
  if (memory.bits == nullptr || Oversized(memory.width, memory.height) || memory.bytesPerLine < memory.width * 4) {
    return 0;
  }
  auto bitmap = std::make_unique<GdiBitmap>();
  bitmap->image = QImage(static_cast<uchar*>(memory.bits), memory.width, memory.height, memory.bytesPerLine,
                         QImage::Format_RGB32);
  if (bitmap->image.isNull()) return 0;
  bitmap->borrowed = true;
  return AddGdiObject(std::move(bitmap));
}

bool GetBitmapMemory(BitmapHandle handle, BitmapMemory& memory) {
  auto* bitmap = LookupGdi<GdiBitmap>(handle);
  if (bitmap == nullptr || bitmap->image.isNull()) return false;
  // bits() first detaches an image that shares its pixels, so the address belongs to this bitmap.
  // It goes stale if the image later moves to other pixels.
  memory.bits = bitmap->image.bits();
  memory.width = bitmap->image.width();
  memory.height = bitmap->image.height();
  memory.bytesPerLine = static_cast<std::int32_t>(bitmap->image.bytesPerLine());
  return true;
}

bool GetBitmapInfo(BitmapHandle handle, BitmapInfo& info) {
  auto* bitmap = LookupGdi<GdiBitmap>(handle);
  if (bitmap == nullptr) return false;
  info.width = bitmap->image.width();
  info.height = bitmap->image.height();
  info.widthBytes = static_cast<std::int32_t>(bitmap->image.bytesPerLine());
  info.bitsPixel = 32;
  info.bits = bitmap->dib ? bitmap->image.bits() : nullptr;
  return true;
}

bool GetDibRows(BitmapHandle handle, std::vector<std::uint8_t>& pixels) {
  auto* bitmap = LookupGdi<GdiBitmap>(handle);
  if (bitmap == nullptr) return false;
  const QImage& image = bitmap->image;
  const int width = image.width();
  const int height = image.height();
  pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  for (int row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - row));
    std::uint8_t* out = pixels.data() + static_cast<std::size_t>(row) * width * 4;
    for (int x = 0; x < width; ++x) {
      out[x * 4] = static_cast<std::uint8_t>(qBlue(line[x]));
      out[x * 4 + 1] = static_cast<std::uint8_t>(qGreen(line[x]));
      out[x * 4 + 2] = static_cast<std::uint8_t>(qRed(line[x]));
    }
  }
  return true;
}

bool SetDibRows(BitmapHandle handle, const std::vector<std::uint8_t>& pixels) {
  auto* bitmap = LookupGdi<GdiBitmap>(handle);
  if (bitmap == nullptr) return false;
  QImage& image = bitmap->image;
  const int width = image.width();
  const int height = image.height();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    if ((static_cast<std::size_t>(row) + 1) * rowBytes > pixels.size()) break;
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - row));
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(row) * rowBytes;
    for (int x = 0; x < width; ++x) line[x] = qRgb(in[x * 4 + 2], in[x * 4 + 1], in[x * 4]);
  }
  return true;
}

// Objects ----------------------------------------------------------------

GdiObjectHandle SelectObject(DcHandle dcHandle, GdiObjectHandle object) {
  // Returns the handle that was selected before, which callers select again to restore the DC. A
  // region is the exception: it is copied into the clip and answers with a region code, so its
  // object may be deleted at once.
  auto* dc = LookupGdi<GdiDc>(dcHandle);
  GdiObject* selected = LookupGdiObject(object);
  if (dc == nullptr || selected == nullptr) return 0;
  auto swap = [](GdiObjectHandle& slot, GdiObjectHandle value) {
    const GdiObjectHandle previous = slot;
    slot = value;
    return previous;
  };
  if (selected->kind == GdiKind::kPen) return swap(dc->pen, object);
  if (selected->kind == GdiKind::kBrush) return swap(dc->brush, object);
  if (selected->kind == GdiKind::kFont) return swap(dc->font, object);
  if (auto* bitmap = LookupGdi<GdiBitmap>(object)) {
    if (dc->windowDc || dc->foreignImage != nullptr) return 0;
    // A bitmap lives in one DC at a time; the stock one may sit in many.
    if (!bitmap->stock && bitmap->selectedIn != 0 && bitmap->selectedIn != dcHandle) return 0;
    // The old bitmap is released before the new one is claimed. When the bitmap already in the DC
    // is selected again, this clears its mark and the next step sets it back; the other order
    // would leave it unmarked.
    if (auto* old = LookupGdi<GdiBitmap>(dc->bitmap); old != nullptr && old->selectedIn == dcHandle) {
      old->selectedIn = 0;
    }
    if (!bitmap->stock) bitmap->selectedIn = dcHandle;
    return swap(dc->bitmap, object);
  }
  if (auto* region = LookupGdi<GdiRegionObject>(object)) {
    dc->clip = region->region;
    return region->region.isEmpty() ? kNullRegion : (region->region.rectCount() == 1 ? kSimpleRegion : kComplexRegion);
  }
  return 0;
}

bool DeleteObject(GdiObjectHandle handle) {
  GdiObject* object = LookupGdiObject(handle);
  // DCs go through DeleteDc or ReleaseDc, which also check the DC's type.
  if (object == nullptr || object->kind == GdiKind::kDc) return false;
  if (object->stock) return true;  // stock objects stay
  if (auto* bitmap = LookupGdi<GdiBitmap>(handle); bitmap != nullptr && bitmap->selectedIn != 0) return false;
  EraseGdiObject(handle);
  return true;
}

GdiObjectHandle GetStockObject(int which) {
  EnsureStock();
  // The default font and bitmap have no number here. The handle belongs to the calling thread.
  if (which < 0 || which > kNullPen) return 0;
  return Table().stock[which];
}

// DC state ---------------------------------------------------------------

int SetRop2(DcHandle handle, int mode) {
  // An unknown mode leaves the DC as it was. Zero reports failure, otherwise the old mode comes
  // back so that it can be restored.
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || mode < kR2Black || mode > kR2White) return 0;
  const int previous = dc->rop2;
  dc->rop2 = mode;
  return previous;
}

int SetBkMode(DcHandle handle, int mode) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || (mode != kTransparent && mode != kOpaque)) return 0;
  const int previous = dc->bkMode;
  dc->bkMode = mode;
  return previous;
}

ColorRef SetBkColor(DcHandle handle, ColorRef colour) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return kClrInvalid;
  const ColorRef previous = dc->bkColour;
  dc->bkColour = colour & 0xFFFFFFu;
  return previous;
}

ColorRef SetTextColor(DcHandle handle, ColorRef colour) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return kClrInvalid;
  const ColorRef previous = dc->textColour;
  dc->textColour = colour & 0xFFFFFFu;
  return previous;
}

unsigned SetTextAlign(DcHandle handle, unsigned align) {
  auto* dc = LookupGdi<GdiDc>(handle);
  // The alignment bits are stored unchecked and may be 0, so failure needs another value.
  if (dc == nullptr) return 0xFFFFFFFFu;
  const unsigned previous = dc->textAlign;
  dc->textAlign = align;
  return previous;
}

int SetStretchBltMode(DcHandle handle, int mode) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr || mode < 1 || mode > 4) return 0;
  const int previous = dc->stretchMode;
  dc->stretchMode = mode;
  return previous;
}

int SelectClipRgn(DcHandle handle, RegionHandle regionHandle) {
  auto* dc = LookupGdi<GdiDc>(handle);
  if (dc == nullptr) return kRegionError;
  // Handle 0 removes the clip and opens the whole surface. That differs from selecting an empty
  // region, which stays set as a clip and blocks drawing.
  if (regionHandle == 0) {
    dc->clip.reset();
    return kSimpleRegion;
  }
  auto* region = LookupGdi<GdiRegionObject>(regionHandle);
  if (region == nullptr) return kRegionError;
  dc->clip = region->region;
  if (region->region.isEmpty()) return kNullRegion;
  return region->region.rectCount() == 1 ? kSimpleRegion : kComplexRegion;
}

// Pens and brushes --------------------------------------------------------

PenHandle CreatePen(int style, std::int32_t width, ColorRef colour) {
  // A negative width becomes 0, which the line code draws one pixel wide.
  if (style < kPsSolid || style > kPsInsideFrame) return 0;
  return AddGdiObject(MakePen(style, std::max<std::int32_t>(width, 0), colour));
}

// Only the low four bits of the style survive: 0x10002 gives basic style 2. Of the brush, the
// colour alone goes into the pen.
PenHandle ExtCreatePen(int style, std::int32_t width, const LogBrush& brush) {
  const int basic = style & 0xF;
  if (basic < kPsSolid || basic > kPsInsideFrame || brush.style > kBsPattern) return 0;
  return AddGdiObject(MakePen(basic, std::max<std::int32_t>(width, 1), brush.colour));
}

BrushHandle CreateSolidBrush(ColorRef colour) { return AddGdiObject(MakeBrush(kBsSolid, colour)); }

BrushHandle CreateHatchBrush(int hatch, ColorRef colour) {
  if (hatch < kHsHorizontal || hatch > kHsDiagCross) return 0;
  auto brush = MakeBrush(kBsHatched, colour);
  brush->hatch = hatch;
  return AddGdiObject(std::move(brush));
}

// The hatch field has two uses: a hatch number for hatched brushes, a bitmap handle for pattern
// brushes.
BrushHandle CreateBrushIndirect(const LogBrush& log) {
  switch (log.style) {
    case kBsSolid:
      return CreateSolidBrush(log.colour);
    case kBsNull:
      return AddGdiObject(MakeBrush(kBsNull, 0));
    case kBsHatched:
      return CreateHatchBrush(static_cast<int>(log.hatch), log.colour);
    case kBsPattern:
      return CreatePatternBrush(static_cast<BitmapHandle>(log.hatch));
    default:
      return 0;
  }
}

BrushHandle CreatePatternBrush(BitmapHandle bitmapHandle) {
  auto* bitmap = LookupGdi<GdiBitmap>(bitmapHandle);
  if (bitmap == nullptr || bitmap->image.isNull()) return 0;
  auto brush = MakeBrush(kBsPattern, 0);
  // A deep copy, so the bitmap may be redrawn or deleted without changing the brush.
  brush->pattern = bitmap->image.copy();
  return AddGdiObject(std::move(brush));
}

// False means the brush leaves this pixel as it is. Patterns and hatches are anchored to the
// surface's origin, not to the figure, so fills that touch line up.
bool BrushPixel(const GdiBrushObject& brush, const GdiDc& dc, int x, int y, QRgb& colour) {
  switch (brush.style) {
    case kBsSolid:
      colour = RgbOfColorRef(brush.colour);
      return true;
    case kBsPattern: {
      const int w = brush.pattern.width();
      const int h = brush.pattern.height();
      // The remainder of a negative coordinate is negative in C++, so the size is added and the
      // remainder taken again: for width 8, x = -3 gives -3, then 5.
      colour = brush.pattern.pixel(((x % w) + w) % w, ((y % h) + h) % h) | 0xFF000000u;
      return true;
    }
    case kBsHatched: {
      // Hatches repeat every eight pixels. The mask also works left of zero, where -1 becomes 7.
      const int hx = x & 7;
      const int hy = y & 7;
      bool line = false;
      switch (brush.hatch) {
        case kHsHorizontal: line = hy == 0; break;
        case kHsVertical: line = hx == 0; break;
        case kHsFDiagonal: line = hx == hy; break;
        case kHsBDiagonal: line = hx == 7 - hy; break;
        case kHsCross: line = hx == 0 || hy == 0; break;
        default: line = hx == hy || hx == 7 - hy; break;
      }
      if (line) {
        colour = RgbOfColorRef(brush.colour);
        return true;
      }
      if (dc.bkMode == kOpaque) {
        colour = RgbOfColorRef(dc.bkColour);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace drelk
