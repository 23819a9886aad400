#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/point.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_region.h"
#include "graphics/gdiplus_object.h"
#include "platform/gdi.h"
#include "platform/gdiplus_types.h"

namespace drelk {

// Description of a GDI font for the canvas's text operations.
struct GdiFontSpec {
  float width = 0;
  float height = 0;
  std::int32_t angle = 0;  // tenths of a degree
  std::int32_t weight = 0;
  ColorRef textColour = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::string faceName;
};

struct TextSize {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
};

// The off-screen drawing surface: a memory DC with a bitmap of its own and a
// GDI+ graphics on that DC, so GDI and GDI+ drawing land in the same pixels.
// Made for a window (0 = the screen), presented into that window.
class GraphicsCanvas : public GdiplusObject {
 public:
  GraphicsCanvas() = default;
  ~GraphicsCanvas() override;
  GraphicsCanvas& operator=(const GraphicsCanvas&) = delete;

  virtual void Destroy();
  // A second canvas over the same handles; it never frees them.
  virtual std::unique_ptr<GraphicsCanvas> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  GpGraphics* GetGraphics() const { return graphics_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetWindowWidth() const { return windowRect_.right - windowRect_.left; }
  int GetWindowHeight() const { return windowRect_.bottom - windowRect_.top; }
  const PixelRect& GetWindowRect() const { return windowRect_; }
  int GetScrollX() const { return scrollX_; }
  int GetScrollY() const { return scrollY_; }
  int CreateDib(int width, int height);
  int CreateForWindowAtWindowSize(WindowHandle window);
  // Units (controls of forms) have no window handle of their own on this
  // platform's side of the canvas: the caller passes the control's window.
  int CreateForWindowUnit(WindowHandle unitWindow);
  int CreateForWindowUnitSized(WindowHandle unitWindow, int width, int height);
  int CreateForWindow(WindowHandle window, int width, int height);
  int SetDrawMode(int mode);
  int SetClipRegion(GdiRegion& region);
  int CreateForDc(DcHandle dc, int width, int height);
  int CreateForDcAtWindowSize(DcHandle dc);

  // GDI drawing on the memory DC.
  int BlendPixel(int x, int y, ColorRef colour, int alpha);
  int Clear();
  int ClearRect(int left, int top, int right, int bottom);
  int CopyFromWindow(std::optional<WindowHandle> window = std::nullopt, std::uint32_t rop = kSrcCopy);
  int ClearWindow();
  int ClearWindowRect(int left, int top, int right, int bottom);
  int DrawRectangle(GdiPen& pen, int x, int y, int w, int h);
  int FillRectangle(GdiBrush& brush, int x, int y, int w, int h);
  int DrawEllipse(GdiPen& pen, int x, int y, int w, int h);
  int FillEllipse(GdiBrush& brush, int x, int y, int w, int h);
  int DrawArc(GdiPen& pen, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  int FillChord(GdiBrush& brush, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  int FillChordByAngles(GdiBrush& brush, int x, int y, int w, int h, int start, int sweep);
  int FillPieByPoints(GdiBrush& brush, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  int DrawPieByPoints(GdiPen& pen, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  int FillPie(GdiBrush& brush, int x, int y, int w, int h, int start, int end);
  int DrawPie(GdiPen& pen, int x, int y, int w, int h, int start, int end);
  int DrawArcWithChord(GdiPen& pen, int x, int y, int w, int h, int start, int sweep);
  int DrawLine(GdiPen& pen, int x1, int y1, int x2, int y2);
  int FillGradient(const std::vector<TriVertex>& vertices, std::uint32_t mode);
  int DrawRoundRect(GdiPen& pen, int x, int y, int w, int h, int cornerWidth, int cornerHeight);
  int FillRoundRect(GdiBrush& brush, int x, int y, int w, int h, int cornerWidth, int cornerHeight);
  int DrawBeziers(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  int DrawPolyline(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  int DrawPolygon(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  int DrawTextInRect(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                     const PixelRect& rect, unsigned format);
  int DrawTextAt(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text, int x, int y);
  int DrawShadowTextInRect(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                           const PixelRect& rect, int unused, int shadowDx, int shadowDy, unsigned format);
  TextSize MeasureText(const GdiFontSpec& font, const std::string& text);
  ColorRef ReadPixel(int x, int y);
  int FillPolygon(GdiBrush& brush, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  int InvertRectangle(int x, int y, int w, int h);
  WindowHandle GetWindowFromDc();
  int FillRegion(GdiBrush& brush, GdiRegion& region);
  int FrameRegion(GdiBrush& brush, GdiRegion& region, int frameWidth, int frameHeight);
  int PathBegin();
  int PathEnd();
  int PathFill(GdiBrush& brush);
  int PathStroke(GdiPen& pen);
  ColorRef ReadWindowPixel(int x, int y);

  // Pixels between canvases, bitmaps and the window.
  int DrawBitmap(const GdiBitmapSource& bitmap, int x, int y, int sourceX, int sourceY,
                 std::optional<int> w = std::nullopt, std::optional<int> h = std::nullopt,
                 std::uint32_t rop = kSrcCopy);
  int StretchBitmap(const GdiBitmapSource& bitmap, int x, int y, int w, int h, std::uint32_t rop);
  int TransparentBitmap(const GdiBitmapSource& bitmap, int x, int y, std::optional<int> w, std::optional<int> h,
                        int sourceX, int sourceY, std::optional<int> sourceW, std::optional<int> sourceH,
                        ColorRef transparent);
  int CopyToWindow(std::uint32_t rop = kSrcCopy);
  void Scroll(int dx, int dy);
  int Mirror(const PixelRect& rect, int mode);
  int PresentToWindow(int x, int y, int w, int h, std::uint32_t rop = kSrcCopy);
  int PresentBlended(int x, int y, int w, int h, int alpha);
  int TransparentBlitFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY, int sourceW,
                          int sourceH, ColorRef transparent);
  int BlitFrom(DcHandle source, int x, int y, std::optional<int> w = std::nullopt,
               std::optional<int> h = std::nullopt, std::uint32_t rop = kSrcCopy);
  void Grayscale();
  void AdjustHsl(float dh, float ds, float dl);
  void SetPixelBytes(const std::vector<std::uint8_t>& pixels);
  std::vector<std::uint8_t> GetPixelBytes();
  int SaveBmpFile(const std::string& path);
  void* GetBitsPointer();
  std::vector<std::uint8_t> ToBmpBytes();
  std::vector<std::uint8_t> ToBmpBytesWithPixels(const std::vector<std::uint8_t>& pixels);
  int AlphaBlendFrom(DcHandle source, int x, int y, int w, int h, int alpha);
  WindowHandle GetWindow() const { return window_; }
  DcHandle GetWindowDC() const { return windowDc_; }
  DcHandle GetMemoryDC() const { return memoryDc_; }
  int Release();

  // GDI+ drawing operations
  // (declared and implemented with the GDI+ drawing of the canvas)

 private:
  GraphicsCanvas(const GraphicsCanvas&) = default;
  int SelectPen(GdiPen& pen, GdiObjectHandle& previousPen);
  int SelectFillObjects(GdiBrush& brush, GdiObjectHandle& nullPen, GdiObjectHandle& previousPen,
                        GdiObjectHandle& previousBrush);
  void RestoreFillObjects(GdiObjectHandle nullPen, GdiObjectHandle previousPen, GdiObjectHandle previousBrush);
  int ClearOn(DcHandle dc, int left, int top, int right, int bottom);
  FontHandle MakeFont(const GdiFontSpec& font);
  int DrawTextCommon(int kind, const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                     const PixelRect& rect, int x, int y, int shadowDx, int shadowDy, unsigned format);
  int BitmapBlit(int kind, const GdiBitmapSource& bitmap, int x, int y, std::optional<int> w, std::optional<int> h,
                 int sourceX, int sourceY, std::optional<int> sourceW, std::optional<int> sourceH,
                 std::uint32_t rop, ColorRef transparent);

  DcHandle windowDc_ = 0;
  DcHandle memoryDc_ = 0;
  BitmapHandle bitmap_ = 0;
  BitmapHandle previousBitmap_ = 0;
  WindowHandle window_ = 0;
  PixelRect windowRect_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t scrollX_ = 0;
  std::int32_t scrollY_ = 0;
  GpGraphics* graphics_ = nullptr;
  RegionHandle clipRegion_ = 0;
  // A copy refers to its original's handles and never frees them.
  bool owns_ = true;
  // Where the window DC came from decides how it is given back.
  enum class DcSource { kNone, kWindow, kCaller, kGraphics };
  DcSource windowDcSource_ = DcSource::kNone;
};

}  // namespace drelk
