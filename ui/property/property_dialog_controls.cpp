/*
 * Gives the property dialogs their common parts: a small frame, filled layer and net combos, and
 * checks that refuse a bad entry. The functions keep no state of their own; they work on the form
 * passed in and find controls by name. A refusal shows its message, then focuses the box and
 * selects its text, and the check returns false so that the caller can leave its window open.
 */
#include "ui/property/property_dialog_controls.h"

#include <vector>

#include "core/binary_record.h"
#include "core/board_file_decimals.h"
#include "core/board_file_holds.h"
#include "core/layer_table.h"
#include "core/length_input.h"
#include "core/length_text_changed.h"
#include "core/net_table.h"
#include "core/storable_text.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"

namespace drelk {

void AddSmallDialogFrame(Form& form) {
  form.AddControl(ControlKind::kGroupBox, "分组框1", {10, 10, 208, 320}, "属性");
  form.AddControl(ControlKind::kButton, "按钮确定", {20, 335, 72, 32}, "确定");
  form.AddControl(ControlKind::kButton, "按钮取消", {137, 335, 72, 32}, "取消");
  form.SetDefaultButton("按钮确定");
}

void FillLayerCombo(Form& form, const std::string& combo, int lastLayer, std::int32_t layer) {
  form.ClearItems(combo);
  for (int n = 1; n <= lastLayer; ++n) {
    // The number goes along as item data because positions shift when a layer is left out: with
    // layer 2 not enabled, layer 3 stands at position 1.
    if (IsLayerEnabled(n, 0) == 1) form.AddItem(combo, LayerName(n), n);
  }
  // Stays kNoItem when the element's layer is not listed. SelectedItemData then returns its
  // fallback, so a caller passing the current layer keeps it.
  int selected = kNoItem;
  for (int i = 0; i < form.ItemCount(combo); ++i) {
    if (form.ItemData(combo, i) == layer) {
      selected = i;
      break;
    }
  }
  form.SelectItem(combo, selected);
}

void FillNetComboBox(std::int32_t net, Form& form, const std::string& combo) {
  std::vector<NetEntry> nets;
  gNetTable.CopyEntries(nets);
  form.ClearItems(combo);
  form.AddItem(combo, "No Net", 0);
  int selected = 0;
  for (std::size_t k = 0; k < nets.size(); ++k) {
    form.AddItem(combo, nets[k].name, nets[k].id);
    // One more than the index in the table, since "No Net" takes position 0: the net at k = 2 is
    // item 3.
    if (nets[k].id == net) selected = static_cast<int>(k) + 1;
  }
  form.SelectItem(combo, selected);
}

std::int32_t SelectedItemData(const Form& form, const std::string& combo, std::int32_t fallback) {
  const int selected = form.SelectedItem(combo);
  if (selected == kNoItem) return fallback;
  return static_cast<std::int32_t>(form.ItemData(combo, selected));
}

void SelectPosition(Form& form, const std::string& combo, int index) {
  // With three items, -1 and 3 both clear the selection, so an unknown stored code is not shown as
  // some other choice.
  form.SelectItem(combo, index >= 0 && index < form.ItemCount(combo) ? index : kNoItem);
}

void SelectAllOnFocus(Form& form, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const std::string box = name;
    // The name is copied into the handler because the loop's string is gone by the time it runs.
    // The form is held by reference and has to stay in place as long as its handlers.
    form.OnFocus(box, [&form, box] { form.SelectAllText(box); });
  }
}

std::string SetAndReadBack(Form& form, const std::string& name, const std::string& text) {
  form.SetText(name, text);
  return form.Text(name);
}

bool CheckLengthText(Form& form, const std::string& box, const std::string& text, LengthKind kind) {
  // The number read is dropped; only whether the text can be read counts here.
  double mil = 0.0;
  if (ReadLengthInput(text, kind, mil)) return true;
  RefuseBox(form, box);
  return false;
}

void RefuseBox(Form& form, const std::string& box) {
  // The message comes first, so that the focus set afterwards stays on the box when the message is
  // closed.
  ShowBadNumberMessage();
  form.FocusControl(box);
  form.SelectAllText(box);
}

bool CheckStorableText(Form& form, const std::string& box, const std::string& text, std::string_view what) {
  if (IsStorableText(text)) return true;
  ShowMessage(UnstorableTextMessage(what, text), "信息：", kMbOk);
  form.FocusControl(box);
  form.SelectAllText(box);
  return false;
}

bool CheckChangedLengths(Form& form, const std::vector<LengthBox>& boxes, const std::vector<std::string>& shown) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    std::string text = form.Text(boxes[i].name);
    std::string edited = text;
    // A box without a shown text counts as changed and is checked. The size test also keeps
    // shown[i] within range.
    const bool changed = i >= shown.size() || LengthTextChanged(shown[i], edited) != 0;
    if (changed && !CheckLengthText(form, boxes[i].name, text, boxes[i].kind)) return false;
  }
  return true;
}

void RefuseBeyondBoardFile(Form& form, const std::string& box) {
  ShowMessage(std::string("修改后的图元将") + kBeyondBoardFileText + "，请重新输入。", "提示",
              kMbOk | kMbIconInformation);
  form.FocusControl(box);
  form.SelectAllText(box);
}

std::string FirstEditedBox(const Form& form, const std::vector<std::string>& boxes,
                           const std::vector<std::string>& shown) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Compares the texts exactly, unlike CheckChangedLengths, and passes over a box that has no
    // shown text.
    if (i < shown.size() && form.Text(boxes[i]) != shown[i]) return boxes[i];
  }
  // An empty list gives an empty name, so front() is not called on it.
  return boxes.empty() ? std::string() : boxes.front();
}

// Judges the number read from the text, so the rounding to the shown decimals is part of what is
// tested.
bool AngleTextKept(const std::string& text) { return RecordKeepsValue(PlainNumber(text)); }

// OK reads the box back: a turn the board file keeps must read back kept.
std::string FormatAngleText(double degrees) { return FormatKeptDecimals(degrees, 3); }

double PlainNumber(const std::string& text) { return ParseLeadingNumber(text); }

std::string PlainNumberText(double value) { return FormatDouble13(value); }

}  // namespace drelk
