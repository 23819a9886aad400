#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "elements/composite/pour_scan_edges.h"

namespace drelk {
namespace {

constexpr double kTol = 1e-7;

// The edges whose half-open extent along the axis holds position, walking
// every edge.
std::vector<std::uint32_t> EveryEdgeMeeting(const TrackList& outline, bool vertical, double position) {
  std::vector<std::uint32_t> found;
  for (std::uint32_t i = 0; i < outline.size(); ++i) {
    const double u1 = vertical ? outline[i]->start.x : outline[i]->start.y;
    const double u2 = vertical ? outline[i]->end.x : outline[i]->end.y;
    if (position - std::min(u1, u2) >= -kTol && position - std::max(u1, u2) < -kTol) found.push_back(i);
  }
  return found;
}

// A jagged closed outline on the whole-mil grid, so that scan positions meet
// corners, and with edges along both axes.
TrackList JaggedOutline(std::mt19937& random, int corners) {
  std::uniform_int_distribution<int> coordinate(0, 60);
  std::vector<Point> points;
  for (int i = 0; i < corners; ++i) {
    const Point p{static_cast<double>(coordinate(random)), static_cast<double>(coordinate(random))};
    points.push_back(p);
    if (i % 5 == 0) points.push_back({p.x, p.y + 7});  // along y
    if (i % 7 == 0) points.push_back({p.x + 9, p.y});  // along x
  }
  TrackList outline;
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto edge = std::make_unique<Track>();
    edge->start = points[i];
    edge->end = points[(i + 1) % points.size()];
    outline.push_back(std::move(edge));
  }
  return outline;
}

TEST(PourScanEdgesTest, GivesTheEdgesEveryScanLineMeetsInOutlineOrder) {
  std::mt19937 random(5);
  for (int round = 0; round < 20; ++round) {
    const TrackList outline = JaggedOutline(random, 10 + round * 5);
    for (const bool vertical : {true, false}) {
      SCOPED_TRACE(std::string(vertical ? "upwards along x" : "downwards along y") + ", round " +
                   std::to_string(round));
      PourScanEdges edges(outline, vertical, kTol);
      // Whole and half mils, and a step that skips positions, in pass order.
      for (int step = -4; step <= 2 * 70; step += 1 + (step + 4) % 5) {
        const double position = vertical ? step / 2.0 : 68.0 - step / 2.0;
        ASSERT_EQ(edges.At(position), EveryEdgeMeeting(outline, vertical, position)) << "at " << position;
      }
    }
  }
}

TEST(PourScanEdgesTest, AnEdgeWithoutANumberMeetsNothing) {
  TrackList outline;
  for (const auto& [a, b] : std::vector<std::pair<Point, Point>>{
           {{0, 0}, {10, 10}}, {{std::nan(""), 0}, {5, 10}}, {{10, 10}, {0, 0}}}) {
    auto edge = std::make_unique<Track>();
    edge->start = a;
    edge->end = b;
    outline.push_back(std::move(edge));
  }
  PourScanEdges edges(outline, true, kTol);
  EXPECT_EQ(edges.At(5.0), (std::vector<std::uint32_t>{0, 2}));
}

}  // namespace
}  // namespace drelk
