#include <algorithm>
#include <string>
#include <vector>

#include "core/edit_keys.h"
#include "core/export_left_out.h"
#include "core/line_segment.h"
#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/net_table.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/other_side_layer.h"
#include "platform/numeric.h"
#include "platform/open_files.h"

namespace drelk {

namespace {

std::string Whole(double value) { return std::to_string(RoundToInt32(value * 1000.0)); }

std::vector<LineSegment> HatchSegments(const TrackList& hatch) {
  std::vector<LineSegment> segments;
  segments.reserve(hatch.size());
  for (const auto& track : hatch) segments.push_back(track->GetSegment());
  return segments;
}

bool SameSegments(const std::vector<LineSegment>& a, const std::vector<LineSegment>& b) {
  auto same = [](const LineSegment& s, const LineSegment& t) {
    return s.start.x == t.start.x && s.start.y == t.start.y && s.end.x == t.end.x && s.end.y == t.end.y &&
           s.width == t.width && s.layer == t.layer;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

}  // namespace

void CopperPour::MoveAndApplyKey(const Point& offset, int key) {
  for (auto& edge : outline) edge->MoveAndApplyKey(offset, key);
  for (auto& track : hatch) track->MoveAndApplyKey(offset, key);
  // The tracks went to the other side; the pour goes with them, or it would
  // be drawn, picked and exported on a layer none of its copper lies on.
  if (key == kKeyOtherSide) SetLayer(OtherSideLayer(GetLayer()));
  SetBounds(ComputeBounds());
}

void CopperPour::Rotate(double angle, const Point& centre, int option) {
  for (auto& edge : outline) edge->Rotate(angle, centre, option);
  for (auto& track : hatch) track->Rotate(angle, centre, option);
  SetBounds(ComputeBounds());
}

void CopperPour::Mirror(const Point& axis, int option) {
  for (auto& edge : outline) edge->Mirror(axis, option);
  for (auto& track : hatch) track->Mirror(axis, option);
  SetBounds(ComputeBounds());
}

int EditCopperPourProperties(PourProperties& record, std::int32_t& selected, std::int32_t& net,
                             std::int32_t& layer) {
  CopperPourDialogParams& params = gCopperPourDialogParams;
  params.pour = record;
  params.selected = selected;
  params.net = net;
  params.layer = layer;
  params.accepted = 0;
  params.shownTexts = std::vector<std::string>(2);
  params.editedTexts = std::vector<std::string>(2);

  Dialogs().ShowModal(PropertyDialog::kCopperPour);
  if (!params.accepted) return 0;

  int changed = 0;
  TakeChanged(record.scatter, params.pour.scatter, changed);
  TakeChanged(record.avoidTracks, params.pour.avoidTracks, changed);
  TakeChanged(record.fillMode, params.pour.fillMode, changed);
  TakeChanged(record.removeDeadCopper, params.pour.removeDeadCopper, changed);
  TakeChanged(layer, params.layer, changed);
  if (LengthTextChanged(params.shownTexts[0], params.editedTexts[0])) {
    TakeChanged(record.trackWidth, ParseLengthText(params.editedTexts[0]), changed);
  }
  if (LengthTextChanged(params.shownTexts[1], params.editedTexts[1])) {
    TakeChanged(record.hatchSpacing, ParseLengthText(params.editedTexts[1]), changed);
  }
  TakeChanged(net, params.net, changed);
  selected = params.selected;
  return changed;
}

int CopperPour::EditProperties() {
  std::int32_t layer = GetLayer();
  std::int32_t selectedFlag = IsSelected();
  std::int32_t net = GetNetId();
  if (!EditCopperPourProperties(properties, selectedFlag, net, layer)) {
    if (gCopperPourDialogParams.accepted == 0) return -1;
    // 确定 hatches the pour again though nothing changed, so that copper
    // moved into or across it since keeps its clearance. Hatched as it was,
    // the pour has nothing new to save, unless an outline or hatch left on
    // another net (pasted from another board's nets, or read so) took the
    // pour's net.
    // The outline keeps the widths it was drawn with: nothing was changed.
    const std::vector<LineSegment> before = HatchSegments(hatch);
    const bool relabelled = ApplyNetToParts();
    Rehatch();
    return !relabelled && SameSegments(HatchSegments(hatch), before) ? -1 : 0;
  }
  // Taken before the edges change width, and again after: what is drawn
  // anew covers the outline at either width.
  const Bounds before = ComputeBounds();
  if (net != GetNetId()) SetNetById(net);
  // Also when the net stays: the outline may have been left on another one.
  ApplyNetToOutline();
  SetSelected(selectedFlag, 1);
  SetLayer(layer);
  ApplyLayerAndWidth();
  const Bounds after = ComputeBounds();
  Bounds both;
  both.min = Point{std::min(before.min.x, after.min.x), std::min(before.min.y, after.min.y)};
  both.max = Point{std::max(before.max.x, after.max.x), std::max(before.max.y, after.max.y)};
  both.size = Point{both.max.x - both.min.x, both.max.y - both.min.y};
  SetBounds(both);
  return 0;
}

void CopperPour::ToProtel28Record(int file, int, const std::string& numberText, int spare) {
  if (!IsLive()) return;
  // Readers of the format step over the pour's own record: what they keep is
  // its tracks, no longer a pour.
  NoteLeftOutOfExport("铺铜（Protel 2.80 格式记不下铺铜，已写成它的边框和填充线，读回为单独的走线）");
  const std::string crlf = "\r\n";
  const bool noFill = properties.fillMode == kPourFillNone;
  const bool noVertical = properties.fillMode == kPourFillVertical;
  std::string head = "PG" + crlf;
  head += std::to_string(GetLayer()) + crlf;
  head += " " + std::to_string(gNetTable.PositionOfId(GetNetId())) + crlf;
  head += std::string(properties.removeDeadCopper ? "1" : "0") + " " + (noFill ? "0" : "1") + " " +
          (noVertical ? "0" : "1") + " 0  0 " + (properties.avoidTracks ? "0" : "1") + crlf;
  head += std::to_string(RoundToInt32(properties.hatchSpacing * 1000.0)) + " " +
          std::to_string(TruncateToInt32(properties.trackWidth * 1000.0)) + " 0 0" + crlf;
  head += crlf;
  head += std::to_string(outline.size()) + crlf;
  WriteFileBytes(file, head);

  std::string vertices;
  for (const auto& edge : outline) {
    const Point start = edge->GetPoint(1);
    vertices += Whole(start.x) + " " + Whole(start.y) + crlf;
  }
  if (!outline.empty()) {
    const Point first = outline.front()->GetPoint(1);
    vertices += Whole(first.x) + " " + Whole(first.y) + crlf;
  }
  vertices += " 0 0 0 0 0" + crlf;
  WriteFileBytes(file, vertices);

  for (auto& edge : outline) edge->ToProtel28Record(file, 0, numberText, spare);
  for (auto& track : hatch) track->ToProtel28Record(file, 0, numberText, spare);
}

}  // namespace drelk
