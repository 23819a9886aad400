// Drags played with the pointer as the X server plays it: the program puts the
// pointer on the grabbed element's point, and the hand moves on from there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_view.h"
#include "elements/composite/copper_pour.h"
#include "elements/composite/text.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/via.h"
#include "tests/core/board_test_elements.h"
#include "tests/interaction/drawing_board_input_fixture.h"
#include "tests/support/played_pointer.h"
#include "tests/support/pour_over.h"

namespace drelk {
namespace {

using testing_support::DrawingBoardInputTest;
using test::PlayedPointer;

constexpr Point kCentre{1000.0, 1000.0};
constexpr int kCentreX = 300;
constexpr int kCentreY = 200;

// The fixture's view at another zoom, the point on pixel (300, 200).
void ShowAt(double zoom, const Point& point) {
  gViewZoom = zoom;
  const double scale = gViewPixelsPerInch / 1000.0 * zoom;
  gViewOrigin = Point{std::round(kCentreX - point.x * scale), std::round(kCentreY + point.y * scale)};
}

struct Kind {
  const char* name;
  std::function<void()> add;
  Point grab;  // where the hand takes it
  // The point the program puts the pointer on and the hand then holds.
  Point held;
};

void AddTrack() { test::AddBoardTrack({900, 1000}, {1100, 1000}); }

void AddArc() {
  Arc arc;
  ASSERT_EQ(arc.SetUp(kCentre, 10.0, 1, 100.0, 0.0, 90.0), 1);
  gBoard.AddElement(arc);
}

void AddVia() {
  ViaRecord record;
  record.diameter = 50.0;
  record.holeSize = 20.0;
  record.startLayer = 1;
  record.endLayer = 16;
  Via via;
  ASSERT_EQ(via.SetUp(kCentre, record, 1), 1);
  gBoard.AddElement(via);
}

void AddPad() {
  Pad pad;
  ASSERT_EQ(pad.SetUp(kCentre, 0.0, 1, 60.0, 60.0, "1", "1"), 1);
  gBoard.AddElement(pad);
}

void AddFill() {
  Fill fill;
  ASSERT_EQ(fill.SetUp({900, 900}, {1100, 1000}, 0.0, 1), 1);
  gBoard.AddElement(fill);
}

void AddText() {
  Text text;
  ASSERT_EQ(text.SetUp(kCentre, test::StrokeText("AB", 60, 8, 1)), 1);
  gBoard.AddElement(text);
}

void AddPour() {
  CopperPour pour = test::PourOver({{800, 800}, {1200, 800}, {1200, 1200}, {800, 1200}}, 10.0, 1, 50.0, 10.0);
  gBoard.AddElement(pour);
}

// The component's pad lies 300 mil right of its origin.
void AddComponent() {
  test::ComponentLook look;
  look.pads = {{1000, 1000}};
  look.comment = false;
  test::AddBoardComponent("U1", {700, 1000}, look);
}

// Where the one element or component of the board lies: the low corner of
// its box, or a component's origin.
Point Place() {
  if (!gBoard.components.empty()) return gBoard.components[0]->properties.origin;
  std::vector<Point> places;
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& element : layer.elements)
      if (element->IsLive()) places.push_back(element->GetBoundsGrown().min);
  EXPECT_EQ(places.size(), 1u);
  return places.empty() ? Point{} : places[0];
}

class DragOutAndBackTest : public DrawingBoardInputTest {
 protected:
  void SetUp() override {
    DrawingBoardInputTest::SetUp();
    // The board's own commands, not the recording tools, take the drag.
    gCommandController = CommandController{};
    InitCommandController();
    gNetTable.Clear();
  }
  void TearDown() override {
    gBoard.components.clear();
    DrawingBoardInputTest::TearDown();
  }
  // A left drag by (dx, dy) pixels; the hand starts moving while the press waits.
  void Drag(PlayedPointer& pointer, int dx, int dy) {
    timers_.Advance(5000);  // apart from the click before: no double click
    pointer.DragBy(dx, dy, 3, [this](std::function<void()> batch) { DuringNextWait(std::move(batch)); });
    ASSERT_EQ(c().IsIdle(), 1);
  }
};

// The sanitized tree looks for memory faults, not for drift: it walks two
// trips at one step and the two zooms that round (the second where the
// drags once drifted), the plain tree the whole table.
#ifdef DRELK_SANITIZED
constexpr int kTrips = 2;
constexpr double kSteps[] = {1.0};
constexpr double kDragZooms[] = {0.5, 1.87423};
#else
constexpr int kTrips = 8;
constexpr double kSteps[] = {1.0, 5.0, 10.0};
constexpr double kDragZooms[] = {0.5, 1.0, 1.87423, 3.0};
#endif

TEST_F(DragOutAndBackTest, EveryKindDraggedOutAndBackEndsWhereItWasAndNeverDrifts) {
  const Kind kinds[] = {
      {"track", AddTrack, {927, 1003}, {900, 1000}},
      {"arc", AddArc, {1096, 1017}, {1100, 1000}},
      {"via", AddVia, {1008, 995}, kCentre},
      {"pad", AddPad, {1012, 991}, kCentre},
      {"fill", AddFill, {930, 975}, {900, 1000}},
      {"text", AddText, {1010, 1015}, kCentre},
      {"copper pour", AddPour, {1013, 1202}, {1013, 1202}},
      // Its origin lies outside the window at zooms 1 and 3.
      {"component by its pad", AddComponent, {1012, 991}, {700, 1000}},
  };
  for (const Kind& kind : kinds)
    for (const double zoom : kDragZooms)
      for (const double step : kSteps)
      // The second drag, read from the board point of the pixel the pointer
      // was put on, rounds to the step one way out and the other way back
      // at zoom 1.87423: a step further every trip.
      for (const PixelPoint by : {PixelPoint{47, -29}, PixelPoint{55, -34}, PixelPoint{-45, -13}}) {
        SCOPED_TRACE(std::string(kind.name) + " zoom " + std::to_string(zoom) + " step " + std::to_string(step) +
                     " by " + std::to_string(by.x) + "," + std::to_string(by.y));
        gBoard.ClearBoard();
        gBoard.components.clear();
        test::DropPick();
        gSettings.cursor.step = step;
        ShowAt(zoom, kind.grab);
        kind.add();
        RepaintView(0, PixelRect{});  // shown, as placed elements are
        const Point start = Place();
        const PixelPoint grab = ViewPointToScreen(kind.grab);
        PlayedPointer pointer(board(), grab.x, grab.y);
        // One pixel of the view in mils: the pointer cannot name less.
        const double pixel = 1000.0 / (gViewPixelsPerInch * zoom);
        const double snap = std::max(step, pixel);
        // The pointer holds the held point where the window shows it (the
        // component's origin at zoom 0.5 only), else the grab point.
        const PixelPoint shown = ViewPointToScreen(kind.held);
        const bool heldShown = shown.x >= 0 && shown.x <= kWidth && shown.y >= 0 && shown.y <= kHeight;
        const Point held = heldShown ? kind.held : kind.grab;
        // The same point of the element, wherever it went.
        const auto carried = [&](const Point& p) {
          const Point moved = Place();
          return Point{p.x + moved.x - start.x, p.y + moved.y - start.y};
        };
        const auto holds = [&] {
          const Point under = ScreenPointToBoardMils(PixelPoint{pointer.X(), pointer.Y()});
          const Point expected = carried(held);
          EXPECT_NEAR(under.x, expected.x, snap + pixel) << "pointer x";
          EXPECT_NEAR(under.y, expected.y, snap + pixel) << "pointer y";
        };
        // The hand takes it at the same spot every time.
        const auto aim = [&] {
          const PixelPoint at = ViewPointToScreen(carried(kind.grab));
          pointer.MoveTo(at.x, at.y);
        };
        Point first;
        for (int trip = 1; trip <= kTrips; ++trip) {
          SCOPED_TRACE(trip);
          aim();
          ASSERT_NO_FATAL_FAILURE(Drag(pointer, by.x, by.y));
          holds();
          const Point out = Place();
          EXPECT_NEAR(out.x - start.x, by.x * pixel, snap + pixel);
          EXPECT_NEAR(out.y - start.y, -by.y * pixel, snap + pixel);
          aim();
          ASSERT_NO_FATAL_FAILURE(Drag(pointer, -by.x, -by.y));
          holds();
          const Point back = Place();
          if (trip == 1) {
            EXPECT_NEAR(back.x, start.x, snap);
            EXPECT_NEAR(back.y, start.y, snap);
            first = back;
          } else {
            EXPECT_NEAR(back.x, first.x, 1e-6);
            EXPECT_NEAR(back.y, first.y, 1e-6);
          }
        }
      }
}

// Far out on the board a drag by half a step (21 pixels of 5/6 mil is 17.5
// mil) reads the pixel with noise in the last digits of so large a number;
// rounded one way out and the other way back, the element crept a step a
// trip.
TEST_F(DragOutAndBackTest, AHalfStepDragFarOutOnTheBoardComesBackEveryTrip) {
  struct Case {
    Point start;
    PixelPoint by;
  };
  const Case cases[] = {
      {{50028, 49901}, {52, 21}},
      {{50028, 49901}, {-3, -21}},
      {{98765, 97531}, {21, 3}},
      {{61234, 88888}, {-9, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start.x) + "," + std::to_string(c.start.y) + " by " + std::to_string(c.by.x) + "," +
                 std::to_string(c.by.y));
    gBoard.ClearBoard();
    test::DropPick();
    gSettings.cursor.step = 1.0;
    ShowAt(1.0, c.start);
    test::AddBoardTrack(c.start, {c.start.x - 50, c.start.y - 50});
    RepaintView(0, PixelRect{});
    const Point start = Place();
    PlayedPointer pointer(board(), kCentreX, kCentreY);
    for (int trip = 1; trip <= 4; ++trip) {
      SCOPED_TRACE(trip);
      const Point was = Place();
      const PixelPoint grab = ViewPointToScreen(Point{c.start.x + was.x - start.x, c.start.y + was.y - start.y});
      pointer.MoveTo(grab.x, grab.y);
      ASSERT_NO_FATAL_FAILURE(Drag(pointer, c.by.x, c.by.y));
      pointer.MoveTo(grab.x + c.by.x, grab.y + c.by.y);
      ASSERT_NO_FATAL_FAILURE(Drag(pointer, -c.by.x, -c.by.y));
      EXPECT_NEAR(Place().x, start.x, 1e-6);
      EXPECT_NEAR(Place().y, start.y, 1e-6);
    }
  }
}

}  // namespace
}  // namespace drelk
