// Opening a project with four large scans, one of them under the current
// layer, against one bare libjpeg decode of one scan; run by hand:
//   tests_ui --gtest_also_run_disabled_tests --gtest_filter='ProjectOpenBenchmark.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "tests/support/benchmark_timing.h"
#include "tests/ui/scan_project_fixture.h"

namespace drelk {
namespace {

constexpr int kPictureWidth = 12000;
constexpr int kPictureHeight = 9000;

using ProjectOpenBenchmark = testing_support::ScanProjectTest;

TEST_F(ProjectOpenBenchmark, DISABLED_FourScansOneShown) {
  // Layer 1 shows the first scan; three more layers name the others.
  const std::vector<std::string> scans = MakeScanProject("scans.diziz", kPictureWidth, kPictureHeight, {1, 16, 17, 18});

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
