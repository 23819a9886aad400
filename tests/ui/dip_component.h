#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/board_document.h"
#include "core/point.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"

namespace drelk::testing_support {

// Adds to gBoard the component U1 (pattern DIP, comment 10k) with one pad at
// its origin and its designator shown. Call under ASSERT_NO_FATAL_FAILURE.
inline void AddDipComponent(Point origin, Point designatorAt, Point commentAt) {
  Component component;
  InitComponent(component);
  Pad pad;
  ASSERT_EQ(pad.SetUp(origin, 0, 1, 60, 60, "1", "1"), 1);
  component.children.push_back(pad.Copy());
  TextRecord text;
  text.text = "U1";
  text.fontKind = 1;
  text.height = 60;
  text.strokeWidth = 10;
  text.layer = 17;
  ASSERT_EQ(component.designator.SetUp(designatorAt, text), 1);
  text.text = "10k";
  ASSERT_EQ(component.comment.SetUp(commentAt, text), 1);
  component.properties.origin = origin;
  component.properties.side = 1;
  component.properties.designatorShown = 1;
  component.patternName = "DIP";
  ASSERT_TRUE(component.FinishLoad());
  std::string given;
  ASSERT_EQ(gBoard.AddComponent(component.ToBytes(), 1, given), 1);
}

}  // namespace drelk::testing_support
