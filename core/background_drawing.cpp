#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdi_pen.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

struct ClientSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

ClientSize MeasureClient() {
  ClientSize size;
  GetBoardViewClientSize(size.width, size.height);
  return size;
}

// Where a grid position shows on one axis. Past the near edge (left, top) by
// its single-precision board value: a line right on that edge is left out.
// Before the far edge (right, bottom) by the pixel it is drawn on: a line with
// part of a pixel inside the window is drawn there, as it is when a pan moves
// it there from inside the view, however close single precision puts its value
// to the edge's.
struct VisibleSpan {
  // Board values of the view's edges.
  float low = 0.0f;
  float high = 0.0f;
  // 1 x, its near edge low; 2 y, its near edge high.
  int axis = 1;
  // The client's width or height.
  std::int32_t pixels = 0;
};

bool Shows(const VisibleSpan& span, float value) {
  const bool pastNearEdge = span.axis == 1 ? span.low < value : value < span.high;
  return pastNearEdge && ViewBoardToScreen(value, span.axis) < span.pixels;
}

// The grid positions origin - k * step (down) or origin + k * step (up),
// k = 0, 1, ..., that show in the span and lie inside the board space.
// Positions are found by index from the visible range, never by walking from
// the origin, so a far-away origin or a tiny step costs nothing beyond the
// visible positions.
void AppendVisibleSteps(std::vector<float>& list, float origin, float step, const VisibleSpan& span, bool down) {
  const double s = step;
  const float low = span.low;
  const float high = span.high;
  // Index range of the positions inside (low, high), one extra each side for
  // rounding; every candidate is checked on its single-precision value.
  double first = down ? (origin - static_cast<double>(high)) / s : (low - static_cast<double>(origin)) / s;
  double last = down ? (origin - static_cast<double>(low)) / s : (high - static_cast<double>(origin)) / s;
  first = std::floor(first) - 1.0;
  last = std::ceil(last) + 1.0;
  if (first < 0.0) first = 0.0;
  if (!(last >= first)) return;
  const std::int64_t kFirst = TruncateToInt64(first);
  const std::int64_t kLast = TruncateToInt64(last);
  for (std::int64_t k = kFirst; k <= kLast; ++k) {
    const float offset = static_cast<float>(k) * step;
    const float value = down ? origin - offset : origin + offset;
    if (down && value < -kTolerance) break;
    if (!down && value - kBoardSpaceExtent > kTolerance) break;
    if (Shows(span, value)) list.push_back(value);
  }
}

}  // namespace

void ListGridPositionsX(std::vector<float>& list, float step, int enabled) {
  list.clear();
  if (enabled == 0 || !(step > kTolerance)) return;
  const ClientSize client = MeasureClient();
  const VisibleSpan span{static_cast<float>(ViewScreenToBoard(0, 1)),
                         static_cast<float>(ViewScreenToBoard(client.width, 1)), 1, client.width};
  const auto origin = static_cast<float>(gDrawingOrigin.x);
  const PixelPoint d = ViewPointToScreen(gDrawingOrigin);
  // The origin's own position comes from both walks when it is in view.
  if (d.x > 0) AppendVisibleSteps(list, origin, step, span, true);
  if (d.x < client.width) AppendVisibleSteps(list, origin, step, span, false);
}

void ListGridPositionsY(std::vector<float>& list, float step, int enabled) {
  list.clear();
  if (enabled == 0 || !(step > kTolerance)) return;
  const ClientSize client = MeasureClient();
  const VisibleSpan span{static_cast<float>(ViewScreenToBoard(client.height, 2)),
                         static_cast<float>(ViewScreenToBoard(0, 2)), 2, client.height};
  const auto origin = static_cast<float>(gDrawingOrigin.y);
  const PixelPoint d = ViewPointToScreen(gDrawingOrigin);
  if (d.y < client.height) AppendVisibleSteps(list, origin, step, span, true);
  if (d.y > 0) AppendVisibleSteps(list, origin, step, span, false);
}

bool UnderlayPictureShown() {
  return gSettings.display.underlayVisible != 0 && gUnderlayImageLayer != 0 && gUnderlayImage.GetWidth() >= 1;
}

namespace {

// The canvas the background is drawn on: the background canvas, or one
// standing in for it (DrawBackgroundOn).
GraphicsCanvas* gBackgroundStandIn = nullptr;

GraphicsCanvas& BackgroundTarget() { return gBackgroundStandIn != nullptr ? *gBackgroundStandIn : gBackgroundCanvas; }

// Where the picture was drawn last (x, y, width, height); empty when the
// background got none.
PixelRect gUnderlayDrawnAt{};

// Where the picture goes at the current view.
PixelRect UnderlayPlacement() {
  const Point pos = gBoard.GetUnderlayPosition(gUnderlayImageLayer);
  return PixelRect{ViewBoardToScreen(pos.x, 1), ViewBoardToScreen(pos.y, 2),
                   TruncateToInt32(gUnderlayImage.GetWidth() * gViewZoom),
                   TruncateToInt32(gUnderlayImage.GetHeight() * gViewZoom)};
}

bool SameRect(const PixelRect& a, const PixelRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The resolution the picture is drawn at: the one the user gave for it, else
// the one its file records.
double UnderlayResolution() {
  if (gUnderlayImageLayer >= 1 && gUnderlayImageLayer <= kLayerCount) {
    const double given = GivenPictureResolution(gBoard.layers[gUnderlayImageLayer - 1].underlayFile);
    if (given > 0.0) return given;
  }
  return gUnderlayImage.GetHorizontalResolution();
}

}  // namespace

bool UnderlayPictureSetsTheScale() {
  return UnderlayPictureShown() && UnderlayResolution() > kTolerance &&
         std::fabs(UnderlayResolution() - gViewPixelsPerInch) > kTolerance;
}

int DrawUnderlayPicture() {
  gUnderlayDrawnAt = PixelRect{};
  if (gSettings.display.underlayVisible == 0 || gUnderlayImageLayer == 0) return 0;
  if (UnderlayPictureSetsTheScale()) {
    // The view keeps the picture's scale: one picture pixel per screen pixel
    // at zoom 1. The zoom makes up for it, so that every board point stays on
    // the pixel it was on.
    const double before = gViewPixelsPerInch;
    const double resolution = UnderlayResolution();
    SetViewState({}, false, {}, false, resolution, true, gViewZoom * before / resolution, true, {}, false);
  }
  const PixelRect at = UnderlayPlacement();
  if (gUnderlayImage.GetWidth() < 1) return 0;
  constexpr std::int32_t kNearestNeighbour = 5;
  BackgroundTarget().SetInterpolationMode(kNearestNeighbour);
  BackgroundTarget().GdiplusDrawImage(gUnderlayImage, at.left, at.top, at.right, at.bottom);
  gUnderlayDrawnAt = at;
  return 1;
}

bool UnderlayPictureFollowsShift(const PixelPoint& shift) {
  if (!UnderlayPictureShown()) return false;
  if (std::fabs(UnderlayResolution() - gViewPixelsPerInch) > kTolerance) return false;
  const PixelRect was = gUnderlayDrawnAt;
  return SameRect(UnderlayPlacement(), PixelRect{was.left + shift.x, was.top + shift.y, was.right, was.bottom});
}

int DrawBackground(float gridSize, int gridType) {
  DrawUnderlayPicture();
  if (gSettings.grid.shown == 0) return 0;
  gLinePen.Create(kPsSolid, 1, 0xFFFFFF);
  const Point corners[] = {{0, 0}, {0, kBoardSpaceExtent}, {kBoardSpaceExtent, kBoardSpaceExtent},
                           {kBoardSpaceExtent, 0}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const PixelPoint a = ViewPointToScreen(corners[i]);
    const PixelPoint b = ViewPointToScreen(corners[i + 1]);
    BackgroundTarget().DrawLine(gLinePen, a.x, a.y, b.x, b.y);
  }
  const ClientSize client = MeasureClient();
  const double left = ViewScreenToBoard(0, 1);
  const double right = ViewScreenToBoard(client.width, 1);
  // A grid size of 0 gives an infinite count: no grid.
  const double steps = (right - left) / gridSize;
  if (!(steps - 60.0 < -kTolerance)) return 0;
  std::vector<float> xs;
  std::vector<float> ys;
  ListGridPositionsX(xs, gridSize, 1);
  ListGridPositionsY(ys, gridSize, 1);
  const PixelPoint o = GetViewOriginPixels();
  const PixelPoint c = ViewPointToScreen({kBoardSpaceExtent, kBoardSpaceExtent});
  const int width = client.width;
  const int height = client.height;
  if (gridType == 1) {
    gLinePen.Create(kPsSolid, 1, 0x808080);
    const int x0 = o.x < 1 ? 0 : ViewBoardToScreen(0, 1);
    // Cut at the window by the pixel the board space's edge is drawn up to,
    // which a pan moves along with the line.
    const int x1 = std::min(ViewBoardToScreen(kBoardSpaceExtent, 1), width);
    for (float y : ys) {
      const int py = ViewBoardToScreen(y, 2);
      BackgroundTarget().DrawLine(gLinePen, x0, py, x1, py);
    }
    const int y0 = c.y < 1 ? 0 : ViewBoardToScreen(kBoardSpaceExtent, 2);
    const int y1 = o.y < height ? ViewBoardToScreen(0, 2) : height;
    for (float x : xs) {
      const int px = ViewBoardToScreen(x, 1);
      BackgroundTarget().DrawLine(gLinePen, px, y0, px, y1);
    }
    return 1;
  }
  if (gridType == 0) {
    gLinePen.Create(kPsSolid, 1, 0xFFFF00);
    for (float x : xs) {
      const int px = ViewBoardToScreen(x, 1);
      for (float y : ys) {
        const int py = ViewBoardToScreen(y, 2);
        BackgroundTarget().DrawLine(gLinePen, px, py, px, py + 1);
      }
    }
    return 1;
  }
  return 0;
}

int DrawBackgroundOn(GraphicsCanvas& canvas, float gridSize, int gridType) {
  gBackgroundStandIn = &canvas;
  const int grid = DrawBackground(gridSize, gridType);
  gBackgroundStandIn = nullptr;
  return grid;
}

}  // namespace drelk
