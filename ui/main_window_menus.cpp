/*
 * Builds the menus from edit to settings and from tools to help, and binds their commands to
 * gCommandFacade or to MainWindow methods. BuildMenus calls the two builders and BindEvents calls
 * the binder. Apart from help, the top-level menus start hidden: EnableDocumentMenus shows them
 * with a board, while G快捷键 stays a holder for a pop-up. A caption is part of the path that
 * identifies its entry, so builder and binder must spell it alike, access letter included. The
 * handlers bound here all run inside a wrapper that refreshes the command prompt afterwards.
 */
#include "interaction/command_facade.h"
#include "interaction/main_window_seam.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

// Keeps the field order of MenuItemFlags; a ctrlKey of 0 stands for no shortcut.
MenuItemFlags Flags(bool hidden, bool disabled, bool checked = false, char ctrlKey = 0) {
  return MenuItemFlags{hidden, disabled, checked, ctrlKey};
}

const MenuItemFlags kDisabled = Flags(false, true);
// Hidden but not disabled, so making such an entry visible is enough to use it.
// EnableDocumentMenus relies on this: it sets only the visibility of the top-level menus.
const MenuItemFlags kHidden = Flags(true, false);

// The four entries both selection submenus end with, all disabled.
void AddDisabledSelectionWays(Form& f, const MenuPath& menu) {
  for (const char* caption : {"&N.同一网络", "&P.相连的线", "&Y.当前图层", "&T.鼠标选取"})
    f.AddMenuItem(menu, caption, kDisabled);
}

}  // namespace

// The top-level menus added here must also be listed in DocumentMenus, or they would stay hidden
// when a board is shown.
void MainWindow::BuildEditToSettingsMenus() {
  Form& f = form_;
  const MenuPath edit = {"&E.编辑"};
  f.AddMenuItem({}, "&E.编辑", kHidden);
  f.AddMenuItem(edit, "&Z.撤销", Flags(false, true, false, 'Z'));
  f.AddMenuItem(edit, "&Y.恢复", Flags(false, true, false, 'Y'));
  f.AddMenuSeparator(edit);
  f.AddMenuItem(edit, "&S.选择");
  const MenuPath select = {"&E.编辑", "&S.选择"};
  f.AddMenuItem(select, "&I.框选");
  f.AddMenuItem(select, "&O.框选反选");
  f.AddMenuItem(select, "&A.全部");
  f.AddMenuSeparator(select);
  AddDisabledSelectionWays(f, select);
  f.AddMenuItem(edit, "&E.取消选择");
  const MenuPath deselect = {"&E.编辑", "&E.取消选择"};
  f.AddMenuItem(deselect, "&I.选区内取消");
  f.AddMenuItem(deselect, "&O.选区外取消");
  // The same caption ends the group under &S.选择. Only the full path tells them apart: that one
  // selects everything, this one clears the selection.
  f.AddMenuItem(deselect, "&A.全部");
  f.AddMenuSeparator(deselect);
  AddDisabledSelectionWays(f, deselect);
  f.AddMenuItem(edit, "&C.复制", Flags(false, false, false, 'C'));
  // The access letter and the Ctrl key are independent: T picks the entry inside the open menu,
  // while Ctrl+X runs it directly.
  f.AddMenuItem(edit, "&T.剪切", Flags(false, false, false, 'X'));
  f.AddMenuItem(edit, "&P.粘贴", Flags(false, false, false, 'V'));
  f.AddMenuItem(edit, "&D.删除");
  f.AddMenuItem(edit, "删除选择");
  f.AddMenuSeparator(edit);
  f.AddMenuItem(edit, "&M.移动");
  const MenuPath move = {"&E.编辑", "&M.移动"};
  f.AddMenuItem(move, "&M.移动图元", kDisabled);
  f.AddMenuItem(move, "&C.移动元件", kDisabled);
  f.AddMenuItem(move, "&S.移动选中图");
  f.AddMenuItem(move, "&O.旋转选中图", kDisabled);
  f.AddMenuItem(move, "&I.镜像选中图", kDisabled);
  f.AddMenuItem(edit, "&J.查找", kDisabled);
  const MenuPath find = {"&E.编辑", "&J.查找"};
  f.AddMenuItem(find, "&A.绝对零坐标", kDisabled);
  f.AddMenuItem(find, "&O.绘图零坐标", kDisabled);
  f.AddMenuSeparator(find);
  for (const char* caption : {"&C.元件", "&N.网络", "&S.字符"}) f.AddMenuItem(find, caption, kDisabled);

  const MenuPath view = {"&V.视图"};
  f.AddMenuItem({}, "&V.视图", kHidden);
  for (const char* caption : {"&F.全屏显示", "&A.区域缩放", "&I.放大", "&O.缩小", "&R.刷新"})
    f.AddMenuItem(view, caption);

  const MenuPath place = {"&P.放置"};
  f.AddMenuItem({}, "&P.放置", kHidden);
  // Written without a dot after the access letter, unlike its neighbours; BindCommandMenus repeats
  // this exact spelling.
  f.AddMenuItem(place, "&T线");
  f.AddMenuItem(place, "&P.焊盘");
  // A hidden submenu that groups the pad commands. Its &P.焊盘 is an entry of its own with its own
  // binding, though it starts the same command as the visible one.
  f.AddMenuItem(place, "工具条焊盘菜单", kHidden);
  f.AddMenuItem({"&P.放置", "工具条焊盘菜单"}, "&P.焊盘");
  f.AddMenuItem({"&P.放置", "工具条焊盘菜单"}, "&L.列阵焊盘");
  f.AddMenuItem(place, "&V.过孔");
  f.AddMenuItem(place, "&S.字符");
  // Hidden and disabled at once, so showing it would not be enough to make it usable.
  f.AddMenuItem(place, "坐标标注", Flags(true, true));
  f.AddMenuItem(place, "&D.尺寸标注", kDisabled);
  f.AddMenuItem(place, "&C.元件");
  const MenuPath component = {"&P.放置", "&C.元件"};
  f.AddMenuItem(component, "&C.元件");
  f.AddMenuSeparator(component);
  f.AddMenuItem(component, "新建封装");
  f.AddMenuItem(component, "新建封装_一键生成", kHidden);
  // Bound in BindFootprintTab, since its handler belongs to footprintTab_; it therefore runs
  // without the prompt refresh that BindCommandMenus adds.
  f.AddMenuItem(component, "生成封装库");
  f.AddMenuItem(place, "&U.圆弧");
  const MenuPath arc = {"&P.放置", "&U.圆弧"};
  f.AddMenuItem(arc, "&U.正圆", Flags(false, false, true));
  f.AddMenuItem(arc, "&E.弧(两点画半圆)");
  f.AddMenuItem(arc, "&A.弧(半径定弧)", kHidden);
  f.AddMenuItem(arc, "&R.弧(三点定弧)");
  // Repeats the arc entries under a longer path. The ticks belong to single entries, so the circle
  // is ticked in both copies, and the copies are bound to the OnMenuToolbar methods.
  f.AddMenuItem(arc, "工具条画圆菜单", kHidden);
  const MenuPath arcPopUp = {"&P.放置", "&U.圆弧", "工具条画圆菜单"};
  f.AddMenuItem(arcPopUp, "&U.正圆", Flags(false, false, true));
  f.AddMenuItem(arcPopUp, "&E.弧(两点画半圆)");
  f.AddMenuItem(arcPopUp, "&A.弧(半径定弧)", kHidden);
  f.AddMenuItem(arcPopUp, "&R.弧(三点定弧)");
  f.AddMenuItem(place, "&F.矩形填充");
  f.AddMenuItem(place, "&G.多边形", kDisabled);
  f.AddMenuItem(place, "&N.网络", kHidden);
  f.AddMenuItem(place, "选中图置网络", kHidden);
  f.AddMenuSeparator(place);
  f.AddMenuItem(place, "&E.倒圆角");
  f.AddMenuItem(place, "&X.倒斜角", Flags(true, true));
  f.AddMenuItem(place, "&L.列阵", kDisabled);
  f.AddMenuItem(place, "&I.插入元素");
  f.AddMenuItem(place, "&O.图元偏移");
  f.AddMenuSeparator(place);
  f.AddMenuItem(place, "&R.设置原点");
  f.AddMenuItem(place, "图片位置对齐");
  f.AddMenuSeparator(place);

  f.AddMenuItem({}, "&D.设置", kHidden);
  f.AddMenuItem({"&D.设置"}, "&O.设计设置");
  f.AddMenuSeparator({"&D.设置"});
}

void MainWindow::BuildToolsAndHelpMenus() {
  Form& f = form_;
  // Never listed in DocumentMenus, so it stays out of the menu bar; OnWorkAreaKey pops it up for
  // the G key.
  f.AddMenuItem({}, "G快捷键", kHidden);
  // These captions must match the step tables in BindCommandMenus character for character: 1.000
  // mm is found, 1.0 mm would not be.
  for (const char* caption : {"0.5 mil", "1.0 mil", "5.0 mil", "10.0 mil", "50.0 mil", "100.0 mil", "0.254 mm",
                              "0.508 mm", "1.000 mm", "2.000 mm", "自定义"})
    f.AddMenuItem({"G快捷键"}, caption);

  const MenuPath tools = {"&T.工具"};
  f.AddMenuItem({}, "&T.工具", kHidden);
  f.AddMenuItem(tools, "单位");
  // No tick is set here. EnableDocumentMenus sets both unit ticks from the current unit each time
  // a board is shown.
  f.AddMenuItem({"&T.工具", "单位"}, "公制mm");
  f.AddMenuItem({"&T.工具", "单位"}, "英制mil");
  f.AddMenuItem(tools, "测量");
  f.AddMenuItem(tools, "转换");
  const MenuPath convert = {"&T.工具", "转换"};
  f.AddMenuItem(convert, "打散元件", kDisabled);
  f.AddMenuItem(convert, "打散字符", kDisabled);
  f.AddMenuItem(convert, "打散大铜皮", kHidden);
  f.AddMenuSeparator(convert);
  f.AddMenuItem(convert, "焊盘转为过孔", kDisabled);
  f.AddMenuItem(convert, "过孔转为焊盘", kDisabled);
  f.AddMenuSeparator(convert);
  f.AddMenuItem(convert, "打散选中元件");
  f.AddMenuItem(convert, "打散选中字符");
  f.AddMenuSeparator(tools);
  f.AddMenuItem(tools, "计算器");

  const MenuPath help = {"&H.帮助"};
  f.AddMenuItem({}, "&H.帮助");
  f.AddMenuItem(help, "使用手册");
  f.AddMenuItem(help, "视频教程", kDisabled);
  f.AddMenuSeparator(help);
  f.AddMenuItem(help, "软件更新");
  f.AddMenuSeparator(help);
  f.AddMenuItem(help, "关于DRelk");
}

// The handlers can use c without a capture only because it refers to a global object; a reference
// to a member or a parameter would have to be captured.
void MainWindow::BindCommandMenus() {
  Form& f = form_;
  // c names the global facade, which the handlers reach without capturing it.
  CommandFacade& c = gCommandFacade;
  // A command started from a menu (an access letter, a Ctrl key) shows what
  // it asks for at once, before the pointer moves over the board.
  const auto on = [this, &f](const MenuPath& path, std::function<void()> handler) {
    // The handler runs first, so the prompt shown is that of the command it has just started. The
    // stored wrapper holds this and its own copy of the handler, and nothing that ends with this
    // function.
    f.OnMenu(path, [this, handler = std::move(handler)] {
      handler();
      ShowCommandPrompt();
    });
  };
  // Across the four area entries the first argument is 1 for what lies outside the area, and the
  // second is 1 for deselecting. So 0, 0 selects inside the area and 1, 1 deselects outside it.
  on({"&E.编辑", "&S.选择", "&I.框选"}, [] { c.BeginAreaSelection(0, 0); });
  on({"&E.编辑", "&S.选择", "&O.框选反选"}, [] { c.BeginAreaSelection(1, 0); });
  on({"&E.编辑", "&S.选择", "&A.全部"}, [] { c.SelectAll(); });
  on({"&E.编辑", "&E.取消选择", "&I.选区内取消"}, [] { c.BeginAreaSelection(0, 1); });
  on({"&E.编辑", "&E.取消选择", "&O.选区外取消"}, [] { c.BeginAreaSelection(1, 1); });
  on({"&E.编辑", "&E.取消选择", "&A.全部"}, [] { c.ClearSelection(); });
  on({"&E.编辑", "&C.复制"}, [] { c.BeginCopy(); });
  on({"&E.编辑", "&T.剪切"}, [] { c.BeginCut(); });
  on({"&E.编辑", "&P.粘贴"}, [] { c.BeginPaste(); });
  on({"&E.编辑", "&D.删除"}, [this] { OnMenuDelete(); });
  on({"&E.编辑", "删除选择"}, [this] { OnMenuDeleteSelection(); });
  on({"&E.编辑", "&M.移动", "&S.移动选中图"}, [] { c.BeginMoveSelection(); });

  on({"&V.视图", "&F.全屏显示"}, [] { c.ZoomToBoard(); });
  on({"&V.视图", "&A.区域缩放"}, [] { c.BeginZoomToArea(); });
  on({"&V.视图", "&R.刷新"}, [] { c.Refresh(); });

  on({"&P.放置", "&T线"}, [] { c.BeginTrack(); });
  on({"&P.放置", "&P.焊盘"}, [] { c.BeginPad(); });
  on({"&P.放置", "工具条焊盘菜单", "&P.焊盘"}, [] { c.BeginPad(); });
  on({"&P.放置", "工具条焊盘菜单", "&L.列阵焊盘"}, [] { c.BeginPadArray(); });
  on({"&P.放置", "&V.过孔"}, [] { c.BeginVia(); });
  on({"&P.放置", "&S.字符"}, [] { c.BeginString(); });
  on({"&P.放置", "&C.元件", "&C.元件"}, [] { c.BeginComponent(); });
  // Goes through the wrapper like the rest, so the method needs no ShowCommandPrompt of its own,
  // whereas the side tab's beginCreateFootprint callback calls it explicitly.
  on({"&P.放置", "&C.元件", "新建封装"}, [this] { OnMenuNewFootprint(); });
  on({"&P.放置", "&C.元件", "新建封装_一键生成"}, [this] { OnMenuNewFootprintOneClick(); });
  on({"&P.放置", "&U.圆弧", "&U.正圆"}, [] { c.BeginCircle(); });
  on({"&P.放置", "&U.圆弧", "&E.弧(两点画半圆)"}, [] { c.BeginTwoPointArc(); });
  on({"&P.放置", "&U.圆弧", "&R.弧(三点定弧)"}, [] { c.BeginThreePointArc(); });
  on({"&P.放置", "&U.圆弧", "&A.弧(半径定弧)"}, [this] { OnMenuPlaceArcRadius(); });
  on({"&P.放置", "&U.圆弧", "工具条画圆菜单", "&U.正圆"}, [this] { OnMenuToolbarCircle(); });
  on({"&P.放置", "&U.圆弧", "工具条画圆菜单", "&E.弧(两点画半圆)"}, [this] { OnMenuToolbarArcTwoPoint(); });
  on({"&P.放置", "&U.圆弧", "工具条画圆菜单", "&R.弧(三点定弧)"}, [this] { OnMenuToolbarArcThreePoint(); });
  on({"&P.放置", "&F.矩形填充"}, [] { c.BeginFilledRectangle(); });
  on({"&P.放置", "&N.网络"}, [this] { OnMenuPlaceNet(); });
  on({"&P.放置", "&L.列阵"}, [this] { OnMenuArray(); });
  on({"&P.放置", "&G.多边形"}, [] { c.BeginCopperPour(); });
  on({"&P.放置", "&E.倒圆角"}, [] { c.BeginFillet(); });
  on({"&P.放置", "&X.倒斜角"}, [this] { OnMenuChamfer(); });
  on({"&P.放置", "&I.插入元素"}, [] { c.BeginInsertElements(); });
  on({"&P.放置", "&O.图元偏移"}, [this] { OnMenuElementOffset(); });
  on({"&P.放置", "&R.设置原点"}, [] { c.BeginPlaceOrigin(); });
  on({"&P.放置", "图片位置对齐"}, [] { c.BeginAlignUnderlay(); });

  on({"&D.设置", "&O.设计设置"}, [this] { OnMenuDesignSettings(); });

  const std::pair<const char*, float> milSteps[] = {{"0.5 mil", 0.5f},   {"1.0 mil", 1.0f},   {"5.0 mil", 5.0f},
                                                    {"10.0 mil", 10.0f}, {"50.0 mil", 50.0f}, {"100.0 mil", 100.0f}};
  // The init capture copies the number into the handler, since the table is gone when the menu is
  // used; 50.0 mil ends up as SetCursorStep(50.0f, "", 0).
  for (const auto& [caption, value] : milSteps)
    on({"G快捷键", caption}, [value = value] { c.SetCursorStep(value, "", 0); });
  const std::pair<const char*, float> mmSteps[] = {
      {"0.254 mm", 0.254f}, {"0.508 mm", 0.508f}, {"1.000 mm", 1.0f}, {"2.000 mm", 2.0f}};
  // Millimetre steps are passed unconverted along with their unit: 0.254 mm, which equals 10 mil,
  // is sent as 0.254f with "mm" and 1.
  for (const auto& [caption, value] : mmSteps)
    on({"G快捷键", caption}, [value = value] { c.SetCursorStep(value, "mm", 1); });

  // The dialog's result is dropped here, so the prompt is refreshed whether the step was accepted
  // or not.
  on({"G快捷键", "自定义"}, [] { AskCustomCursorStep(); });
  // The Q key calls the same two unit methods, which keeps the ticks right by either route.
  on({"&T.工具", "单位", "公制mm"}, [this] { OnMenuUnitMm(); });
  on({"&T.工具", "单位", "英制mil"}, [this] { OnMenuUnitMil(); });
  on({"&T.工具", "测量"}, [] { c.BeginMeasure(); });
  // This entry and the next ask for confirmation first; any answer but yes leaves the selection as
  // it was.
  on({"&T.工具", "转换", "打散选中元件"}, [this] { OnMenuExplodeSelectedComponents(); });
  on({"&T.工具", "转换", "打散选中字符"}, [this] { OnMenuExplodeSelectedTexts(); });
  on({"&T.工具", "计算器"}, [this] { OnMenuCalculator(); });
  on({"&H.帮助", "使用手册"}, [this] { OnMenuManual(); });
  // A yes leads to OnMenuSave, which finishes the open tool, so the prompt shown afterwards is the
  // one that applies once that tool has ended.
  on({"&H.帮助", "软件更新"}, [this] { OnMenuUpdate(); });
  on({"&H.帮助", "关于DRelk"}, [this] { OnMenuAbout(); });
}

}  // namespace drelk
