#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/selection_markers.h"
#include "graphics/gdi_brush.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

// Hatch tracks that overlap on the board are meant as solid copper.
bool IsSolid(const PourProperties& properties) {
  return properties.hatchSpacing > kTol && properties.hatchSpacing <= properties.trackWidth + kTol;
}

// Each hatch track of a solid pour as a band of whole pixels. Both sides of a
// band come from board coordinates through the same rounding, and a band
// reaches at least half a scan step either side (scan lines lie a whole
// number of mils apart), so neighbouring bands meet at every zoom. Lines of
// whole-pixel width laid at fractional pixel steps would leave stripes.
// A rectangle of pixels that grows while the next band lies over the same
// columns (rows) and meets it, so a run of equal bands is filled at once.
class PixelRectRun {
 public:
  explicit PixelRectRun(GraphicsCanvas& canvas) : canvas_(canvas) {}
  ~PixelRectRun() { Flush(); }
  void Add(int x, int y, int width, int height) {
    if (pending_) {
      const bool sameColumns = x == x_ && width == width_;
      const bool sameRows = y == y_ && height == height_;
      if (sameColumns && y <= y_ + height_ && y + height >= y_) {
        const int bottom = std::max(y_ + height_, y + height);
        y_ = std::min(y_, y);
        height_ = bottom - y_;
        return;
      }
      if (sameRows && x <= x_ + width_ && x + width >= x_) {
        const int right = std::max(x_ + width_, x + width);
        x_ = std::min(x_, x);
        width_ = right - x_;
        return;
      }
      Flush();
    }
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    pending_ = true;
  }

 private:
  void Flush() {
    if (pending_) canvas_.FillPixelRect(gFillBrush, x_, y_, width_, height_);
    pending_ = false;
  }
  GraphicsCanvas& canvas_;
  bool pending_ = false;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// Each hatch track of a solid pour as a band of whole pixels. Both sides of a
// band come from board coordinates through the same rounding, and a band
// reaches at least half a scan step either side (scan lines lie a whole
// number of mils apart), so neighbouring bands meet at every zoom. Lines of
// whole-pixel width laid at fractional pixel steps would leave stripes.
void DrawSolidHatch(const TrackList& hatch, double reach, GraphicsCanvas& canvas, std::uint32_t colour) {
  gFillBrush.CreateSolid(colour);
  PixelRectRun run(canvas);
  for (const auto& track : hatch) {
    if (!track->IsLive()) continue;
    const Point a = track->start;
    const Point b = track->end;
    const bool vertical = std::fabs(a.x - b.x) <= kTol;
    const Point low{std::min(a.x, b.x) - (vertical ? reach : 0.0), std::min(a.y, b.y) - (vertical ? 0.0 : reach)};
    const Point high{std::max(a.x, b.x) + (vertical ? reach : 0.0), std::max(a.y, b.y) + (vertical ? 0.0 : reach)};
    const PixelPoint p = ViewPointToScreen({low.x, high.y});
    const PixelPoint q = ViewPointToScreen({high.x, low.y});
    // The band's own rows (columns) are half open, so that each meets the
    // next; its ends are the end pixels themselves, as a line's would be.
    const int width = std::max(vertical ? q.x - p.x : q.x - p.x + 1, 1);
    const int height = std::max(vertical ? q.y - p.y + 1 : q.y - p.y, 1);
    run.Add(p.x, p.y, width, height);
  }
}

}  // namespace

void CopperPour::Draw(int target, const DrawArgs& args) {
  if (gSettings.display.pourHidden || !IsLive()) return;
  // A selected pour shows all its tracks in the selection colour.
  DrawArgs trackArgs = args;
  trackArgs.highlight = IsSelected();
  for (auto& edge : outline) edge->Draw(target, trackArgs);
  // A solid pour drawn plainly fills its bands; outlines, XOR previews and
  // moved previews take the tracks' own drawing.
  const DisplaySettings& display = gSettings.display;
  const bool plain = !args.outline && !display.trackOutline && !args.xorMode && args.key == 0 &&
                     args.offset.x == 0.0 && args.offset.y == 0.0;
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (IsSolid(properties) && plain && canvas) {
    if (display.trackHidden) return;
    const bool highlight = trackArgs.highlight != 0;
    const std::uint32_t colour =
        highlight ? gSettings.elementDefaults.colours.selection : LayerColor(GetLayer());
    const double step = std::max(properties.trackWidth, std::ceil(properties.hatchSpacing));
    DrawSolidHatch(hatch, step / 2.0, *canvas, colour);
    return;
  }
  for (auto& track : hatch) track->Draw(target, trackArgs);
}

std::optional<PixelRect> CopperPour::DrawnPastBounds() const {
  std::optional<PixelRect> past;
  for (const TrackList* tracks : {&outline, &hatch})
    for (const auto& track : *tracks)
      if (track->IsLive()) GrowToHold(past, track->DrawnPastBounds());
  return past;
}

void CopperPour::DrawSelection() {
  if (IsCleared() || outline.empty()) return;
  std::vector<Point> corners;
  corners.reserve(outline.size() * 2);
  for (const auto& edge : outline) {
    corners.push_back(edge->GetPoint(1));
    corners.push_back(edge->GetPoint(2));
  }
  corners.back() = corners.front();
  std::vector<PixelPoint> pixels;
  pixels.reserve(corners.size());
  for (const Point& corner : corners) pixels.push_back(ViewPointToScreen(corner));
  FillPolygonOnBoardCanvas(pixels, ColorToArgb(0xFFFFFF, 150, 1));
}

int CopperPour::SelectInRect(const Point& a, const Point& b, int outside, int deselect) {
  if (gSettings.display.pourHidden || !IsLive()) return 0;
  return SelectByCorners(*this, a, b, outside, deselect);
}

int CopperPour::HitTest(const Point& point, double tolerance) {
  if (gSettings.display.pourHidden || !IsLayerDrawable(GetLayer()) || IsCleared()) return 0;
  for (auto& edge : outline) {
    if (edge->HitTest(point, tolerance)) return 1;
  }
  // The hatch is hit only on the drawn track itself.
  for (auto& track : hatch) {
    if (track->HitTest(point, 0.0)) return 1;
  }
  return 0;
}

int CopperPour::SnapPoint(const Point& point, double distance, SnapHit& out, int*, int skipSelected) {
  if (skipSelected && IsSelected()) return 0;
  if (gSettings.snap.enabled != 1 || gSettings.display.pourHidden || IsCleared()) return 0;
  std::vector<SnapHit> corners;
  std::vector<SnapHit> lines;
  auto ask = [&](Track& track) {
    if (!IsLayerPickable(track.GetLayer())) return;
    SnapHit scratch;
    int preferred = 0;
    if (!track.SnapPoint(point, distance, scratch, &preferred, skipSelected)) return;
    (preferred == 1 ? corners : lines).push_back(scratch);
  };
  for (auto& edge : outline) ask(*edge);
  for (auto& track : hatch) ask(*track);
  if (corners.empty() && lines.empty()) return 0;
  int cornerChosen = 0;
  const int result = PickNearestPoint(point, corners, lines, out, &cornerChosen);
  out.label = cornerChosen ? "顶点" : "线";
  return result;
}

int CopperPour::CheckShortWith(Element& other, double clearance) {
  if (IsCleared() || other.GetNetId() == GetNetId()) return 0;
  for (auto& edge : outline) edge->CheckShortWith(other, clearance);
  return 0;
}

}  // namespace drelk
