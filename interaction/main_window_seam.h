#pragma once

#include <cstdint>
#include <functional>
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

// The main window's own answer to a key pressed on the drawing board: it
// runs after the canvas input has handled the key. Install returns the
// previous handler; an empty one removes it.
using WorkAreaKeyHandler = std::function<void(int key, int modifiers)>;
WorkAreaKeyHandler InstallWorkAreaKeyHandler(WorkAreaKeyHandler handler);
void HandWorkAreaKeyToMainWindow(int key, int modifiers);
// The main window's answer to a mouse button pressed or released on the
// drawing board, after the canvas input has handled it: a click may have
// opened, stepped or closed a command, whose prompt the status bar shows.
std::function<void()> InstallWorkAreaClickHandler(std::function<void()> handler);
void HandWorkAreaClickToMainWindow();
// Pops up the main window's place menu through the installed function;
// nothing when none is.
std::function<void()> InstallPlaceMenuPopUp(std::function<void()> popUp);
void PopUpPlaceMenu();

inline int ShowNetSettingsDialog(int mode, const std::string& netName) {
  return MainWindowInstalled().ShowNetSettingsDialog(mode, netName);
}

}  // namespace drelk
