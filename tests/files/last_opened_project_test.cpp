/*
 * Checks how the last project is remembered in an ini file and chosen again at the next start.
 * TakeCommandLineProject runs first: it can replace or empty the stored keys and sets
 * gOpenedFromCommandLine. ChooseLastProject then works from that state and hands back a project
 * and board, with or without a yes/no question. The ini file lies in a temporary program folder,
 * and scripted answers stand in for the user.
 */
#include "files/last_opened_project.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/profile_ini.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"

namespace drelk {
namespace {

using testing_support::TempProgramFolder;
using testing_support::WriteBytes;

class LastOpenedProjectTest : public ::testing::Test {
 protected:
  // A command line taken by one test and never asked for by it must not
  // speak for the next one's start.
  void SetUp() override { ForgetCommandLine(); }
  void TearDown() override { ForgetCommandLine(); }
  static void ForgetCommandLine() {
    TakeCommandLineProject({});
    gOpenedFromCommandLine = 0;
  }

  // The default "?" tells a missing key from one that is stored empty, which the tests below
  // expect as "".
  std::string Key(const char* key) { return ReadProfileString(LastOpenedIniPath(), kLastOpenedSection, key, "?"); }
  // The file is really created, because a stored project that is gone from disk is not offered.
  // Its extension is in capitals and is accepted all the same.
  std::string Project() {
    const std::string path = home_.File("demo/p.DIZIZ");
    std::filesystem::create_directories(home_.File("demo"));
    WriteBytes(path, "x");
    return path;
  }

  TempProgramFolder home_;
  ScriptedQuestions questions_;
};

TEST_F(LastOpenedProjectTest, AProjectOnTheCommandLineIsOpenedUnasked) {
  const std::string path = Project();
  // An older entry with a board is stored first, so the test shows that the new path also empties
  // the board key and does not pair the project with another one's board.
  WriteLastOpenedProject("/old/a.diziz", "a.drelk");
  TakeCommandLineProject({path});
  EXPECT_EQ(gOpenedFromCommandLine, 1);
  EXPECT_EQ(Key(kLastOpenedPathKey), path);
  EXPECT_EQ(Key(kLastOpenedBoardKey), "");

  std::string project;
  std::string board;
  EXPECT_TRUE(ChooseLastProject(project, board));
  EXPECT_EQ(project, path);
  EXPECT_EQ(board, "");
  EXPECT_TRUE(questions_.asked().empty());
}

TEST_F(LastOpenedProjectTest, ArgumentsAreJoinedWithoutASeparatorBeforeTheExtensionIsLookedAt) {
  const std::string path = Project();
  // The extension with its dot is 6 characters long, so the path is split right before the dot and
  // exists only once both parts are joined.
  const std::size_t dot = path.size() - 6;
  TakeCommandLineProject({path.substr(0, dot), path.substr(dot)});
  EXPECT_EQ(gOpenedFromCommandLine, 1);
  EXPECT_EQ(Key(kLastOpenedPathKey), path);
  EXPECT_EQ(JoinCommandLine({"a b", "c", ".diziz"}), "a bc.diziz");
}

TEST_F(LastOpenedProjectTest, AnotherArgumentEmptiesBothKeysAndNothingIsOffered) {
  // The stored project exists on disk, so if nothing is offered below, it is because the keys were
  // emptied and not because the file is missing.
  WriteLastOpenedProject(Project(), "p.drelk");
  TakeCommandLineProject({"--help", "x.txt"});
  EXPECT_EQ(gOpenedFromCommandLine, 0);
  EXPECT_EQ(Key(kLastOpenedPathKey), "");
  EXPECT_EQ(Key(kLastOpenedBoardKey), "");
  std::string project;
  std::string board;
  EXPECT_FALSE(ChooseLastProject(project, board));
  EXPECT_TRUE(questions_.asked().empty());
}

TEST_F(LastOpenedProjectTest, NoArgumentsKeepTheLastProjectWhichIsOfferedWithAQuestion) {
  const std::string path = Project();
  WriteLastOpenedProject(path, "p.drelk");
  TakeCommandLineProject({});
  // The answer decides only the return value: project and board are filled in after No as well.
  // The question is asked again on each call, which makes two in all.
  for (const int answer : {kIdYes, kIdNo}) {
    questions_.QueueAnswer(answer);
    std::string project;
    std::string board;
    EXPECT_EQ(ChooseLastProject(project, board), answer == kIdYes);
    EXPECT_EQ(project, path);
    EXPECT_EQ(board, "p.drelk");
  }
  ASSERT_EQ(questions_.asked().size(), 2u);
  EXPECT_EQ(questions_.asked()[0].text, "是否打开上一次文件？");
  EXPECT_EQ(questions_.asked()[0].style, kMbYesNo | kMbIconQuestion);
}

TEST_F(LastOpenedProjectTest, AGoneOrNoLastProjectAsksNothing) {
  const std::string path = Project();
  // "/" exists on disk as a folder, so existence alone must not be enough for an offer. The real
  // path comes last and its file is deleted just before its turn.
  for (const std::string& last : {std::string("/"), std::string(""), path}) {
    if (last == path) std::filesystem::remove(path);
    WriteLastOpenedProject(last, "");
    std::string project;
    std::string board;
    EXPECT_FALSE(ChooseLastProject(project, board)) << last;
  }
  EXPECT_TRUE(questions_.asked().empty());
}

TEST_F(LastOpenedProjectTest, ClosingCreatesTheSystemFolder) {
  // Without this check the test would prove nothing, as the write must create the folder itself.
  ASSERT_FALSE(std::filesystem::exists(home_.File("System")));
  WriteLastOpenedProject("/", "");
  EXPECT_EQ(Key(kLastOpenedPathKey), "/");
  EXPECT_EQ(Key(kLastOpenedBoardKey), "");
}

}  // namespace
}  // namespace drelk
