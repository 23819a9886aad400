// A timing run, not a test: disabled by default. Run it with
//   tests_elements --gtest_also_run_disabled_tests --gtest_filter='*PourFillBenchmark*'
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "copper_pour_test_support.h"
#include "core/copper_obstacle_index.h"
#include "elements/primitive/arc.h"

namespace drelk::pour_test {
namespace {

class PourFillBenchmark : public PourFixture {};

double MedianMilliseconds(CopperPour& pour, bool linear, int runs) {
  std::vector<double> times;
  CopperObstacleIndex::linearScan = linear;
  for (int i = 0; i < runs; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    pour.RebuildFill();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
  }
  CopperObstacleIndex::linearScan = false;
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Board of 10,000 tracks and 2,000 pads under a 4000 x 3000 mil pour. Mixed
// nets: most spans meet foreign copper and are dropped. Own net: most tracks
// belong to the pour's net and the spans are cut around round pads.
void RunBenchmark(PourFixture& fixture, bool mostlyOwnNet) {
  (void)fixture;
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> x(0.0, 4000.0);
  std::uniform_real_distribution<double> y(0.0, 3000.0);
  std::uniform_real_distribution<double> step(-60.0, 60.0);
  std::uniform_int_distribution<int> net(0, 3);
  gBoard = BoardDocument();
  for (int i = 0; i < 10000; ++i) {
    const Point a{x(random), y(random)};
    const int trackNet = mostlyOwnNet && i % 50 ? 1 : net(random);
    PourFixture::AddTrackOn(a, {a.x + step(random), a.y + step(random)}, trackNet, 8);
  }
  for (int i = 0; i < 2000; ++i) {
    const bool round = mostlyOwnNet ? i % 100 != 0 : i % 4 != 0;
    PourFixture::AddPadOn({x(random), y(random)}, 40, round ? "1" : "2", mostlyOwnNet ? 2 + i % 2 : net(random));
  }

  CopperPour pour;
  ASSERT_EQ(pour.SetUp(PourFixture::Outline({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}),
                       PourFixture::Props(20, 10, 0), 1), 1);
  pour.SetNetById(1);

  const double linear = MedianMilliseconds(pour, true, 7);
  const auto linearEnds = Ends(pour.hatch);
  const double indexed = MedianMilliseconds(pour, false, 7);
  const auto indexedEnds = Ends(pour.hatch);
  ASSERT_EQ(linearEnds.size(), indexedEnds.size());
  for (std::size_t i = 0; i < linearEnds.size(); ++i) {
    EXPECT_EQ(linearEnds[i].x1, indexedEnds[i].x1);
    EXPECT_EQ(linearEnds[i].x2, indexedEnds[i].x2);
    EXPECT_EQ(linearEnds[i].y1, indexedEnds[i].y1);
  }
  std::printf("%s: hatch tracks %zu\n  median of 7, every element per span: %.2f ms\n"
              "  median of 7, through the box index:  %.2f ms\n",
              mostlyOwnNet ? "tracks mostly on the pour's net" : "mixed nets", indexedEnds.size(), linear,
              indexed);
}

// Every pour of a board with many pours hatched again: a 4000 x 3000 mil
// pour of net 1 over 2,000 round pads without a net, holding 165 square islands of nets 2
// and 3, half of them overlapped by another island of the other net.
void RunManyPours() {
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> x(0.0, 4000.0);
  std::uniform_real_distribution<double> y(0.0, 3000.0);
  gBoard = BoardDocument();
  for (int i = 0; i < 2000; ++i) PourFixture::AddPadOn({x(random), y(random)}, 40, "1", 0);
  auto addPour = [](const std::vector<Point>& corners, int pourNet) {
    CopperPour pour;
    ASSERT_EQ(pour.SetUp(PourFixture::Outline(corners), PourFixture::Props(20, 10, 0), 1), 1);
    pour.SetNetById(pourNet);
    pour.ApplyNetToOutline();
    gBoard.AddElement(pour);
  };
  addPour({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, 1);
  for (int row = 0; row < 11; ++row) {
    for (int column = 0; column < 15; ++column) {
      const double x0 = 100.0 + column * 250.0;
      const double y0 = 100.0 + row * 250.0;
      const int islandNet = 2 + (row + column) % 2;
      addPour({{x0, y0}, {x0 + 150, y0}, {x0 + 150, y0 + 150}, {x0, y0 + 150}}, islandNet);
      if ((row + column) % 2 == 0)
        addPour({{x0 + 80, y0 + 80}, {x0 + 200, y0 + 80}, {x0 + 200, y0 + 200}, {x0 + 80, y0 + 200}}, 5 - islandNet);
    }
  }
  std::vector<CopperPour*> pours;
  for (const auto& element : gBoard.layers[0].elements)
    if (auto* pour = dynamic_cast<CopperPour*>(element.get()); pour && pour->IsLive()) pours.push_back(pour);
  std::vector<double> times;
  std::size_t tracks = 0;
  for (int run = 0; run < 5; ++run) {
    const auto begin = std::chrono::steady_clock::now();
    for (CopperPour* pour : pours) pour->RebuildFill();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    tracks = 0;
    for (const CopperPour* pour : pours) tracks += pour->hatch.size();
  }
  std::sort(times.begin(), times.end());
  std::printf("%zu pours: hatch tracks %zu\n  median of 5, every pour hatched again: %.2f ms\n", pours.size(), tracks,
              times[times.size() / 2]);
}

// The same 4000 x 3000 mil pour of net 1, hatched 60 mil apart, over 3,300
// arcs of nets 2 and 3 in the middles of the hatch's cells: quarter arcs,
// half arcs and whole circles of radius 14, near enough to every span
// passing them to be measured, far enough for every span to stay.
void RunArcs() {
  std::mt19937 random(2026);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  gBoard = BoardDocument();
  int count = 0;
  for (double cx = 30.0; cx < 4000.0; cx += 60.0) {
    for (double cy = 30.0; cy < 3000.0; cy += 60.0, ++count) {
      const double start = angle(random);
      const double sweeps[] = {90.0, 180.0, 360.0};
      const bool whole = count % 3 == 2;
      Arc arc;
      ASSERT_EQ(arc.SetUp({cx, cy}, 4, 1, 14, whole ? 0.0 : start,
                          whole ? 360.0 : std::fmod(start + sweeps[count % 3], 360.0)),
                1);
      arc.SetNetById(2 + count % 2);
      gBoard.AddElement(arc);
    }
  }
  CopperPour pour;
  ASSERT_EQ(pour.SetUp(PourFixture::Outline({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}),
                       PourFixture::Props(60, 10, 0), 1), 1);
  pour.SetNetById(1);
  const double linear = MedianMilliseconds(pour, true, 7);
  const double indexed = MedianMilliseconds(pour, false, 7);
  std::printf("%d arcs: hatch tracks %zu\n  median of 7, every element per span: %.2f ms\n"
              "  median of 7, through the box index:  %.2f ms\n",
              count, pour.hatch.size(), linear, indexed);
}

TEST_F(PourFillBenchmark, DISABLED_FillOfManyPours) { RunManyPours(); }

TEST_F(PourFillBenchmark, DISABLED_FillOfALargePourOverManyArcs) { RunArcs(); }

TEST_F(PourFillBenchmark, DISABLED_FillOfALargePourOnABusyBoard) {
  RunBenchmark(*this, false);
  RunBenchmark(*this, true);
}

}  // namespace
}  // namespace drelk::pour_test
