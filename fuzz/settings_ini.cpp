// The settings files: the input holds tools.ini, System/最近打开.ini and
// System/zjdk.txt one after the other, split at the record-separator byte
// 0x1E, and read as at start-up: the settings by LoadAllSettings, the
// recent-project list and the project open at the last exit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawing_board_attachment.h"
#include "core/settings_record.h"
#include "fuzz/support/fuzz_support.h"
#include "files/last_opened_project.h"
#include "files/recent_projects.h"

namespace {

std::string_view NextPart(std::string_view& input) {
  const std::size_t separator = input.find('\x1e');
  const std::string_view part = input.substr(0, separator);
  input = separator == std::string_view::npos ? std::string_view{} : input.substr(separator + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  std::string_view input = fuzz::AsText(data, size);
  fuzz::WriteWorkFile("tools.ini", NextPart(input));
  fuzz::WriteWorkFile("System/最近打开.ini", NextPart(input));
  fuzz::WriteWorkFile("System/zjdk.txt", NextPart(input));

  gSettings = SettingsRecord{};
  gDrawingWindowAttached = 1;
  LoadAllSettings();
  gDrawingWindowAttached = 0;
  std::string projectPath;
  std::string boardFileName;
  if (!ChooseLastProject(projectPath, boardFileName)) projectPath = "/";
  LoadRecentProjects(projectPath);
  (void)RecentProjectMenuItems(projectPath);
  return 0;
}
