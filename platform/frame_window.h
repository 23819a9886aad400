#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/native_window.h"

namespace drelk {

// The program's top-level window; its client area is filled by the drawing
// board, a surface window with its own back buffer.
class FrameWindow {
 public:
  FrameWindow();
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  WindowHandle handle() const;
  WindowHandle drawingBoardHandle() const;

  void SetTitle(const std::string& utf8);
  void Resize(int width, int height);
  void Show();
  bool IsVisible() const;
  // Asks onQueryClose first, as a close by the user does.
  void Close();

  // Return false to keep the window open.
  std::function<bool()> onQueryClose;
  // After the window has closed.
  std::function<void()> onClosed;
  std::function<void(int width, int height)> onDrawingBoardResized;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace drelk
