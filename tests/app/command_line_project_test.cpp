#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "core/board_document.h"
#include "core/drawing_board_attachment.h"
#include "core/view_transform.h"
#include "files/last_opened_project.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "platform/file_type_association.h"
#include "platform/profile_ini.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"
#include "tests/files/board_file_test_support.h"
#include "ui/main_window.h"

namespace drelk {
namespace {

using testing_support::TempProgramFolder;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

class CommandLineProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDrawingWindowAttached = 0;
    gOpenedFromCommandLine = 0;
    folder_ = home_.File("work/p");
    fs::create_directories(folder_);
    ProjectFile project;
    ProjectXmlElement& root = project.CreateRoot(kProjectRootName);
    root.Append("p.DIZIZ", "/elsewhere");
    root.Append("PCB文件名", "PCB抄板文件").Append("p.drelk", "p.drelk");
    root.Append("底图文件名", "PCB抄板底图");
    ASSERT_TRUE(project.Save(folder_ + "/p.DIZIZ"));
    WriteBytes(folder_ + "/p.drelk", test::V3File(""));
  }
  void TearDown() override {
    gDrawingWindowAttached = 0;
    gDrawingWindowHandle = 0;
    gMainWindowHandle = 0;
    gOpenedFromCommandLine = 0;
    gCommandLineArguments.clear();
    gRecentProjects.clear();
    gProjectXml.Release();
    gBoardFileName.clear();
    gBoard.ClearBoard();
    gBoard.modified = 0;
    gViewOrigin = Point{};
  }
  // Starts the program with these arguments; whileShown sees the window
  // after the start-up and closes it.
  void Start(std::vector<std::string> arguments, const std::function<void(MainWindow&)>& whileShown) {
    ProgramEntryOptions options;
    options.interactiveQuestions = false;
    options.onMainWindowShown = [&](MainWindow& window) {
      whileShown(window);
      window.Close();
    };
    arguments.insert(arguments.begin(), "drelk");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    ProgramEntry(argc, argv.data(), options);
  }
  void RememberLastProject(const std::string& path) {
    fs::create_directories(home_.File("System"));
    const std::string ini = home_.File("System/最近打开.ini");
    WriteProfileString(ini, "最近打开文件", "文件路径", path);
    WriteProfileString(ini, "最近打开文件", "PCB文件", "p.drelk");
  }
  std::string Key(const char* key) {
    return ReadProfileString(home_.File("System/最近打开.ini"), "最近打开文件", key, "?");
  }

  TempProgramFolder home_;
  ScriptedQuestions questions_;
  std::string folder_;
};

TEST_F(CommandLineProjectTest, AProjectNamedOnTheCommandLineOpensUnasked) {
  RememberLastProject("/some/other.diziz");
  const std::string path = folder_ + "/p.DIZIZ";
  Start({path}, [&](MainWindow& window) {
    EXPECT_EQ(ProjectFilePath(), path) << "the moved folder is corrected";
    EXPECT_EQ(gBoardFileName, "p.drelk");
    EXPECT_EQ(window.form().TabCaption("选择夹2", 1), "p.drelk");
  });
  EXPECT_TRUE(questions_.asked().empty());
}

TEST_F(CommandLineProjectTest, AnotherArgumentEmptiesTheLastProjectAndOffersNothing) {
  RememberLastProject(folder_ + "/p.DIZIZ");
  Start({"notes.txt"}, [&](MainWindow&) {
    EXPECT_EQ(Key("文件路径"), "");
    EXPECT_EQ(Key("PCB文件"), "");
    EXPECT_TRUE(gProjectXml.IsEmpty());
  });
  EXPECT_TRUE(questions_.asked().empty());
}

TEST_F(CommandLineProjectTest, WithoutArgumentsTheLastProjectIsOfferedUnlessItIsGone) {
  RememberLastProject(folder_ + "/p.DIZIZ");
  questions_.QueueAnswer(kIdYes);
  Start({}, [&](MainWindow&) { EXPECT_EQ(ProjectFilePath(), folder_ + "/p.DIZIZ"); });
  ASSERT_EQ(questions_.asked().size(), 1u);
  EXPECT_EQ(questions_.asked()[0].text, "是否打开上一次文件？");
  // The close wrote the project back as the last one.
  EXPECT_EQ(Key("文件路径"), folder_ + "/p.DIZIZ");
  EXPECT_EQ(Key("PCB文件"), "p.drelk");

  for (const std::string& last : {home_.File("gone.diziz"), std::string("/")}) {
    RememberLastProject(last);
    Start({}, [&](MainWindow&) { EXPECT_TRUE(gProjectXml.IsEmpty()); });
  }
  EXPECT_EQ(questions_.asked().size(), 1u);
}

TEST_F(CommandLineProjectTest, EachStartChecksTheDesktopAssociation) {
  Start({}, [](MainWindow&) {});
  const std::string entry = home_.File("xdg-data/applications/drelk-diziz.desktop");
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_EQ(ProgramOfOpenCommand(IsFileTypeRegistered(".DIziz")), RunningProgramPath());
  const auto written = fs::last_write_time(entry);
  Start({}, [](MainWindow&) {});
  EXPECT_EQ(fs::last_write_time(entry), written);
}

}  // namespace
}  // namespace drelk
