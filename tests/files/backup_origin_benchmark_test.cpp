// What noting a board file's saved state (read again and digested, so that a
// backup can name the state it grew from) adds to saving and opening a large
// board; run by hand:
//   tests_files --gtest_also_run_disabled_tests --gtest_filter='BackupOriginBenchmark.*'
#include <gtest/gtest.h>

#include "tests/support/benchmark_timing.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "files/backup_origin.h"
#include "files/board_file_save.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

constexpr int kOriginRuns = 9;
constexpr int kOriginElements = 100000;

class BackupOriginBenchmark : public BoardFileTest {
 protected:
  void Append(Element& element, int net) {
    element.SetNetById(net);
    element.SetId(board.NextElementId());
    board.layers[static_cast<std::size_t>(element.GetLayer() - 1)].elements.push_back(element.Copy());
  }
  // Tracks, pads and vias on 500 nets over the copper layers.
  void FillBoard() {
    for (int n = 1; n <= 500; ++n) gNetTable.AddNet("NET" + std::to_string(n));
    for (auto& layer : board.layers) layer.elements.push_back(std::make_unique<Element>());
    for (int i = 0; i < kOriginElements; ++i) {
      const double x = 100.0 + (i % 300) * 300.0;
      const double y = 100.0 + (i / 300 % 300) * 300.0;
      const int net = 1 + i % 500;
      if (i % 4 == 0) {
        Pad pad;
        pad.SetUp({x, y}, 30, 34, 60, 60, "1", std::to_string(i));
        Append(pad, net);
      } else if (i % 4 == 1) {
        Via via;
        via.SetUp({x, y}, ViaRecord{50, 28, 1, 16, {}}, 1);
        Append(via, net);
      } else {
        Track track;
        track.SetUp({x, y}, {x + 120.0, y + 40.0}, 10.0, 1 + i % 16);
        Append(track, net);
      }
    }
  }
  void OpenInto(const std::string& path) {
    board.ClearBoard();
    gNetTable.Clear();
    const int file = OpenFileNumber(path);
    board.OpenBoardFile(file, 0);
    CloseFileNumber(file);
  }
};

// A save notes the state of the file it wrote and an opening the state of the
// file it read: each reads the file once more and digests it. That must stay
// a small part of the save (which writes, syncs and renames) and of the
// opening (which builds every element).
TEST_F(BackupOriginBenchmark, DISABLED_NotingTheSavedStateAddsLittleToSavingAndOpening) {
  FillBoard();
  const std::string path =
      ::testing::TempDir() + "drelk_origin_benchmark_" + std::to_string(::getpid()) + ".drelk";
  // In turns, so that every median sees the same load of the machine: a save
  // (which notes the state), an opening, and the noting alone.
  std::vector<double> save, open, note;
  for (int run = 0; run < kOriginRuns; ++run) {
    save.push_back(MedianMs(1, [&] { ASSERT_TRUE(SaveBoardFile(board, path)); }));
    open.push_back(MedianMs(1, [&] { OpenInto(path); }));
    note.push_back(MedianMs(1, [&] { NoteBoardFileState(board, path); }));
  }
  ASSERT_TRUE(BoardFileState(board, path).has_value());
  const std::size_t bytes = ReadWholeFile(path).size();
  std::remove(path.c_str());
  const auto median = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  const double ofSave = median(note) / median(save);
  const double ofOpen = median(note) / median(open);
  std::printf("a board of %d elements, %zu bytes, median of %d runs (ms)\n", kOriginElements, bytes, kOriginRuns);
  std::printf("  save %8.2f  open %8.2f  noting the state (read again, digested) %8.2f\n", median(save), median(open),
              median(note));
  std::printf("  noting / save %.3f, noting / open %.3f (each at most 0.4)\n", ofSave, ofOpen);
  EXPECT_LE(ofSave, 0.4);
  EXPECT_LE(ofOpen, 0.4);
}

}  // namespace
}  // namespace drelk::test
