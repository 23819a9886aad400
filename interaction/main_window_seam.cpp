/*
 * Keeps the hooks through which canvas code reaches the main window: one services pointer and
 * three function slots. Each install call returns what it replaced, so the caller can put it back
 * later. The pointer falls back to a built-in object, while an empty slot makes its call do
 * nothing.
 */
#include "interaction/main_window_seam.h"

#include <utility>

namespace drelk {

std::int32_t gMainWindowClosing = 0;

namespace {

class NoMainWindow final : public MainWindowServices {
 public:
  // The menu goes through its own slot, so it can appear even when no services are installed.
  void ShowPlaceMenu() override { PopUpPlaceMenu(); }
  void ShowLayerOptionsDialog() override {}
  int ShowNetSettingsDialog(int, const std::string&) override { return 0; }
};

NoMainWindow gNoMainWindow;
WorkAreaKeyHandler gWorkAreaKeyHandler;
std::function<void()> gPlaceMenuPopUp;
std::function<void()> gWorkAreaClickHandler;
MainWindowServices* gInstalledMainWindow = &gNoMainWindow;

}  // namespace

MainWindowServices& MainWindowInstalled() { return *gInstalledMainWindow; }

MainWindowServices* InstallMainWindowServices(MainWindowServices* services) {
  MainWindowServices* previous = gInstalledMainWindow;
  // Just the address is held, so the object must outlive its installation.
  gInstalledMainWindow = services ? services : &gNoMainWindow;
  return previous;
}

WorkAreaKeyHandler InstallWorkAreaKeyHandler(WorkAreaKeyHandler handler) {
  return std::exchange(gWorkAreaKeyHandler, std::move(handler));
}

void HandWorkAreaKeyToMainWindow(int key, int modifiers) {
  if (!gWorkAreaKeyHandler) return;
  const WorkAreaKeyHandler handler = gWorkAreaKeyHandler;  // may reinstall itself
  handler(key, modifiers);
}

std::function<void()> InstallWorkAreaClickHandler(std::function<void()> handler) {
  return std::exchange(gWorkAreaClickHandler, std::move(handler));
}

void HandWorkAreaClickToMainWindow() {
  if (!gWorkAreaClickHandler) return;
  // Runs a copy, so a handler that replaces the slot does not destroy the function it is running
  // in.
  const std::function<void()> handler = gWorkAreaClickHandler;
  handler();
}

std::function<void()> InstallPlaceMenuPopUp(std::function<void()> popUp) {
  return std::exchange(gPlaceMenuPopUp, std::move(popUp));
}

void PopUpPlaceMenu() {
  if (!gPlaceMenuPopUp) return;
  const std::function<void()> popUp = gPlaceMenuPopUp;
  popUp();
}

}  // namespace drelk
