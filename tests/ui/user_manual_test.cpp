/*
 * Checks that UserManualPath gives the same path in the program folder whether or not a manual was
 * found, and that it copies a shipped manual there with its images, replacing the installed one
 * only when the shipped one is newer.
 */
#include "ui/user_manual.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/program_folder.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // a test reads it or sets its time.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, so a missing copy fails the comparison.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UserManualTest, TheShippedManualIsInstalledIntoTheProgramFolderAndKeptCurrent) {
  testing_support::TempProgramFolder program;
  const fs::path shipped = fs::path(program.File("shipped/Help"));
  const fs::path installed = fs::path(ProgramFolder()) / "Help" / fs::path("操作教程.html");

  // Nothing shipped: the path is still where the Help menu looks.
  EXPECT_EQ(UserManualPath({program.File("nowhere")}), installed.string());
  EXPECT_FALSE(fs::exists(installed));

  Write(shipped / fs::path("操作教程.html"), "v1");
  Write(shipped / "images" / "shot.png", "png");
  EXPECT_EQ(UserManualPath({program.File("nowhere"), shipped.string()}), installed.string());
  EXPECT_EQ(Read(installed), "v1");
  EXPECT_EQ(Read(installed.parent_path() / "images" / "shot.png"), "png");

  // A newer shipped manual replaces the installed one; an older one does not.
  Write(shipped / fs::path("操作教程.html"), "v2");
  // Times are set by hand because two writes in quick succession could carry equal stamps. With
  // the copy at 10:00, the shipped file becomes 11:00 here and the user's edit 12:00 below.
  fs::last_write_time(shipped / fs::path("操作教程.html"),
                      fs::last_write_time(installed) + std::chrono::hours(1));
  UserManualPath({shipped.string()});
  EXPECT_EQ(Read(installed), "v2");
  Write(installed, "edited by the user");
  fs::last_write_time(installed, fs::last_write_time(shipped / fs::path("操作教程.html")) + std::chrono::hours(1));
  UserManualPath({shipped.string()});
  EXPECT_EQ(Read(installed), "edited by the user");
}

}  // namespace
}  // namespace drelk
