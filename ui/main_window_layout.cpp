#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "interaction/command_facade.h"
#include "interaction/main_window_seam.h"
#include "ui/main_window.h"

namespace drelk {

std::int32_t gFilePanelWidth = 220;

namespace {

// The menu entries a shown board enables.
const std::vector<MenuPath>& DocumentFileItems() {
  static const std::vector<MenuPath> items = {
      {"&F.文件", "&I.导入", "&B.导入底图"}, {"&F.文件", "&I.导入", "&I.导入PCB"},
      {"&F.文件", "&I.导入", "&G.导入Gerber"}, {"&F.文件", "&S.保存"},
      {"&F.文件", "&A.另存为"}, {"&F.文件", "&E.输出", "&E.导出PCB"},
      {"&F.文件", "&E.输出", "&P.导出PCB并从Protel打开"},
  };
  return items;
}

const std::vector<MenuPath>& DocumentMenus() {
  static const std::vector<MenuPath> menus = {{"&E.编辑"}, {"&V.视图"}, {"&P.放置"}, {"&D.设置"}, {"&T.工具"}};
  return menus;
}

}  // namespace

void MainWindow::LayoutMainWindow() {
  if (gMainWindowClosing != 0) return;
  LayoutSidePanel();
  const FormBox panel = form_.ControlBox("文件选择栏");
  FormBox splitter = form_.ControlBox("分隔条1");
  splitter.left = panel.width;
  splitter.top = panel.top;
  splitter.height = panel.height;
  form_.SetControlBox("分隔条1", splitter);
  LayoutDocumentArea();
  // A hidden drawing board is not drawn: showing it draws it at its size
  // (ShowWorkArea), and start-up lays the window out several times. The
  // view is still measured and held inside the board space as a repaint
  // would.
  if (form_.IsControlVisible("画板工作区")) {
    RedrawView();
  } else {
    GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
    ForgetPanSteps();
    ClampViewToBoardSpace();
  }
}

void MainWindow::LayoutSidePanel() {
  Form& f = form_;
  FormBox panel = f.ControlBox("文件选择栏");
  panel.height = f.OuterHeight() - 115;
  f.SetControlBox("文件选择栏", panel);
  FormBox tabs = f.ControlBox("选择夹1");
  tabs.width = panel.width - 5;
  tabs.height = panel.height - 7;
  f.SetControlBox("选择夹1", tabs);
  const std::int32_t w = tabs.width;
  const std::int32_t h = tabs.height;
  FormBox picture = f.ControlBox("图片框1");
  picture.top = h - w;
  picture.width = w - 30;
  picture.height = w - 30;
  f.SetControlBox("图片框1", picture);
  FormBox tree = f.ControlBox("树型框1");
  tree.width = w - 30;
  tree.height = picture.top - 10;
  f.SetControlBox("树型框1", tree);
  LayoutSideTables();
}

void MainWindow::LayoutDocumentArea() {
  Form& f = form_;
  const FormBox panel = f.ControlBox("文件选择栏");
  const FormBox area{panel.width + 5, panel.top, f.OuterWidth() - panel.width - 25, panel.height};
  f.SetControlBox("画板1", area);
  const FormBox tabs{0, 0, area.width - 7, area.height - 5};
  f.SetControlBox("选择夹2", tabs);
  PlaceWorkArea();
  LayoutStartPage();
}

// The drawing board has one place and size, shown or hidden: a board read
// while it is hidden is zoomed onto its content for the size it is then
// shown at, and a later layout does not change the view's size under it.
void MainWindow::PlaceWorkArea() {
  Form& f = form_;
  const FormBox tabs = f.ControlBox("选择夹2");
  const FormBox board{2, 25, tabs.width - 4, tabs.height - 56};
  f.SetControlBox("画板工作区", board);
  FormBox strip = f.ControlBox("画板选层");
  strip.left = 2;
  strip.top = board.height + 23;
  strip.width = tabs.width - 4;
  f.SetControlBox("画板选层", strip);
  FormBox layerTabs = f.ControlBox("高级选择夹选层");
  layerTabs.width = strip.width;
  f.SetControlBox("高级选择夹选层", layerTabs);
}

void MainWindow::ShowWorkArea(bool show) {
  Form& f = form_;
  if (!show) {
    f.SetControlVisible("画板选层", false);
    f.SetControlVisible("画板工作区", false);
    DisableDocumentMenus();
    return;
  }
  PlaceWorkArea();
  f.SetControlVisible("画板工作区", true);
  f.SetControlVisible("画板选层", true);
  f.FocusControl("画板工作区");
  EnableDocumentMenus();
  // The board shows at its new size at once.
  RedrawView();
}

void MainWindow::EnableDocumentMenus() {
  Form& f = form_;
  for (int tab = 1; tab <= 3; ++tab) f.SetTabVisible("选择夹1", tab, true);
  for (const MenuPath& menu : DocumentMenus()) f.SetMenuVisible(menu, true);
  const bool mil = gCommandFacade.GetUnit() == "mil";
  f.SetMenuChecked({"&T.工具", "单位", "公制mm"}, !mil);
  f.SetMenuChecked({"&T.工具", "单位", "英制mil"}, mil);
  for (const MenuPath& item : DocumentFileItems()) f.SetMenuEnabled(item, true);
  RebuildRecentMenu();
  RebuildLayerTabs();
  FillNetTable();
}

void MainWindow::DisableDocumentMenus() {
  Form& f = form_;
  for (int tab = 1; tab <= 3; ++tab) f.SetTabVisible("选择夹1", tab, false);
  for (const MenuPath& menu : DocumentMenus()) f.SetMenuVisible(menu, false);
  for (const MenuPath& item : DocumentFileItems()) f.SetMenuEnabled(item, false);
  RebuildRecentMenu();
}

}  // namespace drelk
