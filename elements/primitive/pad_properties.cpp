#include "elements/primitive/pad_properties.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"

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

// What the accepted block hands back to a pad of these values: each length or
// coordinate whose text changed (typed relative to the drawing origin), every
// other field that differs from the record; 1 when any was taken.
int TakePadBlock(PadDialogParams& block, Point& position, PadRecord& record, int& selected, int& net) {
  const PadRecord& edited = block.pad;
  int result = 0;
  // The value of a length box when its text was really edited.
  auto edit = [&block, &result](int index, double& value) {
    if (LengthTextChanged(block.shownTexts[index], block.editedTexts[index]) == 0) return false;
    value = ParseLengthText(block.editedTexts[index]);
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
  // Without separate layers one size box sets all three entries; a pad whose
  // layers are set apart no more keeps its side lands as the page showed
  // them, for when they are set apart again.
  const bool sidesFollowMid = !perLayer && !PadSetApartByLayer(record);
  if (edit(kWidth, value)) {
    record.mid.xSize = value;
    if (sidesFollowMid) record.top.xSize = record.bottom.xSize = value;
  }
  if (edit(kHeight, value)) {
    record.mid.ySize = value;
    if (sidesFollowMid) record.top.ySize = record.bottom.ySize = value;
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
  TakeChanged(net, block.net, result);
  TakeChanged(selected, block.selected, result);
  TakeChanged(record.holeShape, edited.holeShape, result);
  return result;
}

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

  const DialogValuesCheck check([&] {
    Pad trial;
    trial.position = position;
    trial.record = record;
    int unusedSelected = selected;
    int unusedNet = net;
    PadDialogParams copy = params;
    TakePadBlock(copy, trial.position, trial.record, unusedSelected, unusedNet);
    trial.SetFlags(1);
    // The turn as the pad settles it when its bounds are taken.
    trial.NormalizeRotation();
    return BoardFileHolds(trial);
  });
  Dialogs().ShowModal(PropertyDialog::kPad);
  if (params.accepted == 0) return 0;
  return TakePadBlock(params, position, record, selected, net);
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
