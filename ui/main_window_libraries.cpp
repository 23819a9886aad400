#include "exchange/library/footprint_library.h"
#include "files/project_libraries.h"
#include "files/project_state.h"
#include "platform/modal_questions.h"
#include "platform/open_files.h"
#include "ui/main_window.h"

namespace drelk {

void MainWindow::LoadProjectLibraries(bool sayDamage) {
  form_.ClearItems("列表框封装库");
  drelk::LoadProjectLibraries(gProjectXml, GetProjectFolderText(), gLibraryPaths);
  // A write of a library killed in an earlier run left its temporary.
  for (const std::string& path : gLibraryPaths) RemoveStaleFilesBesideFileThere(path);
  if (!sayDamage) return;
  // The project's own libraries are read as it opens, so that one damaged
  // since is said before anything is looked for in it.
  for (const std::string& path : gLibraryPaths)
    if (const std::string damage = LibraryFileDamageNotice(path); !damage.empty())
      ShowMessage(damage, "错误", kMbOk | kMbIconStop);
}

void MainWindow::LoadInstalledLibraries() { drelk::LoadInstalledLibraries(gLibraryPaths); }

void MainWindow::RefreshLibraryList() {
  form_.ClearItems("列表框封装库");
  for (std::size_t k = 0; k < gLibraryPaths.size(); ++k)
    form_.AddItem("列表框封装库", ExtractFileName(gLibraryPaths[k]), static_cast<std::int64_t>(k + 1));
}

bool MainWindow::NewProjectLibrary() {
  const std::string shownBefore = gFootprintLibrary ? gFootprintLibrary->GetPath() : std::string();
  if (!drelk::NewProjectLibrary(gProjectXml, GetProjectFolderText(), ProjectFileName(), gLibraryPaths)) return false;
  // Listed at once whichever side tab is shown: made while a footprint was
  // being added, the library would otherwise be missing from the list until
  // the project was opened again.
  RefreshLibraryList();
  // The footprint list and the preview show the library now open, not the
  // one before it.
  if (gFootprintLibrary) {
    const bool opened = gFootprintLibrary->GetPath() != shownBefore;
    footprintTab_.ListOpenLibrary(opened, shownBefore, false);
  }
  return true;
}

}  // namespace drelk
