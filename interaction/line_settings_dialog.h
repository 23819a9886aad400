#pragma once

#include "platform/form.h"

namespace drelk {

// "设置绘线属性": width of new tracks and arcs, current layer, snap distance
// and snapping. Works on gSettings and the current layer directly.
class LineSettingsDialog {
 public:
  LineSettingsDialog();
  // Shows the window modally; returns once it has closed.
  void Run();

  void OnCreated();
  void OnSnapCheckClicked();
  void OnOk();
  void OnCancel();

  Form& form() { return form_; }

 private:
  Form form_;
};

}  // namespace drelk
