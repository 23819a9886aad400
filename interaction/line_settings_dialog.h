#pragma once

#include <string>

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
  // Reads a box that needs a size; a text left as it was shown is taken as
  // it reads, so a value stored before stays editable around it.
  bool ReadSizeBox(const char* box, const std::string& shown, double& mil) const;

  Form form_;
  std::string shownWidth_;
  std::string shownDistance_;
};

}  // namespace drelk
