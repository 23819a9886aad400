/*
 * Lets the user edit a track's width, layer, net, selection and two end points through
 * gTrackDialogParams. The fill remembers the text each length box showed; OK compares it with the
 * present text and parses only the boxes that differ, so untouched numbers keep their stored
 * value. A layer choice is written at once, while net and selection wait for OK. If the result
 * does not fit the board file, OK restores the block and leaves the dialog open.
 */
#include "ui/property/track_properties_dialog.h"

#include <array>
#include <string>

#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

namespace {

constexpr char kGroup[] = "分组框1";
// Width, start X, start Y, end X, end Y: the order of the block's texts.
constexpr std::array<const char*, 5> kLengthBoxes = {"编辑框线宽", "编辑框起点X", "编辑框起点Y", "编辑框终点X",
                                                     "编辑框终点Y"};

}  // namespace

TrackPropertiesDialog::TrackPropertiesDialog()
    : form_("TrackPropertiesDialog", FormKind::kModal, 235 - kDialogFrameWidth, 410 - kDialogFrameHeight) {
  form_.SetCaption("线段");
  AddSmallDialogFrame(form_);
  LabelNames labels;
  LabelledRows rows(form_, labels, kGroup, {14, 44, 59, 128});
  rows.Add(35, "线宽：", ControlKind::kEdit, "编辑框线宽");
  rows.Add(65, "图层：", ControlKind::kComboList, "组合框图层");
  rows.Add(95, "网络：", ControlKind::kComboList, "组合框网络");
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {14, 125, 60, 20}, "锁定：", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {14, 155, 60, 20}, "选择：", kGroup);
  rows.Add(185, "起点X：", ControlKind::kEdit, "编辑框起点X");
  rows.Add(215, "起点Y：", ControlKind::kEdit, "编辑框起点Y");
  rows.Add(245, "终点X：", ControlKind::kEdit, "编辑框终点X");
  rows.Add(275, "终点Y：", ControlKind::kEdit, "编辑框终点Y");
  SelectAllOnFocus(form_, {"编辑框线宽", "编辑框起点X", "编辑框起点Y", "编辑框终点X", "编辑框终点Y"});
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
}

void TrackPropertiesDialog::Run() {
  Fill();
  // Bound after the fill: only the user's choice stores a layer.
  form_.OnSelectionChanged("组合框图层", [this] {
    gTrackDialogParams.layer = SelectedItemData(form_, "组合框图层", gTrackDialogParams.layer);
  });
  form_.ShowModal();
}

void TrackPropertiesDialog::Fill() {
  TrackDialogParams& params = gTrackDialogParams;
  // Both lists need one entry per length box before they are indexed here and in OnOk.
  params.shownTexts.resize(kLengthBoxes.size());
  params.editedTexts.resize(kLengthBoxes.size());
  const Point start = OffsetFromDrawingOrigin(params.start);
  const Point end = OffsetFromDrawingOrigin(params.end);
  // Same order as kLengthBoxes, since one index pairs the value, its box and its shown text.
  const std::array<double, 5> values = {params.width, start.x, start.y, end.x, end.y};
  for (std::size_t i = 0; i < kLengthBoxes.size(); ++i) {
    params.shownTexts[i] = SetAndReadBack(form_, kLengthBoxes[i], FormatLengthText(values[i]));
  }
  form_.SetChecked("选择框选择", params.selected != 0);
  FillLayerCombo(form_, "组合框图层", 34, params.layer);
  FillNetComboBox(params.net, form_, "组合框网络");
}

void TrackPropertiesDialog::OnOk() {
  TrackDialogParams& params = gTrackDialogParams;
  const TrackDialogParams before = params;
  if (!CheckChangedLengths(form_,
                           {{"编辑框线宽", LengthKind::kSize},
                            {"编辑框起点X", LengthKind::kCoordinate},
                            {"编辑框起点Y", LengthKind::kCoordinate},
                            {"编辑框终点X", LengthKind::kCoordinate},
                            {"编辑框终点Y", LengthKind::kCoordinate}},
                           params.shownTexts))
    return;
  // Every box's text is stored, changed or not, so shownTexts and editedTexts can be compared
  // entry by entry.
  for (std::size_t i = 0; i < kLengthBoxes.size(); ++i) params.editedTexts[i] = form_.Text(kLengthBoxes[i]);
  // Must follow the order of kLengthBoxes. If only start X is edited, index 1 alone differs and
  // only params.start.x is written: it then holds an offset from the drawing origin, while start.y
  // keeps the value it came with.
  std::array<double*, 5> targets = {&params.width, &params.start.x, &params.start.y, &params.end.x, &params.end.y};
  for (std::size_t i = 0; i < kLengthBoxes.size(); ++i) {
    // The comparison gets a copy, so the text stored in the block stays exactly as typed.
    std::string edited = params.editedTexts[i];
    if (LengthTextChanged(params.shownTexts[i], edited)) *targets[i] = ParseLengthText(form_.Text(kLengthBoxes[i]));
  }
  params.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  params.accepted = 1;
  params.net = SelectedItemData(form_, "组合框网络", params.net);
  // The check can only look at the global block, which is why the values go in first.
  if (!DialogValuesStayInBoardFile()) {
    RefuseBeyondBoardFile(form_,
                          FirstEditedBox(form_, {kLengthBoxes.begin(), kLengthBoxes.end()}, params.shownTexts));
    // Puts back numbers, texts, net, selection and accepted together. A layer picked earlier
    // survives, because the copy was made after it was stored.
    params = before;
    return;
  }
  form_.Close();
}

// A layer chosen before Cancel remains in the block, so the block's values count only when
// accepted is set.
void TrackPropertiesDialog::OnCancel() {
  gTrackDialogParams.accepted = 0;
  form_.Close();
}

}  // namespace drelk
