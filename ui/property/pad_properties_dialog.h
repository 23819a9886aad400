#pragma once

#include <string>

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
  // The turn as the pad held it, and its text as filled in.
  double openedRotation_ = 0.0;
  std::string shownRotation_;
};

}  // namespace drelk
