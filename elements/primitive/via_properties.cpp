#include <string>
#include <vector>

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

bool TextEdited(ViaText which) {
  return LengthTextChanged(gViaDialogParams.shownTexts[which], gViaDialogParams.editedTexts[which]) != 0;
}

double EditedLength(ViaText which) { return ParseLengthText(gViaDialogParams.editedTexts[which]); }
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

  Dialogs().ShowModal(PropertyDialog::kVia);
  if (!block.accepted) return 0;

  int changed = 0;
  TakeChanged(via.startLayer, block.geometry.startLayer, changed);
  TakeChanged(via.endLayer, block.geometry.endLayer, changed);
  if (TextEdited(kSizeText)) {
    via.diameter = EditedLength(kSizeText);
    changed = 1;
  }
  if (TextEdited(kHoleText)) {
    via.holeSize = EditedLength(kHoleText);
    // Only a typed hole is held to the land; a shrunk land leaves an old hole alone.
    if (via.holeSize - via.diameter > kTolerance) via.holeSize = via.diameter;
    changed = 1;
  }
  const Point origin = GetDrawingOrigin();
  if (TextEdited(kXText)) {
    centre.x = EditedLength(kXText) + origin.x;
    changed = 1;
  }
  if (TextEdited(kYText)) {
    centre.y = EditedLength(kYText) + origin.y;
    changed = 1;
  }
  TakeChanged(net, block.net, changed);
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
