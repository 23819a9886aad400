#include <algorithm>
#include <cmath>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/key_codes.h"
#include "core/key_sizes.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "elements/primitive/via_size_keys.h"
#include "interaction/route_corner.h"
#include "interaction/tool_dialogs.h"
#include "interaction/track_tool.h"

#include "core/drawing_board_attachment.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

bool SamePoint(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= kTol && std::fabs(a.y - b.y) <= kTol;
}

bool SamePart(const ElementRef& a, const ElementRef& b) {
  return a.componentId == b.componentId && a.id == b.id;
}

}  // namespace

void TrackTool::OnClick() {
  if (active == 0) return;
  layerNotice.clear();
  if (runActive == 0) {
    BeginRun();
    return;
  }
  if (SamePoint(currentPoint, runStart)) return;
  if (previewTrack.GetFlags() != 0) KeepLeg();
  // Flipping keeps the second leg's orientation for the next preview, and
  // turns a zero-length first leg into one that reaches the cursor.
  cornerSide = OtherCornerSide(cornerSide);
  MoveWith(0);
}

void TrackTool::BeginRun() {
  runStart = gSettings.cursor.position;
  touchedParts.clear();
  runNets.clear();
  netCreated = 0;
  runActive = 1;
  // The straight preview does not follow the layer before a run.
  runLayer = CurrentLayer();
  cornerSide = 1;
  level = 2;
  if (gSettings.autoAddNet == 0) {
    runNet = 0;
    return;
  }
  std::string name;
  ElementRef part;
  std::int32_t id = gBoard.GetNetAtPoint(runStart, gSettings.elementDefaults.lineWidth / 2.0, name, part);
  if (id == 0 && !name.empty()) {
    // An unconnected component pad: the run creates its net.
    if (gNetTable.AddNet(name)) {
      id = gNetTable.GetCurrentId();
      netCreated = 1;
    } else {
      ShowMessage("创建网络[" + name + "]失败，因为这个网络已经存于您的网络表中了。", "信息：", kMbOk);
    }
  } else if (id > 0) {
    // Makes it the net table's current net.
    gNetTable.FindIdByName(gNetTable.GetNameById(id));
  }
  if (part.kind == ElementKind::kComponent) touchedParts.push_back(part);
  runNet = id;
  if (id != 0) runNets.push_back(id);
}

void TrackTool::KeepLeg() {
  segments.push_back(previewTrack);
  const bool withVia = previewVia.GetFlags() != 0;
  keptSteps.push_back(KeptStep{runLayer, withVia});
  runLayer = CurrentLayer();
  runStart = corner;
  if (withVia) vias.push_back(previewVia);
  if (gSettings.autoAddNet != 1) return;
  std::string name;
  ElementRef part;
  const std::int32_t met = gBoard.GetNetAtPoint(runStart, gSettings.elementDefaults.lineWidth / 2.0, name, part);
  // The first net met by a run without one becomes the run's net, unlisted.
  if (runNet == 0 && met != 0) runNet = met;
  if (met == runNet) return;
  if (met != 0 && std::find(runNets.begin(), runNets.end(), met) == runNets.end()) runNets.push_back(met);
  if (part.kind == ElementKind::kComponent &&
      std::none_of(touchedParts.begin(), touchedParts.end(),
                   [&](const ElementRef& known) { return SamePart(known, part); })) {
    touchedParts.push_back(part);
  }
}

void TrackTool::RemoveLastSegment() {
  // A layer change since the last leg is taken back with the leg: its via
  // would otherwise move to where the run now ends, joining layers no track
  // meets there.
  if (runLayer >= 1 && CurrentLayer() != runLayer) SetCurrentLayer(runLayer, false);
  const Track& last = segments.back();
  runStart = last.GetPoint(1);
  // The run goes back to the layer it was on before the leg, so that the
  // preview shows again the via that was kept with the leg.
  KeptStep step{last.GetLayer(), false};
  if (!keptSteps.empty()) {
    step = keptSteps.back();
    keptSteps.pop_back();
  }
  runLayer = step.layerBefore;
  if (step.withVia && !vias.empty()) vias.pop_back();
  segments.pop_back();
  cornerSide = OtherCornerSide(cornerSide);
}

void TrackTool::OnKey(int key, int modifiers) {
  ElementDefaults& defaults = gSettings.elementDefaults;
  const double step = defaults.adjustStep;
  switch (key) {
    case 0:
      break;
    case 32:
      if (modifiers == 2) {
        CycleRouteMode();
      } else {
        cornerSide = OtherCornerSide(cornerSide);
      }
      break;
    case 8:
      if (segments.empty()) return;
      RemoveLastSegment();
      break;
    case 9:
      ShowLineSettingsDialog();
      break;
    case 'D':
      defaults.lineWidth += step;
      break;
    case 'A':
      defaults.lineWidth = ThinnedSize(defaults.lineWidth, step);
      break;
    case '1':
      defaults.cornerMode = 2;
      break;
    case '2':
      defaults.cornerMode = 3;
      break;
    case '3':
      defaults.cornerMode = 1;
      break;
    case 13:
      OnClick();
      return;
    // The arrows size the via a layer change puts in, as the via tool's keys do.
    case 39:
      ApplyViaSizeKey(defaults.via, kKeyD, step);
      break;
    case 37:
      ApplyViaSizeKey(defaults.via, kKeyA, step);
      break;
    case 38:
      ApplyViaSizeKey(defaults.via, kKeyW, step);
      break;
    case 40:
      ApplyViaSizeKey(defaults.via, kKeyS, step);
      break;
    default:
      return;
  }
  MoveWith(modifiers);
}

}  // namespace drelk
