#pragma once

#include "core/property_dialogs.h"
#include "interaction/main_window_seam.h"
#include "interaction/tool_dialog_windows.h"
#include "interaction/tool_dialogs.h"
#include "ui/main_window_services.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {

// While it lives, the property dialogs, the tool dialogs and the main
// window's own windows (the net window) are the program's real ones, as the
// program installs them at start; each previous one comes back after.
class WalkRealWindows {
 public:
  WalkRealWindows()
      : previousProperties_(InstallPropertyDialogs(&properties_)),
        previousTools_(InstallToolDialogs(&tools_)),
        previousServices_(InstallMainWindowServices(&services_)) {}
  ~WalkRealWindows() {
    InstallMainWindowServices(previousServices_);
    InstallToolDialogs(previousTools_);
    InstallPropertyDialogs(previousProperties_);
  }
  WalkRealWindows(const WalkRealWindows&) = delete;
  WalkRealWindows& operator=(const WalkRealWindows&) = delete;

 private:
  PropertyDialogWindows properties_;
  ToolDialogWindows tools_;
  MainWindowWindows services_;
  PropertyDialogs* previousProperties_;
  ToolDialogs* previousTools_;
  MainWindowServices* previousServices_;
};

}  // namespace drelk::testing_support
