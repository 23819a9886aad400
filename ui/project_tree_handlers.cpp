#include <filesystem>

#include "files/project_state.h"
#include "interaction/command_facade.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

const char* const kTree = "树型框1";

// The position of the board entry that a board item of the tree shows, 0 when
// none. An item marked missing shows its entry with the mark; its file was
// not there, so deleting it takes only the entry.
int BoardEntryPositionOf(const ProjectXmlElement& list, const std::string& text, bool& missing) {
  const auto positionOf = [&list](const std::string& entry) {
    for (int position = 1; position <= static_cast<int>(list.children.size()); ++position) {
      if (list.Child(position)->text == entry) return position;
    }
    return 0;
  };
  const std::string mark = kMissingBoardMark;
  missing = text.ends_with(mark);
  if (missing) {
    if (const int position = positionOf(text.substr(0, text.size() - mark.size())); position != 0) return position;
    missing = false;
  }
  return positionOf(text);
}

}  // namespace

void MainWindow::OnProjectTreeDoubleClick() {
  const TreeItem item = form_.SelectedTreeItem(kTree);
  if (item == 0) return;
  const std::string text = form_.TreeItemText(kTree, item);
  const std::string parent = form_.TreeItemText(kTree, form_.TreeParent(kTree, item));
  if (parent == "DRelk") {
    // The board shown already is brought to the front: behind the start
    // page the double click would seem to do nothing.
    if (text == gBoardFileName)
      ShowBoardTab();
    else if (!text.ends_with(kMissingBoardMark))
      ShowProjectBoard(text);
  } else if (parent == "底图") {
    // The layer the scan goes under is in sight, also when asked before its
    // scan there is replaced.
    if (!gBoardFileName.empty()) ShowBoardTab();
    LoadUnderlayPicture(static_cast<int>(form_.TreeItemValue(kTree, item)));
  } else {
    return;
  }
  // The user goes on with the board: its keys (PgUp/PgDn zoom, V F) must
  // reach it, not move the tree. So also when the board double-clicked is the
  // one shown already, or stays shown because another could not be.
  if (form_.IsControlVisible("画板工作区")) form_.FocusControl("画板工作区");
}

void MainWindow::OnProjectTreeRightClick() {
  Form& f = form_;
  const TreeItem item = f.SelectedTreeItem(kTree);
  if (item == 0) return;
  const std::string text = f.TreeItemText(kTree, item);
  const TreeItem parentItem = f.TreeParent(kTree, item);
  const std::string parent = f.TreeItemText(kTree, parentItem);
  const MenuPath menu = {"列表框空白菜单"};
  const MenuPath pictures = {"列表框空白菜单", "载入底图"};
  if (parent == "DRelk") {
    f.SetMenuEnabled({"列表框空白菜单", "新建DRELK"}, false);
    f.SetMenuEnabled({"列表框空白菜单", "导出PCB"}, true);
    f.SetMenuEnabled({"列表框空白菜单", "删除"}, true);
    f.PopUpMenu(menu);
  } else if (text == "DRelk" && parentItem != 0) {
    f.SetMenuEnabled({"列表框空白菜单", "新建DRELK"}, true);
    f.SetMenuEnabled({"列表框空白菜单", "导出PCB"}, false);
    f.SetMenuEnabled({"列表框空白菜单", "删除"}, false);
    f.PopUpMenu(menu);
  } else if (parent == "底图") {
    f.SetMenuEnabled({"列表框空白菜单", "载入底图", "载入图片"}, true);
    f.SetMenuEnabled({"列表框空白菜单", "载入底图", "删除"}, true);
    f.PopUpMenu(pictures);
  } else if (text == "底图" && parentItem != 0) {
    f.SetMenuEnabled({"列表框空白菜单", "载入底图", "载入图片"}, true);
    f.SetMenuEnabled({"列表框空白菜单", "载入底图", "删除"}, false);
    f.PopUpMenu(pictures);
  }
}

void MainWindow::OnMenuDeleteProjectFile() {
  Form& f = form_;
  const TreeItem item = f.SelectedTreeItem(kTree);
  if (item != 0 && f.TreeItemText(kTree, f.TreeParent(kTree, item)) == "DRelk") {
    const std::string text = f.TreeItemText(kTree, item);
    if (ShowMessage("当前将要执行的是删除文件命令，删除后将不可恢复，是否删除？", "温馨提示", kMbYesNo) == kIdYes) {
      for (int tab = 0; tab < f.TabCount("选择夹2"); ++tab) {
        if (f.TabCaption("选择夹2", tab) != text) continue;
        if (tab == 0 && !f.IsControlVisible("选择夹2")) continue;
        ShowMessage("文件没有关闭，不可删除", "提示", kMbOk);
        return;
      }
      if (ProjectXmlElement* list = BoardListNode()) {
        bool missing = false;
        if (const int position = BoardEntryPositionOf(*list, text, missing); position != 0) {
          // A missing board's file may come back (a drive mounted again); it
          // was never shown, so it is not deleted.
          if (!missing) RemoveFile(GetProjectFolderText() + "/" + text);
          list->RemoveChild(position);
          f.DeleteTreeItem(kTree, item);
          SaveProjectFile();
        }
      }
    }
  }
  f.SetMenuEnabled({"列表框空白菜单", "删除"}, false);
}

void MainWindow::OnMenuCloseBoard() {
  // What the open tool holds is part of the board the question is about.
  gCommandFacade.FinishOpenCommand();
  SetStatusText(gCommandFacade.GetCommandPrompt());
  const int answer = ShowMessage("文件将要关闭，是否保存文件？", "", kMbYesNoCancel);
  if (answer == kIdCancel) return;
  // A board that could not be saved stays open.
  if (answer == kIdYes && !OnMenuSave()) return;
  CloseBoardTab();
}

void MainWindow::OnMenuProjectImportBoard() { ShowMessage("开发中，请关注后续版本。。。", "温馨提示", kMbOk); }

void MainWindow::OnDocumentTabRightClick(int tab) {
  if (tab <= 0) return;
  form_.SetCurrentTab("选择夹2", tab);
  form_.PopUpMenu({"选择夹右键"});
}

}  // namespace drelk
