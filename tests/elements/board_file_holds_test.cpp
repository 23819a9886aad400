/*
 * Checks which elements fit a board file whose numbers are int32 ten-thousandths. Small makers
 * build a track, an arc or a component, and one table runs each through BoardFileHolds with the
 * expected answer. The makers vary only the numbers that decide, so a wrong answer points at one
 * stored value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/board_file_holds.h"
#include "elements/composite/component.h"
#include "elements/composite/component_seams.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/track.h"
#include "tests/support/fresh_layers.h"

namespace drelk {
namespace {

std::unique_ptr<Element> TrackTo(double x) {
  auto track = std::make_unique<Track>();
  track->SetUp({0.0, 1000.0}, {x, 1000.0}, 10.0, 1);
  return track;
}

// The values kept are centre and radius, not the reach: centre -200000 with radius 200000 extends
// to x = -400000 and still fits, while a radius of 358309 is past 214748.3647 by itself.
std::unique_ptr<Element> ArcAbout(Point centre, double radius) {
  auto arc = std::make_unique<Arc>();
  arc->SetUp(centre, 10.0, 1, radius, 10.0, 20.0);
  return arc;
}

// The component's own numbers stay small, so the answer comes from its child track.
std::unique_ptr<Element> ComponentWithPartAt(double x) {
  auto component = std::make_unique<Component>();
  InitComponent(*component);
  component->children.push_back(TrackTo(x));
  component->SetFlags(1);
  return component;
}

// The int32 of ten-thousandths reaches one unit further below zero than above.
using BoardFileHoldsTest = test::FreshLayersTest;

TEST_F(BoardFileHoldsTest, HoldsWhatTheRecordKeepsExactlyAndNothingElse) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<Element>()> make;
    bool holds;
  };
  for (const Case& c : {
           Case{"track to the last unit above", [] { return TrackTo(214748.3647); }, true},
           Case{"track one unit further", [] { return TrackTo(214748.3648); }, false},
           Case{"track to the last unit below", [] { return TrackTo(-214748.3648); }, true},
           Case{"track one unit further below", [] { return TrackTo(-214748.3649); }, false},
           Case{"arc of three clicks nearly in line", [] { return ArcAbout({-234049.0, -74502.0}, 358309.0); }, false},
           Case{"arc of a far centre and a radius kept", [] { return ArcAbout({-200000.0, 0.0}, 200000.0); }, true},
           Case{"component of a part in the board space", [] { return ComponentWithPartAt(99999.0); }, true},
           Case{"component of a part beyond", [] { return ComponentWithPartAt(295000.0); }, false},
       }) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<Element> element = c.make();
    // Every maker must leave a live element; a failure here ends the whole table.
    ASSERT_TRUE(element->IsLive());
    EXPECT_EQ(BoardFileHolds(*element), c.holds);
  }
}

}  // namespace
}  // namespace drelk
