#include "ui/main_window.h"

#include "core/drawing_board_attachment.h"
#include "core/settings_record.h"

namespace drelk {

MainWindow::MainWindow() {
  frame_.onQueryClose = [this] { return OnQueryClose(); };
  frame_.onClosed = [this] {
    open_ = false;
    if (onClosed) onClosed();
  };
  frame_.Resize(1024, 768);
  OnCreate();
}

void MainWindow::OnCreate() { AttachDrawingWindow(frame_.handle(), frame_.drawingBoardHandle()); }

bool MainWindow::OnQueryClose() {
  // The question whether to save a modified board comes here with the board.
  SaveSettingsAndReleaseSurfaces();
  return true;
}

void MainWindow::Show() {
  frame_.Show();
  open_ = frame_.IsVisible();
}

void MainWindow::Close() { frame_.Close(); }

void ReleaseDrawingSurfaces() {}

void SaveSettingsAndReleaseSurfaces() {
  WriteSettingsIni();
  ReleaseDrawingSurfaces();
}

}  // namespace drelk
