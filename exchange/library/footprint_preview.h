#pragma once
// The view of the footprint preview panel: its own 1000 x 1000 surface and a
// transform between footprint mil (y up) and panel pixels (y down), with the
// drawing operations the footprint renderers use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_solid_brush.h"
#include "graphics/graphics_canvas.h"
#include "platform/native_window.h"

namespace drelk {

class FootprintPreview {
 public:
  FootprintPreview() = default;
  ~FootprintPreview() { Destroy(); }
  FootprintPreview(const FootprintPreview&) = delete;
  FootprintPreview& operator=(const FootprintPreview&) = delete;
  // At exit: destroys the surface, both pens and both brushes and forgets the
  // view's points; Release only lets go of the surface's native objects.
  void Destroy();
  // --- Transform ---
  PixelPoint MilToPixel(const Point& p) const;
  PixelPoint PointToPixel(const Point& p) const { return MilToPixel(p); }
  // Axis 1 x, 2 y, 3 a length; 0 for any other axis.
  std::int32_t MilToPixelAxis(double value, int axis) const;
  // Axis 1 x, 2 y; 0 for any other axis.
  double PixelToMilAxis(std::int32_t pixel, int axis) const;
  Point PixelToMil(const PixelPoint& p) const;
  Point ToUserCoordinates(const Point& p) const { return {p.x - userOrigin_.x, p.y - userOrigin_.y}; }
  Point FromUserCoordinates(const Point& p) const { return {p.x + userOrigin_.x, p.y + userOrigin_.y}; }
  static Point MmToMil(const Point& p) { return {p.x / 0.0254, p.y / 0.0254}; }
  static Point MilToMm(const Point& p) { return {p.x * 0.0254, p.y * 0.0254}; }
  std::int32_t LengthToPixelsUnzoomed(double length) const;

  // --- View ---
  // +1 in, -1 out about the anchor pixel; 0 for another direction.
  int ZoomStep(int direction, const PixelPoint& anchor, double factor = 1.5, int noLimit = 0);
  static Point ScaleOriginAboutPoint(const Point& origin, float factor, const PixelPoint& anchor);
  // 1 accepted; 0 refused with a message (outside 0..99999 mil).
  int SetUserOrigin(const Point& p);
  Point GetUserOrigin() const { return userOrigin_; }
  PixelPoint GetOriginPixel() const;
  int ClampToBoardSpace();
  void ResetView();
  double GetZoom() const { return zoom_; }
  void SetViewState(const Point* origin, const Point* userOrigin, const std::int32_t* pixelsPerInch,
                    const double* zoom, const PixelPoint* zoomAnchor);
  void BeginDrag(const PixelPoint& p);
  // Direction code 0..8 of the move; 0 and nothing moved when not dragging.
  int DragTo(const PixelPoint& p, PixelPoint& delta);
  void EndDrag();
  // Fits the view to the box, centred, without margin (mode 0).
  void ZoomToBox(const Bounds& box, int mode = 0);
  Bounds GetVisibleBounds() const;
  Point origin() const { return origin_; }
  // The x (columns) or y (rows) values of the grid lines in view, stepping
  // from the user origin both ways; emptied when not enabled or no step.
  void ListGridColumns(std::vector<float>& out, float step, int enabled) const;
  void ListGridRows(std::vector<float>& out, float step, int enabled) const;
  // Rounds the pixel's point to the cursor step about the user origin and
  // moves the cursor there; 1 when the cursor moved.
  int SnapToCursorStep(const PixelPoint& p, Point& out) const;
  static double PlaceholderLength(double) { return 0.0; }
  // A second view over the same surface, pens and brushes; it frees none of
  // them.
  std::unique_ptr<FootprintPreview> Copy() const;

  // --- Surface ---
  // 1 when the surface was made for the window.
  int AttachToWindow(WindowHandle window);
  bool GetClientSize(WindowHandle window, std::int32_t& width, std::int32_t& height) const;
  void Release();
  void Clear();
  void Present();
  void DrawOriginMarker();
  void DrawLine(const Point& p1, const Point& p2, double width, std::uint32_t argb, int mode = 0);
  void DrawCircle(double diameter, const Point& centre, std::uint32_t argb, int outline = 0, int skip = 0);
  void FillPolygon(const std::vector<Point>& points, std::uint32_t argb, int outline = 0);
  void DrawArc(const Point& centre, double diameter, float start, float sweep, double width, std::uint32_t argb,
               int skip = 0, int gdi = 0);
  void DrawArcOutline(const PixelPoint& topLeft, std::int32_t size, float start, float sweep, std::int32_t penWidth,
                      std::uint32_t argb);
  void DrawRoundSegmentOutline(const PixelPoint& p1, const PixelPoint& p2, std::int32_t width, std::uint32_t argb);
  // A 20-unit Arial label centred on the point, drawn only when it fits the box.
  void DrawLabel(const std::string& text, const Bounds& box, const Point& point, int framed);
  void FillPolygonSmooth(const std::vector<Point>& points, std::uint32_t argb);
  // The dashed, half-transparent box between exactly two points.
  void DrawSelectionBox(const std::vector<Point>& points);
  void DrawBoxOutline(const Bounds& bounds, std::int32_t penWidth);
  void DrawBoundsOutline(const Bounds& bounds, std::int32_t penWidth) { DrawBoxOutline(bounds, penWidth); }
  // The box moved by the offset, mirrored and turned about the cursor.
  void DrawTransformedBoxOutline(const Bounds& bounds, const Point& offset, double angle, int mirror);
  void PlaceholderDraw(int, int, int) {}
  void PlaceholderUpdate(int) {}

  GraphicsCanvas& canvas() { return *canvas_; }

 private:
  double LengthPixels(double length) const { return length / 1000.0 * pixelsPerInch_ * zoom_; }
  std::int32_t ClientWidth() const;
  std::int32_t ClientHeight() const;

  PixelPoint dragAnchor_;
  Point dragSavedOrigin_;
  PixelPoint dragLastPoint_;
  std::int32_t dragging_ = 0;
  PixelPoint zoomAnchor_;
  Point origin_;
  std::int32_t pixelsPerInch_ = 0;
  double zoom_ = 0.0;
  Point userOrigin_;
  void OutlineRect(const PixelPoint& a, const PixelPoint& b);

  std::unique_ptr<GraphicsCanvas> canvas_ = std::make_unique<GraphicsCanvas>();
  std::unique_ptr<GdiplusPen> gdiplusPen_ = std::make_unique<GdiplusPen>();
  std::unique_ptr<GdiPen> gdiPen_ = std::make_unique<GdiPen>();
  std::unique_ptr<GdiplusSolidBrush> gdiplusBrush_ = std::make_unique<GdiplusSolidBrush>();
  std::unique_ptr<GdiBrush> gdiBrush_ = std::make_unique<GdiBrush>();
  WindowHandle window_ = 0;
};

}  // namespace drelk
