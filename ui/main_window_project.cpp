#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/board_fresh_start.h"
#include "core/loaded_state_at_close.h"
#include "core/drawing_board_attachment.h"
#include "core/net_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "files/ask_file_name.h"
#include "files/backup_origin.h"
#include "files/board_backup.h"
#include "files/board_file_commands.h"
#include "files/board_file_read_state.h"
#include "files/last_opened_project.h"
#include "files/project_file_open.h"
#include "files/project_pictures.h"
#include "files/project_state.h"
#include "files/storable_path.h"
#include "interaction/command_facade.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "platform/path_kind.h"
#include "platform/replace_file.h"
#include "platform/write_failure_reason.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

constexpr const char* kProjectExtension = ".diziz";
constexpr const char* kBoardExtension = ".drelk";
constexpr const char* kBoardNotReadWhole =
    "电路板文件没有完整读出（文件已损坏、不完整或版本不能识别），只显示了读出的部分。"
    "保存前会先询问是否替换这个文件，自动备份也不会覆盖已有的备份：\n";
constexpr const char* kBoardOutsideProject = "电路板文件不在工程文件夹中，没有载入，已从工程中去掉：";
constexpr const char* kBoardFileExists = "电路板文件已存在，没有新建：";
constexpr const char* kBoardFileHoldsWork = "电路板文件已存在，里面有内容：";
constexpr const char* kBoardFileHoldsWorkQuestion =
    "\n是否把它清空为新工程的空白电路板？选“否”保留这个文件，新工程打开它。";
constexpr const char* kBoardFileEmptyBesideBackup =
    "电路板文件是空的（0 字节），没有读出任何内容。如果它原来有内容，请从旁边的备份文件恢复。"
    "保存前会先询问是否替换这个文件，自动备份也不会覆盖已有的备份：\n";

// What keeps the board file at path from being read, said as it is; ""
// when it can be read. A pipe or device would hold the reading up, or never
// end; a file without read permission is no damaged one.
std::string BoardUnusableText(const std::string& path) {
  const PathKind kind = KindOfPath(path);
  if (kind != PathKind::kNotAPlainFile && kind != PathKind::kUnreadable) return {};
  return UnreadablePathWords(kind, "电路板文件") + "，没有载入：" + path;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// A board file with bytes in it holds a user's work; a new project's own
// board file is empty until it is saved.
bool HoldsWork(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0 && !error;
}

bool IsEmptyFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 && !error;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

bool EndsWithProjectExtension(const std::string& path) {
  return path.size() >= 6 && Upper(path.substr(path.size() - 6)) == ".DIZIZ";
}

// The project file's name without its last 6 characters (".diziz") + ".drelk".
std::string BoardNameOf(const std::string& projectFileName) {
  const std::size_t keep = projectFileName.size() >= 6 ? projectFileName.size() - 6 : 0;
  return projectFileName.substr(0, keep) + kBoardExtension;
}

// The board files of folder other than own that hold work, by name. A link
// is left out: a board is saved through it, outside the folder.
std::vector<std::string> BoardFilesHoldingWork(const std::string& folder, const std::string& own) {
  std::vector<std::string> boards;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code typeError;
    if (name == own || !entry->is_regular_file(typeError) || entry->is_symlink(typeError)) continue;
    if (name.size() < 6 || Upper(name.substr(name.size() - 6)) != ".DRELK") continue;
    if (HoldsWork(folder + "/" + name)) boards.push_back(name);
  }
  std::sort(boards.begin(), boards.end());
  return boards;
}

// The boards of the project file at projectPath, other than own, whose files
// in its folder hold work, in its order. When that file gives no project (it
// is damaged, which is why one is made again, or gone), every board file of
// the folder that holds work: nothing else would reach them.
std::vector<std::string> OtherBoardsHoldingWork(const std::string& projectPath, const std::string& folder,
                                                const std::string& own) {
  std::vector<std::string> boards;
  ProjectFile project;
  if (!project.Load(projectPath) || !IsProjectDocument(project)) return BoardFilesHoldingWork(folder, own);
  const ProjectXmlElement* list = project.Root()->Child(kBoardListNodePosition);
  if (list == nullptr) return boards;
  for (const ProjectXmlElement& entry : list->children) {
    const std::string name = NameInFolder(folder, entry.text);
    if (name == own || !IsPlainFileName(name) || !HoldsWork(folder + "/" + name)) continue;
    if (std::find(boards.begin(), boards.end(), name) == boards.end()) boards.push_back(name);
  }
  return boards;
}

// The picture entries of the project file at projectPath, each with what it
// keeps of its picture, and the folder that file names as its own (the one
// it was made in, when it was copied or moved since); none when that file
// gives no project.
std::vector<ProjectXmlElement> PictureEntriesOf(const std::string& projectPath, std::string& namedFolder) {
  ProjectFile project;
  if (!project.Load(projectPath) || !IsProjectDocument(project)) return {};
  namedFolder = project.Root()->Child(kProjectNodePosition)->text;
  const ProjectXmlElement* list = project.Root()->Child(kPictureListNodePosition);
  return list == nullptr ? std::vector<ProjectXmlElement>{} : list->children;
}

// The next board of the open project starts as the first did, but the
// project's pictures are the project's, not the board's: they stay accepted,
// at the resolution they share, so that every board of the project draws
// them and takes the next picture imported at that resolution.
void StartProjectBoardAfresh() {
  const double shared = GetViewPixelsPerInch();
  StartBoardAfresh();
  if (!gPictureResolutions.empty()) SetViewState({}, false, {}, false, shared, true, 0.0, false, {}, false);
}

}  // namespace

void MainWindow::ShowProjectTitle() {
  if (gProjectXml.IsEmpty()) {
    form_.SetCaption(kMainWindowCaption);
    return;
  }
  std::string title = "DRelk-" + GetProjectFolderText() + "/" + ProjectFileName();
  const int tab = form_.CurrentTab("选择夹2");
  if (tab < 1) title += "-【" + form_.TabCaption("选择夹2", 0) + "】";
  form_.SetCaption(title);
}

void MainWindow::OnMenuNewProject() {
  const std::vector<std::string> filters = {"DIZIZ文件(*dkddb)", "*.diziz"};
  std::string path;
  std::string fileName;
  for (;;) {
    std::vector<std::string> paths;
    if (!AskFileName(kSaveDialogTitle, filters, paths, 0, "diziz", gProjectFolder, true, false)) return;
    path = paths.front();
    if (!EndsWithProjectExtension(path)) path += kProjectExtension;
    if (!AcceptStorablePath(path)) continue;
    fileName = ExtractFileName(path);
    // A new name makes its own folder; the project file that would be
    // replaced there is asked about as the dialog asks about the chosen one.
    const std::string inFolder = path.substr(0, path.size() - 6) + "/" + fileName;
    if (!FileExists(path) && FileExists(inFolder) &&
        ShowMessage("你保存的" + fileName + "文件以存在，是否覆盖为当前文件？", "提示", kMbOkCancel) != kIdOk) {
      continue;
    }
    break;
  }
  if (!OnMenuCloseProject()) return;

  const std::string base = path.substr(0, path.size() - 6);
  std::string folder;
  // Why the project's own folder could not be made, when it could not: the
  // write then only finds no folder.
  std::error_code folderNotMade;
  if (FileExists(path)) {
    // The project file is replaced whole when the new one is written.
    folder = ExtractFolder(path);
  } else {
    std::filesystem::create_directories(base, folderNotMade);
    folder = base;
  }
  // The question above named the project file only: a board file of the
  // same name with work in it is replaced only when the user says so.
  const std::string board = BoardNameOf(fileName);
  // The project file replaced may list further boards with work in them:
  // the new project lists them too, or nothing would reach them again.
  const std::vector<std::string> otherBoards = OtherBoardsHoldingWork(folder + "/" + fileName, folder, board);
  const bool keepBoard =
      HoldsWork(folder + "/" + board) &&
      ShowMessage(kBoardFileHoldsWork + folder + "/" + board + kBoardFileHoldsWorkQuestion, "提示",
                  kMbYesNo | kMbIconWarning | kMbDefButton2) != kIdYes;
  // A board kept names the scans under its layers: the project replaced
  // listed them, and the new one lists them too, so that they show.
  std::vector<ProjectXmlElement> keptPictures;
  std::string keptPicturesFolder;
  if (keepBoard || !otherBoards.empty()) keptPictures = PictureEntriesOf(folder + "/" + fileName, keptPicturesFolder);
  form_.ClearTree("树型框1");
  gProjectXml.Release();
  ProjectXmlElement& root = gProjectXml.CreateRoot(kProjectRootName);
  root.Append(fileName, folder);
  // The project file names its boards from its first write on: a program
  // killed while the opening below says something leaves them reachable.
  ProjectXmlElement& boards = root.Append("PCB文件名", "PCB抄板文件");
  boards.Append(board, board);
  for (const std::string& other : otherBoards) {
    if (other != board) boards.Append(other, other);
  }
  root.Append("底图文件名", "PCB抄板底图").children = std::move(keptPictures);
  // A project that is not on disk is not shown.
  if (!gProjectXml.Save(folder + "/" + fileName)) {
    gProjectXml.Release();
    const std::string text = "新建工程失败，无法写入工程文件：" + folder + "/" + fileName;
    ShowMessage(WithWriteFailureReason(text, folderNotMade ? folderNotMade.value() : LastFileWriteError()), "错误",
                kMbOk | kMbIconStop);
    return;
  }

  // The board's file is made empty (or kept, as answered) before the tree
  // lists it.
  if (!keepBoard && CreateEmptyFile(folder + "/" + board))
    createdBoardFiles_.push_back(FileIdentityOf(folder + "/" + board));
  // The project replaced may have been copied or moved here: its pictures
  // are looked for beside the new one as an opening looks for them.
  gProjectFolderBefore = keptPicturesFolder;
  gBoardFileName = board;
  LoadProjectTree();
  // The project file is written: it is listed now, not only at a clean exit.
  AddProjectToRecentList();
}

void MainWindow::OnMenuOpenProject() {
  std::vector<std::string> paths;
  if (!AskFileName("", {"DIZIZ文件(*dkddb)", "*.diziz"}, paths, 0, "diziz", gProjectFolder, false, false)) return;
  if (!AcceptStorablePath(paths.front())) return;
  OpenProject(paths.front());
}

void MainWindow::OpenProject(const std::string& path) {
  ProjectFile loaded;
  if (!ReadProjectForOpening(path, loaded)) return;
  if (!OnMenuCloseProject()) return;
  gProjectXml = std::move(loaded);
  TakeProjectFilePath(path);
  if (form_.TabCount("选择夹2") > 1) form_.RemoveTab("选择夹2", 1);
  form_.ClearTree("树型框1");
  LoadProjectTree();
  AddProjectToRecentList();
}

bool MainWindow::OnMenuCloseProject() {
  gCommandFacade.FinishOpenCommand();
  if (!AskToSaveBoard("文件将要关闭，是否保存文件？")) return false;
  AddProjectToRecentList();
  gProjectXml.Release();
  if (!backupFailure_.empty()) ShowBackupFailure("");
  // Closed: a program that dies from now on left no project open.
  WriteLastOpenedProject(ProjectFilePath(), "");
  form_.ClearItems("列表框封装库");
  if (form_.TabCount("选择夹2") > 1) form_.RemoveTab("选择夹2", 1);
  gBoardFileName.clear();
  form_.ClearTree("树型框1");
  gUnderlayPictures.clear();
  gLibraryPaths.clear();
  // Footprints made or placed from now on go to and come from the next
  // project's libraries, never this one's.
  footprintTab_.CloseFootprintLibrary();
  LoadInstalledLibraries();
  gCommandFacade.CloseDocument();
  // What was not saved was given up above: the next project starts unmodified.
  gBoard.modified = 0;
  form_.ClearPicture("图片框1");
  ReturnToLoadedStateKeepingChoices();
  ShowWorkArea(false);
  form_.SetCaption(kMainWindowCaption);
  return true;
}

void MainWindow::LoadProjectTree() {
  Form& f = form_;
  f.ClearItems("列表框封装库");
  gUnderlayPictures.clear();
  const std::string name = ProjectFileName();
  const std::string folder = GetProjectFolderText();
  gProjectFolder = folder;
  ShowProjectTitle();

  const TreeItem project = f.AddTreeItem("树型框1", 0, name, 1);
  const TreeItem boards = f.AddTreeItem("树型框1", project, "DRelk", 5);
  // The board asked for (the one shown when the project was last closed)
  // when the project lists it and it is there, else the first that is there.
  const std::string wanted = NameInFolder(folder, gBoardFileName);
  std::string shown;
  std::vector<std::string> missing;
  std::vector<std::string> outside;
  std::vector<std::string> unusable;
  std::vector<std::string> listedBoards;
  if (ProjectXmlElement* list = BoardListNode()) {
    // Every entry is looked at once; a removed one does not skip the next.
    for (int position = 1; position <= static_cast<int>(list->children.size());) {
      ProjectXmlElement& listed = *list->Child(position);
      // A board named in GBK bytes, in a folder that holds them as they are,
      // is listed, shown and saved by those bytes.
      if (IsPlainFileName(listed.text)) {
        const std::string onDisk = NameInFolder(folder, listed.text);
        if (listed.name == listed.text) listed.name = onDisk;
        listed.text = onDisk;
      }
      const std::string entry = listed.text;
      // A board is a file of the project folder: a path that leads out of
      // it would be written outside the project.
      if (!IsPlainFileName(entry)) {
        outside.push_back(entry);
        list->RemoveChild(position);
        continue;
      }
      listedBoards.push_back(entry);
      if (FileExists(folder + "/" + entry)) {
        f.AddTreeItem("树型框1", boards, entry, 4, 1000);
        if (std::string text = BoardUnusableText(folder + "/" + entry); !text.empty()) {
          unusable.push_back(std::move(text));
        } else if (shown.empty() || entry == wanted) {
          shown = entry;
        }
      } else {
        // A board on a drive not mounted, or renamed, stays in the project.
        f.AddTreeItem("树型框1", boards, entry + kMissingBoardMark, 4);
        missing.push_back(folder + "/" + entry);
      }
      ++position;
    }
  }
  f.ExpandTreeItem("树型框1", project, true);
  f.ExpandTreeItem("树型框1", boards, true);
  const TreeItem pictures = f.AddTreeItem("树型框1", project, "底图", 2);
  ProjectPictureFindings pictureFindings;
  const std::string folderBefore = std::exchange(gProjectFolderBefore, std::string());
  if (ProjectXmlElement* list = PictureListNode()) {
    // A missing picture keeps its number and shows marked: it can be deleted.
    for (const std::string& path : CheckProjectPictures(*list, folderBefore, folder, &pictureFindings)) {
      gUnderlayPictures.push_back(path);
      f.AddTreeItem("树型框1", pictures, PictureItemText(path), 3, static_cast<std::int64_t>(gUnderlayPictures.size()));
    }
  }
  f.ExpandTreeItem("树型框1", pictures, true);

  LoadProjectLibraries();
  LoadInstalledLibraries();
  RefreshLibraryList();
  const bool projectFileWritten = SaveProjectFile();
  for (const std::string& entry : outside)
    ShowMessage(kBoardOutsideProject + entry, "提示", kMbOk | kMbIconWarning);
  for (const std::string& path : missing) ShowMessage("没有找到电路板文件：" + path, "提示", kMbOk | kMbIconWarning);
  for (const std::string& text : unusable) ShowMessage(text, "提示", kMbOk | kMbIconWarning);
  if (const std::string notice = ProjectPicturesNotice(pictureFindings, projectFileWritten); !notice.empty())
    ShowMessage(notice, "提示", kMbOk | kMbIconWarning);
  // The shown board's own backup is asked about as the board opens.
  if (const std::string notice = WaitingBackupsNotice(folder, listedBoards, shown); !notice.empty())
    ShowMessage(notice, "提示", kMbOk | kMbIconInformation);
  gBoardFileName = shown;
  if (!shown.empty()) OpenSelectedBoard();
}

void MainWindow::CreateProjectBoardFile(bool force) {
  const std::string folder = GetProjectFolderText();
  const std::string board = BoardNameOf(ProjectFileName());
  const std::string path = folder + "/" + board;
  if (FileExists(path) && !force) {
    // A board file that is there is never replaced by an empty one.
    ShowMessage(kBoardFileExists + path, "提示", kMbOk | kMbIconInformation);
    return;
  }
  if (CreateEmptyFile(path)) createdBoardFiles_.push_back(FileIdentityOf(path));
  ListProjectBoard(board);
}

void MainWindow::ListProjectBoard(const std::string& board) {
  // A board listed as missing is listed again under its own entry.
  ProjectXmlElement* list = BoardListNode();
  if (list != nullptr && std::none_of(list->children.begin(), list->children.end(),
                                      [&board](const ProjectXmlElement& entry) { return entry.text == board; })) {
    list->Append(board, board);
  }
  for (const TreeItem project : form_.TreeChildren("树型框1", 0)) {
    for (const TreeItem branch : form_.TreeChildren("树型框1", project)) {
      if (form_.TreeItemText("树型框1", branch) != "DRelk") continue;
      for (const TreeItem item : form_.TreeChildren("树型框1", branch)) {
        if (form_.TreeItemText("树型框1", item) == board + kMissingBoardMark) form_.DeleteTreeItem("树型框1", item);
      }
      form_.AddTreeItem("树型框1", branch, board, 1);
      if (!form_.IsTreeItemExpanded("树型框1", branch)) form_.ExpandTreeItem("树型框1", branch, true);
      SaveProjectFile();
      return;
    }
  }
  SaveProjectFile();
}

bool MainWindow::ShowProjectBoard(const std::string& entry) {
  gCommandFacade.FinishOpenCommand();
  SetStatusText(gCommandFacade.GetCommandPrompt());
  // Said before anything of the board shown now is given up.
  if (const std::string text = BoardUnusableText(GetProjectFolderText() + "/" + entry); !text.empty()) {
    ShowMessage(text, "提示", kMbOk | kMbIconWarning);
    return false;
  }
  if (!AskToSaveBoard("文件将要关闭，是否保存文件？")) return false;
  // The board is read into an empty board: the reader adds what it reads.
  // The project's pictures stay; the nets are the board file's, and nothing
  // of the board before carries over.
  StartProjectBoardAfresh();
  gBoard.modified = 0;
  gBoardFileName = entry;
  OpenSelectedBoard();
  return true;
}

void MainWindow::OpenSelectedBoard() {
  // What a failed backup said belonged to the board before.
  if (!backupFailure_.empty()) ShowBackupFailure("");
  const std::string folder = GetProjectFolderText();
  const std::string entry = ShownBoardEntryText();
  const std::string path = folder + "/" + entry;
  if (const std::string text = BoardUnusableText(path); !text.empty()) {
    // Nothing is shown to be saved over what could not be read.
    ShowMessage(text, "提示", kMbOk | kMbIconWarning);
    if (form_.TabCount("选择夹2") > 1) form_.RemoveTab("选择夹2", 1);
    gBoardFileName.clear();
    StartProjectBoardAfresh();
    gBoard.modified = 0;
    ShowWorkArea(false);
    return;
  }
  // What a save killed half-way left beside the file a save writes (a
  // link's target) goes, but for work the file lacks: that becomes the
  // backup. A running program's, this one's too, stays.
  const std::string backup = AutoBackupPath(folder, entry);
  TakeInKilledBoardSave(path, backup);
  // A backup holding work the file lacks (a crash kept it from the file), or
  // a whole one beside a file that is not: the person chooses which is read.
  const bool fromBackup = OfferUnsavedBackup(path, backup);
  // The backups written from now on grew from the file as it is, whichever
  // was read.
  NoteBoardFileState(gBoard, path);
  const std::string readFrom = fromBackup ? backup : path;
  // Reading needs no write permission: a read-only file or mount opens too.
  const int file = OpenFileNumberForReading(readFrom);
  std::vector<std::pair<int, std::string>> unlisted;
  if (file != 0) {
    gBoardFileCommands.ReadBoard(file);
    // A board handed on with its project names its scans where they were;
    // they are used where they are now, at the same place, and the board
    // keeps them there at its next save. A layer naming a picture the
    // project does not list keeps it, name and place, and is saved with it:
    // the list may have lost it (deleted while the board was not saved) but
    // the alignment is in this file only.
    bool relocated = false;
    for (std::size_t k = 0; k < gBoard.layers.size(); ++k) {
      BoardLayer& layer = gBoard.layers[k];
      const std::string used = RelocatedLayerPicture(layer.underlayFile, gUnderlayPictures, folder);
      relocated = relocated || used != layer.underlayFile;
      layer.underlayFile = used;
      if (!used.empty() && std::find(gUnderlayPictures.begin(), gUnderlayPictures.end(), used) == gUnderlayPictures.end())
        unlisted.emplace_back(static_cast<int>(k) + 1, used);
    }
    // The reader showed the current layer's picture from where it was.
    if (relocated) LoadUnderlayImageOfCurrentLayer(true);
  } else {
    SetBoardFileReadIncomplete(gBoard, true);
  }
  // An empty file is what a new project's board is until it is saved. Where
  // the board's own backup lies beside it, though, something else (a crash,
  // a full disk, a sync tool) may have emptied it, and the backup may hold
  // what it lost: unless the program made it empty, the board then counts as
  // not read whole, so the backup stays until the user saves.
  const bool createdEmpty = std::find(createdBoardFiles_.begin(), createdBoardFiles_.end(), FileIdentityOf(path)) !=
                            createdBoardFiles_.end();
  if (!fromBackup && !BoardFileReadIncomplete(gBoard) && !createdEmpty && IsEmptyFile(path) && FileExists(backup)) {
    SetBoardFileReadIncomplete(gBoard, true);
    ShowMessage(kBoardFileEmptyBesideBackup + path, "重要提示!!!", kMbOk | kMbIconWarning);
  } else if (BoardFileReadIncomplete(gBoard)) {
    ShowMessage(kBoardNotReadWhole + readFrom, "重要提示!!!", kMbOk | kMbIconWarning);
  }
  // What the backup holds is not in the board file until it is saved.
  if (fromBackup) gBoard.modified = 1;

  ShowBoardTab();
  if (!unlisted.empty()) ShowMessage(UnlistedLayerPicturesNotice(unlisted), "提示", kMbOk | kMbIconWarning);
  // A picture whose pixels did not decode was said while it was loaded.
  RefreshPictureMarks();
  // Once the current layer's picture is shown, the others are decoded
  // behind it, so switching layers finds them ready.
  KeepUnderlayPicturesInBackground();
}

void MainWindow::ShowBoardTab() {
  Form& f = form_;
  for (int tab = 0; tab < f.TabCount("选择夹2"); ++tab) {
    if (f.TabCaption("选择夹2", tab) == gBoardFileName && f.IsControlVisible("选择夹2")) {
      f.SetCurrentTab("选择夹2", tab);
      return;
    }
  }
  f.SetControlVisible("选择夹2", true);
  if (f.TabCount("选择夹2") == 2)
    f.SetTabCaption("选择夹2", 1, gBoardFileName);
  else
    f.AddTab("选择夹2", gBoardFileName);
  f.SetCurrentTab("选择夹2", f.TabCount("选择夹2") - 1);
  ShowWorkArea(true);
  SetCurrentLayer(1, true);
}

void MainWindow::CloseBoardTab() {
  if (form_.TabCount("选择夹2") > 0)
    form_.RemoveTab("选择夹2", form_.CurrentTab("选择夹2"));
  else
    form_.SetControlVisible("选择夹2", false);
  gBoardFileName.clear();
  // The board goes, the project stays open: its pictures stay usable for
  // the board shown next (only closing the project lets them go).
  StartProjectBoardAfresh();
  // The board is gone: nothing of it is left to save.
  gBoard.modified = 0;
  ShowWorkArea(false);
}

void MainWindow::OnDocumentTabChange() {
  ShowWorkArea(form_.CurrentTab("选择夹2") >= 1);
  ShowProjectTitle();
}

}  // namespace drelk
