#pragma once

#include "platform/form.h"

namespace drelk {

// The two parameters of an edit operation ("插入元素", "元素偏移", "倒圆角"),
// written straight into gSettings.editOperations. Reads gEditOperationName,
// sets gEditOperationAccepted.
class EditOperationDialog {
 public:
  EditOperationDialog();
  // Shows the window modally; returns once it has closed.
  void Run();

  void OnCreated();
  void OnConfirm();
  void OnCancel();
  void OnEditFocus1() { form_.SelectAllText("编辑框1"); }
  void OnEditFocus2() { form_.SelectAllText("编辑框2"); }

  Form& form() { return form_; }

 private:
  // A whole-number box with up-down arrows.
  void MakeWholeNumberBox(const char* edit, const char* arrows, int value);

  Form form_;
};

}  // namespace drelk
