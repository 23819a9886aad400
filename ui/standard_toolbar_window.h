#pragma once

#include "platform/form.h"

namespace drelk {

// The small window the standard tool bar floats in once it is dragged down
// off its place; dragging the window up over the main window's top band
// docks the bar again.
class StandardToolbarWindow {
 public:
  // Loads the window (not shown) as a tool window of the main window.
  explicit StandardToolbarWindow(Form& mainWindow);
  ~StandardToolbarWindow();
  StandardToolbarWindow(const StandardToolbarWindow&) = delete;
  StandardToolbarWindow& operator=(const StandardToolbarWindow&) = delete;

  // Sizes the window to the tool bar.
  void OnCreated();
  // Closes the window, docking the bar, once its top comes up over the main
  // window's band above the client area.
  void OnMoved();
  // The bar goes back into the main window.
  void OnClosing();

  Form& form() { return form_; }

 private:
  Form& main_;
  Form form_;
};

inline constexpr const char* kStandardToolBar = "工具条1";

}  // namespace drelk
