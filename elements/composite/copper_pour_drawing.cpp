#include <algorithm>
#include <vector>

#include "core/board_document.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/rect_selection.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/selection_markers.h"

namespace drelk {

void CopperPour::Draw(int target, const DrawArgs& args) {
  if (gSettings.display.pourHidden || !IsLive()) return;
  // A selected pour shows all its tracks in the selection colour.
  DrawArgs trackArgs = args;
  trackArgs.highlight = IsSelected();
  for (auto& edge : outline) edge->Draw(target, trackArgs);
  for (auto& track : hatch) track->Draw(target, trackArgs);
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

int CopperPour::SnapPoint(const Point& point, double distance, SnapResult& out, int*, int skipSelected) {
  if (skipSelected && IsSelected()) return 0;
  if (gSettings.snap.enabled != 1 || gSettings.display.pourHidden || IsCleared()) return 0;
  std::vector<SnapResult> corners;
  std::vector<SnapResult> lines;
  auto ask = [&](Track& track) {
    if (!IsLayerPickable(track.GetLayer())) return;
    SnapResult scratch;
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
