/*
 * Lets the user edit a via's diameter, hole, layer span, net, selection and centre through
 * gViaDialogParams. The fill writes four lengths into boxes and remembers the shown texts; OK
 * checks the changed ones and hands back the final texts without turning them into numbers here.
 * The layer combos write to the block as soon as the user chooses, net and selection at OK. Cancel
 * blanks both sets of texts and clears accepted.
 */
#include "ui/property/via_properties_dialog.h"

#include <array>
#include <string>

#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

namespace {

constexpr char kGroup[] = "分组框1";
// Size, hole, X, Y: the order of the block's texts.
constexpr std::array<const char*, 4> kLengthBoxes = {"编辑框尺寸", "编辑框孔径", "编辑框X", "编辑框Y"};

}  // namespace

ViaPropertiesDialog::ViaPropertiesDialog()
    : form_("ViaPropertiesDialog", FormKind::kModal, 235 - kDialogFrameWidth, 410 - kDialogFrameHeight) {
  form_.SetCaption("过孔设置");
  AddSmallDialogFrame(form_);
  LabelNames labels;
  LabelledRows rows(form_, labels, kGroup, {13, 56, 70, 128});
  rows.Add(25, "尺寸：", ControlKind::kEdit, "编辑框尺寸");
  rows.Add(55, "孔径：", ControlKind::kEdit, "编辑框孔径");
  rows.Add(85, "起始层：", ControlKind::kComboList, "组合框起层");
  rows.Add(115, "结束层：", ControlKind::kComboList, "组合框终层");
  rows.Add(145, "网络：", ControlKind::kComboList, "组合框网络");
  rows.Add(175, "坐标X：", ControlKind::kEdit, "编辑框X");
  rows.Add(205, "坐标Y：", ControlKind::kEdit, "编辑框Y");
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {14, 247, 60, 20}, "锁定：", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {14, 277, 60, 20}, "选择：", kGroup);
  SelectAllOnFocus(form_, {"编辑框尺寸", "编辑框孔径", "编辑框X", "编辑框Y"});
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
}

void ViaPropertiesDialog::Run() {
  // The fill comes before the combo handlers are bound, so that it cannot store a layer through
  // them.
  Fill();
  // Refers into a global object, so the lambdas may name it while capturing only this, and it
  // outlives the form.
  ViaRecord& via = gViaDialogParams.geometry;
  form_.OnSelectionChanged("组合框起层",
                           [this] { via.startLayer = SelectedItemData(form_, "组合框起层", via.startLayer); });
  form_.OnSelectionChanged("组合框终层",
                           [this] { via.endLayer = SelectedItemData(form_, "组合框终层", via.endLayer); });
  form_.ShowModal();
}

void ViaPropertiesDialog::Fill() {
  ViaDialogParams& params = gViaDialogParams;
  params.shownTexts.resize(kLengthBoxes.size());
  params.editedTexts.resize(kLengthBoxes.size());
  const Point centre = OffsetFromDrawingOrigin(params.centre);
  // Same order as kLengthBoxes; the centre is shown relative to the drawing origin, while
  // params.centre itself is not changed.
  const std::array<double, 4> values = {params.geometry.diameter, params.geometry.holeSize, centre.x, centre.y};
  for (std::size_t i = 0; i < kLengthBoxes.size(); ++i) {
    params.shownTexts[i] = SetAndReadBack(form_, kLengthBoxes[i], FormatLengthText(values[i]));
  }
  form_.SetChecked("选择框选择", params.selected != 0);
  // Both ends of the via are offered copper layers only, unlike the layer combos of texts and
  // tracks.
  FillLayerCombo(form_, "组合框起层", kLastCopperLayer, params.geometry.startLayer);
  FillLayerCombo(form_, "组合框终层", kLastCopperLayer, params.geometry.endLayer);
  FillNetComboBox(params.net, form_, "组合框网络");
}

void ViaPropertiesDialog::OnOk() {
  ViaDialogParams& params = gViaDialogParams;
  const ViaDialogParams before = params;
  if (!CheckChangedLengths(form_,
                           {{"编辑框尺寸", LengthKind::kSize},
                            {"编辑框孔径", LengthKind::kSizeOrNone},
                            {"编辑框X", LengthKind::kCoordinate},
                            {"编辑框Y", LengthKind::kCoordinate}},
                           params.shownTexts))
    return;
  params.accepted = 1;
  // Has to precede the board file check: the geometry still holds the old diameter and hole, and
  // the new lengths exist in the block only as these texts.
  for (std::size_t i = 0; i < kLengthBoxes.size(); ++i) params.editedTexts[i] = form_.Text(kLengthBoxes[i]);
  params.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  params.net = SelectedItemData(form_, "组合框网络", params.net);
  if (!DialogValuesStayInBoardFile()) {
    RefuseBeyondBoardFile(form_,
                          FirstEditedBox(form_, {kLengthBoxes.begin(), kLengthBoxes.end()}, params.shownTexts));
    // Withdraws accepted and the edited texts, while the boxes keep what was typed for another
    // try.
    params = before;
    return;
  }
  form_.Close();
}

void ViaPropertiesDialog::OnCancel() {
  // The lists are blanked but keep four entries, so indexes 0 to 3 stay valid and each shown text
  // equals its edited one: no length reads as changed. Layers already chosen are not put back.
  gViaDialogParams.shownTexts.assign(kLengthBoxes.size(), std::string());
  gViaDialogParams.editedTexts.assign(kLengthBoxes.size(), std::string());
  gViaDialogParams.accepted = 0;
  form_.Close();
}

}  // namespace drelk
