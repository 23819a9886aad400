/*
 * Works out the program's data folder from the environment on each call, creates it and builds
 * file paths below it.
 */
#include "platform/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace drelk {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// An unset and an empty HOME count the same; the password database is asked next, and "/tmp" is
// the last resort.
std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

}  // namespace

std::string ProgramFolder() {
  std::string folder = Environment("DRELK_HOME");
  if (folder.empty()) {
    // Only an absolute XDG_DATA_HOME counts, as the base directory rules say.
    const std::string data_home = Environment("XDG_DATA_HOME");
    folder = (!data_home.empty() && data_home.front() == '/') ? data_home + "/drelk"
                                                               : HomeFolder() + "/.local/share/drelk";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::error_code error;
  // The error_code overload reports failure without throwing; the error is dropped, so the path
  // comes back even when the folder could not be made.
  std::filesystem::create_directories(folder, error);
  return folder;
}

std::string ProgramFilePath(std::string_view relative) { return ProgramFolder() + "/" + std::string(relative); }

}  // namespace drelk
