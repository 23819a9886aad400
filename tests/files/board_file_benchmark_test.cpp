// Timings of saving and opening large boards; run by hand:
//   tests_files --gtest_also_run_disabled_tests --gtest_filter='BoardFileBenchmark.*'
#include <gtest/gtest.h>

#include "tests/support/benchmark_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "elements/composite/component.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "files/board_file_save.h"
#include "tests/core/board_test_elements.h"
#include "tests/files/board_file_test_support.h"

namespace drelk::test {
namespace {

// Odd, so that the sorted times have a true middle: index 5 / 2 = 2 leaves two runs on either
// side.
constexpr int kRuns = 5;
constexpr int kNets = 2000;
constexpr int kPadsPerComponent = 4;

// Gives the caller's element its net and a fresh id, then stores a copy, so a local may be passed.
// Layers count from 1 and the vector from 0, so the element's layer must be set beforehand.
void Append(BoardDocument& board, Element& element, int net) {
  element.SetNetById(net);
  element.SetId(board.NextElementId());
  board.layers[static_cast<std::size_t>(element.GetLayer() - 1)].elements.push_back(element.Copy());
}

// A board of `count` elements: one in ten is a pad of a four-pad component,
// the rest tracks, pads, vias, arcs and texts on the copper layers and the
// overlay, each on one of the nets.
void FillBoard(BoardDocument& board, int count) {
  board.ClearBoard();
  // Index 0 of each layer list is a placeholder; the real elements start at 1.
  for (auto& layer : board.layers) layer.elements.push_back(std::make_unique<Element>());
  for (int i = 0; i < count; ++i) {
    // A grid of 300 by 300 places, 300 apart: i = 301 lands at x = 400, y = 400. From i = 90000
    // the places repeat, so larger boards stack elements on one another.
    const double x = 100.0 + (i % 300) * 300.0;
    const double y = 100.0 + (i / 300 % 300) * 300.0;
    const int net = 1 + i % kNets;
    const int layer = 1 + i % 16;
    if (i % 10 == 0) {
      ComponentLook look;
      for (int p = 0; p < kPadsPerComponent; ++p) look.pads.push_back({x + 50.0 * p, y});
      auto component = std::make_unique<Component>();
      InitComponent(*component);
      component->FromBytes(ComponentBytes("U" + std::to_string(i), {x, y}, look));
      // The pads exist only once FromBytes has read the record, so their net is set after it.
      for (auto& pad : component->children) pad->SetNetById(net);
      component->SetId(board.NextElementId());
      board.components.push_back(std::move(component));
      // A component uses up four counts: with the loop's own step, i = 10 goes on to 14. Ten
      // counts thus give four component pads, two tracks, and one each of free pad, via, arc and
      // text.
      i += kPadsPerComponent - 1;
      continue;
    }
    switch (i % 10) {
      case 1: case 2: case 3: case 4: case 5: {
        Track track;
        track.SetUp({x, y}, {x + 120.0, y + 40.0}, 10.0, layer);
        Append(board, track, net);
        break;
      }
      case 6: {
        Pad pad;
        pad.SetUp({x, y}, 30, 34, 60, 60, "1", std::to_string(i));
        Append(board, pad, net);
        break;
      }
      case 7: {
        Via via;
        via.SetUp({x, y}, ViaRecord{50, 28, 1, 16, {}}, 1);
        Append(board, via, net);
        break;
      }
      case 8: {
        Arc arc;
        arc.SetUp({x, y}, 8.0, layer, 40.0, 0.0, 90.0);
        Append(board, arc, net);
        break;
      }
      default: {
        Text text;
        text.SetUp({x, y}, StrokeText("R" + std::to_string(i), 60, 10));
        Append(board, text, 0);
        break;
      }
    }
  }
}

// The net table is global, so both sizes must be written and saved while it holds the source's
// nets: OpenInTurns clears it and leaves it with the nets of the last file read.
class BoardFileBenchmark : public BoardFileTest {
 protected:
  struct Figures {
    double write = 0;
    double save = 0;
    double open = 0;
    std::size_t bytes = 0;
  };

  struct Sized {
    int count = 0;
    BoardDocument source;
    std::string path;
    Figures figures;
  };

  // The board of `count` elements written and saved; opening is measured in
  // turns with the other size (OpenInTurns).
  void WriteAndSave(Sized& sized, int count) {
    sized.count = count;
    FillBoard(sized.source, count);
    // The process id keeps two runs at the same time off each other's files.
    sized.path = ::testing::TempDir() + "drelk_benchmark_" + std::to_string(::getpid()) + "_" +
                 std::to_string(count) + ".drelk";
    Figures& f = sized.figures;
    f.write = test::MedianMs(kRuns, [&] {
      CreateEmptyFile(sized.path);
      const int file = OpenFileNumber(sized.path);
      sized.source.WriteBoardFile(file);
      CloseFileNumber(file);
    });
    // Saves over the file just written, so the size taken below and the later openings use what
    // SaveBoardFile left.
    f.save = test::MedianMs(kRuns, [&] { SaveBoardFile(sized.source, sized.path); });
    f.bytes = ReadWholeFile(sized.path).size();
  }

  // Reads into the fixture's board without emptying it, so callers clear the board and gNetTable
  // themselves.
  void Open(const std::string& path) {
    const int file = OpenFileNumber(path);
    board.OpenBoardFile(file, 0);
    CloseFileNumber(file);
  }

  // The sizes opened in turns, so that every median sees the same load of the
  // machine; emptying the board read last time is not part of opening.
  void OpenInTurns(std::vector<Sized*> sizes) {
    std::vector<std::vector<double>> times(sizes.size());
    for (int run = 0; run < kRuns; ++run) {
      for (std::size_t i = 0; i < sizes.size(); ++i) {
        // One timed run per call, so the median is that run's own time; the repetition is in the
        // outer loop.
        times[i].push_back(test::MedianMs(1, [&] { Open(sizes[i]->path); }, [&] {
          board.ClearBoard();
          gNetTable.Clear();
        }));
      }
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::sort(times[i].begin(), times[i].end());
      sizes[i]->figures.open = times[i][times[i].size() / 2];
      // After the turns the board holds the last size opened, so each size is read once more,
      // untimed, before it is compared with its source.
      board.ClearBoard();
      gNetTable.Clear();
      Open(sizes[i]->path);
      EXPECT_EQ(Written(), Written(sizes[i]->source)) << sizes[i]->count;
      std::remove(sizes[i]->path.c_str());
    }
  }
};

TEST_F(BoardFileBenchmark, DISABLED_OpeningTakesAtMostThreeTimesSavingAndGrowsLinearly) {
  gNetTable.Clear();
  for (int n = 1; n <= kNets; ++n) gNetTable.AddNet("NET" + std::to_string(n));
  Sized small;
  Sized large;
  WriteAndSave(small, 100000);
  WriteAndSave(large, 200000);
  OpenInTurns({&small, &large});
  std::printf("board files with %d nets, median of %d runs (ms)\n", kNets, kRuns);
  for (const Sized* sized : {&small, &large}) {
    const Figures& f = sized->figures;
    std::printf("  %6d elements, %8zu bytes: write %8.2f  save (temporary file, sync, rename) %8.2f  open %8.2f\n",
                sized->count, f.bytes, f.write, f.save, f.open);
  }
  // Measured against the bare write, so the sync and rename of a full save do not ease the limit.
  const double openToWrite = small.figures.open / small.figures.write;
  // Twice the elements should take about twice as long; time growing with the square would give
  // about 4 and miss the limit of 2.5.
  const double growth = large.figures.open / small.figures.open;
  std::printf("  open / write at 100000: %.2f (at most 3)\n  open 200000 / open 100000: %.2f (at most 2.5)\n",
              openToWrite, growth);
  EXPECT_LE(openToWrite, 3.0);
  EXPECT_LE(growth, 2.5);
}

}  // namespace
}  // namespace drelk::test
