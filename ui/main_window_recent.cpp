#include "core/board_document.h"
#include "core/shown_while_writing.h"
#include "files/board_backup.h"
#include "files/last_opened_project.h"
#include "files/project_file_open.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "interaction/command_facade.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "platform/timer_seam.h"
#include "platform/write_failure_reason.h"
#include "platform/form.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

const MenuPath kRecentMenu = {"&F.文件", kRecentProjectsMenuCaption};

// One line for the status bar: the backup not written and, when known, why.
std::string AutoBackupFailedStatus(const std::string& backup, int error) {
  const std::string reason = WriteFailureReason(error);
  return kAutoBackupFailedStatusText + backup + (reason.empty() ? "" : "（" + reason + "）");
}

}  // namespace

void MainWindow::AddProjectToRecentList() {
  AddToRecentProjects(ProjectFilePath());
  // The project open now is the one offered at the next start, even when
  // the program dies before its exit writes it down.
  if (!gProjectXml.IsEmpty()) WriteLastOpenedProject(ProjectFilePath(), gBoardFileName);
  // A project made or opened in this run is listed as soon as it is in the
  // file, not only after the next start.
  ReadRecentProjects();
  RebuildRecentMenu();
  FillStartPageList();
}

void MainWindow::RebuildRecentMenu() {
  form_.ClearMenu(kRecentMenu);
  for (const RecentProjectMenuItem& item : RecentProjectMenuItems(ProjectFilePath())) {
    const std::string caption = PlainMenuCaption(item.path);
    MenuPath entry = kRecentMenu;
    entry.push_back(caption);
    if (!form_.AddMenuItem(kRecentMenu, caption)) continue;
    const int id = item.commandId;
    form_.OnMenu(entry, [this, id] { OnRecentMenuItem(id); });
  }
}

void MainWindow::OnRecentMenuItem(int commandId) {
  if (commandId < 0 || commandId >= static_cast<int>(gRecentProjects.size())) return;
  // A copy: opening a project rebuilds the menu that holds this entry.
  const std::string path = gRecentProjects[commandId];
  // A project gone since the list was read is said, not passed over; one
  // whose path the open menu refuses is refused here too, for that cause.
  if (!AcceptStorablePath(path)) return;
  OpenProject(path);
}

void MainWindow::FillStartPageList() {
  form_.ClearItems("列表框1");
  // Two projects of one name in different folders must not read alike.
  const std::vector<std::string> texts = RecentProjectListTexts(gRecentProjects);
  for (std::size_t k = 0; k < gRecentProjects.size(); ++k)
    form_.AddItem("列表框1", texts[k], static_cast<std::int64_t>(k + 1));
}

void MainWindow::OnRecentListSelect() {
  const int selected = form_.SelectedItem("列表框1");
  if (selected < 0) return;
  const std::int64_t k = form_.ItemData("列表框1", selected);
  if (k < 1 || k > static_cast<std::int64_t>(gRecentProjects.size())) return;
  form_.SetText("标签2", gRecentProjects[k - 1]);
}

void MainWindow::OnRecentListOpen() {
  // The path as the list holds it: a label gives back only the text it can
  // show, and a name in bytes of no text would come back as another.
  std::string path = form_.Text("标签2");
  const int selected = form_.SelectedItem("列表框1");
  if (const std::int64_t k = selected < 0 ? 0 : form_.ItemData("列表框1", selected);
      k >= 1 && k <= static_cast<std::int64_t>(gRecentProjects.size()) && !path.empty())
    path = gRecentProjects[static_cast<std::size_t>(k) - 1];
  if (path.empty() || path == ProjectFilePath()) return;
  if (!AcceptStorablePath(path)) return;
  OpenProject(path);
}

void MainWindow::OfferLastProject() {
  std::string path;
  std::string board;
  if (ChooseLastProject(path, board)) {
    ProjectFile loaded;
    // The command line and the last project are checked as the open menu
    // checks: a project named by a path would be written outside its folder.
    if (AcceptStorablePath(path) && ReadProjectForOpening(path, loaded)) {
      gProjectXml = std::move(loaded);
      TakeProjectFilePath(path);
      // The board shown when the project was left is shown again.
      if (IsPlainFileName(board)) gBoardFileName = board;
      LoadProjectTree();
      if (gBoardFileName != board) RebuildRecentMenu();
    }
  } else {
    RebuildRecentMenu();
  }
  // The caption took the command line: a project it named that did not
  // open is not left standing there.
  if (gProjectXml.IsEmpty() && !path.empty()) ShowProjectTitle();
  gProjectFolder = GetProjectFolderText();
}

void MainWindow::StartAutoBackupTimer() {
  autoBackupTimer_ =
      Timers().StartTimer(kAutoBackupIntervalMs, false, [this] { OnAutoBackupTimer(); }, "时钟_自动备份");
}

void MainWindow::OnAutoBackupTimer() {
  if (gBoardFileName.empty() || !form_.IsControlVisible("选择夹2")) return;
  if (!form_.IsTabVisible("选择夹2", form_.CurrentTab("选择夹2"))) return;
  // The backup the person is being asked about is not written over.
  if (askingAboutBackup_ || gBoard.modified == 0) return;
  const std::string folder = GetProjectFolderText();
  const std::string entry = ShownBoardEntryText();
  const std::string backup = AutoBackupPath(folder, entry);
  if (!MoveUnansweredBackupAside(backup)) {
    SetStatusText(AutoBackupFailedStatus(backup, 0));
    return;
  }
  SetStatusText(kAutoBackupStatusText);
  // What the open command hides only for its preview belongs in the backup.
  const ShownWhileWriting preview(gBoard, gCommandFacade.ElementsHiddenForPreview());
  const AutoBackupResult result = WriteAutoBackup(gBoard, folder, entry);
  // A backup that failed is said where the person looks while working: the
  // last one is all there is until the next save.
  SetStatusText(result == AutoBackupResult::kFailed ? AutoBackupFailedStatus(backup, LastFileWriteError())
                                                    : std::string());
}

}  // namespace drelk
