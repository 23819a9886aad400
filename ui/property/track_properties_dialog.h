#pragma once

#include "platform/form.h"

namespace drelk {

// "线段": edits one track through gTrackDialogParams. OK turns the changed
// length texts into numbers (coordinates relative to the drawing origin).
class TrackPropertiesDialog {
 public:
  TrackPropertiesDialog();
  // Fills the window from the block and shows it modally.
  void Run();
  Form& form() { return form_; }

 private:
  void Fill();
  void OnOk();
  void OnCancel();

  Form form_;
};

}  // namespace drelk
