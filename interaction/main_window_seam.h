#pragma once

#include <cstdint>
#include <string>

// What the canvas logic asks of the main window: the place menu and the
// windows of the main window's subsystem. The main window installs the real
// ones; a test installs a recorder.
namespace drelk {

// Set when the main window starts to close; from then on the drawing board
// ignores size and paint messages.
extern std::int32_t gMainWindowClosing;

class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;
  // Pops up the main window's menu "&P.放置" at the mouse pointer.
  virtual void ShowPlaceMenu() = 0;
  // Shows the layer-options window modally.
  virtual void ShowLayerOptionsDialog() = 0;
  // Shows the net settings window modally.
  virtual int ShowNetSettingsDialog(int mode, const std::string& netName) = 0;
};

// Never null: without an installed main window nothing is shown.
MainWindowServices& MainWindowInstalled();
// Installs an implementation (the caller keeps it) and returns the previous
// one; nullptr restores the default.
MainWindowServices* InstallMainWindowServices(MainWindowServices* services);

inline int ShowNetSettingsDialog(int mode, const std::string& netName) {
  return MainWindowInstalled().ShowNetSettingsDialog(mode, netName);
}

}  // namespace drelk
