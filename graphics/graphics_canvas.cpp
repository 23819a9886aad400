/*
 * Keeps an off-screen drawing surface: a memory DC with a bitmap selected into it, a GDI+ graphics
 * on the same DC, and a window DC to present to. A Create function sets these up in that
 * dependency order and Release takes them apart again. Blits bring pixels into the memory DC, and
 * the Present functions and CopyToWindow send them to the window, reading from the scroll offset.
 * A flag marks the object that frees the handles, as copies only borrow them. Success is reported
 * as 1 and failure as 0, with blit failures also appended to the error text.
 */
#include "graphics/graphics_canvas.h"

#include "platform/gdiplus_graphics_dc.h"

namespace drelk {

namespace {
// Each text names the GDI function that returned 0. The same texts serve for blits to the window
// and for blits into the memory DC.
const char kBitBltFailed[] = "将内存设备场景内容复制到窗口设备场景失败(BitBlt()返回值为0)请检查图形是否创建成功";
const char kAlphaBlendFailed[] =
    "将内存设备场景内容复制到窗口设备场景失败(AlphaBlend()返回值为0)请检查图形是否创建成功";
const char kTransparentBltFailed[] =
    "将内存设备场景内容复制到窗口设备场景失败(TransparentBlt()返回值为0)请检查图形是否创建成功";

// Turns a GDI result into the 1 or 0 returned to callers and appends the message only on failure.
int Reported(bool ok, const char* message) {
  if (ok) return 1;
  AppendGraphicsError(message);
  return 0;
}
}  // namespace

// The qualified name fixes the call to this class's own version.
GraphicsCanvas::~GraphicsCanvas() { GraphicsCanvas::Destroy(); }

void GraphicsCanvas::Destroy() {
  Release();
  // Release leaves the window rectangle alone, so it is cleared here.
  windowRect_ = PixelRect{};
}

std::unique_ptr<GraphicsCanvas> GraphicsCanvas::Copy() const {
  std::unique_ptr<GraphicsCanvas> copy(new GraphicsCanvas(*this));
  // The copy must not free what it shares with its original, and its handles are of use only until
  // the original releases them.
  copy->owns_ = false;
  return copy;
}

void GraphicsCanvas::OnNativeHandleSet(GdiplusHandle handle) { graphics_ = static_cast<GpGraphics*>(handle); }

int GraphicsCanvas::CreateDib(int width, int height) {
  owns_ = true;
  memoryDc_ = CreateCompatibleDc(0);
  width_ = width;
  height_ = height;
  bitmap_ = CreateDibSection32(width, height);
  // The bitmap the DC came with is kept so that Release can put it back; GDI does not delete a
  // bitmap that is still selected into a DC.
  previousBitmap_ = SelectObject(memoryDc_, bitmap_);
  // GDI text then leaves the pixels between its strokes untouched instead of filling them with the
  // background colour.
  SetBkMode(memoryDc_, kTransparent);
  GpGraphics* graphics = nullptr;
  gGdiplusLastStatus = GpCreateFromHdc(memoryDc_, &graphics);
  SetNativeHandle(graphics);
  DcHandle dc = 0;
  gGdiplusLastStatus = GpGetDc(graphics_, &dc);
  windowDc_ = dc;
  // This DC was obtained from the graphics, so Release has to return it through the graphics and
  // not through the window.
  windowDcSource_ = DcSource::kGraphics;
  return gGdiplusLastStatus == kGpOk ? 1 : 0;
}

int GraphicsCanvas::CreateOverPixels(const BitmapMemory& memory) {
  // Set before anything is created, so that Release also frees what a creation that stopped
  // halfway had already made.
  owns_ = true;
  memoryDc_ = CreateCompatibleDc(0);
  width_ = memory.width;
  height_ = memory.height;
  bitmap_ = CreateBitmapOver(memory);
  if (memoryDc_ == 0 || bitmap_ == 0) {
    AppendGraphicsError("创建设备位图失败");
    return 0;
  }
  previousBitmap_ = SelectObject(memoryDc_, bitmap_);
  SetBkMode(memoryDc_, kTransparent);
  GpGraphics* graphics = nullptr;
  GpCreateFromHdc(memoryDc_, &graphics);  // its status is deliberately not recorded, as for a back buffer
  SetNativeHandle(graphics);
  // Both halves are needed: a bitmap selected into the DC for GDI drawing and a graphics for GDI+
  // drawing.
  return previousBitmap_ != 0 && graphics != nullptr ? 1 : 0;
}

bool GraphicsCanvas::GetPixelMemory(BitmapMemory& memory) const { return GetBitmapMemory(bitmap_, memory); }

int GraphicsCanvas::CreateForWindowAtWindowSize(WindowHandle window) {
  // The screen size stands in when no window is given; otherwise the box is turned into a size, so
  // edges at 100 and 900 give a width of 800.
  int width = ScreenWidth();
  int height = ScreenHeight();
  if (window != 0) {
    WindowBox box;
    GetWindowBox(window, box);
    width = box.right - box.left;
    height = box.bottom - box.top;
  }
  return CreateForWindow(window, width, height);
}

int GraphicsCanvas::CreateForWindowUnit(WindowHandle unitWindow) {
  // A handle that is not a window becomes 0, which selects the screen and its size instead of
  // failing.
  return CreateForWindowAtWindowSize(IsWindowHandle(unitWindow) ? unitWindow : 0);
}

int GraphicsCanvas::CreateForWindowUnitSized(WindowHandle unitWindow, int width, int height) {
  return CreateForWindow(IsWindowHandle(unitWindow) ? unitWindow : 0, width, height);
}

// The memory DC's bitmap of width x height and the GDI+-style graphics on it,
// once the DCs are there.
int GraphicsCanvas::MakeBackBuffer(int width, int height) {
  width_ = width;
  height_ = height;
  // Made to match the window DC, not the memory DC: a fresh memory DC holds a one-pixel monochrome
  // bitmap, and a bitmap compatible with it would be monochrome too.
  bitmap_ = CreateCompatibleBitmap(windowDc_, width, height);
  if (bitmap_ == 0) {
    AppendGraphicsError("创建设备位图失败（CreateCompatibleBitmap()结果为0）");
    return 0;
  }
  previousBitmap_ = SelectObject(memoryDc_, bitmap_);
  SetBkMode(memoryDc_, kTransparent);
  GpGraphics* graphics = nullptr;
  GpCreateFromHdc(memoryDc_, &graphics);  // its status is deliberately not recorded
  SetNativeHandle(graphics);
  // Checked only after the graphics has been stored, so Release finds and deletes it in this case
  // as well.
  if (previousBitmap_ == 0) {
    AppendGraphicsError("选入位图到内存设备失败（SelectObject()结果为0）");
    return 0;
  }
  return 1;
}

int GraphicsCanvas::CreateForWindow(WindowHandle window, int width, int height) {
  // Ownership is claimed first, so each early return below leaves its handles for Release to free.
  owns_ = true;
  // Kept because ReleaseDc needs the window together with its DC.
  window_ = window;
  windowDc_ = GetDc(window);
  windowDcSource_ = DcSource::kWindow;
  if (windowDc_ == 0) {
    AppendGraphicsError("获取设备句柄失败（GetDC()结果为0）请检查提供的窗口句柄是否有误。");
    return 0;
  }
  memoryDc_ = CreateCompatibleDc(windowDc_);
  if (memoryDc_ == 0) {
    AppendGraphicsError("创建内存设备句柄失败（CreateCompatibleDC()结果为0）");
    return 0;
  }
  WindowBox box;
  if (GetWindowBox(window, box)) windowRect_ = PixelRect{box.left, box.top, box.right, box.bottom};
  // Window 0 stands for the whole screen, so the far edges come from the screen size.
  if (window == 0) {
    windowRect_.right = ScreenWidth();
    windowRect_.bottom = ScreenHeight();
  }
  return MakeBackBuffer(width, height);
}

// SetRop2 returns the previous mode, and 0 only on failure, so any other value counts as success.
int GraphicsCanvas::SetDrawMode(int mode) { return SetRop2(memoryDc_, mode) != 0 ? 1 : 0; }

int GraphicsCanvas::SetClipRegion(GdiRegion& region) {
  // The region stays its wrapper's; the DC keeps a copy of its own.
  clipRegion_ = region.GetHandle();
  // Only the error value counts as failure; an empty clip region is a valid result, though nothing
  // is drawn through it.
  return SelectClipRgn(memoryDc_, clipRegion_) != kRegionError ? 1 : 0;
}

int GraphicsCanvas::CreateForDc(DcHandle dc, int width, int height) {
  // Rejected before any member changes, so a canvas that was already set up keeps its handles.
  if (dc == 0) {
    AppendGraphicsError(
        "您提供的设备句柄为0(图形.创建_自设备句柄(此处您提供的是一个值为0的整数))请检查您获得设备句柄的方法");
    return 0;
  }
  owns_ = true;
  windowDc_ = dc;
  windowDcSource_ = DcSource::kCaller;
  // May be 0, for example for a memory DC, which belongs to no window; the window rectangle is
  // then left as it was.
  window_ = WindowFromDc(dc);
  memoryDc_ = CreateCompatibleDc(windowDc_);
  if (memoryDc_ == 0) {
    AppendGraphicsError("创建内存设备句柄失败（CreateCompatibleDC()结果为0）");
    return 0;
  }
  WindowBox box;
  if (window_ != 0 && GetWindowBox(window_, box)) windowRect_ = PixelRect{box.left, box.top, box.right, box.bottom};
  return MakeBackBuffer(width, height);
}

int GraphicsCanvas::CreateForDcAtWindowSize(DcHandle dc) {
  WindowBox box;
  const WindowHandle window = WindowFromDc(dc);
  // If any step fails, the box is reset and the size becomes 0 x 0. A null DC is passed on all the
  // same, so that CreateForDc reports it.
  if (dc == 0 || window == 0 || !GetWindowBox(window, box)) box = WindowBox{};
  return CreateForDc(dc, box.right - box.left, box.bottom - box.top);
}

// Frees in reverse dependency order: the bitmap leaves the memory DC before it is deleted, and the
// window DC goes back before the graphics it may have come from is deleted. The result speaks only
// for the graphics.
int GraphicsCanvas::Release() {
  if (!owns_) {
    // A copy only forgets the handles; its original frees them.
    const int had = graphics_ != nullptr ? 1 : 0;
    windowDc_ = memoryDc_ = bitmap_ = previousBitmap_ = clipRegion_ = 0;
    SetNativeHandle(nullptr);
    return had;
  }
  // Each handle is cleared once freed, so a second release frees nothing.
  if (memoryDc_ != 0 && previousBitmap_ != 0) SelectObject(memoryDc_, previousBitmap_);
  previousBitmap_ = 0;
  // The old bitmap was selected back just above, so this one is free to be deleted.
  if (bitmap_ != 0) DeleteObject(bitmap_);
  bitmap_ = 0;
  if (windowDc_ != 0) {
    if (windowDcSource_ == DcSource::kGraphics) {
      // Returning the DC needs the graphics still alive, which is why the graphics is deleted
      // last.
      if (graphics_ != nullptr) GpReleaseDc(graphics_, windowDc_);
    } else {
      ReleaseDc(window_, windowDc_);
    }
  }
  windowDc_ = 0;
  windowDcSource_ = DcSource::kNone;
  if (memoryDc_ != 0) DeleteDc(memoryDc_);
  memoryDc_ = 0;
  // The clip region belongs to its GdiRegion wrapper, so it is forgotten here and not deleted.
  clipRegion_ = 0;
  // Also reached on a second release or after a creation that stopped early; the other handles
  // have been dealt with by now.
  if (graphics_ == nullptr) return 0;
  gGdiplusLastStatus = GpDeleteGraphics(graphics_);
  const int ok = gGdiplusLastStatus == kGpOk ? 1 : 0;
  SetNativeHandle(nullptr);
  return ok;
}

// Presenting and blits -----------------------------------------------------

int GraphicsCanvas::CopyToWindow(std::uint32_t rop) {
  // The scroll offset is where reading starts in the memory DC, while the window is always filled
  // from its own corner.
  return Reported(
      BitBlt(windowDc_, 0, 0, GetWindowWidth(), GetWindowHeight(), memoryDc_, scrollX_, scrollY_, rop),
      kBitBltFailed);
}

void GraphicsCanvas::Scroll(int dx, int dy) {
  // The offset moves against the picture: from 0, Scroll(10, 0) gives -10, so column 0 of the
  // canvas appears at window column 10.
  scrollX_ -= dx;
  scrollY_ -= dy;
}

int GraphicsCanvas::Mirror(const PixelRect& rect, int mode) {
  const int x = rect.left;
  const int y = rect.top;
  // This rectangle carries a width in right and a height in bottom, unlike windowRect_, which
  // holds edges.
  const int w = rect.right;
  const int h = rect.bottom;
  // StretchBlt mirrors along an axis when source and target sizes differ in sign. Mode 0 negates
  // only the height, mode 1 only the width, and any other mode both.
  const int targetW = mode == 0 ? w : -w;
  const int targetH = mode == 1 ? h : -h;
  return Reported(StretchBlt(memoryDc_, x, y, targetW, targetH, memoryDc_, x, y, w, h, kSrcCopy),
                  "变换设备场景失败(StretchBlt()返回值为0)");
}

int GraphicsCanvas::PresentToWindow(int x, int y, int w, int h, std::uint32_t rop) {
  // x and y place the picture on the window but do not shift the source, which starts at the
  // scroll offset.
  return Reported(BitBlt(windowDc_, x, y, w, h, memoryDc_, scrollX_, scrollY_, rop), kBitBltFailed);
}

int GraphicsCanvas::PresentSharingToWindow(int w, int h) {
  // The sharing call takes no source offset, so a scrolled canvas is presented by an ordinary
  // copy.
  if (scrollX_ != 0 || scrollY_ != 0) return PresentToWindow(0, 0, w, h);
  return Reported(PresentSharingPixels(windowDc_, memoryDc_, w, h), kBitBltFailed);
}

int GraphicsCanvas::PresentBlended(int x, int y, int w, int h, int alpha) {
  // Source and target have the same size, so nothing is scaled. Only the low byte of alpha counts:
  // 255 uses the full strength of the source, and 256 wraps to 0, which shows nothing.
  return Reported(AlphaBlend(windowDc_, x, y, w, h, memoryDc_, scrollX_, scrollY_, w, h,
                             static_cast<std::uint8_t>(alpha & 0xFF)),
                  kAlphaBlendFailed);
}

int GraphicsCanvas::TransparentBlitFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY,
                                        int sourceW, int sourceH, ColorRef transparent) {
  // Source pixels of the given colour are skipped, and the picture is scaled when the two sizes
  // differ.
  return Reported(TransparentBlt(memoryDc_, x, y, w, h, source, sourceX, sourceY, sourceW, sourceH, transparent),
                  kTransparentBltFailed);
}

int GraphicsCanvas::BlitFrom(DcHandle source, int x, int y, std::optional<int> w, std::optional<int> h,
                             std::uint32_t rop) {
  // A missing width or height falls back to the size of this canvas, not that of the source.
  return Reported(BitBlt(memoryDc_, x, y, w.value_or(width_), h.value_or(height_), source, 0, 0, rop),
                  kBitBltFailed);
}

int GraphicsCanvas::AlphaBlendFrom(DcHandle source, int x, int y, int w, int h, int alpha) {
  return Reported(
      AlphaBlend(memoryDc_, x, y, w, h, source, 0, 0, w, h, static_cast<std::uint8_t>(alpha & 0xFF)),
      kAlphaBlendFailed);
}

int GraphicsCanvas::BlitRectFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY) {
  return Reported(BitBlt(memoryDc_, x, y, w, h, source, sourceX, sourceY, kSrcCopy), kBitBltFailed);
}

int GraphicsCanvas::AlphaBlendRectFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY,
                                       int alpha) {
  return Reported(AlphaBlend(memoryDc_, x, y, w, h, source, sourceX, sourceY, w, h,
                             static_cast<std::uint8_t>(alpha & 0xFF)),
                  kAlphaBlendFailed);
}

int GraphicsCanvas::PresentRectToWindow(int x, int y, int w, int h) {
  // Here x and y shift the source as well, so a part of the canvas lands where it belongs: with a
  // horizontal offset of -10, window column 20 is read from canvas column 10.
  return Reported(BitBlt(windowDc_, x, y, w, h, memoryDc_, x + scrollX_, y + scrollY_, kSrcCopy), kBitBltFailed);
}

std::uint64_t GraphicsCanvas::ChangeCount() const { return GetDcChangeCount(memoryDc_); }

PixelRect GraphicsCanvas::TakeDrawnRect() {
  PixelRect rect;
  GetBoundsRect(memoryDc_, rect, true);
  return rect;
}

int GraphicsCanvas::CopyFromWindow(std::optional<WindowHandle> window, std::uint32_t rop) {
  DcHandle source = windowDc_;
  // No value means the canvas's own window DC, whereas a value of 0 is passed to GetDc and means
  // the screen.
  if (window) source = GetDc(*window);
  const bool ok = BitBlt(memoryDc_, 0, 0, GetWindowWidth(), GetWindowHeight(), source, 0, 0, rop);
  // Only the DC obtained here is given back; the canvas's own stays until Release.
  if (window && source != 0) ReleaseDc(*window, source);
  return Reported(ok, kBitBltFailed);
}

// The shared body of the three bitmap calls: it selects the bitmap into a temporary DC and blits
// from there into the memory DC. Kind 0 copies, kind 1 stretches and any other kind skips one
// colour.
int GraphicsCanvas::BitmapBlit(int kind, const GdiBitmapSource& bitmap, int x, int y, std::optional<int> w,
                               std::optional<int> h, int sourceX, int sourceY, std::optional<int> sourceW,
                               std::optional<int> sourceH, std::uint32_t rop, ColorRef transparent) {
  const DcHandle temporary = CreateCompatibleDc(windowDc_);
  if (temporary == 0) {
    AppendGraphicsError("创建用来存放的内存设备场景失败(CreateCompatibleDC()返回值为0)请检查图形是否创建成功");
    return 0;
  }
  const BitmapHandle handle = bitmap.GetBitmapHandle();
  BitmapInfo info;
  GetBitmapInfo(handle, info);
  const GdiObjectHandle previous = SelectObject(temporary, handle);
  // A bitmap can be selected into only one DC at a time, so this also fails while another DC holds
  // it. The temporary DC is deleted before returning.
  if (previous == 0) {
    DeleteDc(temporary);
    AppendGraphicsError("将位图选入用来存放的内存设备场景失败(SelectObject()返回值为0)请检查图片是否创建成功");
    return 0;
  }
  bool ok = false;
  const char* message = nullptr;
  if (kind == 0) {
    ok = BitBlt(memoryDc_, x, y, w.value_or(info.width), h.value_or(info.height), temporary, sourceX, sourceY, rop);
    message = "将存放图片的内存设备场景内容复制到窗口设备场景失败(BitBlt()返回值为0)请检查图形是否创建成功";
  } else if (kind == 1) {
    // Rows and columns left out when shrinking are dropped instead of blended. The mode stays set
    // on the memory DC afterwards.
    SetStretchBltMode(memoryDc_, kColorOnColor);
    // Stretching takes the whole bitmap as its source and ignores the source position and size
    // arguments.
    ok = StretchBlt(memoryDc_, x, y, w.value_or(0), h.value_or(0), temporary, 0, 0, info.width, info.height, rop);
    message = "将存放图片的内存设备场景内容复制到窗口设备场景失败(StretchBlt()返回值为0)请检查图形是否创建成功";
  } else {
    ok = TransparentBlt(memoryDc_, x, y, w.value_or(info.width), h.value_or(info.height), temporary, sourceX,
                        sourceY, sourceW.value_or(info.width), sourceH.value_or(info.height), transparent);
    message =
        "将存放图片的内存设备场景内容复制到窗口设备场景失败(TransparentBlt()返回值为0)请检查图形是否创建成功";
  }
  // The bitmap has to leave the temporary DC first, so that it can be selected or deleted
  // elsewhere later.
  SelectObject(temporary, previous);
  DeleteDc(temporary);
  return Reported(ok, message);
}

int GraphicsCanvas::DrawBitmap(const GdiBitmapSource& bitmap, int x, int y, int sourceX, int sourceY,
                               std::optional<int> w, std::optional<int> h, std::uint32_t rop) {
  // The two empty source sizes and the colour 0 only fill places that a plain copy does not read.
  return BitmapBlit(0, bitmap, x, y, w, h, sourceX, sourceY, std::nullopt, std::nullopt, rop, 0);
}

int GraphicsCanvas::StretchBitmap(const GdiBitmapSource& bitmap, int x, int y, int w, int h, std::uint32_t rop) {
  return BitmapBlit(1, bitmap, x, y, w, h, 0, 0, std::nullopt, std::nullopt, rop, 0);
}

int GraphicsCanvas::TransparentBitmap(const GdiBitmapSource& bitmap, int x, int y, std::optional<int> w,
                                      std::optional<int> h, int sourceX, int sourceY, std::optional<int> sourceW,
                                      std::optional<int> sourceH, ColorRef transparent) {
  // The raster operation only fills its place, as the transparent kind does not use it.
  return BitmapBlit(2, bitmap, x, y, w, h, sourceX, sourceY, sourceW, sourceH, kSrcCopy, transparent);
}

}  // namespace drelk
