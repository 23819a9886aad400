/*
 * Pairs each of the settings, last-opened and recent-projects files that is no plain readable file
 * with its start-up message.
 */
#include "files/program_folder_files.h"

#include "core/settings_record.h"
#include "files/last_opened_project.h"
#include "files/recent_projects.h"
#include "platform/replace_file.h"

namespace drelk {

std::vector<UnusableProgramFile> UnusableProgramFolderFiles() {
  std::vector<UnusableProgramFile> unusable;
  for (const std::string& path : {SettingsFilePath(), LastOpenedIniPath(), RecentProjectsFilePath()}) {
    // The second test runs only when the first fails, so a path is listed once at most.
    if (IsOtherThanAFile(path)) {
      unusable.push_back({path, kProgramFileUnusableMessage});
    } else if (IsUnreadableFile(path)) {
      unusable.push_back({path, kProgramFileUnreadableMessage});
    }
  }
  return unusable;
}

}  // namespace drelk
