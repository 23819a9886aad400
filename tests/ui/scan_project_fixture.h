#pragma once
// What the benchmarks of projects with large scans share: a fresh picture
// list around each test, and a project whose layers show scans.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/picture_resolutions.h"
#include "graphics/gdiplus_object.h"
#include "tests/support/large_scan.h"
#include "tests/support/picture_writer.h"
#include "tests/ui/project_fixture.h"

namespace drelk::testing_support {

class ScanProjectTest : public ProjectTest {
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

  // Makes the project `name` (F(name)) with one 300-dpi scan-like JPEG of
  // width x height per layer of `layers`, imported and placed on its layer,
  // saves and closes it; the scans' paths, in the order of `layers`.
  std::vector<std::string> MakeScanProject(const std::string& name, int width, int height,
                                           const std::vector<int>& layers) {
    NewProject(F(name));
    std::vector<std::string> scans;
    for (std::size_t i = 0; i < layers.size(); ++i) scans.push_back(F("scan" + std::to_string(i) + ".jpg"));
    EXPECT_TRUE(test::WriteJpegRows(scans[0], width, height, 300, 90, [width](int y, std::vector<std::uint8_t>& row) {
      test::PaintScanRow(width, y, row);
    }));
    for (std::size_t i = 1; i < scans.size(); ++i) std::filesystem::copy_file(scans[0], scans[i]);
    questions_.QueueFiles(scans);
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&I.导入", "&B.导入底图"}));
    for (std::size_t i = 0; i < layers.size(); ++i) {
      gBoard.layers[layers[i] - 1].underlayFile = scans[i];
      gBoard.layers[layers[i] - 1].underlayPosition = Point{1000.0, 31000.0};
    }
    gBoard.modified = 1;
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&S.保存"}));
    EXPECT_TRUE(driver().ChooseMenu({"&F.文件", "&C.关闭工程"}));
    return scans;
  }
};

}  // namespace drelk::testing_support
