#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/length_input.h"
#include "platform/form.h"

// What the seven element property dialogs share: their frame, the layer and
// net combos, select-all on focus and the texts of lengths and angles.
namespace drelk {

// The window sizes of the designs include the frame; a form is sized by its
// client area.
constexpr std::int32_t kDialogFrameWidth = 8;
constexpr std::int32_t kDialogFrameHeight = 34;

// Labels get numbered names ("标签1", "标签2", ...) in the order they are added.
class LabelNames {
 public:
  std::string Next() { return "标签" + std::to_string(++count_); }

 private:
  int count_ = 0;
};

// A column of rows in one group box, each a numbered label with its control
// beside it, both 20 high.
class LabelledRows {
 public:
  struct Columns {
    std::int32_t labelLeft = 0;
    std::int32_t labelWidth = 0;
    std::int32_t controlLeft = 0;
    std::int32_t controlWidth = 0;
  };
  LabelledRows(Form& form, LabelNames& labels, std::string group, Columns columns)
      : form_(form), labels_(labels), group_(std::move(group)), columns_(columns) {}

  void Add(std::int32_t top, const std::string& label, ControlKind kind, const std::string& control) {
    Add(top, label, kind, control, columns_.controlWidth);
  }
  void Add(std::int32_t top, const std::string& label, ControlKind kind, const std::string& control,
           std::int32_t controlWidth) {
    form_.AddControl(ControlKind::kLabel, labels_.Next(), {columns_.labelLeft, top, columns_.labelWidth, 20}, label,
                     group_);
    form_.AddControl(kind, control, {columns_.controlLeft, top, controlWidth, 20}, {}, group_);
  }

 private:
  Form& form_;
  LabelNames& labels_;
  std::string group_;
  Columns columns_;
};

// The group box "分组框1" "属性" with the OK and Cancel buttons below it, as
// the track, arc, text, via and pour dialogs have them.
void AddSmallDialogFrame(Form& form);

// Layers 1..lastLayer that are in use, each with its number as item data; the
// first item of `layer` is selected, none when it is missing.
void FillLayerCombo(Form& form, const std::string& combo, int lastLayer, std::int32_t layer);
// "No Net" (data 0) and every net of the table in order, the item of `net`
// selected (the last one when ids repeat), "No Net" when none matches.
void FillNetComboBox(std::int32_t net, Form& form, const std::string& combo);
// Item data of the selected item; `fallback` when nothing is selected.
std::int32_t SelectedItemData(const Form& form, const std::string& combo, std::int32_t fallback);
// Selects the combo's item at position `index`; none when out of range.
void SelectPosition(Form& form, const std::string& combo, int index);

// Focusing any of these edit boxes selects its whole text, so typing replaces it.
void SelectAllOnFocus(Form& form, std::initializer_list<const char*> names);
// Sets the box's text and returns it as read back from the box.
std::string SetAndReadBack(Form& form, const std::string& name, const std::string& text);

struct LengthBox {
  const char* name;
  LengthKind kind;
};
// True when `text` (typed into `box`) is a length of that kind
// (ReadLengthInput). Otherwise tells the user "输入的数值不正确！", puts the focus on the box
// with its text selected and returns false: the caller keeps its window open.
bool CheckLengthText(Form& form, const std::string& box, const std::string& text, LengthKind kind);
// Tells the user "输入的数值不正确！" and puts the focus on the box with its
// text selected, for a number its dialog cannot take.
void RefuseBox(Form& form, const std::string& box);
// CheckLengthText for each box whose text differs from its shown text
// (shown[i] belongs to boxes[i]); an untouched box is never refused, so a value
// stored before stays editable around it.
bool CheckChangedLengths(Form& form, const std::vector<LengthBox>& boxes, const std::vector<std::string>& shown);

// True when `text` (typed into `box`, labelled `what` in the message) comes
// back from the board file as typed. Otherwise tells the user which
// characters cannot be stored, puts the focus on the box with its text
// selected and returns false: the caller keeps its window open.
bool CheckStorableText(Form& form, const std::string& box, const std::string& text, std::string_view what);

// Tells the user that the values typed would carry the element beyond what
// the board file keeps (DialogValuesStayInBoardFile said no) and puts the
// focus on `box` with its text selected; the caller puts its block back and
// keeps its window open.
void RefuseBeyondBoardFile(Form& form, const std::string& box);
// The first of the boxes whose text is not the one shown (shown[i] belongs to
// boxes[i]); the first box when every one shows its text still.
std::string FirstEditedBox(const Form& form, const std::vector<std::string>& boxes,
                           const std::vector<std::string>& shown);
// Whether a typed angle is one the board file keeps as typed.
bool AngleTextKept(const std::string& text);

// An angle as shown: exactly 3 decimals (90 -> "90.000").
std::string FormatAngleText(double degrees);
// The turn an angle box leaves at 确定: the number its text holds, but the
// turn `held` it was filled from while it still shows `shown` and those three
// decimals lie past what the board file keeps, so that 确定 with nothing
// changed never carries an element at the file's edge beyond it.
double AngleLeft(const std::string& text, const std::string& shown, double held);
// A typed number without unit: its leading decimal number, 0 when none.
double PlainNumber(const std::string& text);
// A computed number as text: up to 13 significant digits, no trailing zeros.
std::string PlainNumberText(double value);

}  // namespace drelk
