#include "tests/support/process_temp_dir.h"
#include "files/picture_resolution_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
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

  static std::string Prompt(const std::string& path) {
    return "图片文件：" + path + "\r\n" + kPictureResolutionPrompt;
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
  EXPECT_EQ(questions_.inputBoxes()[0].text, "图片文件：" + tagged +
                                                 "\r\n这张图的分辨率是96.01，与工程中其他底图的分辨率600不一致。\r\n" +
                                                 kPictureResolutionPrompt);
  EXPECT_EQ(questions_.inputBoxes()[0].caption, "分辨率设置");
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(tagged), 600.0) << "drawn at the typed value, not at its 96";

  struct Case {
    const char* name;
    int dpi;
    std::optional<std::string> typed;
    std::size_t questions;
    bool listed;
  };
  // A typed value that still differs is said, naming both, and asked again;
  // Cancel then refuses the picture, whether its file gives a resolution or
  // one below 96 (as any cancelled question does).
  for (const Case& c : {Case{"wrong.jpg", 300, "300", 2, false}, Case{"cancelled.jpg", 300, std::nullopt, 1, false},
                        Case{"low.jpg", 72, "599", 2, false}}) {
    const std::size_t before = questions_.inputBoxes().size();
    const std::size_t said = questions_.asked().size();
    questions_.QueueText(c.typed);
    const std::string path = Jpeg(c.name, c.dpi);
    EXPECT_EQ(AskPictureResolution(path), 0) << c.name;
    EXPECT_EQ(HasPictureResolution(path), c.listed) << c.name;
    ASSERT_EQ(questions_.inputBoxes().size() - before, c.questions) << c.name;
    if (c.dpi == 300) {
      EXPECT_EQ(questions_.inputBoxes()[before].text,
                "图片文件：" + path + "\r\n这张图的分辨率是300，与工程中其他底图的分辨率600不一致。\r\n" +
                    kPictureResolutionPrompt);
    }
    if (c.typed) {
      ASSERT_EQ(questions_.asked().size(), said + 1) << c.name;
      EXPECT_EQ(questions_.asked().back().text, "输入的分辨率" + *c.typed +
                                                    "与工程中其他底图的分辨率600不一致。同一工程的底图分辨率必须一致，请重新输入。");
    }
  }
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);

  // The value the project's pictures share, typed after one that differs, is taken.
  questions_.QueueText("300");
  questions_.QueueText("600");
  const std::string retyped = Jpeg("retyped.jpg", 72);
  EXPECT_EQ(AskPictureResolution(retyped), 1);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(retyped), 600.0);
}

TEST_F(PictureResolutionTest, AnAcceptedPathIsNotCheckedTwice) {
  const std::string path = Jpeg("twice.jpg", 300);
  EXPECT_EQ(AskPictureResolution(path), 1);
  EXPECT_EQ(AskPictureResolution(path), 0);
  EXPECT_EQ(gPictureResolutions, std::vector<std::string>{path});
}

TEST_F(PictureResolutionTest, ALowResolutionIsAskedForByTheFilesNameAndTheTypedValueIsUsed) {
  questions_.QueueText("300");
  const std::string path = Jpeg("low.jpg", 72);
  PictureResolutionAnswer answer;
  EXPECT_EQ(AskPictureResolution(path, &answer), 1);
  ASSERT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_EQ(questions_.inputBoxes()[0].text,
            "图片文件：" + path +
                "\r\n请输入图片的分辨率。\r\n注意：分辨率必须大于等于96；而且要确保每一张图的分辨率都保持一致");
  EXPECT_EQ(questions_.inputBoxes()[0].caption, "分辨率设置");
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 300.0);
  EXPECT_TRUE(HasPictureResolution(path));
  EXPECT_DOUBLE_EQ(GivenPictureResolution(path), 300.0);
  EXPECT_DOUBLE_EQ(answer.given, 300.0);
}

// The customary 96 of a file that records no resolution would draw a
// 600-dpi scan 6.25 times too large.
TEST_F(PictureResolutionTest, APictureWhoseFileRecordsNoResolutionIsAskedAbout) {
  for (const std::string& path : {Jpeg("no_unit.jpg", 0), Bmp("no_ppm.bmp", 0)}) {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    const std::size_t before = questions_.inputBoxes().size();
    questions_.QueueText("600");
    EXPECT_EQ(AskPictureResolution(path), 1) << path;
    ASSERT_EQ(questions_.inputBoxes().size(), before + 1) << path;
    EXPECT_EQ(questions_.inputBoxes().back().text, Prompt(path));
    EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0) << path;
    EXPECT_DOUBLE_EQ(GivenPictureResolution(path), 600.0) << path;
  }
  // Cancelled, the picture is not taken at the customary 96 either.
  ResetUnderlayPictureList();
  gViewPixelsPerInch = 1200.0;
  const std::string path = Jpeg("no_unit.jpg", 0);
  PictureResolutionAnswer answer;
  EXPECT_EQ(AskPictureResolution(path, &answer), 0);
  EXPECT_FALSE(HasPictureResolution(path));
  EXPECT_TRUE(answer.cancelled);
  EXPECT_DOUBLE_EQ(answer.given, 0.0);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);
}

TEST_F(PictureResolutionTest, ARememberedAnswerStandsWithoutAQuestionUnlessItBreaksTheRule) {
  struct Case {
    const char* name;
    int dpi;
    double remembered;
    std::size_t questions;
    double resolution;
  };
  // A remembered 600 stands for the file's 72, its missing unit and its 300
  // alike; one below 96 (no project writes it) is as none.
  // One past the highest or no number at all (a damaged or hand-edited
  // project file: 1e400 reads as infinity) is as none too.
  for (const Case& c : {Case{"r72.jpg", 72, 600.0, 0, 600.0}, Case{"r_none.jpg", 0, 600.0, 0, 600.0},
                        Case{"r300.jpg", 300, 600.0, 0, 600.0}, Case{"r_low.jpg", 72, 50.0, 1, 400.0},
                        Case{"r_top.jpg", 72, 12800.0, 0, 12800.0}, Case{"r_past.jpg", 72, 12801.0, 1, 400.0},
                        Case{"r_huge.jpg", 72, 100000000.0, 1, 400.0},
                        Case{"r_inf.jpg", 72, std::numeric_limits<double>::infinity(), 1, 400.0},
                        Case{"r_nan.jpg", 72, std::numeric_limits<double>::quiet_NaN(), 1, 400.0}}) {
    ResetUnderlayPictureList();
    gViewPixelsPerInch = 1200.0;
    const std::size_t before = questions_.inputBoxes().size();
    if (c.questions > 0) questions_.QueueText("400");
    const std::string path = Jpeg(c.name, c.dpi);
    PictureResolutionAnswer answer;
    answer.remembered = c.remembered;
    EXPECT_EQ(AskPictureResolution(path, &answer), 1) << c.name;
    EXPECT_EQ(questions_.inputBoxes().size() - before, c.questions) << c.name;
    EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), c.resolution) << c.name;
    EXPECT_DOUBLE_EQ(GivenPictureResolution(path), c.resolution) << c.name;
    EXPECT_DOUBLE_EQ(answer.given, c.resolution) << c.name;
  }
}

// A cancelled question gives no resolution: the picture is not accepted at
// the view's nor at its file's, fixes nothing for the pictures after it, and
// is asked about again at the next check.
TEST_F(PictureResolutionTest, ACancelledQuestionAcceptsNothingAndTheNextCheckAsksAgain) {
  questions_.QueueText(std::nullopt);
  const std::string path = Jpeg("cancel.jpg", 72);
  PictureResolutionAnswer answer;
  EXPECT_EQ(AskPictureResolution(path, &answer), 0);
  EXPECT_TRUE(answer.cancelled);
  EXPECT_TRUE(gPictureResolutions.empty());
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);
  // The next picture is the first: its own resolution sets the scale.
  EXPECT_EQ(AskPictureResolution(Jpeg("true600.jpg", 600)), 1);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);
  questions_.QueueText("600");
  EXPECT_EQ(AskPictureResolution(path, &answer), 1);
  EXPECT_FALSE(answer.cancelled);
  EXPECT_EQ(questions_.inputBoxes().size(), 2u);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(path), 600.0);
}

// The question's own rule: a whole number from 96 to 12800, which keeps the
// board drawable at every zoom. A JPEG tagged 1 dpi is asked about like any
// below 96.
TEST_F(PictureResolutionTest, ATypedValueThatIsNoNumberOrOutsideTheBoundsIsSaidSoAndAskedAgain) {
  const std::string path = Jpeg("one_dpi.jpg", 1);
  const std::vector<std::string> wrong = {"abc",  "-5",          "50",    "95", "", "600dpi", "6.5",
                                          "99999999999999999999", "99999999999", "12801"};
  for (const std::string& typed : wrong) questions_.QueueText(typed);
  questions_.QueueText(" 600 ");
  EXPECT_EQ(AskPictureResolution(path), 1);
  EXPECT_EQ(questions_.inputBoxes().size(), wrong.size() + 1);
  ASSERT_EQ(questions_.asked().size(), wrong.size());
  for (const auto& message : questions_.asked()) {
    EXPECT_EQ(message.text, "分辨率必须是96到12800之间的整数，请重新输入。");
    EXPECT_EQ(message.caption, "提示");
  }
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 600.0);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(path), 600.0);

  // Cancel after a wrong value is Cancel: nothing is accepted.
  ResetUnderlayPictureList();
  gViewPixelsPerInch = 1200.0;
  questions_.QueueText("abc");
  questions_.QueueText(std::nullopt);
  EXPECT_EQ(AskPictureResolution(path), 0);
  EXPECT_FALSE(HasPictureResolution(path));
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);
}

// A JFIF density can say 65535 dots per inch: the file's word past the
// highest is asked about like one below 96.
TEST_F(PictureResolutionTest, AFileRecordingAResolutionPastTheHighestIsAskedAbout) {
  questions_.QueueText("1200");
  const std::string path = Jpeg("dense.jpg", 20000);
  EXPECT_EQ(AskPictureResolution(path), 1);
  EXPECT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 1200.0);
  EXPECT_DOUBLE_EQ(GivenPictureResolution(path), 1200.0);
  ResetUnderlayPictureList();
  EXPECT_EQ(AskPictureResolution(Jpeg("finest.jpg", 12800)), 1);
  EXPECT_EQ(questions_.inputBoxes().size(), 1u);
  EXPECT_DOUBLE_EQ(GetViewPixelsPerInch(), 12800.0);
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
