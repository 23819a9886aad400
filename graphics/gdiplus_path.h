/*
 * Declares an owner for one native GDI+ path and a plain struct that carries its points and type
 * bytes out. A path is made by Create, CreateFromPoints or Clone, grown through the Add methods,
 * and then reshaped in place or queried for bounds and hits. Open pieces added one after another
 * belong to the same figure and get joined by lines, so call order shapes the result until a
 * figure is started or closed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus_modes.h"
#include "graphics/gdiplus_object.h"

namespace drelk {

class GdiplusFontFamily;
class GdiplusMatrix;
class GdiplusPen;
class GdiplusStringFormat;
class GraphicsCanvas;

// The points of a path and their type bytes (0 start, 1 line, 3 Bezier;
// 0x20 marker, 0x80 closes the figure).
struct PathData {
  std::int32_t count = 0;
  // Entry i of types describes entry i of points. A lone rectangle reads 0, 1, 1, 0x81, the last
  // byte being a line (1) with the closing bit (0x80) added.
  std::vector<GpPointF> points;
  std::vector<std::uint8_t> types;
};

// One path: figures of lines, arcs, curves, shapes and text outlines with a
// fill mode (alternate unless told otherwise). Angles are degrees,
// clockwise on the screen. Flatness is 0.25 unless given.
class GdiplusPath : public GdiplusObject {
 public:
  GdiplusPath() = default;
  ~GdiplusPath() override;
  // A copy holds a path of its own, so each releases only what it holds.
  GdiplusPath(const GdiplusPath& other);
  GdiplusPath& operator=(const GdiplusPath& other);
  // Being noexcept lets a growing std::vector move its paths instead of copying them, which would
  // clone native paths.
  GdiplusPath(GdiplusPath&& other) noexcept;
  GdiplusPath& operator=(GdiplusPath&& other) noexcept;

  void Destroy();
  std::unique_ptr<GdiplusPath> Copy() const;
  void OnNativeHandleSet(GdiplusHandle handle) override;

  bool Delete();
  bool Create(FillMode fillMode = kFillModeAlternate);
  // Types beyond the points are ignored; missing ones count as lines.
  bool CreateFromPoints(const std::vector<GpPointF>& points, const std::vector<std::uint8_t>& types,
                        FillMode fillMode = kFillModeAlternate);
  bool CreateFromPointsI(const std::vector<GpPoint>& points, const std::vector<std::uint8_t>& types,
                         FillMode fillMode = kFillModeAlternate);
  bool Clone(GdiplusPath& target) const;
  bool Reset();
  FillMode GetFillMode() const;
  bool SetFillMode(FillMode fillMode);
  bool GetData(PathData& data) const;
  bool GetTypes(std::vector<std::uint8_t>& types, int count) const;
  bool GetPoints(std::vector<GpPointF>& points, int count) const;
  bool StartFigure();
  bool CloseFigure();
  bool CloseAllFigures();
  bool SetMarker();
  bool ClearMarkers();
  bool Reverse();
  GpPointF GetLastPoint() const;
  bool AddLine(float x1, float y1, float x2, float y2);
  bool AddLineI(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  bool AddLines(const std::vector<GpPointF>& points);
  bool AddLinesI(const std::vector<GpPoint>& points);
  // The rectangle bounds the whole ellipse and angle 0 points right. With 0, 0, 100, 100, start 0
  // and sweep 90, the arc runs from (100, 50) down to (50, 100).
  bool AddArcF(float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool AddArc(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, float startAngle,
              float sweepAngle);
  bool AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  bool AddBezierI(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                  std::int32_t y3, std::int32_t x4, std::int32_t y4);
  // Neighboring curves share an end point, so the count must be 3n + 1: 4 points give one curve, 7
  // give two.
  bool AddBeziers(const std::vector<GpPointF>& points);
  bool AddBeziersI(const std::vector<GpPoint>& points);
  bool AddCurve(const std::vector<GpPointF>& points);
  bool AddCurve2(const std::vector<GpPointF>& points, float tension);
  // Draws part of the spline, though points outside that part still bend its ends. With 5 points,
  // offset 1 and 2 segments it runs from points[1] to points[3]; offset plus segments must stay
  // below the point count.
  bool AddCurve3(const std::vector<GpPointF>& points, std::int32_t offset, std::int32_t numberOfSegments,
                 float tension);
  bool AddCurveI(const std::vector<GpPoint>& points);
  bool AddCurve2I(const std::vector<GpPoint>& points, float tension);
  bool AddCurve3I(const std::vector<GpPoint>& points, std::int32_t offset, std::int32_t numberOfSegments,
                  float tension);
  bool AddClosedCurve(const std::vector<GpPointF>& points);
  bool AddClosedCurve2(const std::vector<GpPointF>& points, float tension);
  bool AddClosedCurveI(const std::vector<GpPoint>& points);
  bool AddClosedCurve2I(const std::vector<GpPoint>& points, float tension);
  bool AddRectangle(float x, float y, float width, float height);
  bool AddRectangles(const std::vector<GpRectF>& rects);
  bool AddRectangleI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
  bool AddRectanglesI(const std::vector<GpRect>& rects);
  bool AddEllipse(float x, float y, float width, float height);
  bool AddEllipseI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
  bool AddPieI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, float startAngle,
               float sweepAngle);
  bool AddPolygon(const std::vector<GpPointF>& points);
  bool AddPolygonI(const std::vector<GpPoint>& points);
  // With connect, the added path's first figure continues the last open figure here instead of
  // standing apart.
  bool AddPath(const GdiplusPath& path, bool connect = false);
  // Regular when no style is given.
  bool AddString(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                 const GpRectF& layoutRect, FontStyle style, const GdiplusStringFormat& format);
  bool AddString(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                 const GpRectF& layoutRect, const GdiplusStringFormat& format);
  bool AddStringI(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                  const GpRect& layoutRect, FontStyle style, const GdiplusStringFormat& format);
  bool AddStringI(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                  const GpRect& layoutRect, const GdiplusStringFormat& format);
  bool Transform(const GdiplusMatrix& matrix);
  // Curves become straight lines for good; flatness is the largest gap allowed between the two, so
  // a smaller value yields more points.
  bool Flatten(const GdiplusMatrix& matrix, float flatness = 0.25f);
  // Replaces the path by the outline of its own stroke, so a later fill paints what drawing with
  // the pen would have covered.
  bool Widen(const GdiplusPen& pen, const GdiplusMatrix& matrix, float flatness = 0.25f);
  bool WindingModeOutline(const GdiplusMatrix& matrix, float flatness = 0.25f);
  // destPoints takes 3 or 4 corners for srcRect in the order upper left, upper right, lower left,
  // lower right; with 3, the last one completes a parallelogram.
  bool Warp(const std::vector<GpPointF>& destPoints, const GpRectF& srcRect, const GdiplusMatrix& matrix,
            WarpMode warpMode = kWarpModePerspective, float flatness = 0.25f);
  std::int32_t GetPointCount() const;
  GpRectF GetWorldBounds(const GdiplusMatrix& matrix, const GdiplusPen& pen) const;
  bool IsVisiblePoint(float x, float y, const GraphicsCanvas& graphics) const;
  bool IsVisiblePointI(std::int32_t x, std::int32_t y, const GraphicsCanvas& graphics) const;
  // Tests the stroke the pen would lay along the path, while IsVisiblePoint tests the filled
  // inside.
  bool IsOutlineVisiblePoint(float x, float y, const GdiplusPen& pen, const GraphicsCanvas& graphics) const;
  bool IsOutlineVisiblePointI(std::int32_t x, std::int32_t y, const GdiplusPen& pen,
                              const GraphicsCanvas& graphics) const;

 private:
  GpPath* path = nullptr;
};

}  // namespace drelk
