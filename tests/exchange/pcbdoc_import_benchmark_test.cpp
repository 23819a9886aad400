// A timing run, not a test: disabled by default. Run it with
//   tests_exchange --gtest_also_run_disabled_tests --gtest_filter='PcbDocImportBenchmark.*'
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "tests/exchange/exchange_import_fixture.h"
#include "tests/support/written_file.h"

namespace drelk {
namespace {

using PcbDocImportBenchmark = test::ExchangeImportTest;

// A file of n tracks and n / 4 pads over 200 nets, as our own export writes it.
std::string BoardFile(int n) {
  gNetTable = NetTable{};
  for (int i = 0; i < 200; ++i) gNetTable.AddNet("N" + std::to_string(i));
  BoardDocument source;
  for (int i = 0; i < n; ++i) {
    Track track;
    const double x = (i % 300) * 30.0;
    const double y = (i / 300) * 30.0;
    track.SetUp({x, y}, {x + 20, y}, 8, 1 + i % 2 * 15);
    track.SetNetById(1 + i % 200);
    source.AddElement(track);
    if (i % 4 != 0) continue;
    Pad pad;
    pad.SetUp({x, y + 10}, 0, 1, 40, 40, "1", std::to_string(i));
    source.AddElement(pad);
  }
  return test::WrittenText([&](int file) { source.ExportProtelPcbDoc(file); });
}

// A file whose Text record has its fields on n lines of their own after it.
std::string TextJoinedFromLines(int n) {
  std::string text =
      "|RECORD=Board|KIND=Protel_Advanced_PCB|VERSION=5.01\r\n"
      "|RECORD=Text|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOPOVERLAY|LOCKED=FALSE|X=1000mil|Y=1000mil|HEIGHT=60mil"
      "|FONT=DEFAULT|ROTATION= 0.00000000000000E+0000|TEXT=LONG|WIDTH=10mil\r\n";
  for (int i = 0; i < n; ++i) text += "|K" + std::to_string(i) + "=1\r\n";
  return text;
}

double ImportMilliseconds(const std::string& text) {
  std::vector<double> times;
  for (int run = 0; run < 3; ++run) {
    gNetTable = NetTable{};
    BoardDocument board;
    const auto begin = std::chrono::steady_clock::now();
    ImportPcbDocText(board, text);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(times.begin(), times.end());
  return times[1];
}

// The import of ten times the records should take about ten times as long.
TEST_F(PcbDocImportBenchmark, DISABLED_ImportGrowsWithTheRecords) {
  const std::string small = BoardFile(10000);
  const std::string large = BoardFile(100000);
  const double smallTime = ImportMilliseconds(small);
  const double largeTime = ImportMilliseconds(large);
  std::printf("PCB ASCII import: 12,700 records %.1f ms, 127,000 records %.1f ms, ratio %.2f (10 is linear)\n",
              smallTime, largeTime, largeTime / smallTime);
}

// A record joined from ten times the lines should take about ten times as long.
TEST_F(PcbDocImportBenchmark, DISABLED_JoiningGrowsWithTheLinesJoined) {
  const double smallTime = ImportMilliseconds(TextJoinedFromLines(3000));
  const double largeTime = ImportMilliseconds(TextJoinedFromLines(30000));
  std::printf("PCB ASCII import of a record joined from 3,000 lines %.1f ms, from 30,000 lines %.1f ms, ratio %.2f "
              "(10 is linear)\n",
              smallTime, largeTime, largeTime / smallTime);
}

}  // namespace
}  // namespace drelk
