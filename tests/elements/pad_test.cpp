/*
 * Exercises the pad itself: setting up and clearing, names and shape codes, outlines, hit and snap
 * tests, edit keys, turning, mirroring and selection. Make and MakeMultiLayer build live pads
 * through SetUp, and the tests then compare the record, the position and the bounds derived from
 * both. Expected boxes are worked out by hand from the land's size, shape and turn. Pads read
 * global settings for hole rules, key steps, visibility and snapping, so the fixture sets those
 * before each test and clears them afterwards. A small track class stands in for the other element
 * where a pad is tested against a track.
 */
#include "elements/primitive/pad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "tests/support/fresh_layers.h"
#include "tests/support/written_file.h"

namespace drelk {
namespace {

// Absolute tolerance for box edges, many of which come from square roots and turned corners and
// cannot be compared exactly.
constexpr double kNear = 1e-4;

// Checks the size as well as the corners, because Bounds stores it as a field of its own that
// could fall out of step with min and max.
void ExpectBox(const Bounds& box, double x0, double y0, double x1, double y1) {
  EXPECT_NEAR(box.min.x, x0, kNear);
  EXPECT_NEAR(box.min.y, y0, kNear);
  EXPECT_NEAR(box.max.x, x1, kNear);
  EXPECT_NEAR(box.max.y, y1, kNear);
  EXPECT_NEAR(box.size.x, x1 - x0, kNear);
  EXPECT_NEAR(box.size.y, y1 - y0, kNear);
}

// A straight element of kind "FT" that answers only what the pad asks of a track.
class StubTrack : public Element {
 public:
  StubTrack(Point a, Point b, int netId = 0, int layer = 1) : a_(a), b_(b) {
    SetIdentity(0, layer, ElementKind::kTrack);
    SetFlags(1);
    // The parameter hides the member of the same name, so this-> is needed for the assignment to
    // reach the element.
    this->netId = netId;
  }
  // Index 2 is the end point; every other index gives the start.
  Point GetPoint(int index) const override { return index == 2 ? b_ : a_; }
  LineSegment GetSegment() const override {
    LineSegment s;
    s.start = a_;
    s.end = b_;
    // A fixed width of 10, so the drawn track reaches 5 to either side of its axis.
    s.width = 10;
    s.layer = GetLayer();
    return s;
  }

 private:
  Point a_, b_;
};

class PadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gSettings = SettingsRecord{};
    InitLayerTable();
    // Holes below 4 are zeroed in SetUp, edit keys step by 1 and the space key turns by 90. The
    // expected numbers in the tests below rest on these values.
    gSettings.elementDefaults.zeroSmallHoles = 1;
    gSettings.elementDefaults.zeroHoleThreshold = 4.0;
    gSettings.elementDefaults.adjustStep = 1.0;
    gSettings.elementDefaults.rotationAngle = 90.0;
    gSettings.snap.enabled = 1;
  }
  void TearDown() override { test::ClearSettingsAndLayers(); }
  // Gives only mid values, so the top and bottom entries take over the same size and shape.
  static Pad Make(Point at, double x, double y, const char* shape, double rotation = 0, double hole = 0,
                  int layer = 1) {
    Pad pad;
    PadSetUpOptions options;
    options.rotation = rotation;
    EXPECT_EQ(pad.SetUp(at, hole, layer, x, y, shape, "1", options), 1);
    return pad;
  }
  // The order is top, bottom, mid, all of one type, so swapped arguments still compile. The mid
  // entry goes into SetUp's own size and shape arguments, the other two into the options.
  static Pad MakeMultiLayer(Point at, PadLayerShape top, PadLayerShape bottom, PadLayerShape mid,
                            double rotation = 0) {
    Pad pad;
    PadSetUpOptions options;
    options.rotation = rotation;
    options.multiLayer = 1;
    options.topX = top.xSize;
    options.topY = top.ySize;
    options.topShape = top.shape;
    options.bottomX = bottom.xSize;
    options.bottomY = bottom.ySize;
    options.bottomShape = bottom.shape;
    EXPECT_EQ(pad.SetUp(at, 0, 34, mid.xSize, mid.ySize, mid.shape, "1", options), 1);
    return pad;
  }
};

// The hole is settled first and the slot after it. A hole of 3 falls below the threshold of 4 and
// becomes 0, and a round hole's slot then takes the hole's value, 0 in place of the 50 given. The
// other hole shapes keep the slot length they were given.
TEST_F(PadTest, SetUpZeroesSmallHolesAndFollowsTheSlotRule) {
  const struct {
    double hole;
    int holeShape;
    double slot;
    double wantHole, wantSlot;
  } cases[] = {
      {3.0, 0, 50.0, 0.0, 0.0},   // below the threshold: no hole, round slot follows it
      {4.0, 0, 50.0, 4.0, 4.0},   // exactly the threshold is kept
      {30.0, 1, 0.0, 30.0, 0.0},  // a slot without a length keeps 0
      {30.0, 2, 60.0, 30.0, 60.0},
  };
  for (const auto& c : cases) {
    // A new pad for each case, since SetUp refuses one that is already live.
    Pad pad;
    PadSetUpOptions options;
    options.holeShape = c.holeShape;
    options.slotLength = c.slot;
    ASSERT_EQ(pad.SetUp({10, 20}, c.hole, 1, 60, 40, "2", "A1", options), 1);
    EXPECT_DOUBLE_EQ(pad.record.holeSize, c.wantHole) << c.hole;
    EXPECT_DOUBLE_EQ(pad.record.slotLength, c.wantSlot) << c.hole;
    EXPECT_EQ(pad.GetKind(), "FP");
    EXPECT_EQ(pad.GetLayer(), 1);
    EXPECT_TRUE(pad.IsLive());
  }
}

// The same options go to both pads. Without the multiLayer flag the side values are ignored and
// the mid entry is used; with it each value given counts on its own.
TEST_F(PadTest, TopAndBottomValuesCountOnlyOnMultiLayerPads) {
  PadSetUpOptions options;
  options.topX = 100;
  options.topY = 90;
  options.topShape = "2";
  options.bottomX = 50;
  options.bottomY = 40;
  options.bottomShape = "3";

  Pad single;
  ASSERT_EQ(single.SetUp({0, 0}, 0, 1, 60, 60, "1", "1", options), 1);
  for (const PadLayerShape& entry : {single.record.top, single.record.bottom}) {
    EXPECT_DOUBLE_EQ(entry.xSize, 60);
    EXPECT_DOUBLE_EQ(entry.ySize, 60);
    EXPECT_EQ(entry.shape, "1");
  }

  options.multiLayer = 1;
  Pad multi;
  ASSERT_EQ(multi.SetUp({0, 0}, 0, 34, 60, 60, "1", "1", options), 1);
  EXPECT_DOUBLE_EQ(multi.record.top.xSize, 100);
  EXPECT_EQ(multi.record.top.shape, "2");
  EXPECT_DOUBLE_EQ(multi.record.bottom.ySize, 40);
  EXPECT_EQ(multi.record.bottom.shape, "3");

  // Only the top x given: everything else comes from the mid entry.
  PadSetUpOptions onlyTopX;
  onlyTopX.multiLayer = 1;
  onlyTopX.topX = 100;
  Pad partial;
  ASSERT_EQ(partial.SetUp({0, 0}, 0, 34, 60, 50, "3", "1", onlyTopX), 1);
  EXPECT_DOUBLE_EQ(partial.record.top.xSize, 100);
  EXPECT_DOUBLE_EQ(partial.record.top.ySize, 50);
  EXPECT_EQ(partial.record.top.shape, "3");
  EXPECT_DOUBLE_EQ(partial.record.bottom.xSize, 60);
}

// A refused SetUp returns 0 and leaves position and layer as they were. Clear ends the live state
// and also drops net, selection and name, after which the same pad can be set up again.
TEST_F(PadTest, SetUpRefusesLivePadsAndBadLayersUntilCleared) {
  Pad pad = Make({0, 0}, 60, 40, "2");
  EXPECT_EQ(pad.SetUp({5, 5}, 0, 2, 10, 10, "1", "9"), 0);
  EXPECT_DOUBLE_EQ(pad.position.x, 0);
  EXPECT_EQ(pad.GetLayer(), 1);

  pad.netId = 5;
  pad.netName = "GND";
  pad.SetSelected(1, 1);
  pad.Clear();
  EXPECT_FALSE(pad.IsLive());
  EXPECT_EQ(pad.GetKind(), "");
  EXPECT_EQ(pad.GetNetId(), 0);
  EXPECT_EQ(pad.GetNetName(), "");
  EXPECT_EQ(pad.IsSelected(), 0);
  EXPECT_EQ(pad.IsCleared(), 1);
  EXPECT_EQ(pad.record.name, "");
  // Layer 35 is refused although the pad is cleared, and the refusal leaves it ready for the valid
  // call that follows.
  EXPECT_EQ(pad.SetUp({5, 5}, 0, 35, 10, 10, "1", "9"), 0);
  EXPECT_EQ(pad.SetUp({5, 5}, 0, 2, 10, 10, "1", "9"), 1);
  EXPECT_EQ(pad.GetLayer(), 2);
  EXPECT_EQ(gLayerTable[1].inUse, 1);  // the layer was switched on
}

TEST_F(PadTest, LayersNamesAndShapeCodes) {
  Pad multi = MakeMultiLayer({0, 0}, {60, 60, "1"}, {60, 60, "1"}, {60, 60, "1"});
  multi.record.layer = 5;  // the flag decides, not the stored layer
  Pad single = Make({0, 0}, 60, 60, "1");
  // A pad set apart answers for layers 1, 16 and 34, a single one just for its own layer.
  for (int layer : {1, 16, 34, 2, 17}) {
    EXPECT_EQ(multi.IsOnLayer(layer), layer == 1 || layer == 16 || layer == 34 ? 1 : 0) << layer;
    EXPECT_EQ(single.IsOnLayer(layer), layer == 1 ? 1 : 0) << layer;
  }

  // The step is added to the number at the end of the name: "9" and 2 give "11", and "A9" grows a
  // digit to "A10". A name without a number gets the step appended.
  const struct {
    const char* name;
    int step;
    const char* next;
  } names[] = {{"9", 2, "11"}, {"P", 2, "P2"}, {"A9", 1, "A10"}};
  for (const auto& c : names) {
    single.SetName(c.name);
    single.AdvanceName(c.step);
    EXPECT_EQ(single.GetName(), c.next) << c.name;
  }

  // Names that are not recognised, the empty one among them, fall back to "1". ROUNDEDRECTANGLE
  // reads as "3".
  const struct {
    const char* name;
    const char* code;
  } codes[] = {{"ROUND", "1"},     {"RECTANGLE", "2"}, {"OCTAGONAL", "3"},
               {"ROUNDEDRECTANGLE", "3"}, {"round", "1"}, {"", "1"}};
  for (const auto& c : codes) EXPECT_EQ(Pad::ShapeCodeFromName(c.name), c.code) << c.name;
  // Not the exact inverse of the table above: "4" is written as ROUNDEDRECTANGLE, which reads back
  // as "3". Unknown codes are written as ROUND.
  const struct {
    const char* code;
    const char* name;
  } exportNames[] = {{"1", "ROUND"}, {"2", "RECTANGLE"}, {"3", "OCTAGONAL"}, {"4", "ROUNDEDRECTANGLE"},
                     {"", "ROUND"},  {"7", "ROUND"}};
  for (const auto& c : exportNames) {
    single.record.mid.shape = c.code;
    EXPECT_EQ(single.ShapeNameFromCode(), c.name) << c.code;
  }
}

// At 45 degrees a rectangle of 60 by 40 reaches (30 + 20) / sqrt(2), about 35.36, from its centre.
// The octagon loses 10 at each corner, a quarter of 40, so its corner (30, 10) reaches 40 /
// sqrt(2), about 28.28. The 80 by 40 capsule is an axis of half length 20 with round ends of
// radius 20, which gives 20 / sqrt(2) + 20, about 34.14.
TEST_F(PadTest, OutlineBoxes) {
  const double s2 = std::sqrt(2.0);
  const struct {
    const char* name;
    Point at;
    double x, y;
    const char* shape;
    double rotation;
    double x0, y0, x1, y1;
  } cases[] = {
      {"rectangle upright", {1000, 1000}, 60, 40, "2", 0, 970, 980, 1030, 1020},
      {"rectangle at 90 swaps", {1000, 1000}, 60, 40, "2", 90, 980, 970, 1020, 1030},
      {"rectangle at 45", {1000, 1000}, 60, 40, "2", 45, 1000 - 50 / s2, 1000 - 50 / s2, 1000 + 50 / s2,
       1000 + 50 / s2},
      // The octagon's corners are cut by a quarter of its smaller side.
      {"octagon at 45", {0, 0}, 60, 40, "3", 45, -40 / s2, -40 / s2, 40 / s2, 40 / s2},
      {"capsule at 45", {0, 0}, 80, 40, "1", 45, -20 / s2 - 20, -20 / s2 - 20, 20 / s2 + 20, 20 / s2 + 20},
      {"disc at 30", {0, 0}, 40, 40, "1", 30, -20, -20, 20, 20},
      // Boxes below and left of the board origin keep their true extent.
      {"negative rectangle", {-1000, -1000}, 60, 40, "2", 45, -1000 - 50 / s2, -1000 - 50 / s2,
       -1000 + 50 / s2, -1000 + 50 / s2},
      {"negative octagon", {-500, -200}, 60, 40, "3", 45, -500 - 40 / s2, -200 - 40 / s2, -500 + 40 / s2,
       -200 + 40 / s2},
      // Codes without an outline of their own cover their rectangle.
      {"rounded rectangle", {1000, 1000}, 60, 40, "4", 45, 1000 - 50 / s2, 1000 - 50 / s2, 1000 + 50 / s2,
       1000 + 50 / s2},
      {"unknown code", {0, 0}, 60, 40, "9", 45, -50 / s2, -50 / s2, 50 / s2, 50 / s2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pad pad = Make(c.at, c.x, c.y, c.shape, c.rotation);
    ExpectBox(pad.bounds, c.x0, c.y0, c.x1, c.y1);
  }
}

// A square land looks the same after a quarter turn, so 90 is stored as 0 already during SetUp.
TEST_F(PadTest, RotationOfSquarePadsIsResetByTheBounds) {
  Pad square = Make({0, 0}, 60, 60, "2", 90);
  EXPECT_DOUBLE_EQ(square.record.rotation, 0.0);
  Pad oblong = Make({0, 0}, 60, 40, "2", 90);
  EXPECT_DOUBLE_EQ(oblong.record.rotation, 90.0);
  // Off by 5e-8 degrees, this is not taken for a quarter turn and stays as given.
  Pad almost = Make({0, 0}, 60, 60, "2", 89.99999995);
  EXPECT_DOUBLE_EQ(almost.record.rotation, 89.99999995);
}

// A quarter turn is dropped only where no land and no hole shows it: the pad
// keeps it otherwise in the board, through its record and both exports.
TEST_F(PadTest, AQuarterTurnIsDroppedOnlyWhereEveryLandIsSquareAndTheHoleRound) {
  // The lands stand here as top, mid, bottom, unlike the argument order of MakeMultiLayer.
  struct Case {
    const char* name;
    int holeShape;
    double hole, slot;
    int multiLayer;
    PadLayerShape top, mid, bottom;
    double wantRotation;
  };
  const PadLayerShape square{60, 60, "2"};
  const PadLayerShape oblong{60, 40, "2"};
  // Each case breaks at most one condition, the last being the slot on lands that are all square.
  // Shape does not matter to the rule: the disc and the octagon with equal sides count as square.
  const Case cases[] = {
      {"square land, round hole", kPadHoleRound, 30, 30, 0, square, square, square, 0},
      {"square land, no hole", kPadHoleRound, 0, 0, 0, square, square, square, 0},
      {"square land, slot", kPadHoleSlot, 20, 40, 0, square, square, square, 90},
      {"square land, square hole", kPadHoleSquare, 20, 40, 0, square, square, square, 90},
      {"oblong land, round hole", kPadHoleRound, 30, 30, 0, oblong, oblong, oblong, 90},
      {"set apart, all square", kPadHoleRound, 30, 30, 1, {80, 80, "1"}, square, {50, 50, "3"}, 0},
      {"set apart, oblong top", kPadHoleRound, 30, 30, 1, oblong, square, square, 90},
      {"set apart, oblong bottom", kPadHoleRound, 30, 30, 1, square, square, oblong, 90},
      {"set apart, oblong mid", kPadHoleRound, 30, 30, 1, square, oblong, square, 90},
      {"set apart, all square, slot", kPadHoleSlot, 20, 40, 1, square, square, square, 90},
  };
  gSettings.unit = "mil";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pad pad;
    PadSetUpOptions options;
    options.rotation = 90;
    options.multiLayer = c.multiLayer;
    options.topX = c.top.xSize;
    options.topY = c.top.ySize;
    options.topShape = c.top.shape;
    options.bottomX = c.bottom.xSize;
    options.bottomY = c.bottom.ySize;
    options.bottomShape = c.bottom.shape;
    options.holeShape = c.holeShape;
    options.slotLength = c.slot;
    // Every case lies on layer 34. The side options are always filled in but count only where
    // multiLayer is 1.
    ASSERT_EQ(pad.SetUp({100, 100}, c.hole, 34, c.mid.xSize, c.mid.ySize, c.mid.shape, "1", options), 1);
    EXPECT_DOUBLE_EQ(pad.record.rotation, c.wantRotation);
    // SetUp has already dropped the turn where it may, so this second call shows that the return
    // value tells whether the turn can go, also when the rotation is 0 by now.
    EXPECT_EQ(pad.NormalizeRotation(), c.wantRotation == 0 ? 1 : 0);

    Pad saved;
    // Writing and reading back must neither lose a turn that shows nor bring back one that was
    // dropped.
    saved.FromBytes(pad.ToBytes(), RecordInput::kWholeRecord);
    EXPECT_DOUBLE_EQ(saved.record.rotation, c.wantRotation) << "board record";
    const std::string line = test::WrittenText([&](int file) { pad.ToPcbDocRecord(file); });
    Pad exported;
    exported.Clear();
    int component = 0;
    // Here 0 means success, the opposite of SetUp. The last two characters written are cut off
    // before the line is read.
    ASSERT_EQ(exported.FromPcbDocRecord(line.substr(0, line.size() - 2), component, 0), 0);
    EXPECT_DOUBLE_EQ(exported.record.rotation, c.wantRotation) << "PCB ASCII";
    const std::string record28 = test::WrittenText([&](int file) { pad.ToProtel28Record(file, 0, "", 0); });
    // The blanks on both sides make the whole field match; without them "0.000" would also be
    // found inside "90.000".
    EXPECT_NE(record28.find(c.wantRotation == 0 ? " 0.000 " : " 90.000 "), std::string::npos) << record28;
  }

  // A MultiLayer pad not set apart keeps the turn its side lands show once it
  // is set apart again. A pad of one layer shows its mid land alone,
  // whatever its side entries hold.
  Pad read = Make({0, 0}, 60, 60, "2", 0, 30, 34);
  // Written straight into the record, because SetUp without the multiLayer flag would copy the mid
  // entry over the side entries.
  read.record.top = {60, 40, "2"};
  read.record.rotation = 90;
  EXPECT_EQ(read.NormalizeRotation(), 0);
  EXPECT_DOUBLE_EQ(read.record.rotation, 90);
  Pad top = Make({0, 0}, 60, 60, "2", 0, 0, 1);
  top.record.bottom = {60, 40, "2"};
  top.record.rotation = 90;
  EXPECT_EQ(top.NormalizeRotation(), 1);
}

// The top land of 100 is the largest and sets the whole box, 50 to 150. The bottom alone spans 75
// to 125, and layer 17, where the pad has no land, gives a box of no size at its position.
TEST_F(PadTest, MultiLayerBoundsAreTheUnionOfItsLayers) {
  Pad pad = MakeMultiLayer({100, 100}, {100, 100, "2"}, {50, 50, "1"}, {60, 60, "3"});
  ExpectBox(pad.bounds, 50, 50, 150, 150);
  ExpectBox(pad.GetOutline(17), 100, 100, 100, 100);
  ExpectBox(pad.GetOutline(16), 75, 75, 125, 125);
}

// The point is turned into the pad's own frame before the comparison, and a point on the edge is
// outside. At 90 degrees the half width of 30 lies along y; grown by 2 the edge is at 32, so 32
// misses and 31.9 hits.
TEST_F(PadTest, ContainsPointInBoxIsStrictInTheTurnedFrame) {
  Pad pad = Make({0, 0}, 60, 40, "2", 90);
  EXPECT_EQ(pad.ContainsPointInBox({0, 29}, 60, 40, 0), 1);   // the long side now runs along y
  EXPECT_EQ(pad.ContainsPointInBox({25, 0}, 60, 40, 0), 0);
  EXPECT_EQ(pad.ContainsPointInBox({0, 32}, 60, 40, 2), 0);   // exactly on the grown edge
  EXPECT_EQ(pad.ContainsPointInBox({0, 31.9}, 60, 40, 2), 1);
}

// The disc takes the full tolerance and counts its edge: 20 + 5 = 25 hits, 25.1 does not. The
// capsule takes half of it: 20 + 4 / 2 = 22 beside the axis, and 40 + 2 = 42 at the round end.
// Octagons and unknown codes are tested as their rectangle, so (29, 19) hits although the
// octagon's corner is cut there.
TEST_F(PadTest, HitTest) {
  const struct {
    const char* name;
    double x, y;
    const char* shape;
    double rotation;
    Point p;
    double tolerance;
    int hit;
  } cases[] = {
      {"disc within radius plus tolerance", 40, 40, "1", 0, {25, 0}, 5, 1},
      {"disc just beyond", 40, 40, "1", 0, {25.1, 0}, 5, 0},
      {"capsule beside its axis", 80, 40, "1", 0, {0, 22}, 4, 1},
      {"capsule just beyond", 80, 40, "1", 0, {0, 22.1}, 4, 0},
      {"capsule round end", 80, 40, "1", 0, {41.9, 0}, 4, 1},
      {"capsule turned", 80, 40, "1", 90, {0, 41}, 0, 0},
      {"capsule turned along", 80, 40, "1", 90, {0, 39}, 0, 1},
      {"octagon corner cut-out counts", 60, 40, "3", 0, {29, 19}, 0, 1},
      {"rectangle outside", 60, 40, "2", 0, {31, 0}, 0, 0},
      {"rectangle turned 45", 60, 40, "2", 45, {20, 20}, 0, 1},
      {"rounded rectangle at 45", 60, 40, "4", 45, {20, 20}, 0, 1},
      {"unknown code", 60, 40, "x", 0, {29, 19}, 0, 1},
  };
  for (const auto& c : cases) {
    Pad pad = Make({0, 0}, c.x, c.y, c.shape, c.rotation);
    EXPECT_EQ(pad.HitTest(c.p, c.tolerance), c.hit) << c.name;
  }

  Pad pad = Make({0, 0}, 40, 40, "1");
  // Hiding pads in the display settings and clearing the pad each stop a hit, even at the very
  // centre.
  gSettings.display.padHidden = 1;
  EXPECT_EQ(pad.HitTest({0, 0}), 0);
  gSettings.display.padHidden = 0;
  pad.MarkCleared();
  EXPECT_EQ(pad.HitTest({0, 0}), 0);
}

// The mid disc has a radius of 20, so 15 hits and 30 does not, even though the bounds reach out to
// 50.
TEST_F(PadTest, MultiLayerPadIsHitWhereItsLayer34ShapeIs) {
  Pad pad = MakeMultiLayer({0, 0}, {100, 100, "2"}, {100, 100, "2"}, {40, 40, "1"});
  EXPECT_EQ(pad.HitTest({15, 0}), 1);
  EXPECT_EQ(pad.HitTest({30, 0}), 0);  // only the top and bottom reach that far
}

// The distance must be below the radius of 3, so a cursor exactly 3 away does not snap. A hit
// gives the pad's centre, not the cursor's place, and fills in only position and label.
TEST_F(PadTest, SnapsStrictlyInsideTheCircle) {
  Pad pad = Make({100, 100}, 40, 40, "1");
  SnapHit hit;
  hit.width = 7;
  EXPECT_EQ(pad.SnapPoint({103, 100}, 3, hit), 0);
  ASSERT_EQ(pad.SnapPoint({102.99, 100}, 3, hit), 1);
  EXPECT_DOUBLE_EQ(hit.position.x, 100);
  EXPECT_DOUBLE_EQ(hit.position.y, 100);
  EXPECT_EQ(hit.label, "焊盘");
  EXPECT_DOUBLE_EQ(hit.width, 7);  // left alone

  pad.SetSelected(1, 1);
  // With the last argument set a selected pad is passed over, even with the cursor on its centre.
  EXPECT_EQ(pad.SnapPoint({100, 100}, 3, hit, nullptr, 1), 0);
  gSettings.snap.enabled = 0;
  EXPECT_EQ(pad.SnapPoint({100, 100}, 3, hit), 0);
}

// The disc of radius 20 is grown by 10 to 30. The track's axis runs 10 from the centre, so half
// the chord is sqrt(900 - 100), about 28.28, to either side of the foot.
TEST_F(PadTest, CrossingsWithATrack) {
  Pad disc = Make({100, 100}, 40, 40, "1");
  StubTrack across({0, 110}, {300, 110});
  PadCrossings out;
  ASSERT_EQ(disc.CrossingsWithTrack(across, out, 10), 1);
  EXPECT_NEAR(out.left.x, 100 - std::sqrt(800.0), 1e-9);
  EXPECT_NEAR(out.left.y, 110, 1e-9);
  EXPECT_NEAR(out.foot.x, 100, 1e-9);
  EXPECT_NEAR(out.foot.y, 110, 1e-9);
  EXPECT_NEAR(out.right.x, 100 + std::sqrt(800.0), 1e-9);

  // Touching the grown disc: both crossings at the foot.
  StubTrack tangent({0, 130}, {300, 130});
  ASSERT_EQ(disc.CrossingsWithTrack(tangent, out, 10), 1);
  EXPECT_NEAR(out.left.x, 100, 1e-9);
  EXPECT_NEAR(out.right.x, 100, 1e-9);

  // A line that passes beyond the grown radius does not cross.
  StubTrack far({0, 131}, {300, 131});
  EXPECT_EQ(disc.CrossingsWithTrack(far, out, 10), 0);

  // Round pads with unequal sides, square pads and an element that is not a track all give 0, so
  // callers must look at the result before they use the points.
  Pad oblong = Make({100, 100}, 80, 40, "1");
  EXPECT_EQ(oblong.CrossingsWithTrack(across, out, 10), 0);
  Pad square = Make({100, 100}, 40, 40, "2");
  EXPECT_EQ(square.CrossingsWithTrack(across, out, 10), 0);
  Pad other = Make({0, 0}, 10, 10, "1");
  EXPECT_EQ(disc.CrossingsWithTrack(other, out, 10), 0);
}

// Contact alone is no short: the pad and the first track both have net 0. Net 7 on the same path
// counts, net 7 at a distance of 100 does not, and a cleared pad reports nothing.
TEST_F(PadTest, ShortTestOnlyAgainstTracksOfOtherNets) {
  Pad pad = Make({0, 0}, 40, 40, "1");
  StubTrack touching({-100, 0}, {100, 0});
  EXPECT_EQ(pad.CheckShortWith(touching, 0), 0);  // no net on both: the same net
  StubTrack otherNet({-100, 0}, {100, 0}, 7);
  EXPECT_EQ(pad.CheckShortWith(otherNet, 0), 1);
  StubTrack away({-100, 100}, {100, 100}, 7);
  EXPECT_EQ(pad.CheckShortWith(away, 0), 0);
  pad.MarkCleared();
  EXPECT_EQ(pad.CheckShortWith(otherNet, 0), 0);
}

// Shrinking keys stop at the hole size: 30.5 less a step of 1 would be 29.5 and becomes 30. A land
// already smaller than its hole is left at 20, as the floor must not make it grow. The hole itself
// stops at 0.
TEST_F(PadTest, EditKeys) {
  const struct {
    const char* name;
    int key;
    double x, y, hole;
    double wantX, wantY, wantHole;
  } cases[] = {
      {"left on a land inside its hole: not grown to it", 37, 20, 40, 30, 20, 40, 30},
      {"left floored at the hole", 37, 30.5, 40, 30, 30, 40, 30},
      {"left", 37, 60, 40, 30, 59, 40, 30},
      {"up", 38, 60, 40, 0, 60, 41, 0},
      {"right", 39, 60, 40, 0, 61, 40, 0},
      {"down floored", 40, 60, 30.5, 30, 60, 30, 30},
      {"A both floored", 65, 30.5, 30.2, 30, 30, 30, 30},
      {"D", 68, 60, 40, 0, 61, 41, 0},
      {"E", 69, 60, 40, 30, 60, 40, 0},
      {"R", 82, 60, 40, 0, 60, 60, 0},
      {"S to zero", 83, 60, 40, 0.5, 60, 40, 0},
      {"S", 83, 60, 40, 30, 60, 40, 29},
      {"W", 87, 60, 40, 30, 60, 40, 31},
      {"unknown", 90, 60, 40, 30, 60, 40, 30},
  };
  // With the rule on, SetUp would turn the hole of 0.5 into 0, and the "S to zero" case would no
  // longer test the key.
  gSettings.elementDefaults.zeroSmallHoles = 0;
  for (const auto& c : cases) {
    Pad pad = Make({0, 0}, c.x, c.y, "2", 0, c.hole);
    // The pad goes to the given point whatever the key, so even the unknown key 90 moves it.
    pad.MoveAndApplyKey({10, -5}, c.key);
    EXPECT_DOUBLE_EQ(pad.position.x, 10) << c.name;
    EXPECT_DOUBLE_EQ(pad.position.y, -5) << c.name;
    EXPECT_DOUBLE_EQ(pad.record.mid.xSize, c.wantX) << c.name;
    EXPECT_DOUBLE_EQ(pad.record.mid.ySize, c.wantY) << c.name;
    EXPECT_DOUBLE_EQ(pad.record.holeSize, c.wantHole) << c.name;
    EXPECT_NEAR(pad.bounds.size.x, c.wantX, kNear) << c.name;
    // The box is built from the new place and size: after the left key 10 - 59 / 2 gives -19.5.
    EXPECT_NEAR(pad.bounds.min.x, 10 - c.wantX / 2, kNear) << c.name;
    // Keys change the mid entry alone.
    EXPECT_DOUBLE_EQ(pad.record.top.xSize, c.x) << c.name;
  }
}

// Keys 50 and 51 set the mid shape to "2" and "3". Key 76 takes a pad from layer 1 to 16, in the
// record and the element alike, but leaves one set apart on layer 34.
TEST_F(PadTest, ShapeLayerAndSpaceKeys) {
  Pad pad = Make({0, 0}, 60, 40, "1");
  pad.MoveAndApplyKey({}, 51);
  EXPECT_EQ(pad.record.mid.shape, "3");
  pad.MoveAndApplyKey({}, 50);
  EXPECT_EQ(pad.record.mid.shape, "2");

  pad.MoveAndApplyKey({}, 76);
  EXPECT_EQ(pad.record.layer, 16);
  EXPECT_EQ(pad.GetLayer(), 16);
  Pad multi = MakeMultiLayer({0, 0}, {60, 60, "1"}, {60, 60, "1"}, {60, 60, "1"});
  multi.MoveAndApplyKey({}, 76);
  EXPECT_EQ(multi.GetLayer(), 34);
  EXPECT_EQ(multi.record.layer, 34);

  Pad turned = Make({100, 0}, 60, 40, "2", 300);
  gSettings.cursor.position = Point{0, 0};
  // The space key turns about the cursor and does not first move the pad to the given point. 300 +
  // 90 = 390 wraps to 30, and (100, 0) turned about the origin comes to (0, 100).
  turned.MoveAndApplyKey({}, 32);
  EXPECT_NEAR(turned.record.rotation, 30, 1e-9);
  EXPECT_NEAR(turned.position.x, 0, 1e-6);
  EXPECT_NEAR(turned.position.y, 100, 1e-6);
}

// One full turn is added below 0: 10 - 20 = -10 becomes 350. Mirroring reflects x about the given
// point, 2 * 50 - 100 = 0, keeps y and turns the angle round, so that 30 becomes 330; both 0 and
// 360 end up as 0.
TEST_F(PadTest, RotateWrapsOnceAndMirrorTurnsTheOtherWay) {
  Pad pad = Make({100, 0}, 60, 40, "2", 10);
  pad.Rotate(-20, {0, 0});
  EXPECT_NEAR(pad.record.rotation, 350, 1e-9);
  pad.Rotate(10, {0, 0});
  EXPECT_NEAR(pad.record.rotation, 360, 1e-9);  // an exact 360 stays

  const struct {
    double rotation, mirrored;
  } cases[] = {{0, 0}, {30, 330}, {90, 270}, {300, 60}, {360, 0}};
  for (const auto& c : cases) {
    Pad p = Make({100, 50}, 60, 40, "2", c.rotation);
    p.Mirror({50, 0});
    EXPECT_DOUBLE_EQ(p.position.x, 0) << c.rotation;
    EXPECT_DOUBLE_EQ(p.position.y, 50) << c.rotation;
    EXPECT_NEAR(p.record.rotation, c.mirrored, 1e-9) << c.rotation;
  }
  // The turned box follows the mirrored pad.
  Pad p = Make({100, 0}, 60, 40, "2", 90);
  // The 60 by 40 land at 90 degrees is 40 wide and 60 high, now centred on (-100, 0).
  p.Mirror({0, 0});
  ExpectBox(p.bounds, -120, -30, -80, 30);

  // A pad that is not live keeps its place but gets fresh bounds.
  Pad cleared = Make({100, 0}, 60, 40, "2");
  cleared.MarkCleared();
  cleared.Rotate(90, {0, 0});
  EXPECT_DOUBLE_EQ(cleared.position.x, 100);
  ExpectBox(cleared.bounds, 70, -20, 130, 20);
}

// The whole pad must lie inside the area, measured by its widest land: the top reaches 50, so an
// area to 60 takes it and one to 40 does not. The fourth argument deselects and still returns 1
// for a match. With the third set, the pad that sticks out of the area is the one taken.
TEST_F(PadTest, AreaSelection) {
  Pad multi = MakeMultiLayer({0, 0}, {100, 100, "2"}, {50, 50, "1"}, {60, 60, "1"});
  EXPECT_EQ(multi.SelectInRect({-60, -60}, {60, 60}), 1);
  EXPECT_EQ(multi.IsSelected(), 1);
  EXPECT_EQ(multi.SelectInRect({-60, -60}, {60, 60}, 0, 1), 1);
  EXPECT_EQ(multi.IsSelected(), 0);
  EXPECT_EQ(multi.SelectInRect({-40, -40}, {40, 40}), 0);
  EXPECT_EQ(multi.SelectInRect({-40, -40}, {40, 40}, 1), 1);  // outside flag: not inside
  EXPECT_EQ(multi.IsSelected(), 1);
  gSettings.display.padHidden = 1;
  EXPECT_EQ(multi.SelectInRect({-60, -60}, {60, 60}), 0);
}

// Taking the reference point also moves the stored cursor to the pad's centre. The copy has a
// record of its own, so renaming the pad afterwards leaves the copy's name at "1".
TEST_F(PadTest, ReferencePointAndCopy) {
  Pad pad = Make({12, 34}, 60, 40, "2");
  const Point p = pad.TakeReferencePoint();
  EXPECT_DOUBLE_EQ(p.x, 12);
  EXPECT_DOUBLE_EQ(gSettings.cursor.position.y, 34);
  std::unique_ptr<Element> copy = pad.Copy();
  pad.record.name = "changed";
  EXPECT_EQ(copy->GetName(), "1");
  EXPECT_EQ(copy->GetPoint(2).x, 12);
}

}  // namespace
}  // namespace drelk
