/*
 * Runs the standard toolbar and the side panel beside the board. A button is known only by its
 * position in the bar: ToolbarButtons fixes the order, BuildToolBar inserts in that order, and
 * OnToolbarClick turns the position into a command, so the three must agree. The arc button also
 * carries state, as its image tells which way of drawing an arc is current. Dragged by its grip
 * and dropped below the top edge, the bar moves into a floating window of its own.
 */
#include "interaction/command_facade.h"
#include "platform/modal_questions.h"
#include "ui/main_window.h"
#include "ui/standard_toolbar_window.h"
#include "ui/toolbar_images.h"

namespace drelk {

namespace {

constexpr const char* kToolBar = kStandardToolBar;
// The grip at the bar's left edge: a press there drags the bar.
constexpr std::int32_t kGripWidth = 10;
// A position in the bar, not an image number: image 32 belongs to the button at position 18.
constexpr int kArcButton = 32;
constexpr const char* kArcTooltip = "放置圆弧，按大键盘的数字键可切换至其它绘弧方式。";

FormToolButton Button(int image, const char* tooltip, ToolButtonStyle style = ToolButtonStyle::kPlain,
                      bool hidden = false, bool disabled = false) {
  return FormToolButton{image, style, hidden, disabled, tooltip};
}

FormToolButton Separator(const char* tooltip = "") { return Button(-1, tooltip, ToolButtonStyle::kSeparator); }

// The 40 buttons in bar order.
std::vector<FormToolButton> ToolbarButtons() {
  // Separators and hidden buttons take a position too, counted from 0, so 新建 is 2 although its
  // image is 15. An entry put in or taken out shifts all the later ones, and the cases in
  // OnToolbarClick and kArcButton have to follow.
  const ToolButtonStyle drop = ToolButtonStyle::kDropDown;
  const ToolButtonStyle plain = ToolButtonStyle::kPlain;
  return {
      Separator(),
      Button(28, "列表"),
      Button(15, "新建"),
      Button(20, "打开"),
      Button(21, "保存"),
      Separator("字符"),
      Button(41, "放大", plain, true),
      Button(42, "缩小", plain, true),
      Button(14, "框选缩放"),
      Button(40, "全屏显示(V+F)"),
      Button(1, "刷新(End)"),
      Separator("圆弧1"),
      Button(16, "剪切(Ctrl+X)"),
      Button(9, "复制(Ctrl+C)"),
      Button(44, "粘贴(Ctrl+V)"),
      Button(33, "框选"),
      Button(27, "选择所有(S+A)"),
      Button(45, "取消选择(X+A / Ecs)"),
      Button(32, "拖动图形(M+S)"),
      Button(37, "撤销"),
      Button(30, "恢复"),
      Separator(),
      Button(36, "放置线条(P+T)"),
      Button(25, "放置焊盘(P+P)", drop),
      Button(39, "放置过孔"),
      Button(34, "放置字符，可按数字键选择字体，可按A、S、D、W快速修改字符大小。"),
      Separator(),
      Button(13, "放置坐标标注", plain, true),
      Button(17, "测量"),
      Button(24, "设置原点坐标"),
      Separator(),
      Button(10, "放置元件"),
      Button(MainWindow::kArcImageCircle, kArcTooltip, drop),
      Button(4, "两点画圆弧", plain, true),
      Button(6, "半径定圆弧", plain, true),
      Button(5, "三点定圆弧", plain, true),
      Separator(),
      Button(29, "放置矩形。可按数字键切换其它绘矩形命令，空格键可切换绘矩形的方式"),
      Button(26, "放置多边形", plain, true),
      Button(43, "帮助", plain, false, true),
  };
}

}  // namespace

void MainWindow::BuildToolBar() {
  Form& f = form_;
  f.AddControl(ControlKind::kToolBar, kToolBar, {0, 0, 872, 26});
  f.SetImageList(kToolBar, ToolbarImages());
  const std::vector<FormToolButton> buttons = ToolbarButtons();
  // Inserting from the front at position i keeps the bar's positions equal to the list's.
  for (std::size_t i = 0; i < buttons.size(); ++i) f.InsertToolButton(kToolBar, static_cast<int>(i), buttons[i]);
  f.OnToolButton(kToolBar, [this](int index) { OnToolbarClick(index); });
  f.OnToolDropDown(kToolBar, [this](int index, std::int32_t x, std::int32_t y) { OnToolbarDropDown(index, x, y); });
  f.OnMouseDown(kToolBar, [this](const FormMouse& mouse) {
    if (mouse.button == kMouseLeft) OnToolbarGripDrag(mouse.x, mouse.y);
  });
}

void MainWindow::OnToolbarGripDrag(std::int32_t x, std::int32_t y) {
  // Only x below 10 is on the grip; a press further right is left to the buttons.
  if (x >= kGripWidth) return;
  form_.DragControl(kToolBar, x, y, [this] { OnToolbarDropped(); });
}

void MainWindow::OnToolbarDropped() {
  Form& f = form_;
  FormBox bar = f.ControlBox(kToolBar);
  // A bar dropped above the window is brought back to the top edge and stays docked: a top of -5
  // becomes 0, and the next test returns. A top of 40 goes on to the floating window.
  if (bar.top < 0) {
    bar.top = 0;
    f.SetControlBox(kToolBar, bar);
  }
  // While a floating window is open no second one is made; one that has been closed is replaced.
  if (bar.top <= 0 || (standardToolbar_ && standardToolbar_->form().IsOpen())) return;
  standardToolbar_ = std::make_unique<StandardToolbarWindow>(f);
  StandardToolbarWindow& floating = *standardToolbar_;
  floating.OnCreated();
  const ScreenPoint pointer = MousePointerPosition();
  // Placed before it is shown, so the window appears at the pointer, where the bar was dropped.
  floating.form().MoveTo(pointer.x, pointer.y);
  // The offset of the drop belongs to the main window; the bar goes to the corner before it
  // changes windows.
  bar.left = 0;
  bar.top = 0;
  f.SetControlBox(kToolBar, bar);
  f.MoveControlToWindow(kToolBar, &floating.form());
  floating.form().Show();
}

void MainWindow::OnToolbarClick(int index) {
  CommandFacade& c = gCommandFacade;
  switch (index) {
    case 1: ToggleSidePanel(); break;
    case 2: OnMenuNewProject(); break;
    case 3: OnMenuOpenProject(); break;
    case 4: OnSaveCommand(); break;
    case 8: c.BeginZoomToArea(); break;
    case 9: c.ZoomToBoard(); break;
    case 10: c.Refresh(); break;
    case 12: c.BeginCut(); break;
    case 13: c.BeginCopy(); break;
    case 14: c.BeginPaste(); break;
    case 15: c.BeginAreaSelection(0, 0); break;
    case 16: c.SelectAll(); break;
    case 17: c.ClearSelection(); break;
    case 18: c.BeginMoveSelection(); break;
    case 19: ShowMessage("撤销功能还不能使用，请关注后续版本，谢谢您的使用！", "", kMbOk); break;
    case 20: ShowMessage("重复功能还不能使用，请关注后续版本，谢谢您的使用！", "", kMbOk); break;
    case 22: c.BeginTrack(); break;
    case 23: c.BeginPad(); break;
    case 24: c.BeginVia(); break;
    case 25: c.BeginString(); break;
    case 28: c.BeginMeasure(); break;
    case 29: c.BeginPlaceOrigin(); break;
    case 31: OnPlaceFootprintClick(); break;
    case kArcButton: {
      // The image on the button is where the last choice from the drop-down is kept, so a plain
      // click repeats that choice. An image that is neither of the two arcs starts a circle.
      const int image = form_.ToolButtonAt(kToolBar, kArcButton).image;
      if (image == kArcImageTwoPoint)
        c.BeginTwoPointArc();
      else if (image == kArcImageThreePoint)
        c.BeginThreePointArc();
      else
        c.BeginCircle();
      break;
    }
    case 35: c.BeginThreePointArc(); break;
    case 37: c.BeginFilledRectangle(); break;
    case 38:
      ShowMessage("当前版本的铺铜命令为测试功能，不可用于实际抄板。请关注后续版本，谢谢您的使用！", "", kMbOk);
      c.BeginCopperPour();
      break;
    // Separators and positions without a case start nothing, though the prompt below is still
    // refreshed.
    default: break;
  }
  // A command started from its button shows what it asks for at once.
  ShowCommandPrompt();
}

void MainWindow::OnToolbarDropDown(int index, std::int32_t, std::int32_t) {
  // The pop-up opens where the pointer clicked the arrow.
  if (index == kArcButton) form_.PopUpMenu({"&P.放置", "&U.圆弧", "工具条画圆菜单"});
}

// The three menu entries differ only in the image they pass on, which stands for the drawing mode
// from here on.
void MainWindow::OnMenuToolbarCircle() { OnToolbarArcMode(kArcImageCircle); }
void MainWindow::OnMenuToolbarArcTwoPoint() { OnToolbarArcMode(kArcImageTwoPoint); }
void MainWindow::OnMenuToolbarArcThreePoint() { OnToolbarArcMode(kArcImageThreePoint); }

void MainWindow::OnToolbarArcMode(int image) {
  Form& f = form_;
  // The button is replaced to change its image. Taking the old one out and putting the new one in
  // at the same position leaves the positions after it as they were.
  f.DeleteToolButton(kToolBar, kArcButton);
  f.InsertToolButton(kToolBar, kArcButton, Button(image, kArcTooltip, ToolButtonStyle::kDropDown));
  CommandFacade& c = gCommandFacade;
  if (image == kArcImageTwoPoint)
    c.BeginTwoPointArc();
  else if (image == kArcImageThreePoint)
    c.BeginThreePointArc();
  else
    c.BeginCircle();
  // The same path that OnToolbarDropDown pops up, so the check marks set here are the ones seen
  // there.
  const MenuPath popUp = {"&P.放置", "&U.圆弧", "工具条画圆菜单"};
  const std::pair<int, const char*> items[] = {
      {kArcImageCircle, "&U.正圆"}, {kArcImageTwoPoint, "&E.弧(两点画半圆)"}, {kArcImageThreePoint, "&R.弧(三点定弧)"}};
  for (const auto& [itemImage, caption] : items) {
    MenuPath item = popUp;
    item.push_back(caption);
    // Each entry is set on every change, so the earlier choice loses its mark: after the
    // three-point arc is picked, only that entry stays checked.
    f.SetMenuChecked(item, itemImage == image);
  }
}

void MainWindow::ToggleSidePanel() {
  Form& f = form_;
  FormBox panel = f.ControlBox("文件选择栏");
  // Whether the splitter is visible is the record of the panel being open; no separate flag is
  // kept. Collapsing leaves gFilePanelWidth alone, so opening again brings back the width last set
  // with the splitter.
  if (f.IsControlVisible("分隔条1")) {
    f.SetControlVisible("分隔条1", false);
    panel.width = kCollapsedPanelWidth;
  } else {
    f.SetControlVisible("分隔条1", true);
    panel.width = gFilePanelWidth;
  }
  f.SetControlBox("文件选择栏", panel);
  LayoutMainWindow();
}

void MainWindow::OnSplitterMoved(std::int32_t position) {
  Form& f = form_;
  FormBox panel = f.ControlBox("文件选择栏");
  panel.width = position;
  f.SetControlBox("文件选择栏", panel);
  // Read back from the control instead of copied from position, so the width remembered for
  // ToggleSidePanel is the one the panel reports.
  gFilePanelWidth = f.ControlBox("文件选择栏").width;
  LayoutMainWindow();
}

}  // namespace drelk
