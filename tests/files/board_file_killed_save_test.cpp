#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "elements/primitive/track.h"
#include "files/board_file_save.h"
#include "tests/files/board_file_test_support.h"
#include "tests/support/process_temp_dir.h"

namespace drelk::test {
namespace {

namespace fs = std::filesystem;

// A save killed at any moment leaves the old file whole; what it left beside
// the file goes at the next save.
class KilledSaveTest : public BoardFileTest {
 protected:
  void SetUp() override {
    BoardFileTest::SetUp();
    folder_ = ProcessTempDir() + "killed_save/";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    target_ = folder_ + "board.drelk";
  }
  void TearDown() override {
    fs::remove_all(folder_);
    BoardFileTest::TearDown();
  }
  void AddTracks(int count) {
    for (int i = 0; i < count; ++i) {
      Track track;
      const double x = 100.0 + 10.0 * (i / 5000);
      const double y = 100.0 + 10.0 * (i % 5000);
      ASSERT_EQ(track.SetUp({x, y}, {x + 5, y}, 4, 1 + i % 16), 1);
      track.SetId(board.NextElementId());
      board.layers[static_cast<std::size_t>(track.GetLayer() - 1)].elements.push_back(track.Copy());
    }
  }
  // The size of the temporary file a save is writing; -1 while there is none.
  std::int64_t TemporarySize() const {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("board.drelk.~")) {
        std::error_code sizeError;
        const auto size = fs::file_size(entry.path(), sizeError);
        return sizeError ? 0 : static_cast<std::int64_t>(size);
      }
    }
    return -1;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }
  // Saves in a child process and kills it once its temporary file has
  // reached `bytes`; false when the save ended before that.
  bool SaveAndKillAt(std::int64_t bytes) {
    const pid_t child = fork();
    if (child == 0) _exit(SaveBoardFile(board, target_) ? 0 : 1);
    if (child < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (TemporarySize() >= bytes || std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        break;
      }
    }
    return WIFSIGNALED(status);
  }

  std::string folder_;
  std::string target_;
};

TEST_F(KilledSaveTest, TheOldFileStaysWholeAndTheNextSaveLeavesNoTemporary) {
  AddTracks(1000);
  ASSERT_TRUE(SaveBoardFile(board, target_));
  const std::string old = ReadWholeFile(target_);
  AddTracks(200000);
  const std::string written = Written();
  const std::int64_t full = static_cast<std::int64_t>(written.size());

  // How many kills land before their save ends depends on the machine's load;
  // what holds at every one of them is that the file is the old or the new
  // board, whole.
  int kills = 0;
  for (const std::int64_t at : {std::int64_t{0}, full / 10, full / 2, full - 32, full}) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const bool killed = SaveAndKillAt(at);
      const std::string now = ReadWholeFile(target_);
      EXPECT_TRUE(now == old || now == written)
          << (killed ? "killed" : "finished") << " at " << at << ": " << now.size() << " bytes";
      if (killed) {
        ++kills;
        break;
      }
      WriteWholeFile(target_, old);
    }
  }
  ASSERT_TRUE(SaveBoardFile(board, target_));
  EXPECT_EQ(Entries(), std::vector<std::string>{"board.drelk"});
  EXPECT_EQ(ReadWholeFile(target_), written);
  if (kills == 0) GTEST_SKIP() << "every save ended before it could be killed";
}

}  // namespace
}  // namespace drelk::test
