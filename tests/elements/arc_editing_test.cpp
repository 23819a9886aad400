/*
 * Puts arcs through what an editor does to them: picking, snapping, selecting by area, keyed
 * edits, turning, mirroring, offsetting and the property dialog. Each test builds an arc through
 * the fixture, changes it, then checks the result together with derived values such as end points,
 * box or sweep. Settings, layers, nets and the drawing origin are globals shared with the arc
 * code, so the fixture sets them before a test and puts them back afterwards. The dialog tests
 * talk through gArcDialogParams: the code under test fills it, a script reads it and writes the
 * user's answer back, and the arc is then checked against that answer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/net_table.h"
#include "core/property_dialog_params.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/arc.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using testing_support::ScriptedDialogs;

// Expected coordinates are written to four decimals, such as 7.0711 for 7.07107, so comparisons
// need this much room.
constexpr double kNear = 1e-4;

void ExpectPoint(const Point& p, double x, double y) {
  EXPECT_NEAR(p.x, x, kNear);
  EXPECT_NEAR(p.y, y, kNear);
}

class ArcEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    gSettings.unit = "mil";
    gSettings.snap.enabled = 1;
    InitLayerTable();
    gNetTable = NetTable();
    gNetTable.AddNet("GND");  // id 1
    gNetTable.AddNet("VCC");  // id 2
    savedOrigin_ = gDrawingOrigin;
    // A non-zero origin keeps relative and absolute coordinates apart: an arc centred at (1100,
    // 2100) shows as (100, 100) in the dialog.
    gDrawingOrigin = {1000, 2000};
  }
  void TearDown() override {
    gDrawingOrigin = savedOrigin_;
    gNetTable = NetTable();
    test::ClearSettingsAndLayers();
    gArcDialogParams = ArcDialogParams{};
  }
  // Uses EXPECT rather than ASSERT because a fatal assertion can't be used in a function that
  // returns a value. If the set-up is refused, the test is marked failed but runs on with the arc
  // as it is.
  static Arc Make(Point centre, double width, int layer, double radius, double start, double end) {
    Arc arc;
    EXPECT_EQ(arc.SetUp(centre, width, layer, radius, start, end), 1);
    return arc;
  }

 private:
  Point savedOrigin_;
};

// ---- hit testing, snapping, area selection ----

TEST_F(ArcEditingTest, HitInsideTheBandOnlyAndOnTheRoundEnds) {
  // Radius 100 and width 10 make a band from 95 to 105, so 96 hits while 94 and 106 miss.
  Arc circle = Make({0, 0}, 10, 1, 100, 0, 360);
  EXPECT_EQ(circle.HitTest({96, 0}), 1);
  EXPECT_EQ(circle.HitTest({0, -96}), 1);
  EXPECT_EQ(circle.HitTest({94, 0}), 0);
  EXPECT_EQ(circle.HitTest({106, 0}), 0);
  EXPECT_EQ(circle.HitTest({105, 0}), 0);   // the band's edge itself is outside
  // Half the width plus the tolerance is 5 + 3 = 8, and the point lies 6 off the centre line.
  EXPECT_EQ(circle.HitTest({106, 0}, 3.0), 1);  // a tolerance widens the band

  Arc half = Make({0, 0}, 10, 1, 100, 0, 180);
  EXPECT_EQ(half.HitTest({0, 100}), 1);
  EXPECT_EQ(half.HitTest({0, -100}), 0);   // angle 270, outside the span
  // The angle is just below 360, outside 0..180, but the point is 3 from the end at (100, 0), less
  // than the half width of 5.
  EXPECT_EQ(half.HitTest({100, -3}), 1);   // beside the start point: its round end
  EXPECT_EQ(half.HitTest({-100, -4}), 1);  // the other end
  // About 101 from the centre, hence within 95..105, yet some 20 from the end point.
  EXPECT_EQ(half.HitTest({99, -20}), 0);   // in the band but past the round end
}

TEST_F(ArcEditingTest, HiddenClearedOrUndrawableArcsAreIgnored) {
  Arc arc = Make({0, 0}, 10, 1, 100, 0, 360);
  SnapHit hit;
  // Each reason for ignoring the arc is switched on alone and taken back before the next one, so a
  // result of 0 can be put down to a single cause.
  gSettings.display.arcHidden = 1;
  EXPECT_EQ(arc.HitTest({100, 0}), 0);
  EXPECT_EQ(arc.SnapPoint({100, 0}, 5, hit), 0);
  EXPECT_EQ(arc.SelectInRect({-200, -200}, {200, 200}), 0);
  EXPECT_EQ(arc.IsSelected(), 0);
  gSettings.display.arcHidden = 0;

  // The table is indexed by layer number minus one, so entry 0 is the arc's layer 1.
  gLayerTable[0].visible = 0;
  EXPECT_EQ(arc.HitTest({100, 0}), 0);
  gLayerTable[0].visible = 1;

  // Comes last because, unlike the two switches above, it is not undone within the test.
  arc.MarkCleared();
  EXPECT_EQ(arc.HitTest({100, 0}), 0);
  EXPECT_EQ(arc.SnapPoint({100, 0}, 5, hit), 0);
  EXPECT_EQ(arc.SelectInRect({-200, -200}, {200, 200}), 0);
}

TEST_F(ArcEditingTest, SnapsToEitherEndWithItsLabelAndWidth) {
  Arc arc = Make({0, 0}, 8, 1, 100, 0, 90);
  SnapHit hit;
  int preferred = 7;
  // The point is 2 away from the end at (100, 0), inside the limit of 3. The limit itself is
  // excluded, as the 103 case below shows.
  ASSERT_EQ(arc.SnapPoint({102, 0}, 3, hit, &preferred), 1);
  ExpectPoint(hit.position, 100, 0);
  EXPECT_EQ(hit.label, "圆弧线");
  EXPECT_EQ(hit.width, 8.0);
  EXPECT_EQ(preferred, 7);  // left as the caller set it

  SnapHit other;
  ASSERT_EQ(arc.SnapPoint({0, 101}, 3, other), 1);
  ExpectPoint(other.position, 0, 100);

  SnapHit none;
  EXPECT_EQ(arc.SnapPoint({103, 0}, 3, none), 0);          // exactly the distance away
  EXPECT_EQ(arc.SnapPoint({70.71, 70.71}, 3, none), 0);    // the line is no hot point
  EXPECT_EQ(arc.SnapPoint({0, 0}, 3, none), 0);            // nor the centre
  gSettings.snap.enabled = 0;
  EXPECT_EQ(arc.SnapPoint({100, 0}, 3, none), 0);
  gSettings.snap.enabled = 1;
  arc.SetSelected(1, 1);
  // With 1 as the last argument a selected arc is passed over; with 0 the same point snaps again.
  EXPECT_EQ(arc.SnapPoint({100, 0}, 3, none, nullptr, 1), 0);
  EXPECT_EQ(arc.SnapPoint({100, 0}, 3, none, nullptr, 0), 1);
}

TEST_F(ArcEditingTest, AreaSelectionByTheBoxOfTheStroke) {
  Arc arc = Make({0, 0}, 10, 1, 100, 0, 90);  // box (-5,-5)..(105,105)
  // A rectangle equal to the box counts as containing it, so the comparison includes the edges.
  EXPECT_EQ(arc.SelectInRect({-5, -5}, {105, 105}), 1);
  EXPECT_EQ(arc.IsSelected(), 1);
  // The last argument set to 1 takes the selection away. The call still returns 1, which reports
  // that the arc was matched, not that it is now selected.
  EXPECT_EQ(arc.SelectInRect({-5, -5}, {105, 105}, 0, 1), 1);
  EXPECT_EQ(arc.IsSelected(), 0);
  // Starting at (0, 0) cuts off the 5 mil of stroke on the left and at the bottom, so the arc is
  // no longer fully inside.
  EXPECT_EQ(arc.SelectInRect({0, 0}, {105, 105}), 0);
  EXPECT_EQ(arc.SelectInRect({0, 0}, {105, 105}, 1), 1);  // outside flag takes the arc sticking out
  EXPECT_EQ(arc.IsSelected(), 1);
}

TEST_F(ArcEditingTest, AreaSelectionTakesTheCornersInEitherOrder) {
  // The three orders other than min to max, which the test above uses.
  const std::pair<Point, Point> corners[] = {
      {{105, 105}, {-5, -5}}, {{-5, 105}, {105, -5}}, {{105, -5}, {-5, 105}}};
  for (const auto& [a, b] : corners) {
    // A new arc for each pair, so a selection made by one pair can't hide a failure in the next.
    Arc arc = Make({0, 0}, 10, 1, 100, 0, 90);  // box (-5,-5)..(105,105)
    EXPECT_EQ(arc.SelectInRect(a, b), 1) << a.x << ", " << a.y;
    EXPECT_EQ(arc.IsSelected(), 1);
  }
}

// ---- edit keys, rotation, mirroring, offsetting ----

TEST_F(ArcEditingTest, EditKeys) {
  gSettings.elementDefaults.adjustStep = 1.0;
  Arc thin = Make({0, 0}, 0.5, 1, 10, 0, 90);
  // One step of 1.0 would take the width from 0.5 to -0.5, so it stops at the minimum of 0.1. The
  // same call also moves the arc by the given offset.
  thin.MoveAndApplyKey({10, 20}, 'A');
  EXPECT_DOUBLE_EQ(thin.width, 0.1);
  ExpectPoint(thin.centre, 10, 20);
  ExpectPoint(thin.startPoint, 20, 20);
  ExpectPoint(thin.midPoint, 10 + 7.0711, 20 + 7.0711);
  // Two steps up from the minimum: 0.1 + 1 + 1 = 2.1. The empty offset leaves the arc where it
  // was.
  thin.MoveAndApplyKey({}, 'D');
  thin.MoveAndApplyKey({}, 'D');
  EXPECT_DOUBLE_EQ(thin.width, 2.1);
  // The box follows the new width: the ends reach x = 20 and y = 30, plus half of 2.1.
  ExpectPoint(thin.bounds.max, 20 + 1.05, 30 + 1.05);

  // Layers 1 and 16 swap, 17 goes to 18 and 21 to 22, while 28 has no opposite here and stays.
  const struct {
    int from, to;
  } flips[] = {{1, 16}, {16, 1}, {17, 18}, {21, 22}, {28, 28}};
  for (const auto& f : flips) {
    Arc arc = Make({0, 0}, 1, f.from, 10, 0, 90);
    arc.MoveAndApplyKey({}, 'L');
    EXPECT_EQ(arc.GetLayer(), f.to) << f.from;
  }

  gSettings.elementDefaults.rotationAngle = 90;
  gSettings.cursor.position = {0, 0};
  // Space turns the arc about the cursor by the set angle. The centre goes from (100, 0) to (0,
  // 100), 90 is added to both angles, and the start point lies 10 above the new centre.
  Arc turned = Make({100, 0}, 1, 1, 10, 0, 90);
  turned.MoveAndApplyKey({}, ' ');
  ExpectPoint(turned.centre, 0, 100);
  EXPECT_NEAR(turned.startAngle, 90, 1e-9);
  EXPECT_NEAR(turned.endAngle, 180, 1e-9);
  ExpectPoint(turned.startPoint, 0, 110);

  // Mirroring across the vertical line through the cursor maps an angle a to 180 - a, which turns
  // 0 and 90 into 180 and 90. Start and end must then change places, or the arc would cover the
  // other 270 degrees.
  Arc mirrored = Make({100, 0}, 1, 1, 10, 0, 90);
  mirrored.MoveAndApplyKey({}, 'X');
  ExpectPoint(mirrored.centre, -100, 0);
  EXPECT_NEAR(mirrored.startAngle, 90, 1e-6);
  EXPECT_NEAR(mirrored.endAngle, 180, 1e-6);
  EXPECT_NEAR(mirrored.sweep, 90, 1e-9);
  ExpectPoint(mirrored.bounds.min, -110.5, -0.5);

  // 'Y' mirrors across the horizontal line through the cursor.
  gSettings.cursor.position = {0, 50};
  // The centre goes from y = 0 to 2 * 50 - 0 = 100. An angle a becomes -a, so 0..90 turns into
  // 270..360 after the ends are exchanged, with the end written as 360 rather than 0.
  Arc flipped = Make({100, 0}, 1, 1, 10, 0, 90);
  flipped.MoveAndApplyKey({}, 'Y');
  ExpectPoint(flipped.centre, 100, 100);
  EXPECT_NEAR(flipped.startAngle, 270, 1e-6);
  EXPECT_NEAR(flipped.endAngle, 360, 1e-6);
  ExpectPoint(flipped.startPoint, 100, 90);
  ExpectPoint(flipped.endPoint, 110, 100);

  // A key without an edit of its own still lets the move through and leaves the width alone.
  Arc plain = Make({0, 0}, 1, 1, 10, 0, 90);
  plain.MoveAndApplyKey({5, 5}, 'Q');
  ExpectPoint(plain.centre, 5, 5);
  EXPECT_EQ(plain.width, 1.0);
}

TEST_F(ArcEditingTest, RotationAndMirroringKeepWholeCircles) {
  Arc circle = Make({0, 0}, 1, 1, 10, 0, 360);
  // Adding 30 to both angles would give 30..390, and folding both would make them equal. A circle
  // therefore keeps 0 and 360 exactly.
  circle.Rotate(30, {50, 0});
  EXPECT_EQ(circle.startAngle, 0.0);
  EXPECT_EQ(circle.endAngle, 360.0);
  circle.Mirror({0, 0});
  EXPECT_EQ(circle.startAngle, 0.0);
  EXPECT_EQ(circle.endAngle, 360.0);
  EXPECT_NEAR(circle.sweep, 360, 1e-9);

  // No turn, a full turn and a turn too small to count leave the arc untouched. The comparisons
  // are exact, so even rounding from a sine or cosine would fail them.
  for (double angle : {0.0, 360.0, 0.5e-7}) {
    Arc arc = Make({100, 0}, 1, 1, 10, 10, 80);
    arc.Rotate(angle, {0, 0});
    EXPECT_EQ(arc.centre.x, 100.0);
    EXPECT_EQ(arc.startAngle, 10.0);
    EXPECT_EQ(arc.endAngle, 80.0);
  }

  // Angles wrap into 0..360 both ways.
  Arc arc = Make({0, 0}, 1, 1, 10, 300, 350);
  // 300 + 90 = 390 folds to 30, and 350 + 90 = 440 folds to 80.
  arc.Rotate(90, {0, 0});
  EXPECT_NEAR(arc.startAngle, 30, 1e-9);
  EXPECT_NEAR(arc.endAngle, 80, 1e-9);
  // 30 - 45 = -15 folds to 345 while the end becomes 35. The span now crosses 0, and the sweep is
  // 35 - 345 + 360 = 50.
  arc.Rotate(-45, {0, 0});
  EXPECT_NEAR(arc.startAngle, 345, 1e-9);
  EXPECT_NEAR(arc.endAngle, 35, 1e-9);
  EXPECT_NEAR(arc.sweep, 50, 1e-9);
}

TEST_F(ArcEditingTest, OffsetAndSide) {
  Arc arc = Make({0, 0}, 1, 1, 10, 0, 90);
  // Side 1 is inwards and side 2 outwards. Going inwards by the whole radius would leave 0, so the
  // call is refused and the radius stays 10; side 3 is refused as well.
  EXPECT_EQ(arc.OffsetToSide(10, 1), 0);
  EXPECT_EQ(arc.radius, 10.0);
  EXPECT_EQ(arc.OffsetToSide(10, 3), 0);
  EXPECT_EQ(arc.OffsetToSide(10, 2), 1);
  EXPECT_EQ(arc.radius, 20.0);
  EXPECT_EQ(arc.startAngle, 0.0);
  EXPECT_EQ(arc.endAngle, 90.0);
  ExpectPoint(arc.endPoint, 0, 20);
  ExpectPoint(arc.bounds.max, 20.5, 20.5);
  EXPECT_EQ(arc.OffsetToSide(5, 1), 1);
  EXPECT_EQ(arc.radius, 15.0);

  // Uses the same numbers as OffsetToSide, with 0 for a point on the circle. Distance from the
  // centre decides: (-16, 0) is outside the arc's 0..90 span and still gets a side.
  EXPECT_EQ(arc.SideOfPoint({15, 0}), 0);
  EXPECT_EQ(arc.SideOfPoint({0, 14}), 1);
  EXPECT_EQ(arc.SideOfPoint({-16, 0}), 2);
}

// ---- the property dialog ----

// Plays the arc dialog: shows the texts as the dialog would, then applies the
// user's edits (index, text) and confirms or cancels.
struct ArcDialogScript {
  // The index picks a text in the order of shownTexts: 0 width, 1 radius, 2 centre x, 3 centre y,
  // 4 start angle, 5 end angle.
  std::vector<std::pair<int, std::string>> edits;
  int layer = 0;  // 0: keep
  int net = -1;   // -1: keep
  int selected = -1;
  bool ok = true;

  void operator()(PropertyDialog which) const {
    ASSERT_EQ(which, PropertyDialog::kArc);
    ArcDialogParams& b = gArcDialogParams;
    // Cancelling doesn't write this field, so it has to be 0 when the dialog opens, even after an
    // earlier dialog was confirmed.
    EXPECT_EQ(b.accepted, 0);
    const Point rel = OffsetFromDrawingOrigin(b.centre);
    char start[32];
    char end[32];
    std::snprintf(start, sizeof start, "%.3f", b.startAngle);
    std::snprintf(end, sizeof end, "%.3f", b.endAngle);
    b.shownTexts = {FormatLengthText(b.width), FormatLengthText(b.radius), FormatLengthText(rel.x),
                    FormatLengthText(rel.y), start, end};
    if (!ok) {
      b.shownTexts.assign(6, "");
      b.editedTexts.assign(6, "");
      return;
    }
    // Starting from the shown texts makes each field without an edit compare equal, as if the user
    // had not touched it.
    b.editedTexts = b.shownTexts;
    for (const auto& [index, text] : edits) b.editedTexts[static_cast<std::size_t>(index)] = text;
    if (layer != 0) b.layer = layer;
    if (net >= 0) b.net = net;
    if (selected >= 0) b.selected = selected;
    b.accepted = 1;
  }
};

TEST_F(ArcEditingTest, DialogChangesExactlyTheEditedFields) {
  const struct {
    const char* name;
    ArcDialogScript script;
    // What EditProperties returns: -1 when nothing is applied, the new layer when the layer
    // changes, otherwise 0. Centre texts are relative to the origin, so "300" means x = 1300 and
    // "-50mil" means y = 1950.
    int result;
    Point centre;
    double width, radius, start, end;
    int layer, net;
  } cases[] = {
      {"cancel", {{{0, "99"}}, 0, -1, -1, false}, -1, {1100, 2100}, 4, 50, 0, 90, 1, 0},
      {"nothing edited", {}, -1, {1100, 2100}, 4, 50, 0, 90, 1, 0},
      {"width", {{{0, "6"}}}, 0, {1100, 2100}, 6, 50, 0, 90, 1, 0},
      {"radius", {{{1, "60mil"}}}, 0, {1100, 2100}, 4, 60, 0, 90, 1, 0},
      {"radius in another form", {{{1, "50mil"}}}, -1, {1100, 2100}, 4, 50, 0, 90, 1, 0},
      {"centre x, relative to the drawing origin", {{{2, "300"}}}, 0, {1300, 2100}, 4, 50, 0, 90, 1, 0},
      {"centre y", {{{3, "-50mil"}}}, 0, {1100, 1950}, 4, 50, 0, 90, 1, 0},
      {"start angle", {{{4, "45"}}}, 0, {1100, 2100}, 4, 50, 45, 90, 1, 0},
      {"end angle", {{{5, "180.5"}}}, 0, {1100, 2100}, 4, 50, 0, 180.5, 1, 0},
      {"emptied angle reads 0", {{{4, "30"}, {5, ""}}}, 0, {1100, 2100}, 4, 50, 30, 360, 1, 0},
      {"layer only", {{}, 16}, 16, {1100, 2100}, 4, 50, 0, 90, 16, 0},
      {"net", {{}, 0, 2}, 0, {1100, 2100}, 4, 50, 0, 90, 1, 2},
      {"selection alone is not applied", {{}, 0, -1, 1}, -1, {1100, 2100}, 4, 50, 0, 90, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arc arc = Make({1100, 2100}, 4, 1, 50, 0, 90);
    ScriptedDialogs dialogs(c.script);
    EXPECT_EQ(arc.EditProperties(), c.result);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    ExpectPoint(arc.centre, c.centre.x, c.centre.y);
    EXPECT_NEAR(arc.width, c.width, 1e-9);
    EXPECT_NEAR(arc.radius, c.radius, 1e-9);
    EXPECT_NEAR(arc.startAngle, c.start, 1e-9);
    EXPECT_NEAR(arc.endAngle, c.end, 1e-9);
    EXPECT_EQ(arc.GetLayer(), c.layer);
    EXPECT_EQ(arc.GetNetId(), c.net);
    EXPECT_EQ(arc.IsSelected(), 0);
    // The derived points and box follow the edited values.
    Arc expected = Make({c.centre.x, c.centre.y}, c.width, 1, c.radius, c.start, c.end);
    // The comparison arc is always built on layer 1, as the layer has no part in the values
    // compared here.
    ExpectPoint(arc.startPoint, expected.startPoint.x, expected.startPoint.y);
    ExpectPoint(arc.endPoint, expected.endPoint.x, expected.endPoint.y);
    ExpectPoint(arc.bounds.min, expected.bounds.min.x, expected.bounds.min.y);
    ExpectPoint(arc.bounds.max, expected.bounds.max.x, expected.bounds.max.y);
    EXPECT_NEAR(arc.sweep, expected.sweep, 1e-9);
  }
}

TEST_F(ArcEditingTest, DialogGetsTheArcAndSelectionFollowsOtherChanges) {
  Arc arc = Make({1100, 2100}, 4, 1, 50, 10, 100);
  ASSERT_TRUE(arc.SetNetById(1));
  ArcDialogScript script{{{0, "5mil"}}, 0, -1, 1};
  // The parameters are checked before the script runs, since the script overwrites some of them.
  ScriptedDialogs dialogs([&](PropertyDialog which) {
    const ArcDialogParams& b = gArcDialogParams;
    ExpectPoint(b.centre, 1100, 2100);
    EXPECT_EQ(b.width, 4.0);
    EXPECT_EQ(b.layer, 1);
    EXPECT_EQ(b.radius, 50.0);
    EXPECT_EQ(b.startAngle, 10.0);
    EXPECT_EQ(b.endAngle, 100.0);
    EXPECT_EQ(b.sweep, 90.0);
    EXPECT_EQ(b.net, 1);
    EXPECT_EQ(b.selected, 0);
    script(which);
  });
  // The width change makes the edit count, and the new selection is applied along with it.
  // Selection alone gives -1 in the table above.
  EXPECT_EQ(arc.EditProperties(), 0);
  EXPECT_EQ(arc.width, 5.0);
  EXPECT_EQ(arc.IsSelected(), 1);
  EXPECT_EQ(arc.GetNetId(), 1);
}

TEST_F(ArcEditingTest, NetIsRefusedOffCopperBeforeTheLayerMoves) {
  // The net is set while the arc is still on its old, non-copper layer.
  Arc arc = Make({0, 0}, 4, 17, 50, 0, 90);
  ScriptedDialogs dialogs(ArcDialogScript{{}, 1, 2});
  // The 1 is the new layer number, not a success flag.
  EXPECT_EQ(arc.EditProperties(), 1);
  EXPECT_EQ(arc.GetLayer(), 1);
  EXPECT_EQ(arc.GetNetId(), 0);
}

TEST_F(ArcEditingTest, OpenerReportsChangesAndAppendsTheUnit) {
  Point centre{1000, 2000};
  double width = 4;
  int layer = 1;
  double radius = 50;
  double start = 0;
  double end = 90;
  int selected = 1;
  int net = 0;
  ArcDialogScript script{{{0, "4"}}, 0, -1, 0};  // "4" becomes "4mil", as shown
  ScriptedDialogs dialogs(script);
  // The unit from the settings is added to the bare "4" before the comparison, so it equals the
  // shown text and no change is reported.
  EXPECT_EQ(EditArcProperties(centre, width, layer, radius, start, end, selected, 90, net), 0);
  EXPECT_EQ(selected, 0);  // copied back whatever else happened
  EXPECT_EQ(gArcDialogParams.editedTexts[0], "4mil");
}

}  // namespace
}  // namespace drelk
