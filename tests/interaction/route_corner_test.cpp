#include <gtest/gtest.h>

#include "interaction/track_tool.h"
#include "tests/core/board_elements_fixture.h"

namespace drelk {
namespace {

using test::SamePoint;

struct CornerCase {
  Point end;
  int side;
  Point corner;
};

TEST(RouteCorner, FortyFiveDegreeCornerBySide) {
  const CornerCase cases[] = {
      {{100, 40}, 1, {60, 0}},      // shallow: horizontal leg first
      {{100, 40}, 2, {40, 40}},     // shallow: diagonal first
      {{100, 40}, 0, {60, 0}},      // side 0 counts as 1
      {{40, 100}, 1, {0, 60}},      // steep: vertical leg first
      {{40, 100}, 2, {40, 40}},
      {{-100, -40}, 1, {-60, 0}},   // third quadrant
      {{100, -40}, 2, {40, -40}},   // fourth quadrant
      {{50, 50}, 1, {0, 0}},        // exact diagonal: the first leg has no length
      {{50, 50}, 2, {50, 50}},      // ... or the second
      {{100, 0}, 1, {100, 0}},      // on the axis
      {{-100, 0}, 2, {0, 0}},       // ... where the diagonal leg has no length
  };
  for (const CornerCase& c : cases) {
    Point corner{-1, -1};
    TrackTool::RouteCornerPoint({0, 0}, c.end, corner, c.side);
    EXPECT_TRUE(SamePoint(corner, c.corner)) << c.end.x << "," << c.end.y << " side " << c.side;
  }
  Point untouched{7, 7};
  TrackTool::RouteCornerPoint({0, 0}, {100, 40}, untouched, 3);
  EXPECT_TRUE(SamePoint(untouched, {7, 7}));
}

TEST(RouteCorner, OrthogonalCornerBySide) {
  Point corner;
  TrackTool::OrthogonalCornerPoint({0, 0}, {100, 40}, corner, 1);
  EXPECT_TRUE(SamePoint(corner, {100, 0}));
  TrackTool::OrthogonalCornerPoint({0, 0}, {100, 40}, corner, 0);
  EXPECT_TRUE(SamePoint(corner, {100, 0}));
  TrackTool::OrthogonalCornerPoint({0, 0}, {100, 40}, corner, 2);
  EXPECT_TRUE(SamePoint(corner, {0, 40}));
}

}  // namespace
}  // namespace drelk
