#include "tests/support/process_temp_dir.h"
#include "files/project_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "platform/scripted_questions.h"
#include "tests/support/picture_writer.h"

namespace drelk {
namespace {

class ProjectPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    folder_ = std::filesystem::path(test::ProcessTempDir()) / "drelk_project_pictures";
    std::filesystem::create_directories(folder_);
    list.name = "底图文件名";
    list.text = "PCB抄板底图";
  }
  void TearDown() override {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }
  std::string Picture(const std::string& name) {
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(test::WriteJpegRows(path, 8, 8, 300, 90, [](int, std::vector<std::uint8_t>&) {}));
    return path;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> texts;
    for (const ProjectXmlElement& entry : list.children) {
      EXPECT_EQ(entry.name, "图片地址");
      texts.push_back(entry.text);
    }
    return texts;
  }

  std::filesystem::path folder_;
  ScriptedQuestions questions_;
  ProjectXmlElement list;
  std::vector<std::string> pictures;
};

TEST_F(ProjectPicturesTest, APathAlreadyInTheProjectIsSkippedAndTheOthersAreAdded) {
  const std::string a = Picture("a.jpg");
  const std::string b = Picture("b.jpg");
  const std::string c = Picture("c.jpg");
  EXPECT_EQ(AddPictureEntries(list, pictures, {a}), 1);
  EXPECT_EQ(AddPictureEntries(list, pictures, {a}), 0);
  EXPECT_EQ(AddPictureEntries(list, pictures, {a, b, c}), 2);
  EXPECT_EQ(Entries(), (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(pictures, (std::vector<std::string>{a, b, c}));
  EXPECT_EQ(gPictureResolutions, (std::vector<std::string>{a, b, c}));
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 300.0);
}

TEST_F(ProjectPicturesTest, APictureOfAnotherResolutionStaysInTheProjectOneThatDoesNotDecodeDoesNot) {
  const std::string first = Picture("first.jpg");
  const std::string other = (folder_ / "other.jpg").string();
  ASSERT_TRUE(test::WriteJpegRows(other, 8, 8, 200, 90, [](int, std::vector<std::uint8_t>&) {}));
  const std::string broken = (folder_ / "broken.jpg").string();
  std::filesystem::remove(broken);
  ScriptedQuestions questions;
  EXPECT_EQ(AddPictureEntries(list, pictures, {first, other, broken}), 2);
  EXPECT_EQ(Entries(), (std::vector<std::string>{first, other}));
  EXPECT_FALSE(HasPictureResolution(other));
  EXPECT_FALSE(HasPictureResolution(broken));
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, kPictureNotReadable + broken);
}

TEST_F(ProjectPicturesTest, RemovingPictureTwoOfThreeMakesTheThirdNumberTwo) {
  const std::string a = Picture("a.jpg");
  const std::string b = Picture("b.jpg");
  const std::string c = Picture("c.jpg");
  AddPictureEntries(list, pictures, {a, b, c});
  EXPECT_EQ(RemovePictureEntry(list, pictures, 2), b);
  EXPECT_EQ(pictures, (std::vector<std::string>{a, c}));
  EXPECT_EQ(Entries(), (std::vector<std::string>{a, c}));
  for (const int k : {0, 3, -1}) EXPECT_EQ(RemovePictureEntry(list, pictures, k), "") << k;
  list.children.clear();
  EXPECT_EQ(RemovePictureEntry(list, pictures, 1), "") << "no entry holds it";
  EXPECT_EQ(pictures.size(), 2u);
}

TEST_F(ProjectPicturesTest, MissingPicturesStayListedAndAreNamedOnlyTheOthersAreChecked) {
  const std::string a = Picture("a.jpg");
  const std::string missing = (folder_ / "unmounted.jpg").string();
  const std::string c = Picture("c.jpg");
  std::filesystem::remove(missing);
  list.Append("图片地址", a);
  list.Append("图片地址", missing);
  list.Append("图片地址", c);
  std::vector<std::string> gone;
  EXPECT_EQ(CheckProjectPictures(list, &gone), (std::vector<std::string>{a, missing, c}));
  EXPECT_EQ(gone, std::vector<std::string>{missing});
  EXPECT_EQ(Entries(), (std::vector<std::string>{a, missing, c}));
  EXPECT_EQ(gPictureResolutions, (std::vector<std::string>{a, c}));
  EXPECT_EQ(PictureItemText(missing), "unmounted.jpg（已丢失）");
  EXPECT_EQ(PictureItemText(a), "a.jpg");
  EXPECT_EQ(MissingPicturesNotice({missing, a}),
            "没有找到以下底图文件：\r\nunmounted.jpg（" + missing + "）\r\na.jpg（" + a + "）");
}

// The answer lives in the entry: a project reads it back instead of asking.
TEST_F(ProjectPicturesTest, TheResolutionTheUserGivesIsKeptInThePicturesEntry) {
  const std::string scan = (folder_ / "scan72.jpg").string();
  ASSERT_TRUE(test::WriteJpegRows(scan, 8, 8, 72, 90, [](int, std::vector<std::uint8_t>&) {}));
  questions_.QueueText("600");
  EXPECT_EQ(AddPictureEntries(list, pictures, {scan}), 1);
  ASSERT_EQ(list.children.size(), 1u);
  ASSERT_EQ(list.children[0].children.size(), 1u);
  EXPECT_EQ(list.children[0].children[0].name, "分辨率");
  EXPECT_EQ(list.children[0].children[0].text, "600");

  ResetUnderlayPictureList();
  gViewPixelsPerInch = 1200.0;
  EXPECT_EQ(CheckProjectPictures(list, nullptr), std::vector<std::string>{scan});
  EXPECT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(scan), 600.0);
  EXPECT_EQ(list.children[0].children.size(), 1u);
}

}  // namespace
}  // namespace drelk
