/*
 * Finds the manual's path and refreshes the program folder's copy on the way. The first shipped
 * folder that holds the manual decides; later ones are not looked at. File system errors go into
 * an error code that is not reported, so a failed copy still ends in the returned path.
 */
#include "ui/user_manual.h"

#include <filesystem>
#include <vector>

#include "platform/file_type_association.h"
#include "platform/program_folder.h"

namespace drelk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kManualFile = "操作教程.html";

// Where the program's own Help folder lies: beside the executable in a build,
// under share/drelk of the prefix it is installed to.
std::vector<std::string> ShippedHelpFolders() {
  const fs::path program = fs::path(RunningProgramPath());
  // With an empty path the folders below would become relative to the working directory.
  if (program.empty()) return {};
  const fs::path folder = program.parent_path();
  return {(folder / "Help").string(), (folder.parent_path() / "share" / "drelk" / "Help").string()};
}

}  // namespace

std::string UserManualPath() { return UserManualPath(ShippedHelpFolders()); }

std::string UserManualPath(const std::vector<std::string>& shippedHelpFolders) {
  const fs::path help = fs::path(ProgramFolder()) / "Help";
  const fs::path installed = help / fs::path(kManualFile);
  std::error_code error;
  for (const std::string& folder : shippedHelpFolders) {
    const fs::path shipped = fs::path(folder);
    const fs::path manual = shipped / fs::path(kManualFile);
    if (!fs::is_regular_file(manual, error)) continue;
    // The shipped folder may be the program's own Help folder, and then there is nothing to copy.
    if (fs::equivalent(shipped, help, error)) break;
    // Equal write times count as current.
    const bool current = fs::is_regular_file(installed, error) &&
                         fs::last_write_time(installed, error) >= fs::last_write_time(manual, error);
    if (!current) {
      fs::create_directories(help, error);
      // Takes the whole folder, not just the manual, and replaces files of the same name; other
      // files in the target stay.
      fs::copy(shipped, help, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    }
    break;
  }
  return installed.string();
}

}  // namespace drelk
