#include "ui/main_window.h"

#include <filesystem>
#include <system_error>

#include "core/drawing_board_attachment.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "files/last_opened_project.h"
#include "files/library_index_database.h"
#include "exchange/library/footprint_library.h"
#include "files/program_folder_files.h"
#include "files/project_state.h"
#include "files/project_type_registration.h"
#include "files/recent_projects.h"
#include "files/window_placement.h"
#include "guard/crash_guard.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_facade.h"
#include "interaction/element_pick_list.h"
#include "interaction/main_window_seam.h"
#include "interaction/tool_dialog_windows.h"
#include "platform/file_type_association.h"
#include "platform/keys_home.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "platform/program_folder.h"
#include "platform/timer_seam.h"
#include "platform/write_failure_reason.h"
#include "ui/about_window.h"
#include "ui/main_window_services.h"
#include "ui/property/property_dialog_windows.h"
#include "ui/standard_toolbar_window.h"
#include "ui/update_check.h"

namespace drelk {

namespace {

// The design size of the window's client area.
constexpr std::int32_t kDesignClientWidth = 872;
constexpr std::int32_t kDesignClientHeight = 600;
// Said at the start, followed by the file and each setting put back.
constexpr const char* kSettingsNotFoundMessage =
    "设置文件中有些设置没有找到（文件可能已损坏），以下设置已改用默认值，退出时写回设置文件：";

constexpr const char* kSettingsMendedMessage =
    "设置文件有损坏的地方，已改正如下，文件中能读出的设置都已保留：";

}  // namespace

MainWindow::MainWindow()
    : form_("MainWindow", FormKind::kMain, kDesignClientWidth, kDesignClientHeight), footprintTab_(form_, gLibraryPaths) {
  gMainWindowClosing = 0;
  form_.SetCaption(kMainWindowCaption);
  form_.MoveTo(50, 50);
  BuildControls();
  BuildMenus();
  form_.onCloseBox = [this] { return OnQueryClose(); };
  form_.onClosed = [this] {
    open_ = false;
    if (onClosed) onClosed();
  };
  OnCreated();
  BindEvents();
  // What the user types after a question or dialog closes is meant for the
  // board, wherever the focus was when it opened.
  SetKeysHome(drawingBoardHandle());
  form_.onResized = [this](std::int32_t, std::int32_t) { OnResized(); };
  ShowWorkArea(false);
  LayoutMainWindow();
}

MainWindow::~MainWindow() {
  // A floating tool bar comes home before its window goes.
  standardToolbar_.reset();
  gShowNewsPage = nullptr;
  if (KeysHome() == drawingBoardHandle()) SetKeysHome(0);
  Timers().StopTimer(autoBackupTimer_);
  UnbindSideTabs();
  form_.onCloseBox = nullptr;
  form_.onClosed = nullptr;
  form_.onResized = nullptr;
}

void MainWindow::OnCreated() {
  ConfigureCrashGuard();
  // Such a file is neither read nor written; the user hears which one, once.
  settingsFileToldUnusable_ = false;
  for (const UnusableProgramFile& file : UnusableProgramFolderFiles()) {
    ShowMessage(file.message + file.path, "提示", kMbOk | kMbIconWarning);
    if (file.path == SettingsFilePath()) settingsFileToldUnusable_ = true;
  }
  // A first start gets the empty library index an installation brings.
  CreateLibraryIndexForNewProgramFolder();
  EnsureProjectTypeRegistered(RunningProgramPath());
  TakeCommandLineProject(gCommandLineArguments);
  gProgramVersionText = kProgramVersion;
  AttachDrawingWindow(form_.handle(), drawingBoardHandle());
  // Writes of these killed by an earlier run left their temporaries.
  RemoveStaleFilesBesideFileThere(SettingsFilePath());
  RemoveStaleFilesBesideFileThere(ProgramFilePath(kLibraryIndexRelativePath));
  // Settings the file did not hold are the defaults now, and the exit writes
  // them: the user hears which, before anything is drawn with them.
  // A damaged file was mended where it could be read: the user hears what,
  // and that the settings it held are kept.
  if (!gSettingsMendedAtRead.empty()) {
    std::string text = kSettingsMendedMessage + SettingsFilePath();
    for (const std::string& line : gSettingsMendedAtRead) text += "\r\n" + line;
    ShowMessage(text, "提示", kMbOk | kMbIconWarning);
  }
  if (!gSettingsNotFoundAtRead.empty()) {
    std::string text = kSettingsNotFoundMessage + SettingsFilePath();
    for (const std::string& line : gSettingsNotFoundAtRead) text += "\r\n" + line;
    ShowMessage(text, "提示", kMbOk | kMbIconWarning);
  }
  if (const std::string commandLine = JoinCommandLine(gCommandLineArguments); !commandLine.empty())
    form_.SetCaption(commandLine);
  if (gFootprintLibrary) gFootprintLibrary->AttachPreview(form_.ControlHandle("画板封装预览"));
  // Libraries built from boards are copied into Library/pcb.
  std::error_code error;
  std::filesystem::create_directory(std::filesystem::u8path(ProgramFilePath("Library/pcb")), error);
  form_.SetPlacementState(ReadWindowPlacement());
  LoadRecentProjects(ProjectFilePath());
  FillStartPageList();
  StartAutoBackupTimer();
}

bool MainWindow::OnQueryClose() {
  gCommandFacade.FinishOpenCommand();
  if (form_.IsControlVisible("选择夹2") && !gBoardFileName.empty() && gCommandFacade.IsBoardModified()) {
    const int answer = ShowMessage("程序将要关闭，是否保存文件？", "", kMbYesNoCancel);
    if (answer == kIdCancel) return false;
    // A board that could not be saved keeps the program open.
    if (answer == kIdYes && !OnMenuSave()) return false;
  }
  gMainWindowClosing = 1;
  Timers().StopTimer(autoBackupTimer_);
  autoBackupTimer_ = 0;
  WriteLastOpenedProject(ProjectFilePath(), gBoardFileName);
  WriteWindowPlacement(form_.PlacementState());
  AddToRecentProjects(ProjectFilePath());
  gProjectXml.Release();
  if (gFootprintLibrary) gFootprintLibrary->DetachPreview();
  // Settings the start said it could not use are not said again.
  SaveSettingsAndReleaseSurfaces(!settingsFileToldUnusable_);
  return true;
}

void MainWindow::Show() {
  form_.Show();
  open_ = form_.IsOpen();
  LayoutMainWindow();
}

void MainWindow::Close() { form_.RequestClose(); }

void MainWindow::OnTabHotkeyLabel() {
  gCommandFacade.SendTabKey();
  ShowCommandPrompt();
}

void MainWindow::SetStatusText(const std::string& text) { form_.SetStatusText("状态条1", 4, text); }

void MainWindow::ShowCommandPrompt() { SetStatusText(gCommandFacade.GetCommandPrompt()); }

bool MainWindow::AskToSaveBoard(const std::string& question) {
  if (gBoardFileName.empty() || !gCommandFacade.IsBoardModified()) return true;
  const int answer = ShowMessage(question, "", kMbYesNoCancel);
  if (answer == kIdCancel) return false;
  return answer != kIdYes || OnMenuSave();
}

void RedrawView() {
  GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
  RepaintView(0, PixelRect{});
}

void InstallMainWindowDialogs() {
  static ToolDialogWindows toolDialogs;
  static ElementPickListWindow pickList;
  static MainWindowWindows ownWindows;
  InstallToolDialogs(&toolDialogs);
  InstallPickList(&pickList);
  static PropertyDialogWindows propertyDialogs;
  InstallPropertyDialogs(&propertyDialogs);
  InstallMainWindowServices(&ownWindows);
}

void SaveSettingsAndReleaseSurfaces(bool sayFailure) {
  // The program ends all the same; the user learns that this run's settings
  // are lost (a full disk, a folder that refuses them).
  if (!WriteSettingsIni() && sayFailure)
    ShowMessage(WithWriteFailureReason(kSettingsNotSavedMessage + SettingsFilePath()), "错误", kMbOk | kMbIconStop);
  ReleaseDrawingSurfaces();
}

}  // namespace drelk
