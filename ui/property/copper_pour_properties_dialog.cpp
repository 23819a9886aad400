/*
 * Lets the user edit one copper pour in a modal window, working on the shared block
 * gCopperPourDialogParams, which has to hold the pour before Run is called. Run copies the block
 * into the boxes, then binds the mode and layer combos, whose choices go into the block at once.
 * Width, spacing, net and selection wait for OK, which checks both lengths before it stores
 * anything. OK leaves accepted at 1, Cancel at 0.
 */
#include "ui/property/copper_pour_properties_dialog.h"

#include <string>

#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

namespace {
constexpr char kGroup[] = "分组框1";
constexpr int kPourTextCount = 2;
}  // namespace

CopperPourPropertiesDialog::CopperPourPropertiesDialog()
    : form_("CopperPourPropertiesDialog", FormKind::kModal, 235 - kDialogFrameWidth, 410 - kDialogFrameHeight) {
  form_.SetCaption("大铜皮设置");
  // Has to come before the rows and the click handlers: it creates the group box the rows are
  // placed in and the two buttons bound below.
  AddSmallDialogFrame(form_);
  LabelNames labels;
  LabelledRows rows(form_, labels, kGroup, {13, 56, 70, 128});
  rows.Add(25, "线宽：", ControlKind::kEdit, "编辑框线宽");
  rows.Add(52, "线距：", ControlKind::kEdit, "编辑框线距");
  rows.Add(78, "模式：", ControlKind::kComboList, "组合框模式");
  rows.Add(104, "图层：", ControlKind::kComboList, "组合框图层");
  rows.Add(130, "网络：", ControlKind::kComboList, "组合框网络");
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {14, 270, 60, 20}, "锁定：", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {126, 270, 60, 20}, "选择：", kGroup);
  // The position in this list is the number stored as fillMode, so a new order would change the
  // meaning of stored pours.
  for (const char* mode : {"90度横竖填充", "横向填充", "竖向填充", "无填充"}) form_.AddItem("组合框模式", mode);
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
}

void CopperPourPropertiesDialog::Run() {
  Fill();
  CopperPourDialogParams& params = gCopperPourDialogParams;
  // Bound after Fill, so that setting the combos from the block does not write back into it.
  form_.OnSelectionChanged("组合框模式", [this] {
    const int position = form_.SelectedItem("组合框模式");
    if (position != kNoItem) params.pour.fillMode = position;
  });
  form_.OnSelectionChanged("组合框图层",
                           [this] { params.layer = SelectedItemData(form_, "组合框图层", params.layer); });
  form_.ShowModal();
}

void CopperPourPropertiesDialog::Fill() {
  CopperPourDialogParams& params = gCopperPourDialogParams;
  // Entry 0 is the width and entry 1 the spacing, here, in OnOk and in CheckStoredLengths.
  params.shownTexts.resize(kPourTextCount);
  params.editedTexts.resize(kPourTextCount);
  params.shownTexts[0] = SetAndReadBack(form_, "编辑框线宽", FormatLengthText(params.pour.trackWidth));
  params.shownTexts[1] = SetAndReadBack(form_, "编辑框线距", FormatLengthText(params.pour.hatchSpacing));
  form_.SetChecked("选择框选择", params.selected != 0);
  FillLayerCombo(form_, "组合框图层", 34, params.layer);
  FillNetComboBox(params.net, form_, "组合框网络");
  SelectPosition(form_, "组合框模式", params.pour.fillMode);
}

void CopperPourPropertiesDialog::OnOk() {
  CopperPourDialogParams& params = gCopperPourDialogParams;
  // The order of the boxes has to match shownTexts. The typed texts are checked first, so
  // CheckStoredLengths parses a changed text only once it has proved to be a length.
  if (!CheckChangedLengths(form_, {{"编辑框线宽", LengthKind::kSize}, {"编辑框线距", LengthKind::kSize}},
                           params.shownTexts) ||
      !CheckStoredLengths())
    return;
  params.editedTexts[0] = form_.Text("编辑框线宽");
  params.editedTexts[1] = form_.Text("编辑框线距");
  params.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  params.accepted = 1;
  params.net = SelectedItemData(form_, "组合框网络", params.net);
  form_.Close();
}

double CopperPourPropertiesDialog::LengthTaken(const char* box, std::size_t shown, double current) const {
  const CopperPourDialogParams& params = gCopperPourDialogParams;
  std::string text = form_.Text(box);
  return LengthTextChanged(params.shownTexts[shown], text) != 0 ? ParseLengthText(text) : current;
}

bool CopperPourPropertiesDialog::CheckStoredLengths() {
  const CopperPourDialogParams& params = gCopperPourDialogParams;
  // Also untouched ones, from the defaults or a file: the accepted edit
  // rebuilds the hatch, which would then be lost, at once or when the board
  // file stores the spacing as nothing, or drawn with no width once the
  // board file stores the width as nothing.
  if (!HatchWidthSurvivesBoardFile(LengthTaken("编辑框线宽", 0, params.pour.trackWidth))) {
    RefuseBox(form_, "编辑框线宽");
    return false;
  }
  if (!HatchSpacingSurvivesBoardFile(LengthTaken("编辑框线距", 1, params.pour.hatchSpacing))) {
    RefuseBox(form_, "编辑框线距");
    return false;
  }
  return true;
}

void CopperPourPropertiesDialog::OnCancel() {
  // Mode and layer choices are already in the block by now, so this flag is what marks them as not
  // accepted.
  gCopperPourDialogParams.accepted = 0;
  form_.Close();
}

}  // namespace drelk
