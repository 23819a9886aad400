/*
 * Checks that registering the project file type writes a desktop entry and a defaults list, then
 * leaves both alone until the program's path changes. The fixture points the XDG folders into a
 * temporary program folder, so the tests read back what was written there and the user's own
 * associations stay out of it.
 */
#include "files/project_type_registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/file_type_association.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempProgramFolder;

class ProjectTypeRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.emplace("XDG_DATA_HOME", home_.File("xdg-data").c_str());
    config_.emplace("XDG_CONFIG_HOME", home_.File("xdg-config").c_str());
    path_.emplace("PATH", "/nonexistent");  // no update tools
  }
  std::string Entry() { return home_.File("xdg-data/applications/drelk-diziz.desktop"); }

  // Declared first, so it is destroyed last, after the overrides whose paths lead into it.
  TempProgramFolder home_;
  std::optional<test::ScopedEnv> data_;
  std::optional<test::ScopedEnv> config_;
  std::optional<test::ScopedEnv> path_;
};

TEST_F(ProjectTypeRegistrationTest, ASecondStartLeavesTheAssociationUntouched) {
  EXPECT_TRUE(EnsureProjectTypeRegistered("/opt/drelk/drelk"));
  const std::string entry = ReadBytes(Entry());
  EXPECT_NE(entry.find("Exec=\"/opt/drelk/drelk\" %f"), std::string::npos);
  EXPECT_NE(entry.find("Name=DIziz 文档"), std::string::npos);
  EXPECT_NE(entry.find("Icon=" + home_.File("System/RovADE.ico")), std::string::npos);
  const auto written = fs::last_write_time(Entry());
  const auto defaults = fs::last_write_time(home_.File("xdg-config/mimeapps.list"));

  // The times are compared as well as the result, since rewriting the same text would otherwise go
  // unnoticed.
  EXPECT_FALSE(EnsureProjectTypeRegistered("/opt/drelk/drelk"));
  EXPECT_EQ(fs::last_write_time(Entry()), written);
  EXPECT_EQ(fs::last_write_time(home_.File("xdg-config/mimeapps.list")), defaults);
}

TEST_F(ProjectTypeRegistrationTest, AnEntryNamingAnotherCopyOfTheProgramIsRewritten) {
  EnsureProjectTypeRegistered("/old/place/drelk");
  EXPECT_TRUE(EnsureProjectTypeRegistered("/new/place/drelk"));
  // Reading back through the lookup also covers the quotes around the program in the Exec line.
  EXPECT_EQ(ProgramOfOpenCommand(IsFileTypeRegistered(".DIziz")), "/new/place/drelk");
}

}  // namespace
}  // namespace drelk
