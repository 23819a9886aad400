#include <algorithm>
#include <cmath>
#include <vector>

#include "core/arc_sweep.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/geometry.h"
#include "core/layer_table.h"
#include "elements/composite/body_reader.h"
#include "elements/composite/component.h"
#include "elements/composite/footprint_body.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/track.h"
#include "exchange/library/footprint_library.h"
#include "exchange/library/footprint_preview.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

constexpr double kTolerance = 1e-7;
constexpr int kDrillHoleEntry = 35;
constexpr char kDamagedBody[] = "文件格试不正确，或文件被损坏！";
// The share of the footprint's larger side left free on each side of the
// preview, so that no pad or track meets the panel's edge.
constexpr double kPreviewMargin = 0.05;

// Whether the preview draws a footprint child of this kind: vias and texts
// are never drawn, fills only from current bodies.
bool IsDrawnInPreview(const std::string& kind, bool currentForm) {
  return kind == ElementKind::kTrack || kind == ElementKind::kPad || kind == ElementKind::kArc ||
         (currentForm && kind == ElementKind::kFill);
}

// What the preview fits: the extent of the children it draws (pad sizes and
// track widths included) with its margin. A part it does not draw would
// push the drawn ones off the centre. Without any, the empty bounds.
Bounds PreviewBox(const Component& component, bool currentForm) {
  Bounds box{{kEmptyBoundsValue, kEmptyBoundsValue}, {0.0, 0.0}, {kEmptyBoundsValue, kEmptyBoundsValue}};
  bool any = false;
  for (const auto& child : component.children) {
    if (!child->IsLive() || !IsDrawnInPreview(child->GetKind(), currentForm)) continue;
    const Bounds b = child->GetBoundsGrown(0.0);
    if (!any) {
      box.min = b.min;
      box.max = b.max;
      any = true;
    }
    box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)};
    box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)};
  }
  if (!any) return box;
  const double margin = kPreviewMargin * std::max(box.max.x - box.min.x, box.max.y - box.min.y);
  box.min = {box.min.x - margin, box.min.y - margin};
  box.max = {box.max.x + margin, box.max.y + margin};
  box.size = {box.max.x - box.min.x, box.max.y - box.min.y};
  return box;
}

std::uint32_t LayerArgb(int layer) { return ColorToArgb(LayerColor(layer)); }

void ReportDamagedBody() { ShowMessage(kDamagedBody, "错误", kMbOk | kMbIconStop); }

// Reads the fixed fields of an older record's data.
class OldFields {
 public:
  explicit OldFields(std::string_view data) : reader_(data) {}
  int Int16() { return reader_.Int16(); }
  double Scaled() { return reader_.Scaled(); }
  std::string Bytes(std::size_t count) { return reader_.PaddedBytes(count); }

 private:
  BodyReader reader_;
};

double OldScaledAt(std::string_view data, std::size_t at) {
  BodyReader reader(data.substr(std::min(at, data.size())));
  return reader.Scaled();
}

}  // namespace

void FootprintLibrary::ShowCurrentFootprint() {
  if (!isOpen_ && currentEntry_ <= kFirstFootprintPosition) return;
  const std::string body = GetCurrentFootprintBytes();
  FootprintPreview& view = *preview_;
  if (body.empty()) {
    view.Clear();
    view.Present();
    return;
  }
  const bool current = headerText_ == kFootprintLibraryHeader;
  // Looked at, not placed: reading the parts switches no board layer on.
  const LayerUseKept boardLayers;
  auto component = std::make_unique<Component>();
  InitComponent(*component);
  ComponentProperties properties{};
  properties.side = 1;
  // Only fitted to the view: the drawing below says a damaged body, once.
  if (current) {
    component->FromLibraryBytes(properties, GetCurrentName(), body, false);
  } else {
    component->FromOldLibraryBytes(properties, GetCurrentName(), body, false);
  }
  view.ZoomToBox(PreviewBox(*component, current));
  view.Clear();
  // A damaged body is said once the panel shows what of it could be drawn,
  // never while it still shows the footprint chosen before.
  const bool outer = quietReports_;
  quietReports_ = true;
  const bool whole = current ? RenderRecords(body) : RenderRecordsOld(body);
  quietReports_ = outer;
  component->Clear();
  view.DrawOriginMarker();
  view.Present();
  if (!whole && !quietReports_) ReportDamagedBody();
}

void FootprintLibrary::RepaintCurrentFootprint() {
  const bool outer = quietReports_;
  quietReports_ = true;
  ShowCurrentFootprint();
  quietReports_ = outer;
}

bool FootprintLibrary::RenderRecords(std::string_view bytes) {
  FootprintBody body;
  const bool whole = FootprintBody::Read(bytes, body);
  for (const ElementRecordEntry& record : body.records) {
    switch (record.type) {
      case 5: RenderTrack(record.body); break;
      case 9: RenderPad(record.body); break;
      case 1: RenderArc(record.body); break;
      case 3: RenderFill(record.body); break;
      default: break;  // vias and texts are not shown
    }
  }
  if (!whole && !quietReports_) ReportDamagedBody();
  return whole;
}

bool FootprintLibrary::RenderRecordsOld(std::string_view bytes) {
  OldFootprintBody body;
  const bool whole = OldFootprintBody::Read(bytes, body);
  for (const ElementRecordEntry& entry : body.entries) {
    switch (entry.type) {
      case 5: RenderTrackOld(entry.body); break;
      case 9: RenderPadOld(entry.body); break;
      case 1: RenderArcOld(entry.body); break;
      default: break;  // vias, fills and texts are not shown
    }
  }
  if (!whole && !quietReports_) ReportDamagedBody();
  return whole;
}

void FootprintLibrary::RenderTrack(std::string_view data) {
  Track track;
  track.FromBytes(data, RecordInput::kBody);
  preview_->DrawLine(track.GetPoint(1), track.GetPoint(2), track.GetWidth(), LayerArgb(track.GetLayer()));
}

void FootprintLibrary::RenderTrackOld(std::string_view data) {
  OldFields in(data);
  const int layer = in.Int16();
  const Point start{in.Scaled(), in.Scaled()};
  const Point end{in.Scaled(), in.Scaled()};
  const double width = in.Scaled();
  preview_->DrawLine(start, end, width, LayerArgb(layer));
}

void FootprintLibrary::RenderArc(std::string_view data) {
  Arc arc;
  arc.FromBytes(data, RecordInput::kBody);
  const ArcRecord record = arc.GetArcRecord();
  preview_->DrawArc(record.centre, 2.0 * record.radius, static_cast<float>(FoldDegrees(record.startAngle)),
                    static_cast<float>(record.sweep), record.width, LayerArgb(record.layer));
}

void FootprintLibrary::RenderArcOld(std::string_view data) {
  OldFields in(data);
  const int layer = in.Int16();
  const Point centre{in.Scaled(), in.Scaled()};
  const double radius = in.Scaled();
  const double start = in.Scaled();
  const double end = in.Scaled();
  const double width = OldScaledAt(data, data.size() - 4);
  // Read as the board reads an arc: angles in any turn name their directions.
  const ArcSweep sweep(start, end);
  preview_->DrawArc(centre, 2.0 * radius, static_cast<float>(sweep.start), static_cast<float>(sweep.span), width,
                    LayerArgb(layer));
}

void FootprintLibrary::RenderFill(std::string_view data) {
  Fill fill;
  fill.FromBytes(data, RecordInput::kBody);
  std::vector<Point> corners;
  fill.GetCorners(corners);
  preview_->FillPolygon(corners, LayerArgb(fill.GetLayer()));
}

void FootprintLibrary::RenderPad(std::string_view data) {
  Pad pad;
  pad.FromBytes(data, RecordInput::kBody);
  RenderPadFaces(pad.GetPadRecord(), pad.GetPoint());
}

void FootprintLibrary::RenderPadOld(std::string_view data) {
  OldFields in(data);
  PadRecord record;
  record.layer = in.Int16();
  const Point position{in.Scaled(), in.Scaled()};
  record.holeSize = in.Scaled();
  record.rotation = in.Scaled();
  in.Bytes(49);
  for (PadLayerShape* shape : {&record.top, &record.mid, &record.bottom}) {
    shape->xSize = in.Scaled();
    shape->ySize = in.Scaled();
    shape->shape = in.Bytes(1);
  }
  RenderPadFaces(record, position);
}

void FootprintLibrary::RenderPadFaces(const PadRecord& record, const Point& position) {
  // The multi-layer colour is drawn last so that it lies on top.
  const std::vector<int> layers =
      record.layer == kMultiLayer ? std::vector<int>{16, 1, kMultiLayer} : std::vector<int>{record.layer};
  for (int layer : layers) {
    // Each layer in the land the pad shows there.
    const PadLayerShape* land = PadLandOnLayer(record, layer);
    if (land == nullptr) continue;
    if (land->shape == "1") {
      RenderRoundPadLayer(layer, land->xSize, land->ySize, position, record.rotation);
    } else if (land->shape == "2" || land->shape == "3") {
      RenderPolygonPadLayer(layer, land->xSize, land->ySize, position, record.rotation, land->shape);
    }
  }
  if (record.holeSize > kTolerance) preview_->DrawCircle(record.holeSize, position, LayerArgb(kDrillHoleEntry));
}

void FootprintLibrary::RenderRoundPadLayer(int layer, double x, double y, const Point& position, double rotation) {
  if (std::abs(x - y) <= kTolerance) {
    preview_->DrawCircle(x, position, LayerArgb(layer));
    return;
  }
  Point start = position;
  double width = 0.0;
  if (x - y > kTolerance) {
    start.x = position.x - (x / 2.0 - y / 2.0);
    width = y;
  } else {
    start.y = position.y - (y / 2.0 - x / 2.0);
    width = x;
  }
  const Geometry geometry;
  const Point p1 = geometry.RotatePoints(start, rotation, position);
  const Point p2 = geometry.RotatePoints(p1, 180.0, position);
  preview_->DrawLine(p1, p2, width, LayerArgb(layer));
}

void FootprintLibrary::RenderPolygonPadLayer(int layer, double x, double y, const Point& position, double rotation,
                                             const std::string& shape) {
  const double hx = x / 2.0;
  const double hy = y / 2.0;
  std::vector<Point> corners;
  if (shape == "2") {
    corners = {{-hx, hy}, {-hx, -hy}, {hx, -hy}, {hx, hy}};
  } else if (shape == "3") {
    const double c = x - y > kTolerance ? y / 4.0 : x / 4.0;
    corners = {{-hx + c, hy}, {-hx, hy - c}, {-hx, -hy + c}, {-hx + c, -hy},
               {hx - c, -hy}, {hx, -hy + c}, {hx, hy - c},   {hx - c, hy}};
  } else {
    return;
  }
  const Geometry geometry;
  for (Point& corner : corners) {
    corner = geometry.RotatePoints({position.x + corner.x, position.y + corner.y}, rotation, position);
  }
  preview_->FillPolygon(corners, LayerArgb(layer));
}

}  // namespace drelk
