// The project file (GB18030 XML) opened as the File menu opens it: the main
// window, offscreen, opens the project in a fresh folder, builds its tree and
// opens its board.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/board_document.h"
#include "fuzz/support/fuzz_support.h"
#include "ui/main_window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  static MainWindow* window = [] {
    auto* made = new MainWindow();
    made->Show();
    return made;
  }();
  std::filesystem::remove_all(fuzz::WorkFolder() + "/project");
  const std::string path = fuzz::WriteWorkFile("project/板.diziz", fuzz::AsText(data, size));
  gBoard.modified = 0;
  window->OpenProject(path);
  return 0;
}
