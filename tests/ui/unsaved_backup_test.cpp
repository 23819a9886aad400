#include <gtest/gtest.h>

#include <chrono>

#include "files/board_backup.h"
#include "platform/timer_seam.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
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
  ManualTimers timers_;
};

// A board saved with one track, a second drawn since and backed up, then the
// program killed: the next opening asks about the backup. Yes reads it (to
// be saved into the board file); No reads the file, and the person works on:
// the next backup goes to its own name only once the unopened one is kept
// under another, so the second track stays in a file whatever is answered.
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
    EXPECT_EQ(asked.style, kMbYesNo | kMbIconQuestion);
    EXPECT_EQ(ReadBytes(board), saved) << "nothing is written by the opening";
    EXPECT_EQ(ReadBytes(backup), backedUp);

    if (answer == kIdYes) {
      EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 2);
      EXPECT_EQ(gBoard.modified, 1) << "the board file does not hold it yet";
      ASSERT_TRUE(window_->OnMenuSave());
      EXPECT_EQ(ReadBytes(board), backedUp);
    } else {
      EXPECT_EQ(gBoard.CountElementsOfKind("FT"), 1);
      const std::string kept = KeptBackupPath(backup);
      EXPECT_NE(asked.text.find(kept), std::string::npos) << "the name it will be kept under is said";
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
// system's reason; the backup before stays.
TEST_F(UnsavedBackupTest, AFailedBackupIsSaidInTheStatusBar) {
  NewProject(F("demo.diziz"));
  ModifyBoard();
  FireBackupTimer();
  const std::string backup = AutoBackupPath(F("demo"), "demo.drelk");
  const std::string before = ReadBytes(backup);
  ModifyBoard();
  fs::permissions(F("demo"), fs::perms::owner_read | fs::perms::owner_exec);
  {
    const testing_support::WithoutPermissionOverride asAUser;
    FireBackupTimer();
  }
  fs::permissions(F("demo"), fs::perms::owner_all);
  EXPECT_EQ(Status().rfind(std::string(kAutoBackupFailedStatusText) + backup, 0), 0u) << Status();
  EXPECT_NE(Status().find("（"), std::string::npos) << "the reason is given: " << Status();
  EXPECT_EQ(ReadBytes(backup), before);
}

}  // namespace
}  // namespace drelk
