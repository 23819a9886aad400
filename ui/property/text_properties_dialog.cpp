/*
 * Lets the user edit one text's characters, sizes, font, layer, net, angle and position through
 * gTextDialogParams. The constructor builds the controls and binds handlers that write to the
 * block while the user types; Run then fills the boxes and shows the form modally. OK checks the
 * input, stores the remaining values and closes, or restores the block and stays open if the
 * values do not fit the board file. Change counters separate the fill's own writes from the
 * user's, so an untouched number is never parsed back from its displayed text.
 */
#include "ui/property/text_properties_dialog.h"

#include <array>
#include <string>

#include "core/length_text.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "elements/composite/stroke_fonts.h"
#include "platform/modal_questions.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

namespace {
constexpr char kGroup[] = "分组框1";
}  // namespace

TextPropertiesDialog::TextPropertiesDialog()
    : form_("TextPropertiesDialog", FormKind::kModal, 235 - kDialogFrameWidth, 410 - kDialogFrameHeight) {
  form_.SetCaption("字符设置");
  // The group box and the OK and Cancel buttons named below are not added in this constructor, so
  // this call has to supply them before the rows and click handlers refer to them.
  AddSmallDialogFrame(form_);
  LabelNames labels;
  LabelledRows rows(form_, labels, kGroup, {13, 56, 70, 128});
  rows.Add(25, "字符：", ControlKind::kEdit, "编辑框字符");
  rows.Add(52, "高度：", ControlKind::kEdit, "编辑框高");
  rows.Add(79, "宽度：", ControlKind::kEdit, "编辑框宽");
  rows.Add(104, "字体：", ControlKind::kComboList, "组合框字体");
  rows.Add(130, "图层：", ControlKind::kComboList, "组合框图层");
  rows.Add(155, "网络：", ControlKind::kComboList, "组合框网络");
  rows.Add(184, "旋转角度：", ControlKind::kEdit, "编辑框角度");
  rows.Add(212, "坐标X：", ControlKind::kEdit, "编辑框X");
  rows.Add(241, "坐标Y：", ControlKind::kEdit, "编辑框Y");
  form_.AddControl(ControlKind::kCheckBox, "选择框锁定", {14, 270, 60, 20}, "锁定：", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框镜像", {120, 270, 60, 20}, "镜像：", kGroup);
  form_.AddControl(ControlKind::kCheckBox, "选择框选择", {14, 294, 60, 20}, "选择：", kGroup);
  for (const char* font : {"Default", "Sans Serif", "Serif"}) form_.AddItem("组合框字体", font);
  SelectAllOnFocus(form_, {"编辑框字符", "编辑框高", "编辑框宽", "编辑框角度", "编辑框X", "编辑框Y"});

  // The fill sets each box once, which counts one change.
  TextDialogParams& params = gTextDialogParams;
  form_.OnTextChanged("编辑框字符", [this] { params.text.text = form_.Text("编辑框字符"); });
  // Counters are 0 width, 1 height, 2 X and 3 Y; the array in OnOk relies on the same order. These
  // handlers must be bound before Run fills the boxes, or the user's first change would be taken
  // for the fill's. The counters must also be zero when the dialog opens, as nothing here resets
  // them.
  form_.OnTextChanged("编辑框宽", [this] { OnNumberChanged(0, "编辑框宽", params.text.strokeWidth); });
  form_.OnTextChanged("编辑框高", [this] { OnNumberChanged(1, "编辑框高", params.text.height); });
  form_.OnTextChanged("编辑框X", [this] { OnNumberChanged(2, "编辑框X", params.position.x); });
  form_.OnTextChanged("编辑框Y", [this] { OnNumberChanged(3, "编辑框Y", params.position.y); });
  form_.OnClick("按钮确定", [this] { OnOk(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
}

void TextPropertiesDialog::Run() {
  Fill();
  // Bound after the fill, so that filling the combo cannot store a layer.
  form_.OnSelectionChanged("组合框图层", [this] {
    TextRecord& record = gTextDialogParams.text;
    record.layer = SelectedItemData(form_, "组合框图层", record.layer);
  });
  form_.ShowModal();
}

void TextPropertiesDialog::Fill() {
  TextDialogParams& params = gTextDialogParams;
  // The handlers write the block while the boxes are set.
  const TextRecord record = params.text;
  // The boxes show offsets from the drawing origin, but params.position is not converted. After an
  // edit a touched axis therefore holds the typed offset and an untouched one the value it came
  // with; the counters tell them apart.
  const Point position = OffsetFromDrawingOrigin(params.position);
  form_.SetText("编辑框宽", FormatLengthText(record.strokeWidth));
  form_.SetText("编辑框高", FormatLengthText(record.height));
  form_.SetText("编辑框字符", record.text);
  form_.SetText("编辑框X", FormatLengthText(position.x));
  form_.SetText("编辑框Y", FormatLengthText(position.y));
  // Kept as the box returns it, because OK compares against the box's text and not against the
  // formatted string.
  shownAngle_ = SetAndReadBack(form_, "编辑框角度", FormatAngleText(record.rotation));
  form_.SetChecked("选择框选择", params.selected != 0);
  form_.SetChecked("选择框镜像", record.mirror != 0);
  FillLayerCombo(form_, "组合框图层", 34, record.layer);
  // Font kinds count from 1 and combo rows from 0: kind 3 selects row 2, "Serif". OnOk adds the 1
  // back.
  SelectPosition(form_, "组合框字体", record.fontKind - 1);
  FillNetComboBox(params.net, form_, "组合框网络");
}

// The fill raises the count to 1 and leaves target alone; the user's first change makes it 2 and
// parses the box. Each later change parses again, so target can hold a half-typed value until OK
// checks it.
void TextPropertiesDialog::OnNumberChanged(int counter, const char* box, double& target) {
  std::int32_t& count = gTextDialogParams.changeCounters[counter];
  ++count;
  if (count > 1) target = ParseLengthText(form_.Text(box));
}

void TextPropertiesDialog::OnOk() {
  TextDialogParams& params = gTextDialogParams;
  // Taken when OK is pressed, so it already contains what the handlers wrote. Restoring it undoes
  // this OK attempt but not the user's typing.
  const TextDialogParams before = params;
  TextRecord& record = params.text;
  // A text without characters would stand nowhere one could see or pick it.
  if (form_.Text("编辑框字符").empty()) {
    ShowMessage(kEmptyTextMessage, "信息：", kMbOk);
    return;
  }
  if (!CheckStorableText(form_, "编辑框字符", form_.Text("编辑框字符"), "字符")) return;
  // Only the boxes the user touched were taken; those must hold a length.
  const std::array<LengthBox, 4> numbers = {{{"编辑框宽", LengthKind::kSize},
                                             {"编辑框高", LengthKind::kSize},
                                             {"编辑框X", LengthKind::kCoordinate},
                                             {"编辑框Y", LengthKind::kCoordinate}}};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (params.changeCounters[i] > 1 && !CheckLengthText(form_, numbers[i].name, form_.Text(numbers[i].name), numbers[i].kind))
      return;
  }
  params.accepted = 1;
  // A font combo left without a choice keeps the text's font.
  const int font = form_.SelectedItem("组合框字体");
  if (font != kNoItem) record.fontKind = font + 1;
  record.text = form_.Text("编辑框字符");
  // The text is kept as typed; the user learns now why part of it stays blank.
  if (!record.useTrueType && !StrokeFontDrawsWholeText(record.text, record.fontKind))
    ShowMessage(kUndrawnCharactersNote, "提示", kMbOk | kMbIconInformation);
  record.rotation = AngleLeft(form_.Text("编辑框角度"), shownAngle_, before.text.rotation);
  record.mirror = form_.IsChecked("选择框镜像") ? 1 : 0;
  params.selected = form_.IsChecked("选择框选择") ? 1 : 0;
  params.net = SelectedItemData(form_, "组合框网络", params.net);
  // The check takes no arguments and reads the global block, so the new values must be stored
  // before it runs and rolled back if it refuses.
  if (!DialogValuesStayInBoardFile()) {
    // Nothing typed on a text but its turn can take it beyond the file.
    RefuseBeyondBoardFile(form_, "编辑框角度");
    // This also returns accepted to its earlier value.
    params = before;
    return;
  }
  form_.Close();
}

// Edits already written by the handlers stay in the block; accepted is what marks them as not to
// be used.
void TextPropertiesDialog::OnCancel() {
  gTextDialogParams.accepted = 0;
  form_.Close();
}

}  // namespace drelk
