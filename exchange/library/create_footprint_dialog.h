#pragma once
// "创建元件封装": one edit box asking either the name of a footprint about
// to be added (mode "封装") or a cursor step (mode "移动步长"). The answer
// stays in the globals below after the window has closed.

#include <cstdint>
#include <string>

#include "platform/form.h"

namespace drelk {

inline constexpr const char* kFootprintNameMode = "封装";
inline constexpr const char* kCursorStepMode = "移动步长";

// The name offered after `last` was accepted: the next of its series, one the
// library's name field holds whole; "COMPONENT_1" after none.
std::string FootprintNameSuggestion(const std::string& last);
// What the dialog says of a footprint name longer than the library stores.
std::string FootprintNameTooLongMessage(const std::string& name);

extern std::string gCreateFootprintDialogMode;
// The footprint name accepted last; kept between uses so suggestions count up.
extern std::string gCreateFootprintDialogName;
// 1 after OK, 0 otherwise (also after the close box).
extern std::int32_t gCreateFootprintDialogAccepted;

class CreateFootprintDialog {
 public:
  CreateFootprintDialog();
  // Fills the texts by mode and shows the window modally.
  void Run();

  void OnCreated();
  void OnEditFocus();
  void OnOkClick();
  void OnCancelClick();

  Form& form() { return form_; }

 private:
  Form form_;
};

}  // namespace drelk
