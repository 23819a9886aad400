#pragma once

#include "tests/support/fixtures_dir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/text_codec.h"
#include "tests/support/process_temp_dir.h"
#include "tests/support/scoped_env.h"

namespace drelk::testing_support {

// Points the program folder ($DRELK_HOME) at a fresh empty folder for the
// lifetime of the object.
class TempProgramFolder {
 public:
  TempProgramFolder() {
    static int counter = 0;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    // A death test's child (a fresh run of this program) ends without taking
    // its folder away: it makes it inside one its parent removes at its end.
    const bool child = test::InDeathTestChildRun();
    const std::string children = "drelk-test-" + std::to_string(child ? ::getppid() : ::getpid()) + "-children";
    test::RemoveWhenTheProgramEnds((temp / children).string());
    path_ = child ? temp / children / (std::to_string(::getpid()) + "-" + std::to_string(++counter))
                  : temp / ("drelk-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    home_.emplace("DRELK_HOME", path_.c_str());
    // The desktop's association files of a start stay in the folder too.
    dataHome_.emplace("XDG_DATA_HOME", (path_ / "xdg-data").c_str());
    configHome_.emplace("XDG_CONFIG_HOME", (path_ / "xdg-config").c_str());
  }
  ~TempProgramFolder() {
    configHome_.reset();
    dataHome_.reset();
    home_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::optional<test::ScopedEnv> home_;
  std::optional<test::ScopedEnv> dataHome_;
  std::optional<test::ScopedEnv> configHome_;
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
  return ReadBytes(FixturesDir() + "/tools_ini/first_run.ini");
}

}  // namespace drelk::testing_support
