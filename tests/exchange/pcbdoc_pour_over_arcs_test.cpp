// A GND pour of a PCB ASCII file over VCC arcs (a whole circle, a quarter
// and three quarters): its hatch keeps as far from each arc as from a track
// of the arc's width, whichever way it is hatched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/track.h"
#include "tests/exchange/exchange_import_fixture.h"

namespace drelk {
namespace {

class PcbDocPourOverArcsTest : public test::ExchangeImportTest {
 protected:
  void TearDown() override {
    gBoard = BoardDocument();
    ExchangeImportTest::TearDown();
  }
};

double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The least distance between the track's centre line and the arc's, the
// arc walked in steps of a tenth of a degree.
double CentreLineDistance(const Track& track, const Arc& arc) {
  const double sweep = arc.sweep;
  double nearest = 1e300;
  for (int i = 0; i <= 3600; ++i) {
    const double t = (arc.startAngle + sweep * i / 3600.0) * M_PI / 180.0;
    const Point p{arc.centre.x + arc.radius * std::cos(t), arc.centre.y + arc.radius * std::sin(t)};
    nearest = std::min(nearest, DistanceToSegment(p, track.GetPoint(1), track.GetPoint(2)));
  }
  return nearest;
}

TEST_F(PcbDocPourOverArcsTest, TheHatchKeepsAsFarFromAnotherNetsArcAsFromATrackOfItsWidth) {
  ASSERT_TRUE(ReplaceFileContent(path_, test::ExchangeFixtureText("pour_over_arcs.PcbDoc")));
  gNetTable = NetTable{};
  gBoard.ImportProtel28(path_);
  CopperPour* pour = nullptr;
  std::vector<const Arc*> arcs;
  for (const auto& element : gBoard.layers[0].elements) {
    if (!element->IsLive()) continue;
    if (element->GetKind() == ElementKind::kCopperPour) pour = static_cast<CopperPour*>(element.get());
    if (element->GetKind() == ElementKind::kArc) arcs.push_back(static_cast<const Arc*>(element.get()));
  }
  ASSERT_NE(pour, nullptr);
  ASSERT_EQ(pour->GetNetName(), "GND");
  ASSERT_EQ(arcs.size(), 3u);
  for (const Arc* arc : arcs) ASSERT_EQ(arc->GetNetName(), "VCC");

  // The file's 90-degree hatch as imported, then each direction alone.
  for (const int mode : {kPourFillBoth, kPourFillHorizontal, kPourFillVertical}) {
    SCOPED_TRACE("fill mode " + std::to_string(mode));
    if (mode != kPourFillBoth) {
      pour->properties.fillMode = mode;
      pour->RebuildFill();
    }
    ASSERT_GT(pour->hatch.size(), 20u);
    int tooNear = 0;
    for (const auto& track : pour->hatch) {
      for (const Arc* arc : arcs) {
        // Two tracks keep their centre lines half of both widths and half
        // the hatch's 10 mil clearance apart.
        const double kept = (track->GetWidth() + arc->width + 10.0) / 2.0;
        if (CentreLineDistance(*track, *arc) < kept - 1e-3) ++tooNear;
      }
    }
    EXPECT_EQ(tooNear, 0);
  }
}

}  // namespace
}  // namespace drelk
