#include "platform/running_process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace drelk {
namespace {

// Seconds since the epoch at which the system started; 0 when unknown.
std::int64_t BootTime() {
  std::ifstream stat("/proc/stat");
  std::string key;
  while (stat >> key) {
    if (key == "btime") {
      std::int64_t seconds = 0;
      stat >> seconds;
      return seconds;
    }
    stat.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}

}  // namespace

bool RunningProcessMayHaveWritten(std::int64_t pid, std::int64_t changedAt) {
  if (pid <= 0 || pid > INT32_MAX) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return true;
  // "pid (name) state ...": the name may hold blanks and parentheses.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return true;
  std::istringstream fields(line.substr(close + 1));
  std::string state;
  fields >> state;
  if (state == "Z" || state == "X" || state == "x") return false;
  // Fields 4 to 21, then the start time in clock ticks since boot.
  std::string skipped;
  for (int field = 4; field <= 21; ++field) fields >> skipped;
  unsigned long long ticks = 0;
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  const std::int64_t boot = BootTime();
  if (!(fields >> ticks) || perSecond <= 0 || boot == 0) return true;
  const std::int64_t started = boot + static_cast<std::int64_t>(ticks / static_cast<unsigned long long>(perSecond));
  // A number handed on to a process started after the file last changed:
  // the writer is gone. Boot time is whole seconds, hence the margin.
  return started <= changedAt + 2;
}

}  // namespace drelk
