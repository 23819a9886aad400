#pragma once

#include "platform/form.h"

namespace drelk {

// "过孔设置": edits one via through gViaDialogParams. The layer combos write
// the block's record at once; the four length texts go back for the via.
class ViaPropertiesDialog {
 public:
  ViaPropertiesDialog();
  void Run();
  Form& form() { return form_; }

 private:
  void Fill();
  void OnOk();
  void OnCancel();

  Form form_;
};

}  // namespace drelk
