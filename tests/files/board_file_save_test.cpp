/*
 * Saves a board with one track into a temporary folder of its own and checks the result, the bytes
 * on disk, the modified flag and the names left in the folder. The successful saves are compared
 * with what Written gives for the same board; the failing ones must leave the flag set and the
 * folder as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "elements/primitive/track.h"
#include "files/board_file_save.h"
#include "tests/files/board_file_test_support.h"
#include "tests/support/without_permission_override.h"

namespace drelk::test {
namespace {

namespace fs = std::filesystem;

class BoardFileSaveTest : public BoardFileTest {
 protected:
  void SetUp() override {
    BoardFileTest::SetUp();
    folder = fs::path(::testing::TempDir()) / ("drelk_save_test_" + std::to_string(::getpid()));
    // The path is the same for each test in this process, so leftovers of an earlier one are
    // cleared first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    target = (folder / "board.drelk").string();
    Track track;
    ASSERT_EQ(track.SetUp({0, 0}, {100, 0}, 10, 1), 1);
    board.AddElement(track);
    // The flag has to start at 1, or the checks that a save clears it would prove nothing.
    ASSERT_EQ(board.modified, 1);
  }
  void TearDown() override {
    // One test takes away write permission on the folder, and without it the entries inside could
    // not be deleted.
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
    BoardFileTest::TearDown();
  }
  // Nothing but the given names is left in the folder.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder;
  std::string target;
};

TEST_F(BoardFileSaveTest, ASaveReplacesTheFileAndClearsTheModifiedFlag) {
  WriteWholeFile(target, "old contents");
  // Mode 0640 differs from the 0644 a new file usually gets under umask 022, so the check below
  // shows the old mode is carried over.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(SaveBoardFile(board, target));
  EXPECT_EQ(ReadWholeFile(target), Written());
  EXPECT_EQ(board.modified, 0);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"board.drelk"}));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(BoardFileSaveTest, ABackupWritesTheBoardButLeavesTheModifiedFlag) {
  const std::string backup = target + "_的备份";
  EXPECT_TRUE(SaveBoardFile(board, backup, BoardFileWrite::kBackup));
  EXPECT_EQ(ReadWholeFile(backup), Written());
  EXPECT_EQ(board.modified, 1);
}

TEST_F(BoardFileSaveTest, SavingIntoAFolderThatCannotBeWrittenKeepsTheOldFileAndTheFlag) {
  WriteWholeFile(target, "old contents");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  bool saved = true;
  {
    // Mode bits do not stop a process running as root, hence this guard around the one call; the
    // block ends it before the checks.
    const testing_support::WithoutPermissionOverride asAUser;
    saved = SaveBoardFile(board, target);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadWholeFile(target), "old contents");
  EXPECT_EQ(board.modified, 1);
}

TEST_F(BoardFileSaveTest, AFailedRenameLeavesNoTemporaryFileBehind) {
  fs::create_directory(target);  // a folder where the file should go
  // A folder with something in it can be neither replaced by renaming a file onto it nor deleted
  // by a plain remove.
  fs::create_directory(fs::path(target) / "inside");
  EXPECT_FALSE(SaveBoardFile(board, target));
  EXPECT_EQ(board.modified, 1);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"board.drelk"}));
}

}  // namespace
}  // namespace drelk::test
