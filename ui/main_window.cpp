#include "ui/main_window.h"

#include "core/drawing_board_attachment.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/element_pick_list.h"
#include "interaction/main_window_seam.h"
#include "interaction/tool_dialog_windows.h"

namespace drelk {

MainWindow::MainWindow() {
  gMainWindowClosing = 0;
  frame_.onQueryClose = [this] { return OnQueryClose(); };
  frame_.onClosed = [this] {
    open_ = false;
    if (onClosed) onClosed();
  };
  // Without the canvas window hook (which repaints at every size change)
  // the main window keeps the board's picture at its size itself.
  frame_.onDrawingBoardResized = [](int, int) {
    if (gDrawingWindowAttached != 0 && gCanvasWindowHook.hookedWindow == 0) RedrawView();
  };
  frame_.Resize(1024, 768);
  OnCreate();
}

void MainWindow::OnCreate() { AttachDrawingWindow(frame_.handle(), frame_.drawingBoardHandle()); }

bool MainWindow::OnQueryClose() {
  // The question whether to save a modified board comes here with the board.
  // From here on the drawing board's canvases go away: it must not repaint.
  gMainWindowClosing = 1;
  SaveSettingsAndReleaseSurfaces();
  return true;
}

void MainWindow::Show() {
  frame_.Show();
  open_ = frame_.IsVisible();
  RedrawView();
}

void MainWindow::Close() { frame_.Close(); }

void RedrawView() {
  GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
  RepaintView(0, PixelRect{});
}

void InstallMainWindowDialogs() {
  static ToolDialogWindows toolDialogs;
  static ElementPickListWindow pickList;
  InstallToolDialogs(&toolDialogs);
  InstallPickList(&pickList);
}

void SaveSettingsAndReleaseSurfaces() {
  WriteSettingsIni();
  ReleaseDrawingSurfaces();
}

}  // namespace drelk
