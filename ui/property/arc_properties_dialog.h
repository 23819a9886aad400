#pragma once

#include "platform/form.h"

namespace drelk {

// "圆弧设置": edits one arc through gArcDialogParams. OK leaves texts only,
// the two angles brought into range first; the arc converts them.
class ArcPropertiesDialog {
 public:
  ArcPropertiesDialog();
  void Run();
  Form& form() { return form_; }

 private:
  void Fill();
  void OnOk();
  void OnCancel();
  void NormaliseAngles();

  Form form_;
};

}  // namespace drelk
