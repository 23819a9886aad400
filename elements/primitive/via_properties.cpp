#include <string>
#include <vector>

#include "core/board_file_holds.h"
#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/take_changed.h"
#include "core/view_transform.h"
#include "elements/primitive/via.h"

// The via's side of its property dialog: only the values whose texts the user
// really edited are taken over.
namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;

enum ViaText { kSizeText = 0, kHoleText = 1, kXText = 2, kYText = 3 };

bool TextEdited(ViaDialogParams& block, ViaText which) {
  return LengthTextChanged(block.shownTexts[which], block.editedTexts[which]) != 0;
}

double EditedLength(const ViaDialogParams& block, ViaText which) { return ParseLengthText(block.editedTexts[which]); }

// What the accepted block hands back to a via of these values: its layers, the
// lengths and coordinates whose texts were really edited, a different net; 1
// when any was taken.
int TakeViaBlock(ViaDialogParams& block, Point& centre, ViaRecord& via, std::int32_t& net) {
  int changed = 0;
  TakeChanged(via.startLayer, block.geometry.startLayer, changed);
  TakeChanged(via.endLayer, block.geometry.endLayer, changed);
  if (TextEdited(block, kSizeText)) {
    via.diameter = EditedLength(block, kSizeText);
    changed = 1;
  }
  if (TextEdited(block, kHoleText)) {
    via.holeSize = EditedLength(block, kHoleText);
    // Only a typed hole is held to the land; a shrunk land leaves an old hole alone.
    if (via.holeSize - via.diameter > kTolerance) via.holeSize = via.diameter;
    changed = 1;
  }
  const Point origin = GetDrawingOrigin();
  if (TextEdited(block, kXText)) {
    centre.x = EditedLength(block, kXText) + origin.x;
    changed = 1;
  }
  if (TextEdited(block, kYText)) {
    centre.y = EditedLength(block, kYText) + origin.y;
    changed = 1;
  }
  TakeChanged(net, block.net, changed);
  return changed;
}
}  // namespace

int EditViaProperties(Point& centre, ViaRecord& via, std::int32_t& selected, std::int32_t& net) {
  ViaDialogParams& block = gViaDialogParams;
  block.geometry = via;
  block.selected = selected;
  block.centre = centre;
  block.net = net;
  block.accepted = 0;
  block.shownTexts.assign(4, std::string());
  block.editedTexts.assign(4, std::string());

  const DialogValuesCheck check([&] {
    Point at = centre;
    Via trial;
    trial.record = via;
    std::int32_t unusedNet = net;
    ViaDialogParams copy = block;
    TakeViaBlock(copy, at, trial.record, unusedNet);
    trial.record.centre = at;
    trial.SetFlags(1);
    return BoardFileHolds(trial);
  });
  Dialogs().ShowModal(PropertyDialog::kVia);
  if (!block.accepted) return 0;

  const int changed = TakeViaBlock(block, centre, via, net);
  selected = block.selected;
  return changed;
}

int Via::EditProperties() {
  std::int32_t selectedFlag = IsSelected();
  Point centre = record.centre;
  std::int32_t net = GetNetId();
  if (!EditViaProperties(centre, record, selectedFlag, net)) return -1;
  NormalizeLayerRange();
  record.centre = centre;
  SetBounds(ComputeBounds());
  SetSelected(selectedFlag, 1);
  SetNetById(net);
  return 0;
}

}  // namespace drelk
