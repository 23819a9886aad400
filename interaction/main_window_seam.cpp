#include "interaction/main_window_seam.h"

namespace drelk {

std::int32_t gMainWindowClosing = 0;

namespace {

class NoMainWindow final : public MainWindowServices {
 public:
  void ShowPlaceMenu() override {}
  void ShowLayerOptionsDialog() override {}
  int ShowNetSettingsDialog(int, const std::string&) override { return 0; }
};

NoMainWindow gNoMainWindow;
MainWindowServices* gInstalledMainWindow = &gNoMainWindow;

}  // namespace

MainWindowServices& MainWindowInstalled() { return *gInstalledMainWindow; }

MainWindowServices* InstallMainWindowServices(MainWindowServices* services) {
  MainWindowServices* previous = gInstalledMainWindow;
  gInstalledMainWindow = services ? services : &gNoMainWindow;
  return previous;
}

}  // namespace drelk
