/*
 * Keeps one integer as decimal text in the last-project ini, through the profile string functions.
 */
#include "files/window_placement.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "files/last_opened_project.h"
#include "platform/number_text.h"
#include "platform/profile_ini.h"
#include "platform/program_folder.h"

namespace drelk {

int ReadWindowPlacement() {
  const std::string text = ReadProfileString(LastOpenedIniPath(), kWindowSection, kWindowPlacementKey, "");
  return ParseLeadingInteger(text);
}

void WriteWindowPlacement(int state) {
  std::error_code error;
  // With the error code a failed creation does not throw, and the write below is still attempted.
  std::filesystem::create_directories(std::filesystem::u8path(ProgramFilePath("System")), error);
  WriteProfileString(LastOpenedIniPath(), kWindowSection, kWindowPlacementKey, std::to_string(state));
}

}  // namespace drelk
