/*
 * Turns board positions in mils into pixels of a panel and draws lines, arcs, circles, polygons
 * and labels there. One set of view values (pixel origin, pixels per inch, zoom and user origin)
 * feeds the conversions; zooming, dragging and fitting change those values, and a later drawing
 * picks them up. Shapes go to a canvas held in memory and reach the window only through Present,
 * so a redraw runs Clear, the Draw and Fill calls, then Present. AttachToWindow has to succeed
 * first, because it makes the canvas and sets up the GDI+ pen and brush that the drawing methods
 * share and recolour.
 */
#include "exchange/library/footprint_preview.h"

#include <algorithm>
#include <cmath>

#include "core/element_drawing_helpers.h"
#include "core/geometry.h"
#include "core/board_move_drawing.h"
#include "core/cursor_snap.h"
#include "core/settings_record.h"
#include "graphics/gdiplus_font.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "graphics/gdiplus_string_format.h"
#include "platform/modal_questions.h"
#include "platform/mouse_pointer.h"
#include "platform/numeric.h"

namespace drelk {
namespace {

// Slack for comparing doubles in the range checks below, so that rounding noise at a limit does
// not count as crossing it.
constexpr double kTolerance = 1e-7;
// Largest board coordinate in mils on both axes; the smallest is 0. The origin check, the clamping
// and the grid walks share this limit.
constexpr double kBoardSpace = 99999.0;
// These zoom limits bind ZoomStep alone, and only when its noLimit is 0; SetViewState and
// ZoomToBox store a zoom without testing it.
constexpr double kZoomMax = 300.0;
constexpr double kZoomMin = 0.003;
constexpr int kSurfaceSize = 1000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Grid lines closer than a pixel apart show nothing more; the cap keeps a
// step far below the view's resolution from listing without end.
constexpr std::size_t kMaxGridLinesPerPass = 100000;

// Walks from `start` by `step` (negative: downwards) while `more` holds,
// appending the values `take` accepts and stopping at `stop`. The value is
// single precision, as the grid lists are; a step too small to change it ends
// the walk.
template <typename Take, typename More, typename Stop>
void WalkGrid(std::vector<float>& out, float start, float step, Take take, More more, Stop stop) {
  float v = start;
  // The order of the tests matters: stop comes before take, so a value off the board ends the walk
  // without being listed, and more is asked only after advancing, so the start value is offered to
  // take even when it lies out of view.
  for (std::size_t n = 0; n < kMaxGridLinesPerPass; ++n) {
    if (stop(v)) return;
    if (take(v)) out.push_back(v);
    const float next = v + step;
    // Floats near 99999 are 1/128 apart, so adding a step of 0.001 there gives the same value back
    // and the walk would otherwise repeat one line up to the cap.
    if (next == v) return;
    v = next;
    if (!more(v)) return;
  }
}


}  // namespace

// --- Transform ---------------------------------------------------------------

PixelPoint FootprintPreview::MilToPixel(const Point& p) const {
  return {MilToPixelAxis(p.x, 1), MilToPixelAxis(p.y, 2)};
}

// Axis 1 is x, 2 is y, 3 a plain length without the origin; another axis gives 0. Board y grows
// upwards and pixel y downwards, hence the minus on axis 2. At 1200 pixels per inch and zoom 0.5,
// 100 mil is 60 pixels, so with the origin at (0, 400) the point (100, 100) lands on (60, 340).
// Fractions are cut off, not rounded.
std::int32_t FootprintPreview::MilToPixelAxis(double value, int axis) const {
  switch (axis) {
    case 1: return TruncateToInt32(origin_.x + pixelsPerInch_ * value / 1000.0 * zoom_);
    case 2: return TruncateToInt32(origin_.y - pixelsPerInch_ * value / 1000.0 * zoom_);
    case 3: return TruncateToInt32(value / 1000.0 * pixelsPerInch_ * zoom_);
    default: return 0;
  }
}

// Inverse of MilToPixelAxis for positions only: axis 3 is not handled and gives 0. A zero
// resolution or zoom gives 0 too, which keeps the divisions below defined. Since pixels were
// truncated on the way out, a round trip can differ by up to a pixel's worth of mils.
double FootprintPreview::PixelToMilAxis(std::int32_t pixel, int axis) const {
  if (pixelsPerInch_ == 0 || std::abs(zoom_) <= 0.0) return 0.0;
  switch (axis) {
    case 1: return (pixel - origin_.x) / pixelsPerInch_ * 1000.0 / zoom_;
    case 2: return (origin_.y - pixel) / pixelsPerInch_ * 1000.0 / zoom_;
    default: return 0.0;
  }
}

Point FootprintPreview::PixelToMil(const PixelPoint& p) const { return {PixelToMilAxis(p.x, 1), PixelToMilAxis(p.y, 2)}; }

std::int32_t FootprintPreview::LengthToPixelsUnzoomed(double length) const {
  // Leaves zoom_ out, so 100 mil at 1200 pixels per inch is 120 pixels at every zoom.
  return TruncateToInt32(length / 1000.0 * pixelsPerInch_);
}

// --- View --------------------------------------------------------------------

Point FootprintPreview::ScaleOriginAboutPoint(const Point& origin, float factor, const PixelPoint& anchor) {
  // Keeps the board point under the anchor in place while the scale changes. With origin 100,
  // anchor 300 and factor 2 the new origin is 200 - 300 = -100: the anchor was 200 pixels from the
  // origin and is now 400, still at pixel 300.
  const double s = factor;
  return {s * origin.x + (1.0 - s) * anchor.x, s * origin.y + (1.0 - s) * anchor.y};
}

// Direction 1 multiplies the zoom by factor and -1 by its reciprocal, so factor must not be 0;
// another direction returns 0, though the anchor has been stored by then. With noLimit set,
// neither the zoom limits nor the board clamp apply.
int FootprintPreview::ZoomStep(int direction, const PixelPoint& anchor, double factor, int noLimit) {
  const auto forward = static_cast<float>(factor);
  const auto backward = static_cast<float>(1.0 / factor);
  zoomAnchor_ = anchor;
  if (direction != 1 && direction != -1) return 0;
  const float step = direction == 1 ? forward : backward;
  zoom_ *= step;
  if (noLimit) {
    origin_ = ScaleOriginAboutPoint(origin_, step, zoomAnchor_);
    return 1;
  }
  // The new zoom is tried first and taken back when it passes the limit: 250 times 1.25 is 312.5,
  // above 300, so zoom_ returns to 250, the origin stays put and the user hears a beep. The result
  // is still 1.
  const bool beyond = direction == 1 ? zoom_ - kZoomMax > kTolerance : zoom_ - kZoomMin < -kTolerance;
  if (beyond) {
    zoom_ /= step;
    Beep();
  } else {
    origin_ = ScaleOriginAboutPoint(origin_, step, zoomAnchor_);
  }
  ClampToBoardSpace();
  return 1;
}

// Accepts 0 to 99999 mil on both axes; a point outside is reported to the user, leaves the old
// origin in place and returns 0.
int FootprintPreview::SetUserOrigin(const Point& p) {
  if (p.x < -kTolerance || p.y < -kTolerance || p.x - kBoardSpace > kTolerance || p.y - kBoardSpace > kTolerance) {
    ShowMessage("设置原点坐标超出页面！！！", "提示", kMbOk | kMbIconStop);
    return 0;
  }
  userOrigin_ = p;
  return 1;
}

PixelPoint FootprintPreview::GetOriginPixel() const {
  // origin_ itself stays in doubles, so repeated zoom steps do not pile up rounding; only this
  // returned copy is cut to whole pixels.
  return {TruncateToInt32(origin_.x), TruncateToInt32(origin_.y)};
}

int FootprintPreview::ClampToBoardSpace() {
  const std::int32_t w = ClientWidth();
  const std::int32_t h = ClientHeight();
  const PixelPoint far{MilToPixelAxis(kBoardSpace, 1), MilToPixelAxis(kBoardSpace, 2)};
  // At zoom 300 and 1200 pixels per inch the board is 35,999,640 pixels long, which still fits 32
  // bits.
  const std::int32_t length = MilToPixelAxis(kBoardSpace, 3);
  // The board covers the panel beyond its four edges, so there is nothing to correct; 0 means the
  // origin was not touched.
  if (origin_.x < -kTolerance && origin_.y - h > kTolerance && far.x > w && far.y < 0) return 0;
  if ((origin_.x >= -kTolerance || far.x <= w) && !(length > w && far.x <= w)) origin_.x = 0.0;
  // Pixel y runs downwards, so resting the board's lower edge on the panel's lower edge means an
  // origin of h, where the x axis uses 0.
  if ((origin_.y - h <= kTolerance || far.y >= 0) && !(length > h && far.y >= 0)) origin_.y = h;
  return 1;
}

// Leaves origin_ alone: callers that need a fresh position set it themselves, as AttachToWindow
// does by calling Destroy beforehand.
void FootprintPreview::ResetView() {
  pixelsPerInch_ = 1200;
  zoom_ = 0.5;
  userOrigin_ = Point{0.0, 0.0};
}

// A null pointer leaves that value as it is. Nothing is checked or clamped, so the caller answers
// for a usable zoom and origin.
void FootprintPreview::SetViewState(const Point* origin, const Point* userOrigin, const std::int32_t* pixelsPerInch,
                                    const double* zoom, const PixelPoint* zoomAnchor) {
  if (origin) origin_ = *origin;
  if (userOrigin) userOrigin_ = *userOrigin;
  if (pixelsPerInch) pixelsPerInch_ = *pixelsPerInch;
  if (zoom) zoom_ = *zoom;
  if (zoomAnchor) zoomAnchor_ = *zoomAnchor;
}

void FootprintPreview::BeginDrag(const PixelPoint& p) {
  dragAnchor_ = p;
  dragLastPoint_ = p;
  dragSavedOrigin_ = origin_;
  dragging_ = 1;
}

// Returns the direction since the previous call in screen terms: 0 none, 1 left, 2 right, 3 up, 4
// down, 5 up-left, 6 down-left, 7 up-right, 8 down-right. Without a BeginDrag it returns 0 and
// leaves delta untouched.
int FootprintPreview::DragTo(const PixelPoint& p, PixelPoint& delta) {
  if (!dragging_) return 0;
  // The origin is worked out from the one saved at the start plus the whole way moved, so a clamp
  // in one step does not shift the next. From anchor (100, 100) to (130, 90) adds (30, -10). delta
  // instead holds the last step with its sign reversed.
  origin_ = Point{dragSavedOrigin_.x + (p.x - dragAnchor_.x), dragSavedOrigin_.y + (p.y - dragAnchor_.y)};
  delta = PixelPoint{dragLastPoint_.x - p.x, dragLastPoint_.y - p.y};
  const PixelPoint& last = dragLastPoint_;
  int code = 0;
  if (p.y == last.y) {
    code = p.x < last.x ? 1 : p.x > last.x ? 2 : 0;
  } else if (p.x == last.x) {
    code = p.y < last.y ? 3 : 4;
  } else if (p.x < last.x) {
    code = p.y < last.y ? 5 : 6;
  } else {
    code = p.y < last.y ? 7 : 8;
  }
  // last refers to this member, so it may be overwritten only after the direction code has been
  // chosen.
  dragLastPoint_ = p;
  ClampToBoardSpace();
  return code;
}

void FootprintPreview::EndDrag() {
  dragging_ = 0;
  dragAnchor_ = PixelPoint{};
  dragSavedOrigin_ = Point{};
  dragLastPoint_ = PixelPoint{};
}

Bounds FootprintPreview::GetVisibleBounds() const {
  Bounds visible;
  // The lower left corner is pixel (0, height), because the smallest board y lies at the bottom of
  // the panel.
  visible.min = Point{PixelToMilAxis(0, 1), PixelToMilAxis(ClientHeight(), 2)};
  visible.max = Point{PixelToMilAxis(ClientWidth(), 1), PixelToMilAxis(0, 2)};
  visible.size = Point{std::abs(visible.max.x - visible.min.x), std::abs(visible.max.y - visible.min.y)};
  return visible;
}

// Fits the box into the panel and centres it; a mode other than 0 does nothing.
void FootprintPreview::ZoomToBox(const Bounds& box, int mode) {
  if (mode != 0) return;
  const Point zero{0.0, 0.0};
  const double one = 1.0;
  // Zoom 1 and a zero origin come first, because the visible size and the pixel lengths below are
  // measured at that scale and the factor found then becomes the zoom itself.
  SetViewState(&zero, nullptr, nullptr, &one, nullptr);
  const Bounds visible = GetVisibleBounds();
  const Point boxCentre{box.max.x - box.size.x / 2.0, box.max.y - box.size.y / 2.0};
  const Point visibleCentre{visible.max.x - visible.size.x / 2.0, visible.max.y - visible.size.y / 2.0};
  // Both sizes equal to kEmptyBoundsValue mark bounds that hold nothing; the view then stays at
  // zoom 1 and the user origin moves to the box centre.
  const bool empty = std::abs(box.size.x - kEmptyBoundsValue) <= kTolerance &&
                     std::abs(box.size.y - kEmptyBoundsValue) <= kTolerance;
  if (empty) userOrigin_ = boxCentre;
  // Puts the box centre on the panel centre; the y part is negated since pixel y runs the other
  // way.
  origin_ = Point{static_cast<double>(MilToPixelAxis(visibleCentre.x - boxCentre.x, 3)),
                  static_cast<double>(-MilToPixelAxis(visibleCentre.y - boxCentre.y, 3))};
  double factor = 1.0;
  // A footprint that is a single point has no extent to fit; it is shown at
  // zoom 1 rather than at an infinite zoom.
  if (!empty && box.size.x > kTolerance && box.size.y > kTolerance) {
    // The smaller ratio wins so that both sides fit. A panel of 600 by 480 pixels at 1200 pixels
    // per inch shows 500 by 400 mil; a box of 100 by 200 mil gives rx 5 and ry 2, so the zoom
    // becomes 2.
    const double ry = visible.size.y / box.size.y;
    const double rx = visible.size.x / box.size.x;
    factor = ry - rx < -kTolerance ? ry : rx;
  } else if (!empty && (box.size.x > kTolerance || box.size.y > kTolerance)) {
    // A box with no width or no height, such as a single straight line, is fitted by its one real
    // side, avoiding a division by zero.
    factor = box.size.x > kTolerance ? visible.size.x / box.size.x : visible.size.y / box.size.y;
  }
  // The anchor must be taken before zoom_ changes; scaling about it keeps the centred box centred.
  const PixelPoint anchor = MilToPixel(boxCentre);
  const Point scaled = ScaleOriginAboutPoint(origin_, static_cast<float>(factor), anchor);
  SetViewState(&scaled, nullptr, nullptr, &factor, &anchor);
}

// --- Surface -----------------------------------------------------------------

void FootprintPreview::ListGridColumns(std::vector<float>& out, float step, int enabled) const {
  // The list is emptied even when the grid is off or the step is not positive, so the caller never
  // draws stale lines.
  out.clear();
  const std::int32_t w = ClientWidth();
  const float left = static_cast<float>(PixelToMilAxis(0, 1));
  const float right = static_cast<float>(PixelToMilAxis(w, 1));
  const PixelPoint o = MilToPixel(userOrigin_);
  if (!enabled || !(step > kTolerance)) return;
  const float start = static_cast<float>(userOrigin_.x);
  // Lines are counted from the user origin, leftwards here and rightwards below. With the user
  // origin at 0 on the left edge, 250 mil visible and a step of 100, only the second walk runs and
  // lists 0, 100 and 200. When the origin lies inside the panel, its own line comes from both
  // walks.
  if (o.x > 0) {
    WalkGrid(out, start, -step, [&](float v) { return v > left; }, [&](float v) { return v > left; },
             [](float v) { return v < -kTolerance; });
  }
  if (o.x < w) {
    WalkGrid(out, start, step, [&](float v) { return v < right; }, [&](float v) { return v < right; },
             [](float v) { return v - kBoardSpace > kTolerance; });
  }
}

void FootprintPreview::ListGridRows(std::vector<float>& out, float step, int enabled) const {
  out.clear();
  const std::int32_t h = ClientHeight();
  const float top = static_cast<float>(PixelToMilAxis(0, 2));
  const float bottom = static_cast<float>(PixelToMilAxis(h, 2));
  const PixelPoint o = MilToPixel(userOrigin_);
  if (!enabled || !(step > kTolerance)) return;
  const float start = static_cast<float>(userOrigin_.y);
  // Top is the larger value here. A user origin above the panel is walked down from without
  // listing until the values drop below top, and the walk ends at bottom.
  if (o.y < h) {
    WalkGrid(out, start, -step, [&](float v) { return v < top; }, [&](float v) { return v > bottom; },
             [](float v) { return v < -kTolerance; });
  }
  if (o.y > 0) {
    WalkGrid(out, start, step, [&](float v) { return v > bottom; }, [&](float v) { return v < top; },
             [](float v) { return v - kBoardSpace > kTolerance; });
  }
}

int FootprintPreview::SnapToCursorStep(const PixelPoint& p, Point& out) const {
  const double s = gSettings.cursor.step;
  const Point q = ToUserCoordinates(PixelToMil(p));
  // Rounding happens in user coordinates so that the steps count from the user's origin, not the
  // board's corner. Clamping follows the conversion back, because rounding can carry a point past
  // the board's edge.
  const Point rounded = FromUserCoordinates({RoundToCursorStep(q.x, s), RoundToCursorStep(q.y, s)});
  out = {ClampToBoardExtent(rounded.x), ClampToBoardExtent(rounded.y)};
  return MoveCursorTo(out);
}

// The canvas, pens and brushes are copied through their own Copy, while the window handle is
// shared, so both previews present to the same window.
std::unique_ptr<FootprintPreview> FootprintPreview::Copy() const {
  auto copy = std::make_unique<FootprintPreview>();
  copy->dragAnchor_ = dragAnchor_;
  copy->dragSavedOrigin_ = dragSavedOrigin_;
  copy->dragLastPoint_ = dragLastPoint_;
  copy->dragging_ = dragging_;
  copy->zoomAnchor_ = zoomAnchor_;
  copy->origin_ = origin_;
  copy->pixelsPerInch_ = pixelsPerInch_;
  copy->zoom_ = zoom_;
  copy->userOrigin_ = userOrigin_;
  copy->canvas_ = canvas_->Copy();
  copy->gdiplusPen_ = gdiplusPen_->Copy();
  copy->gdiPen_ = gdiPen_->Copy();
  copy->gdiplusBrush_ = gdiplusBrush_->Copy();
  copy->gdiBrush_ = gdiBrush_->Copy();
  copy->window_ = window_;
  return copy;
}

bool FootprintPreview::GetClientSize(WindowHandle window, std::int32_t& width, std::int32_t& height) const {
  WindowBox box;
  // On failure width and height are left unchanged; ClientWidth and ClientHeight start from 0 and
  // therefore report 0 for a window that cannot be measured.
  if (!GetClientBox(window, box)) return false;
  width = box.right - box.left;
  height = box.bottom - box.top;
  return true;
}

std::int32_t FootprintPreview::ClientWidth() const {
  std::int32_t w = 0;
  std::int32_t h = 0;
  GetClientSize(window_, w, h);
  return w;
}

std::int32_t FootprintPreview::ClientHeight() const {
  std::int32_t w = 0;
  std::int32_t h = 0;
  GetClientSize(window_, w, h);
  return h;
}

int FootprintPreview::AttachToWindow(WindowHandle window) {
  // A preview attached to a new window lets go of the surface and drawing
  // tools it made for the one before.
  Destroy();
  std::int32_t w = 0;
  std::int32_t h = 0;
  GetClientSize(window, w, h);
  window_ = window;
  // The canvas has a fixed 1000 by 1000 size, independent of the panel. When it cannot be made the
  // result is 0, and the pen, brush and view are not set up, although window_ already names the
  // new window.
  if (!canvas_->CreateForWindow(window, kSurfaceSize, kSurfaceSize)) return 0;
  gdiplusPen_->Create(0, 0.0f);
  gdiplusPen_->SetStartCap(2);
  gdiplusPen_->SetEndCap(2);
  gdiplusBrush_->Create(0);
  ResetView();
  return 1;
}

// Clears the positions and the drawing tools but not the window handle, the zoom or the
// resolution; a successful AttachToWindow sets those again.
void FootprintPreview::Destroy() {
  dragAnchor_ = {};
  dragSavedOrigin_ = {};
  dragLastPoint_ = {};
  zoomAnchor_ = {};
  origin_ = {};
  userOrigin_ = {};
  canvas_->Destroy();
  gdiplusPen_->Destroy();
  gdiPen_->Destroy();
  gdiplusBrush_->Destroy();
  gdiBrush_->Destroy();
}

void FootprintPreview::Release() {
  canvas_->Release();
  gdiplusPen_->Delete();
  gdiBrush_->Delete();
  gdiPen_->Delete();
  gdiplusBrush_->Delete();
}

void FootprintPreview::Clear() { canvas_->ClearRect(0, 0, ClientWidth(), ClientHeight()); }

void FootprintPreview::Present() { canvas_->PresentToWindow(0, 0, ClientWidth(), ClientHeight(), kSrcCopy); }

void FootprintPreview::DrawOriginMarker() {
  // The marker is sized in pixels, so it looks the same at every zoom: a circle of radius 18 with
  // a cross reaching 20 pixels along both axes, just past the circle.
  gdiPen_->Create(0, 1, kWhite);
  const PixelPoint o = MilToPixel(userOrigin_);
  canvas_->DrawEllipse(*gdiPen_, o.x - 18, o.y - 18, 36, 36);
  canvas_->DrawLine(*gdiPen_, o.x - 20, o.y - 20, o.x + 20, o.y + 20);
  canvas_->DrawLine(*gdiPen_, o.x + 20, o.y - 20, o.x - 20, o.y + 20);
}

// Mode 1 draws only the contour of the rounded stroke, other modes the full stroke. In the latter,
// ends that coincide draw nothing.
void FootprintPreview::DrawLine(const Point& p1, const Point& p2, double width, std::uint32_t argb, int mode) {
  if (mode == 1) {
    DrawRoundSegmentOutline(MilToPixel(p1), MilToPixel(p2), MilToPixelAxis(width, 3), argb);
    return;
  }
  if (std::abs(p1.x - p2.x) <= kTolerance && std::abs(p1.y - p2.y) <= kTolerance) return;
  // The width is truncated: 1 mil at 1200 pixels per inch and zoom 0.5 is 0.6 pixels, so the pen
  // gets 0.
  gdiPen_->Create(0, MilToPixelAxis(width, 3), ArgbToColorref(argb));
  canvas_->DrawLine(*gdiPen_, MilToPixelAxis(p1.x, 1), MilToPixelAxis(p1.y, 2), MilToPixelAxis(p2.x, 1),
                   MilToPixelAxis(p2.y, 2));
}

void FootprintPreview::DrawCircle(double diameter, const Point& centre, std::uint32_t argb, int outline, int skip) {
  if (skip) return;
  const std::int32_t d = MilToPixelAxis(diameter, 3);
  // Halving as a double keeps the half pixel until the cut: centre 100 with diameter 25 gives
  // 87.5, so the box starts at 87.
  const std::int32_t left = TruncateToInt32(MilToPixelAxis(centre.x, 1) - d / 2.0);
  const std::int32_t top = TruncateToInt32(MilToPixelAxis(centre.y, 2) - d / 2.0);
  if (outline) {
    gdiPen_->Create(0, 1, ArgbToColorref(argb));
    canvas_->DrawEllipse(*gdiPen_, left, top, d, d);
  } else {
    gdiBrush_->CreateSolid(ArgbToColorref(argb));
    canvas_->FillEllipse(*gdiBrush_, left, top, d, d);
  }
}

void FootprintPreview::FillPolygon(const std::vector<Point>& points, std::uint32_t argb, int outline) {
  std::vector<PixelPoint> pixels;
  pixels.reserve(points.size());
  // The conversion here is PointToPixel, while FillPolygonSmooth uses MilToPixel; check which one
  // the caller's points need before swapping the two methods.
  for (const Point& p : points) pixels.push_back(PointToPixel(p));
  if (outline) {
    gdiPen_->Create(0, 1, ArgbToColorref(argb));
    canvas_->DrawPolygon(*gdiPen_, pixels);
  } else {
    gdiBrush_->CreateSolid(ArgbToColorref(argb));
    canvas_->FillPolygon(*gdiBrush_, pixels, static_cast<int>(pixels.size()));
  }
}

void FootprintPreview::DrawArc(const Point& centre, double diameter, float start, float sweep, double width,
                               std::uint32_t argb, int skip, int gdi) {
  // The box's top edge is centre.y plus the radius, because the larger board y is higher on
  // screen.
  const PixelPoint topLeft{MilToPixelAxis(centre.x - diameter / 2.0, 1), MilToPixelAxis(centre.y + diameter / 2.0, 2)};
  const std::int32_t d = MilToPixelAxis(diameter, 3);
  const std::int32_t w = MilToPixelAxis(width, 3);
  if ((skip & 1) == 0) {
    if (gdi == 0) {
      gdiplusPen_->SetWidth(static_cast<float>(w));
      gdiplusPen_->SetColor(argb);
      // Board angles run anticlockwise and GDI+ angles clockwise, so start and sweep are both
      // negated. The GDI branch also cuts them to whole degrees: 22.5 becomes -22.
      canvas_->GdiplusDrawArc(*gdiplusPen_, topLeft.x, topLeft.y, d, d, -start, -sweep);
    } else {
      gdiPen_->Create(0, w, ArgbToColorref(argb));
      canvas_->DrawArcWithChord(*gdiPen_, topLeft.x, topLeft.y, d, d, TruncateToInt32(-start), TruncateToInt32(-sweep));
    }
  }
  // Drawn whatever skip says; bit 0 of skip leaves out only the stroke, so that the contour alone
  // remains.
  DrawArcOutline(topLeft, d, start, sweep, w, argb);
}

void FootprintPreview::DrawArcOutline(const PixelPoint& topLeft, std::int32_t size, float start, float sweep,
                                      std::int32_t penWidth, std::uint32_t argb) {
  GdiplusPath path;
  path.Create();
  path.AddArc(topLeft.x, topLeft.y, size, size, -start, -sweep);
  // The pen's width at the time of Widen decides the shape of the contour, so the stroke width
  // goes in first and is replaced by 0 for drawing the contour itself. The pen keeps width 0
  // afterwards, so the next user has to set its own.
  gdiplusPen_->SetWidth(static_cast<float>(penWidth));
  path.Widen(*gdiplusPen_, GdiplusMatrix{});
  gdiplusPen_->SetWidth(0.0f);
  gdiplusPen_->SetColor(argb);
  canvas_->GdiplusDrawPath(*gdiplusPen_, path);
  path.Delete();
}

void FootprintPreview::DrawRoundSegmentOutline(const PixelPoint& p1, const PixelPoint& p2, std::int32_t width,
                                               std::uint32_t argb) {
  if (p1.x == p2.x && p1.y == p2.y) return;
  gdiPen_->Create(0, 1, ArgbToColorref(argb));
  const double theta = Geometry{}.VectorAngle(p1.x, p1.y, p2.x, p2.y);
  const double r = width / 2.0;
  auto at = [r](const PixelPoint& c, double angle) {
    return PixelPoint{TruncateToInt32(c.x + r * std::cos(angle)), TruncateToInt32(c.y + r * std::sin(angle))};
  };
  // a1 and b2 lie a quarter turn from the segment's direction, b1 and a2 three quarters, each at
  // half the width from its end. The straight sides therefore join b1 to a2 and b2 to a1; the full
  // turn added for b2 does not move the point.
  const PixelPoint a1 = at(p1, theta + kGeometryHalfPi);
  const PixelPoint b1 = at(p1, theta + kGeometryThreeHalfPi);
  const PixelPoint a2 = at(p2, theta + kGeometryThreeHalfPi);
  const PixelPoint b2 = at(p2, theta + kGeometryHalfPi + kGeometryTwoPi);
  const std::int32_t half = width / 2;
  // half is an integer division, so the far edge is built by adding the whole width: a width of 25
  // spans -12 to +13 and loses no pixel.
  canvas_->DrawArc(*gdiPen_, p1.x - half, p1.y - half, p1.x - half + width, p1.y - half + width, a1.x, a1.y, b1.x, b1.y);
  canvas_->DrawArc(*gdiPen_, p2.x - half, p2.y - half, p2.x - half + width, p2.y - half + width, a2.x, a2.y, b2.x, b2.y);
  canvas_->DrawLine(*gdiPen_, b1.x, b1.y, a2.x, a2.y);
  canvas_->DrawLine(*gdiPen_, b2.x, b2.y, a1.x, a1.y);
}

void FootprintPreview::DrawLabel(const std::string& text, const Bounds& box, const Point& point, int framed) {
  GdiplusFont font;
  font.Create("Arial", 20.0f, kFontStyleRegular, 0);
  GdiplusStringFormat format;
  format.Create();
  GpRectF measured;
  canvas_->GdiplusMeasureString(text, font, GpRectF{}, format, measured);
  const std::int32_t w = TruncateToInt32(measured.width);
  const std::int32_t h = TruncateToInt32(measured.height);
  // The text is left out unless it fits inside the box. box.size is compared with the measured
  // text as it stands, so it must be in pixels, whereas point is in mils.
  if (!(box.size.x - w > kTolerance && box.size.y - h > kTolerance)) return;
  const PixelPoint at = MilToPixel(point);
  const GpRectF layout{static_cast<float>(at.x - w / 2), static_cast<float>(at.y - h / 2), static_cast<float>(w),
                       static_cast<float>(h)};
  if (framed) {
    gdiplusBrush_->SetColor(ColorToArgb(kWhite));
    canvas_->GdiplusFillRectangleF(*gdiplusBrush_, layout.x, layout.y, layout.width, layout.height);
    gdiplusBrush_->SetColor(ColorToArgb(1));
  } else {
    gdiplusBrush_->SetColor(ColorToArgb(kWhite));
  }
  canvas_->GdiplusDrawString(text, font, *gdiplusBrush_, layout, format);
}

void FootprintPreview::FillPolygonSmooth(const std::vector<Point>& points, std::uint32_t argb) {
  gdiplusBrush_->SetColor(argb);
  std::vector<PixelPoint> pixels;
  pixels.reserve(points.size());
  for (const Point& p : points) pixels.push_back(MilToPixel(p));
  canvas_->GdiplusFillPolygon(*gdiplusBrush_, pixels, 0);
}

void FootprintPreview::DrawSelectionBox(const std::vector<Point>& points) {
  if (points.size() != 2) return;
  const PixelPoint a = MilToPixel(points[0]);
  const PixelPoint b = MilToPixel(points[1]);
  // The corners may come in either order, and the y axis flips in conversion, so the upper left
  // corner and a positive size are worked out here.
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  const int w = std::abs(a.x - b.x);
  const int h = std::abs(a.y - b.y);
  gdiplusBrush_->SetColor(ColorToArgb(0xFF0000, 50, 1));
  canvas_->GdiplusFillRectangle(*gdiplusBrush_, x, y, w, h);
  gdiplusPen_->SetColor(ColorToArgb(kWhite));
  gdiplusPen_->SetWidth(1.0f);
  gdiplusPen_->SetDashStyle(2);
  canvas_->GdiplusDrawRectangle(*gdiplusPen_, x, y, w, h);
  // The pen is shared with the arc drawing, which does not set a dash style, so it must go back to
  // 0 or later arcs would come out dashed.
  gdiplusPen_->SetDashStyle(0);
}

// Draws with whatever gdiPen_ holds, so the caller creates the pen first.
void FootprintPreview::OutlineRect(const PixelPoint& a, const PixelPoint& b) {
  canvas_->DrawLine(*gdiPen_, a.x, a.y, b.x, a.y);
  canvas_->DrawLine(*gdiPen_, b.x, a.y, b.x, b.y);
  canvas_->DrawLine(*gdiPen_, b.x, b.y, a.x, b.y);
  canvas_->DrawLine(*gdiPen_, a.x, b.y, a.x, a.y);
}

void FootprintPreview::DrawBoxOutline(const Bounds& bounds, std::int32_t penWidth) {
  gdiPen_->Create(0, penWidth, kWhite);
  OutlineRect(MilToPixel(bounds.min), MilToPixel(bounds.max));
}

void FootprintPreview::DrawTransformedBoxOutline(const Bounds& bounds, const Point& offset, double angle, int mirror) {
  Point a;
  Point b;
  // Only two opposite corners come back, and the outline is drawn from them with level and upright
  // sides, whatever the angle.
  MovedBoxCorners(bounds, offset, angle, mirror, a, b);
  gdiPen_->Create(0, 1, kWhite);
  OutlineRect(MilToPixel(a), MilToPixel(b));
}

}  // namespace drelk
