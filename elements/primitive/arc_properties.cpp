#include <charconv>
#include <cmath>
#include <string>

#include "core/board_file_holds.h"
#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"

namespace drelk {

namespace {

constexpr double kTol = kGeometryTolerance;

// An angle text as typed: a decimal number of degrees; an empty or unreadable
// text reads as 0. Independent of the process locale.
double ParseAngleText(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return 0.0;
  if (text[begin] == '+') ++begin;
  double value = 0.0;
  const char* first = text.data() + begin;
  const char* last = text.data() + text.size();
  const auto result = std::from_chars(first, last, value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

// The values of an arc as its dialog shows and takes them.
struct ArcValues {
  Point centre;
  double width = 0.0;
  int layer = 0;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  int net = 0;
};

// What the accepted block hands back to an arc of these values: each length,
// coordinate (typed relative to the drawing origin) and angle whose text
// changed, a different layer or net; 1 when any was taken.
int TakeArcBlock(ArcDialogParams& block, ArcValues& arc) {
  // A dialog that handed back fewer texts than it shows changed nothing there.
  block.shownTexts.resize(6);
  block.editedTexts.resize(6);
  const std::vector<std::string>& shown = block.shownTexts;
  std::vector<std::string>& edited = block.editedTexts;

  int changed = 0;
  if (LengthTextChanged(shown[0], edited[0])) {
    arc.width = ParseLengthText(edited[0]);
    changed = 1;
  }
  if (edited[1] != shown[1]) {
    arc.radius = ParseLengthText(edited[1]);
    changed = 1;
  }
  // The dialog shows the centre relative to the user's drawing origin.
  const Point origin = GetDrawingOrigin();
  if (LengthTextChanged(shown[2], edited[2])) {
    arc.centre.x = ParseLengthText(edited[2]) + origin.x;
    changed = 1;
  }
  if (LengthTextChanged(shown[3], edited[3])) {
    arc.centre.y = ParseLengthText(edited[3]) + origin.y;
    changed = 1;
  }
  if (edited[4] != shown[4]) {
    arc.startAngle = ParseAngleText(edited[4]);
    changed = 1;
  }
  if (edited[5] != shown[5]) {
    arc.endAngle = ParseAngleText(edited[5]);
    changed = 1;
  }
  TakeChanged(arc.layer, block.layer, changed);
  TakeChanged(arc.net, block.net, changed);
  return changed;
}

}  // namespace

int EditArcProperties(Point& centre, double& width, int& layer, double& radius, double& startAngle,
                      double& endAngle, int& selected, double sweep, int& net) {
  ArcDialogParams& block = gArcDialogParams;
  block.centre = centre;
  block.width = width;
  block.layer = layer;
  block.radius = radius;
  block.startAngle = startAngle;
  block.endAngle = endAngle;
  block.selected = selected;
  block.sweep = sweep;
  block.net = net;
  block.accepted = 0;
  block.shownTexts.assign(6, std::string());
  block.editedTexts.assign(6, std::string());
  ArcValues values{centre, width, layer, radius, startAngle, endAngle, net};
  const DialogValuesCheck check([&block, values] {
    ArcValues taken = values;
    ArcDialogParams copy = block;
    TakeArcBlock(copy, taken);
    Arc trial;
    trial.centre = taken.centre;
    trial.width = taken.width;
    trial.radius = taken.radius;
    trial.startAngle = taken.startAngle;
    trial.endAngle = taken.endAngle;
    trial.SetFlags(1);
    return BoardFileHolds(trial);
  });
  Dialogs().ShowModal(PropertyDialog::kArc);
  if (block.accepted == 0) return 0;
  const int changed = TakeArcBlock(block, values);
  centre = values.centre;
  width = values.width;
  layer = values.layer;
  radius = values.radius;
  startAngle = values.startAngle;
  endAngle = values.endAngle;
  net = values.net;
  selected = block.selected;
  return changed;
}

int Arc::EditProperties() {
  Point newCentre = centre;
  double newWidth = width;
  int newLayer = GetLayer();
  double newRadius = radius;
  double newStart = startAngle;
  double newEnd = endAngle;
  int newSelected = IsSelected();
  int newNet = GetNetId();
  if (EditArcProperties(newCentre, newWidth, newLayer, newRadius, newStart, newEnd, newSelected,
                        sweep, newNet) == 0) {
    return -1;
  }
  bool changed = false;
  // The net first, while the arc still sits on its old layer.
  if (newNet != GetNetId()) {
    SetNetById(newNet);
    changed = true;
  }
  if (std::fabs(newCentre.x - centre.x) > kTol || std::fabs(newCentre.y - centre.y) > kTol) {
    centre = newCentre;
    changed = true;
  }
  if (std::fabs(newWidth - width) > kTol) {
    width = newWidth;
    changed = true;
  }
  if (std::fabs(newRadius - radius) > kTol) {
    radius = newRadius;
    changed = true;
  }
  if (std::fabs(newStart - startAngle) > kTol) {
    startAngle = newStart;
    ComputeSweep();
    changed = true;
  }
  if (std::fabs(newEnd - endAngle) > kTol) {
    endAngle = newEnd;
    ComputeSweep();
    changed = true;
  }
  if (changed) {
    ComputeEndPoints();
    SetBounds(ComputeBounds());
  }
  const bool sameLayer = newLayer == GetLayer();
  if (sameLayer && !changed && newSelected == IsSelected()) return -1;
  if (sameLayer) {
    SetSelected(newSelected, 1);
    return 0;
  }
  SetLayer(newLayer);
  SetSelected(newSelected, 1);
  return newLayer;
}

}  // namespace drelk
