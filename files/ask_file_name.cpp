/*
 * Asks for file names through Questions(). Opening is a single question, while saving repeats it
 * until the user cancels, names a file that does not exist or agrees to overwrite one.
 */
#include "files/ask_file_name.h"

#include <filesystem>

#include "platform/modal_questions.h"

namespace drelk {
namespace {

// With "pcb", "board" becomes "board.pcb", but "board.v2" stays as it is because ".v2" already
// counts as an extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  const std::filesystem::path p(path);
  return p.has_extension() ? path : path + "." + extension;
}

}  // namespace

bool AskFileName(const std::string& title, const std::vector<std::string>& filters,
                 std::vector<std::string>& paths, int filterIndex, const std::string& defaultExtension,
                 const std::string& startFolder, bool saveMode, bool multiple, const std::string& fileName) {
  paths.clear();
  FileDialogRequest request;
  request.control = kMainWindowFileDialog;
  request.title = title.empty() ? "打开" : title;
  request.filters = filters;
  request.filterIndex = filterIndex;
  request.startFolder = startFolder;
  request.fileName = fileName;
  request.defaultExtension = defaultExtension;
  request.saveMode = saveMode;
  request.multiple = multiple && !saveMode;
  if (!saveMode) return Questions().AskFiles(request, paths) && !paths.empty();

  for (;;) {
    std::vector<std::string> chosen;
    if (!Questions().AskFiles(request, chosen) || chosen.empty()) return false;
    const std::string path = WithDefaultExtension(chosen.front(), defaultExtension);
    std::error_code error;
    // Tests the completed name, since that is the one returned. A lookup that fails reads as no
    // file, so no question is asked.
    if (std::filesystem::exists(path, error)) {
      const std::string name = std::filesystem::path(path).filename().string();
      if (ShowMessage("你保存的" + name + "文件以存在，是否覆盖为当前文件？", "提示", kMbOkCancel) != kIdOk) {
        continue;
      }
    }
    // In save mode paths is filled only here, so a cancel leaves it empty.
    paths.push_back(path);
    return true;
  }
}

}  // namespace drelk
