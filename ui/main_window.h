#pragma once

#include <functional>

#include "platform/frame_window.h"

namespace drelk {

// The main window: a frame whose client area is the drawing board.
class MainWindow {
 public:
  MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The creation handler: attaches the drawing board, which loads the settings.
  void OnCreate();
  // Runs when the window is about to close; false keeps it open. Writes the
  // settings and releases the drawing surfaces.
  bool OnQueryClose();

  void Show();
  void Close();
  // Shown and not yet closed.
  bool IsOpen() const { return open_; }

  FrameWindow& frame() { return frame_; }

  // After the window has closed.
  std::function<void()> onClosed;

 private:
  FrameWindow frame_;
  bool open_ = false;
};

// Measures the drawing board's client size for the pipeline's blits, then
// repaints the whole view.
void RedrawView();
// WriteSettingsIni, then ReleaseDrawingSurfaces.
void SaveSettingsAndReleaseSurfaces();
// Puts the main window's own windows behind the seams the tools and the board
// ask through: the tool settings dialogs and the element pick list. Tests keep
// their scripted ones.
void InstallMainWindowDialogs();

}  // namespace drelk
