/*
 * Checks which environment variable decides the program's folder: DRELK_HOME first, then
 * XDG_DATA_HOME with drelk added, then .local/share/drelk under HOME. The folder must exist after
 * the call, and each case sets its own variables, with the folders kept under one temporary root.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/scoped_env.h"

namespace drelk {
namespace {

using test::ScopedEnv;

TEST(ProgramFolderTest, ChoosesAndCreatesTheFolder) {
  char pattern[] = "/tmp/drelk-home-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  const std::string own = root + "/own/a/";
  const std::string xdg = root + "/xdg";
  // DRELK_HOME, XDG_DATA_HOME (nullptr: unset), the folder expected.
  const struct {
    // An empty DRELK_HOME counts as unset, and a trailing slash is dropped from the result.
    const char* drelk_home;
    // A relative path here is passed over in favour of HOME.
    const char* xdg_data_home;
    std::string expected;
  } cases[] = {
      {own.c_str(), xdg.c_str(), root + "/own/a"},
      {"", xdg.c_str(), root + "/xdg/drelk"},
      {nullptr, nullptr, root + "/home/.local/share/drelk"},
      {nullptr, "relative/path", root + "/home/.local/share/drelk"},
  };
  ScopedEnv home("HOME", (root + "/home").c_str());
  for (const auto& c : cases) {
    ScopedEnv drelk_home("DRELK_HOME", c.drelk_home);
    ScopedEnv data_home("XDG_DATA_HOME", c.xdg_data_home);
    EXPECT_EQ(ProgramFolder(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    EXPECT_EQ(ProgramFilePath("tools.ini"), c.expected + "/tools.ini");
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace drelk
