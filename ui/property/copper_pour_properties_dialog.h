#pragma once

#include <cstddef>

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
  // The length the accepted edit takes from the box: the typed one when its
  // text changed from shownTexts[shown], else the current one.
  double LengthTaken(const char* box, std::size_t shown, double current) const;
  // False, after telling the user, when the spacing lays no hatch or the
  // board file would store the width or the spacing as nothing.
  bool CheckStoredLengths();
  void OnCancel();

  Form form_;
};

}  // namespace drelk
