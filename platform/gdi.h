#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/point.h"
#include "platform/native_window.h"

// The GDI-style drawing interface: device contexts, bitmaps, pens, brushes,
// fonts and regions behind opaque handles (0 = none), drawing on 32-bit
// pixels with GDI's pixel rules. Colours are COLORREF values 0x00BBGGRR.
// Results follow GDI: 0 (false, null handle) means the call failed.
namespace drelk {

using GdiObjectHandle = std::uintptr_t;
using DcHandle = GdiObjectHandle;
using BitmapHandle = GdiObjectHandle;
using PenHandle = GdiObjectHandle;
using BrushHandle = GdiObjectHandle;
using RegionHandle = GdiObjectHandle;
using FontHandle = GdiObjectHandle;
using ColorRef = std::uint32_t;

constexpr ColorRef kClrInvalid = 0xFFFFFFFFu;

// Raster operations of the two-operand mix (SetRop2).
enum : int {
  kR2Black = 1, kR2NotMergePen = 2, kR2MaskNotPen = 3, kR2NotCopyPen = 4,
  kR2MaskPenNot = 5, kR2Not = 6, kR2XorPen = 7, kR2NotMaskPen = 8,
  kR2MaskPen = 9, kR2NotXorPen = 10, kR2Nop = 11, kR2MergeNotPen = 12,
  kR2CopyPen = 13, kR2MergePenNot = 14, kR2MergePen = 15, kR2White = 16,
};

// Blit raster operations.
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kSrcPaint = 0x00EE0086;
constexpr std::uint32_t kSrcAnd = 0x008800C6;
constexpr std::uint32_t kSrcInvert = 0x00660046;
constexpr std::uint32_t kSrcErase = 0x00440328;
constexpr std::uint32_t kNotSrcCopy = 0x00330008;
constexpr std::uint32_t kNotSrcErase = 0x001100A6;
constexpr std::uint32_t kMergePaint = 0x00BB0226;
constexpr std::uint32_t kDstInvert = 0x00550009;
constexpr std::uint32_t kPatCopy = 0x00F00021;
constexpr std::uint32_t kPatInvert = 0x005A0049;
constexpr std::uint32_t kBlackness = 0x00000042;
constexpr std::uint32_t kWhiteness = 0x00FF0062;

// Pen styles, brush styles, hatch styles.
enum : int { kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5, kPsInsideFrame = 6 };
enum : int { kBsSolid = 0, kBsNull = 1, kBsHatched = 2, kBsPattern = 3 };
enum : int { kHsHorizontal = 0, kHsVertical = 1, kHsFDiagonal = 2, kHsBDiagonal = 3, kHsCross = 4, kHsDiagCross = 5 };
// Stock objects.
enum : int { kWhiteBrush = 0, kLtGrayBrush = 1, kGrayBrush = 2, kDkGrayBrush = 3, kBlackBrush = 4, kNullBrush = 5,
             kWhitePen = 6, kBlackPen = 7, kNullPen = 8 };
// Background modes, fill modes, region results, combine modes.
enum : int { kTransparent = 1, kOpaque = 2 };
enum : int { kAlternate = 1, kWinding = 2 };
enum : int { kRegionError = 0, kNullRegion = 1, kSimpleRegion = 2, kComplexRegion = 3 };
enum : int { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };
// Text alignment and DrawText formats.
enum : unsigned { kTaLeftTop = 0, kTaBaseline = 24 };
enum : unsigned {
  kDtLeft = 0, kDtCenter = 1, kDtRight = 2, kDtVCenter = 4, kDtBottom = 8, kDtWordBreak = 0x10,
  kDtSingleLine = 0x20, kDtNoClip = 0x100, kDtCalcRect = 0x400,
};
enum : int { kColorOnColor = 3 };

// Device contexts. A window DC draws into the window's back buffer (window 0:
// the offscreen screen buffer); a memory DC draws into its selected bitmap.
DcHandle GetDc(WindowHandle window);
int ReleaseDc(WindowHandle window, DcHandle dc);
// dc 0: compatible with the screen.
DcHandle CreateCompatibleDc(DcHandle dc);
bool DeleteDc(DcHandle dc);
WindowHandle WindowFromDc(DcHandle dc);
bool IsDc(DcHandle dc);

// Bitmaps: 32 bits per pixel, black when made.
BitmapHandle CreateCompatibleBitmap(DcHandle dc, std::int32_t width, std::int32_t height);
BitmapHandle CreateDibSection32(std::int32_t width, std::int32_t height);
struct BitmapInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t widthBytes = 0;
  std::int32_t bitsPixel = 0;
  void* bits = nullptr;  // top-down rows of a DIB section, null for compatible bitmaps
};
bool GetBitmapInfo(BitmapHandle bitmap, BitmapInfo& info);
// The pixel rows of a bitmap (32 bits a pixel, top-down), so another thread
// can draw on them through a bitmap of its own made over them.
struct BitmapMemory {
  void* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bytesPerLine = 0;
};
bool GetBitmapMemory(BitmapHandle bitmap, BitmapMemory& memory);
// A bitmap whose pixels are those rows: drawing on it draws on them. The rows
// must outlive it; deleting it leaves them alone.
BitmapHandle CreateBitmapOver(const BitmapMemory& memory);
// Rows of 32-bit BGRx pixels, bottom-up (as a BMP file holds them).
bool GetDibRows(BitmapHandle bitmap, std::vector<std::uint8_t>& pixels);
bool SetDibRows(BitmapHandle bitmap, const std::vector<std::uint8_t>& pixels);

// Objects. SelectObject takes a pen, brush, font or bitmap and returns the
// object of the same kind it displaced (0 on failure).
GdiObjectHandle SelectObject(DcHandle dc, GdiObjectHandle object);
bool DeleteObject(GdiObjectHandle object);
GdiObjectHandle GetStockObject(int which);

// DC state.
int SetRop2(DcHandle dc, int mode);              // previous mode, 0 on failure
int SetBkMode(DcHandle dc, int mode);            // previous mode, 0 on failure
ColorRef SetBkColor(DcHandle dc, ColorRef colour);    // previous, kClrInvalid on failure
ColorRef SetTextColor(DcHandle dc, ColorRef colour);  // previous, kClrInvalid on failure
unsigned SetTextAlign(DcHandle dc, unsigned align);   // previous, 0xFFFFFFFF on failure
int SetStretchBltMode(DcHandle dc, int mode);    // previous mode, 0 on failure
// Clip to a copy of the region; region 0 lifts the clip. Region type, 0 on error.
int SelectClipRgn(DcHandle dc, RegionHandle region);
// The box (right and bottom left out) of everything drawn on the DC since the
// last reset, as GDI's bounds accumulation keeps it (always on here); false,
// and an empty box, when nothing was drawn. `reset` starts a new box.
bool GetBoundsRect(DcHandle dc, PixelRect& rect, bool reset);
// How many drawings changed the DC's pixels since it was made; never reset, so
// a caller that noted it knows whether anything drew there since.
std::uint64_t GetDcChangeCount(DcHandle dc);

// Pens and brushes.
struct LogBrush {
  std::uint32_t style = kBsSolid;
  ColorRef colour = 0;
  std::uintptr_t hatch = 0;  // hatch style, or a BitmapHandle for kBsPattern
};
PenHandle CreatePen(int style, std::int32_t width, ColorRef colour);
PenHandle ExtCreatePen(int style, std::int32_t width, const LogBrush& brush);
BrushHandle CreateSolidBrush(ColorRef colour);
BrushHandle CreateHatchBrush(int hatch, ColorRef colour);
BrushHandle CreateBrushIndirect(const LogBrush& brush);
BrushHandle CreatePatternBrush(BitmapHandle bitmap);

// Drawing with the selected pen and brush and the DC's raster mode. Boxes are
// (left, top, right, bottom); right and bottom are left out.
bool MoveToEx(DcHandle dc, std::int32_t x, std::int32_t y, PixelPoint* previous);
bool LineTo(DcHandle dc, std::int32_t x, std::int32_t y);
// What selecting `pen`, MoveToEx (x1, y1), LineTo (x2, y2) and selecting the
// previous pen again leave, done in one call when the pen draws one pixel
// wide and no path is open; false, with nothing drawn, otherwise.
bool ThinLineWithPen(DcHandle dc, PenHandle pen, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
bool Rectangle(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
bool Ellipse(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
bool RoundRect(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::int32_t cornerWidth, std::int32_t cornerHeight);
// Arcs run counter-clockwise on screen from the first radial point to the second.
bool ArcOutline(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
bool Chord(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x1,
           std::int32_t y1, std::int32_t x2, std::int32_t y2);
bool Pie(DcHandle dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x1,
         std::int32_t y1, std::int32_t x2, std::int32_t y2);
bool Polygon(DcHandle dc, const PixelPoint* points, std::int32_t count);
bool Polyline(DcHandle dc, const PixelPoint* points, std::int32_t count);
bool PolyBezier(DcHandle dc, const PixelPoint* points, std::int32_t count);
bool FillRect(DcHandle dc, const PixelRect& rect, BrushHandle brush);
bool InvertRect(DcHandle dc, const PixelRect& rect);
ColorRef GetPixel(DcHandle dc, std::int32_t x, std::int32_t y);  // kClrInvalid outside
bool SetPixelV(DcHandle dc, std::int32_t x, std::int32_t y, ColorRef colour);

struct TriVertex {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint16_t red = 0;    // 0..0xFF00
  std::uint16_t green = 0;
  std::uint16_t blue = 0;
  std::uint16_t alpha = 0;
};
enum : std::uint32_t { kGradientFillRectH = 0, kGradientFillRectV = 1, kGradientFillTriangle = 2 };
// mesh: pairs (rectangles) or triples (triangles) of vertex indices.
bool GradientFill(DcHandle dc, const TriVertex* vertices, std::uint32_t vertexCount, const std::uint32_t* mesh,
                  std::uint32_t meshCount, std::uint32_t mode);

// Paths: the figures drawn between BeginPath and EndPath are recorded instead
// of drawn, then filled or stroked.
bool BeginPath(DcHandle dc);
bool EndPath(DcHandle dc);
bool FillPath(DcHandle dc);
bool StrokePath(DcHandle dc);

// Blits. The raster mode of the target does not apply; the target's clip does.
bool BitBlt(DcHandle target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, DcHandle source,
            std::int32_t sourceX, std::int32_t sourceY, std::uint32_t rop);
// Negative widths or heights mirror.
bool StretchBlt(DcHandle target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                DcHandle source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                std::int32_t sourceHeight, std::uint32_t rop);
// Source pixels whose RGB equals the key leave the target as it was.
bool TransparentBlt(DcHandle target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    DcHandle source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                    std::int32_t sourceHeight, ColorRef key);
// Presents (0, 0, width, height) of a memory DC to a window DC as BitBlt with
// SRCCOPY does. When that covers the window, the window shares the bitmap's
// pixels instead of copying them, and whichever of the two is drawn on next
// takes its own copy first; a self-blit of the shared bitmap (a scroll) writes
// its result straight into a buffer of its own. For a canvas presented whole
// again and again (the steps of a pan), so each step copies its pixels once.
bool PresentSharingPixels(DcHandle window, DcHandle source, std::int32_t width, std::int32_t height);
// Constant alpha only: 255 copies exactly.
bool AlphaBlend(DcHandle target, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                DcHandle source, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                std::int32_t sourceHeight, std::uint8_t alpha);

// Regions (boxes exclude right and bottom).
RegionHandle CreateRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
RegionHandle CreateEllipticRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
RegionHandle CreateRoundRectRgn(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t cornerWidth, std::int32_t cornerHeight);
RegionHandle CreatePolygonRgn(const PixelPoint* points, std::int32_t count, int fillMode);
RegionHandle CreatePolyPolygonRgn(const PixelPoint* points, const std::int32_t* counts, std::int32_t polygons,
                                  int fillMode);
int CombineRgn(RegionHandle target, RegionHandle a, RegionHandle b, int mode);  // region type, 0 on error
bool EqualRgn(RegionHandle a, RegionHandle b);
int OffsetRgn(RegionHandle region, std::int32_t dx, std::int32_t dy);  // region type, 0 on error
bool PtInRegion(RegionHandle region, std::int32_t x, std::int32_t y);
bool RectInRegion(RegionHandle region, const PixelRect& rect);
int GetRgnBox(RegionHandle region, PixelRect& box);  // region type, 0 on error
bool FillRgn(DcHandle dc, RegionHandle region, BrushHandle brush);
bool FrameRgn(DcHandle dc, RegionHandle region, BrushHandle brush, std::int32_t width, std::int32_t height);
bool InvertRgn(DcHandle dc, RegionHandle region);
// Windows here have no shape of their own: both report failure (0).
int GetWindowRgn(WindowHandle window, RegionHandle region);
int SetWindowRgn(WindowHandle window, RegionHandle region, bool redraw);

// Fonts and text. Face names map to installed fonts ("Arial" to Liberation
// Sans, 宋体/SimSun and other Chinese faces to WenQuanYi Zen Hei). Texts are UTF-8.
struct LogFont {
  std::int32_t height = 0;  // < 0 character height, > 0 cell height, 0 default
  std::int32_t width = 0;   // average character width, 0 = natural
  std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = 0;
  std::uint8_t quality = 0;
  std::string faceName;
  bool operator==(const LogFont&) const = default;
};
FontHandle CreateFontIndirect(const LogFont& font);
// The installed family a face name maps to.
std::string InstalledFontFamily(const std::string& faceName);
bool TextOut(DcHandle dc, std::int32_t x, std::int32_t y, const std::string& text);
// Returns the height of the text drawn, 0 on failure; kDtCalcRect measures only.
std::int32_t DrawTextEx(DcHandle dc, const std::string& text, PixelRect& rect, unsigned format);
std::int32_t DrawShadowText(DcHandle dc, const std::string& text, const PixelRect& rect, unsigned format,
                            ColorRef textColour, ColorRef shadowColour, std::int32_t dx, std::int32_t dy);
bool GetTextExtentPoint(DcHandle dc, const std::string& text, std::int32_t& cx, std::int32_t& cy);

}  // namespace drelk
