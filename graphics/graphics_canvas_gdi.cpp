/*
 * Draws pixels, figures, regions, paths and text with plain GDI calls, mostly on the memory DC.
 * Most methods go one round: select an object, draw, select the previous object back and delete
 * whatever was made for the call, in that order because GDI won't delete an object that is still
 * selected. Outlines go through SelectPen and Outline, fills through SelectFillObjects and
 * RestoreFillObjects, and drawn text through DrawTextCommon. A failing step adds a message through
 * AppendGraphicsError and gives 0, while success gives 1.
 */
#include <cmath>

#include "graphics/graphics_canvas.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// Cut after ten decimals and so slightly below pi. The point helpers floor their results, so a
// cosine that should be 0 but falls just under it costs a pixel: at 270 degrees ArcPoint gives x
// 49, not 50, for a box 100 wide at x 0.
constexpr double kPi = 3.1415926535;

const char kPenSelectFailed[] = "选入画笔失败(SelectObject()返回0)请检查画笔是否已创建";
const char kBrushSelectFailed[] = "选入刷子失败(SelectObject()返回0)请检查刷子是否已创建";
const char kRectangleFailed[] = "画矩形失败(Rectangle()返回0)请检查GDI_图形是否已创建";
const char kEllipseFailed[] = "画椭圆失败(Ellipse()返回0)请检查GDI_图形是否已创建";
const char kArcFailed[] = "画弧线失败(Arc()返回0)请检查GDI_图形是否已创建";
const char kChordFailed[] = "画弧失败(Chord()返回0)请检查GDI_图形是否已创建";
const char kPieFailed[] = "画扇形失败(Pie()返回0)请检查GDI_图形是否已创建";
const char kRoundRectFailed[] = "画圆角矩形失败(RoundRect()返回0)请检查GDI_图形是否已创建";
const char kPolygonFailed[] = "画多边形失败(Polygon()返回0)请检查GDI_图形是否已创建";
const char kClearFailed[] = "清除失败(Rectangle()返回0)请检查GDI_图形是否已创建";

// The count of a point-list operation: the given one or all points; a count
// beyond the list (or below 0) cannot be drawn.
bool PointCount(const std::vector<PixelPoint>& points, std::optional<int> count, int& used) {
  // For a list of 5 points, no count gives 5 and a count of 3 gives 3, both accepted; a count of 6
  // is refused but still stored in used. Callers test the result before they hand the list to GDI,
  // which would otherwise read past its end.
  used = count ? *count : static_cast<int>(points.size());
  return used >= 0 && static_cast<std::size_t>(used) <= points.size();
}

// The radial point of a pie angle: straight above the centre at 0 degrees,
// to the left at 90.
// Floored, not cut toward zero: a figure past the left or top edge gets the
// points it gets lying inside, so a pan that moves it shows what a repaint does.
PixelPoint PieRadial(int x, int y, int w, int h, int angle) {
  // The half turn makes angle 0 point up, since y grows downward: in a box of 100 x 100 at the
  // origin, angle 0 gives (50, 0). The point needn't lie on the ellipse, because GDI only takes
  // the direction from the centre through it.
  const double r = (angle + 180) * kPi / 180.0;
  return PixelPoint{FloorToInt32(x + w / 2.0 + 50 * std::sin(r)), FloorToInt32(y + h / 2.0 + 50 * std::cos(r))};
}

// The end angles of an arc given as start and sweep, wrapped below 360.
void WrapArcAngles(int start, int sweep, int& s, int& e) {
  // Start -90 with sweep 90 gives s = 270 and e = 360, which becomes 0. One turn at most is added
  // to the start or taken off the end, so the start should lie between -360 and 359 and the sweep
  // should not exceed a full turn.
  s = start < 0 ? start + 360 : start;
  e = TruncateToInt32(static_cast<double>(sweep) + s);
  if (e >= 360) e -= 360;
}

// The point on the ellipse itself, with angles clockwise from the right: a box of 100 x 60 at the
// origin gives (100, 30) at 0 degrees and (50, 60) at 90. The centre is floored before the radius
// is added, so odd sizes round in two steps.
PixelPoint ArcPoint(int x, int y, int w, int h, int angle) {
  const double cx = FloorToInt32(x + w / 2.0);
  const double cy = FloorToInt32(y + h / 2.0);
  const double r = angle * kPi / 180.0;
  return PixelPoint{FloorToInt32(cx + w * std::cos(r) / 2.0), FloorToInt32(cy + h * std::sin(r) / 2.0)};
}

}  // namespace

// Selection pattern ----------------------------------------------------------

int GraphicsCanvas::SelectPen(GdiPen& pen, GdiObjectHandle& previousPen) {
  previousPen = SelectObject(memoryDc_, pen.GetHandle());
  if (previousPen == 0) {
    AppendGraphicsError(kPenSelectFailed);
    return 0;
  }
  return 1;
}

int GraphicsCanvas::SelectFillObjects(GdiBrush& brush, GdiObjectHandle& nullPen, GdiObjectHandle& previousPen,
                                      GdiObjectHandle& previousBrush) {
  // Closed GDI figures always use the current pen, so a pen that draws nothing keeps a border from
  // appearing around the filling. It is made anew for each call and handed out so that
  // RestoreFillObjects can delete it.
  nullPen = CreatePen(kPsNull, 0, 0);
  previousPen = SelectObject(memoryDc_, nullPen);
  previousBrush = SelectObject(memoryDc_, brush.GetHandle());
  if (previousBrush == 0) {
    AppendGraphicsError(kBrushSelectFailed);
    return 0;
  }
  return 1;
}

void GraphicsCanvas::RestoreFillObjects(GdiObjectHandle nullPen, GdiObjectHandle previousPen,
                                        GdiObjectHandle previousBrush) {
  // The null pen has to leave the DC before DeleteObject. The brush belongs to the caller and is
  // only taken out, not deleted.
  SelectObject(memoryDc_, previousPen);
  SelectObject(memoryDc_, previousBrush);
  DeleteObject(nullPen);
}

namespace {

// Runs an outline figure with the pen (and the stock null brush when the
// figure has an inside).
template <typename Draw>
int Outline(DcHandle dc, GdiObjectHandle previousPen, bool hasInside, const char* failure, Draw draw) {
  // The null brush keeps the pixels inside a closed figure. Arcs and polylines have no inside, so
  // for them the brush is left alone and previousBrush stays unused.
  GdiObjectHandle previousBrush = 0;
  if (hasInside) previousBrush = SelectObject(dc, GetStockObject(kNullBrush));
  if (!draw()) {
    AppendGraphicsError(failure);
    return 0;
  }
  SelectObject(dc, previousPen);
  if (hasInside) SelectObject(dc, previousBrush);
  return 1;
}

}  // namespace

// Forms the rest of a method body: it expects a parameter named pen and returns in every case, so
// nothing placed after it would run. The call is wrapped in a lambda and thus runs only after the
// pen and the brush are in place.
#define DRELK_OUTLINE(hasInside, failure, call)                                      \
  GdiObjectHandle previousPen = 0;                                                   \
  if (!SelectPen(pen, previousPen)) return 0;                                        \
  return Outline(memoryDc_, previousPen, hasInside, failure, [&] { return call; });

// The counterpart for fills, which expects a parameter named brush. The call expression is
// evaluated after the selection, so it draws with the new objects.
#define DRELK_FILL(failure, call)                                                    \
  GdiObjectHandle nullPen = 0, previousPen = 0, previousBrush = 0;                   \
  if (!SelectFillObjects(brush, nullPen, previousPen, previousBrush)) return 0;     \
  if (!(call)) {                                                                     \
    AppendGraphicsError(failure);                                                    \
    return 0;                                                                        \
  }                                                                                  \
  RestoreFillObjects(nullPen, previousPen, previousBrush);                           \
  return 1;

// Pixels and clearing -------------------------------------------------------------

int GraphicsCanvas::BlendPixel(int x, int y, ColorRef colour, int alpha) {
  if (alpha < 0 || alpha > 255) {
    AppendGraphicsError("透明度超出0-255的取值范围，请检查");
    return 0;
  }
  const ColorRef old = GetPixel(memoryDc_, x, y);
  // Mixes one colour byte: old 100, wanted 200 and alpha 128 give 49.8 + 100.4, cut to 150. Alpha
  // 0 keeps the old value and 255 gives exactly the wanted one.
  auto channel = [&](int shift) {
    const double previous = (old >> shift) & 0xFFu;
    const double wanted = (colour >> shift) & 0xFFu;
    return static_cast<ColorRef>(TruncateToInt32(previous * (255 - alpha) / 255 + wanted * alpha / 255)) & 0xFFu;
  };
  const ColorRef blended = channel(0) | (channel(8) << 8) | (channel(16) << 16);
  if (!SetPixelV(memoryDc_, x, y, blended)) {
    AppendGraphicsError("画点失败(SetPixelV()返回值为0)请检查提供的参数是否正常。请检查是否创建图形");
    return 0;
  }
  return 1;
}

int GraphicsCanvas::ClearOn(DcHandle dc, int left, int top, int right, int bottom) {
  const GdiObjectHandle nullPen = CreatePen(kPsNull, 0, 0);
  const GdiObjectHandle previousPen = SelectObject(dc, nullPen);
  // The black brush is a stock object that belongs to the system, so unlike the pen it is not
  // deleted afterwards.
  const GdiObjectHandle previousBrush = SelectObject(dc, GetStockObject(kBlackBrush));
  if (previousBrush == 0) {
    // Nothing holds the null pen now: give it back rather than leak it.
    if (previousPen == 0) DeleteObject(nullPen);
    AppendGraphicsError("选入刷子失败(SelectObject()返回0)");
    return 0;
  }
  if (!Rectangle(dc, left, top, right, bottom)) {
    AppendGraphicsError(kClearFailed);
    return 0;
  }
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(nullPen);
  return 1;
}

int GraphicsCanvas::Clear() { return ClearOn(memoryDc_, 0, 0, width_, height_); }

int GraphicsCanvas::ClearRect(int left, int top, int right, int bottom) {
  return ClearOn(memoryDc_, left, top, right, bottom);
}

// Uses the canvas's size, not the window's, so a window larger than the canvas is cleared only in
// its upper left part.
int GraphicsCanvas::ClearWindow() { return ClearOn(windowDc_, 0, 0, width_, height_); }

int GraphicsCanvas::ClearWindowRect(int left, int top, int right, int bottom) {
  return ClearOn(windowDc_, left, top, right, bottom);
}

// Shapes ----------------------------------------------------------------------------

int GraphicsCanvas::DrawRectangle(GdiPen& pen, int x, int y, int w, int h) {
  DRELK_OUTLINE(true, kRectangleFailed, Rectangle(memoryDc_, x, y, x + w, y + h))
}

int GraphicsCanvas::FillRectangle(GdiBrush& brush, int x, int y, int w, int h) {
  DRELK_FILL(kRectangleFailed, Rectangle(memoryDc_, x, y, x + w, y + h))
}

int GraphicsCanvas::FillPixelRect(GdiBrush& brush, int x, int y, int w, int h) {
  // An empty rectangle counts as success and draws nothing. FillRect takes the brush as an
  // argument, which saves the pen, the selections and the restoring that the other fills need.
  if (w <= 0 || h <= 0) return 1;
  if (!FillRect(memoryDc_, PixelRect{x, y, x + w, y + h}, brush.GetHandle())) {
    AppendGraphicsError(kRectangleFailed);
    return 0;
  }
  return 1;
}

int GraphicsCanvas::DrawEllipse(GdiPen& pen, int x, int y, int w, int h) {
  DRELK_OUTLINE(true, kEllipseFailed, Ellipse(memoryDc_, x, y, x + w, y + h))
}

int GraphicsCanvas::FillEllipse(GdiBrush& brush, int x, int y, int w, int h) {
  DRELK_FILL(kEllipseFailed, Ellipse(memoryDc_, x, y, x + w, y + h))
}

int GraphicsCanvas::DrawArc(GdiPen& pen, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  // An arc is an open line, so there is no inside to protect with the null brush.
  DRELK_OUTLINE(false, kArcFailed, ArcOutline(memoryDc_, left, top, right, bottom, x1, y1, x2, y2))
}

int GraphicsCanvas::FillChord(GdiBrush& brush, int left, int top, int right, int bottom, int x1, int y1, int x2,
                              int y2) {
  DRELK_FILL(kChordFailed, Chord(memoryDc_, left, top, right, bottom, x1, y1, x2, y2))
}

int GraphicsCanvas::FillChordByAngles(GdiBrush& brush, int x, int y, int w, int h, int start, int sweep) {
  int s = 0;
  int e = 0;
  WrapArcAngles(start, sweep, s, e);
  // The end point goes first: GDI runs counterclockwise from the first point to the second, while
  // these angles grow clockwise. Swapping the two would fill the rest of the ellipse instead.
  const PixelPoint first = ArcPoint(x, y, w, h, e);
  const PixelPoint second = ArcPoint(x, y, w, h, s);
  DRELK_FILL(kChordFailed, Chord(memoryDc_, x, y, x + w, y + h, first.x, first.y, second.x, second.y))
}

int GraphicsCanvas::FillPieByPoints(GdiBrush& brush, int left, int top, int right, int bottom, int x1, int y1,
                                    int x2, int y2) {
  DRELK_FILL(kPieFailed, Pie(memoryDc_, left, top, right, bottom, x1, y1, x2, y2))
}

int GraphicsCanvas::DrawPieByPoints(GdiPen& pen, int left, int top, int right, int bottom, int x1, int y1, int x2,
                                    int y2) {
  DRELK_OUTLINE(true, kPieFailed, Pie(memoryDc_, left, top, right, bottom, x1, y1, x2, y2))
}

int GraphicsCanvas::FillPie(GdiBrush& brush, int x, int y, int w, int h, int start, int end) {
  // PieRadial's angles already grow counterclockwise, as GDI's arcs do, so start and end are
  // passed in their natural order.
  const PixelPoint first = PieRadial(x, y, w, h, start);
  const PixelPoint second = PieRadial(x, y, w, h, end);
  DRELK_FILL(kPieFailed, Pie(memoryDc_, x, y, x + w, y + h, first.x, first.y, second.x, second.y))
}

int GraphicsCanvas::DrawPie(GdiPen& pen, int x, int y, int w, int h, int start, int end) {
  const PixelPoint first = PieRadial(x, y, w, h, start);
  const PixelPoint second = PieRadial(x, y, w, h, end);
  DRELK_OUTLINE(true, kPieFailed, Pie(memoryDc_, x, y, x + w, y + h, first.x, first.y, second.x, second.y))
}

int GraphicsCanvas::DrawArcWithChord(GdiPen& pen, int x, int y, int w, int h, int start, int sweep) {
  GdiObjectHandle previousPen = 0;
  if (!SelectPen(pen, previousPen)) return 0;
  int s = 0;
  int e = 0;
  WrapArcAngles(start, sweep, s, e);
  const PixelPoint endPoint = ArcPoint(x, y, w, h, e);
  const PixelPoint startPoint = ArcPoint(x, y, w, h, s);
  if (!ArcOutline(memoryDc_, x, y, x + w, y + h, endPoint.x, endPoint.y, startPoint.x, startPoint.y)) {
    AppendGraphicsError(kArcFailed);
    return 0;
  }
  // ArcOutline takes its points as arguments, so the pen position has to be set before the chord
  // can be drawn from one arc end to the other.
  MoveToEx(memoryDc_, endPoint.x, endPoint.y, nullptr);
  LineTo(memoryDc_, startPoint.x, startPoint.y);
  SelectObject(memoryDc_, previousPen);
  // Marks both ends of the chord with single pixels in fixed colours, whatever the pen; alpha 255
  // makes them fully opaque. The results are ignored, so the method returns 1 even when a marker
  // could not be set.
  BlendPixel(endPoint.x, endPoint.y, 0x0000FF, 255);
  BlendPixel(startPoint.x, startPoint.y, 0x0080E000, 255);
  return 1;
}

int GraphicsCanvas::DrawLine(GdiPen& pen, int x1, int y1, int x2, int y2) {
  // A repaint draws tens of thousands of one-pixel lines: those go in one call
  // instead of four.
  if (const PenHandle handle = pen.GetHandle(); handle != 0 && ThinLineWithPen(memoryDc_, handle, x1, y1, x2, y2)) {
    // This method has selected nothing into the DC so far, so there is nothing to put back.
    return 1;
  }
  // The general way, for a zero pen handle and for lines that ThinLineWithPen turns down.
  GdiObjectHandle previousPen = 0;
  if (!SelectPen(pen, previousPen)) return 0;
  if (!MoveToEx(memoryDc_, x1, y1, nullptr)) {
    AppendGraphicsError("指定画笔位置失败(MoveToEx()返回0)请检查GDI_图形是否已创建");
    return 0;
  }
  if (!LineTo(memoryDc_, x2, y2)) {
    AppendGraphicsError("画直线失败(LineTo()返回0)请检查GDI_图形是否已创建");
    return 0;
  }
  SelectObject(memoryDc_, previousPen);
  return 1;
}

int GraphicsCanvas::FillGradient(const std::vector<TriVertex>& vertices, std::uint32_t mode) {
  // Two rectangles, vertex 0 to 0 and vertex 0 to 1 (one triangle in triangle mode).
  const std::uint32_t mesh[6] = {0, 0, 0, 1, 0, 0};
  // In the rectangle modes the first pair, 0 to 0, spans no area and the second spreads the
  // colours from vertex 0 to vertex 1. The list therefore needs at least two vertices there.
  const std::uint32_t meshCount = mode == kGradientFillTriangle ? 1 : 2;
  if (!GradientFill(memoryDc_, vertices.data(), static_cast<std::uint32_t>(vertices.size()), mesh, meshCount,
                    mode)) {
    AppendGraphicsError("渐变填充失败(GdiGradientFill()返回值为0)");
    return 0;
  }
  return 1;
}

int GraphicsCanvas::DrawRoundRect(GdiPen& pen, int x, int y, int w, int h, int cornerWidth, int cornerHeight) {
  DRELK_OUTLINE(true, kRoundRectFailed, RoundRect(memoryDc_, x, y, x + w, y + h, cornerWidth, cornerHeight))
}

int GraphicsCanvas::FillRoundRect(GdiBrush& brush, int x, int y, int w, int h, int cornerWidth, int cornerHeight) {
  DRELK_FILL(kRoundRectFailed, RoundRect(memoryDc_, x, y, x + w, y + h, cornerWidth, cornerHeight))
}

int GraphicsCanvas::DrawBeziers(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count) {
  GdiObjectHandle previousPen = 0;
  if (!SelectPen(pen, previousPen)) return 0;
  int used = 0;
  const bool fits = PointCount(points, count, used);
  // With 4 points, 3 leaves no remainder and passes; with 5 the remainder is 1, and with none it
  // is -1, so both are refused. The test uses the number of points asked for, even when the list
  // is shorter, and such a case is caught by the next check.
  if (std::fabs(std::fmod(static_cast<double>(used) - 1.0, 3.0)) > 1e-7) {
    AppendGraphicsError(
        "画多条贝塞尔曲线 的第一个参数 点集合 点 数组类型 中的第一个点指定了起点。剩下的点三个一组——包括两个控件点和一个终"
        "点，必须符合规范，除去一个，必能与3整除！");
    return 0;
  }
  if (!fits || !PolyBezier(memoryDc_, points.data(), used)) {
    AppendGraphicsError("画贝赛尔曲线集合失败(PolyBezier()返回0)请检查GDI_图形是否已创建");
    return 0;
  }
  SelectObject(memoryDc_, previousPen);
  return 1;
}

int GraphicsCanvas::DrawPolyline(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count) {
  int used = 0;
  const bool fits = PointCount(points, count, used);
  // When the count doesn't fit, the call is skipped and the expression is false, so the caller
  // gets the same message as for a failed Polyline.
  DRELK_OUTLINE(false, "画直线集合失败(PolyLine()返回0)请检查GDI_图形是否已创建",
                fits && Polyline(memoryDc_, points.data(), used))
}

int GraphicsCanvas::DrawPolygon(GdiPen& pen, const std::vector<PixelPoint>& points, std::optional<int> count) {
  int used = 0;
  const bool fits = PointCount(points, count, used);
  DRELK_OUTLINE(true, kPolygonFailed, fits && Polygon(memoryDc_, points.data(), used))
}

int GraphicsCanvas::FillPolygon(GdiBrush& brush, const std::vector<PixelPoint>& points, std::optional<int> count) {
  int used = 0;
  const bool fits = PointCount(points, count, used);
  DRELK_FILL(kPolygonFailed, fits && Polygon(memoryDc_, points.data(), used))
}

// Reads the off-screen picture, including drawing that has not been presented yet; ReadWindowPixel
// reads what the window DC holds.
ColorRef GraphicsCanvas::ReadPixel(int x, int y) { return GetPixel(memoryDc_, x, y); }

ColorRef GraphicsCanvas::ReadWindowPixel(int x, int y) { return GetPixel(windowDc_, x, y); }

int GraphicsCanvas::InvertRectangle(int x, int y, int w, int h) {
  if (!InvertRect(memoryDc_, PixelRect{x, y, x + w, y + h})) {
    AppendGraphicsError("反色范围失败(InvertRect()返回值为0)");
    return 0;
  }
  return 1;
}

// Asks the system which window the DC belongs to, whereas GetWindow returns the handle stored in
// the canvas.
WindowHandle GraphicsCanvas::GetWindowFromDc() { return WindowFromDc(windowDc_); }

int GraphicsCanvas::FillRegion(GdiBrush& brush, GdiRegion& region) {
  if (!FillRgn(memoryDc_, region.GetHandle(), brush.GetHandle())) {
    AppendGraphicsError("填充区域失败(FillRgn()返回值为0)");
    return 0;
  }
  return 1;
}

int GraphicsCanvas::FrameRegion(GdiBrush& brush, GdiRegion& region, int frameWidth, int frameHeight) {
  // The frame lies inside the region: frameWidth is the thickness of its upright parts and
  // frameHeight that of its level parts.
  if (!FrameRgn(memoryDc_, region.GetHandle(), brush.GetHandle(), frameWidth, frameHeight)) {
    AppendGraphicsError("描边区域失败(FrameRgn()返回值为0)");
    return 0;
  }
  return 1;
}

// Paths -------------------------------------------------------------------------------

int GraphicsCanvas::PathBegin() {
  // From here until PathEnd, the DC collects figures instead of painting them.
  if (!BeginPath(memoryDc_)) {
    AppendGraphicsError("启动路径失败(BeiginPath()返回0)请检查GDI_图形是否已创建");
    return 0;
  }
  return 1;
}

int GraphicsCanvas::PathEnd() {
  if (!EndPath(memoryDc_)) {
    AppendGraphicsError("结束路径失败(EndPath()返回0)请检查路径是否已开始");
    return 0;
  }
  return 1;
}

int GraphicsCanvas::PathFill(GdiBrush& brush) {
  // Only the brush matters here, since FillPath draws no border; that is why the null pen of the
  // other fills is missing. FillPath also closes open figures by itself.
  const GdiObjectHandle previousBrush = SelectObject(memoryDc_, brush.GetHandle());
  if (previousBrush == 0) {
    AppendGraphicsError(kBrushSelectFailed);
    return 0;
  }
  if (!FillPath(memoryDc_)) {
    AppendGraphicsError("填充路径失败(FillPath()返回0)请检查路径是否已启动");
    return 0;
  }
  SelectObject(memoryDc_, previousBrush);
  return 1;
}

int GraphicsCanvas::PathStroke(GdiPen& pen) {
  GdiObjectHandle previousPen = 0;
  if (!SelectPen(pen, previousPen)) return 0;
  // StrokePath follows the recorded lines as they are, so an open figure stays open.
  if (!StrokePath(memoryDc_)) {
    AppendGraphicsError("描边路径失败(StrokePath()返回0)请检查路径是否已启动");
    return 0;
  }
  SelectObject(memoryDc_, previousPen);
  return 1;
}

// Text ----------------------------------------------------------------------------------

FontHandle GraphicsCanvas::MakeFont(const GdiFontSpec& fontSpec) {
  LogFont font;
  // Cut toward zero, so -12.7 becomes -12 and a height between -1 and 1 becomes 0, which GDI takes
  // as its default size.
  font.height = TruncateToInt32(fontSpec.height);
  font.width = TruncateToInt32(fontSpec.width);
  // Both angles get the same value because GDI's normal graphics mode doesn't support letters
  // turned differently from their line.
  font.escapement = fontSpec.angle;
  font.orientation = fontSpec.angle;
  font.weight = fontSpec.weight;
  font.italic = fontSpec.italic;
  font.underline = fontSpec.underline;
  font.strikeOut = fontSpec.strikeOut;
  font.charSet = 134;
  font.quality = 1;
  font.faceName = fontSpec.faceName;
  return CreateFontIndirect(font);
}

namespace {
enum TextKind { kInRect = 0, kAt = 1, kShadow = 2 };
const char kFontFailed[] = "创建字体失败(CreateFontA()返回0)请检查GDI_字体是否已创建";
const char kFontSelectFailed[] = "选入字体到内存设备场景失败(SelectObject()返回0)请检查GDI_字体是否已创建";
}  // namespace

int GraphicsCanvas::DrawTextCommon(int kind, const GdiFontSpec& fontSpec, ColorRef background, bool opaque,
                                   const std::string& text, const PixelRect& rect, int x, int y, int shadowDx,
                                   int shadowDy, unsigned format) {
  // These DC settings are not put back afterwards. Each text call sets the background mode itself,
  // so it doesn't depend on the call before it.
  if (opaque) {
    SetBkMode(memoryDc_, kOpaque);
    SetBkColor(memoryDc_, background);
  } else {
    SetBkMode(memoryDc_, kTransparent);
  }
  const FontHandle font = MakeFont(fontSpec);
  // DrawShadowText receives its colours as arguments, so the DC's text colour is set only for the
  // other two kinds.
  if (kind != kShadow) SetTextColor(memoryDc_, fontSpec.textColour);
  if (font == 0) {
    AppendGraphicsError(kFontFailed);
    return 0;
  }
  const GdiObjectHandle previousFont = SelectObject(memoryDc_, font);
  // DrawTextEx lays out its rectangle correctly only with left and top alignment, so a baseline
  // setting left by an earlier DrawTextAt has to be undone here.
  if (kind != kShadow) SetTextAlign(memoryDc_, kind == kAt ? kTaBaseline : kTaLeftTop);
  if (previousFont == 0) {
    DeleteObject(font);  // never selected: nothing else holds it
    AppendGraphicsError(kFontSelectFailed);
    return 0;
  }
  bool ok = false;
  const char* failure = nullptr;
  if (kind == kInRect) {
    // DrawTextEx may write to its rectangle, for example when the format only asks for a size. The
    // copy protects the caller's rectangle, and a size worked out that way is not passed back.
    PixelRect box = rect;
    ok = DrawTextEx(memoryDc_, text, box, format) != 0;
    failure = "写出文本失败(DrawTextEx()返回0)请检查GDI_字体是否已创建";
  } else if (kind == kAt) {
    ok = TextOut(memoryDc_, x, y, text);
    failure = "写出文本失败(TextOutA()返回0)请检查GDI_字体是否已创建";
  } else {
    // The 0 after the text colour is the shadow colour, black.
    ok = DrawShadowText(memoryDc_, text, rect, format, fontSpec.textColour, 0, shadowDx, shadowDy) != 0;
    failure = "写出文本失败(DrawShadowText()返回0)请检查GDI_字体是否已创建";
  }
  if (!ok) {
    AppendGraphicsError(failure);
    return 0;
  }
  // The font has to be out of the DC before it is deleted, or GDI would keep it.
  SelectObject(memoryDc_, previousFont);
  DeleteObject(font);
  return 1;
}

int GraphicsCanvas::DrawTextInRect(const GdiFontSpec& font, ColorRef background, bool opaque,
                                   const std::string& text, const PixelRect& rect, unsigned format) {
  return DrawTextCommon(kInRect, font, background, opaque, text, rect, 0, 0, 0, 0, format);
}

int GraphicsCanvas::DrawTextAt(const GdiFontSpec& font, ColorRef background, bool opaque, const std::string& text,
                               int x, int y) {
  return DrawTextCommon(kAt, font, background, opaque, text, PixelRect{}, x, y, 0, 0, 0);
}

int GraphicsCanvas::DrawShadowTextInRect(const GdiFontSpec& font, ColorRef background, bool opaque,
                                         const std::string& text, const PixelRect& rect, int /*unused*/,
                                         int shadowDx, int shadowDy, unsigned format) {
  return DrawTextCommon(kShadow, font, background, opaque, text, rect, 0, 0, shadowDx, shadowDy, format);
}

TextSize GraphicsCanvas::MeasureText(const GdiFontSpec& fontSpec, const std::string& text) {
  TextSize size;
  const FontHandle font = MakeFont(fontSpec);
  if (font == 0) {
    AppendGraphicsError(kFontFailed);
    return size;
  }
  const GdiObjectHandle previousFont = SelectObject(memoryDc_, font);
  if (previousFont == 0) {
    DeleteObject(font);
    AppendGraphicsError(kFontSelectFailed);
    return size;
  }
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  // Measures the text as a single line: line breaks don't add height, unlike in DrawTextInRect,
  // where the format can allow several lines.
  if (!GetTextExtentPoint(memoryDc_, text, cx, cy)) {
    AppendGraphicsError("测量文本失败(GetTextExtentPoint32A()返回0)请检查GDI_字体是否已创建");
    return size;
  }
  SelectObject(memoryDc_, previousFont);
  DeleteObject(font);
  // Filled in only after everything has succeeded, so the earlier returns hand back 0 x 0.
  size.cx = cx;
  size.cy = cy;
  return size;
}

}  // namespace drelk
