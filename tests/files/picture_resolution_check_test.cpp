#include "tests/support/process_temp_dir.h"
#include "files/picture_resolution_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/picture_resolutions.h"
#include "core/view_transform.h"
#include "graphics/gdiplus_object.h"
#include "platform/scripted_questions.h"
#include "tests/support/picture_writer.h"

namespace drelk {
namespace {

class PictureResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    folder_ = std::filesystem::path(test::ProcessTempDir()) / "drelk_picture_resolution";
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
  }

  std::string Bmp(const std::string& name, int pixelsPerMetre) {
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(test::WriteBmpRows(path, 4, 2, pixelsPerMetre, [](int, std::vector<std::uint8_t>&) {}));
    return path;
  }
  std::string Jpeg(const std::string& name, int dpi) {
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(test::WriteJpegRows(path, 8, 8, dpi, 90, [](int, std::vector<std::uint8_t>&) {}));
    return path;
  }

  std::filesystem::path folder_;
  ScriptedQuestions questions_;
};

TEST_F(PictureResolutionTest, FirstPictureSetsThePixelsPerInchAndLaterOnesMustMatchWithinOne) {
  const std::string first = Jpeg("first.jpg", 300);
  struct Case {
    int pixelsPerMetre;
    int accepted;
  };
  // 11811 ppm is 299.9994 dpi, 11791 is 299.49, 11768 is 298.91.
  for (const Case c : {Case{11811, 1}, Case{11791, 1}, Case{11768, 0}}) {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    EXPECT_EQ(AskPictureResolution(first), 1);
    EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 300.0);
    const std::string path = Bmp("p" + std::to_string(c.pixelsPerMetre) + ".bmp", c.pixelsPerMetre);
    EXPECT_EQ(AskPictureResolution(path), c.accepted) << c.pixelsPerMetre;
    EXPECT_EQ(HasPictureResolution(path), c.accepted == 1) << c.pixelsPerMetre;
    EXPECT_NEAR(GetViewPixelsPerInch(), 300.0, 1.0);
  }
  EXPECT_TRUE(questions_.inputBoxes().empty()) << "a mismatch is refused silently";
}

TEST_F(PictureResolutionTest, AnAcceptedPathIsNotCheckedTwice) {
  const std::string path = Jpeg("twice.jpg", 300);
  EXPECT_EQ(AskPictureResolution(path), 1);
  EXPECT_EQ(AskPictureResolution(path), 0);
  EXPECT_EQ(gPictureResolutions, std::vector<std::string>{path});
}

TEST_F(PictureResolutionTest, ALowResolutionIsAskedForAndTheTypedValueIsUsed) {
  questions_.QueueText("300");
  const std::string path = Jpeg("low.jpg", 72);
  EXPECT_EQ(AskPictureResolution(path), 1);
  ASSERT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_EQ(questions_.inputBoxes()[0].text,
            "请输入图片的分辨率。\r\n注意：分辨率必须大于等于96；而且要确保每一张图的分辨率都保持一致");
  EXPECT_EQ(questions_.inputBoxes()[0].caption, "分辨率设置");
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 300.0);
  EXPECT_TRUE(HasPictureResolution(path));
}

TEST_F(PictureResolutionTest, ACancelledQuestionAcceptsThePictureAtTheCurrentValueAndIsNotAskedAgain) {
  questions_.QueueText(std::nullopt);
  const std::string path = Jpeg("cancel.jpg", 72);
  EXPECT_EQ(AskPictureResolution(path), 0);
  EXPECT_TRUE(HasPictureResolution(path));
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);
  EXPECT_EQ(AskPictureResolution(path), 0);
  EXPECT_EQ(questions_.inputBoxes().size(), 1u);
}

TEST_F(PictureResolutionTest, ATypedValueBelow96KeepsTheResolutionAndALaterMismatchIsRefused) {
  questions_.QueueText("50");
  const std::string first = Jpeg("fifty.jpg", 72);
  EXPECT_EQ(AskPictureResolution(first), 1);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);

  questions_.QueueText("abc");
  const std::string second = Jpeg("letters.jpg", 72);
  EXPECT_EQ(AskPictureResolution(second), 0) << "a text that is no number reads as 0";
  EXPECT_FALSE(HasPictureResolution(second));
}

TEST_F(PictureResolutionTest, AFileThatDoesNotDecodeIsRefusedWithoutAQuestion) {
  for (const std::string name : {"broken.jpg", "missing.bmp"}) {
    const std::string path = (folder_ / name).string();
    std::filesystem::remove(path);
    if (name == "broken.jpg") std::ofstream(path) << "not a picture";
    questions_.QueueText(std::nullopt);
    EXPECT_EQ(AskPictureResolution(path), 0) << name;
    EXPECT_FALSE(HasPictureResolution(path)) << name;
  }
  EXPECT_TRUE(questions_.inputBoxes().empty());
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);
}

}  // namespace
}  // namespace drelk
