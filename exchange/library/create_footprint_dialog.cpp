#include "exchange/library/create_footprint_dialog.h"

#include "core/footprint_library_format.h"
#include "core/length_input.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "core/storable_text.h"
#include "exchange/library/footprint_library.h"
#include "platform/modal_questions.h"
#include "platform/text_codec.h"

namespace drelk {

std::string gCreateFootprintDialogMode;
std::string gCreateFootprintDialogName;
std::int32_t gCreateFootprintDialogAccepted = 0;

namespace {
constexpr char kEdit[] = "编辑框1";
}  // namespace

std::string FootprintNameSuggestion(const std::string& last) {
  if (last.empty()) return kDefaultFootprintName;
  const std::string next = NextSequentialName(last);
  if (FootprintDirectoryEntry::FitsNameField(next)) return next;
  // The dialog refuses what the library cannot hold: the prefix gives way, a
  // whole character at a time, to the number that counts up.
  std::string prefix = NextSequentialName(last, 1);
  const std::string number = NextSequentialName(last, 2);
  while (!prefix.empty() && !FootprintDirectoryEntry::FitsNameField(prefix + number)) {
    while (!prefix.empty() && (static_cast<unsigned char>(prefix.back()) & 0xC0) == 0x80) prefix.pop_back();
    if (!prefix.empty()) prefix.pop_back();
  }
  return prefix.empty() ? std::string(kDefaultFootprintName) : prefix + number;
}

std::string FootprintNameTooLongMessage(const std::string& name) {
  return "封装名“" + name + "”有" + std::to_string(Utf8ToGbk(name).size()) + "个字节，封装库只能存" +
         std::to_string(FootprintDirectoryEntry::kNameSize) + "个字节（一个汉字占2个字节），请输入短一些的名字。";
}

CreateFootprintDialog::CreateFootprintDialog() : form_("CreateFootprintDialog", FormKind::kModal, 344, 151) {
  form_.SetCaption("创建元件封装");
  form_.AddControl(ControlKind::kLabel, "标签1", {34, 27, 56, 24}, "封装名：");
  form_.AddControl(ControlKind::kEdit, kEdit, {90, 27, 200, 24});
  form_.AddControl(ControlKind::kButton, "按钮1", {56, 71, 88, 32}, "确定");
  form_.AddControl(ControlKind::kButton, "按钮2", {192, 71, 88, 32}, "取消");
  form_.SetDefaultButton("按钮1");
  form_.OnFocus(kEdit, [this] { OnEditFocus(); });
  form_.OnClick("按钮1", [this] { OnOkClick(); });
  form_.OnClick("按钮2", [this] { OnCancelClick(); });
}

void CreateFootprintDialog::Run() {
  // Closed any other way than by OK, the answer is a cancel.
  gCreateFootprintDialogAccepted = 0;
  OnCreated();
  form_.ShowModal();
}

void CreateFootprintDialog::OnCreated() {
  if (gCreateFootprintDialogMode == kFootprintNameMode) {
    form_.SetText("标签1", "封装名：");
    form_.SetText(kEdit, FootprintNameSuggestion(gCreateFootprintDialogName));
  } else if (gCreateFootprintDialogMode == kCursorStepMode) {
    form_.SetCaption("设置移动步长");
    form_.SetText("标签1", "移动步长：");
    form_.SetText(kEdit, FormatLengthText(gSettings.cursor.step));
  }
}

void CreateFootprintDialog::OnEditFocus() { form_.SelectAllText(kEdit); }

void CreateFootprintDialog::OnOkClick() {
  double step = 0.0;
  // A step of nothing would leave the cursor keys without a move.
  if (gCreateFootprintDialogMode == kCursorStepMode &&
      !ReadLengthInput(form_.Text(kEdit), LengthKind::kSize, step)) {
    ShowBadNumberMessage();
    form_.FocusControl(kEdit);
    form_.SelectAllText(kEdit);
    return;
  }
  // The name goes into the library and, with every part placed from it, into
  // the board file.
  if (gCreateFootprintDialogMode == kFootprintNameMode && !IsStorableText(form_.Text(kEdit))) {
    ShowMessage(UnstorableTextMessage("封装名", form_.Text(kEdit)), "信息：", kMbOk);
    form_.FocusControl(kEdit);
    form_.SelectAllText(kEdit);
    return;
  }
  // Cut to what the library stores, the name could be another footprint's,
  // which the replace question would then give away.
  if (gCreateFootprintDialogMode == kFootprintNameMode &&
      !FootprintDirectoryEntry::FitsNameField(form_.Text(kEdit))) {
    ShowMessage(FootprintNameTooLongMessage(form_.Text(kEdit)), "信息：", kMbOk);
    form_.FocusControl(kEdit);
    form_.SelectAllText(kEdit);
    return;
  }
  gCreateFootprintDialogAccepted = 1;
  if (gCreateFootprintDialogMode == kFootprintNameMode) {
    gCreateFootprintDialogName = form_.Text(kEdit);
  } else if (gCreateFootprintDialogMode == kCursorStepMode) {
    gSettings.cursor.step = step;
  }
  form_.Close();
}

void CreateFootprintDialog::OnCancelClick() {
  gCreateFootprintDialogAccepted = 0;
  form_.Close();
}

int AskFootprintName() {
  gCreateFootprintDialogMode = kFootprintNameMode;
  CreateFootprintDialog dialog;
  dialog.Run();
  return gCreateFootprintDialogAccepted;
}

std::string GetAskedFootprintName() { return UpperCaseAscii(gCreateFootprintDialogName); }

}  // namespace drelk
