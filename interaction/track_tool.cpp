#include "interaction/track_tool.h"

#include "core/drawing_board_attachment.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "interaction/canvas_view.h"
#include "interaction/route_corner.h"
#include "interaction/overlay_frame.h"
#include "interaction/tool_preview.h"

namespace drelk {

namespace {

constexpr int kKeptAlpha = 200;

constexpr char kNoOtherCopperShown[] = "没有其它显示的铜箔层，不能换层";
constexpr char kRunOffCopper[] = "这条线不在铜箔层上，画线途中不能换层";
constexpr char kOnlyToCopper[] = "画线途中只能换到显示的铜箔层";

// Both ends of a via must lie on copper: the board file holds no other.
bool ViaJoins(int from, int to) { return from != to && IsCopperLayer(from) && IsCopperLayer(to); }

DrawArgs KeptLook() {
  DrawArgs args;
  args.alpha = kKeptAlpha;
  return args;
}

DrawArgs PreviewLook() {
  DrawArgs args;
  args.outline = 1;
  return args;
}

}  // namespace

std::unique_ptr<DrawingTool> TrackTool::Copy() const { return std::make_unique<TrackTool>(*this); }

std::string TrackTool::PromptText() const {
  const std::string notice = layerNotice.empty() ? std::string() : "【" + layerNotice + "】";
  return "放置走线【线宽:" + FormatLengthText(gSettings.elementDefaults.lineWidth) + "】" + notice;
}

bool TrackTool::StepRunLayer(int next) {
  if (active == 0 || runActive == 0) return false;
  const int from = CurrentLayer();
  if (!IsCopperLayer(from)) {
    layerNotice = kRunOffCopper;
    return true;
  }
  StepVisibleSignalLayer(next);
  layerNotice = CurrentLayer() == from ? kNoOtherCopperShown : "";
  return true;
}

void TrackTool::KeepRunLayerJoinable() {
  if (runActive == 0 || runLayer < 1) return;
  const int layer = CurrentLayer();
  if (layer == runLayer || ViaJoins(runLayer, layer)) return;
  SetCurrentLayer(runLayer, false);
  layerNotice = IsCopperLayer(runLayer) ? kOnlyToCopper : kRunOffCopper;
}

int TrackTool::Start(const std::string&) {
  if (active == 1) return 0;
  active = 1;
  level = 1;
  runLayer = CurrentLayer();
  MoveWith(0);
  prompt = PromptText();
  return 1;
}

void TrackTool::CycleRouteMode() {
  int& mode = gSettings.elementDefaults.cornerMode;
  mode = NextRouteMode(mode);
}

void TrackTool::OnMouseMove(int) {
  layerNotice.clear();
  MoveWith(0);
}

void TrackTool::MoveWith(int modifier) {
  currentPoint = gSettings.cursor.position;
  if (active == 0) return;
  KeepRunLayerJoinable();
  SnapToHotPoint(modifier);
  const int mode = gSettings.elementDefaults.cornerMode;
  if (mode == 2 || mode == 3) {
    DrawTwoLegPreview();
  } else if (mode == 1) {
    DrawStraightPreview();
  }
  prompt = PromptText();
}

void TrackTool::SnapToHotPoint(int modifier) {
  // The board's own snap caught the cursor already.
  if (gSettings.snap.snapped == 1) return;
  std::vector<Element*> own;
  for (Track& segment : segments) own.push_back(&segment);
  SnapHit hit;
  if (SnapToOwnElements(own, currentPoint, true, &hit) && modifier == 4 && hit.width > 1e-7) {
    gSettings.elementDefaults.lineWidth = hit.width;
  }
}

void TrackTool::DrawGlyph() {
  BeginOverlayFrame(OverlayBoxes{ScreenBoxOfGlyph(gSettings.elementDefaults.lineWidth, currentPoint), {}, 0});
  DrawWidthGlyph(gSettings.elementDefaults.lineWidth, currentPoint);
  EndOverlayFrame(currentPoint);
}

OverlayBoxes TrackTool::WithKept(const PixelRect& moving, bool withVias) const {
  OverlayBoxes boxes{moving, {}, segments.size()};
  for (const Track& segment : segments) boxes.still = UnionOfRects(boxes.still, ScreenBoxOfElement(segment));
  if (!withVias) return boxes;
  boxes.stillCount += vias.size();
  for (const Via& via : vias) boxes.still = UnionOfRects(boxes.still, ScreenBoxOfElement(via));
  return boxes;
}

void TrackTool::DrawKept(bool withVias) {
  for (Track& segment : segments) segment.Draw(kDrawTargetOutput, KeptLook());
  if (!withVias) return;
  for (Via& via : vias) via.Draw(kDrawTargetOutput, KeptLook());
}

void TrackTool::DrawTwoLegPreview() {
  if (runActive == 0) {
    runLayer = CurrentLayer();
    DrawGlyph();
    return;
  }
  const double width = gSettings.elementDefaults.lineWidth;
  if (gSettings.elementDefaults.cornerMode == 3) {
    TrackTool::OrthogonalCornerPoint(runStart, currentPoint, corner, cornerSide);
  } else {
    TrackTool::RouteCornerPoint(runStart, currentPoint, corner, cornerSide);
  }
  previewTrack.Clear();
  previewVia.Clear();
  // After a layer change the run turns to the new layer where it stands: the
  // via joins the layers at the last fixed point and both legs go on the new
  // layer. A via at the route's own corner would leave the next leg on the old
  // layer and put the via wherever the route happens to bend.
  const int layer = CurrentLayer();
  // A leg without length stays empty: a click on it keeps nothing.
  previewTrack.SetUp(runStart, corner, width, layer);
  previewTrack.SetNetById(runNet);
  Track secondLeg;
  secondLeg.SetUp(corner, currentPoint, width, layer);
  secondLeg.SetNetById(runNet);
  const bool withVia = PreviewLayerChangeVia(layer);
  PixelRect box = UnionOfRects(ScreenBoxOfElement(previewTrack), ScreenBoxOfElement(secondLeg));
  if (withVia) box = UnionOfRects(box, ScreenBoxOfElement(previewVia));
  BeginOverlayFrame(WithKept(box, true));
  DrawKept(true);
  previewTrack.Draw(kDrawTargetOutput, PreviewLook());
  secondLeg.Draw(kDrawTargetOutput, PreviewLook());
  if (withVia) previewVia.Draw(kDrawTargetOutput, PreviewLook());
  EndOverlayFrame(currentPoint);
}

void TrackTool::DrawStraightPreview() {
  if (runActive == 0) {
    DrawGlyph();
    return;
  }
  const int layer = CurrentLayer();
  previewTrack.Clear();
  previewTrack.SetUp(runStart, currentPoint, gSettings.elementDefaults.lineWidth, layer);
  // Straight segments belong to the run's net as two-leg ones do.
  previewTrack.SetNetById(runNet);
  previewVia.Clear();
  // A straight run changing layer is joined where it stands, as a two-leg
  // one is: legs on two layers with nothing between them are no connection.
  const bool withVia = PreviewLayerChangeVia(layer);
  PixelRect box = ScreenBoxOfElement(previewTrack);
  if (withVia) box = UnionOfRects(box, ScreenBoxOfElement(previewVia));
  BeginOverlayFrame(WithKept(box, true));
  DrawKept(true);
  previewTrack.Draw(kDrawTargetOutput, PreviewLook());
  if (withVia) previewVia.Draw(kDrawTargetOutput, PreviewLook());
  corner = currentPoint;
  EndOverlayFrame(currentPoint);
}

bool TrackTool::PreviewLayerChangeVia(int layer) {
  if (!ViaJoins(runLayer, layer)) return false;
  ViaRecord record = gSettings.elementDefaults.via;
  record.startLayer = runLayer;
  record.endLayer = layer;
  previewVia.SetUp(runStart, record, 0);
  previewVia.SetNetById(runNet);
  return true;
}

}  // namespace drelk
