#pragma once
// A footprint whose extent is set by its pads alone: 100 mil squares left,
// right, above and below the origin, 500 mil out.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/point.h"
#include "elements/primitive/pad.h"

namespace drelk::test {

inline constexpr std::array<Point, 4> kOuterPadCentres = {
    Point{-500.0, 0.0}, Point{500.0, 0.0}, Point{0.0, 500.0}, Point{0.0, -500.0}};

// The body records of the four pads, as a library body holds them.
inline std::string OuterPadsBody() {
  std::string body;
  for (const Point at : kOuterPadCentres) {
    Pad pad;
    EXPECT_EQ(pad.SetUp(at, 0.0, 1, 100.0, 100.0, "2", "1"), 1);
    body += pad.ToBytes();
  }
  return body;
}

}  // namespace drelk::test
