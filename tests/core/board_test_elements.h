#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"

namespace drelk::test {

// A 10 mil track from a to b, added to gBoard; returns the board's copy.
inline Track& AddBoardTrack(Point a, Point b, int layer = 1) {
  Track track;
  EXPECT_EQ(track.SetUp(a, b, 10.0, layer), 1);
  gBoard.AddElement(track);
  return static_cast<Track&>(*gBoard.layers[layer - 1].elements.back());
}

// A stroke-font text record.
inline TextRecord StrokeText(const std::string& text, int height, int strokeWidth, int layer = 17) {
  TextRecord record;
  record.text = text;
  record.fontKind = 1;
  record.height = height;
  record.strokeWidth = strokeWidth;
  record.layer = layer;
  return record;
}

// How a test component looks apart from its designator and origin.
struct ComponentLook {
  std::vector<Point> pads = {};  // round top pads "1", "2"...; none gives one at the origin
  std::vector<std::unique_ptr<Element>> extraChildren = {};  // after the pads
  int textHeight = 30;
  int textStrokeWidth = 5;
  double designatorRise = 100.0;  // above the origin
  bool comment = true;            // "10k", shown, 200 mil above the origin
  std::string patternName = "R0805";
};

// The record of a top-side component with the given look, loaded and checked.
inline std::string ComponentBytes(const std::string& designator, Point origin, const ComponentLook& look = {}) {
  Component c;
  InitComponent(c);
  const std::vector<Point> pads = look.pads.empty() ? std::vector<Point>{origin} : look.pads;
  int n = 0;
  for (const Point& at : pads) {
    Pad pad;
    EXPECT_EQ(pad.SetUp(at, 0, 1, 60, 60, "1", std::to_string(++n)), 1);
    c.children.push_back(pad.Copy());
  }
  for (const auto& child : look.extraChildren) c.children.push_back(child->Copy());
  TextRecord text = StrokeText(designator, look.textHeight, look.textStrokeWidth);
  EXPECT_EQ(c.designator.SetUp({origin.x, origin.y + look.designatorRise}, text), 1);
  if (look.comment) {
    text.text = "10k";
    EXPECT_EQ(c.comment.SetUp({origin.x, origin.y + 200.0}, text), 1);
  }
  c.properties.origin = origin;
  c.properties.side = 1;
  c.properties.designatorShown = 1;
  if (look.comment) c.properties.commentShown = 1;
  c.patternName = look.patternName;
  EXPECT_TRUE(c.FinishLoad());
  return c.ToBytes();
}

// The same component added to gBoard (with the given renumbering answer flag).
inline Component& AddBoardComponent(const std::string& designator, Point origin, const ComponentLook& look = {},
                                    int flag = 0) {
  std::string finalName;
  EXPECT_EQ(gBoard.AddComponent(ComponentBytes(designator, origin, look), flag, finalName), 1);
  return *gBoard.components.back();
}

}  // namespace drelk::test
