#include "exchange/library/footprint_library.h"
#include "interaction/command_facade.h"
#include "ui/main_window.h"

namespace drelk {

void MainWindow::BindFootprintTab() {
  FootprintSideTab& tab = footprintTab_;
  tab.newLibrary = [this] { return NewProjectLibrary(); };
  tab.placeFootprint = [this] {
    gCommandFacade.BeginComponent();
    form_.FocusControl("画板工作区");
  };
  tab.beginCreateFootprint = [] { gCommandFacade.BeginCreateFootprint(); };
  tab.exportLibrary = [](const std::string& path) { return gCommandFacade.ExportFootprintLibrary(path); };
  tab.refreshLibraryList = [this] { RefreshLibraryList(); };
  tab.Bind();
  if (gFootprintLibrary) gFootprintLibrary->createProjectLibrary = [this] { return NewProjectLibrary(); };
}

}  // namespace drelk
