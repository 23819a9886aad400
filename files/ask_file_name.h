#pragma once

#include <string>
#include <vector>

namespace drelk {

// The open or save file dialog of the import and export commands. paths is
// emptied first; true with the chosen path (or paths, when multiple is set),
// false when the user cancels. An empty title becomes "打开". In save mode a
// name without an extension gets "." + defaultExtension, and an existing file
// is only taken after the overwrite question (Cancel shows the dialog again).
// What the system's save dialog is called when its caller names it nothing.
inline constexpr const char* kSaveDialogTitle = "另存为";
// The main window's one file dialog control, which every file command shows.
inline constexpr const char* kMainWindowFileDialog = "通用对话框1";

bool AskFileName(const std::string& title, const std::vector<std::string>& filters,
                 std::vector<std::string>& paths, int filterIndex, const std::string& defaultExtension,
                 const std::string& startFolder, bool saveMode, bool multiple,
                 const std::string& fileName = {});

}  // namespace drelk
