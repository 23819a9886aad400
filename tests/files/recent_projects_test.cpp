/*
 * Exercises the recent projects list, which lives both as a GBK text file of CRLF lines and as the
 * global gRecentProjects. Adding a project changes the file, loading filters the file into the
 * global and writes the result back, and the menu is built from the global. The tests compare the
 * file's text after each step.
 */
#include "files/recent_projects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::ReadBytes;
using testing_support::TempProgramFolder;
using testing_support::WriteBytes;

class RecentProjectsTest : public ::testing::Test {
 protected:
  // The list is a global shared by the tests, so it is emptied on both sides of each one.
  void SetUp() override {
    std::filesystem::create_directories(home_.File("System"));
    gRecentProjects.clear();
  }
  void TearDown() override { gRecentProjects.clear(); }

  // An existing project file under the program folder.
  std::string Project(const std::string& name) {
    const std::string path = home_.File("projects/" + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, "x");
    return path;
  }
  std::string ListText() { return GbkToUtf8(ReadBytes(RecentProjectsFilePath())); }

  TempProgramFolder home_;
};

TEST_F(RecentProjectsTest, ClosingAThenOpeningBPutsBFirstWithoutDuplicates) {
  const std::string a = Project("a.diziz");
  const std::string b = Project("b.diziz");
  AddToRecentProjects("/");  // the first close of a start: no project yet
  EXPECT_EQ(ListText(), "\r\n");
  AddToRecentProjects(a);  // A opened
  AddToRecentProjects(a);  // A closed
  AddToRecentProjects(b);  // B opened
  // The blank last line is the one the first "/" call wrote: each new path goes in front of it,
  // and the second add of A takes out its earlier line first.
  EXPECT_EQ(ListText(), b + "\r\n" + a + "\r\n\r\n");
  AddToRecentProjects("/");
  EXPECT_EQ(ListText(), b + "\r\n" + a + "\r\n\r\n") << "no project adds nothing to a list";
}

TEST_F(RecentProjectsTest, AMissingFileStartsWithTheProjectAlone) {
  AddToRecentProjects("/p/工程.diziz");
  EXPECT_EQ(ReadBytes(RecentProjectsFilePath()), Utf8ToGbk("/p/工程.diziz\r\n"));
}

TEST_F(RecentProjectsTest, AFreshProgramFolderGetsItsSystemFolderWithTheFirstProject) {
  // Nothing has made System yet: the program has never ended cleanly.
  std::filesystem::remove_all(home_.File("System"));
  const std::string a = Project("a.diziz");
  AddToRecentProjects(a);
  EXPECT_EQ(ListText(), a + "\r\n");
  LoadRecentProjects("/");
  EXPECT_EQ(gRecentProjects, std::vector<std::string>{a});
}

TEST_F(RecentProjectsTest, OnlyTheWholeLineOfThePathIsTakenOut) {
  // The path is the tail of the first line and the start of the third, so a plain substring search
  // would damage both.
  WriteBytes(RecentProjectsFilePath(), "/y/x/ab.diziz\r\n/x/ab.diziz\r\n/x/ab.diziz.old\r\n");
  AddToRecentProjects("/x/ab.diziz");
  EXPECT_EQ(ListText(), "/x/ab.diziz\r\n/y/x/ab.diziz\r\n/x/ab.diziz.old\r\n");
}

TEST_F(RecentProjectsTest, StartUpKeepsElevenExistingPathsOtherThanTheOpenProject) {
  std::vector<std::string> paths;
  std::string text = "/gone/missing.diziz\r\n";
  for (int i = 1; i <= 15; ++i) {
    paths.push_back(Project("p" + std::to_string(i) + ".diziz"));
    text += paths.back() + "\r\n";
  }
  WriteBytes(RecentProjectsFilePath(), Utf8ToGbk(text));
  LoadRecentProjects(paths[0]);
  // The missing file and the open p1 are passed over, so p2 to p12 fill the eleven places and p13
  // to p15 drop out.
  const std::vector<std::string> expected(paths.begin() + 1, paths.begin() + 12);
  EXPECT_EQ(gRecentProjects, expected);
  std::string kept;
  for (const std::string& path : expected) kept += path + "\r\n";
  EXPECT_EQ(ListText(), kept);
}

TEST_F(RecentProjectsTest, TheMenuLeavesOutTheOpenProjectAndKeepsEachEntrysPosition) {
  const std::string a = Project("a.diziz");
  const std::string b = Project("b.diziz");
  const std::string c = Project("c.diziz");
  gRecentProjects = {a, b, c};
  std::filesystem::remove(c);
  const std::vector<RecentProjectMenuItem> items = RecentProjectMenuItems(a);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].path, b);
  // The id is the position in gRecentProjects, 1 for b, and not its place among the shown items,
  // which is 0.
  EXPECT_EQ(items[0].commandId, 1);
}

}  // namespace
}  // namespace drelk
