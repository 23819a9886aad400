/*
 * One form with two label and edit pairs serves three edit operations. OnCreated fills it
 * according to gEditOperationName, and OnConfirm uses the caption set there to decide which
 * settings to store. Run returns nothing: the outcome is left in gEditOperationAccepted and the
 * values in gSettings.editOperations.
 */
#include "interaction/edit_operation_dialog.h"

#include <string>

#include "core/length_input.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "interaction/tool_dialogs.h"
#include "platform/number_text.h"
#include "platform/numeric.h"

namespace drelk {
namespace {

// The up-down arrows step within this range; typed values are not limited.
constexpr std::int32_t kArrowMinimum = -10000;
constexpr std::int32_t kArrowMaximum = 10000;

// For counts and increments, which carry no unit; no range is checked here.
std::int32_t ReadWholeNumber(const std::string& text) { return TruncateToInt32(ParseLeadingNumber(text)); }

}  // namespace

EditOperationDialog::EditOperationDialog() : form_("EditOperationDialog", FormKind::kModal, 344, 150) {
  form_.AddControl(ControlKind::kLabel, "标签1", {40, 22, 56, 24});
  form_.AddControl(ControlKind::kEdit, "编辑框1", {103, 22, 176, 24});
  form_.AddControl(ControlKind::kLabel, "标签2", {40, 59, 56, 24});
  form_.AddControl(ControlKind::kEdit, "编辑框2", {103, 59, 176, 24});
  form_.AddControl(ControlKind::kButton, "按钮确认", {56, 102, 72, 32}, "确认");
  form_.AddControl(ControlKind::kButton, "按钮取消", {200, 102, 72, 32}, "取消");
  form_.SetDefaultButton("按钮确认");
  // The handlers capture this, so the dialog must stay at the same address for as long as its form
  // can call them.
  form_.OnClick("按钮确认", [this] { OnConfirm(); });
  form_.OnClick("按钮取消", [this] { OnCancel(); });
  form_.OnFocus("编辑框1", [this] { OnEditFocus1(); });
  form_.OnFocus("编辑框2", [this] { OnEditFocus2(); });
  // The close box keeps the settings, as Cancel does.
  form_.onCloseBox = [] {
    gEditOperationAccepted = 0;
    return true;
  };
}

void EditOperationDialog::Run() {
  // Has to come before ShowModal, which would otherwise open the form without its caption, labels
  // and values.
  OnCreated();
  form_.ShowModal();
}

// Only boxes for counts and increments go through here; the length boxes are filled directly and
// get neither arrows nor the whole-number limit.
void EditOperationDialog::MakeWholeNumberBox(const char* edit, const char* arrows, int value) {
  form_.SetWholeNumberOnly(edit, true);
  form_.SetText(edit, std::to_string(value));
  form_.AddUpDown(arrows, edit, kArrowMinimum, kArrowMaximum);
}

void EditOperationDialog::OnCreated() {
  EditOperationSettings& settings = gSettings.editOperations;
  if (gEditOperationName == "插入元素") {
    form_.SetCaption("插入元素");
    form_.SetText("标签1", "插入数量");
    form_.SetText("标签2", "数字增量");
    MakeWholeNumberBox("编辑框2", "上下按钮2", settings.insertIncrement);
    MakeWholeNumberBox("编辑框1", "上下按钮1", settings.insertCount);
  } else if (gEditOperationName == "元素偏移") {
    form_.SetCaption("元素偏移");
    form_.SetText("标签2", "偏移数量");
    form_.SetText("标签1", "偏移距离");
    // Here the first box holds a length and the second a count, while inserting has whole numbers
    // in both, so OnConfirm must read the boxes differently for each operation.
    form_.SetText("编辑框1", FormatLengthText(settings.offsetDistance));
    MakeWholeNumberBox("编辑框2", "上下按钮2", settings.offsetCount);
  } else if (gEditOperationName == "倒圆角") {
    form_.SetCaption("倒圆角");
    form_.SetText("标签1", "圆角半径");
    form_.SetText("编辑框1", FormatLengthText(settings.filletRadius));
    form_.SetText("标签2", "半径增量");
    form_.SetText("编辑框2", FormatLengthText(settings.filletRadiusStep));
  }
}

void EditOperationDialog::OnConfirm() {
  EditOperationSettings& settings = gSettings.editOperations;
  // The caption doubles as the mode, so a caption changed in OnCreated must be changed here as
  // well.
  const std::string caption = form_.Caption();
  double length = 0.0;
  // Copies offset by nothing would lie on the original; a fillet radius of 0
  // is a sharp corner.
  const LengthKind kind = caption == "元素偏移" ? LengthKind::kSize : LengthKind::kSizeOrNone;
  // Checked before anything is stored: a bad length leaves the settings and the accepted flag as
  // they were and keeps the dialog open with the text selected for retyping. For inserting, the
  // caption test fails first and no length is read.
  if ((caption == "元素偏移" || caption == "倒圆角") && !ReadLengthInput(form_.Text("编辑框1"), kind, length)) {
    ShowBadNumberMessage();
    form_.FocusControl("编辑框1");
    form_.SelectAllText("编辑框1");
    return;
  }
  gEditOperationAccepted = 1;
  if (caption == "插入元素") {
    settings.insertCount = ReadWholeNumber(form_.Text("编辑框1"));
    settings.insertIncrement = ReadWholeNumber(form_.Text("编辑框2"));
  } else if (caption == "元素偏移") {
    settings.offsetCount = ReadWholeNumber(form_.Text("编辑框2"));
    // length was filled by the check above, so the box is not parsed a second time.
    settings.offsetDistance = length;
  } else if (caption == "倒圆角") {
    // The radius step is only shown.
    settings.filletRadius = length;
  }
  form_.Close();
}

void EditOperationDialog::OnCancel() {
  // Settings are written only in OnConfirm, so there is nothing to restore here.
  gEditOperationAccepted = 0;
  form_.Close();
}

}  // namespace drelk
