#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/copper_obstacle_index.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "tests/support/pour_over.h"

namespace drelk::pour_test {

// A fresh board, layer table, net table (nets N1..N3 with ids 1..3) and
// settings for every test.
class PourFixture : public ::testing::Test {
 public:
  void SetUp() override {
    savedSettings = gSettings;
    gSettings = SettingsRecord{};
    gSettings.snap.enabled = 1;
    gSettings.elementDefaults.adjustStep = 1.0;
    gSettings.elementDefaults.rotationAngle = 90.0;
    InitLayerTable();
    gBoard = BoardDocument();
    gNetTable.Clear();
    for (const char* name : {"N1", "N2", "N3"}) gNetTable.AddNet(name);
  }
  void TearDown() override {
    gBoard = BoardDocument();
    gNetTable.Clear();
    gSettings = savedSettings;
  }

  static PourProperties Props(double spacing = 20.0, double width = 10.0, int mode = 0) {
    PourProperties p;
    p.hatchSpacing = spacing;
    p.trackWidth = width;
    p.fillMode = mode;
    return p;
  }
  // The closed outline through the corners, in the given order.
  static std::vector<Track> Outline(const std::vector<Point>& corners, double width = 10.0, int layer = 1) {
    return test::OutlineThrough(corners, width, layer);
  }
  static std::vector<Point> Square(double size = 100.0) { return {{0, 0}, {size, 0}, {size, size}, {0, size}}; }

  static void AddTrack(Point a, Point b, int net, double width = 10.0, int layer = 1) {
    AddTrackOn(a, b, net, width, layer);
  }
  static void AddTrackOn(Point a, Point b, int net, double width = 10.0, int layer = 1) {
    Track track;
    ASSERT_EQ(track.SetUp(a, b, width, layer), 1);
    track.SetNetById(net);
    gBoard.AddElement(track);
  }
  static void AddPad(Point at, double size, const char* shape, int net, int layer = 1) {
    AddPadOn(at, size, shape, net, layer);
  }
  static void AddPadOn(Point at, double size, const char* shape, int net, int layer = 1) {
    Pad pad;
    ASSERT_EQ(pad.SetUp(at, 0.0, layer, size, size, shape, "1"), 1);
    pad.SetNetById(net);
    gBoard.AddElement(pad);
  }

  SettingsRecord savedSettings;
};

struct TrackEnds {
  double x1, y1, x2, y2;
};

inline std::vector<TrackEnds> Ends(const TrackList& tracks) {
  std::vector<TrackEnds> out;
  for (const auto& t : tracks) out.push_back({t->start.x, t->start.y, t->end.x, t->end.y});
  return out;
}

inline void ExpectTracks(const TrackList& tracks, const std::vector<TrackEnds>& expected, double tol = 1e-6) {
  ASSERT_EQ(tracks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("track " + std::to_string(i));
    EXPECT_NEAR(tracks[i]->start.x, expected[i].x1, tol);
    EXPECT_NEAR(tracks[i]->start.y, expected[i].y1, tol);
    EXPECT_NEAR(tracks[i]->end.x, expected[i].x2, tol);
    EXPECT_NEAR(tracks[i]->end.y, expected[i].y2, tol);
  }
}

// The rows of the 100 x 100 square's hatch (spacing 20, width 10) around a
// round pad of 60 at (50, 50), which keeps them 45 from its centre: each row
// keeps a span either side of the gap.
inline std::vector<TrackEnds> SpansAroundRoundPad() {
  std::vector<TrackEnds> spans;
  for (const double y : {80.0, 60.0, 40.0, 20.0}) {
    const double d = std::fabs(y - 50.0);
    const double h = std::sqrt(45.0 * 45.0 - d * d);
    spans.push_back({0, y, 50 - h, y});
    spans.push_back({50 + h, y, 100, y});
  }
  return spans;
}

// Hatch tracks that come within 10 mil of another net's pour copper, its
// outline or its hatch (the contact test halves its clearance, hence 20).
template <typename PourPointer>
int HatchTracksMeetingAnotherNetsPour(const std::vector<PourPointer>& pours) {
  int meeting = 0;
  for (const CopperPour* pour : pours) {
    for (const auto& span : pour->hatch) {
      bool touches = false;
      for (const CopperPour* other : pours) {
        if (other == pour || other->GetNetId() == pour->GetNetId()) continue;
        for (const TrackList* copper : {&other->outline, &other->hatch})
          for (const auto& t : *copper) touches = touches || TouchesTrackQuietly(*t, *span, 20.0);
      }
      meeting += touches ? 1 : 0;
    }
  }
  return meeting;
}

}  // namespace drelk::pour_test
