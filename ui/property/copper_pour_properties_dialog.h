#pragma once

#include "platform/form.h"

namespace drelk {

// "大铜皮设置": edits one copper pour through gCopperPourDialogParams: its
// track width, hatch spacing, fill mode, layer, net and selection.
class CopperPourPropertiesDialog {
 public:
  CopperPourPropertiesDialog();
  void Run();
  Form& form() { return form_; }

 private:
  void Fill();
  void OnOk();
  // False, after telling the user, when the spacing lays no hatch.
  bool CheckHatchSpacing();
  void OnCancel();

  Form form_;
};

}  // namespace drelk
