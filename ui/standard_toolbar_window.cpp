/*
 * Links the floating tool bar window to the main window: a move that brings it up onto the main
 * window's band closes it, and closing, through a move or destruction, hands the bar back.
 */
#include "ui/standard_toolbar_window.h"

namespace drelk {

StandardToolbarWindow::StandardToolbarWindow(Form& mainWindow)
    : main_(mainWindow), form_("StandardToolbarWindow", FormKind::kModeless, 461, 66) {
  form_.SetCaption("标准工具条");
  form_.SetOwner(&main_);
  form_.onMoved = [this] { OnMoved(); };
  form_.onClosed = [this] { OnClosing(); };
}

StandardToolbarWindow::~StandardToolbarWindow() {
  // The bar must never go down with this window.
  form_.Close();
  // Cleared only after Close, which needs onClosed to dock the bar.
  form_.onMoved = nullptr;
  form_.onClosed = nullptr;
}

void StandardToolbarWindow::OnCreated() {
  const FormBox bar = main_.ControlBox(kStandardToolBar);
  form_.SetClientSize(bar.width, bar.height);
}

void StandardToolbarWindow::OnMoved() {
  const WindowBox floating = form_.ScreenBox();
  const WindowBox main = main_.ScreenBox();
  // With main top 100, outer height 800 and client height 740, band is 160; a floating window 80
  // high closes above 180.
  const double band = main.top - main_.ClientHeight() + main_.OuterHeight();
  if (floating.top < band + form_.OuterHeight() / 4.0 - 1e-7) form_.Close();
}

void StandardToolbarWindow::OnClosing() { main_.MoveControlToWindow(kStandardToolBar, nullptr); }

}  // namespace drelk
