// Arcs as files write them: angles a turn or more off, negative, past 360,
// meeting after whole turns. Each behaves exactly as its twin written within
// 0..360, and keeps the angles it was written with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/arc_sweep.h"
#include "core/canvases.h"
#include "core/element_kind.h"
#include "core/geometry.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "graphics/gdiplus_object.h"
#include "platform/number_text.h"
#include "tests/elements/ascii_records_fixture.h"
#include "tests/support/target_canvases.h"

namespace drelk {
namespace {

constexpr int kTurnsCanvasSize = 160;
constexpr std::int32_t kTurnsNet = 3;

// A straight element of kind "FT" on no net, for the short test.
class TurnsTrack : public Element {
 public:
  TurnsTrack(Point a, Point b, double width) {
    SetIdentity(0, 1, ElementKind::kTrack);
    SetFlags(1);
    segment_.start = a;
    segment_.end = b;
    segment_.width = width;
    segment_.layer = 1;
  }
  std::unique_ptr<Element> Copy() const override { return std::make_unique<TurnsTrack>(*this); }
  LineSegment GetSegment() const override { return segment_; }

 private:
  LineSegment segment_;
};

// 1 mil is 1 pixel, board (0, 0) is the middle of the canvases.
class ArcTurnsTest : public test::AsciiRecordsTest {
 protected:
  void SetUp() override {
    AsciiRecordsTest::SetUp();
    StartGdiplus();
    ASSERT_NO_FATAL_FAILURE(test::OpenTargetCanvases(kTurnsCanvasSize));
    ASSERT_TRUE(gGdiplusPen.Create(0xFFFFFFFFu, 1.0f));
    gGdiplusPen.SetStartCap(2);
    gGdiplusPen.SetEndCap(2);
    SetViewState({kTurnsCanvasSize / 2.0, kTurnsCanvasSize / 2.0}, true, {}, false, 1000.0, true, 1.0, true, {}, false);
  }
  void TearDown() override {
    gGdiplusPen.Delete();
    test::ReleaseTargetCanvases();
    AsciiRecordsTest::TearDown();
  }

  // The arc of a PCB ASCII line with these angles, on VCC: read as a file
  // gives it, so the angles stay as written.
  static Arc Read(double start, double end) {
    Arc arc;
    arc.Clear();
    int polygon = 0;
    int component = 0;
    const std::string line = "|RECORD=Arc|LAYER=TOP|LOCATION.X=0mil|LOCATION.Y=0mil|RADIUS=60mil|STARTANGLE=" +
                             FormatDouble13(start) + "|ENDANGLE=" + FormatDouble13(end) + "|WIDTH=8mil";
    EXPECT_EQ(arc.FromPcbDocRecord(line, polygon, 0, component, 0), 0) << line;
    arc.SetNetById(kTurnsNet);
    return arc;
  }

  // The pixels a drawing leaves on a cleared canvas.
  template <class DrawIt>
  static std::vector<std::uint32_t> Pixels(GraphicsCanvas& canvas, DrawIt draw) {
    canvas.Clear();
    draw();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(kTurnsCanvasSize * kTurnsCanvasSize);
    for (int y = 0; y < kTurnsCanvasSize; ++y)
      for (int x = 0; x < kTurnsCanvasSize; ++x) pixels.push_back(canvas.ReadPixel(x, y));
    return pixels;
  }

  // Everything the arc shows: its stroke, its outline, its highlight and its
  // selection marks.
  static std::vector<std::vector<std::uint32_t>> Drawings(Arc& arc) {
    DrawArgs outline;
    outline.outline = 1;
    DrawArgs highlight;
    highlight.highlight = 1;
    return {Pixels(gElementCanvas, [&] { arc.Draw(kDrawTargetElement, DrawArgs{}); }),
            Pixels(gScratchCanvas, [&] { arc.Draw(kDrawTargetScratch, outline); }),
            Pixels(gElementCanvas, [&] { arc.Draw(kDrawTargetElement, highlight); }),
            Pixels(gOutputCanvas, [&] { arc.DrawSelection(); })};
  }

  // The hit test over a grid across the arc's circle.
  static std::string Hits(Arc& arc) {
    std::string hits;
    for (int y = -70; y <= 70; y += 2)
      for (int x = -70; x <= 70; x += 2) hits += arc.HitTest(Point{double(x), double(y)}) ? '1' : '0';
    return hits;
  }

  // Short tests against radial stubs ending 3 mil inside the ring, every 10
  // degrees, and against chords crossing the ring.
  static std::string Shorts(Arc& arc) {
    std::string shorts;
    for (int a = 0; a < 360; a += 10) {
      const double t = a * kGeometryPi / 180.0;
      const Point dir{std::cos(t), std::sin(t)};
      TurnsTrack stub({40 * dir.x, 40 * dir.y}, {53 * dir.x, 53 * dir.y}, 2);
      TurnsTrack across({50 * dir.x - 20 * dir.y, 50 * dir.y + 20 * dir.x},
                       {70 * dir.x + 20 * dir.y, 70 * dir.y - 20 * dir.x}, 2);
      shorts += arc.CheckShortWith(stub, 0.0) ? '1' : '0';
      shorts += arc.CheckShortWith(across, 0.0) ? '1' : '0';
    }
    return shorts;
  }
};

void ExpectSameTurnsBox(const Bounds& a, const Bounds& b, double tolerance = 1e-6) {
  EXPECT_NEAR(a.min.x, b.min.x, tolerance);
  EXPECT_NEAR(a.min.y, b.min.y, tolerance);
  EXPECT_NEAR(a.max.x, b.max.x, tolerance);
  EXPECT_NEAR(a.max.y, b.max.y, tolerance);
}

// Each case: the angles as written, and its twin folded into 0..360 (an end
// at 0 runs to the full turn; angles naming one direction are the circle).
const struct TurnsCase {
  double start, end, twinStart, twinEnd;
} kTurnsCases[] = {
    {0, -360, 0, 360},       {360, 0, 0, 360},         {720, 0, 0, 360},     {0, 720, 0, 360},
    {0, -720, 0, 360},       {10, -350, 10, 10},       {673.92, 217.7, 313.92, 217.7},
    {10, -380, 10, 340},     {-700, 700, 20, 340},     {-90, 90, 270, 90},   {450, 540, 90, 180},
    {-1000, -980, 80, 100},  {400, 30, 40, 30},        {30, 400, 30, 40},
};

std::string TurnsCaseName(const TurnsCase& c) { return FormatDouble13(c.start) + " .. " + FormatDouble13(c.end); }

TEST_F(ArcTurnsTest, AnArcWrittenInAnyTurnIsItsTwinWithin360) {
  for (const TurnsCase& c : kTurnsCases) {
    SCOPED_TRACE(TurnsCaseName(c));
    Arc arc = Read(c.start, c.end);
    Arc twin = Read(c.twinStart, c.twinEnd);

    EXPECT_NEAR(arc.sweep, twin.sweep, 1e-9);
    ExpectSameTurnsBox(arc.bounds, twin.bounds);
    // The three handles; the ends are also the points snapped to.
    for (const int point : {1, 2, 3}) {
      EXPECT_NEAR(arc.GetPoint(point).x, twin.GetPoint(point).x, 1e-6) << "point " << point;
      EXPECT_NEAR(arc.GetPoint(point).y, twin.GetPoint(point).y, 1e-6) << "point " << point;
    }

    const auto drawn = Drawings(arc);
    const auto twinDrawn = Drawings(twin);
    ASSERT_EQ(drawn.size(), twinDrawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i] == twinDrawn[i]) << "drawing " << i;

    EXPECT_EQ(Hits(arc), Hits(twin));
    const std::string shorts = Shorts(arc);
    EXPECT_EQ(shorts, Shorts(twin));
    EXPECT_NE(shorts.find('1'), std::string::npos);

    // Exchange files get the arc as it is.
    EXPECT_EQ(test::WrittenText([&](int file) { arc.ToPcbDocRecord(file); }),
              test::WrittenText([&](int file) { twin.ToPcbDocRecord(file); }));
    EXPECT_EQ(test::WrittenText([&](int file) { arc.ToProtel28Record(file, 0); }),
              test::WrittenText([&](int file) { twin.ToProtel28Record(file, 0); }));

    // Turned and mirrored, it stays its twin's image.
    for (const int mirror : {0, 1}) {
      std::unique_ptr<Element> moved = arc.Copy();
      std::unique_ptr<Element> twinMoved = twin.Copy();
      for (Element* e : {moved.get(), twinMoved.get()}) {
        if (mirror) {
          e->Mirror({5, 7});
        } else {
          e->Rotate(90, {5, 7});
        }
      }
      const Arc& a = static_cast<const Arc&>(*moved);
      const Arc& b = static_cast<const Arc&>(*twinMoved);
      EXPECT_NEAR(a.sweep, b.sweep, 1e-6) << "mirror " << mirror;
      ExpectSameTurnsBox(a.bounds, b.bounds);
      // Turned or mirrored, the angles are new ones, kept within 0..360.
      for (const double angle : {a.startAngle, a.endAngle}) {
        EXPECT_GE(angle, -1e-7) << "mirror " << mirror;
        EXPECT_LE(angle, 360.0 + 1e-7) << "mirror " << mirror;
      }
      EXPECT_NEAR(FoldDegrees(a.startAngle), FoldDegrees(b.startAngle), 1e-6) << "mirror " << mirror;
      EXPECT_NEAR(FoldDegrees(a.endAngle), FoldDegrees(b.endAngle), 1e-6) << "mirror " << mirror;
    }
  }
}

// The board file keeps the angles as the arc was written.
TEST_F(ArcTurnsTest, ABoardRecordKeepsTheAnglesAsWritten) {
  for (const TurnsCase& c : kTurnsCases) {
    SCOPED_TRACE(TurnsCaseName(c));
    Arc arc = Read(c.start, c.end);
    Arc again;
    again.Clear();
    again.FromBytes(arc.ToBytes());
    // Only angles that meet are read as the circle 0..360.
    if (std::fabs(arc.startAngle - arc.endAngle) > 1e-7) {
      EXPECT_NEAR(again.startAngle, arc.startAngle, 1e-4);
      EXPECT_NEAR(again.endAngle, arc.endAngle, 1e-4);
    }
    EXPECT_NEAR(again.sweep, arc.sweep, 1e-3);
    ExpectSameTurnsBox(again.bounds, arc.bounds, 1e-3);
  }
}

}  // namespace
}  // namespace drelk
