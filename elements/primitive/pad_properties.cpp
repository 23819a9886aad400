#include "elements/primitive/pad_properties.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

// Text positions of the pad dialog's length boxes.
enum PadText : int {
  kWidth = 0,
  kHeight = 1,
  kHole = 2,
  kX = 3,
  kY = 4,
  kTopWidth = 5,
  kTopHeight = 6,
  kBottomWidth = 7,
  kBottomHeight = 8,
  kSlotLength = 9,
};

}  // namespace

int EditPadProperties(Point& position, PadRecord& record, int& selected, int& net) {
  PadDialogParams& params = gPadDialogParams;
  params.pad = record;
  params.selected = selected;
  params.position = position;
  params.net = net;
  params.accepted = 0;
  params.shownTexts = std::vector<std::string>(10);
  params.editedTexts = std::vector<std::string>(10);

  Dialogs().ShowModal(PropertyDialog::kPad);
  if (params.accepted == 0) return 0;

  const PadRecord& edited = params.pad;
  int result = 0;
  // The value of a length box when its text was really edited.
  auto edit = [&result](int index, double& value) {
    if (LengthTextChanged(params.shownTexts[index], params.editedTexts[index]) == 0) return false;
    value = ParseLengthText(params.editedTexts[index]);
    result = 1;
    return true;
  };
  double value = 0.0;

  const bool perLayer = edited.multiLayer != 0;
  if (perLayer) {
    if (edit(kTopWidth, value)) record.top.xSize = value;
    if (edit(kTopHeight, value)) record.top.ySize = value;
    if (edit(kBottomWidth, value)) record.bottom.xSize = value;
    if (edit(kBottomHeight, value)) record.bottom.ySize = value;
  }
  // Without separate layers one size box sets all three entries.
  if (edit(kWidth, value)) {
    record.mid.xSize = value;
    if (!perLayer) record.top.xSize = record.bottom.xSize = value;
  }
  if (edit(kHeight, value)) {
    record.mid.ySize = value;
    if (!perLayer) record.top.ySize = record.bottom.ySize = value;
  }

  const Point origin = GetDrawingOrigin();
  if (edit(kHole, value)) record.holeSize = value;
  if (edit(kX, value)) position.x = value + origin.x;
  if (edit(kY, value)) position.y = value + origin.y;
  if (edit(kSlotLength, value)) record.slotLength = value;

  TakeChanged(record.layer, edited.layer, result);
  TakeChanged(record.mid.shape, edited.mid.shape, result);
  // The per-layer page: its flag and the top and bottom shapes.
  TakeChanged(record.multiLayer, edited.multiLayer, result);
  TakeChanged(record.top.shape, edited.top.shape, result);
  TakeChanged(record.bottom.shape, edited.bottom.shape, result);
  if (std::fabs(edited.rotation - record.rotation) > kTol) {
    record.rotation = edited.rotation;
    result = 1;
  }
  TakeChanged(record.name, edited.name, result);
  TakeChanged(net, params.net, result);
  TakeChanged(selected, params.selected, result);
  TakeChanged(record.holeShape, edited.holeShape, result);
  return result;
}

int Pad::EditProperties() {
  int selectedFlag = IsSelected();
  Point at = position;
  int net = GetNetId();
  if (EditPadProperties(at, record, selectedFlag, net) == 0) return -1;
  position = at;
  SetBounds(ComputeBounds());
  SetSelected(selectedFlag, 1);
  SetNetById(net);
  if (record.layer != GetLayer()) {
    SetLayer(record.layer);
    return GetLayer();
  }
  return 0;
}

}  // namespace drelk
