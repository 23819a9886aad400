#pragma once

#include <string>

#include "platform/form.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

struct TextRecord;

// The controls of the designator page or the comment page.
struct TextPageControls {
  int page;
  const char* group;
  const char* characters;
  const char* height;
  const char* width;
  const char* font;
  const char* layer;
  const char* net;
  const char* angle;
  const char* x;
  const char* y;
  const char* shown;
  const char* mirror;
};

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
  // The designator (page 1) or comment (page 2) page.
  void BuildTextPage(const TextPageControls& controls);
  void Fill();
  // The sizes, angle, position, mirror and font of a text page; its layer
  // combo is filled and selected with the others.
  void FillTextPage(const TextRecord& record, const TextPageControls& controls, std::size_t firstEntry);
  void OnPageSwitched();
  void OnOk();
  bool CheckStoredTexts();
  bool CheckLengths();
  // The box to put the focus on when the values would carry the component
  // beyond the board file, and the refusal itself on that box's page.
  std::string BoxCarryingBeyond() const;
  void RefuseBeyondBoardFile(const std::string& box);
  // Stores the five numbers of a text page that the user changed.
  void TakeTextNumbers(TextRecord& record, const TextPageControls& controls, std::size_t firstEntry);

  Form form_;
  LabelNames labels_;
};

}  // namespace drelk
