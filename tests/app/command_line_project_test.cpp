#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program_entry.h"
#include "core/board_document.h"
#include "core/drawing_board_attachment.h"
#include "core/view_transform.h"
#include "files/last_opened_project.h"
#include "files/program_folder_files.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "files/unusable_file.h"
#include "platform/file_type_association.h"
#include "platform/profile_ini.h"
#include "platform/scripted_questions.h"
#include "tests/core/temp_program_folder.h"
#include "tests/files/board_file_test_support.h"
#include "tests/support/without_permission_override.h"
#include "ui/main_window.h"

namespace drelk {
namespace {

using testing_support::TempProgramFolder;
using testing_support::WithoutPermissionOverride;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

class CommandLineProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDrawingWindowAttached = 0;
    gOpenedFromCommandLine = 0;
    folder_ = home_.File("work/p");
    MakeProject(folder_, "p");
  }
  static void MakeProject(const std::string& folder, const std::string& name) {
    fs::create_directories(folder);
    ProjectFile project;
    ProjectXmlElement& root = project.CreateRoot(kProjectRootName);
    root.Append(name + ".DIZIZ", "/elsewhere");
    root.Append("PCB文件名", "PCB抄板文件").Append(name + ".drelk", name + ".drelk");
    root.Append("底图文件名", "PCB抄板底图");
    ASSERT_TRUE(project.Save(folder + "/" + name + ".DIZIZ"));
    WriteBytes(folder + "/" + name + ".drelk", test::V3File(""));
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

// The record of the last project is the program folder's; a folder that
// cannot be written neither keeps the project asked for from opening nor
// opens another in its place. The user hears that the record was not kept.
TEST_F(CommandLineProjectTest, TheProjectNamedOpensWhenTheProgramFolderCannotBeWritten) {
  struct Case {
    const char* what;
    bool recordOfAnotherProject;
  };
  const std::string other = home_.File("work/q/q.DIZIZ");
  MakeProject(home_.File("work/q"), "q");
  const std::string path = folder_ + "/p.DIZIZ";
  const std::string notKept = std::string("提示|") + kLastProjectNotKeptMessage + home_.File("System/最近打开.ini");
  int told = 0;
  for (const Case& c : {Case{"a read-only program folder", false}, Case{"a read-only record of another project", true}}) {
    fs::remove_all(home_.File("System"));
    if (c.recordOfAnotherProject) {
      RememberLastProject(other);
      fs::permissions(home_.File("System/最近打开.ini"), fs::perms::owner_read);
      fs::permissions(home_.File("System"), fs::perms::owner_read | fs::perms::owner_exec);
    } else {
      fs::permissions(home_.File(""), fs::perms::owner_read | fs::perms::owner_exec);
    }
    std::string opened;
    std::string board;
    {
      const WithoutPermissionOverride asAUser;
      Start({path}, [&](MainWindow&) {
        opened = ProjectFilePath();
        board = gBoardFileName;
      });
    }
    fs::permissions(home_.File(""), fs::perms::owner_all);
    if (fs::exists(home_.File("System"))) fs::permissions(home_.File("System"), fs::perms::owner_all);
    EXPECT_EQ(opened, path) << c.what;
    EXPECT_EQ(board, "p.drelk") << c.what;
    std::vector<std::string> asked;
    for (const auto& question : questions_.asked()) asked.push_back(question.caption + "|" + question.text);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), notKept), ++told) << c.what;
    if (c.recordOfAnotherProject) {
      EXPECT_EQ(Key("文件路径"), other) << "a failed write leaves the record whole";
    }
  }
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

// A project named on the command line that cannot be read is said by its
// real cause, once; the program starts with no project and its caption names
// none. Each start runs in a process of its own, bounded in time: a start
// that waits on the pipe fails the test.
TEST_F(CommandLineProjectTest, AProjectNamedThatCannotBeReadIsSaidByItsCause) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enum class Stands { kGone, kFolder, kPipe, kEndlessDevice, kNoReadPermission };
  const std::string path = home_.File("work/x.DIZIZ");
  const std::string notAFile = std::string("错误|工程文件") + kNotAPlainFileWords + path;
  const struct {
    Stands stands;
    std::string said;
  } cases[] = {
      {Stands::kGone, "错误|没有找到工程文件：" + path},
      {Stands::kFolder, notAFile},
      {Stands::kPipe, notAFile},
      {Stands::kEndlessDevice, notAFile},
      {Stands::kNoReadPermission, std::string("错误|工程文件") + kNoReadPermissionWords + path},
  };
  const std::string project = ReadBytes(folder_ + "/p.DIZIZ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fs::remove_all(path);
    switch (c.stands) {
      case Stands::kGone: break;
      case Stands::kFolder: fs::create_directory(path); break;
      case Stands::kPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
      case Stands::kEndlessDevice: fs::create_symlink("/dev/full", path); break;
      case Stands::kNoReadPermission:
        WriteBytes(path, project);
        fs::permissions(path, fs::perms::none);
        break;
    }
    EXPECT_EXIT(
        {
          alarm(20);
          const WithoutPermissionOverride asAUser;
          std::string seen;
          Start({path}, [&](MainWindow& window) {
            seen = std::string(gProjectXml.IsEmpty() ? "none" : "open") + "|" + window.form().Caption();
          });
          std::string asked;
          for (const auto& question : questions_.asked()) asked += question.caption + "|" + question.text + "\n";
          const bool told = asked == c.said + "\n" && seen == std::string("none|") + kMainWindowCaption;
          std::fprintf(stderr, "%s\n%s\n%s\n", told ? "started and told" : "not so", seen.c_str(), asked.c_str());
          std::fflush(stderr);
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "started and told");
  }
}

// Files of the program folder that are no plain files: a folder, a link to a
// device that never ends, a pipe no one writes. The program starts all the
// same with the defaults, says which file it could not use and leaves that
// file as it stands. Each start runs in a process of its own, bounded in
// time, so a start that hangs or reads without end fails the test.
TEST_F(CommandLineProjectTest, ProgramFilesThatAreNoPlainFilesAreNamedAndLeftAlone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  enum class Kind { kFolder, kEndlessDevice, kPipe };
  const struct {
    const char* file;
    Kind kind;
  } cases[] = {
      {"tools.ini", Kind::kFolder},           {"System/最近打开.ini", Kind::kFolder},
      {"System/zjdk.txt", Kind::kFolder},     {"System/最近打开.ini", Kind::kEndlessDevice},
      {"System/zjdk.txt", Kind::kEndlessDevice}, {"System/最近打开.ini", Kind::kPipe},
      {"tools.ini", Kind::kPipe},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.kind)));
    const std::string path = home_.File(c.file);
    fs::remove_all(home_.File("System"));
    fs::remove_all(home_.File("tools.ini"));
    fs::create_directories(home_.File("System"));
    auto standsAsMade = [&] {
      const fs::file_status status = fs::symlink_status(path);
      switch (c.kind) {
        case Kind::kFolder: return fs::is_directory(status) && fs::is_empty(path);
        case Kind::kEndlessDevice: return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/full";
        case Kind::kPipe: return fs::is_fifo(status);
      }
      return false;
    };
    switch (c.kind) {
      case Kind::kFolder: fs::create_directory(path); break;
      case Kind::kEndlessDevice: fs::create_symlink("/dev/full", path); break;
      case Kind::kPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
    }
    EXPECT_EXIT(
        {
          alarm(20);
          // Root could replace a device; a user cannot.
          const WithoutPermissionOverride asAUser;
          bool shown = false;
          Start({}, [&](MainWindow&) { shown = true; });
          const std::string told = std::string("提示|") + kProgramFileUnusableMessage + path;
          int times = 0;
          bool toldAgain = false;
          for (const auto& question : questions_.asked()) {
            times += question.caption + "|" + question.text == told;
            toldAgain = toldAgain || question.text.starts_with(kSettingsNotSavedMessage);
          }
          std::fprintf(stderr, "%s\n",
                       shown && times == 1 && !toldAgain && standsAsMade() ? "started and told" : "not so");
          std::fflush(stderr);
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "started and told");
  }
}

// Files of the program folder this user cannot read (mode 000): each is
// named at start as one that is no plain file is, the defaults stand in, and
// none is replaced by less than it held, neither as the project opens nor at
// exit; neither the settings that could not be saved at exit nor the record
// of the last project that could not be kept is said again.
TEST_F(CommandLineProjectTest, ProgramFilesThatCannotBeReadAreNamedAtStartAndNeverReplaced) {
  const std::string path = folder_ + "/p.DIZIZ";
  MakeProject(home_.File("work/q"), "q");
  const std::string other = home_.File("work/q/q.DIZIZ");
  for (const char* file : {"System/zjdk.txt", "System/最近打开.ini", "tools.ini"}) {
    SCOPED_TRACE(file);
    fs::remove_all(home_.File("System"));
    fs::remove(home_.File("tools.ini"));
    fs::create_directories(home_.File("System"));
    const std::string unread = home_.File(file);
    WriteBytes(home_.File("System/zjdk.txt"), other + "\r\n" + path + "\r\n");
    RememberLastProject(other);
    WriteProfileString(home_.File("tools.ini"), "版本", "版本号", "1.0");
    WriteProfileString(home_.File("tools.ini"), "网格设置", "网格大小", "25");
    const std::string held = ReadBytes(unread);
    fs::permissions(unread, fs::perms::none);
    const std::size_t before = questions_.asked().size();
    std::string opened;
    {
      const WithoutPermissionOverride asAUser;
      Start({path}, [&](MainWindow&) { opened = ProjectFilePath(); });
    }
    fs::permissions(unread, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(opened, path);
    EXPECT_EQ(ReadBytes(unread), held);
    std::vector<std::string> asked;
    for (std::size_t i = before; i < questions_.asked().size(); ++i)
      asked.push_back(questions_.asked()[i].caption + "|" + questions_.asked()[i].text);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string("提示|") + kProgramFileUnreadableMessage + unread), 1);
    for (const std::string& question : asked) {
      EXPECT_EQ(question.find(kSettingsNotSavedMessage), std::string::npos) << question;
      // Said at the start already: not again as the project opens.
      EXPECT_EQ(question.find(kLastProjectNotKeptMessage), std::string::npos) << question;
    }
  }
}

}  // namespace
}  // namespace drelk
