#include "tests/support/process_temp_dir.h"
#include "files/picture_resolution_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
  // Only the 298.91-dpi picture was asked about; its question was cancelled.
  EXPECT_EQ(questions_.inputBoxes().size(), 1u);
}

TEST_F(PictureResolutionTest, AMismatchAsksForTheRealResolutionOnce) {
  const std::string first = Jpeg("first.jpg", 600);
  EXPECT_EQ(AskPictureResolution(first), 1);
  // A 600-dpi scan tagged 96 dpi, as scanners often write.
  questions_.QueueText("600");
  const std::string tagged = Bmp("tagged96.bmp", 3780);
  EXPECT_EQ(AskPictureResolution(tagged), 1);
  EXPECT_TRUE(HasPictureResolution(tagged));
  ASSERT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_EQ(questions_.inputBoxes()[0].text, kPictureResolutionPrompt);
  EXPECT_EQ(questions_.inputBoxes()[0].caption, "分辨率设置");
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);

  struct Case {
    const char* name;
    int dpi;
    std::optional<std::string> typed;
    std::size_t questions;
  };
  // A typed value that still differs refuses it; so does Cancel; a picture
  // below 96 dpi is asked about once only.
  for (const Case& c : {Case{"wrong.jpg", 300, "300", 1}, Case{"cancelled.jpg", 300, std::nullopt, 1},
                        Case{"low.jpg", 72, "599", 1}}) {
    const std::size_t before = questions_.inputBoxes().size();
    questions_.QueueText(c.typed);
    const std::string path = Jpeg(c.name, c.dpi);
    EXPECT_EQ(AskPictureResolution(path), 0) << c.name;
    EXPECT_FALSE(HasPictureResolution(path)) << c.name;
    EXPECT_EQ(questions_.inputBoxes().size() - before, c.questions) << c.name;
  }
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);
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
