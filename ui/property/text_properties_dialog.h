#pragma once

#include <string>

#include "platform/form.h"

namespace drelk {

// "字符设置": edits one free text through gTextDialogParams. Its handlers
// write the record at once and count the changes of the four number boxes,
// so the text learns which numbers the user touched.
class TextPropertiesDialog {
 public:
  TextPropertiesDialog();
  void Run();
  Form& form() { return form_; }

 private:
  void Fill();
  // A change of the number box with change counter `counter` (0-based).
  void OnNumberChanged(int counter, const char* box, double& target);
  void OnOk();
  void OnCancel();

  Form form_;
  std::string shownAngle_;  // the angle box as the fill left it
};

// Said at OK when the characters box is empty; the dialog stays open.
inline constexpr const char* kEmptyTextMessage = "字符不能为空字符！";

}  // namespace drelk
