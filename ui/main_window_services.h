#pragma once

#include <string>

#include "interaction/main_window_seam.h"

namespace drelk {

// The main window's own windows behind the seam the canvas input and the
// command controller ask through.
class MainWindowWindows final : public MainWindowServices {
 public:
  // The place menu belongs to the main window's menu bar; the window installs
  // its pop-up.
  void ShowPlaceMenu() override { PopUpPlaceMenu(); }
  void ShowLayerOptionsDialog() override;
  int ShowNetSettingsDialog(int mode, const std::string& netName) override;
};

}  // namespace drelk
