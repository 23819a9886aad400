/*
 * Lists the candidate nets by name and leaves the id of the confirmed one in gMergeNetChoice, or 0
 * when the user gives up; the merge itself is not done here. The button and a double click share
 * OnMerge. Any answer but yes to either question leaves the window open and the choice untouched.
 */
#include "interaction/merge_nets_dialog.h"

#include <string>

#include "core/net_table.h"
#include "interaction/tool_dialogs.h"
#include "platform/modal_questions.h"

namespace drelk {

MergeNetsDialog::MergeNetsDialog() : form_("MergeNetsDialog", FormKind::kModal, 190, 300) {
  form_.SetCaption("合并网络");
  form_.AddControl(ControlKind::kLabel, "标签1", {4, 4, 176, 20}, "列表中的网络合并成选中的网络");
  form_.AddControl(ControlKind::kLabel, "标签2", {4, 26, 182, 20}, "请在列表中选择一条网络用于合并");
  form_.AddControl(ControlKind::kListBox, "列表框1", {5, 56, 180, 206});
  form_.AddControl(ControlKind::kButton, "按钮1", {8, 268, 60, 24}, "合  并");
  form_.AddControl(ControlKind::kButton, "按钮2", {119, 268, 60, 24}, "放弃合并");
  form_.OnClick("按钮1", [this] { OnMerge(); });
  form_.OnDoubleClick("列表框1", [this] { OnListDoubleClick(); });
  form_.OnClick("按钮2", [this] { OnGiveUp(); });
}

void MergeNetsDialog::Run() {
  OnCreated();
  form_.ShowModal();
}

void MergeNetsDialog::OnCreated() {
  for (const int id : gMergeNetCandidates) {
    const std::string name = gNetTable.GetNameById(id);
    // Ids without a name are skipped, so list positions can differ from candidate positions; the
    // id travels as item data and OnMerge reads it from there.
    if (!name.empty()) form_.AddItem("列表框1", name, id);
  }
}

void MergeNetsDialog::OnMerge() {
  const int selected = form_.SelectedItem("列表框1");
  if (selected == kNoItem) {
    ShowMessage("你还没有选择要合并的网络", "信息：", kMbOk);
    return;
  }
  const std::string question = "您是否要将列表中的网络合并到：" + form_.ItemText("列表框1", selected);
  if (ShowMessage(question, "信息：", kMbYesNo | kMbIconQuestion) != kIdYes) return;
  gMergeNetChoice = static_cast<int>(form_.ItemData("列表框1", selected));
  form_.Close();
}

void MergeNetsDialog::OnGiveUp() {
  if (ShowMessage("您确定要放弃合并吗？", "信息：", kMbYesNo) != kIdYes) return;
  gMergeNetChoice = 0;
  form_.Close();
}

}  // namespace drelk
