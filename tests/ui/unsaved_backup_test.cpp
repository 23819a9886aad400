#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "files/backup_origin.h"
#include "files/board_backup.h"
#include "files/project_state.h"
#include "files/recent_projects.h"
#include "platform/timer_seam.h"
#include "tests/files/board_file_test_support.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/project_listing.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// The backup timer is fired by hand; the program is "killed" by starting a
// new window over the same folders without closing the old one.
class UnsavedBackupTest : public ProjectTest {
 protected:
  void SetUp() override {
    InstallTimers(&timers_);
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    InstallTimers(nullptr);
  }
  void FireBackupTimer() { ASSERT_TRUE(timers_.Fire(timers_.FindTimer("时钟_自动备份"))); }
  std::string Board() { return F("p/p.drelk"); }
  std::string Backup() { return AutoBackupPath(F("p"), "p.drelk"); }
  static int Tracks() { return gBoard.CountElementsOfKind("FT"); }
  // Project p saved with one track; a second drawn and backed up.
  void SaveOneTrackAndBackUpTwo() {
    NewProject(F("p.diziz"));
    ModifyBoard();
    ASSERT_TRUE(window_->OnMenuSave());
    ModifyBoard();
    FireBackupTimer();
  }
  // Starts again, as after a kill, and opens p with the answer queued (none:
  // the default button); the questions about a backup it asked.
  std::vector<std::string> OpenAfterAKill(int answer) {
    StartAgain();
    if (answer != 0) questions_.QueueAnswer(answer);
    const std::size_t from = questions_.asked().size();
    OpenProjectFile(F("p/p.diziz"));
    std::vector<std::string> asked;
    for (std::size_t k = from; k < questions_.asked().size(); ++k) {
      if (questions_.asked()[k].text.find("是否打开这个备份？") != std::string::npos)
        asked.push_back(questions_.asked()[k].text);
    }
    return asked;
  }
  ManualTimers timers_;
};

// No, a save as opened and a clean close: the next run's backup takes the
// backup's name, and the work the crash kept must be in a file all the same.
TEST_F(UnsavedBackupTest, WorkKeptFromACrashOutlivesNoASaveACloseAndTheNextRun) {
  SaveOneTrackAndBackUpTwo();
  const std::string crashWork = ReadBytes(Backup());
  ASSERT_EQ(OpenAfterAKill(kIdNo).size(), 1u);
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  StartAgain();
  OpenProjectFile(F("p/p.diziz"));
  ModifyBoard();
  FireBackupTimer();
  EXPECT_EQ(ReadBytes(Backup() + "（未打开）"), crashWork);
  EXPECT_NE(Messages().back().find(Backup() + "（未打开）"), std::string::npos) << "named as the project opens";
}

// A project made by 新建 and open when the program died: the next start lists
// it and offers it, not the project of the last clean exit.
TEST_F(UnsavedBackupTest, TheProjectOpenWhenTheProgramDiedIsListedAndOfferedAtTheNextStart) {
  NewProject(F("old.diziz"));
  window_->Close();
  StartAgain();
  NewProject(F("new.diziz"));
  StartAgain();
  EXPECT_NE(std::find(gRecentProjects.begin(), gRecentProjects.end(), F("new/new.diziz")), gRecentProjects.end());
  questions_.QueueAnswer(kIdYes);
  window_->OfferLastProject();
  EXPECT_EQ(ProjectFilePath(), F("new/new.diziz"));
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"起始页", "new.drelk"}));
}

// A backup holding work of a board not shown is named as the project opens,
// not only once that board is opened.
TEST_F(UnsavedBackupTest, ABackupOfABoardNotShownIsNamedAsTheProjectOpens) {
  NewProject(F("p.diziz"));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  WriteBytes(F("p/b.drelk"), test::V3File(test::TrackRecord(1, 0, 0, 100, 0)));
  WriteBytes(F("p/b.drelk_的备份"), test::V3File(test::TrackRecord(1, 0, 0, 100, 0) + test::TrackRecord(1, 0, 0, 0, 100)));
  fs::last_write_time(F("p/b.drelk_的备份"), fs::last_write_time(F("p/b.drelk")) + std::chrono::minutes(1));
  WriteBytes(F("p/p.diziz"), testing_support::ProjectListing("p.diziz", F("p"), {"p.drelk", "b.drelk"}));
  const std::size_t from = questions_.asked().size();
  OpenProjectFile(F("p/p.diziz"));
  ASSERT_EQ(questions_.asked().size(), from + 1);
  EXPECT_NE(questions_.asked().back().text.find(F("p/b.drelk_的备份")), std::string::npos);
  EXPECT_EQ(Tracks(), 0) << "p.drelk is shown";
}

// A folder copied by a tool that sets the times in copy order: what the
// backup grew from decides, not its time. A backup of older work (the board
// saved since) is never offered; one of newer work always is, and the
// question's default keeps the board file and the backup.
TEST_F(UnsavedBackupTest, WhatTheBackupGrewFromDecidesWhateverTheTimesSay) {
  for (const bool newerWork : {true, false}) {
    for (const int backupAge : {-1, 0, 1}) {  // minutes after the board file
      for (const int answer : {int{kIdYes}, int{kIdNo}, 0}) {
        SCOPED_TRACE(std::string(newerWork ? "newer work" : "older work") + ", backup " + std::to_string(backupAge) +
                     " min after the board, answer " + std::to_string(answer));
        SaveOneTrackAndBackUpTwo();
        if (!newerWork) {
          ModifyBoard();
          ASSERT_TRUE(window_->OnMenuSave());
        }
        const std::string board = ReadBytes(Board());
        const std::string backup = ReadBytes(Backup());
        fs::last_write_time(Backup(), fs::last_write_time(Board()) + std::chrono::minutes(backupAge));

        const std::vector<std::string> asked = OpenAfterAKill(answer);
        if (!newerWork) {
          EXPECT_TRUE(asked.empty());
          EXPECT_EQ(Tracks(), 3);
          EXPECT_EQ(ReadBytes(Backup()), backup);
        } else {
          ASSERT_EQ(asked.size(), 1u);
          EXPECT_EQ(Tracks(), answer == kIdYes ? 2 : 1);
          EXPECT_EQ(ReadBytes(answer == kIdYes ? Backup() : Backup() + "（未打开）"), backup);
        }
        EXPECT_EQ(ReadBytes(Board()), board);
        if (gBoard.modified != 0) questions_.QueueAnswer(kIdNo);
        ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
        fs::remove_all(F("p"));
      }
    }
  }
}

// Killed while the backup was written: the whole temporary holds the newest
// work and becomes the backup offered; a cut one goes.
TEST_F(UnsavedBackupTest, AWholeBackupLeftUnderItsTemporaryNameIsTheOneOffered) {
  SaveOneTrackAndBackUpTwo();
  const std::string older = ReadBytes(Backup());
  ModifyBoard();
  FireBackupTimer();
  const std::string newest = ReadBytes(Backup());
  WriteBytes(Backup() + ".~99999999-1", newest);
  WriteBytes(Backup() + ".~99999999-2", newest.substr(0, newest.size() / 2));
  WriteBytes(Backup(), older);
  fs::last_write_time(Backup() + ".~99999999-2", fs::last_write_time(Backup()) + std::chrono::minutes(1));

  ASSERT_EQ(OpenAfterAKill(kIdYes).size(), 1u);
  EXPECT_EQ(Tracks(), 3);
  EXPECT_EQ(ReadBytes(Backup()), newest);
  EXPECT_FALSE(fs::exists(Backup() + ".~99999999-1"));
  EXPECT_FALSE(fs::exists(Backup() + ".~99999999-2"));
}

// Killed while the board was saved, after its temporary was whole: a
// temporary holding what the board file lacks is offered as a backup is (the
// backup there, holding older work, kept under a name of its own); one the
// file already holds, or one cut short, goes without a word.
TEST_F(UnsavedBackupTest, AWholeSaveLeftUnderItsTemporaryNameIsOfferedAsABackup) {
  enum class Left { kNewerWork, kTheSameAsTheFile, kCutShort };
  for (const Left left : {Left::kNewerWork, Left::kTheSameAsTheFile, Left::kCutShort}) {
    for (const int answer : {int{kIdYes}, int{kIdNo}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(left)) + " answered " + std::to_string(answer));
      SaveOneTrackAndBackUpTwo();
      const std::string saved = ReadBytes(Board());
      const std::string backup = ReadBytes(Backup());
      ModifyBoard();
      ASSERT_TRUE(window_->OnMenuSave());
      const std::string newest = ReadBytes(Board());
      WriteBytes(Board(), saved);
      const std::string temporary = Board() + ".~99999999-1";
      WriteBytes(temporary, left == Left::kNewerWork          ? newest
                            : left == Left::kTheSameAsTheFile ? saved
                                                              : newest.substr(0, newest.size() - 30));

      const std::vector<std::string> asked = OpenAfterAKill(answer);
      EXPECT_FALSE(fs::exists(temporary));
      EXPECT_EQ(ReadBytes(Board()), saved);
      if (left != Left::kNewerWork) {
        // The backup of two tracks is asked about as before.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(Tracks(), answer == kIdYes ? 2 : 1);
      } else {
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(Tracks(), answer == kIdYes ? 3 : 1);
        EXPECT_EQ(ReadBytes(answer == kIdYes ? Backup() : Backup() + "（未打开2）").size(), newest.size());
        EXPECT_EQ(ReadBytes(Backup() + "（未打开）"), backup);
      }
      if (gBoard.modified != 0) questions_.QueueAnswer(kIdNo);
      ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
      fs::remove_all(F("p"));
    }
  }
}

// A board file cut short beside a whole backup of older work: the backup is
// offered in place of the file that cannot be read whole.
TEST_F(UnsavedBackupTest, ABoardFileCutShortOffersItsWholeBackup) {
  SaveOneTrackAndBackUpTwo();
  ModifyBoard();
  ASSERT_TRUE(window_->OnMenuSave());
  const std::string board = ReadBytes(Board());
  WriteBytes(Board(), board.substr(0, board.size() - 30));
  fs::last_write_time(Backup(), fs::last_write_time(Board()) - std::chrono::minutes(5));

  const std::vector<std::string> asked = OpenAfterAKill(kIdYes);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].starts_with("电路板文件没有完整读出")) << asked[0];
  EXPECT_EQ(Tracks(), 2);
  EXPECT_EQ(gBoard.modified, 1);
}

// A board saved with one track, a second drawn since and backed up, then the
// program killed: the next opening asks about the backup. Yes reads it (to
// be saved into the board file); No reads the file and keeps the backup
// under the name said, so the next backup takes its own name and the second
// track stays in a file whatever is answered.
TEST_F(UnsavedBackupTest, ABackupHoldingWorkLostInACrashIsOfferedAndNeverWrittenOver) {
  for (const int answer : {kIdYes, kIdNo}) {
    const std::string name = answer == kIdYes ? "yes" : "no";
    SCOPED_TRACE(name);
    NewProject(F(name + ".diziz"));
    const std::string board = F(name + "/" + name + ".drelk");
    const std::string backup = AutoBackupPath(F(name), name + ".drelk");
    ModifyBoard();
    ASSERT_TRUE(window_->OnMenuSave());
    ModifyBoard();
    FireBackupTimer();
    const std::string saved = ReadBytes(board);
    const std::string backedUp = ReadBytes(backup);
    ASSERT_NE(backedUp, saved);
    // The save came well before the backup.
    fs::last_write_time(board, fs::last_write_time(backup) - std::chrono::minutes(5));

    StartAgain();
    const std::size_t askedBefore = questions_.asked().size();
    questions_.QueueAnswer(answer);
    OpenProjectFile(F(name + "/" + name + ".diziz"));
    ASSERT_EQ(questions_.asked().size(), askedBefore + 1);
    const ScriptedQuestions::Asked& asked = questions_.asked().back();
    EXPECT_NE(asked.text.find(backup), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("是否打开这个备份？"), std::string::npos) << asked.text;
    EXPECT_EQ(asked.style, kMbYesNo | kMbIconQuestion | kMbDefButton2);
    EXPECT_EQ(ReadBytes(board), saved) << "nothing is written by the opening";

    if (answer == kIdYes) {
      EXPECT_EQ(ReadBytes(backup), backedUp);
      EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 2);
      EXPECT_EQ(gBoard.modified, 1) << "the board file does not hold it yet";
      ASSERT_TRUE(window_->OnMenuSave());
      EXPECT_EQ(ReadBytes(board), WithoutBackupOrigin(backedUp));
    } else {
      EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
      const std::string kept = backup + "（未打开）";
      EXPECT_NE(asked.text.find(kept), std::string::npos) << "the name it is kept under is said";
      EXPECT_EQ(ReadBytes(kept), backedUp) << "kept at once";
      ModifyBoard();
      ModifyBoard();
      FireBackupTimer();
      EXPECT_EQ(ReadBytes(kept), backedUp);
      EXPECT_NE(ReadBytes(backup), backedUp);
      EXPECT_EQ(ReadBytes(board), saved);
      EXPECT_EQ(Status(), "");
    }
    StartAgain();
  }
}

// The backup that cannot be written is said in the status bar, with the
// system's reason and whether a backup before stays; it stays said through
// the keys' prompts until a save holds the work.
TEST_F(UnsavedBackupTest, AFailedBackupIsSaidInTheStatusBarUntilTheWorkIsSaved) {
  NewProject(F("demo.diziz"));
  const std::string backup = AutoBackupPath(F("demo"), "demo.drelk");
  const auto failingBackup = [this] {
    ModifyBoard();
    fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
    {
      const testing_support::WithoutPermissionOverride asAUser;
      FireBackupTimer();
    }
    fs::permissions(F("demo"), fs::perms::owner_all);
  };
  failingBackup();
  EXPECT_EQ(Status().rfind(std::string(kFirstAutoBackupFailedStatusText) + backup, 0), 0u) << Status();
  EXPECT_FALSE(fs::exists(backup));

  FireBackupTimer();
  EXPECT_EQ(Status(), "");
  const std::string before = ReadBytes(backup);
  failingBackup();
  EXPECT_EQ(Status().rfind(std::string(kAutoBackupFailedStatusText) + backup, 0), 0u) << Status();
  EXPECT_NE(Status().find("（"), std::string::npos) << "the reason is given: " << Status();
  EXPECT_EQ(ReadBytes(backup), before);
  window_->OnWorkAreaKey(27, 0);  // Esc
  EXPECT_NE(Status().find(std::string(kAutoBackupFailedStatusText) + backup), std::string::npos) << Status();
  ASSERT_TRUE(window_->OnMenuSave());
  window_->OnWorkAreaKey(27, 0);
  EXPECT_EQ(Status().find(kAutoBackupFailedStatusText), std::string::npos) << Status();
}

}  // namespace
}  // namespace drelk
