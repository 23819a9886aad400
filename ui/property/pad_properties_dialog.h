#pragma once

#include <string>

#include "elements/primitive/pad_record.h"
#include "platform/form.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

// "焊盘属性": edits one pad through gPadDialogParams. The size, shape and
// position are given once for the whole pad, or per layer (top, multi-layer,
// bottom) for a pad on the multi-layer layer. Most values are stored by the
// handlers while the user types; OK stores the last few.
class PadPropertiesDialog {
 public:
  PadPropertiesDialog();
  void Run();
  Form& form() { return form_; }

 private:
  void BuildPropertiesPage();
  void BuildLayersPage();
  void BindTextHandlers();
  void BindSelectionHandlers();
  void Fill();
  // Enables the one set of size controls that the layer check box asks for.
  void UpdatePadLayerModeControls();
  void OnLayerModeClicked();
  void OnOk();
  bool CheckLengths();
  // Refuses, at the box typed, values that would leave the hole (its size
  // across the pad, its length along it) beyond a land the pad shows.
  bool CheckHoleInsideLands();

  Form form_;
  LabelNames labels_;
  // The angle box as the fill left it, and the turn it was filled from.
  std::string shownAngle_;
  double heldAngle_ = 0.0;
  PadRecord filledFrom_;  // the pad as the dialog opened on it
};

}  // namespace drelk
