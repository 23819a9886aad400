#include "exchange/library/footprint_library.h"
#include "exchange/library/library_manager_dialog.h"
#include "interaction/command_facade.h"
#include "ui/main_window.h"

namespace drelk {

void MainWindow::BindFootprintTab() {
  FootprintSideTab& tab = footprintTab_;
  tab.addLibrary = [this] { OnAddLibraryClick(); };
  tab.newLibrary = [this] { return NewProjectLibrary(); };
  tab.placeFootprint = [this] { OnPlaceFootprintClick(); };
  tab.beginCreateFootprint = [this] {
    gCommandFacade.BeginCreateFootprint();
    ShowCommandPrompt();
  };
  tab.exportLibrary = [](const std::string& path, std::vector<FootprintNameChange>& renamed) {
    return gCommandFacade.ExportFootprintLibrary(path, renamed);
  };
  tab.refreshLibraryList = [this] { RefreshLibraryList(); };
  tab.Bind();
  form_.OnMenu({"&P.放置", "&C.元件", "生成封装库"}, [this] { footprintTab_.OnMenuBuildLibrary(); });
  if (gFootprintLibrary) gFootprintLibrary->createProjectLibrary = [this] { return NewProjectLibrary(); };
}

void MainWindow::OnAddLibraryClick() {
  ShowLibraryManagerDialog();
  // Said when the project opened; the manager changes no project library.
  LoadProjectLibraries(false);
  LoadInstalledLibraries();
  RefreshLibraryList();
  // Back from the manager the letter keys should reach the board again, not
  // the button that opened it.
  if (form_.IsControlVisible("画板工作区")) form_.FocusControl("画板工作区");
}

}  // namespace drelk
