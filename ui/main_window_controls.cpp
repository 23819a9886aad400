/*
 * Creates the main window's controls and menu tree, then connects their events to MainWindow
 * handlers. Controls are found again by the name they were added under, and menu entries by the
 * path of captions leading to them, so these strings act as keys as well as text. The sizes given
 * here are only starting values: the layout code recomputes the side panel and the document area
 * from the window's outer size. BuildMenus and BindEvents each hand part of their work to further
 * builders and binders, which must use the same paths.
 */
#include "files/project_state.h"
#include "ui/main_window.h"
#include "ui/project_tree_images.h"

namespace drelk {

// Containers are added before what stands in them: 文件选择栏 holds 选择夹1, whose pages hold the tree and
// the lists, and 画板1 holds 选择夹2, which holds the drawing board.
void MainWindow::BuildControls() {
  Form& f = form_;
  // Placed right of the design's document area, which covers them once the
  // window is laid out; nothing reads or writes the last three.
  f.AddControl(ControlKind::kLabel, "标签_TAB热键", {768, 56, 80, 24}, "TAB热键");
  f.AddControl(ControlKind::kLabel, "标签1", {776, 208, 40, 16}, "标签");
  f.AddControl(ControlKind::kComboList, "组合框当前层", {768, 280, 80, 20});
  for (const char* layer : {"顶层线路层", "底层线路层", "顶层丝印层", "底层丝印层"}) f.AddItem("组合框当前层", layer);
  f.AddControl(ControlKind::kDrawingPanel, "画板当前层色", {814, 336, 24, 24});
  // The side panel: the project tree and its picture on the first side tab,
  // the footprint libraries on the fourth.
  f.AddControl(ControlKind::kPicture, "文件选择栏", {0, 40, 128, 464});
  f.AddControl(ControlKind::kTabs, "选择夹1", {0, 2, 126, 430}, {}, "文件选择栏");
  f.SetTabsAlongLeft("选择夹1", true);
  // The order fixes the page indexes used below, from 0 for 文件管理 to 3 for 封装库. ShowWorkArea leads
  // to tabs 1 to 3 being shown or hidden by index, so a tab inserted earlier would shift both
  // uses.
  for (const char* caption : {"文件管理", "元件表", "网络表", "封装库"}) f.AddTab("选择夹1", caption);
  f.AddControlOnPage(ControlKind::kTree, "树型框1", {26, 5, 96, 207}, "选择夹1", 0);
  f.SetImageList("树型框1", ProjectTreeImages());
  f.AddControlOnPage(ControlKind::kPicture, "图片框1", {26, 244, 88, 96}, "选择夹1", 0);
  f.AddControlOnPage(ControlKind::kListBox, "列表框封装库", {26, 5, 78, 106}, "选择夹1", 3);
  f.AddControlOnPage(ControlKind::kButton, "按钮新建库", {72, 120, 48, 24}, "选择夹1", 3, "新建");
  footprintTab_.AddControls("选择夹1", 3);

  // The document area: the start page and, over it, the drawing board with
  // the layer-tab strip while a board is shown.
  f.AddControl(ControlKind::kPicture, "画板1", {136, 40, 624, 488});
  f.AddControl(ControlKind::kTabs, "选择夹2", {8, 8, 590, 462}, {}, "画板1");
  // The start page takes index 0, which is why RenameProjectBoard looks for board tabs from index
  // 1.
  f.AddTab("选择夹2", "起始页");
  BuildStartPage();
  // Added to the tab control as a whole and not to one page, so a single panel serves whichever
  // board tab is current; ShowWorkArea switches its visibility.
  f.AddControl(ControlKind::kDrawingPanel, "画板工作区", {176, 43, 382, 310}, {}, "选择夹2");
  f.AddControl(ControlKind::kPicture, "画板选层", {16, 381, 456, 24}, {}, "选择夹2");

  BuildToolBar();
  BuildSideTabControls();

  f.AddControl(ControlKind::kStatusBar, "状态条1", {0, 336, 562, 20});
  // Parts count from 0. OnWorkAreaMouseMove replaces the whole text of parts 1 and 2, so it
  // repeats the X: and Y: prefixes set here.
  f.SetStatusParts("状态条1", {{60, "光标位置："}, {80, "X:"}, {80, "Y:"}, {40, "状态："}, {500, ""}});

  // The side panel starts expanded to its usual width.
  FormBox panel = f.ControlBox("文件选择栏");
  // LayoutSidePanel derives its widths from this one: 220 gives side tabs of 215, and a tree and
  // picture of 185.
  panel.width = 220;
  f.SetControlBox("文件选择栏", panel);
  gFilePanelWidth = f.ControlBox("文件选择栏").width;
}

void MainWindow::BuildMenus() {
  Form& f = form_;
  const MenuPath file = {"&F.文件"};
  auto item = [&f](const MenuPath& parent, const char* caption, MenuItemFlags flags = {}) {
    f.AddMenuItem(parent, caption, flags);
  };
  MenuItemFlags disabled;
  disabled.disabled = true;
  MenuItemFlags hidden;
  hidden.hidden = true;

  item({}, "&F.文件");
  item(file, "&N.新建");
  // The flags are positional: hidden, disabled, checked, then the Ctrl key letter.
  item(file, "&O.打开", MenuItemFlags{false, false, false, 'O'});
  item(file, "&T.打开最近文件");
  f.AddMenuSeparator({"&F.文件", "&T.打开最近文件"});
  f.AddMenuSeparator(file);
  item(file, "&I.导入");
  const MenuPath import = {"&F.文件", "&I.导入"};
  // Entries that start disabled here and need a shown board are enabled through DocumentFileItems,
  // which has to list them by the same path.
  item(import, "&B.导入底图", disabled);
  f.AddMenuSeparator(import);
  item(import, "&I.导入PCB", disabled);
  item(import, "&G.导入Gerber", disabled);
  item(import, "&B.导入BRD", hidden);
  item(file, "&E.输出");
  const MenuPath output = {"&F.文件", "&E.输出"};
  item(output, "&E.导出PCB", disabled);
  item(output, "&P.导出PCB并从Protel打开", disabled);
  f.AddMenuSeparator(file);
  item(file, "&S.保存", MenuItemFlags{false, true, false, 'S'});
  item(file, "&A.另存为", disabled);
  f.AddMenuSeparator(file);
  item(file, "&C.关闭工程");
  item(file, "&X.退出");
  BuildEditToSettingsMenus();

  // Pop-up holders: they stand hidden in the menu bar.
  item({}, "列表框空白菜单", hidden);
  const MenuPath tree = {"列表框空白菜单"};
  item(tree, "新建DRELK");
  item(tree, "导入DRELK", disabled);
  item(tree, "导出PCB", disabled);
  item(tree, "载入底图", hidden);
  item({"列表框空白菜单", "载入底图"}, "载入图片");
  f.AddMenuSeparator({"列表框空白菜单", "载入底图"});
  item({"列表框空白菜单", "载入底图"}, "删除");
  f.AddMenuSeparator(tree);
  item(tree, "删除", disabled);

  item({}, "选择夹右键", hidden);
  item({"选择夹右键"}, "关闭");
  item({"选择夹右键"}, "关闭全部", disabled);
  BuildToolsAndHelpMenus();
}

// The handlers capture this, so the window object must stay in place for as long as the form can
// raise events.
void MainWindow::BindEvents() {
  Form& f = form_;
  f.OnMenu({"&F.文件", "&N.新建"}, [this] { OnMenuNewProject(); });
  f.OnMenu({"&F.文件", "&O.打开"}, [this] { OnMenuOpenProject(); });
  f.OnMenu({"&F.文件", "&I.导入", "&B.导入底图"}, [this] { OnMenuImportUnderlay(); });
  f.OnMenu({"&F.文件", "&I.导入", "&I.导入PCB"}, [this] { OnMenuImportProtel(); });
  f.OnMenu({"&F.文件", "&I.导入", "&G.导入Gerber"}, [this] { OnMenuImportGerber(); });
  f.OnMenu({"&F.文件", "&I.导入", "&B.导入BRD"}, [this] { OnMenuImportBrd(); });
  f.OnMenu({"&F.文件", "&E.输出", "&E.导出PCB"}, [this] { OnMenuExportPcb(); });
  f.OnMenu({"&F.文件", "&E.输出", "&P.导出PCB并从Protel打开"}, [this] { OnMenuExportAndOpenInProtel(); });
  // OnSaveCommand, unlike OnMenuSave, lets the open tool carry on after the save or resumes it.
  f.OnMenu({"&F.文件", "&S.保存"}, [this] { OnSaveCommand(); });
  f.OnMenu({"&F.文件", "&A.另存为"}, [this] { OnMenuSaveAs(); });
  f.OnMenu({"&F.文件", "&C.关闭工程"}, [this] { OnMenuCloseProject(); });
  f.OnMenu({"&F.文件", "&X.退出"}, [this] { OnMenuExit(); });
  f.OnMenu({"列表框空白菜单", "新建DRELK"}, [this] { OnMenuNewBoard(); });
  f.OnMenu({"列表框空白菜单", "导入DRELK"}, [this] { OnMenuProjectImportBoard(); });
  f.OnMenu({"列表框空白菜单", "导出PCB"}, [this] { OnMenuProjectExportPcb(); });
  f.OnMenu({"列表框空白菜单", "删除"}, [this] { OnMenuDeleteProjectFile(); });
  f.OnMenu({"列表框空白菜单", "载入底图"}, [this] { OnMenuProjectLoadUnderlay(); });
  f.OnMenu({"列表框空白菜单", "载入底图", "载入图片"}, [this] { OnMenuProjectLoadPicture(); });
  f.OnMenu({"列表框空白菜单", "载入底图", "删除"}, [this] { OnMenuDeleteUnderlay(); });
  f.OnMenu({"选择夹右键", "关闭"}, [this] { OnMenuCloseBoard(); });

  f.OnSelectionChanged("树型框1", [this] { OnProjectTreeSelect(); });
  f.OnDoubleClick("树型框1", [this] { OnProjectTreeDoubleClick(); });
  f.OnSelectionChanged("列表框1", [this] { OnRecentListSelect(); });
  f.OnMouseUp("标签_TAB热键", [this](const FormMouse& mouse) {
    if (mouse.button == kMouseLeft) OnTabHotkeyLabel();
  });
  f.OnDoubleClick("列表框1", [this] { OnRecentListOpen(); });
  f.OnClick("按钮新建库", [this] { OnNewLibraryClick(); });
  BindFootprintTab();
  f.OnMouseUp("树型框1", [this](const FormMouse& mouse) {
    if (mouse.button == kMouseRight) OnProjectTreeRightClick();
  });
  f.OnSelectionChanged("选择夹2", [this] { OnDocumentTabChange(); });
  f.OnMouseUp("选择夹2", [this](const FormMouse& mouse) {
    if (mouse.button != kMouseRight) return;
    // The tab comes from the pointer position because a right click can land on a tab that is not
    // the current one; a click beside the tabs gives kNoItem and is ignored.
    const int tab = form_.TabAt("选择夹2", mouse.x, mouse.y);
    if (tab != kNoItem) OnDocumentTabRightClick(tab);
  });
  BindCommandMenus();
  BindSideTabs();
}

}  // namespace drelk
