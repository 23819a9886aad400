#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace drelk {

// The mode, the preselected net name and the answer of the net settings window.
// Mode 1 picks the current net, 2 adds nets, 3 renames one (4: delete caption).
extern std::int32_t gNetDialogMode;
extern std::string gNetDialogName;
// 0 nothing done; 1 a net was picked, 2 nets were added, 3 a net was renamed.
extern std::int32_t gNetDialogResult;

// "网络设置": the net table with "No Net" first; every action applies at once,
// the window closes with its close box.
class NetSettingsDialog {
 public:
  NetSettingsDialog();

  Form& form() { return form_; }
  void OnCreated();
  void OnAdd();
  void OnListEvent();
  void OnDelete();
  void OnClear();

 private:
  bool ListHasText(const std::string& text) const;
  // A rename to another net's name is refused: the user is told why.
  void SayNameTaken(const std::string& typed);
  // "No Net" is refused as a name in both modes, with a word.
  void SayNoNetRefused();
  // The board's elements of removed nets take no net, and the caller's list
  // is refilled.
  void ForgetRemovedNets(const std::vector<std::int32_t>& ids);
  // The board shows the changed names at once and counts as changed.
  void ShowChangedNets();

  Form form_;
  bool filling_ = false;
};

// Shows the window modally for `mode` and returns gNetDialogResult.
int ShowNetSettingsDialogWindow(int mode, const std::string& netName);

}  // namespace drelk
