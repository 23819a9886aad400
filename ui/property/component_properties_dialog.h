#pragma once

#include "platform/form.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

struct TextRecord;

// "元件属性": edits one component through gComponentDialogParams on three
// pages: the component, its designator text and its comment text. OK compares
// the numbers itself and writes the changed ones into the block's records; it
// refuses an empty designator.
class ComponentPropertiesDialog {
 public:
  ComponentPropertiesDialog();
  void Run();
  Form& form() { return form_; }

 private:
  void BuildPropertiesPage();
  // The designator (page 1) or comment (page 2) page; `suffix` ends the names
  // of its controls, `layerCombo` is its layer combo.
  void BuildTextPage(int page, const char* group, const std::string& suffix, const std::string& layerCombo);
  void Fill();
  // The sizes, angle, position, mirror and font of a text page; its layer
  // combo is filled and selected with the others.
  void FillTextPage(const TextRecord& record, const std::string& suffix, std::size_t firstEntry);
  void OnPageSwitched();
  void OnOk();
  bool CheckLengths();
  // Stores the five numbers of a text page that the user changed.
  void TakeTextNumbers(TextRecord& record, const std::string& suffix, const std::string& angleBox,
                       std::size_t firstEntry);

  Form form_;
  LabelNames labels_;
};

}  // namespace drelk
