#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/copper_obstacle_index.h"
#include "core/element_kind.h"
#include "core/net_table.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/support/pour_over.h"

namespace drelk::test {

// A drawing board whose net table holds GND (1) and VCC (2): a pour on one and
// copper of the other.
class GndAndVccBoardTest : public BoardReferenceTest {
 protected:
  void SetUp() override {
    BoardReferenceTest::SetUp();
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
  }
  void TearDown() override {
    gNetTable.Clear();
    BoardReferenceTest::TearDown();
  }
};

// The live copper of gBoard a hatch on `layer` of `net` keeps clear of:
// free elements of that layer and of the multi-layer, and component parts.
inline std::vector<Element*> OtherCopper(int layer, std::int32_t net) {
  std::vector<Element*> copper;
  auto take = [&](Element* element) {
    if (!element || !element->IsLive() || element->GetNetId() == net) return;
    if (element->GetKind() == ElementKind::kCopperPour) return;
    if (element->GetLayer() != layer && element->GetLayer() != 34) return;
    copper.push_back(element);
  };
  for (const int searched : {layer, 34})
    for (const auto& element : gBoard.layers[static_cast<std::size_t>(searched - 1)].elements) take(element.get());
  for (const auto& component : gBoard.components)
    if (component && component->IsLive())
      for (const auto& child : component->children) take(child.get());
  return copper;
}

// Whether a track of the hatch's width on `layer` and `net` at `track`
// comes within `gap` mil of the element's copper. The contact tests of
// pads but oblong ones count their clearance whole, the others half of it.
inline bool ComesWithin(Element& element, const Track& track, double gap) {
  const auto* pad = dynamic_cast<const drelk::Pad*>(&element);
  const bool whole = pad && !(pad->record.mid.shape == "1" && pad->record.mid.xSize != pad->record.mid.ySize);
  return TouchesTrackQuietly(element, track, whole ? gap : 2.0 * gap) != 0;
}

// A pour of `net` over `corners` on the top layer, hatched both ways 20 mil
// apart with 10 mil tracks, added to gBoard.
inline CopperPour& AddHatchedPour(const std::vector<Point>& corners, std::int32_t net) {
  CopperPour pour = PourOver(corners, 10.0, 1, 20.0, 10.0);
  pour.SetNetById(net);
  pour.ApplyNetToParts();
  gBoard.AddElement(pour);
  return static_cast<CopperPour&>(*gBoard.layers[0].elements.back());
}

// A pour drawn anew over the outline of `pour`, of its net and settings,
// hatched on the board as it is.
inline CopperPour FreshPourOver(const CopperPour& pour) {
  std::vector<Track> edges;
  for (const auto& edge : pour.outline) edges.push_back(*edge);
  CopperPour fresh;
  EXPECT_EQ(fresh.SetUp(edges, pour.properties, pour.GetLayer()), 1);
  // Of the pour's own net, so the pour itself is no other net's pour to it.
  fresh.SetNetById(pour.GetNetId());
  fresh.Rehatch();
  return fresh;
}

// The hatch a pour over the same outline gets with no other copper about.
inline TrackList HatchOnEmptyBoard(const CopperPour& pour) {
  std::vector<Element*> hidden = OtherCopper(pour.GetLayer(), -1);
  for (Element* element : hidden) element->cleared = 1;
  const CopperPour fresh = FreshPourOver(pour);
  for (Element* element : hidden) element->cleared = 0;
  TrackList hatch;
  for (const auto& track : fresh.hatch) hatch.push_back(std::make_unique<Track>(*track));
  return hatch;
}

// The pour's hatch comes nowhere near another net's copper (within 9.9 of
// the 10 mil it keeps), and lies everywhere a hatch on an empty board would
// that is more than 12 mil (the clearance and a little) from such copper:
// every span is kept but the gaps other copper and the clearance take.
inline void ExpectHatchKeepsClearAndKeepsItsCopper(const CopperPour& pour, const std::string& what) {
  SCOPED_TRACE(what);
  const double width = pour.properties.trackWidth;
  const std::vector<Element*> copper = OtherCopper(pour.GetLayer(), pour.GetNetId());
  int near = 0;
  for (const auto& track : pour.hatch) {
    Track lent = *track;
    lent.netId = pour.GetNetId();
    for (Element* element : copper) {
      if (ComesWithin(*element, lent, 9.9)) {
        if (++near <= 5)
          ADD_FAILURE() << "hatch " << track->start.x << "," << track->start.y << " " << track->end.x << ","
                        << track->end.y << " meets " << element->GetKind() << " of net " << element->GetNetId();
      }
    }
  }
  EXPECT_EQ(near, 0);
  const TrackList reference = HatchOnEmptyBoard(pour);
  ASSERT_FALSE(reference.empty());
  // The hatch by the line it lies on: direction and position.
  std::map<std::pair<bool, long long>, std::vector<std::pair<double, double>>> lines;
  for (const auto& track : pour.hatch) {
    const bool vertical = std::fabs(track->start.x - track->end.x) <= 1e-9;
    const double a = vertical ? track->start.y : track->start.x;
    const double b = vertical ? track->end.y : track->end.x;
    lines[{vertical, std::llround((vertical ? track->start.x : track->start.y) * 1e3)}].emplace_back(std::min(a, b),
                                                                                                  std::max(a, b));
  }
  int missing = 0;
  int sampled = 0;
  for (const auto& span : reference) {
    const bool vertical = std::fabs(span->start.x - span->end.x) <= 1e-9;
    const double across = vertical ? span->start.x : span->start.y;
    const double from = std::min(vertical ? span->start.y : span->start.x, vertical ? span->end.y : span->end.x);
    const double to = std::max(vertical ? span->start.y : span->start.x, vertical ? span->end.y : span->end.x);
    // Only the copper whose box comes near the line.
    std::vector<Element*> nearLine;
    for (Element* element : copper) {
      const Bounds& b = element->bounds;
      const double lo = vertical ? b.min.x : b.min.y, hi = vertical ? b.max.x : b.max.y;
      if (across >= lo - 2.0 * width - 30.0 && across <= hi + 2.0 * width + 30.0) nearLine.push_back(element);
    }
    for (double u = from + 0.5; u < to - 0.5; u += 1.0) {
      Track probe;
      const Point p = vertical ? Point{across, u} : Point{u, across};
      const Point q = vertical ? Point{across, u + 0.01} : Point{u + 0.01, across};
      if (!probe.SetUp(p, q, width, pour.GetLayer())) continue;
      probe.netId = pour.GetNetId();
      bool clear = true;
      for (Element* element : nearLine) clear = clear && !ComesWithin(*element, probe, 12.0);
      if (!clear) continue;
      ++sampled;
      bool covered = false;
      for (const auto& [a, b] : lines[{vertical, std::llround(across * 1e3)}])
        covered = covered || (a - 1e-6 <= u && u <= b + 1e-6);
      if (!covered && ++missing <= 5)
        ADD_FAILURE() << "no hatch at " << p.x << "," << p.y << (vertical ? " (vertical)" : " (horizontal)");
    }
  }
  EXPECT_EQ(missing, 0) << "of " << sampled << " points clear of other copper";
  EXPECT_GT(sampled, 0);
}

}  // namespace drelk::test
