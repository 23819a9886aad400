#include "ui/net_settings_dialog.h"

#include <vector>

#include "core/board_document.h"
#include "core/length_text.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/storable_text.h"
#include "platform/modal_questions.h"
#include "ui/property/property_dialog_controls.h"

namespace drelk {

std::int32_t gNetDialogMode = 0;
std::string gNetDialogName;
std::int32_t gNetDialogResult = 0;

namespace {

constexpr const char* kList = "超级列表框1";
constexpr const char* kEdit = "编辑框1";
constexpr const char* kAdd = "按钮添加";
constexpr const char* kEmptyNetName = "网络名称不能为空字符！";
constexpr const char* kNoNetName = "No Net";
constexpr const char* kNoNetChosen = "请先在列表中选择要修改的网络。";
constexpr const char* kNoNetToRename = "No Net表示不属于任何网络，不能修改。";

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// The design sizes are outer sizes: in add mode the shorter window leaves the
// row of "删  除" and "清  空" below its bottom edge.
constexpr std::int32_t kOuterWidth = 213;
constexpr std::int32_t kOuterHeight = 372;
constexpr std::int32_t kAddModeOuterHeight = 337;

NetSettingsDialog::NetSettingsDialog()
    : form_("NetSettingsDialog", FormKind::kModal, kOuterWidth - kDialogFrameWidth, kOuterHeight - kDialogFrameHeight) {
  form_.SetCaption("网络设置");
  form_.AddControl(ControlKind::kEdit, kEdit, {6, 8, 122, 20});
  form_.AddControl(ControlKind::kButton, kAdd, {132, 5, 68, 24}, "添 加");
  form_.AddControl(ControlKind::kListBox, kList, {4, 32, 196, 272});
  form_.AddControl(ControlKind::kButton, "按钮删除", {8, 312, 68, 24}, "删  除");
  form_.AddControl(ControlKind::kButton, "按钮清空", {128, 312, 68, 24}, "清  空");
  form_.OnClick(kAdd, [this] { OnAdd(); });
  form_.OnSelectionChanged(kList, [this] { OnListEvent(); });
  form_.OnClick("按钮删除", [this] { OnDelete(); });
  form_.OnClick("按钮清空", [this] { OnClear(); });
}

void NetSettingsDialog::OnCreated() {
  std::vector<NetEntry> nets;
  gNetTable.CopyEntries(nets);
  form_.AddItem(kList, kNoNetName, 0);
  int preselected = kNoItem;
  for (const NetEntry& net : nets) {
    const int row = form_.AddItem(kList, net.name, net.id);
    if (preselected == kNoItem && net.name == gNetDialogName) preselected = row;
  }
  if (preselected != kNoItem) {
    // Preselecting the handed-in net is not a choice of the user.
    filling_ = true;
    form_.SelectItem(kList, preselected);
    filling_ = false;
    form_.SetText(kEdit, gNetDialogName);
  }
  switch (gNetDialogMode) {
    case 2:
      form_.SetText(kAdd, "添 加");
      form_.SetText(kEdit, "Net");
      form_.SetClientSize(kOuterWidth - kDialogFrameWidth, kAddModeOuterHeight - kDialogFrameHeight);
      break;
    case 3: form_.SetText(kAdd, "修 改"); break;
    case 4: form_.SetText(kAdd, "删 除"); break;
    default:
      form_.SetControlVisible(kAdd, false);
      form_.SetText(kEdit, gNetTable.GetCurrentName());
      break;
  }
}

bool NetSettingsDialog::ListHasText(const std::string& text) const {
  for (int row = 0; row < form_.ItemCount(kList); ++row) {
    if (form_.ItemText(kList, row) == text) return true;
  }
  return false;
}

void NetSettingsDialog::OnAdd() {
  if (gNetDialogMode != 2 && gNetDialogMode != 3) return;
  // A rename needs a net to rename: with no row chosen, or "No Net", the
  // person is told rather than left with a button that does nothing.
  if (gNetDialogMode == 3) {
    const int chosen = form_.SelectedItem(kList);
    if (chosen == kNoItem || form_.ItemData(kList, chosen) == 0) {
      ShowMessage(chosen == kNoItem ? kNoNetChosen : kNoNetToRename, "信息：", kMbOk);
      return;
    }
  }
  // Blanks at the ends are no part of a name: " GND " is GND, never a net
  // beside it.
  const std::string name = TrimBlanks(form_.Text(kEdit));
  if (name.empty()) {
    ShowMessage(kEmptyNetName, "信息：", kMbOk);
    return;
  }
  if (!IsStorableText(name)) {
    ShowMessage(UnstorableTextMessage("网络名称", name), "信息：", kMbOk);
    return;
  }
  if (name == kNoNetName) {
    SayNoNetRefused();
    return;
  }
  if (gNetDialogMode == 2) {
    if (ListHasText(name) || !gNetTable.AddNet(name, 0)) {
      if (gNetTable.FindIdByName(name) != 0)
        ShowMessage("创建网络[" + name + "]失败，因为这个网络已经存于您的网络表中了。", "信息：", kMbOk);
      return;
    }
    form_.AddItem(kList, name, gNetTable.GetCurrentId());
    gNetDialogResult = 2;
    // The board file keeps the net table: the new net is a change to save.
    gBoard.modified = 1;
    form_.SetText(kEdit, NextSequentialName(name));
    return;
  }
  if (ListHasText(name)) {
    SayNameTaken(name);
    return;
  }
  const int row = form_.SelectedItem(kList);
  const auto id = static_cast<std::int32_t>(form_.ItemData(kList, row));
  if (row == kNoItem || !gNetTable.RenameNet(id, name)) return;
  form_.SetItemText(kList, row, name);
  gNetDialogResult = 3;
  gBoard.RefreshNetNames(id);
  ShowChangedNets();
}

void NetSettingsDialog::SayNameTaken(const std::string& typed) {
  const int row = form_.SelectedItem(kList);
  // The chosen net's own name changes nothing, and "No Net" names no net.
  if (row == kNoItem || form_.ItemData(kList, row) == 0 || form_.ItemText(kList, row) == typed) return;
  if (gNetTable.FindIdByName(typed) == 0) return;
  ShowMessage("修改网络[" + form_.ItemText(kList, row) + "]失败，因为网络[" + typed + "]已经存于您的网络表中了。",
              "信息：", kMbOk);
}

// "No Net" stands for no net wherever a name is looked up, so no net may
// take it. The chosen row's own name changes nothing and says nothing.
void NetSettingsDialog::SayNoNetRefused() {
  constexpr const char* kWhy = "失败，因为No Net表示不属于任何网络。";
  if (gNetDialogMode == 2) {
    ShowMessage(std::string("创建网络[") + kNoNetName + "]" + kWhy, "信息：", kMbOk);
    return;
  }
  const int row = form_.SelectedItem(kList);
  if (row == kNoItem || form_.ItemData(kList, row) == 0) return;
  ShowMessage("修改网络[" + form_.ItemText(kList, row) + "]" + kWhy, "信息：", kMbOk);
}

void NetSettingsDialog::ForgetRemovedNets(const std::vector<std::int32_t>& ids) {
  // Elements of a removed net belong to no net: the name they show and the
  // side tab's list must say so at once, as the file does.
  for (const std::int32_t id : ids) gBoard.RefreshNetNames(id);
  if (gNetDialogMode == 3) gNetDialogResult = 3;
  ShowChangedNets();
}

void NetSettingsDialog::ShowChangedNets() {
  gBoard.modified = 1;
  RepaintView(0, PixelRect{});
}

void NetSettingsDialog::OnListEvent() {
  const int row = form_.SelectedItem(kList);
  if (filling_ || row == kNoItem || gNetDialogMode == 2) return;
  const std::string text = form_.ItemText(kList, row);
  form_.SetText(kEdit, text);
  if (gNetDialogMode != 1) return;
  if (gNetTable.FindIdByName(text) != 0) gNetDialogResult = 1;
}

void NetSettingsDialog::OnDelete() {
  if (ShowMessage("是否要删除网络", "", kMbYesNo | kMbIconQuestion) != kIdYes) return;
  const int row = form_.SelectedItem(kList);
  if (row == kNoItem) return;
  const auto id = static_cast<std::int32_t>(form_.ItemData(kList, row));
  const bool removed = gNetTable.RemoveNet(id);
  form_.RemoveItem(kList, row);
  if (removed) ForgetRemovedNets({id});
}

void NetSettingsDialog::OnClear() {
  if (ShowMessage("是否要清除网络", "", kMbYesNo | kMbIconQuestion) != kIdYes) return;
  std::vector<std::int32_t> ids;
  for (const NetEntry& net : gNetTable.entries) ids.push_back(net.id);
  gNetTable.RemoveAllNets();
  if (!ids.empty()) ForgetRemovedNets(ids);
}

int ShowNetSettingsDialogWindow(int mode, const std::string& netName) {
  gNetDialogResult = 0;
  gNetDialogMode = mode;
  gNetDialogName = netName;
  NetSettingsDialog dialog;
  dialog.OnCreated();
  dialog.form().ShowModal();
  return gNetDialogResult;
}

}  // namespace drelk
