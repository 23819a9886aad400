#include <gtest/gtest.h>

#include <algorithm>

#include "core/layer_table.h"
#include "files/board_backup.h"
#include "files/project_pictures.h"
#include "platform/timer_seam.h"
#include "tests/files/board_file_test_support.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

using testing_support::ProjectTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
namespace fs = std::filesystem;

// The underlay section of a board file as it lies in the file: the second
// length field the directory points at, and the bytes behind it.
std::string UnderlayRecordsOf(const std::string& path) {
  const std::string bytes = ReadBytes(path);
  const auto le32 = [&bytes](std::size_t at) {
    if (at + 4 > bytes.size()) return std::uint32_t{0xFFFFFFFF};
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
  };
  const std::size_t field = std::size_t{le32(32 + 4)} + 32;
  const std::size_t length = le32(field);
  if (field + 4 + length > bytes.size()) return "<no underlay section in " + path + ">";
  return bytes.substr(field + 4, length);
}

enum class Listed { kNone, kTopOnly, kAll, kDeletedAndClosedUnsaved };
enum class Written { kSave, kSaveAs, kBackup };

// Scans under layers 1, 2 and 16, each aligned somewhere of its own.
class UnlistedScansTest : public ProjectTest {
 protected:
  void SetUp() override {
    InstallTimers(&timers_);
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    InstallTimers(nullptr);
  }
  // A project in folder F/name whose board names the three scans and whose
  // picture list names those given.
  std::string MakeProject(const std::string& name, bool scansThere, const std::vector<int>& listedLayers) {
    const std::string folder = F(name);
    fs::create_directories(folder);
    records_.clear();
    scans_.clear();
    for (const auto& [layer, x, y] : {std::tuple{1, 50649.0, 49274.0}, std::tuple{2, 48000.0, 51250.0},
                                      std::tuple{16, 52000.0, 47500.0}}) {
      const std::string scan = folder + "/scan" + std::to_string(layer) + ".jpg";
      scans_[layer] = scan;
      records_ += test::UnderlayRecord(layer, x, y, scan);
      if (scansThere) {
        EXPECT_TRUE(test::WriteJpegRows(scan, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
      }
    }
    WriteBytes(folder + "/p.drelk", test::V3File("", records_));
    ProjectFile project;
    ProjectXmlElement& root = project.CreateRoot(kProjectRootName);
    root.Append("p.diziz", folder);
    root.Append("PCB文件名", "PCB抄板文件").Append("p.drelk", "p.drelk");
    ProjectXmlElement& pictures = root.Append("底图文件名", "PCB抄板底图");
    for (const int layer : listedLayers) pictures.Append(kPictureEntryName, scans_[layer]);
    EXPECT_TRUE(project.Save(folder + "/p.diziz"));
    return folder + "/p.diziz";
  }
  // The notice of the opening naming the scans the board holds and the list
  // does not, "" when there is none.
  std::string UnlistedNotice(std::size_t askedBefore) const {
    for (std::size_t k = askedBefore; k < questions_.asked().size(); ++k)
      if (questions_.asked()[k].text.starts_with(kUnlistedLayerPicturesNotice)) return questions_.asked()[k].text;
    return {};
  }
  ManualTimers timers_;
  std::string records_;
  std::map<int, std::string> scans_;
};

// Whatever the project lists, and whether the scans are there or not, the
// board keeps each scan under its layer, name and place, and writes it back
// byte for byte; the opening names those the list leaves out. Deleting a
// scan and closing without saving leaves it in the board file.
TEST_F(UnlistedScansTest, EveryScanUnderALayerIsWrittenBackAsItWasWhateverTheListSays) {
  int round = 0;
  for (const bool scansThere : {true, false}) {
    for (const Listed listed : {Listed::kNone, Listed::kTopOnly, Listed::kAll, Listed::kDeletedAndClosedUnsaved}) {
      for (const Written written : {Written::kSave, Written::kSaveAs, Written::kBackup}) {
        const std::string name = "p" + std::to_string(round++);
        SCOPED_TRACE(name + (scansThere ? " scans there" : " scans missing") + " listed " +
                     std::to_string(static_cast<int>(listed)) + " written " + std::to_string(static_cast<int>(written)));
        const std::vector<int> listedLayers = listed == Listed::kNone      ? std::vector<int>{}
                                              : listed == Listed::kTopOnly ? std::vector<int>{1}
                                                                           : std::vector<int>{1, 2, 16};
        const std::string project = MakeProject(name, scansThere, listedLayers);
        std::size_t askedBefore = questions_.asked().size();
        OpenProjectFile(project);
        ASSERT_EQ(gBoardFileName, "p.drelk");
        std::vector<int> unlisted;
        for (const int layer : {1, 2, 16})
          if (std::find(listedLayers.begin(), listedLayers.end(), layer) == listedLayers.end()) unlisted.push_back(layer);
        if (listed == Listed::kDeletedAndClosedUnsaved) {
          const std::string item = (scansThere ? "" : kMissingPictureMark) + std::string("scan1.jpg");
          questions_.QueuePopupChoice({"删除"});
          driver().ClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("底图"), item), kMouseRight);
          ASSERT_EQ(gBoard.layers[0].underlayFile, "");
          questions_.QueueAnswer(kIdNo);
          ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
          ASSERT_EQ(UnderlayRecordsOf(F(name + "/p.drelk")), records_) << "closed without saving";
          askedBefore = questions_.asked().size();
          OpenProjectFile(project);
          unlisted = {1};
        }
        std::vector<std::pair<int, std::string>> named;
        for (const int layer : unlisted) named.emplace_back(layer, scans_[layer]);
        EXPECT_EQ(UnlistedNotice(askedBefore), named.empty() ? "" : UnlistedLayerPicturesNotice(named));
        for (const auto& [layer, scan] : named) {
          EXPECT_EQ(gBoard.layers[static_cast<std::size_t>(layer) - 1].underlayFile, scan);
          EXPECT_NE(UnlistedNotice(askedBefore).find("\r\n" + LayerName(layer) + "：scan" + std::to_string(layer) + ".jpg（" +
                                                     scan + "）"),
                    std::string::npos);
        }

        ModifyBoard();
        std::string target = F(name + "/p.drelk");
        if (written == Written::kSave) {
          ASSERT_TRUE(window_->OnMenuSave());
        } else if (written == Written::kSaveAs) {
          target = F(name + "/copy.drelk");
          questions_.QueueFiles({target});
          ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&A.另存为"}));
        } else {
          target = AutoBackupPath(F(name), "p.drelk");
          ASSERT_TRUE(timers_.Fire(timers_.FindTimer("时钟_自动备份")));
        }
        EXPECT_EQ(UnderlayRecordsOf(target), records_);
        StartAgain();
      }
    }
  }
}

}  // namespace
}  // namespace drelk
