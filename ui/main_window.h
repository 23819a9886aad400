#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/library/footprint_side_tab.h"
#include "platform/form.h"

namespace drelk {

class StandardToolbarWindow;

// The main window: the project tree and the library list in the side tabs,
// the document tabs with the start page and the drawing board, the status
// bar and the File menu with the pop-ups of the tree and the tabs.
class MainWindow {
 public:
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The creation handler: attaches the drawing board, which loads the settings.
  void OnCreated();
  void OnResized() { LayoutMainWindow(); }
  // Runs when the window is about to close; false keeps it open. Asks to save
  // a modified board, then writes the settings and releases the drawing
  // surfaces.
  bool OnQueryClose();

  void Show();
  // Closes as the close box does: the close question comes first.
  void Close();
  // Shown and not yet closed.
  bool IsOpen() const { return open_; }

  Form& form() { return form_; }
  FootprintSideTab& footprintTab() { return footprintTab_; }
  WindowHandle handle() const { return form_.handle(); }
  WindowHandle drawingBoardHandle() const { return form_.ControlHandle("画板工作区"); }

  // After the window has closed.
  std::function<void()> onClosed;

  // --- Projects -------------------------------------------------------------
  void OnMenuNewProject();
  void OnMenuOpenProject();
  // false when the user kept the project (Cancel in the save question, or a
  // save that failed).
  bool OnMenuCloseProject();
  // Closes the open project and opens the project file at path; a file that
  // is not a project file is refused with a message and changes nothing.
  void OpenProject(const std::string& path);
  void LoadProjectTree();
  void CreateProjectBoardFile(bool force);
  // Lists the board file in the project (entry, tree item) as it is on disk
  // and saves the project file.
  void ListProjectBoard(const std::string& board);
  // Shows another board of the project in place of the shown one; false
  // when the user kept the shown one (Cancel at the save question).
  bool ShowProjectBoard(const std::string& entry);
  void OpenSelectedBoard();
  // The board tab shown and current, layer 1 current and drawn.
  void ShowBoardTab();
  void CloseBoardTab();
  void OnDocumentTabChange();
  // Choosing a tree item does nothing; a double click opens it.
  void OnProjectTreeSelect() {}
  void OnProjectTreeDoubleClick();
  void OnProjectTreeRightClick();
  void OnMenuNewBoard() { CreateProjectBoardFile(false); }
  void OnMenuDeleteProjectFile();
  void OnMenuCloseBoard();
  void OnMenuProjectImportBoard();
  void OnDocumentTabRightClick(int tab);

  // --- Underlay pictures of the project --------------------------------------
  // Asks for pictures and adds those the project does not hold yet.
  void OnMenuImportUnderlay();
  // The project tree's pop-up: both load a picture as OnMenuImportUnderlay.
  void OnMenuProjectLoadUnderlay() { OnMenuImportUnderlay(); }
  void OnMenuProjectLoadPicture() { OnMenuImportUnderlay(); }
  void OnMenuDeleteUnderlay();
  // Puts picture k (from 1) under the current layer; one waiting for its
  // resolution is asked about first.
  void LoadUnderlayPicture(int k);
  // 1 when picture k was in the project file and is removed, else 0.
  int DeleteUnderlayPicture(int k);
  // Refills the tree's "底图" branch from gUnderlayPictures.
  void RebuildPictureBranch();
  // Refills it when a picture's mark changed (its pixels failed to decode).
  void RefreshPictureMarks();

  // --- Recent and last projects, backup, libraries ---------------------------
  void RebuildRecentMenu();
  // A recent-project menu entry (its 0-based position in gRecentProjects).
  void OnRecentMenuItem(int commandId);
  void OnRecentListSelect();
  void OnRecentListOpen();
  // Opens the project open at the last exit again (asking first, unless it
  // came on the command line); runs once the window shows.
  void OfferLastProject();
  void OnAutoBackupTimer();
  // With sayDamage, each listed library that is damaged is said.
  void LoadProjectLibraries(bool sayDamage = true);
  void LoadInstalledLibraries();
  void RefreshLibraryList();
  bool NewProjectLibrary();
  void OnNewLibraryClick() { NewProjectLibrary(); }
  // The library manager, then the library list reloaded from the project and the index.
  void OnAddLibraryClick();

  // --- Board file commands --------------------------------------------------
  // Writes the project's board file; false (after telling the user) when it
  // could not be written, the old file and the modified flag left as they were.
  bool OnMenuSave();
  // The board shown written to its file, what tools hold left to the caller.
  bool SaveShownBoard();
  // 保存 from the menu, Ctrl+S or the tool bar: the tool running stays open.
  void OnSaveCommand();
  void OnMenuImportProtel();
  void OnMenuImportGerber();
  void OnMenuImportBrd();
  void OnMenuExportPcb();
  void OnMenuProjectExportPcb() { OnMenuExportPcb(); }
  void OnMenuExportAndOpenInProtel();
  // Saves the board under a name the user chooses. Inside the project folder
  // the project then names that file; elsewhere it is a copy, and the project
  // keeps its own board file (still to be saved).
  void OnMenuSaveAs();
  void OnMenuExit() { Close(); }
  void OnMenuCursorStep05Mil();
  void OnMenuCursorStep5Mil();
  void OnMenuCursorStep100Mil();
  void OnMenuDeleteSelection();
  void OnMenuDelete() {}
  void OnMenuSetNetOfSelection() {}
  void OnMenuElementOffset();
  void OnMenuChamfer();
  void OnMenuUnitMm();
  // Help: the about box, and the question before leaving to update.
  void OnMenuAbout();
  void OnMenuUpdate();
  // The layer-options window ("&O.设计设置").
  void OnMenuDesignSettings();

  // --- Menus, tool bar and letter keys ----------------------------------------
  // The arc button's images, which record its arc mode.
  static constexpr int kArcImageCircle = 3;
  static constexpr int kArcImageTwoPoint = 4;
  static constexpr int kArcImageThreePoint = 5;
  void OnToolbarClick(int index);
  // A press on the tool bar at (x, y): on its grip it drags the bar, which
  // floats off in a window of its own once dropped lower down.
  void OnToolbarGripDrag(std::int32_t x, std::int32_t y);
  // The floating tool bar's window while it is loaded, else nullptr.
  StandardToolbarWindow* standardToolbarWindow() { return standardToolbar_.get(); }
  // The label "TAB热键": the Tab key to the open canvas command.
  void OnTabHotkeyLabel();
  // The heartbeat timer's interval is 0, so it never fires; nothing to do.
  void OnHeartbeatTimer() {}
  void OnToolbarDropDown(int index, std::int32_t x, std::int32_t y);
  // The items of the arc button's pop-up: the button takes the mode's image.
  void OnMenuToolbarCircle();
  void OnMenuToolbarArcTwoPoint();
  void OnMenuToolbarArcThreePoint();
  void OnToolbarArcMode(int image);
  void OnPlaceFootprintClick();
  void OnMenuNewFootprint();
  void OnMenuNewFootprintOneClick();
  // Hidden or disabled items with nothing behind them.
  void OnMenuPlaceArcRadius() {}
  void OnMenuPlaceNet() {}
  void OnMenuArray() {}
  // A key pressed on the drawing board (virtual key, Ctrl 1 + Shift 2 + Alt 4).
  void OnWorkAreaKey(int key, int modifiers);
  void OnWorkAreaMouseMove();
  void OnMenuUnitMil();
  void OnMenuExplodeSelectedComponents();
  void OnMenuExplodeSelectedTexts();
  void OnMenuCalculator();
  void OnMenuManual();
  // Collapses the side panel to a strip, or expands it to gFilePanelWidth.
  void ToggleSidePanel();
  void OnSplitterMoved(std::int32_t position);

  // --- Layer tabs, component and net tables ----------------------------------
  void RebuildLayerTabs();
  void OnLayerTabChanged();
  void OnLayerTabClick();
  // The layer of a layer tab; 0 for no tab.
  int LayerOfTab(int tab) const;
  // The colour of the layer strip: the colour of the chosen tab's layer.
  std::uint32_t layerStripColour() const { return form_.Colour("高级选择夹选层"); }
  void OnSideTabChanged();
  void FillComponentTable();
  void FillNetTable();
  // While the net table is the side tab shown: refills it when it no longer
  // lists the board's nets, the chosen net staying chosen.
  void KeepNetTableCurrent();
  void OnEditComponentClick();
  void OnComponentTableDoubleClick() { OnEditComponentClick(); }
  // A double click in the net table does nothing.
  void OnNetTableDoubleClick() {}
  void OnJumpToComponentClick();
  void OnNetTableSelect();
  void OnSelectNetClick();
  void OnDeselectNetClick();
  void OnAddNetClick();
  void OnModifyNetClick();

  // --- Layout and display states --------------------------------------------
  void LayoutMainWindow();
  void LayoutSidePanel();
  void LayoutDocumentArea();
  void PlaceWorkArea();
  void LayoutStartPage();
  // true: a board is shown in the document area; false: none is.
  void ShowWorkArea(bool show);
  void EnableDocumentMenus();
  void DisableDocumentMenus();
  // The status bar's fourth field: the progress of long file commands.
  void SetStatusText(const std::string& text);
  // The status bar's fourth field: what the open command asks for.
  void ShowCommandPrompt();

 private:
  void BuildControls();
  void BuildStartPage();
  void OnToolbarDropped();
  void BuildMenus();
  void BindEvents();
  void BuildEditToSettingsMenus();
  void BuildToolsAndHelpMenus();
  void BindCommandMenus();
  void BuildToolBar();
  void BuildSideTabControls();
  void BindSideTabs();
  void UnbindSideTabs();
  void LayoutSideTables();
  // "DRelk-" + folder + "/" + project file name, and the start page's
  // caption while it is current.
  void ShowProjectTitle();
  // Asks whether to save the shown, modified board before it goes: false
  // when the user cancelled or the save failed.
  bool AskToSaveBoard(const std::string& question);
  // The project's shown board is now the file `name` in the project folder:
  // its entry, tree item, document tab and caption follow.
  void RenameProjectBoard(const std::string& name);

  // The project open now goes first in the recent-project file and menu.
  void AddProjectToRecentList();
  void FillStartPageList();
  void StartAutoBackupTimer();
  // Asks whether to open, in place of the board file at path, the backup
  // beside it that holds work the file does not; true when the person says so.
  bool OfferUnsavedBackup(const std::string& path, const std::string& backup);
  // Moves a backup not opened to its kept name before it would be written
  // over; false when it stays where it is (the move failed).
  bool MoveUnansweredBackupAside(const std::string& backup);
  // Keeps text (a failed backup; "" for none) in the status bar.
  void ShowBackupFailure(const std::string& text);
  void BindFootprintTab();

  Form form_;
  FootprintSideTab footprintTab_;
  bool open_ = false;
  // The start said tools.ini cannot be used: the exit does not say it again.
  bool settingsFileToldUnusable_ = false;
  int autoBackupTimer_ = 0;
  // The empty board files this program made (FileIdentityOf): while one is
  // still there, its being empty is no sign that it was emptied behind the
  // program's back. A save puts a new file in its place.
  std::vector<std::string> createdBoardFiles_;
  // Backups that held more than their board file, that the person chose not
  // to open and that could not be moved to their kept names then (backup
  // path, kept path): the move is tried again before the next backup of its
  // board takes its place.
  std::vector<std::pair<std::string, std::string>> backupsToKeep_;
  // The question about such a backup is up: no backup is written meanwhile.
  bool askingAboutBackup_ = false;
  // The last backup failed (what the status bar says of it); "" once a
  // backup or a save of the board worked, or the board is given up.
  std::string backupFailure_;
  std::vector<int> layerTabLayers_;
  bool rebuildingLayerTabs_ = false;
  std::unique_ptr<StandardToolbarWindow> standardToolbar_;
};

// The width of the side panel while it is expanded: the splitter's position.
extern std::int32_t gFilePanelWidth;
// The side panel's width while collapsed to a strip.
inline constexpr std::int32_t kCollapsedPanelWidth = 26;

// The window's fixed caption while no project is open.
inline constexpr const char* kMainWindowCaption = "DRelk抄板软件";
// The status bar texts of the long file commands.
inline constexpr const char* kStatusImportPcb = "正在为您导入PCB格式文件，请耐心等待。。。";
inline constexpr const char* kStatusImportGerber = "正在为您导入Gerber格式文件，请耐心等待。。。";
inline constexpr const char* kStatusImportBrd = "正在为您导入BRD格式文件，请耐心等待。。。";
inline constexpr const char* kStatusSave = "正在为您保存为DRelk格式文件，请耐心等待。。。";
inline constexpr const char* kStatusExportPcb = "正在为您导出PCB格式文件，请耐心等待。。。";

// Help and Tools entries that find nothing to open them with.
inline constexpr const char* kNoCalculatorMessage = "没有找到可以启动的计算器程序。";
inline constexpr const char* kManualMissingMessage = "找不到使用手册：";
inline constexpr const char* kNoOpenerMessage = "没有找到可以打开该文件的程序：";

// What the start page's news view shows until the update check has read the
// news server's page.
std::string NewsPageHtml();

// Asks for a cursor step in the create-footprint window's step mode; 1 when
// the user accepted it.
int AskCustomCursorStep();
// Measures the drawing board's client size for the pipeline's blits, then
// repaints the whole view.
void RedrawView();
inline constexpr const char* kSettingsNotSavedMessage = "设置保存失败，本次对设置的改动没有保存：";
// WriteSettingsIni (saying so, when asked, when the settings could not be
// written), then ReleaseDrawingSurfaces.
void SaveSettingsAndReleaseSurfaces(bool sayFailure = true);
// Puts the main window's own windows behind the seams the tools and the board
// ask through: the tool settings dialogs and the element pick list. Tests keep
// their scripted ones.
void InstallMainWindowDialogs();

}  // namespace drelk
