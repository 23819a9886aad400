#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/point.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/pour_properties.h"
#include "elements/primitive/track.h"

namespace drelk::test {

// The closed outline through the corners, in the given order, of edges
// `width` wide on `layer`.
inline std::vector<Track> OutlineThrough(const std::vector<Point>& corners, double width, int layer) {
  std::vector<Track> edges;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Track edge;
    EXPECT_EQ(edge.SetUp(corners[i], corners[(i + 1) % corners.size()], width, layer), 1);
    edges.push_back(edge);
  }
  return edges;
}

// A pour over the corners on `layer`, of edges `edgeWidth` wide, hatched
// `spacing` apart with tracks `trackWidth` wide; not on the board.
inline CopperPour PourOver(const std::vector<Point>& corners, double edgeWidth, int layer, double spacing,
                           double trackWidth) {
  PourProperties settings;
  settings.hatchSpacing = spacing;
  settings.trackWidth = trackWidth;
  CopperPour pour;
  EXPECT_EQ(pour.SetUp(OutlineThrough(corners, edgeWidth, layer), settings, layer), 1);
  return pour;
}

}  // namespace drelk::test
