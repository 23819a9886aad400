/*
 * Draws off screen through two APIs on one set of handles: the GDI methods work on the memory DC,
 * the GDI+ methods on the graphics that belongs to that DC. A canvas starts with zero handles and
 * a zero size, so one of the Create methods has to run before anything is drawn. Drawing then
 * changes the off-screen pixels, and a present or copy call takes them to the window. Transform,
 * clip and quality settings live in the graphics and stay in force for the GDI+ calls that follow.
 * Copies share raw handles with their original, so a single flag decides who frees them.
 */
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

// These classes appear below only behind references and pointers, so the declarations are enough
// here. Code that creates or uses such an object needs the header that defines it.
class GdiplusFont;
class GdiplusImage;
class GdiplusMatrix;
class GdiplusPath;
class GdiplusPen;
class GdiplusRegion;
class GdiplusSolidBrush;
class GdiplusStringFormat;

// Description of a GDI font for the canvas's text operations.
struct GdiFontSpec {
  // Width and height are cut to whole numbers when the font is made, so 12.9 becomes 12. A width
  // of 0 lets GDI pick the width that suits the height.
  float width = 0;
  // Follows GDI's LOGFONT rule: a positive value asks for a cell height, a negative one for a
  // character height, and 0 for a default size.
  float height = 0;
  // Counted counterclockwise from the horizontal, so 900 makes the text run straight up.
  std::int32_t angle = 0;  // tenths of a degree
  // GDI's scale from 0 to 1000: 400 is normal, 700 is bold, and 0 leaves the choice to GDI.
  std::int32_t weight = 0;
  // GDI's byte order, 0x00BBGGRR, so 0x0000FF is red. The GDI+ methods that take a colour number
  // expect 0xAARRGGBB, so a value can't move from one family to the other without swapping red and
  // blue and adding an alpha.
  ColorRef textColour = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::string faceName;
};

// Width and height of a measured text. MeasureText hands back 0 x 0 when it fails, so a caller
// can't tell a failure from the size alone.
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
  // Assigning would drop the handles held here and leave two canvases with the same ones, so
  // callers get a second canvas through Copy() instead.
  GraphicsCanvas& operator=(const GraphicsCanvas&) = delete;

  virtual void Destroy();
  // A second canvas over the same handles; it never frees them.
  virtual std::unique_ptr<GraphicsCanvas> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  // The pointer is lent: it stays with the canvas and is null as long as no graphics has been
  // made.
  GpGraphics* GetGraphics() const { return graphics_; }
  // Size of the drawing surface, which need not equal the window size reported by GetWindowWidth
  // and GetWindowHeight.
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Taken from the stored rectangle, not asked from the window: left 100 and right 500 give 400. A
  // window resized since then still reports its old size here.
  int GetWindowWidth() const { return windowRect_.right - windowRect_.left; }
  int GetWindowHeight() const { return windowRect_.bottom - windowRect_.top; }
  const PixelRect& GetWindowRect() const { return windowRect_; }
  int GetScrollX() const { return scrollX_; }
  int GetScrollY() const { return scrollY_; }
  int CreateDib(int width, int height);
  // A canvas drawing on pixel rows another canvas owns (see GetPixelMemory),
  // with a DC and graphics of its own: a thread draws a band of the other
  // canvas's picture through it. The rows must outlive it.
  int CreateOverPixels(const BitmapMemory& memory);
  // The pixel rows of the canvas; false when it has none.
  bool GetPixelMemory(BitmapMemory& memory) const;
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
  // Paints the whole surface black, using the canvas's own width and height. GdiplusClear differs:
  // it takes a colour and defaults to opaque white.
  int Clear();
  // Takes edges, not a size: clearing 30 pixels from x = 10 means left 10 and right 40, where
  // FillRectangle would be given x 10 and w 30.
  int ClearRect(int left, int top, int right, int bottom);
  int CopyFromWindow(std::optional<WindowHandle> window = std::nullopt, std::uint32_t rop = kSrcCopy);
  // Works on the window DC at once, without a present, and leaves the off-screen pixels alone. The
  // next full present therefore brings the old picture back.
  int ClearWindow();
  int ClearWindowRect(int left, int top, int right, int bottom);
  // The pen draws the border and the inside keeps its pixels. GDI leaves out the right and bottom
  // edges, so x = 10 and w = 30 end at pixel 39.
  int DrawRectangle(GdiPen& pen, int x, int y, int w, int h);
  int FillRectangle(GdiBrush& brush, int x, int y, int w, int h);
  // The pixels x..x+w-1, y..y+h-1 in the brush, without a figure around them:
  // far cheaper than FillRectangle for many small rectangles.
  int FillPixelRect(GdiBrush& brush, int x, int y, int w, int h);
  int DrawEllipse(GdiPen& pen, int x, int y, int w, int h);
  int FillEllipse(GdiBrush& brush, int x, int y, int w, int h);
  // The box gives the ellipse; the two points only give directions from its centre. GDI runs the
  // arc counterclockwise from the first direction to the second unless the DC's arc direction is
  // changed, so swapping the points draws the other part of the ellipse.
  int DrawArc(GdiPen& pen, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  int FillChord(GdiBrush& brush, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  // Angles are whole degrees, clockwise from the right-hand side, and the last argument is a
  // sweep. FillPie counts differently, so angles can't be passed on from one to the other.
  int FillChordByAngles(GdiBrush& brush, int x, int y, int w, int h, int start, int sweep);
  int FillPieByPoints(GdiBrush& brush, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  int DrawPieByPoints(GdiPen& pen, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  // Angles run counterclockwise from the top, and the last argument is an end angle, not a sweep:
  // 0 and 90 give the upper left quarter.
  int FillPie(GdiBrush& brush, int x, int y, int w, int h, int start, int end);
  int DrawPie(GdiPen& pen, int x, int y, int w, int h, int start, int end);
  int DrawArcWithChord(GdiPen& pen, int x, int y, int w, int h, int start, int sweep);
  // As usual in GDI, the line stops just before its end point, so joined lines don't paint the
  // shared pixel twice.
  int DrawLine(GdiPen& pen, int x1, int y1, int x2, int y2);
  int FillGradient(const std::vector<TriVertex>& vertices, std::uint32_t mode);
  int DrawRoundRect(GdiPen& pen, int x, int y, int w, int h, int cornerWidth, int cornerHeight);
  int FillRoundRect(GdiBrush& brush, int x, int y, int w, int h, int cornerWidth, int cornerHeight);
  // The list is a start point followed by groups of three, two control points and an end point, so
  // 4, 7 or 10 points fit while 5 is refused. A count uses just the first points of the list and
  // must not exceed its size.
  int DrawBeziers(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  int DrawPolyline(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  int DrawPolygon(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  // The format takes GDI's DrawText flags, for line breaks and alignment inside the rectangle. The
  // background colour matters only when opaque is true.
  int DrawTextInRect(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                     const PixelRect& rect, unsigned format);
  // Here y is the baseline of the text, not its top: letters stand above it and descenders hang
  // below it.
  int DrawTextAt(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text, int x, int y);
  // The shadow is black and lies shadowDx, shadowDy away from the text. The integer after the
  // rectangle has no effect.
  int DrawShadowTextInRect(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                           const PixelRect& rect, int unused, int shadowDx, int shadowDy, unsigned format);
  // Selects a font made from the spec for the measurement and takes it out again, so it needs a
  // canvas with a memory DC even though nothing is drawn.
  TextSize MeasureText(const GdiFontSpec& font, const std::string& text);
  ColorRef ReadPixel(int x, int y);
  int FillPolygon(GdiBrush& brush, const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt);
  // Inverting the same rectangle a second time restores the original pixels, which suits drag
  // frames and selections.
  int InvertRectangle(int x, int y, int w, int h);
  WindowHandle GetWindowFromDc();
  int FillRegion(GdiBrush& brush, GdiRegion& region);
  int FrameRegion(GdiBrush& brush, GdiRegion& region, int frameWidth, int frameHeight);
  // Figures drawn between PathBegin and PathEnd are recorded instead of painted. PathFill or
  // PathStroke then paints the closed record and uses it up, so a figure that needs both a filling
  // and an outline has to be recorded twice.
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
  // PresentToWindow(0, 0, w, h) for a canvas presented whole again and again:
  // the window may share the canvas's pixels instead of copying them.
  int PresentSharingToWindow(int w, int h);
  int PresentBlended(int x, int y, int w, int h, int alpha);
  int TransparentBlitFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY, int sourceW,
                          int sourceH, ColorRef transparent);
  int BlitFrom(DcHandle source, int x, int y, std::optional<int> w = std::nullopt,
               std::optional<int> h = std::nullopt, std::uint32_t rop = kSrcCopy);
  void Grayscale();
  void AdjustHsl(float dh, float ds, float dl);
  void SetPixelBytes(const std::vector<std::uint8_t>& pixels);
  // Returned by value, so changing the vector doesn't change the canvas. SetPixelBytes is the way
  // back.
  std::vector<std::uint8_t> GetPixelBytes();
  int SaveBmpFile(const std::string& path);
  void* GetBitsPointer();
  std::vector<std::uint8_t> ToBmpBytes();
  std::vector<std::uint8_t> ToBmpBytesWithPixels(const std::vector<std::uint8_t>& pixels);
  int AlphaBlendFrom(DcHandle source, int x, int y, int w, int h, int alpha);
  // The same blits for a part of a canvas: the w x h rectangle at (sourceX,
  // sourceY) of the source to (x, y); presenting takes the canvas's own (x, y)
  // (shifted by the scroll origin) to (x, y) of the window.
  int BlitRectFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY);
  int AlphaBlendRectFrom(DcHandle source, int x, int y, int w, int h, int sourceX, int sourceY, int alpha);
  int PresentRectToWindow(int x, int y, int w, int h);
  // The box of what was drawn on the canvas since the last call (empty when
  // nothing was), so a partial present can take it in.
  PixelRect TakeDrawnRect();
  // Grows with every drawing on the canvas: equal counts mean nothing drew on
  // it in between.
  std::uint64_t ChangeCount() const;
  WindowHandle GetWindow() const { return window_; }
  DcHandle GetWindowDC() const { return windowDc_; }
  // The shape methods select their pens and brushes into this same DC. Code that selects an object
  // of its own has to put the previous one back before the object is deleted.
  DcHandle GetMemoryDC() const { return memoryDc_; }
  int Release();

  // GDI+ drawing operations
  // (declared and implemented with the GDI+ drawing of the canvas)
  // Each makes one GDI+ call on the graphics, records its status in
  // gGdiplusLastStatus and returns 1 on success (queries: the value, 0 on
  // failure). Angles are degrees; optional arguments default to 0 unless noted.
  std::int32_t GetCompositingMode() const;
  // In GDI+, 0 blends new pixels over the old ones by their alpha, and 1 overwrites the old ones,
  // alpha included.
  int SetCompositingMode(std::int32_t mode);
  int GetRenderingOrigin(std::int32_t& x, std::int32_t& y) const;
  // The point from which GDI+ lays out hatch patterns and dithering. Areas drawn in pieces join
  // without a visible seam only when the pieces agree on it.
  int SetRenderingOrigin(std::int32_t x, std::int32_t y);
  std::int32_t GetCompositingQuality() const;
  int SetCompositingQuality(std::int32_t quality);
  int SetSmoothingMode(std::int32_t mode);
  std::int32_t GetSmoothingMode() const;
  int SetTextRenderingHint(std::int32_t hint);
  std::int32_t GetTextRenderingHint() const;
  int SetInterpolationMode(std::int32_t mode);
  std::int32_t GetInterpolationMode() const;
  int SetPixelOffsetMode(std::int32_t mode);
  std::int32_t GetPixelOffsetMode() const;
  // Replaces the current transform, while the Multiply, Translate, Scale and Rotate calls below
  // add to it.
  int SetWorldTransform(const GdiplusMatrix& matrix);
  int GetWorldTransform(GdiplusMatrix& matrix) const;
  int ResetWorldTransform();
  // Order 0 puts the new matrix before the current transform, so points pass through it first;
  // order 1 puts it after.
  int MultiplyWorldTransform(const GdiplusMatrix& matrix, std::int32_t order = 0);
  // The order changes the result: after a scale by 2, a shift of 10 with order 0 moves the drawing
  // by 20, and with order 1 by 10.
  int TranslateWorldTransform(float dx, float dy, std::int32_t order = 0);
  int ScaleWorldTransform(float sx, float sy, std::int32_t order = 0);
  // Positive angles turn clockwise on the screen, as y grows downward, and the turn is about the
  // origin. Turning about another point takes a translation before and after.
  int RotateWorldTransform(float angle, std::int32_t order = 0);
  int SetPageUnit(std::int32_t unit);
  std::int32_t GetPageUnit() const;
  int SetPageScale(float scale);
  float GetPageScale() const;
  float GetDpiX() const;
  float GetDpiY() const;
  // Changes the points in place. GDI+ numbers the spaces 0 world, 1 page and 2 device, so going
  // from 2 to 0 turns a pixel position into drawing coordinates.
  int TransformPoints(std::int32_t destSpace, std::int32_t srcSpace, std::vector<GpPointF>& points) const;
  int TransformPointsI(std::int32_t destSpace, std::int32_t srcSpace, std::vector<PixelPoint>& points) const;
  std::uint32_t GetNearestColor(std::uint32_t argb) const;
  int GdiplusDrawLine(const GdiplusPen& pen, float x1, float y1, float x2, float y2);
  int GdiplusDrawLineI(const GdiplusPen& pen, int x1, int y1, int x2, int y2);
  int GdiplusDrawLines(const GdiplusPen& pen, const std::vector<GpPointF>& points);
  int GdiplusDrawLinesI(const GdiplusPen& pen, const std::vector<PixelPoint>& points);
  // Here and in the GDI+ pies, angles run clockwise from the right-hand side, and the last one is
  // a sweep, not an end angle. That isn't the convention of DrawPie.
  int GdiplusDrawArcF(const GdiplusPen& pen, float x, float y, float width, float height, float start, float sweep);
  int GdiplusDrawArc(const GdiplusPen& pen, int x, int y, int width, int height, float start, float sweep);
  int GdiplusDrawBezier(const GdiplusPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4);
  int GdiplusDrawBezierI(const GdiplusPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Needs the same point pattern as DrawBeziers: one start point and then groups of three.
  int GdiplusDrawBeziers(const GdiplusPen& pen, const std::vector<GpPointF>& points);
  int GdiplusDrawBeziersI(const GdiplusPen& pen, const std::vector<PixelPoint>& points);
  int GdiplusDrawRectangleF(const GdiplusPen& pen, float x, float y, float width, float height);
  // A one-pixel GDI+ outline includes the far edges, so a width of 10 touches 11 columns, where
  // DrawRectangle with w = 10 touches 10.
  int GdiplusDrawRectangle(const GdiplusPen& pen, int x, int y, int width, int height);
  int GdiplusDrawRectangles(const GdiplusPen& pen, const std::vector<GpRectF>& rects);
  int GdiplusDrawRectanglesI(const GdiplusPen& pen, const std::vector<GpRect>& rects);
  int GdiplusDrawEllipse(const GdiplusPen& pen, float x, float y, float width, float height);
  int GdiplusDrawEllipseI(const GdiplusPen& pen, int x, int y, int width, int height);
  int GdiplusDrawPie(const GdiplusPen& pen, float x, float y, float width, float height, float start, float sweep);
  int GdiplusDrawPieI(const GdiplusPen& pen, int x, int y, int width, int height, float start, float sweep);
  int GdiplusDrawPolygon(const GdiplusPen& pen, const std::vector<GpPointF>& points);
  int GdiplusDrawPolygonI(const GdiplusPen& pen, const std::vector<PixelPoint>& points);
  int GdiplusDrawPath(const GdiplusPen& pen, const GdiplusPath& path);
  // The curve passes through every given point, unlike a Bezier, whose control points only pull at
  // it. This form uses GDI+'s default tension.
  int GdiplusDrawCurve(const GdiplusPen& pen, const std::vector<GpPointF>& points);
  int GdiplusDrawCurveI(const GdiplusPen& pen, const std::vector<PixelPoint>& points);
  // Tension 0 joins the points with straight lines; larger values make the curve rounder.
  int GdiplusDrawCurve2(const GdiplusPen& pen, const std::vector<GpPointF>& points, float tension);
  int GdiplusDrawCurve2I(const GdiplusPen& pen, const std::vector<PixelPoint>& points, float tension);
  // Draws a part of the curve: offset is the index of the first point and segments the number of
  // pieces. With 5 points, offset 1 and segments 2 run from points[1] to points[3], and the points
  // outside that part still shape its ends.
  int GdiplusDrawCurve3(const GdiplusPen& pen, const std::vector<GpPointF>& points, int offset, int segments,
                        float tension);
  int GdiplusDrawCurve3I(const GdiplusPen& pen, const std::vector<PixelPoint>& points, int offset, int segments,
                         float tension);
  int GdiplusDrawClosedCurve(const GdiplusPen& pen, const std::vector<GpPointF>& points);
  int GdiplusDrawClosedCurveI(const GdiplusPen& pen, const std::vector<PixelPoint>& points);
  int GdiplusDrawClosedCurve2(const GdiplusPen& pen, const std::vector<GpPointF>& points, float tension);
  int GdiplusDrawClosedCurve2I(const GdiplusPen& pen, const std::vector<PixelPoint>& points, float tension);
  // The colour is ARGB and replaces the pixels without blending. An active clip limits what is
  // cleared.
  int GdiplusClear(std::uint32_t argb = 0xFFFFFFFFu);
  int GdiplusFillRectangleF(const GdiplusSolidBrush& brush, float x, float y, float width, float height);
  int GdiplusFillRectangleRect(const GdiplusSolidBrush& brush, const GpRectF& rect);
  int GdiplusFillRectangle(const GdiplusSolidBrush& brush, int x, int y, int width, int height);
  int GdiplusFillRectangles(const GdiplusSolidBrush& brush, const std::vector<GpRectF>& rects);
  int GdiplusFillRectanglesI(const GdiplusSolidBrush& brush, const std::vector<GpRect>& rects);
  // Fill modes: 0 alternate, 1 winding.
  int GdiplusFillPolygonF(const GdiplusSolidBrush& brush, const std::vector<GpPointF>& points, int fillMode = 0);
  int GdiplusFillPolygon(const GdiplusSolidBrush& brush, const std::vector<PixelPoint>& points, int fillMode = 0);
  int GdiplusFillEllipseF(const GdiplusSolidBrush& brush, float x, float y, float width, float height);
  int GdiplusFillEllipse(const GdiplusSolidBrush& brush, int x, int y, int width, int height);
  int GdiplusFillPie(const GdiplusSolidBrush& brush, float x, float y, float width, float height, float start,
                     float sweep);
  int GdiplusFillPieI(const GdiplusSolidBrush& brush, int x, int y, int width, int height, float start, float sweep);
  int GdiplusFillPath(const GdiplusSolidBrush& brush, const GdiplusPath& path);
  int GdiplusFillClosedCurve(const GdiplusSolidBrush& brush, const std::vector<GpPointF>& points);
  int GdiplusFillClosedCurve2(const GdiplusSolidBrush& brush, const std::vector<GpPointF>& points, float tension,
                              int fillMode = 0);
  int GdiplusFillClosedCurveI(const GdiplusSolidBrush& brush, const std::vector<PixelPoint>& points);
  int GdiplusFillClosedCurve2I(const GdiplusSolidBrush& brush, const std::vector<PixelPoint>& points, float tension,
                               int fillMode = 0);
  int GdiplusFillRegion(const GdiplusSolidBrush& brush, const GdiplusRegion& region);
  int GdiplusDrawString(const std::string& text, const GdiplusFont& font, const GdiplusSolidBrush& brush,
                        const GpRectF& layout, const GdiplusStringFormat& format);
  // The measured rectangle goes into bounds; the return value only tells success from failure.
  int GdiplusMeasureString(const std::string& text, const GdiplusFont& font, const GpRectF& layout,
                           const GdiplusStringFormat& format, GpRectF& bounds);
  // Replaces `regions` by `count` new regions, one per character range of the format.
  int GdiplusMeasureCharacterRanges(const std::string& text, const GdiplusFont& font, const GpRectF& layout,
                                    const GdiplusStringFormat& format, int count,
                                    std::vector<GdiplusRegion>& regions);
  // Skips GDI+'s layout, so there is no wrapping or alignment: each character goes to its own
  // entry in positions. Flag 1 tells GDI+ that the text holds characters to look up in the font,
  // not glyph numbers.
  int GdiplusDrawDriverString(const std::string& text, const GdiplusFont& font, const GdiplusSolidBrush& brush,
                              const std::vector<GpPointF>& positions, int flags = 1,
                              const GdiplusMatrix* matrix = nullptr);
  int GdiplusDrawImageAtF(const GdiplusImage& image, float x, float y);
  int GdiplusDrawImageAt(const GdiplusImage& image, int x, int y);
  // There are no cached bitmaps here: any wrapper stands in, and the call reports NotImplemented.
  int GdiplusDrawCachedBitmap(const GdiplusObject& cachedBitmap, float x, float y);
  int GdiplusDrawImageF(const GdiplusImage& image, float x, float y, float width, float height);
  int GdiplusDrawImage(const GdiplusImage& image, int x, int y, int width, int height);
  // The three points receive the image's upper left, upper right and lower left corners, and GDI+
  // works out the fourth. The image can thus be turned, sheared or mirrored without touching the
  // world transform.
  int GdiplusDrawImagePoints(const GdiplusImage& image, float x1, float y1, float x2, float y2, float x3, float y3);
  int GdiplusDrawImagePointsI(const GdiplusImage& image, int x1, int y1, int x2, int y2, int x3, int y3);
  // Source units: 2 (pixel) by default.
  int GdiplusDrawImagePointRect(const GdiplusImage& image, float x, float y, float srcX, float srcY, float srcWidth,
                                float srcHeight, int srcUnit = 2);
  int GdiplusDrawImagePointRectI(const GdiplusImage& image, int x, int y, int srcX, int srcY, int srcWidth,
                                 int srcHeight, int srcUnit = 2);
  // Image attributes do not exist here: an object that holds one makes the call report NotImplemented.
  int GdiplusDrawImageRectRect(const GdiplusImage& image, float x, float y, float width, float height, float srcX,
                               float srcY, float srcWidth, float srcHeight, int srcUnit = 2,
                               const GdiplusObject* attributes = nullptr);
  int GdiplusDrawImageRectRectI(const GdiplusImage& image, int x, int y, int width, int height, int srcX, int srcY,
                                int srcWidth, int srcHeight, int srcUnit = 2,
                                const GdiplusObject* attributes = nullptr);
  int GdiplusDrawImagePointsRect(const GdiplusImage& image, float x1, float y1, float x2, float y2, float x3,
                                 float y3, float srcX, float srcY, float srcWidth, float srcHeight, int srcUnit = 2,
                                 const GdiplusObject* attributes = nullptr);
  int GdiplusDrawImagePointsRectI(const GdiplusImage& image, int x1, int y1, int x2, int y2, int x3, int y3,
                                  int srcX, int srcY, int srcWidth, int srcHeight, int srcUnit = 2,
                                  const GdiplusObject* attributes = nullptr);
  // Metafiles do not exist here: these report NotImplemented.
  int GdiplusEnumerateMetafileDestPoint(const GdiplusImage& metafile, const GpPointF& dest, void* callback,
                                        void* callbackData, const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileDestPointI(const GdiplusImage& metafile, const GpPoint& dest, void* callback,
                                         void* callbackData, const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileDestPoints(const GdiplusImage& metafile, const std::vector<GpPointF>& dest,
                                         void* callback, void* callbackData,
                                         const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileDestPointsI(const GdiplusImage& metafile, const std::vector<PixelPoint>& dest,
                                          void* callback, void* callbackData,
                                          const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileDestRect(const GdiplusImage& metafile, const GpRectF& dest, void* callback,
                                       void* callbackData, const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileDestRectI(const GdiplusImage& metafile, const GpRect& dest, void* callback,
                                        void* callbackData, const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileSrcRectDestPoint(const GdiplusImage& metafile, const GpPointF& dest,
                                               const GpRectF& src, int srcUnit, void* callback, void* callbackData,
                                               const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileSrcRectDestPointI(const GdiplusImage& metafile, const GpPoint& dest,
                                                const GpRect& src, int srcUnit, void* callback, void* callbackData,
                                                const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileSrcRectDestPoints(const GdiplusImage& metafile, const std::vector<GpPointF>& dest,
                                                const GpRectF& src, int srcUnit, void* callback,
                                                void* callbackData, const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileSrcRectDestPointsI(const GdiplusImage& metafile, const std::vector<PixelPoint>& dest,
                                                 const GpRect& src, int srcUnit, void* callback,
                                                 void* callbackData, const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileSrcRectDestRect(const GdiplusImage& metafile, const GpRectF& dest, const GpRectF& src,
                                              int srcUnit, void* callback, void* callbackData,
                                              const GdiplusObject* attributes = nullptr);
  int GdiplusEnumerateMetafileSrcRectDestRectI(const GdiplusImage& metafile, const GpRect& dest, const GpRect& src,
                                               int srcUnit, void* callback, void* callbackData,
                                               const GdiplusObject* attributes = nullptr);
  // Combine modes: 0 replace (the default), 1 intersect, 2 union, 3 xor, 4 exclude, 5 complement.
  int SetClipGraphics(const GraphicsCanvas& other, int mode = 0);
  // With the default mode the new shape replaces the old clip; limiting drawing further inside the
  // current clip takes mode 1.
  int SetClipPath(const GdiplusPath& path, int mode = 0);
  int SetClipRect(float x, float y, float width, float height, int mode = 0);
  int SetClipRectI(int x, int y, int width, int height, int mode = 0);
  int GdiplusSetClipRegion(const GdiplusRegion& region, int mode = 0);
  int SetClipHrgn(RegionHandle region, int mode = 0);
  // Makes the clip infinite again, whatever it was before. To return to an earlier clip, use
  // SaveGraphics and RestoreGraphics around the change.
  int ResetClip();
  // Moves the existing clip by the offset; drawing coordinates stay as they are.
  int TranslateClip(float dx, float dy);
  int TranslateClipI(int dx, int dy);
  int GetClip(GdiplusRegion& region) const;
  // Bounds of the clip that was set, which can reach far outside the surface when no clip is
  // active. GetVisibleClipBounds gives the part that can really receive pixels.
  GpRectF GetClipBounds() const;
  GpRect GetClipBoundsI() const;
  GpRectF GetVisibleClipBounds() const;
  GpRect GetVisibleClipBoundsI() const;
  bool IsClipEmpty() const;
  bool IsVisibleClipEmpty() const;
  // A failed call also answers false, so gGdiplusLastStatus is needed to tell a hidden point from
  // an error.
  bool IsVisiblePoint(float x, float y) const;
  bool IsVisiblePointI(int x, int y) const;
  bool IsVisibleRect(float x, float y, float width, float height) const;
  bool IsVisibleRectI(int x, int y, int width, int height) const;
  // Keeps the transform, clip and quality settings, not the pixels. The result is a token for
  // RestoreGraphics, and 0 means that nothing was saved.
  std::int32_t SaveGraphics();
  // Going back to a state also discards the states saved after it, so nested pairs have to be
  // undone from the inside out.
  int RestoreGraphics(std::int32_t state);
  // Maps src onto dest for all drawing until EndContainer receives the returned token: a src 100
  // wide and a dest 200 wide double everything horizontally.
  std::int32_t BeginContainer(const GpRectF& dest, const GpRectF& src, int unit);
  std::int32_t BeginContainerI(const GpRect& dest, const GpRect& src, int unit);
  std::int32_t BeginContainer2();
  int EndContainer(std::int32_t state);
  int GdiplusComment(const std::vector<std::uint8_t>& data);

 private:
  // Copies each member, owns_ included. The copy needs that flag cleared, or two canvases would
  // free the same handles. Being private, it is also out of reach of std::make_unique.
  GraphicsCanvas(const GraphicsCanvas&) = default;
  int MakeBackBuffer(int width, int height);
  // On success previousPen holds what the DC had before, and the caller has to select it back once
  // the drawing is done.
  int SelectPen(GdiPen& pen, GdiObjectHandle& previousPen);
  int SelectFillObjects(GdiBrush& brush, GdiObjectHandle& nullPen, GdiObjectHandle& previousPen,
                        GdiObjectHandle& previousBrush);
  void RestoreFillObjects(GdiObjectHandle nullPen, GdiObjectHandle previousPen, GdiObjectHandle previousBrush);
  // Shared by the clears of the canvas and of the window; the DC passed in is the only difference
  // between them.
  int ClearOn(DcHandle dc, int left, int top, int right, int bottom);
  // The caller owns the returned font and has to delete it after taking it out of the DC; 0 means
  // that it could not be made.
  FontHandle MakeFont(const GdiFontSpec& font);
  int DrawTextCommon(int kind, const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                     const PixelRect& rect, int x, int y, int shadowDx, int shadowDy, unsigned format);
  int BitmapBlit(int kind, const GdiBitmapSource& bitmap, int x, int y, std::optional<int> w, std::optional<int> h,
                 int sourceX, int sourceY, std::optional<int> sourceW, std::optional<int> sourceH,
                 std::uint32_t rop, ColorRef transparent);

  // The window's side of the canvas: the ClearWindow methods and ReadWindowPixel use it directly.
  DcHandle windowDc_ = 0;
  // Target of the GDI figures and texts. The memory DC and the bitmap selected into it belong
  // together.
  DcHandle memoryDc_ = 0;
  BitmapHandle bitmap_ = 0;
  // GDI won't delete a bitmap that is still selected into a DC, so the DC's earlier bitmap has to
  // be kept and put back before bitmap_ can go.
  BitmapHandle previousBitmap_ = 0;
  WindowHandle window_ = 0;
  PixelRect windowRect_;
  // Clear and ClearWindow take their extent from these two, so they have to match the bitmap in
  // use.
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
  // GDI pairs GetDC with ReleaseDC, GDI+ has its own call for giving back a DC, and a DC from a
  // caller remains the caller's. This value therefore has to change together with windowDc_.
  DcSource windowDcSource_ = DcSource::kNone;
};

}  // namespace drelk
