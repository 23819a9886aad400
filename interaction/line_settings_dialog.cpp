/*
 * Edits the line width, current layer and snapping in a modal form and stores them when the OK
 * button is pressed with two readable lengths. Run fills the boxes before it shows the form. The
 * filling also keeps the width and distance texts as the boxes show them, and ReadSizeBox compares
 * against these to tell an untouched box from an edited one. OnOk reads both lengths before it
 * stores the first setting, so a refused text changes nothing.
 */
#include "interaction/line_settings_dialog.h"

#include <array>
#include <cstdint>

#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "core/length_input.h"
#include "platform/modal_questions.h"

namespace drelk {
namespace {

constexpr std::array<const char*, 13> kSnapPresets = {
    "1mil", "5mil", "10mil", "20mil", "25mil", "50mil", "100mil",
    "0.025mm", "0.100mm", "0.250mm", "0.500mm", "1.000mm", "2.500mm",
};

constexpr char kGroup[] = "分组框1";

}  // namespace

LineSettingsDialog::LineSettingsDialog() : form_("LineSettingsDialog", FormKind::kModal, 302, 182) {
  form_.SetCaption("设置绘线属性");
  form_.AddControl(ControlKind::kGroupBox, kGroup, {7, 4, 288, 171});
  form_.AddControl(ControlKind::kLabel, "标签1", {13, 18, 40, 20}, "线宽：", kGroup);
  form_.AddControl(ControlKind::kEdit, "编辑框1", {74, 18, 150, 20}, {}, kGroup);
  form_.AddControl(ControlKind::kLabel, "标签2", {13, 48, 45, 20}, "当前层：", kGroup);
  form_.AddControl(ControlKind::kComboList, "组合框图层", {74, 48, 150, 20}, {}, kGroup);
  form_.AddControl(ControlKind::kLabel, "标签3", {12, 78, 55, 20}, "捕捉距离：", kGroup);
  form_.AddControl(ControlKind::kComboEdit, "组合框捕捉", {74, 78, 150, 20}, {}, kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框1", {12, 108, 83, 20}, "是否捕捉：", kGroup);
  form_.AddControl(ControlKind::kButton, "按钮确定", {51, 136, 48, 24}, "确定", kGroup);
  form_.AddControl(ControlKind::kButton, "按钮取消", {148, 136, 48, 24}, "取消", kGroup);
  // Enter takes the settings, as in any dialog.
  form_.SetDefaultButton("按钮确定");
  form_.OnClick("选择框1", [this] { OnSnapCheckClicked(); });
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
}

void LineSettingsDialog::Run() {
  OnCreated();
  form_.ShowModal();
}

// Appends to the two lists without clearing them, so it is meant to run once for a dialog object,
// and Run already calls it.
void LineSettingsDialog::OnCreated() {
  form_.SetText("编辑框1", FormatLengthText(gSettings.elementDefaults.lineWidth));
  // Read back from the box, so that the later comparison is with the text the box really holds.
  shownWidth_ = form_.Text("编辑框1");
  form_.SelectAllText("编辑框1");
  for (int layer = 1; layer <= kLayerCount; ++layer) {
    if (IsLayerEnabled(layer, 0)) form_.AddItem("组合框图层", LayerName(layer), layer);
  }
  // Disabled layers are not listed, so an item's position is not its layer number: with layer 2
  // disabled, layer 3 is the second item. The layer is therefore found through the item data.
  // kNoItem remains when the current layer is itself disabled.
  int current = kNoItem;
  for (int i = 0; i < form_.ItemCount("组合框图层"); ++i) {
    if (form_.ItemData("组合框图层", i) == CurrentLayer()) {
      current = i;
      break;
    }
  }
  form_.SelectItem("组合框图层", current);
  form_.SetChecked("选择框1", gSettings.snap.enabled != 0);
  OnSnapCheckClicked();
  for (const char* preset : kSnapPresets) form_.AddItem("组合框捕捉", preset);
  form_.SetText("组合框捕捉", FormatLengthText(gSettings.snap.distance));
  shownDistance_ = form_.Text("组合框捕捉");
}

bool LineSettingsDialog::ReadSizeBox(const char* box, const std::string& shown, double& mil) const {
  const std::string text = form_.Text(box);
  // The comparison is exact: even an added blank sends the text to the stricter ReadLengthInput,
  // which can refuse it.
  if (text == shown) {
    mil = ParseLengthText(text);
    return true;
  }
  return ReadLengthInput(text, LengthKind::kSize, mil);
}

void LineSettingsDialog::OnSnapCheckClicked() { form_.SetEnabled("组合框捕捉", form_.IsChecked("选择框1")); }

void LineSettingsDialog::OnOk() {
  // A text that is no length would store a width or distance nobody asked
  // for, and one of nothing a track nobody can click or a snap that catches
  // nothing: nothing is stored and the window stays open.
  double width = 0.0;
  double distance = 0.0;
  // The distance is checked even while snapping is off, so a bad text in the disabled box also
  // keeps the window open.
  if (!ReadSizeBox("编辑框1", shownWidth_, width) || !ReadSizeBox("组合框捕捉", shownDistance_, distance)) {
    ShowBadNumberMessage();
    return;
  }
  gSettings.elementDefaults.lineWidth = width;
  gSettings.snap.distance = distance;
  gSettings.snap.enabled = form_.IsChecked("选择框1") ? 1 : 0;
  const int selected = form_.SelectedItem("组合框图层");
  // With no item selected, as when the current layer was not listed, the current layer stays as it
  // is.
  if (selected != kNoItem) SetCurrentLayer(static_cast<int>(form_.ItemData("组合框图层", selected)), false);
  form_.Close();
}

void LineSettingsDialog::OnCancel() { form_.Close(); }

}  // namespace drelk
