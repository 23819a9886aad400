// The cost of one pan step against a full repaint on a large board, as the
// program holds it after opening the board file; run by hand:
//   tests_interaction --gtest_also_run_disabled_tests --gtest_filter='PanBenchmark.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/picture_resolutions.h"
#include "files/picture_resolution_check.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/command_controller.h"
#include "interaction/pan_view.h"
#include "platform/frame_window.h"
#include "platform/open_files.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/picture_writer.h"
#include "tests/support/process_temp_dir.h"

namespace drelk {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRuns = 15;
constexpr int kTracks = 50000;
constexpr int kPictureWidth = 6000;
constexpr int kPictureHeight = 4000;

struct PanFigures {
  double full = 0;
  double pan = 0;
  // The end of a gesture of four steps: what the steps left to it (the
  // element canvas brought up to the view) is done there.
  double end = 0;
  // The first step of a gesture, after a gesture ended.
  double first = 0;
};

// The board written to a board file and opened again the way a project opens
// it: the current layer's picture loaded (or none), the view on the content.
void ReopenBoard(const std::string& path) {
  ASSERT_TRUE(CreateEmptyFile(path));
  int file = OpenFileNumber(path);
  gBoard.WriteBoardFile(file);
  CloseFileNumber(file);
  gBoard.ClearBoard();
  // As at start-up: no layer's picture loaded yet.
  gUnderlayImage.Dispose();
  gUnderlayImageLayer = 0;
  file = OpenFileNumber(path);
  gBoard.OpenBoardFile(file, 0);
  CloseFileNumber(file);
}

PanFigures MeasurePan() {
  PanFigures f;
  f.full = test::MedianMs(kRuns, [] { RepaintView(0, PixelRect{}); });
  gCommandController = CommandController{};
  InitCommandController();
  EXPECT_EQ(gCommandController.StartPan(PixelPoint{900, 500}), 1);
  int run = 0;
  // Steps of 24 pixels to and fro, diagonally, so the view stays put.
  f.pan = test::MedianMs(kRuns, [&run] {
    const int d = (run++ % 2 == 0) ? 24 : 0;
    gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{900 + d, 500 - d}, std::nullopt, 0);
  });
  gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  int gesture = 0;
  f.end = test::MedianMs(
      kRuns, [] { gCommandController.CloseCommand(0, 0, kPanCommand, 1); },
      [&gesture] {
        // Four steps of 24 pixels one way, the next gesture back.
        const int d = (gesture++ % 2 == 0) ? 24 : -24;
        gCommandController.StartPan(PixelPoint{900, 500});
        for (int step = 1; step <= 4; ++step) {
          gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{900 + step * d, 500 - step * d}, std::nullopt, 0);
        }
      });
  int firsts = 0;
  bool open = false;
  f.first = test::MedianMs(
      kRuns,
      [&firsts] {
        const int d = (firsts++ % 2 == 0) ? 24 : -24;
        gCommandController.DispatchMouseMove(kPanCommand, PixelPoint{900 + d, 500 - d}, std::nullopt, 0);
      },
      [&open] {
        if (open) gCommandController.CloseCommand(0, 0, kPanCommand, 1);
        open = gCommandController.StartPan(PixelPoint{900, 500}) == 1;
      });
  if (open) gCommandController.CloseCommand(0, 0, kPanCommand, 1);
  gCommandController = CommandController{};
  ClearPanAnchor();
  return f;
}

void PrintFigures(const char* state, const PanFigures& f) {
  std::printf("  %-34s full repaint %7.2f ms, pan step %6.2f ms: %.3f of a full repaint (goal 0.15)\n", state,
              f.full, f.pan, f.pan / f.full);
  std::printf("  %-34s first step of a gesture %6.2f ms: %.3f of a full repaint (goal 0.3)\n", "", f.first,
              f.first / f.full);
  std::printf("  %-34s end of a gesture of 4 steps %6.2f ms: %.3f of a full repaint\n", "", f.end, f.end / f.full);
}

TEST(PanBenchmark, DISABLED_PanStepAgainstFullRepaintAfterOpeningABoard) {
  auto frame = test::OpenBenchmarkBoard(kWidth, kHeight);
  gSettings.cursor.step = 1.0;
  InitBoardFlags(gBoard);
  const std::filesystem::path folder = std::filesystem::path(test::ProcessTempDir()) / "drelk_pan_bench";
  std::filesystem::create_directories(folder);
  const std::string boardPath = (folder / "board.drelk").string();
  const std::string picture = (folder / "scan_6000x4000_300dpi.bmp").string();
  // A picture with detail everywhere, so no drawing shortcut of a flat area
  // flatters the figures.
  ASSERT_TRUE(test::WriteBmpRows(picture, kPictureWidth, kPictureHeight, 11811, [](int y, std::vector<std::uint8_t>& row) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>((i * 7 + y * 13) & 0xFF);
  }));

  // 50,000 tracks over 20000 x 11000 mil on four layers, all in view.
  test::AddScatteredTracks(kTracks, Point{1000.0, 1000.0}, 20000.0, 11000.0);

  // The board opened without a picture: the current layer is named as the
  // underlay layer all the same.
  ReopenBoard(boardPath);
  ASSERT_NE(gUnderlayImageLayer, 0);
  ASSERT_EQ(gUnderlayImage.GetWidth(), 0);
  const PanFigures plain = MeasurePan();

  // The same board with a 300-dpi scan under the current layer, in view. As
  // a project opens: its pictures' resolutions are taken before its board is
  // read, so the view onto the content is worked out at the scan's 300 dpi.
  gPictureResolutions.clear();
  ASSERT_EQ(AskPictureResolution(picture), 1);
  gBoard.layers[gCurrentLayer - 1].underlayFile = picture;
  gBoard.layers[gCurrentLayer - 1].underlayPosition = Point{0.0, kPictureHeight * 1000.0 / 300.0};
  ReopenBoard(boardPath);
  ASSERT_EQ(gUnderlayImage.GetWidth(), kPictureWidth);
  const PanFigures scanned = MeasurePan();

  std::printf("1920x1080, %d tracks, board opened from its file, median of %d runs\n", kTracks, kRuns);
  PrintFigures("no picture:", plain);
  PrintFigures("6000x4000 picture in view:", scanned);
  // Since the full repaint draws on several cores, a pan step's one move of
  // the output is 0.05-0.2 of it: the step's goal is printed, and the limit
  // asserted is the one a walk over the layers (what the element index
  // replaced) could not keep. The first step of a gesture moves the output
  // along as the later ones do, and is held to its goal.
  EXPECT_LE(plain.pan, plain.full * 0.3);
  EXPECT_LE(scanned.pan, scanned.full * 0.3);
  EXPECT_LE(plain.first, plain.full * 0.3);
  EXPECT_LE(scanned.first, scanned.full * 0.3);

  std::filesystem::remove_all(folder);
  test::ReleaseDrawingBoard(frame);
}

}  // namespace
}  // namespace drelk
