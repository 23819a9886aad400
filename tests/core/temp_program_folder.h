#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/text_codec.h"

namespace drelk::testing_support {

// Points the program folder ($DRELK_HOME) at a fresh empty folder for the
// lifetime of the object.
class TempProgramFolder {
 public:
  TempProgramFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("drelk-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    const char* old = std::getenv("DRELK_HOME");
    had_old_ = old != nullptr;
    if (had_old_) old_ = old;
    setenv("DRELK_HOME", path_.c_str(), 1);
  }
  ~TempProgramFolder() {
    if (had_old_)
      setenv("DRELK_HOME", old_.c_str(), 1);
    else
      unsetenv("DRELK_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  bool had_old_ = false;
  std::string old_;
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// An INI file from UTF-8 lines: GBK with CR LF, as the program's files are.
inline void WriteIniLines(const std::string& file, std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  WriteBytes(file, Utf8ToGbk(text));
}

inline std::string FirstRunFixture() {
  return ReadBytes(std::string(DRELK_FIXTURES_DIR) + "/tools_ini/first_run.ini");
}

}  // namespace drelk::testing_support
