// The settings files: the input holds tools.ini, System/最近打开.ini and
// System/zjdk.txt one after the other, split at the record-separator byte
// 0x1E. tools.ini is loaded by LoadAllSettings as at start-up; the keys the
// program keeps in System/最近打开.ini are read through the same INI reader.
// System/zjdk.txt is written for the recent-project list's reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/drawing_board_attachment.h"
#include "core/settings_record.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/profile_ini.h"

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
  const std::string lastOpened = fuzz::WriteWorkFile("System/最近打开.ini", NextPart(input));
  fuzz::WriteWorkFile("System/zjdk.txt", NextPart(input));

  gSettings = SettingsRecord{};
  gDrawingWindowAttached = 1;
  LoadAllSettings();
  gDrawingWindowAttached = 0;
  (void)ReadProfileString(lastOpened, "最近打开文件", "文件路径", "");
  (void)ReadProfileString(lastOpened, "最近打开文件", "PCB文件", "");
  (void)ReadProfileString(lastOpened, "窗口", "位置", "0");
  return 0;
}
