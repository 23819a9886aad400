#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/settings_record.h"
#include "files/project_pictures.h"
#include "files/recent_projects.h"
#include "files/storable_path.h"
#include "platform/profile_ini.h"
#include "platform/text_codec.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"
#include "tests/ui/project_listing.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// Passes every question on to the questions installed before it, and lets
// the test look at the files at the moment a message is up: what a program
// killed then would leave.
class LookWhileAsked final : public ModalQuestions {
 public:
  explicit LookWhileAsked(std::function<void(const std::string&)> look)
      : look_(std::move(look)), previous_(InstallQuestions(this)) {}
  ~LookWhileAsked() override { InstallQuestions(previous_); }
  LookWhileAsked(const LookWhileAsked&) = delete;
  LookWhileAsked& operator=(const LookWhileAsked&) = delete;
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    look_(text);
    return previous_->MessageBox(text, caption, style);
  }
  bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) override {
    return previous_->AskFiles(request, paths);
  }

 private:
  std::function<void(const std::string&)> look_;
  ModalQuestions* previous_;
};

using ProjectFileBoardsTest = ProjectTest;

// 新建 over a project copied here with its board and scan, keeping the
// board: the opening says the scan is used from here, and while it says so
// the project file on disk already names the board.
TEST_F(ProjectFileBoardsTest, TheProjectFileNamesItsBoardWhileTheNewProjectSaysWhatItMoved) {
  NewProject(F("demo.diziz"));
  const std::string scan = F("demo/top.jpg");
  ASSERT_TRUE(test::WriteJpegRows(scan, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueFiles({scan});
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("底图"), "top.jpg"));
  ASSERT_TRUE(window_->OnMenuSave());
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
  fs::copy(F("demo"), F("here"), fs::copy_options::recursive);

  std::vector<std::string> boardsWhileSaid;
  {
    const LookWhileAsked look([&](const std::string& text) {
      if (text.rfind(kMovedPicturesNotice, 0) != 0) return;
      ProjectFile onDisk;
      ASSERT_TRUE(onDisk.Load(F("here/demo.diziz")));
      for (const ProjectXmlElement& entry : onDisk.Root()->Child(2)->children) boardsWhileSaid.push_back(entry.text);
    });
    questions_.QueueFiles({F("here/demo.diziz")});
    questions_.QueueAnswer(kIdOk);  // the project file is replaced
    questions_.QueueAnswer(kIdNo);  // the board is kept
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  }
  ASSERT_EQ(questions_.asked().back().text.rfind(kMovedPicturesNotice, 0), 0u) << questions_.asked().back().text;
  EXPECT_EQ(boardsWhileSaid, std::vector<std::string>{"demo.drelk"});
  EXPECT_EQ(gBoardFileName, "demo.drelk");
  EXPECT_EQ(Boards(), std::vector<std::string>{"demo.drelk"});
  EXPECT_EQ(gBoard.layers[0].underlayFile, F("here/top.jpg"));
}

// The recent lists name projects in folders of any name. Each is taken or
// refused from either list as the open menu takes or refuses it, a refusal
// naming its cause: a folder named in bytes no text shows as they are is no
// project that is not there.
class RecentRefusalTest : public ProjectTest {
 protected:
  void SetUp() override {
    unstorable_ = MakeProject(program_.File("F/\xED\x95\x9C\xEA\xB5\xAD"));  // 한국: no GBK
    gbkNamed_ = MakeProject(program_.File("F/\xB5\xD7\xB0\xE5"));            // 底板 in GBK
    fs::create_directories(program_.File("System"));
    WriteBytes(program_.File("System/zjdk.txt"), unstorable_ + "\r\n" + gbkNamed_ + "\r\n");
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    gRecentProjects.clear();
  }
  static std::string MakeProject(const std::string& folder) {
    fs::create_directories(folder);
    WriteBytes(folder + "/a.diziz", testing_support::ProjectListing("a.diziz", GbkToUtf8(folder), {}));
    return folder + "/a.diziz";
  }
  // What was said since `before`, and the project then open; closed again.
  std::pair<std::vector<std::string>, std::string> Outcome(std::size_t before) {
    const std::vector<std::string> said = Messages();
    std::pair<std::vector<std::string>, std::string> outcome{
        std::vector<std::string>(said.begin() + static_cast<std::ptrdiff_t>(before), said.end()),
        gProjectXml.IsEmpty() ? std::string() : ProjectFilePath()};
    if (!gProjectXml.IsEmpty()) {
      EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    }
    return outcome;
  }
  std::string unstorable_;
  std::string gbkNamed_;
};

TEST_F(RecentRefusalTest, AProjectFromTheRecentListsIsTakenOrRefusedAsTheOpenMenuDoes) {
  ASSERT_EQ(gRecentProjects, (std::vector<std::string>{unstorable_, gbkNamed_}));
  for (const int k : {0, 1}) {
    const std::string path = gRecentProjects[static_cast<std::size_t>(k)];
    SCOPED_TRACE(k);
    const std::size_t beforeOpen = questions_.asked().size();
    OpenProjectFile(path);
    const auto byOpenMenu = Outcome(beforeOpen);
    if (path == unstorable_) {
      EXPECT_EQ(byOpenMenu.first, std::vector<std::string>{"错误|" + std::string(kUnstorablePathMessage) + path});
    }
    for (const bool fromMenu : {false, true}) {
      SCOPED_TRACE(fromMenu ? "recent menu" : "start page");
      const std::size_t before = questions_.asked().size();
      // A project opened moves to the top of the list.
      const auto at = std::find(gRecentProjects.begin(), gRecentProjects.end(), path);
      ASSERT_NE(at, gRecentProjects.end());
      const int item = static_cast<int>(at - gRecentProjects.begin());
      if (fromMenu) {
        const std::vector<std::string> captions = form().MenuCaptions({"&F.文件", "&T.打开最近文件"});
        ASSERT_EQ(captions.size(), 2u);
        ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&T.打开最近文件", captions[static_cast<std::size_t>(item)]}));
      } else {
        driver().ChooseItem("列表框1", item);
        driver().DoubleClickItem("列表框1", item);
      }
      EXPECT_EQ(Outcome(before), byOpenMenu);
    }
  }
}

using DamagedSettingsTest = ProjectTest;

// One flipped byte in a section header of tools.ini: the start says the
// header was mended, naming the file, and the settings under it are kept.
TEST_F(DamagedSettingsTest, ASettingsFileWithADamagedHeaderIsMendedAndSaid) {
  const std::string ini = SettingsFilePath();
  ASSERT_TRUE(WriteProfileString(ini, "网格设置", "网格大小", "50"));
  std::string bytes = ReadBytes(ini);
  const std::string header = Utf8ToGbk("[网格设置]");
  const std::size_t at = bytes.find(header);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ 0x01);
  WriteBytes(ini, bytes);
  const std::size_t before = questions_.asked().size();
  StartAgain();
  ASSERT_EQ(questions_.asked().size(), before + 1);
  const std::string said = questions_.asked().back().text;
  EXPECT_NE(said.find(ini + "\r\n"), std::string::npos) << said;
  EXPECT_TRUE(said.ends_with("\r\n[往格设置] → [网格设置]")) << said;
  EXPECT_EQ(gSettings.grid.size, 50.0f);
  EXPECT_EQ(ReadBytes(ini).find(Utf8ToGbk("[往格设置]")), std::string::npos);
}

}  // namespace
}  // namespace drelk
