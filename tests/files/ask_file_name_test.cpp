/*
 * Drives AskFileName through scripted dialogs: each test queues the files and answers the user
 * would give, makes the call, then checks the returned paths and what was asked. Queues must be
 * filled before the call, since it runs its dialogs to the end before returning. Files go in a
 * folder created and removed around each test.
 */
#include "files/ask_file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/scripted_questions.h"

namespace drelk {
namespace {

class AskFileNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("drelk_ask_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string In(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
  ScriptedQuestions questions_;
};

TEST_F(AskFileNameTest, OpenModeReturnsEveryChosenPathInOrder) {
  questions_.QueueFiles({In("a.brd"), In("c.brd"), In("b.brd")});
  // The old entry shows that the chosen paths replace the list's contents rather than join them.
  std::vector<std::string> paths{"stale"};
  ASSERT_TRUE(AskFileName("", {"文本文档 (*.brd)", "*.brd"}, paths, 0, "", folder_.string(), false, true));
  EXPECT_EQ(paths, (std::vector<std::string>{In("a.brd"), In("c.brd"), In("b.brd")}));
  ASSERT_EQ(questions_.fileDialogs().size(), 1u);
  EXPECT_EQ(questions_.fileDialogs()[0].title, "打开");
  EXPECT_TRUE(questions_.fileDialogs()[0].multiple);
  EXPECT_FALSE(questions_.fileDialogs()[0].saveMode);
}

TEST_F(AskFileNameTest, CancelEmptiesThePaths) {
  // With no files queued, the dialog counts as cancelled.
  std::vector<std::string> paths{"stale"};
  EXPECT_FALSE(AskFileName("打开PCB", {}, paths, 0, "", "", false, false));
  EXPECT_TRUE(paths.empty());
}

TEST_F(AskFileNameTest, SaveModeAddsTheExtensionAndAsksBeforeReplacing) {
  std::ofstream(In("old.pcb")) << "x";
  questions_.QueueFiles({In("old")});   // exists once the extension is added
  questions_.QueueAnswer(kIdCancel);     // not that one: the dialog comes again
  questions_.QueueFiles({In("old.pcb")});
  questions_.QueueAnswer(kIdOk);
  std::vector<std::string> paths;
  ASSERT_TRUE(AskFileName("", {}, paths, 0, "pcb", "", true, false));
  EXPECT_EQ(paths, std::vector<std::string>{In("old.pcb")});
  // One question per pick: "old" became old.pcb and was refused, then old.pcb was accepted.
  ASSERT_EQ(questions_.asked().size(), 2u);
  EXPECT_EQ(questions_.asked()[0].text, "你保存的old.pcb文件以存在，是否覆盖为当前文件？");
  EXPECT_EQ(questions_.asked()[0].caption, "提示");
  EXPECT_EQ(questions_.fileDialogs().size(), 2u);

  // A name with its own extension gets no "pcb", and as no new.x exists the question count stays
  // at 2.
  questions_.QueueFiles({In("new.x")});
  ASSERT_TRUE(AskFileName("", {}, paths, 0, "pcb", "", true, false));
  EXPECT_EQ(paths, std::vector<std::string>{In("new.x")});
  EXPECT_EQ(questions_.asked().size(), 2u);
}

}  // namespace
}  // namespace drelk
