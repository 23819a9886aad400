#include "files/board_backup.h"
#include "files/backup_origin.h"
#include "files/board_file_read_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "elements/primitive/track.h"
#include "tests/files/board_file_test_support.h"
#include "tests/support/without_permission_override.h"

namespace drelk::test {
namespace {

namespace fs = std::filesystem;

class BoardBackupTest : public BoardFileTest {
 protected:
  void SetUp() override {
    BoardFileTest::SetUp();
    folder = (fs::path(::testing::TempDir()) / ("drelk_backup_" + std::to_string(::getpid()))).string();
    fs::remove_all(folder);
    fs::create_directories(folder);
    // No file there: whatever an earlier board at this address noted goes,
    // and this board was read from no file.
    NoteBoardFileState(board, folder + "/demo.drelk");
    SetBoardFileReadIncomplete(board, false);
    Track track;
    ASSERT_EQ(track.SetUp({0, 0}, {100, 0}, 10, 1), 1);
    board.AddElement(track);
  }
  void TearDown() override {
    fs::remove_all(folder);
    BoardFileTest::TearDown();
  }
  std::string folder;
};

TEST_F(BoardBackupTest, TheBackupIsTheBoardFileBesideTheBoardAndLeavesTheModifiedFlag) {
  EXPECT_EQ(AutoBackupPath(folder, "demo.drelk"), folder + "/demo.drelk_的备份");
  EXPECT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kWritten);
  EXPECT_EQ(ReadWholeFile(folder + "/demo.drelk_的备份"), Written());
  EXPECT_EQ(board.modified, 1);
  EXPECT_FALSE(fs::exists(folder + "/demo.drelk"));
}

TEST_F(BoardBackupTest, AFailedBackupKeepsThePreviousOne) {
  const std::string backup = AutoBackupPath(folder, "demo.drelk");
  WriteWholeFile(backup, "previous backup");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  AutoBackupResult written = AutoBackupResult::kWritten;
  {
    const testing_support::WithoutPermissionOverride asAUser;
    written = WriteAutoBackup(board, folder, "demo.drelk");
  }
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(written, AutoBackupResult::kFailed);
  EXPECT_EQ(ReadWholeFile(backup), "previous backup");
  EXPECT_EQ(board.modified, 1);
  EXPECT_EQ(WriteAutoBackup(board, folder, ""), AutoBackupResult::kNothingToWrite) << "no board: nothing is written";
}

TEST_F(BoardBackupTest, AnUnchangedBoardLeavesTheBackupAsItIs) {
  // Opened or just saved: whatever its file held is what the board shows,
  // and a file emptied or damaged behind the program's back must not end up
  // over the backup.
  const std::string backup = AutoBackupPath(folder, "demo.drelk");
  WriteWholeFile(backup, "good backup");
  board.modified = 0;
  EXPECT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kNothingToWrite);
  EXPECT_EQ(ReadWholeFile(backup), "good backup");
  fs::remove(backup);
  EXPECT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kNothingToWrite);
  EXPECT_FALSE(fs::exists(backup));
}

// A board whose file was not read whole never writes over a backup it did
// not grow from: that backup goes to its kept name, and the work done since
// is backed up all the same. Its own backup it then writes over.
TEST_F(BoardBackupTest, ABoardNotReadWholeSetsAnotherBackupAsideAndStillBacksUpItsWork) {
  const std::string boardPath = folder + "/demo.drelk";
  const std::string backup = AutoBackupPath(folder, "demo.drelk");
  WriteWholeFile(boardPath, "");
  NoteBoardFileState(board, boardPath);
  SetBoardFileReadIncomplete(board, true);
  WriteWholeFile(backup, "older work, grown from what the file held before it was emptied");

  ASSERT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kWritten);
  EXPECT_EQ(ReadWholeFile(backup + "（未打开）"),
            "older work, grown from what the file held before it was emptied");
  EXPECT_EQ(WithoutBackupOrigin(ReadWholeFile(backup)), Written());

  Track more;
  ASSERT_EQ(more.SetUp({0, 100}, {100, 100}, 10, 1), 1);
  board.AddElement(more);
  ASSERT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kWritten);
  EXPECT_EQ(WithoutBackupOrigin(ReadWholeFile(backup)), Written());
  EXPECT_EQ(KeptBackupsOf(folder, "demo.drelk").size(), 1u) << "its own backup is not set aside";
}

// The backup names the saved board file it grew from where the readers do
// not look: it opens as the same board, whole, and the bytes the board file
// would hold are the backup's without it.
TEST_F(BoardBackupTest, TheBackupNamesTheSavedStateItGrewFromAndStillReadsAsTheBoard) {
  const std::string boardPath = folder + "/demo.drelk";
  WriteWholeFile(boardPath, "saved state");
  NoteBoardFileState(board, boardPath);
  ASSERT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kWritten);
  const std::string backup = ReadWholeFile(AutoBackupPath(folder, "demo.drelk"));
  EXPECT_EQ(BackupOrigin(backup), SavedStateOf("saved state"));
  EXPECT_EQ(WithoutBackupOrigin(backup), Written());
  EXPECT_FALSE(BackupOrigin(Written())) << "a board file names none";
  EXPECT_TRUE(IsWholeBoardFile(backup));

  Open(backup);
  EXPECT_FALSE(BoardFileReadIncomplete(board));
  EXPECT_EQ(Written(), WithoutBackupOrigin(backup));
}

// A board last read from another file (another board of the project, or a
// board made anew where one stood) grew from no state of this one's file.
TEST_F(BoardBackupTest, ABackupNamesNoStateOfAnotherFile) {
  WriteWholeFile(folder + "/other.drelk", "another board");
  NoteBoardFileState(board, folder + "/other.drelk");
  ASSERT_EQ(WriteAutoBackup(board, folder, "demo.drelk"), AutoBackupResult::kWritten);
  EXPECT_FALSE(BackupOrigin(ReadWholeFile(AutoBackupPath(folder, "demo.drelk"))));
}

// Whole: the sections back to back up to the end of the file.
TEST_F(BoardBackupTest, AFileCutOrStretchedIsNoWholeBoardFile) {
  const std::string whole = Written();
  EXPECT_TRUE(IsWholeBoardFile(whole));
  EXPECT_TRUE(IsWholeBoardFile(V3File("")));
  for (const std::string& damaged : {whole.substr(0, whole.size() - 1), whole + "x", whole.substr(0, 40),
                                     std::string("DRELK FILE 1 VERSION 9.0") + whole.substr(24), std::string()})
    EXPECT_FALSE(IsWholeBoardFile(damaged)) << damaged.size();
}

}  // namespace
}  // namespace drelk::test
