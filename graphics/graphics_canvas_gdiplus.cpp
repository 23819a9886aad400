// The GDI+ drawing of the canvas: one GDI+ call per operation on the
// canvas's graphics, its status recorded.

#include "graphics/gdiplus_call.h"
#include "graphics/gdiplus_font.h"
#include "graphics/gdiplus_image.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_region.h"
#include "graphics/gdiplus_solid_brush.h"
#include "graphics/gdiplus_string_format.h"
#include "graphics/graphics_canvas.h"
#include "platform/gdiplus_graphics.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// Records the GDI+ status and reduces it to 1 when RecordStatus answers true and to 0 otherwise.
// The methods that return int end in this call, so a caller can test them as success or failure,
// while the detailed code lives in the recorded status.
int Result(GpStatus status) { return RecordStatus(status) ? 1 : 0; }

const GpPen* P(const GdiplusPen& pen) { return NativeOf<GpPen>(pen); }
const GpBrush* B(const GdiplusSolidBrush& brush) { return NativeOf<GpBrush>(brush); }
GpImage* I(const GdiplusImage& image) { return NativeOf<GpImage>(image); }
// A null pointer is a legal argument here and stays null, which tells GDI+ to draw without colour
// adjustments. The parameter is the general GdiplusObject, so the compiler does not check that the
// object really holds image attributes; the caller has to make sure of it.
const GpImageAttributes* A(const GdiplusObject* attributes) {
  return attributes ? NativeOf<GpImageAttributes>(*attributes) : nullptr;
}

// Copies the points one by one into GDI+'s own integer point type, so nothing depends on
// PixelPoint having the same memory layout. The result is a separate block: the caller's points
// stay untouched, and a method that wants GDI+'s changes has to copy them back, as
// TransformPointsI does. No points give an empty block, whose count is 0.
std::vector<GpPoint> Packed(const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block;
  block.reserve(points.size());
  for (const PixelPoint& p : points) block.push_back(GpPoint{p.x, p.y});
  return block;
}

// The flat calls take a signed 32-bit count, while vectors report size_t. The value survives the
// cast up to 2147483647 elements, so callers have to keep their blocks within that.
std::int32_t Count(std::size_t size) { return static_cast<std::int32_t>(size); }

}  // namespace

// The getters built on QueryValue pass it a lambda that has GDI+ write into the slot v, and they
// return the value itself. Unlike the setters, they have no 1 or 0 to give back, so a failure does
// not show as a separate result.
std::int32_t GraphicsCanvas::GetCompositingMode() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetCompositingMode(graphics_, v); });
}

int GraphicsCanvas::SetCompositingMode(std::int32_t mode) { return Result(GpSetCompositingMode(graphics_, mode)); }

// Two values have to come back, so they go straight into the caller's variables and the return
// value is left free for success or failure. Read x and y after a return of 1.
int GraphicsCanvas::GetRenderingOrigin(std::int32_t& x, std::int32_t& y) const {
  return Result(GpGetRenderingOrigin(graphics_, &x, &y));
}

int GraphicsCanvas::SetRenderingOrigin(std::int32_t x, std::int32_t y) {
  return Result(GpSetRenderingOrigin(graphics_, x, y));
}

std::int32_t GraphicsCanvas::GetCompositingQuality() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetCompositingQuality(graphics_, v); });
}

int GraphicsCanvas::SetCompositingQuality(std::int32_t quality) {
  return Result(GpSetCompositingQuality(graphics_, quality));
}

int GraphicsCanvas::SetSmoothingMode(std::int32_t mode) { return Result(GpSetSmoothingMode(graphics_, mode)); }

std::int32_t GraphicsCanvas::GetSmoothingMode() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetSmoothingMode(graphics_, v); });
}

int GraphicsCanvas::SetTextRenderingHint(std::int32_t hint) { return Result(GpSetTextRenderingHint(graphics_, hint)); }

std::int32_t GraphicsCanvas::GetTextRenderingHint() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetTextRenderingHint(graphics_, v); });
}

int GraphicsCanvas::SetInterpolationMode(std::int32_t mode) {
  return Result(GpSetInterpolationMode(graphics_, mode));
}

std::int32_t GraphicsCanvas::GetInterpolationMode() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetInterpolationMode(graphics_, v); });
}

int GraphicsCanvas::SetPixelOffsetMode(std::int32_t mode) { return Result(GpSetPixelOffsetMode(graphics_, mode)); }

std::int32_t GraphicsCanvas::GetPixelOffsetMode() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPixelOffsetMode(graphics_, v); });
}

// GDI+ copies the matrix values into the graphics, replacing the previous world transform.
// Changing the matrix afterwards has no effect on the canvas until it is set again.
int GraphicsCanvas::SetWorldTransform(const GdiplusMatrix& matrix) {
  return Result(GpSetWorldTransform(graphics_, NativeOf<GpMatrix>(matrix)));
}

// GDI+ fills an existing matrix here and does not allocate one, so the argument must already hold
// a native matrix when it is passed in.
int GraphicsCanvas::GetWorldTransform(GdiplusMatrix& matrix) const {
  // The transform is written into the matrix the argument holds.
  return Result(GpGetWorldTransform(graphics_, NativeOf<GpMatrix>(matrix)));
}

// Puts the identity back as world transform. The page unit and page scale are a separate stage and
// keep their values.
int GraphicsCanvas::ResetWorldTransform() { return Result(GpResetWorldTransform(graphics_)); }

// The order decides on which side the new matrix is multiplied, 0 for prepend and 1 for append,
// and the same holds for the translate, scale and rotate methods below. With a translation by 10
// already set, scaling by 2 sends x = 1 to 1 * 2 + 10 = 12 when prepended, but to (1 + 10) * 2 =
// 22 when appended.
int GraphicsCanvas::MultiplyWorldTransform(const GdiplusMatrix& matrix, std::int32_t order) {
  return Result(GpMultiplyWorldTransform(graphics_, NativeOf<GpMatrix>(matrix), order));
}

int GraphicsCanvas::TranslateWorldTransform(float dx, float dy, std::int32_t order) {
  return Result(GpTranslateWorldTransform(graphics_, dx, dy, order));
}

int GraphicsCanvas::ScaleWorldTransform(float sx, float sy, std::int32_t order) {
  return Result(GpScaleWorldTransform(graphics_, sx, sy, order));
}

// The angle is in degrees, and positive values turn clockwise on a surface whose y axis points
// down.
int GraphicsCanvas::RotateWorldTransform(float angle, std::int32_t order) {
  return Result(GpRotateWorldTransform(graphics_, angle, order));
}

// The unit belongs to the page transform, which GDI+ applies after the world transform. Changing
// it alters how later coordinates and pen widths map to the device; what is already drawn stays as
// it is.
int GraphicsCanvas::SetPageUnit(std::int32_t unit) { return Result(GpSetPageUnit(graphics_, unit)); }

std::int32_t GraphicsCanvas::GetPageUnit() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPageUnit(graphics_, v); });
}

int GraphicsCanvas::SetPageScale(float scale) { return Result(GpSetPageScale(graphics_, scale)); }

float GraphicsCanvas::GetPageScale() const {
  return QueryValue<float>([&](float* v) { return GpGetPageScale(graphics_, v); });
}

float GraphicsCanvas::GetDpiX() const {
  return QueryValue<float>([&](float* v) { return GpGetDpiX(graphics_, v); });
}

float GraphicsCanvas::GetDpiY() const {
  return QueryValue<float>([&](float* v) { return GpGetDpiY(graphics_, v); });
}

// Converts the points from srcSpace to destSpace with the transforms currently set on the
// graphics. The destination comes first in the argument list, and swapping the two gives the
// inverse mapping. With a world translation of 10, pixel units and a page scale of 1, world x = 1
// becomes device x = 11.
int GraphicsCanvas::TransformPoints(std::int32_t destSpace, std::int32_t srcSpace,
                                    std::vector<GpPointF>& points) const {
  // GDI+ transforms the array in place, so it works on a copy, which is assigned back whether or
  // not the call succeeded. The number of points does not change.
  std::vector<GpPointF> block = points;
  int ok = Result(GpTransformPoints(graphics_, destSpace, srcSpace, block.data(), Count(block.size())));
  points = block;
  return ok;
}

int GraphicsCanvas::TransformPointsI(std::int32_t destSpace, std::int32_t srcSpace,
                                     std::vector<PixelPoint>& points) const {
  std::vector<GpPoint> block = Packed(points);
  int ok = Result(GpTransformPointsI(graphics_, destSpace, srcSpace, block.data(), Count(block.size())));
  // The block was made from these same points, so both have equal length and index i means the
  // same point in each. Without this loop the transformed values would be lost with the local
  // block.
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = PixelPoint{block[i].x, block[i].y};
  return ok;
}

std::uint32_t GraphicsCanvas::GetNearestColor(std::uint32_t argb) const {
  // The flat call reads the wanted colour from this variable and writes the nearest one over it.
  // Starting from argb also means that a call which fails without writing hands the caller's own
  // colour back.
  std::uint32_t v = argb;
  RecordStatus(GpGetNearestColor(graphics_, &v));
  return v;
}

int GraphicsCanvas::GdiplusDrawLine(const GdiplusPen& pen, float x1, float y1, float x2, float y2) {
  return Result(GpDrawLine(graphics_, P(pen), x1, y1, x2, y2));
}

int GraphicsCanvas::GdiplusDrawLineI(const GdiplusPen& pen, int x1, int y1, int x2, int y2) {
  return Result(GpDrawLineI(graphics_, P(pen), x1, y1, x2, y2));
}

// Joins neighbouring points, so n points give n - 1 segments, and the last point is not connected
// back to the first. GDI+ needs at least two points and otherwise reports an invalid parameter,
// which comes back as 0.
int GraphicsCanvas::GdiplusDrawLines(const GdiplusPen& pen, const std::vector<GpPointF>& points) {
  return Result(GpDrawLines(graphics_, P(pen), points.data(), Count(points.size())));
}

// The integer point methods share this pattern: Packed builds a local block that lives until the
// flat call has returned, and both pointer and count are taken from that block so that they agree.
int GraphicsCanvas::GdiplusDrawLinesI(const GdiplusPen& pen, const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawLinesI(graphics_, P(pen), block.data(), Count(block.size())));
}

// The rectangle bounds the whole ellipse of which the arc is a part. Start and sweep are in
// degrees, clockwise from the x axis for positive values, so start 0 with sweep 90 runs from the
// right-hand end to the bottom.
int GraphicsCanvas::GdiplusDrawArcF(const GdiplusPen& pen, float x, float y, float width, float height, float start,
                                    float sweep) {
  return Result(GpDrawArc(graphics_, P(pen), x, y, width, height, start, sweep));
}

// This plain name takes whole numbers for the rectangle, while the angles stay float. A caller
// that passes 1.5 for x has it converted to 1 before GDI+ sees it; fractional positions need
// GdiplusDrawArcF.
int GraphicsCanvas::GdiplusDrawArc(const GdiplusPen& pen, int x, int y, int width, int height, float start,
                                   float sweep) {
  return Result(GpDrawArcI(graphics_, P(pen), x, y, width, height, start, sweep));
}

// The curve starts at the first point and ends at the fourth. The second and third are control
// points that pull on it, and the curve does not generally pass through them.
int GraphicsCanvas::GdiplusDrawBezier(const GdiplusPen& pen, float x1, float y1, float x2, float y2, float x3,
                                      float y3, float x4, float y4) {
  return Result(GpDrawBezier(graphics_, P(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

int GraphicsCanvas::GdiplusDrawBezierI(const GdiplusPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                                       int y4) {
  return Result(GpDrawBezierI(graphics_, P(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}

// The first curve uses four points and each further one uses three more, because it starts where
// the last one ended. The count therefore has to be 3n + 1: 4 points give one curve, 7 give two,
// and a count such as 6 is refused by GDI+ and returns 0.
int GraphicsCanvas::GdiplusDrawBeziers(const GdiplusPen& pen, const std::vector<GpPointF>& points) {
  return Result(GpDrawBeziers(graphics_, P(pen), points.data(), Count(points.size())));
}

int GraphicsCanvas::GdiplusDrawBeziersI(const GdiplusPen& pen, const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawBeziersI(graphics_, P(pen), block.data(), Count(block.size())));
}

int GraphicsCanvas::GdiplusDrawRectangleF(const GdiplusPen& pen, float x, float y, float width, float height) {
  return Result(GpDrawRectangle(graphics_, P(pen), x, y, width, height));
}

// The integer form under the plain name, as with GdiplusDrawArc. The outline is centred on the
// rectangle's edge, so a wide pen also paints outside the given bounds.
int GraphicsCanvas::GdiplusDrawRectangle(const GdiplusPen& pen, int x, int y, int width, int height) {
  return Result(GpDrawRectangleI(graphics_, P(pen), x, y, width, height));
}

int GraphicsCanvas::GdiplusDrawRectangles(const GdiplusPen& pen, const std::vector<GpRectF>& rects) {
  return Result(GpDrawRectangles(graphics_, P(pen), rects.data(), Count(rects.size())));
}

// GpRect is already GDI+'s own type, so the vector's storage is handed over directly and no Packed
// copy is needed, unlike for PixelPoint.
int GraphicsCanvas::GdiplusDrawRectanglesI(const GdiplusPen& pen, const std::vector<GpRect>& rects) {
  return Result(GpDrawRectanglesI(graphics_, P(pen), rects.data(), Count(rects.size())));
}

int GraphicsCanvas::GdiplusDrawEllipse(const GdiplusPen& pen, float x, float y, float width, float height) {
  return Result(GpDrawEllipse(graphics_, P(pen), x, y, width, height));
}

int GraphicsCanvas::GdiplusDrawEllipseI(const GdiplusPen& pen, int x, int y, int width, int height) {
  return Result(GpDrawEllipseI(graphics_, P(pen), x, y, width, height));
}

// Unlike an arc, a pie outline also includes the two straight lines from the centre of the ellipse
// to the ends of the arc. The angles are measured as in GdiplusDrawArcF.
int GraphicsCanvas::GdiplusDrawPie(const GdiplusPen& pen, float x, float y, float width, float height, float start,
                                   float sweep) {
  return Result(GpDrawPie(graphics_, P(pen), x, y, width, height, start, sweep));
}

int GraphicsCanvas::GdiplusDrawPieI(const GdiplusPen& pen, int x, int y, int width, int height, float start,
                                    float sweep) {
  return Result(GpDrawPieI(graphics_, P(pen), x, y, width, height, start, sweep));
}

// GDI+ closes the figure itself by joining the last point to the first, so the first point need
// not be repeated. Three points draw three sides, where GdiplusDrawLines would draw two.
int GraphicsCanvas::GdiplusDrawPolygon(const GdiplusPen& pen, const std::vector<GpPointF>& points) {
  return Result(GpDrawPolygon(graphics_, P(pen), points.data(), Count(points.size())));
}

int GraphicsCanvas::GdiplusDrawPolygonI(const GdiplusPen& pen, const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawPolygonI(graphics_, P(pen), block.data(), Count(block.size())));
}

int GraphicsCanvas::GdiplusDrawPath(const GdiplusPen& pen, const GdiplusPath& path) {
  return Result(GpDrawPath(graphics_, P(pen), NativeOf<GpPath>(path)));
}

// Draws a cardinal spline that passes through the given points, with GDI+'s default tension of
// 0.5. Use GdiplusDrawCurve2 to choose another tension.
int GraphicsCanvas::GdiplusDrawCurve(const GdiplusPen& pen, const std::vector<GpPointF>& points) {
  return Result(GpDrawCurve(graphics_, P(pen), points.data(), Count(points.size())));
}

int GraphicsCanvas::GdiplusDrawCurveI(const GdiplusPen& pen, const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawCurveI(graphics_, P(pen), block.data(), Count(block.size())));
}

// The tension sets how strongly the curve bends between points. At 0 the points are joined by
// straight lines, and larger values make rounder curves.
int GraphicsCanvas::GdiplusDrawCurve2(const GdiplusPen& pen, const std::vector<GpPointF>& points, float tension) {
  return Result(GpDrawCurve2(graphics_, P(pen), points.data(), Count(points.size()), tension));
}

int GraphicsCanvas::GdiplusDrawCurve2I(const GdiplusPen& pen, const std::vector<PixelPoint>& points, float tension) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawCurve2I(graphics_, P(pen), block.data(), Count(block.size()), tension));
}

// Draws a part of the spline: offset is the index of the point where drawing starts, and segments
// is the number of pieces from there. With 5 points, offset 1 and segments 2, the curve runs from
// points[1] to points[3], while the neighbouring points still shape its ends. The sum offset +
// segments must not exceed the index of the last point, here 4.
int GraphicsCanvas::GdiplusDrawCurve3(const GdiplusPen& pen, const std::vector<GpPointF>& points, int offset,
                                      int segments, float tension) {
  return Result(GpDrawCurve3(graphics_, P(pen), points.data(), Count(points.size()), offset, segments, tension));
}

int GraphicsCanvas::GdiplusDrawCurve3I(const GdiplusPen& pen, const std::vector<PixelPoint>& points, int offset,
                                       int segments, float tension) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawCurve3I(graphics_, P(pen), block.data(), Count(block.size()), offset, segments, tension));
}

// The spline also runs from the last point back to the first, so the start should not be repeated
// at the end. GDI+ needs at least three points for a closed curve.
int GraphicsCanvas::GdiplusDrawClosedCurve(const GdiplusPen& pen, const std::vector<GpPointF>& points) {
  return Result(GpDrawClosedCurve(graphics_, P(pen), points.data(), Count(points.size())));
}

int GraphicsCanvas::GdiplusDrawClosedCurveI(const GdiplusPen& pen, const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawClosedCurveI(graphics_, P(pen), block.data(), Count(block.size())));
}

int GraphicsCanvas::GdiplusDrawClosedCurve2(const GdiplusPen& pen, const std::vector<GpPointF>& points,
                                            float tension) {
  return Result(GpDrawClosedCurve2(graphics_, P(pen), points.data(), Count(points.size()), tension));
}

int GraphicsCanvas::GdiplusDrawClosedCurve2I(const GdiplusPen& pen, const std::vector<PixelPoint>& points,
                                             float tension) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpDrawClosedCurve2I(graphics_, P(pen), block.data(), Count(block.size()), tension));
}

// The colour is a 32-bit value with alpha in the highest byte, followed by red, green and blue.
// For example, 0xFFFF0000 is opaque red. No brush is involved.
int GraphicsCanvas::GdiplusClear(std::uint32_t argb) { return Result(GpGraphicsClear(graphics_, argb)); }

int GraphicsCanvas::GdiplusFillRectangleF(const GdiplusSolidBrush& brush, float x, float y, float width,
                                          float height) {
  return Result(GpFillRectangle(graphics_, B(brush), x, y, width, height));
}

// Takes the rectangle apart and makes the same flat call as GdiplusFillRectangleF, so both give
// the same result for equal numbers.
int GraphicsCanvas::GdiplusFillRectangleRect(const GdiplusSolidBrush& brush, const GpRectF& rect) {
  return Result(GpFillRectangle(graphics_, B(brush), rect.x, rect.y, rect.width, rect.height));
}

int GraphicsCanvas::GdiplusFillRectangle(const GdiplusSolidBrush& brush, int x, int y, int width, int height) {
  return Result(GpFillRectangleI(graphics_, B(brush), x, y, width, height));
}

int GraphicsCanvas::GdiplusFillRectangles(const GdiplusSolidBrush& brush, const std::vector<GpRectF>& rects) {
  return Result(GpFillRectangles(graphics_, B(brush), rects.data(), Count(rects.size())));
}

int GraphicsCanvas::GdiplusFillRectanglesI(const GdiplusSolidBrush& brush, const std::vector<GpRect>& rects) {
  return Result(GpFillRectanglesI(graphics_, B(brush), rects.data(), Count(rects.size())));
}

// The fill mode matters where the outline crosses itself: 0 alternates between filled and empty
// areas, 1 fills by winding number. In a five-pointed star drawn in one stroke, the middle stays
// empty with 0 and is filled with 1.
int GraphicsCanvas::GdiplusFillPolygonF(const GdiplusSolidBrush& brush, const std::vector<GpPointF>& points,
                                        int fillMode) {
  return Result(GpFillPolygon(graphics_, B(brush), points.data(), Count(points.size()), fillMode));
}

// Under the plain name this is the integer form; its float counterpart is GdiplusFillPolygonF. The
// fill mode has the same meaning in both.
int GraphicsCanvas::GdiplusFillPolygon(const GdiplusSolidBrush& brush, const std::vector<PixelPoint>& points,
                                       int fillMode) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpFillPolygonI(graphics_, B(brush), block.data(), Count(block.size()), fillMode));
}

int GraphicsCanvas::GdiplusFillEllipseF(const GdiplusSolidBrush& brush, float x, float y, float width, float height) {
  return Result(GpFillEllipse(graphics_, B(brush), x, y, width, height));
}

int GraphicsCanvas::GdiplusFillEllipse(const GdiplusSolidBrush& brush, int x, int y, int width, int height) {
  return Result(GpFillEllipseI(graphics_, B(brush), x, y, width, height));
}

int GraphicsCanvas::GdiplusFillPie(const GdiplusSolidBrush& brush, float x, float y, float width, float height,
                                   float start, float sweep) {
  return Result(GpFillPie(graphics_, B(brush), x, y, width, height, start, sweep));
}

int GraphicsCanvas::GdiplusFillPieI(const GdiplusSolidBrush& brush, int x, int y, int width, int height, float start,
                                    float sweep) {
  return Result(GpFillPieI(graphics_, B(brush), x, y, width, height, start, sweep));
}

// There is no fill mode argument because a GDI+ path carries its own. Open figures are filled as
// if a straight line closed them, but the path itself is not changed.
int GraphicsCanvas::GdiplusFillPath(const GdiplusSolidBrush& brush, const GdiplusPath& path) {
  return Result(GpFillPath(graphics_, B(brush), NativeOf<GpPath>(path)));
}

// Uses GDI+'s defaults, a tension of 0.5 and the alternate fill mode. GdiplusFillClosedCurve2 lets
// the caller set both.
int GraphicsCanvas::GdiplusFillClosedCurve(const GdiplusSolidBrush& brush, const std::vector<GpPointF>& points) {
  return Result(GpFillClosedCurve(graphics_, B(brush), points.data(), Count(points.size())));
}

int GraphicsCanvas::GdiplusFillClosedCurve2(const GdiplusSolidBrush& brush, const std::vector<GpPointF>& points,
                                            float tension, int fillMode) {
  return Result(GpFillClosedCurve2(graphics_, B(brush), points.data(), Count(points.size()), tension, fillMode));
}

int GraphicsCanvas::GdiplusFillClosedCurveI(const GdiplusSolidBrush& brush, const std::vector<PixelPoint>& points) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpFillClosedCurveI(graphics_, B(brush), block.data(), Count(block.size())));
}

int GraphicsCanvas::GdiplusFillClosedCurve2I(const GdiplusSolidBrush& brush, const std::vector<PixelPoint>& points,
                                             float tension, int fillMode) {
  std::vector<GpPoint> block = Packed(points);
  return Result(GpFillClosedCurve2I(graphics_, B(brush), block.data(), Count(block.size()), tension, fillMode));
}

int GraphicsCanvas::GdiplusFillRegion(const GdiplusSolidBrush& brush, const GdiplusRegion& region) {
  return Result(GpFillRegion(graphics_, B(brush), NativeOf<GpRegion>(region)));
}

// Draws inside the layout rectangle, with alignment, wrapping and trimming taken from the format.
// The text is converted first, because GDI+ text calls take UTF-16, and the local string keeps the
// buffer alive during the call.
int GraphicsCanvas::GdiplusDrawString(const std::string& text, const GdiplusFont& font, const GdiplusSolidBrush& brush,
                                      const GpRectF& layout, const GdiplusStringFormat& format) {
  std::u16string units = TextToUtf16(text);
  // The length without the terminating NUL.
  auto length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(units.c_str()));
  return Result(GpDrawString(graphics_, units.c_str(), length, NativeOf<GpFont>(font), &layout,
                             NativeOf<GpStringFormat>(format), B(brush)));
}

// Lays the text out as GdiplusDrawString would, but writes the resulting size to bounds and draws
// nothing. Pass the same font, layout and format as for drawing, or the measurement will not fit
// the result. The two null arguments are optional outputs, the number of characters that fit and
// the number of lines.
int GraphicsCanvas::GdiplusMeasureString(const std::string& text, const GdiplusFont& font, const GpRectF& layout,
                                         const GdiplusStringFormat& format, GpRectF& bounds) {
  std::u16string units = TextToUtf16(text);
  // Counts UTF-16 units up to the first NUL, so a NUL inside the text ends it early: units a, b,
  // NUL, c give 2. A character outside the basic plane counts as two units.
  auto length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(units.c_str()));
  return Result(GpMeasureString(graphics_, units.c_str(), length, NativeOf<GpFont>(font), &layout,
                                NativeOf<GpStringFormat>(format), &bounds, nullptr, nullptr));
}

// Finds the area that each character range set in the format covers within the layout. The count
// should match the number of those ranges. For two ranges pass 2, and regions[0] then describes
// the first and regions[1] the second.
int GraphicsCanvas::GdiplusMeasureCharacterRanges(const std::string& text, const GdiplusFont& font,
                                                  const GpRectF& layout, const GdiplusStringFormat& format, int count,
                                                  std::vector<GdiplusRegion>& regions) {
  // Fresh regions for the flat call to fill; the old ones go.
  regions.clear();
  // A negative count becomes 0 before the cast. Cast directly, -1 would turn into the largest
  // size_t value and the resize would throw.
  regions.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
  std::vector<GpRegion*> handles;
  // GDI+ fills regions that already exist, so each one is created before its native pointer is
  // collected. The pointers are gathered in vector order, which makes handles[i] belong to
  // regions[i]. The vector must not be resized between here and the loop after the call.
  for (GdiplusRegion& region : regions) {
    region.Create();
    handles.push_back(NativeOf<GpRegion>(region));
  }
  std::u16string units = TextToUtf16(text);
  auto length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(units.c_str()));
  GpStatus status = GpMeasureCharacterRanges(graphics_, units.c_str(), length, NativeOf<GpFont>(font), &layout,
                                             NativeOf<GpStringFormat>(format), count, handles.data());
  // When measuring fails this step is passed over, but the vector keeps its new length. A caller
  // should therefore look at the return value and not at the number of regions.
  if (status == kGpOk) {
    for (std::size_t i = 0; i < regions.size(); ++i) regions[i].SetNativeHandle(handles[i]);
  }
  // The raw status is kept in a local until here because the test above needs the GDI+ code
  // itself, before Result reduces it to 1 or 0.
  return Result(status);
}

// Draws characters at positions given by the caller, without the layout, wrapping or alignment of
// GdiplusDrawString. The matrix is optional, and null means no extra transform for the glyphs.
int GraphicsCanvas::GdiplusDrawDriverString(const std::string& text, const GdiplusFont& font,
                                            const GdiplusSolidBrush& brush, const std::vector<GpPointF>& positions,
                                            int flags, const GdiplusMatrix* matrix) {
  std::u16string units = TextToUtf16(text);
  auto length = static_cast<std::int32_t>(std::char_traits<char16_t>::length(units.c_str()));
  // Every character needs its position unless only the first is given.
  if ((flags & 4) == 0 && positions.size() < static_cast<std::size_t>(length)) {
    return Result(kGpInvalidParameter);
  }
  // Catches what the test above lets through: bit 4 set with no positions, or an empty text with
  // none. Both refusals go through Result, so they are recorded like a status from GDI+ itself.
  if (positions.empty()) return Result(kGpInvalidParameter);
  return Result(GpDrawDriverString(graphics_, units.c_str(), length, NativeOf<GpFont>(font), B(brush),
                                   positions.data(), flags,
                                   matrix ? NativeOf<GpMatrix>(*matrix) : nullptr));
}

// Without a target size, GDI+ uses the physical size of the image, worked out from its resolution.
// An image 300 pixels wide at 300 dpi covers 96 pixels on a 96 dpi surface with no scaling. Use
// the forms with width and height when the size on the surface must be exact.
int GraphicsCanvas::GdiplusDrawImageAtF(const GdiplusImage& image, float x, float y) {
  return Result(GpDrawImage(graphics_, I(image), x, y));
}

int GraphicsCanvas::GdiplusDrawImageAt(const GdiplusImage& image, int x, int y) {
  return Result(GpDrawImageI(graphics_, I(image), x, y));
}

// The flat call takes whole device pixels, so the float position is converted first and its
// fraction does not reach GDI+. The object comes in as a general GdiplusObject, and the caller
// must make sure that it holds a cached bitmap.
int GraphicsCanvas::GdiplusDrawCachedBitmap(const GdiplusObject& cachedBitmap, float x, float y) {
  return Result(GpDrawCachedBitmap(graphics_, NativeOf<GpCachedBitmap>(cachedBitmap), TruncateToInt32(x),
                                   TruncateToInt32(y)));
}

// Scales the image to fill the given rectangle, whatever its resolution. The aspect ratio is kept
// only if the caller chooses width and height to suit.
int GraphicsCanvas::GdiplusDrawImageF(const GdiplusImage& image, float x, float y, float width, float height) {
  return Result(GpDrawImageRect(graphics_, I(image), x, y, width, height));
}

int GraphicsCanvas::GdiplusDrawImage(const GdiplusImage& image, int x, int y, int width, int height) {
  return Result(GpDrawImageRectI(graphics_, I(image), x, y, width, height));
}

// The three points are where the upper-left, upper-right and lower-left corners of the image go,
// in that order. GDI+ works out the fourth: (0,0), (10,0) and (0,5) put the lower-right corner at
// (10,5). Other positions can shear, rotate or mirror the image.
int GraphicsCanvas::GdiplusDrawImagePoints(const GdiplusImage& image, float x1, float y1, float x2, float y2,
                                           float x3, float y3) {
  GpPointF points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Result(GpDrawImagePoints(graphics_, I(image), points, 3));
}

int GraphicsCanvas::GdiplusDrawImagePointsI(const GdiplusImage& image, int x1, int y1, int x2, int y2, int x3,
                                            int y3) {
  GpPoint points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Result(GpDrawImagePointsI(graphics_, I(image), points, 3));
}

// Draws a part of the image at a point. The source rectangle is measured in srcUnit, while x and y
// are in the canvas's world coordinates.
int GraphicsCanvas::GdiplusDrawImagePointRect(const GdiplusImage& image, float x, float y, float srcX, float srcY,
                                              float srcWidth, float srcHeight, int srcUnit) {
  return Result(GpDrawImagePointRect(graphics_, I(image), x, y, srcX, srcY, srcWidth, srcHeight, srcUnit));
}

int GraphicsCanvas::GdiplusDrawImagePointRectI(const GdiplusImage& image, int x, int y, int srcX, int srcY,
                                               int srcWidth, int srcHeight, int srcUnit) {
  return Result(GpDrawImagePointRectI(graphics_, I(image), x, y, srcX, srcY, srcWidth, srcHeight, srcUnit));
}

// Scales the source rectangle to the destination rectangle. A source of 50 by 50 drawn to 100 by
// 100 is enlarged twice in both directions. The two null arguments are GDI+'s abort callback and
// its data, so a drawing cannot be cancelled halfway through this method.
int GraphicsCanvas::GdiplusDrawImageRectRect(const GdiplusImage& image, float x, float y, float width, float height,
                                             float srcX, float srcY, float srcWidth, float srcHeight, int srcUnit,
                                             const GdiplusObject* attributes) {
  return Result(GpDrawImageRectRect(graphics_, I(image), x, y, width, height, srcX, srcY, srcWidth, srcHeight,
                                    srcUnit, A(attributes), nullptr, nullptr));
}

int GraphicsCanvas::GdiplusDrawImageRectRectI(const GdiplusImage& image, int x, int y, int width, int height, int srcX,
                                              int srcY, int srcWidth, int srcHeight, int srcUnit,
                                              const GdiplusObject* attributes) {
  return Result(GpDrawImageRectRectI(graphics_, I(image), x, y, width, height, srcX, srcY, srcWidth, srcHeight,
                                     srcUnit, A(attributes), nullptr, nullptr));
}

// Combines the corner placement of GdiplusDrawImagePoints with a source rectangle and optional
// attributes. The 3 passed to GDI+ has to agree with the length of the local array.
int GraphicsCanvas::GdiplusDrawImagePointsRect(const GdiplusImage& image, float x1, float y1, float x2, float y2,
                                               float x3, float y3, float srcX, float srcY, float srcWidth,
                                               float srcHeight, int srcUnit, const GdiplusObject* attributes) {
  GpPointF points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Result(GpDrawImagePointsRect(graphics_, I(image), points, 3, srcX, srcY, srcWidth, srcHeight, srcUnit,
                                      A(attributes), nullptr, nullptr));
}

int GraphicsCanvas::GdiplusDrawImagePointsRectI(const GdiplusImage& image, int x1, int y1, int x2, int y2, int x3,
                                                int y3, int srcX, int srcY, int srcWidth, int srcHeight, int srcUnit,
                                                const GdiplusObject* attributes) {
  GpPoint points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
  return Result(GpDrawImagePointsRectI(graphics_, I(image), points, 3, srcX, srcY, srcWidth, srcHeight, srcUnit,
                                       A(attributes), nullptr, nullptr));
}

// Has GDI+ call the callback for the records of the metafile, which may play them or stop the run.
// The callback travels as void*, so the compiler cannot check its signature; it must be a GDI+
// metafile enumeration procedure. The run takes place inside this call, so callbackData must stay
// valid until it returns. The image must really be a metafile.
int GraphicsCanvas::GdiplusEnumerateMetafileDestPoint(const GdiplusImage& metafile, const GpPointF& dest,
                                                      void* callback, void* callbackData,
                                                      const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileDestPoint(graphics_, I(metafile), &dest, callback, callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileDestPointI(const GdiplusImage& metafile, const GpPoint& dest,
                                                       void* callback, void* callbackData,
                                                       const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileDestPointI(graphics_, I(metafile), &dest, callback, callbackData, A(attributes)));
}

// The destination points are the corners of a parallelogram, three of them in the order
// upper-left, upper-right, lower-left. The vector can have another length, and its real size is
// passed on for GDI+ to judge.
int GraphicsCanvas::GdiplusEnumerateMetafileDestPoints(const GdiplusImage& metafile,
                                                       const std::vector<GpPointF>& dest, void* callback,
                                                       void* callbackData, const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileDestPoints(graphics_, I(metafile), dest.data(), Count(dest.size()), callback,
                                              callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileDestPointsI(const GdiplusImage& metafile,
                                                        const std::vector<PixelPoint>& dest, void* callback,
                                                        void* callbackData, const GdiplusObject* attributes) {
  // The local block outlives the whole enumeration, because the callbacks run before the flat call
  // returns.
  std::vector<GpPoint> block = Packed(dest);
  return Result(GpEnumerateMetafileDestPointsI(graphics_, I(metafile), block.data(), Count(block.size()), callback,
                                               callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileDestRect(const GdiplusImage& metafile, const GpRectF& dest,
                                                     void* callback, void* callbackData,
                                                     const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileDestRect(graphics_, I(metafile), &dest, callback, callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileDestRectI(const GdiplusImage& metafile, const GpRect& dest,
                                                      void* callback, void* callbackData,
                                                      const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileDestRectI(graphics_, I(metafile), &dest, callback, callbackData, A(attributes)));
}

// The SrcRect forms select a part of the metafile, with src measured in srcUnit. The dest argument
// is still in the canvas's coordinates, and the callback rules are the same as for the forms
// without a source.
int GraphicsCanvas::GdiplusEnumerateMetafileSrcRectDestPoint(const GdiplusImage& metafile, const GpPointF& dest,
                                                             const GpRectF& src, int srcUnit, void* callback,
                                                             void* callbackData, const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileSrcRectDestPoint(graphics_, I(metafile), &dest, &src, srcUnit, callback,
                                                    callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileSrcRectDestPointI(const GdiplusImage& metafile, const GpPoint& dest,
                                                              const GpRect& src, int srcUnit, void* callback,
                                                              void* callbackData, const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileSrcRectDestPointI(graphics_, I(metafile), &dest, &src, srcUnit, callback,
                                                     callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileSrcRectDestPoints(const GdiplusImage& metafile,
                                                              const std::vector<GpPointF>& dest, const GpRectF& src,
                                                              int srcUnit, void* callback, void* callbackData,
                                                              const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileSrcRectDestPoints(graphics_, I(metafile), dest.data(), Count(dest.size()), &src,
                                                     srcUnit, callback, callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileSrcRectDestPointsI(const GdiplusImage& metafile,
                                                               const std::vector<PixelPoint>& dest,
                                                               const GpRect& src, int srcUnit, void* callback,
                                                               void* callbackData, const GdiplusObject* attributes) {
  std::vector<GpPoint> block = Packed(dest);
  return Result(GpEnumerateMetafileSrcRectDestPointsI(graphics_, I(metafile), block.data(), Count(block.size()), &src,
                                                      srcUnit, callback, callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileSrcRectDestRect(const GdiplusImage& metafile, const GpRectF& dest,
                                                            const GpRectF& src, int srcUnit, void* callback,
                                                            void* callbackData, const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileSrcRectDestRect(graphics_, I(metafile), &dest, &src, srcUnit, callback,
                                                   callbackData, A(attributes)));
}

int GraphicsCanvas::GdiplusEnumerateMetafileSrcRectDestRectI(const GdiplusImage& metafile, const GpRect& dest,
                                                             const GpRect& src, int srcUnit, void* callback,
                                                             void* callbackData, const GdiplusObject* attributes) {
  return Result(GpEnumerateMetafileSrcRectDestRectI(graphics_, I(metafile), &dest, &src, srcUnit, callback,
                                                    callbackData, A(attributes)));
}

// Takes the clip from another canvas. The mode, here and in the other clip setters, says how the
// new area is combined with the current clip, for instance by replacing or intersecting it; it
// does not change the source of the area.
int GraphicsCanvas::SetClipGraphics(const GraphicsCanvas& other, int mode) {
  return Result(GpSetClipGraphics(graphics_, NativeOf<GpGraphics>(other), mode));
}

int GraphicsCanvas::SetClipPath(const GdiplusPath& path, int mode) {
  return Result(GpSetClipPath(graphics_, NativeOf<GpPath>(path), mode));
}

// The rectangle is in world coordinates, so the transform in force at the time of the call decides
// where the clip lies. Set the transform first if the clip should follow it.
int GraphicsCanvas::SetClipRect(float x, float y, float width, float height, int mode) {
  return Result(GpSetClipRect(graphics_, x, y, width, height, mode));
}

int GraphicsCanvas::SetClipRectI(int x, int y, int width, int height, int mode) {
  return Result(GpSetClipRectI(graphics_, x, y, width, height, mode));
}

int GraphicsCanvas::GdiplusSetClipRegion(const GdiplusRegion& region, int mode) {
  return Result(GpSetClipRegion(graphics_, NativeOf<GpRegion>(region), mode));
}

// A GDI region is defined in device pixels, so the world transform does not move it, unlike the
// rectangle and path forms.
int GraphicsCanvas::SetClipHrgn(RegionHandle region, int mode) {
  return Result(GpSetClipHrgn(graphics_, region, mode));
}

// Makes the clip infinite again, so drawing is limited by the surface alone. To return to an
// earlier clip, use SaveGraphics and RestoreGraphics.
int GraphicsCanvas::ResetClip() { return Result(GpResetClip(graphics_)); }

int GraphicsCanvas::TranslateClip(float dx, float dy) { return Result(GpTranslateClip(graphics_, dx, dy)); }

int GraphicsCanvas::TranslateClipI(int dx, int dy) { return Result(GpTranslateClipI(graphics_, dx, dy)); }

// GDI+ fills an existing region, so the argument must already hold a native one. It receives a
// copy, and changing it later does not alter the clip until it is passed to GdiplusSetClipRegion.
int GraphicsCanvas::GetClip(GdiplusRegion& region) const {
  // The clip is written into the region the argument holds.
  return Result(GpGetClip(graphics_, NativeOf<GpRegion>(region)));
}

// Gives the smallest upright rectangle around the clip, in world coordinates. A clip of another
// shape is smaller than its bounds, so a point inside them may still be clipped; IsVisiblePoint
// gives the exact answer.
GpRectF GraphicsCanvas::GetClipBounds() const {
  GpRectF r;
  RecordStatus(GpGetClipBounds(graphics_, &r));
  return r;
}

GpRect GraphicsCanvas::GetClipBoundsI() const {
  GpRect r;
  RecordStatus(GpGetClipBoundsI(graphics_, &r));
  return r;
}

// The visible clip is the clip cut down to the drawing surface. With no clip set, GetClipBounds
// describes a practically infinite area, while this one describes the surface.
GpRectF GraphicsCanvas::GetVisibleClipBounds() const {
  GpRectF r;
  RecordStatus(GpGetVisibleClipBounds(graphics_, &r));
  return r;
}

GpRect GraphicsCanvas::GetVisibleClipBoundsI() const {
  GpRect r;
  RecordStatus(GpGetVisibleClipBoundsI(graphics_, &r));
  return r;
}

bool GraphicsCanvas::IsClipEmpty() const {
  // GDI+ writes a 32-bit flag, not a C++ bool, so it needs a variable of that size. It starts at
  // 0, so a call that fails without writing answers false. The visibility tests below work the
  // same way, and there false can mean either not visible or a failed call.
  std::int32_t v = 0;
  RecordStatus(GpIsClipEmpty(graphics_, &v));
  return v != 0;
}

bool GraphicsCanvas::IsVisibleClipEmpty() const {
  std::int32_t v = 0;
  RecordStatus(GpIsVisibleClipEmpty(graphics_, &v));
  return v != 0;
}

bool GraphicsCanvas::IsVisiblePoint(float x, float y) const {
  std::int32_t v = 0;
  RecordStatus(GpIsVisiblePoint(graphics_, x, y, &v));
  return v != 0;
}

bool GraphicsCanvas::IsVisiblePointI(int x, int y) const {
  std::int32_t v = 0;
  RecordStatus(GpIsVisiblePointI(graphics_, x, y, &v));
  return v != 0;
}

// True as soon as some part of the rectangle lies within the visible clip; it need not fit
// completely. This makes the test useful for skipping drawing that cannot show.
bool GraphicsCanvas::IsVisibleRect(float x, float y, float width, float height) const {
  std::int32_t v = 0;
  RecordStatus(GpIsVisibleRect(graphics_, x, y, width, height, &v));
  return v != 0;
}

bool GraphicsCanvas::IsVisibleRectI(int x, int y, int width, int height) const {
  std::int32_t v = 0;
  RecordStatus(GpIsVisibleRectI(graphics_, x, y, width, height, &v));
  return v != 0;
}

// Stores the transform, clip and quality settings and returns a token for RestoreGraphics. Pixels
// already drawn are not part of it.
std::int32_t GraphicsCanvas::SaveGraphics() {
  // GDI+ tokens are unsigned, while the canvas hands out signed numbers. The bits are kept, so a
  // token of 0xFFFFFFF0 appears as -16 and RestoreGraphics casts it back to 0xFFFFFFF0. Treat the
  // value as opaque, as a negative one is not an error.
  return static_cast<std::int32_t>(
      QueryValue<std::uint32_t>([&](std::uint32_t* state) { return GpSaveGraphics(graphics_, state); }));
}

// Saved states form a stack, so restoring one also drops those saved after it. After saving A and
// then B, restoring A makes B's token unusable.
int GraphicsCanvas::RestoreGraphics(std::int32_t state) {
  return Result(GpRestoreGraphics(graphics_, static_cast<std::uint32_t>(state)));
}

// Opens a nested state whose coordinates map src onto dest, and returns the token for
// EndContainer. With src 100 by 100 and dest 200 by 200, both at the origin, a point (10,10) in
// the container lands at (20,20). The unit applies to src.
std::int32_t GraphicsCanvas::BeginContainer(const GpRectF& dest, const GpRectF& src, int unit) {
  return static_cast<std::int32_t>(QueryValue<std::uint32_t>(
      [&](std::uint32_t* state) { return GpBeginContainer(graphics_, &dest, &src, unit, state); }));
}

std::int32_t GraphicsCanvas::BeginContainerI(const GpRect& dest, const GpRect& src, int unit) {
  return static_cast<std::int32_t>(QueryValue<std::uint32_t>(
      [&](std::uint32_t* state) { return GpBeginContainerI(graphics_, &dest, &src, unit, state); }));
}

// Opens a container without a mapping of its own, so what is drawn in it keeps the outer
// coordinates until the container's transform is changed.
std::int32_t GraphicsCanvas::BeginContainer2() {
  return static_cast<std::int32_t>(
      QueryValue<std::uint32_t>([&](std::uint32_t* state) { return GpBeginContainer2(graphics_, state); }));
}

// Closes the container and brings back the state from before it was opened. Pass a token from one
// of the BeginContainer methods, not one from SaveGraphics.
int GraphicsCanvas::EndContainer(std::int32_t state) {
  return Result(GpEndContainer(graphics_, static_cast<std::uint32_t>(state)));
}

// Adds the bytes as a comment record when the graphics is recording a metafile; it draws nothing.
// The flat call takes the size before the data, as an unsigned 32-bit number.
int GraphicsCanvas::GdiplusComment(const std::vector<std::uint8_t>& data) {
  return Result(GpComment(graphics_, static_cast<std::uint32_t>(data.size()), data.data()));
}

}  // namespace drelk
