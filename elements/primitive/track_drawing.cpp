#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/element_changes.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/selection_markers.h"
#include "elements/primitive/track.h"
#include "platform/numeric.h"

namespace drelk {

namespace {

// The two end pixels; a track within one pixel still shows as a dot, since
// the line routine draws nothing between equal points: true for a dot.
bool EndPixels(const Track& track, PixelPoint& p1, PixelPoint& p2) {
  p1 = ViewPointToScreen(track.start);
  p2 = ViewPointToScreen(track.end);
  if (p1.x != p2.x || p1.y != p2.y) return false;
  p1.y += 1;
  return true;
}

}  // namespace

void Track::Draw(int target, const DrawArgs& args) {
  const DisplaySettings& display = gSettings.display;
  if (display.trackHidden) return;
  const int outline = args.outline != 0 ? args.outline : display.trackOutline;
  const int alpha = (args.alpha <= 0 || args.alpha > 255) ? 255 : args.alpha;
  if (!IsLive()) return;

  // Offset and key apply to this drawing only; everything is put back after
  // it. Without either (every repaint) there is nothing to put back.
  const bool shifted = args.offset.x != 0.0 || args.offset.y != 0.0 || args.key != 0;
  std::optional<Track> saved;
  std::optional<BoundsChangesPutBack> putBack;
  if (shifted) {
    putBack.emplace();
    saved.emplace(*this);
    MoveAndApplyKey(args.offset, args.key);
  }

  PixelPoint p1;
  PixelPoint p2;
  EndPixels(*this, p1, p2);
  const int w = ViewBoardToScreen(width, 3);
  const std::uint32_t layerColour = LayerColor(GetLayer());
  const std::uint32_t selectionColour = gSettings.elementDefaults.colours.selection;

  if (IsSelected() || args.highlight) {
    if (outline) {
      DrawRoundSegmentOutline(p1, p2, w, ColorToArgb(selectionColour), target, args.xorMode);
    } else {
      // A band of the selection colour inside a one-pixel rim of the layer
      // colour. A track too narrow on screen for both is drawn in the
      // selection colour alone: a rim by itself would look unselected.
      const int core = TruncateToInt32(w - 2.0);
      if (core > 0) {
        DrawLineOnTarget(p1, p2, w, ColorToArgb(layerColour), target, 0);
        DrawLineOnTarget(p1, p2, core, ColorToArgb(selectionColour), target, 0);
      } else {
        DrawLineOnTarget(p1, p2, w, ColorToArgb(selectionColour), target, 0);
      }
    }
  } else if (outline) {
    DrawRoundSegmentOutline(p1, p2, w, ColorToArgb(layerColour, alpha, 1), target, args.xorMode);
  } else {
    DrawLineOnTarget(p1, p2, w, ColorToArgb(layerColour, alpha, 1), target, args.xorMode);
  }

  if (saved) {
    start = saved->start;
    end = saved->end;
    width = saved->width;
    ref = saved->ref;
    bounds = saved->bounds;
    line = saved->line;
  }
}

std::optional<PixelRect> Track::DrawnPastBounds() const {
  PixelPoint p1;
  PixelPoint p2;
  if (EndPixels(*this, p1, p2)) {
    // A dot stands a pixel below its end, and its pen's round end reaches up
    // to half the pen past that: past the bounds' margin, where the end
    // rounds downwards on the screen.
    const std::int64_t reach = std::max(ViewBoardToScreen(width, 3), 1) / 2 + 1;
    const auto held = [](std::int64_t v) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return PixelRect{held(p1.x - reach), held(std::int64_t{p2.y} - reach), held(p1.x + reach + 1),
                     held(std::int64_t{p1.y} + reach + 1)};
  }
  return std::nullopt;
}

void Track::DrawSelection() {
  if (IsCleared()) return;
  const int w = ViewBoardToScreen(width, 3);
  PixelPoint p1;
  PixelPoint p2;
  EndPixels(*this, p1, p2);
  const std::uint32_t layerColour = LayerColor(GetLayer());
  DrawSelectedSegment(p1, p2, w, ColorToArgb(0xFFFFFF, 100, 1));
  DrawLineOnTarget(p1, p2, 1, ColorToArgb(layerColour), kDrawTargetOutput, 1);
  DrawHandleMarker(start, layerColour);
  DrawHandleMarker(end, layerColour);
  DrawHandleMarker(GetMidpoint(), layerColour);
}

void Track::DrawXorPreview() {
  const PixelPoint p1 = ViewPointToScreen(start);
  const PixelPoint p2 = ViewPointToScreen(end);
  DrawLineOnTarget(p1, p2, ViewBoardToScreen(width, 3), ColorToArgb(0), kDrawTargetElement,
                   gSettings.display.trackOutline != 0 ? 1 : 0);
}

int Track::SelectInRect(const Point& a, const Point& b, int outside, int deselect) {
  if (gSettings.display.trackHidden || !IsLive()) return 0;
  return SelectByCorners(*this, a, b, outside, deselect);
}

int Track::HitTest(const Point& point, double tolerance) {
  if (gSettings.display.trackHidden || IsCleared()) return 0;
  return shapeGeometry.PointOnWideSegment(start, end, point, width + tolerance);
}

int Track::SnapPoint(const Point& point, double distance, SnapHit& out, int* preferred, int skipSelected) {
  if (skipSelected && IsSelected()) return 0;
  if (gSettings.snap.enabled != 1 || gSettings.display.trackHidden || IsCleared()) return 0;
  Point hit;
  if (shapeGeometry.NearestSegmentEnd(start, end, point, static_cast<float>(distance), &hit)) {
    out.position = hit;
    out.label = "线端点";
    out.width = width;
    if (preferred) *preferred = 1;
    return 1;
  }
  if (shapeGeometry.PointNearSegment(point, start, end, distance, &hit)) {
    out.position = hit;
    out.label = "线";
    out.width = width;
    if (preferred) *preferred = 0;
    return 1;
  }
  return 0;
}

int Track::CheckShortWith(Element& other, double clearance) {
  if (IsCleared()) return 0;
  if (other.GetNetId() == GetNetId()) return 0;
  int result = 0;
  if (other.GetKind() == ElementKind::kTrack) {
    result = shapeGeometry.WideSegmentsTouch(other.GetSegment(), GetSegment(), clearance);
  }
  DrawArgs args;
  args.highlight = result;
  Draw(kDrawTargetOutput, args);
  return result;
}

}  // namespace drelk
