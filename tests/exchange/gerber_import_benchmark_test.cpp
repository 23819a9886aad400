// Timing of a large Gerber import against a peer viewer rendering the same
// files; run by hand:
//   tests_exchange --gtest_also_run_disabled_tests --gtest_filter='GerberImportBenchmark.*'
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "elements/composite/copper_pour.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "exchange/gerber/gerber_importer.h"
#include "platform/small_block_pool.h"
#include "tests/support/benchmark_timing.h"
#include "tests/support/process_temp_dir.h"

namespace drelk::test {
namespace {

struct GerberSet {
  std::vector<std::string> paths;
  std::size_t flashes = 0;
  std::size_t draws = 0;
  std::size_t regions = 0;
};

std::string Int(long long value) { return std::to_string(value); }

// Writes text as one file of the set.
void Save(GerberSet& set, const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  set.paths.push_back(path);
}

// An older top-layer style: inch 2.4, select codes behind G54, rows of
// flashes, chains of draws with quarter arcs in G75 mode.
std::string BareFlashStyle(GerberSet& set, std::size_t flashes, std::size_t draws) {
  std::string g = "G04 flashes and draws*\r\n%FSLAX24Y24*%\r\n%MOIN*%\r\n%ADD10C,0.0100*%\r\n%ADD11R,0.0600X0.0500*%\r\n"
                  "%ADD12C,0.0620*%\r\n%ADD13O,0.0400X0.0800*%\r\n";
  auto at = [](double x, double y) { return "X" + Int(static_cast<long long>(x * 10)) + "Y" + Int(static_cast<long long>(y * 10)); };
  int aperture = -1;
  for (std::size_t i = 0; i < flashes; ++i) {
    const int wanted = 11 + static_cast<int>(i * 3 / flashes);
    if (wanted != aperture) g += "G54D" + Int(aperture = wanted) + "*\r\n";
    g += at(500.0 + (i % 400) * 20.0, 500.0 + (i / 400) * 20.0) + "D03*\r\n";
  }
  g += "G54D10*\r\nG75*\r\n";
  for (std::size_t i = 0; i < draws;) {
    double x = 500.0 + (i / 10 % 30) * 260.0;
    double y = 500.0 + (i / 300) * 15.0;
    g += at(x, y) + "D02*\r\n";
    for (int k = 0; k < 9 && i < draws; ++k, ++i) {
      x += 25.0;
      y += (k % 2) ? 10.0 : -10.0;
      g += at(x, y) + "D01*\r\n";
    }
    if (i < draws) {
      g += "G03" + at(x + 20.0, y + 20.0) + "I0J200D01*\r\nG01*\r\n";
      ++i;
    }
  }
  set.flashes += flashes;
  set.draws += draws;
  return g + "M02*\r\n";
}

// A newer style: millimetres 4.6 below the origin, attributes, rounded
// rectangles as macros, G02 arcs set on lines of their own, regions with an
// arc in their contour.
std::string MetricRegionStyle(GerberSet& set, std::size_t flashes, std::size_t draws, std::size_t regions) {
  std::string g =
      "%TF.FileFunction,Copper,L2,Bot*%\r\n%FSLAX46Y46*%\r\nG04 Gerber Fmt 4.6, Leading zero omitted, Abs format (unit mm)*\r\n"
      "%MOMM*%\r\n%LPD*%\r\nG01*\r\n%AMRoundRect*\r\n0 Rectangle with rounded corners*\r\n"
      "4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*\r\n1,1,$1+$1,$2,$3*\r\n1,1,$1+$1,$4,$5*\r\n1,1,$1+$1,$6,$7*\r\n"
      "1,1,$1+$1,$8,$9*\r\n20,1,$1+$1,$2,$3,$4,$5,0*\r\n20,1,$1+$1,$4,$5,$6,$7,0*\r\n20,1,$1+$1,$6,$7,$8,$9,0*\r\n"
      "20,1,$1+$1,$8,$9,$2,$3,0*%\r\n"
      "%TA.AperFunction,SMDPad,CuDef*%\r\n"
      "%ADD10RoundRect,0.250000X-0.450000X-0.600000X-0.450000X0.600000X0.450000X0.600000X0.450000X-0.600000X0*%\r\n"
      "%ADD11RoundRect,0.100000X-0.300000X-0.200000X-0.300000X0.200000X0.300000X0.200000X0.300000X-0.200000X0*%\r\n"
      "%TD*%\r\n%ADD12C,0.250000*%\r\n%ADD13C,0.800000*%\r\n";
  auto at = [](double x, double y) {
    return "X" + Int(static_cast<long long>(x * 25400)) + "Y" + Int(static_cast<long long>(y * 25400));
  };
  int aperture = -1;
  for (std::size_t i = 0; i < flashes; ++i) {
    const int wanted = 10 + static_cast<int>(i * 3 / flashes);
    if (wanted != aperture) g += "D" + Int(aperture = wanted) + "*\r\n";
    g += at(1000.0 + (i % 400) * 20.0, -1000.0 - (i / 400) * 20.0) + "D03*\r\n";
  }
  g += "D12*\r\nG75*\r\n";
  for (std::size_t i = 0; i < draws;) {
    double x = 1000.0 + (i / 5 % 40) * 200.0;
    double y = -1000.0 - (i / 200) * 12.0;
    g += at(x, y) + "D02*\r\n";
    for (int k = 0; k < 4 && i < draws; ++k, ++i) {
      x += 30.0;
      g += at(x, y) + "D01*\r\n";
    }
    if (i < draws) {
      // A clockwise quarter down to the right.
      g += "G02*\r\n" + at(x + 25.0, y - 25.0) + "I0J-635000D01*\r\nG01*\r\n";
      ++i;
    }
  }
  for (std::size_t r = 0; r < regions; ++r) {
    const double x = 1000.0 + (r % 50) * 160.0;
    const double y = -6000.0 - (r / 50) * 120.0;
    g += "G36*\r\n" + at(x, y) + "D02*\r\n" + at(x + 100.0, y) + "D01*\r\n" + at(x + 100.0, y - 60.0) +
         "D01*\r\nG02*\r\n" + at(x, y - 60.0) + "I-1270000J0D01*\r\nG01*\r\n" + at(x, y) + "D01*\r\nG37*\r\n";
  }
  set.flashes += flashes;
  set.draws += draws;
  set.regions += regions;
  return g + "M02*\r\n";
}

// Octagon pads by macro, inch 2.4 with neutral image statements.
std::string OctagonStyle(GerberSet& set, std::size_t flashes, std::size_t draws) {
  std::string g = "G75*\r\n%MOIN*%\r\n%OFA0B0*%\r\n%FSLAX24Y24*%\r\n%IPPOS*%\r\n%LPD*%\r\n%AMOC8*\r\n"
                  "5,1,8,0,0,1.08239X$1,22.5*\r\n%\r\n%ADD10C,0.0080*%\r\n%ADD11OC8,0.0600*%\r\n%ADD12R,0.0500X0.0500*%\r\n";
  auto at = [](double x, double y) { return "X" + Int(static_cast<long long>(x * 10)) + "Y" + Int(static_cast<long long>(y * 10)); };
  g += "D11*\r\n";
  for (std::size_t i = 0; i < flashes; ++i) {
    if (i == flashes / 2) g += "D12*\r\n";
    g += at(9000.0 + (i % 200) * 25.0, 500.0 + (i / 200) * 25.0) + "D03*\r\n";
  }
  g += "D10*\r\n";
  for (std::size_t i = 0; i < draws; ++i) {
    const double x = 9000.0 + (i % 100) * 50.0;
    const double y = 500.0 + (i / 100) * 8.0;
    if (i % 100 == 0) g += at(x, y) + "D02*\r\n";
    g += at(x + 50.0, y) + "D01*\r\n";
  }
  set.flashes += flashes;
  set.draws += draws;
  return g + "M02*\r\n";
}

// Three files, one per style: `flashes` flashes and as many draws in all,
// one region per hundred flashes.
GerberSet WriteGerberSet(const std::string& folder, std::size_t flashes) {
  GerberSet set;
  const std::size_t a = flashes * 2 / 5;
  const std::size_t b = flashes * 7 / 20;
  const std::size_t c = flashes - a - b;
  Save(set, folder + "top.GTL", BareFlashStyle(set, a, a));
  Save(set, folder + "bottom.GBL", MetricRegionStyle(set, b, b, flashes / 100));
  Save(set, folder + "mid.G1", OctagonStyle(set, c, c));
  return set;
}

// Plane layers in the style of an older PCB program: inch 2.5, comments,
// every corner a full X and Y, one G36/G37 region per piece. A plane with
// clearance holes is written as full-height strips cut through the hole
// centres, each strip's sides running round the halves of the holes on them.
// Blocks of 50 strips 40 mil wide and 400 mil high, ten holes of radius 12 on
// each cut; most strips take 4 segments per half hole (84 corners), every
// fifth 20 (404), every twentieth 100 (2004).
std::string PlaneStripStyle(GerberSet& set, std::size_t strips, int group) {
  std::string g = "G04 start of page " + Int(group + 1) + " for group " + Int(group) + " idx " + Int(group) +
                  " *\nG04 Title: planes, group " + Int(group) + " *\nG04 Format: Gerber/RS-274X *\n"
                  "G04 PCB-Dimensions (mil): 8500 2600 *\n%MOIN*%\n%FSLAX25Y25*%\n%IPPOS*%\n%ADD11C,0.0100*%\n"
                  "%LNGROUP_" + Int(group) + "*%\n%LPD*%\n";
  auto at = [](double x, double y) {
    return "X" + Int(std::llround(x * 100.0)) + "Y" + Int(std::llround(y * 100.0));
  };
  constexpr int kStripsPerBlock = 50;
  constexpr double kPitch = 40.0;
  constexpr double kHeight = 400.0;
  constexpr double kRadius = 12.0;
  constexpr int kRows = 10;
  constexpr double kPi = 3.14159265358979323846;
  for (std::size_t n = 0; n < strips; ++n) {
    const std::size_t block = n / kStripsPerBlock;
    const int i = static_cast<int>(n % kStripsPerBlock);
    const double x0 = 100.0 + static_cast<double>(block % 4) * 2100.0;
    const double y0 = 100.0 + static_cast<double>(block / 4) * 500.0;
    const double left = x0 + i * kPitch;
    const double right = left + kPitch;
    const int segments = n % 20 == 0 ? 100 : n % 5 == 0 ? 20 : 4;
    std::string region = "G36*\n" + at(left, y0) + "D02*\n" + at(right, y0) + "D01*\n";
    // Up the right side, round the left halves of its holes.
    for (int r = 0; r < kRows && i + 1 < kStripsPerBlock; ++r) {
      const double cy = y0 + 20.0 + r * kPitch;
      for (int k = 0; k <= segments; ++k) {
        const double angle = -kPi / 2.0 - kPi * k / segments;
        region += at(right + kRadius * std::cos(angle), cy + kRadius * std::sin(angle)) + "D01*\n";
      }
    }
    region += at(right, y0 + kHeight) + "D01*\n" + at(left, y0 + kHeight) + "D01*\n";
    // Down the left side, round the right halves of its holes.
    for (int r = kRows - 1; r >= 0 && i > 0; --r) {
      const double cy = y0 + 20.0 + r * kPitch;
      for (int k = 0; k <= segments; ++k) {
        const double angle = kPi / 2.0 - kPi * k / segments;
        region += at(left + kRadius * std::cos(angle), cy + kRadius * std::sin(angle)) + "D01*\n";
      }
    }
    g += region + at(left, y0) + "D01*\nG37*\n";
  }
  set.regions += strips;
  return g + "M02*\n";
}

// Three plane layers of `strips` strips each.
GerberSet WritePlaneSet(const std::string& folder, std::size_t strips) {
  GerberSet set;
  Save(set, folder + "planes.top.gbr", PlaneStripStyle(set, strips, 0));
  Save(set, folder + "planes.bottom.gbr", PlaneStripStyle(set, strips, 1));
  Save(set, folder + "planes.inner.gbr", PlaneStripStyle(set, strips, 2));
  return set;
}

struct Built {
  std::size_t pads = 0;
  std::size_t tracksAndArcs = 0;
  std::size_t polygons = 0;
};

Built CountBuilt() {
  Built built;
  for (const auto& layer : gBoard.layers) {
    for (const auto& element : layer.elements) {
      if (!element || !element->IsLive()) continue;
      if (dynamic_cast<const Pad*>(element.get())) ++built.pads;
      if (dynamic_cast<const Track*>(element.get()) || dynamic_cast<const Arc*>(element.get())) ++built.tracksAndArcs;
      if (dynamic_cast<const CopperPour*>(element.get())) ++built.polygons;
    }
  }
  return built;
}

// Imports the set onto layers 1, 16 and 2 of a shown board; milliseconds.
double ImportSet(const GerberSet& set) {
  auto frame = OpenBenchmarkBoard(1600, 1000);
  std::vector<GerberFileChoice> choices = {{set.paths[0], 1}, {set.paths[1], 16}, {set.paths[2], 2}};
  GerberImporter importer;
  GerberImportReport report;
  const auto start = std::chrono::steady_clock::now();
  report = importer.ImportFiles(choices);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const Built built = CountBuilt();
  EXPECT_EQ(built.pads, set.flashes);
  EXPECT_EQ(built.tracksAndArcs, set.draws);
  EXPECT_EQ(built.polygons, set.regions);
  for (const GerberFileReport& file : report.files) EXPECT_TRUE(file.Complete()) << file.path;
  EXPECT_TRUE(report.shifted);
  ReleaseDrawingBoard(frame);
  return ms;
}

bool PeerViewerInstalled() { return std::system("command -v gerbv >/dev/null 2>&1") == 0; }

// Medians of three runs: the first run of a process also pays for the memory
// it touches first.
double MedianOfThree(const std::function<double()>& run) {
  std::vector<double> times = {run(), run(), run()};
  std::sort(times.begin(), times.end());
  return times[1];
}

// Milliseconds of the peer viewer rendering the files at 300 dpi.
double PeerViewerMs(const GerberSet& set, const std::string& folder) {
  std::string command = "gerbv --export=png --dpi=300 --output=" + folder + "peer.png";
  for (const std::string& path : set.paths) command += " " + path;
  command += " >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(std::system(command.c_str()), 0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) * 1024.0;
  }
  return 0.0;
}

// Bytes in use on the heap plus the slabs of the pools tracks are made in.
double HeapAndPoolBytes() {
  return static_cast<double>(mallinfo2().uordblks) + static_cast<double>(SmallBlockPool::MappedBytesOfAllPools());
}

struct PlaneImport {
  double ms = 0.0;
  double peakBytes = 0.0;  // resident peak above the resident size before
  double keptBytes = 0.0;  // heap still in use once imported: the built board
};

// Imports the plane set onto layers 1, 16 and 2 of a shown board.
PlaneImport ImportPlanes(const GerberSet& set) {
  auto frame = OpenBenchmarkBoard(1600, 1000);
  std::vector<GerberFileChoice> choices = {{set.paths[0], 1}, {set.paths[1], 16}, {set.paths[2], 2}};
  GerberImporter importer;
  malloc_trim(0);
  const double heapBefore = HeapAndPoolBytes();
  const double residentBefore = StatusBytes("VmRSS");
  // Start the resident peak afresh (writing 5 resets it).
  std::ofstream("/proc/self/clear_refs") << "5";
  PlaneImport result;
  const auto start = std::chrono::steady_clock::now();
  const GerberImportReport report = importer.ImportFiles(choices);
  result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  result.peakBytes = StatusBytes("VmHWM") - residentBefore;
  result.keptBytes = HeapAndPoolBytes() - heapBefore;
  EXPECT_EQ(CountBuilt().polygons, set.regions);
  for (const GerberFileReport& file : report.files) EXPECT_TRUE(file.Complete()) << file.path;
  ReleaseDrawingBoard(frame);
  return result;
}

TEST(GerberImportBenchmark, DISABLED_LargePlanesAgainstAPeerViewerRenderingTheSameFiles) {
  if (!PeerViewerInstalled()) GTEST_SKIP() << "gerbv is not installed (apt-get install gerbv): no peer to measure against";
  const std::string folder = ProcessTempDir() + "gerber-planes-benchmark/";
  std::filesystem::create_directories(folder);
  const GerberSet set = WritePlaneSet(folder, 1000);
  std::uintmax_t bytes = 0;
  for (const std::string& path : set.paths) bytes += std::filesystem::file_size(path);

  std::vector<PlaneImport> runs;
  const double importMs = MedianOfThree([&] {
    runs.push_back(ImportPlanes(set));
    std::printf("  run %zu: %.0f ms\n", runs.size(), runs.back().ms);
    return runs.back().ms;
  });
  const double peerMs = MedianOfThree([&] { return PeerViewerMs(set, folder); });
  double peak = 0.0;
  double kept = 0.0;
  for (const PlaneImport& run : runs) {
    peak = std::max(peak, run.peakBytes);
    kept = std::max(kept, run.keptBytes);
  }

  std::printf("Plane set of %zu strip regions in three files, %.1f MB\n", set.regions, bytes / 1e6);
  std::printf("  import / peer viewer rendering at 300 dpi: %.3f  (%.0f ms / %.0f ms)\n", importMs / peerMs, importMs,
              peerMs);
  std::printf("  peak memory of an import: %.0f MB; heap kept by the built board: %.0f MB; peak / kept: %.2f\n",
              peak / 1e6, kept / 1e6, peak / kept);
  std::filesystem::remove_all(folder);
}

TEST(GerberImportBenchmark, DISABLED_ImportAgainstAPeerViewerRenderingTheSameFiles) {
  if (!PeerViewerInstalled()) GTEST_SKIP() << "gerbv is not installed (apt-get install gerbv): no peer to measure against";
  const std::string folder = ProcessTempDir() + "gerber-benchmark/";
  std::filesystem::create_directories(folder + "small");
  std::filesystem::create_directories(folder + "large");
  const GerberSet small = WriteGerberSet(folder + "small/", 200'000);
  const GerberSet large = WriteGerberSet(folder + "large/", 400'000);

  const double importSmall = MedianOfThree([&] { return ImportSet(small); });
  const double importLarge = MedianOfThree([&] { return ImportSet(large); });
  const double peerMs = MedianOfThree([&] { return PeerViewerMs(small, folder); });

  std::printf("Gerber set of %zu flashes, %zu draws, %zu regions in three files\n", small.flashes, small.draws,
              small.regions);
  std::printf("  import / peer viewer rendering at 300 dpi: %.3f  (%.0f ms / %.0f ms)\n", importSmall / peerMs,
              importSmall, peerMs);
  std::printf("  import of twice the set / import of the set: %.3f  (%.0f ms / %.0f ms)\n", importLarge / importSmall,
              importLarge, importSmall);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace drelk::test
