#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "core/board_document.h"
#include "core/layer_tabs_seam.h"
#include "files/ask_file_name.h"
#include "files/board_file_commands.h"
#include "files/board_file_read_state.h"
#include "files/board_file_save.h"
#include "files/project_state.h"
#include "interaction/command_facade.h"
#include "platform/desktop_opener.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "platform/replace_file.h"
#include "platform/text_codec.h"
#include "platform/write_failure_reason.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

// A file name up to and including its last "."; the name and a "." when it
// has none.
std::string BaseWithDot(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name + "." : name.substr(0, dot + 1);
}

constexpr const char* kExportFailed = "导出失败，文件没有写完整，原有文件没有改变：";
constexpr const char* kAskReplaceIncompleteBoard =
    "这个电路板文件打开时没有完整读出，保存会用当前的内容替换它，没有读出的部分将会丢失。是否仍然保存？\n";

bool IsPcbDocPath(const std::string& path) {
  if (path.size() < 7) return false;
  std::string ending = path.substr(path.size() - 7);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::toupper(c); });
  return ending == ".PCBDOC";
}

}  // namespace

bool MainWindow::OnMenuSave() {
  // What the open tool still holds belongs in the file.
  gCommandFacade.FinishOpenCommand();
  return SaveShownBoard();
}

bool MainWindow::SaveShownBoard() {
  // With no board shown (its tab closed, or none of the project's could be
  // read) the tool bar and the update still ask for a save: the empty board
  // behind would replace the project's first board, or go into a pipe.
  if (gBoardFileName.empty()) return false;
  const std::string entry = ShownBoardEntryText();
  if (entry.empty()) return false;
  const std::string path = GetProjectFolderText() + "/" + entry;
  if (BoardFileReadIncomplete(gBoard) &&
      ShowMessage(kAskReplaceIncompleteBoard + path, "重要提示!!!", kMbYesNo | kMbIconWarning | kMbDefButton2) !=
          kIdYes) {
    return false;
  }
  SetStatusText(kStatusSave);
  const std::string replaced = FileIdentityOf(path);
  const bool saved = SaveBoardFile(gBoard, path);
  SetStatusText("");
  if (!saved) ShowMessage(BoardSaveFailedText(gBoard, path), "错误", kMbOk | kMbIconStop);
  // The empty file the program made is gone; its number may come back.
  if (saved) std::erase(createdBoardFiles_, replaced);
  // The user chose to replace what was left unread.
  if (saved) SetBoardFileReadIncomplete(gBoard, false);
  // The board file holds the work a failed backup did not.
  if (saved) ShowBackupFailure("");
  return saved;
}

void MainWindow::OnSaveCommand() {
  // A tool that can hand its finished work over stays open with the clicks
  // it waits on: a fill's first corner, an arc's first points.
  if (gCommandFacade.HandOverOpenToolWork()) {
    SaveShownBoard();
    ShowCommandPrompt();
    return;
  }
  // Else the save ends the open tool so that what it holds goes into the
  // file; the person's next clicks still draw with it.
  const std::string tool = gCommandFacade.RunningToolCommand();
  OnMenuSave();
  if (tool.empty()) return;
  gCommandFacade.ResumeTool(tool);
  ShowCommandPrompt();
}

void MainWindow::OnMenuSaveAs() {
  // What the open tool still holds belongs in the file, and the elements it
  // hides for its preview are shown again before the board is written.
  gCommandFacade.FinishOpenCommand();
  const std::string entry = ShownBoardEntryText();
  if (entry.empty()) return;
  const std::string folder = GetProjectFolderText();
  std::vector<std::string> paths;
  if (!AskFileName(kSaveDialogTitle, {"DRelk文件(*.drelk)", "*.drelk"}, paths, 0, "drelk", folder, true, false, entry)) return;
  const std::string path = paths.front();
  std::error_code error;
  const bool inProject = std::filesystem::equivalent(ExtractFolder(path), folder, error);
  SetStatusText(kStatusSave);
  // A copy outside the project leaves the project's own file unsaved, so the
  // board stays modified and the close question still comes.
  const bool saved = SaveBoardFile(gBoard, path, inProject ? BoardFileWrite::kSave : BoardFileWrite::kBackup);
  SetStatusText("");
  if (!saved) {
    ShowMessage(BoardSaveFailedText(gBoard, path), "错误", kMbOk | kMbIconStop);
    return;
  }
  if (!inProject) {
    ShowMessage("图板已另存为：" + path + "\r\n该文件不在工程文件夹中，工程仍使用原来的图板文件：" + entry, "提示",
                kMbOk | kMbIconInformation);
    return;
  }
  // The board's file is now one that holds all of it.
  SetBoardFileReadIncomplete(gBoard, false);
  RenameProjectBoard(ExtractFileName(path));
}

void MainWindow::RenameProjectBoard(const std::string& name) {
  const std::string old = ShownBoardEntryText();
  if (name == old) return;
  // The previous file stays in the folder: with work in it, it stays listed
  // too, or nothing would reach it again.
  std::error_code error;
  const std::string oldPath = GetProjectFolderText() + "/" + old;
  const bool keepOld = std::filesystem::is_regular_file(oldPath, error) &&
                       std::filesystem::file_size(oldPath, error) > 0 && !error;
  if (ProjectXmlElement* list = BoardListNode()) {
    // The new name may be another entry of the project already: it is kept once.
    for (int position = static_cast<int>(list->children.size()); position >= 1; --position) {
      if (list->Child(position)->text == name) list->RemoveChild(position);
    }
    // The shown board is the first entry that is there; missing ones stay.
    for (auto shown = list->children.begin(); shown != list->children.end(); ++shown) {
      if (shown->text != old) continue;
      shown->name = name;
      shown->text = name;
      if (keepOld) list->children.insert(shown + 1, ProjectXmlElement{old, old, {}});
      break;
    }
  }
  for (const TreeItem project : form_.TreeChildren("树型框1", 0)) {
    for (const TreeItem branch : form_.TreeChildren("树型框1", project)) {
      if (form_.TreeItemText("树型框1", branch) != "DRelk") continue;
      for (const TreeItem board : form_.TreeChildren("树型框1", branch)) {
        const std::string text = form_.TreeItemText("树型框1", board);
        if ((text == old && !keepOld) || text == name) form_.DeleteTreeItem("树型框1", board);
      }
      form_.AddTreeItem("树型框1", branch, name, 4, 1000);
    }
  }
  for (int tab = 1; tab < form_.TabCount("选择夹2"); ++tab) {
    if (form_.TabCaption("选择夹2", tab) == gBoardFileName) form_.SetTabCaption("选择夹2", tab, name);
  }
  gBoardFileName = name;
  ShowProjectTitle();
  if (!SaveProjectFile())
    ShowMessage(WithWriteFailureReason("工程文件保存失败，工程文件仍指向原来的图板文件：" + ProjectFilePath()), "错误",
                kMbOk | kMbIconStop);
}

void MainWindow::OnMenuImportProtel() {
  SetStatusText(kStatusImportPcb);
  BoardFileCommands commands;
  commands.ImportProtel();
  // A layer the file put something on switched into use: its tab shows now.
  RebuildLayerTabs();
  SetStatusText("");
  KeepNetTableCurrent();
}

void MainWindow::OnMenuImportGerber() {
  SetStatusText(kStatusImportGerber);
  BoardFileCommands commands;
  commands.ImportGerberFolder();
  RebuildLayerTabs();
  // Each imported element was drawn on top of the board as it came; a full
  // redraw puts it under the layers drawn above its own.
  if (form_.IsControlVisible("画板工作区")) RedrawView();
  SetStatusText("");
}

void MainWindow::OnMenuImportBrd() {
  SetStatusText(kStatusImportBrd);
  BoardFileCommands commands;
  commands.ImportBrd();
  SetStatusText("");
  KeepNetTableCurrent();
}

void MainWindow::OnMenuExportPcb() {
  SetStatusText(kStatusExportPcb);
  const std::string caption = form_.TabCaption("选择夹2", form_.CurrentTab("选择夹2"));
  std::vector<std::string> paths;
  if (AskFileName(kSaveDialogTitle, {"Protel 2.8 File(*pcb)", "*.pcb", "PCB ASCII File(*PcbDoc)", "*.PcbDoc"}, paths, 0, "pcb",
                  gProjectFolder, true, false, BaseWithDot(caption) + "pcb")) {
    BoardFileCommands commands;
    if (!commands.ExportProtel(paths.front(), IsPcbDocPath(paths.front())))
      ShowMessage(WithWriteFailureReason(kExportFailed + paths.front()), "错误", kMbOk | kMbIconStop);
  }
  SetStatusText("");
}

void MainWindow::OnMenuExportAndOpenInProtel() {
  const int tab = form_.CurrentTab("选择夹2");
  if (!form_.IsControlVisible("选择夹2") || tab == kNoItem || !form_.IsTabVisible("选择夹2", tab)) return;
  const std::string entry = ShownBoardEntryText();
  if (entry.empty()) return;
  SetStatusText(kStatusExportPcb);
  form_.SetWaitPointer(true);
  const std::string dir = GetProjectFolderText() + "/";
  const std::string base = BaseWithDot(entry);
  const std::string exported = dir + base + "pcb";
  bool written = gBoardFileCommands.ExportProtel(exported, false);
  const std::string stub = dir + base + "ddb";
  // The file named as not written is the one that failed: the export was
  // written whole when only the stub fails.
  std::string failed = written ? "" : exported;
  std::error_code error;
  if (written && !std::filesystem::exists(stub, error)) {
    written = ReplaceFileContent(stub, Utf8ToGbk(ProtelDesignStub(base)));
    if (!written) failed = stub;
  }
  const bool opened = written && OpenWithDesktop(stub);
  SetStatusText("");
  form_.SetWaitPointer(false);
  if (!written)
    ShowMessage(WithWriteFailureReason(kExportFailed + failed), "错误", kMbOk | kMbIconStop);
  else if (!opened)
    ShowMessage(kNoOpenerMessage + stub, "提示", kMbOk | kMbIconWarning);
}

void MainWindow::OnMenuCursorStep05Mil() { gCommandFacade.SetCursorStep(0.5f, "", 0); }
void MainWindow::OnMenuCursorStep5Mil() { gCommandFacade.SetCursorStep(5.0f, "", 0); }
void MainWindow::OnMenuCursorStep100Mil() { gCommandFacade.SetCursorStep(100.0f, "", 0); }
void MainWindow::OnMenuDeleteSelection() { gCommandFacade.DeleteSelection(); }
void MainWindow::OnMenuElementOffset() { gCommandFacade.BeginOffsetElement(); }
void MainWindow::OnMenuChamfer() { gCommandFacade.BeginChamfer(); }

void MainWindow::OnMenuUnitMm() {
  gCommandFacade.SetUnit("mm");
  form_.SetMenuChecked({"&T.工具", "单位", "公制mm"}, true);
  form_.SetMenuChecked({"&T.工具", "单位", "英制mil"}, false);
}

}  // namespace drelk
