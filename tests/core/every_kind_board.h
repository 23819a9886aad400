#pragma once
// A board with one element of each kind and a component, for the tests that
// compare two ways of drawing it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "tests/core/board_test_elements.h"
#include "tests/support/pour_over.h"

namespace drelk::test {

// One element of each kind, made at an offset from (50000, 50000).
inline std::unique_ptr<Element> MakeTrack(Point at) {
  Track track;
  EXPECT_EQ(track.SetUp(at, {at.x + 900.0, at.y + 500.0}, 60.0, 1), 1);
  return track.Copy();
}

inline std::unique_ptr<Element> MakeArc(Point at) {
  Arc arc;
  EXPECT_EQ(arc.SetUp(at, 40.0, 16, 400.0, 30.0, 250.0), 1);
  return arc.Copy();
}

inline std::unique_ptr<Element> MakeVia(Point at) {
  Via via;
  EXPECT_EQ(via.SetUp(at, ViaRecord{120.0, 50.0, 1, 16, at}, 1), 1);
  return via.Copy();
}

inline std::unique_ptr<Element> MakePad(Point at) {
  Pad pad;
  EXPECT_EQ(pad.SetUp(at, 40.0, 1, 160.0, 110.0, "1", "1"), 1);
  return pad.Copy();
}

inline std::unique_ptr<Element> MakeFill(Point at) {
  Fill fill;
  EXPECT_EQ(fill.SetUp(at, {at.x + 600.0, at.y + 300.0}, 30.0, 2), 1);
  return fill.Copy();
}

inline std::unique_ptr<Element> MakeText(Point at) {
  Text text;
  EXPECT_EQ(text.SetUp(at, StrokeText("U7", 200, 20, 17)), 1);
  return text.Copy();
}

inline std::unique_ptr<Element> MakePour(Point at) {
  const std::vector<Point> corners = {at, {at.x + 700.0, at.y}, {at.x + 700.0, at.y + 500.0}, {at.x, at.y + 500.0}};
  return PourOver(corners, 20.0, 2, 50.0, 15.0).Copy();
}

using Maker = std::function<std::unique_ptr<Element>(Point)>;

struct Kind {
  const char* name;
  Maker make;
};

inline const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {{"track", MakeTrack}, {"arc", MakeArc},   {"via", MakeVia},
                                          {"pad", MakePad},     {"fill", MakeFill}, {"text", MakeText},
                                          {"pour", MakePour}};
  return kinds;
}

inline constexpr Point kCentre{50000.0, 50000.0};

inline Element& AddToBoard(std::unique_ptr<Element> element) {
  gBoard.AddElement(*element);
  return *gBoard.layers[element->GetLayer() - 1].elements.back();
}

// A component at the centre whose children are every kind but a via (two pads,
// a track, an arc, a fill), with its designator and comment.
inline Component& AddComponentAt(Point origin) {
  ComponentLook look;
  look.pads = {{origin.x - 150.0, origin.y}, {origin.x + 150.0, origin.y}};
  look.extraChildren.push_back(MakeTrack({origin.x - 300.0, origin.y - 200.0}));
  look.extraChildren.push_back(MakeArc(origin));
  look.extraChildren.push_back(MakeFill({origin.x + 450.0, origin.y - 100.0}));
  look.textHeight = 120;
  look.textStrokeWidth = 15;
  look.designatorRise = -450.0;  // below, apart from the comment
  return AddBoardComponent("R" + std::to_string(gBoard.components.size() + 1), origin, look);
}

// Every kind around the centre, on several layers, so that a repainted
// region has elements under and over the changed one.
inline void FillBoardAroundTheCentre() {
  int n = 0;
  for (const Kind& kind : Kinds()) {
    ++n;
    AddToBoard(kind.make({kCentre.x - 700.0 + 90.0 * n, kCentre.y - 400.0 + 70.0 * n}));
    AddToBoard(kind.make({kCentre.x + 300.0 - 60.0 * n, kCentre.y + 200.0 - 80.0 * n}));
  }
  AddComponentAt({kCentre.x + 250.0, kCentre.y - 150.0});
}

}  // namespace drelk::test
