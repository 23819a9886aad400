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
#include "core/arc_sweep.h"
#include "exchange/pcbascii/pcbdoc_import.h"
#include "platform/open_files.h"
#include "tests/core/pour_hatch_checks.h"
#include "tests/exchange/exchange_import_fixture.h"
#include "tests/support/written_file.h"

namespace drelk {
namespace {

class PcbDocPourOverArcsTest : public test::ExchangeImportTest {
 protected:
  void TearDown() override {
    gBoard = BoardDocument();
    ExchangeImportTest::TearDown();
  }
};

// The pour of pour_over_arcs.PcbDoc (its first four lines) beside one VCC
// arc of radius 300 whose angle fields hold the texts given, read into a
// fresh board.
ImportSkips ImportPourBesideOneArc(const std::string& start, const std::string& end) {
  const std::string fixture = test::ExchangeFixtureText("pour_over_arcs.PcbDoc");
  std::size_t at = 0;
  for (int line = 0; line < 4; ++line) at = fixture.find('\n', at) + 1;
  gBoard = BoardDocument();
  gNetTable = NetTable{};
  return ImportPcbDocText(gBoard, fixture.substr(0, at) +
                                      "|RECORD=Arc|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|NET=1|"
                                      "LOCATION.X=2000mil|LOCATION.Y=2000mil|RADIUS=300mil|STARTANGLE= " +
                                      start + "|ENDANGLE= " + end + "|WIDTH=10mil\r\n");
}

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

// The pour of that file over one VCC arc of radius 300, its angles written
// as the file gives them (negative, past 360, whole turns apart): the hatch
// is the hatch of the same arc written within 0..360 and keeps clear of it,
// and the board finds the copper touching it.
TEST_F(PcbDocPourOverArcsTest, TheHatchKeepsClearOfAnArcWrittenInAnyTurn) {
  const std::string fixture = test::ExchangeFixtureText("pour_over_arcs.PcbDoc");
  std::string head;
  std::size_t at = 0;
  for (int line = 0; line < 4; ++line) at = fixture.find('\n', at) + 1;
  head = fixture.substr(0, at);
  // The hatch of the file with the arc's angles, and the arc.
  auto import = [&](double start, double end, std::vector<std::string>& hatch) -> Arc* {
    gBoard = BoardDocument();
    gNetTable = NetTable{};
    const std::string text = head +
                             "|RECORD=Arc|INDEXFORSAVE=0|SELECTION=FALSE|LAYER=TOP|LOCKED=FALSE|NET=1|LOCATION.X=2000mil|"
                             "LOCATION.Y=2000mil|RADIUS=300mil|STARTANGLE=" +
                             std::to_string(start) + "|ENDANGLE=" + std::to_string(end) + "|WIDTH=10mil\r\n";
    EXPECT_TRUE(ReplaceFileContent(path_, text));
    gBoard.ImportProtel28(path_);
    Arc* arc = nullptr;
    hatch.clear();
    for (const auto& element : gBoard.layers[0].elements) {
      if (!element->IsLive()) continue;
      if (element->GetKind() == ElementKind::kArc) arc = static_cast<Arc*>(element.get());
      if (element->GetKind() != ElementKind::kCopperPour) continue;
      for (const auto& track : static_cast<CopperPour&>(*element).hatch) {
        const Point a = track->GetPoint(1), b = track->GetPoint(2);
        hatch.push_back(std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(b.x) + "," +
                        std::to_string(b.y));
      }
    }
    return arc;
  };
  // The twin folded into 0..360: an end at 0 runs to the full turn, and
  // angles naming one direction are the whole circle.
  const struct {
    double start, end, twinStart, twinEnd;
  } cases[] = {{-30, 30, 330, 30},   {-90, 90, 270, 90},     {-200, -100, 160, 260},
               {390, 420, 30, 60},   {-45, 315, 0, 360},     {0, -360, 0, 360},
               {360, 0, 0, 360},     {720, 0, 0, 360},       {0, -720, 0, 360},
               {10, -350, 10, 10},   {673.92, 217.7, 313.92, 217.7},
               {10, -380, 10, 340},  {-700, 700, 20, 340},   {400, 30, 40, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " .. " + std::to_string(c.end));
    std::vector<std::string> twinHatch;
    const Arc* twinRead = import(c.twinStart, c.twinEnd, twinHatch);
    ASSERT_NE(twinRead, nullptr);
    const Arc twin = *twinRead;
    std::vector<std::string> hatch;
    const Arc* arc = import(c.start, c.end, hatch);
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(hatch == twinHatch) << hatch.size() << " hatch tracks against " << twinHatch.size();
    // Measured against the twin, whose shape is not in question.
    int crossing = 0;
    for (const auto& element : gBoard.layers[0].elements) {
      if (!element->IsLive() || element->GetKind() != ElementKind::kCopperPour) continue;
      for (const auto& track : static_cast<CopperPour&>(*element).hatch)
        if (CentreLineDistance(*track, twin) < (track->GetWidth() + twin.width + 10.0) / 2.0 - 1e-3) ++crossing;
    }
    EXPECT_EQ(crossing, 0);

    // A track on no net from the centre out across the middle of the arc
    // touches it.
    const double middle = (twin.startAngle + twin.sweep / 2.0) * M_PI / 180.0;
    Track across;
    across.Clear();
    ASSERT_EQ(across.SetUp(twin.centre, {twin.centre.x + 600 * std::cos(middle), twin.centre.y + 600 * std::sin(middle)},
                           10, 1),
              1);
    ElementList touching;
    gBoard.CollectTouchingElements(across, 0.0, touching);
    EXPECT_TRUE(std::any_of(touching.begin(), touching.end(),
                            [](const auto& e) { return e->GetKind() == ElementKind::kArc; }));
  }
}

// That pour beside one VCC arc whose angles a file gives oddly (a hair
// apart, past what a board file holds, past any turn): the arc drawn covers
// the directions its angles name, its end points lie there, and the board
// saved and read again holds that arc (sweep, end points, bounds) with the
// same hatch beside it. An angle that is no number is refused and counted.
TEST_F(PcbDocPourOverArcsTest, ArcsAtOddAnglesComeBackFromTheBoardFileAsDrawn) {
  struct Drawn {
    Arc arc;
    std::vector<std::pair<Point, Point>> hatch;
  };
  auto drawnOnTheBoard = [](Drawn& out) {
    const Arc* arc = nullptr;
    out.hatch.clear();
    for (const auto& element : gBoard.layers[0].elements) {
      if (!element->IsLive()) continue;
      if (element->GetKind() == ElementKind::kArc) arc = static_cast<const Arc*>(element.get());
      if (element->GetKind() != ElementKind::kCopperPour) continue;
      auto& pour = static_cast<CopperPour&>(*element);
      pour.RebuildFill();
      for (const auto& track : pour.hatch) out.hatch.emplace_back(track->GetPoint(1), track->GetPoint(2));
    }
    if (arc == nullptr) return false;
    out.arc = *arc;
    return true;
  };
  auto near = [](const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3; };
  const struct {
    const char* start;
    const char* end;
  } cases[] = {{"30", "30.00004"},   {"30.00004", "30"},       {"1e9", "30"},     {"-1e9", "30"},
               {"0", "1e300"},       {"1e300", "1e300"},       {"30", "390.00004"}, {"29.99999999", "390"},
               {"359.99999", "0"},   {"0", "214748.3648"},     {"90", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
    const ImportSkips skips = ImportPourBesideOneArc(c.start, c.end);
    EXPECT_EQ(skips.Total(), 0) << skips.Message();
    Drawn before;
    ASSERT_TRUE(drawnOnTheBoard(before));
    const ArcSweep sweep(before.arc.startAngle, before.arc.endAngle);
    auto onCircle = [&](double degrees) {
      const double t = degrees * M_PI / 180.0;
      return Point{2000 + 300 * std::cos(t), 2000 + 300 * std::sin(t)};
    };
    EXPECT_TRUE(near(before.arc.startPoint, onCircle(sweep.start)));
    EXPECT_TRUE(near(before.arc.endPoint, onCircle(sweep.start + sweep.span)));

    const std::string saved = ::testing::TempDir() + "drelk_arc_angles_" + std::to_string(::getpid()) + ".drelk";
    ASSERT_TRUE(CreateEmptyFile(saved));
    const int out = OpenFileNumber(saved);
    ASSERT_NE(out, 0);
    ASSERT_TRUE(gBoard.WriteBoardFile(out));
    CloseFileNumber(out);
    gBoard = BoardDocument();
    gNetTable = NetTable{};
    const int in = OpenFileNumberForReading(saved);
    ASSERT_NE(in, 0);
    gBoard.OpenBoardFile(in, 0);
    CloseFileNumber(in);
    std::remove(saved.c_str());
    Drawn after;
    ASSERT_TRUE(drawnOnTheBoard(after));
    EXPECT_NEAR(after.arc.sweep, before.arc.sweep, 1e-4);
    EXPECT_TRUE(near(after.arc.startPoint, before.arc.startPoint));
    EXPECT_TRUE(near(after.arc.endPoint, before.arc.endPoint));
    EXPECT_TRUE(near(after.arc.bounds.min, before.arc.bounds.min) && near(after.arc.bounds.max, before.arc.bounds.max));
    // Each case is told, not only the first that differs. A hatch line
    // passing near the edge of the room round an arc's end is cut where
    // that edge crosses it, which moves by several times what the file's
    // rounding moves the end.
    auto nearCut = [](const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-2; };
    EXPECT_EQ(after.hatch.size(), before.hatch.size());
    if (after.hatch.size() != before.hatch.size()) continue;
    for (std::size_t k = 0; k < after.hatch.size(); ++k)
      EXPECT_TRUE(nearCut(after.hatch[k].first, before.hatch[k].first) &&
                  nearCut(after.hatch[k].second, before.hatch[k].second))
          << "hatch track " << k;
  }
  for (const auto& c : {std::pair{"nan", "30"}, {"inf", "0"}, {"30", "-inf"}, {"1e999", "0"}, {"NaN", "NaN"}}) {
    SCOPED_TRACE(std::string(c.first) + " .. " + c.second);
    const ImportSkips skips = ImportPourBesideOneArc(c.first, c.second);
    EXPECT_EQ(skips.Count("无法读取的 Arc 记录"), 1) << skips.Message();
    Drawn none;
    EXPECT_FALSE(drawnOnTheBoard(none));
  }
}

// That pour beside one VCC arc a hair from a ring or from nothing, exported
// to 2.80 (three decimals of a degree) and read again: the arc keeps its
// sweep and end points, and the pour's hatch, now free GND tracks, keeps
// clear of it as of the arc it was hatched beside (a ring would cross it).
TEST_F(PcbDocPourOverArcsTest, ArcsAHairFromARingComeBackFromA280ExportAsDrawn) {
  auto near = [](const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y) < 0.01; };
  const struct {
    const char* start;
    const char* end;
  } cases[] = {{"30", "30.00004"},      {"30.00004", "30"},         {"359.99999", "0"},  {"179.99996", "180.00001"},
               {"0", "0.0004"},         {"359.9996", "0.0003"},     {"30", "390.00004"}, {"10.0004", "20.0006"},
               {"90", "0"},             {"0", "360"},               {"45", "45"},        {"-0.0002", "359.9997"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
    const ImportSkips skips = ImportPourBesideOneArc(c.start, c.end);
    ASSERT_EQ(skips.Total(), 0) << skips.Message();
    Arc before;
    bool found = false;
    for (const auto& element : gBoard.layers[0].elements) {
      if (!element->IsLive() || element->GetKind() != ElementKind::kArc) continue;
      before = static_cast<const Arc&>(*element);
      found = true;
    }
    ASSERT_TRUE(found);

    const std::string exported = test::WrittenText([](int file) { gBoard.ExportProtel28(file); });
    gBoard = BoardDocument();
    gNetTable = NetTable{};
    ASSERT_TRUE(ReplaceFileContent(path_, exported));
    gBoard.ImportProtel28(path_);
    const Arc* after = nullptr;
    std::vector<const Track*> hatch;
    for (const auto& element : gBoard.layers[0].elements) {
      if (!element->IsLive()) continue;
      if (element->GetKind() == ElementKind::kArc) after = static_cast<const Arc*>(element.get());
      if (element->GetKind() == ElementKind::kTrack && element->GetNetName() == "GND")
        hatch.push_back(static_cast<const Track*>(element.get()));
    }
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->sweep, before.sweep, 1e-3);
    // A ring has no ends: the reader starts every ring at 0.
    if (before.sweep < 360.0 - 1e-9) {
      EXPECT_TRUE(near(after->startPoint, before.startPoint));
      EXPECT_TRUE(near(after->endPoint, before.endPoint));
    }
    ASSERT_GT(hatch.size(), 20u);
    int crossing = 0;
    for (const Track* track : hatch)
      if (CentreLineDistance(*track, *after) < (track->GetWidth() + after->width + 10.0) / 2.0 - 0.01) ++crossing;
    EXPECT_EQ(crossing, 0);
  }
}

// Each pour the files bring in, hatched again turned, mirrored and by its
// dialog's OK, is cut around the arcs, tracks and pads of other nets in it
// and keeps the rest of its hatch. simplefocmini.PcbDoc is a whole
// published board (its origin beside it): GND and VCC pours on both sides
// among thermal vias, fine-pitch pads and tracks of every slant; its pours
// name no hatch, so they take the program's own default one.
TEST_F(PcbDocPourOverArcsTest, AnImportedPourHatchedAgainKeepsItsCopper) {
  gSettings.elementDefaults.pour.hatchSpacing = 20.0;
  gSettings.elementDefaults.pour.trackWidth = 10.0;
  for (const char* file : {"pour_over_arcs.PcbDoc", "foreign_polygons.PcbDoc", "overlapping_pours.PcbDoc",
                           "simplefocmini.PcbDoc"}) {
    gBoard = BoardDocument();
    gNetTable = NetTable{};
    ImportPcbDocText(gBoard, test::ExchangeFixtureText(file));
    int pours = 0;
    for (auto& layer : gBoard.layers)
      for (auto& element : layer.elements) {
        auto* pour = dynamic_cast<CopperPour*>(element.get());
        if (!pour || !pour->IsLive()) continue;
        ++pours;
        const Bounds box = pour->GetOutlineBox();
        const Point centre{(box.min.x + box.max.x) / 2.0, (box.min.y + box.max.y) / 2.0};
        const std::string what = std::string(file) + " pour " + std::to_string(pours) + " on layer " +
                                 std::to_string(pour->GetLayer());
        pour->ApplyLayerAndWidth();
        test::ExpectHatchKeepsClearAndKeepsItsCopper(*pour, what + " by OK");
        pour->Rotate(90.0, centre);
        pour->Rehatch();
        test::ExpectHatchKeepsClearAndKeepsItsCopper(*pour, what + " turned");
        pour->Mirror(centre);
        pour->Rehatch();
        test::ExpectHatchKeepsClearAndKeepsItsCopper(*pour, what + " mirrored");
      }
    EXPECT_GT(pours, 0) << file;
  }
}

}  // namespace
}  // namespace drelk
