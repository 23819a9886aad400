/*
 * Registers a file type in a temporary home and checks the files written, the update tools run and
 * the open command read back. SetUp points PATH and the XDG folders into one temporary root, so
 * registration and lookup work on the test's own files. A lookup goes from the default named in
 * mimeapps.list to that desktop entry and returns its Exec line, from which ProgramOfOpenCommand
 * takes the program.
 */
#include "platform/file_type_association.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scoped_env.h"

namespace drelk {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileTypeAssociationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart; what an earlier run left
    // under the same name is removed first.
    root_ = fs::path(::testing::TempDir()) / ("drelk_association_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    // Stand-ins for the update tools record the folder they were given.
    for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
      const fs::path script = root_ / "bin" / tool;
      // The temporary stream closes at the end of this statement, so the script is complete before
      // it is made executable.
      std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> \"" << (root_ / "updates.log").string() << "\"\n";
      fs::permissions(script, fs::perms::owner_all);
    }
    path_.emplace("PATH", ((root_ / "bin").string() + ":/usr/bin:/bin").c_str());
    data_.emplace("XDG_DATA_HOME", (root_ / "data").c_str());
    config_.emplace("XDG_CONFIG_HOME", (root_ / "config").c_str());
  }
  void TearDown() override {
    config_.reset();
    data_.reset();
    path_.reset();
    fs::remove_all(root_);
  }

  fs::path root_;
  // Optional because the values depend on root_, which is known only in SetUp; TearDown resets
  // them before the folder goes.
  std::optional<test::ScopedEnv> path_;
  std::optional<test::ScopedEnv> data_;
  std::optional<test::ScopedEnv> config_;
};

TEST_F(FileTypeAssociationTest, NothingIsRegisteredAtFirst) { EXPECT_EQ(IsFileTypeRegistered(".DIziz"), ""); }

TEST_F(FileTypeAssociationTest, RegisteringWritesTheTypeTheEntryAndTheDefaultAndRunsTheUpdateTools) {
  fs::create_directories(root_ / "config");
  std::ofstream(root_ / "config" / "mimeapps.list")
      << "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\nimage/png=viewer.desktop;\n";
  // The space and the dollar sign in the path put the quoting of the Exec line to the test.
  RegisterFileType("/opt/drelk $1/drelk", "DIziz", "/opt/icon.ico", "DIziz 文档", "");

  const std::string package = Read(root_ / "data/mime/packages/drelk-diziz.xml");
  EXPECT_NE(package.find("<mime-type type=\"application/x-diziz\">"), std::string::npos);
  EXPECT_NE(package.find("<glob pattern=\"*.diziz\"/>"), std::string::npos);
  EXPECT_NE(package.find("<comment>DIziz 文档</comment>"), std::string::npos);

  const std::string entry = Read(root_ / "data/applications/drelk-diziz.desktop");
  // The file holds two backslashes before the dollar: one escapes it inside the quotes, and the
  // desktop entry format doubles that one.
  EXPECT_NE(entry.find("\nExec=\"/opt/drelk \\\\$1/drelk\" %f\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-diziz;\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=/opt/icon.ico\n"), std::string::npos);

  // Existing associations stay as they were, and the new default is added to the end of its
  // section.
  EXPECT_EQ(Read(root_ / "config" / "mimeapps.list"),
            "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\nimage/png=viewer.desktop;\n"
            "application/x-diziz=drelk-diziz.desktop;\n");
  EXPECT_EQ(Read(root_ / "updates.log"), (root_ / "data/mime").string() + "\n" +
                                             (root_ / "data/applications").string() + "\n");

  const std::string command = IsFileTypeRegistered("*.DIziz");
  // Reading the entry removes one level of escaping, leaving \$1; ProgramOfOpenCommand removes the
  // other, giving $1.
  EXPECT_EQ(command, "\"/opt/drelk \\$1/drelk\" %f");
  EXPECT_EQ(ProgramOfOpenCommand(command), "/opt/drelk $1/drelk");
}

TEST_F(FileTypeAssociationTest, ReRegisteringReplacesTheDefaultInPlace) {
  RegisterFileType("/a/drelk", "DIziz", "", "DIziz 文档", "");
  RegisterFileType("/b/drelk", "DIziz", "", "DIziz 文档", "");
  // Two registrations leave one line, not two. The config folder did not exist before, so
  // registering also creates it.
  EXPECT_EQ(Read(root_ / "config" / "mimeapps.list"),
            "[Default Applications]\napplication/x-diziz=drelk-diziz.desktop;\n");
  EXPECT_EQ(ProgramOfOpenCommand(IsFileTypeRegistered(".DIziz")), "/b/drelk");
  EXPECT_NE(Read(root_ / "data/applications/drelk-diziz.desktop").find("\nIcon=/b/drelk\n"), std::string::npos)
      << "an empty icon path is the program";
}

TEST_F(FileTypeAssociationTest, AnotherDefaultApplicationIsWhatIsRegistered) {
  RegisterFileType("/a/drelk", "DIziz", "", "DIziz 文档", "");
  std::ofstream(root_ / "config" / "mimeapps.list") << "[Default Applications]\napplication/x-diziz=other.desktop;\n";
  // The default now names an entry with no file yet, so there is no command to return until
  // other.desktop is written below.
  EXPECT_EQ(IsFileTypeRegistered(".DIziz"), "");
  std::ofstream(root_ / "data/applications/other.desktop") << "[Desktop Entry]\nExec=other %f\n";
  EXPECT_EQ(IsFileTypeRegistered(".DIziz"), "other %f");
}

TEST(OpenCommandTest, TheProgramIsTheFirstQuotedText) {
  struct Case {
    const char* command;
    const char* program;
  };
  // Only a command that opens with a closed quoted text yields a program. An escaped quote inside
  // it does not end it: /p/dr\"elk gives /p/dr"elk.
  for (const Case c : {Case{"\"/p/drelk\" \"%1\"", "/p/drelk"}, Case{"", ""}, Case{"/p/drelk %f", ""},
                       Case{"\"/p/dr\\\"elk\" %f", "/p/dr\"elk"}, Case{"\"/unterminated", ""}})
    EXPECT_EQ(ProgramOfOpenCommand(c.command), c.program) << c.command;
}

}  // namespace
}  // namespace drelk
