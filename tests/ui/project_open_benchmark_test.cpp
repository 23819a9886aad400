// Opening a project with four large scans, one of them under the current
// layer, against one bare libjpeg decode of one scan; run by hand:
//   tests_ui --gtest_also_run_disabled_tests --gtest_filter='ProjectOpenBenchmark.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/picture_resolutions.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/large_scan.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"

namespace drelk {
namespace {

constexpr int kPictureWidth = 12000;
constexpr int kPictureHeight = 9000;

class ProjectOpenBenchmark : public testing_support::ProjectTest {
 protected:
  void SetUp() override {
    StartGdiplus();
    ResetUnderlayPictureList();
    ProjectTest::SetUp();
  }
  void TearDown() override {
    ProjectTest::TearDown();
    ResetUnderlayPictureList();
  }
};

TEST_F(ProjectOpenBenchmark, DISABLED_FourScansOneShown) {
  NewProject(F("scans.diziz"));
  std::vector<std::string> scans;
  for (int i = 0; i < 4; ++i) scans.push_back(F("scan" + std::to_string(i) + ".jpg"));
  ASSERT_TRUE(test::WriteJpegRows(scans[0], kPictureWidth, kPictureHeight, 300, 90,
                                  [](int y, std::vector<std::uint8_t>& row) {
                                    test::PaintScanRow(kPictureWidth, y, row);
                                  }));
  for (int i = 1; i < 4; ++i) std::filesystem::copy_file(scans[0], scans[i]);
  questions_.QueueFiles(scans);
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
  // Layer 1 shows the first scan; three more layers name the others.
  const int layers[] = {1, 16, 17, 18};
  for (int i = 0; i < 4; ++i) {
    gBoard.layers[layers[i] - 1].underlayFile = scans[i];
    gBoard.layers[layers[i] - 1].underlayPosition = Point{1000.0, 31000.0};
  }
  gBoard.modified = 1;
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
  ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));

  const double bare = test::MedianMs(3, [&] { test::BareJpegDecode(scans[0]); });
  const double bareLarge = test::MedianMs(3, [&] { test::BareJpegDecode(scans[0], true); });
  const double open = test::MedianMs(
      3,
      [&] {
        OpenProjectFile(F("scans/scans.diziz"));
        ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
      },
      [&] { ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"})); });
  std::printf("bare libjpeg decode %.0f ms; project with four scans opened and shown %.0f ms: %.2f x\n", bare, open,
              open / bare);
  // The same bare decode into the memory the program holds pictures in: what
  // the open path costs beyond decoding.
  std::printf("bare libjpeg decode into huge-page memory %.0f ms: open %.2f x that\n", bareLarge, open / bareLarge);
  RecordProperty("open_over_bare_decode", std::to_string(open / bare));
  EXPECT_LE(open / bare, 1.3);
}

}  // namespace
}  // namespace drelk
