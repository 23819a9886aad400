/*
 * Takes a text through set-up, clearing, font naming, boxes, edits by record, moves and copies.
 * The turned and relocated texts are compared with a second text set up from scratch with the same
 * values, so an edit in place must give the strokes that building anew gives. The fixture resets
 * settings and layers before a test but not the net table, so the test that adds a net swaps that
 * table itself.
 */
#include <string>

#include "core/net_table.h"
#include "tests/elements/text_test_support.h"

namespace drelk::test {
namespace {

using TextElementTest = TextTest;

TEST_F(TextElementTest, SetUpRefusesALiveTextAndLayersOutsideTheBoard) {
  Text t = Made("R1");
  EXPECT_TRUE(t.IsLive());
  EXPECT_EQ(t.GetKind(), "FS");
  // A live text refuses a second set-up and keeps its string; after Clear the same call succeeds.
  EXPECT_EQ(t.SetUp({0.0, 0.0}, Record("X")), 0);
  EXPECT_EQ(t.GetText(), "R1");
  t.Clear();
  EXPECT_FALSE(t.IsLive());
  EXPECT_TRUE(t.strokes.empty());
  EXPECT_EQ(t.SetUp({0.0, 0.0}, Record("X")), 1);

  for (int layer : {0, 35}) {
    Text refused;
    EXPECT_EQ(refused.SetUp({0.0, 0.0}, Record("X", 60.0, 1, 0.0, 0, layer)), 0) << layer;
    EXPECT_FALSE(refused.IsLive());
  }
  // Layer numbers start at 1 and table entries at 0, so layer 9 is entry 8. Checking it is off
  // first means the 1 below must come from SetUp.
  ASSERT_EQ(gLayerTable[8].inUse, 0);  // layer 9 starts off
  Text on9;
  EXPECT_EQ(on9.SetUp({0.0, 0.0}, Record("X", 60.0, 1, 0.0, 0, 9)), 1);
  EXPECT_EQ(gLayerTable[8].inUse, 1);
}

TEST_F(TextElementTest, ClearKeepsTheTrueTypeAndInvertedSettings) {
  TextRecord r = Record("R1");
  r.useTrueType = 1;
  r.trueTypeFont.fontName = "Arial";
  r.inverted = 1;
  Text t;
  ASSERT_EQ(t.SetUp({10.0, 10.0}, r), 1);
  t.Clear();
  EXPECT_EQ(t.record.useTrueType, 1);
  EXPECT_EQ(t.record.trueTypeFont.fontName, "Arial");
  EXPECT_EQ(t.record.inverted, 1);
  EXPECT_EQ(t.record.height, 0.0);
  EXPECT_EQ(t.GetText(), "");
  EXPECT_EQ(t.GetLayer(), 0);
}

TEST_F(TextElementTest, ClearDropsTheNetSoAReusedTextStartsWithout) {
  const NetTable savedNets = gNetTable;
  gNetTable = NetTable{};
  ASSERT_TRUE(gNetTable.AddNet("GND"));
  Text t;
  ASSERT_EQ(t.SetUp({0.0, 0.0}, Record("X", 60.0, 1, 0.0, 0, 1)), 1);
  t.SetNetById(gNetTable.GetCurrentId());
  ASSERT_NE(t.GetNetId(), 0);
  t.Clear();
  EXPECT_EQ(t.GetNetId(), 0);
  EXPECT_EQ(t.GetNetName(), "");
  gNetTable = savedNets;
}

TEST_F(TextElementTest, FontNamesAndKinds) {
  EXPECT_EQ(Text::FontKindFromName("SANSSERIF"), 2);
  EXPECT_EQ(Text::FontKindFromName("SERIF"), 3);
  // Names match by exact case; an unmatched or empty one falls back to kind 1.
  EXPECT_EQ(Text::FontKindFromName("sansserif"), 1);
  EXPECT_EQ(Text::FontKindFromName(""), 1);
  Text t = Made("A", {0.0, 0.0}, 60.0, 7);
  EXPECT_EQ(t.FontNameFromKind(), "DEFAULT");
  t.record.fontKind = 3;
  EXPECT_EQ(t.FontNameFromKind(), "SERIF");
}

TEST_F(TextElementTest, BoxesOfTrueTypeInvertedAndEmptyTexts) {
  TextRecord trueType = Record("anything at all");
  trueType.useTrueType = 1;
  Text tt;
  ASSERT_EQ(tt.SetUp({100.0, 200.0}, trueType), 1);
  EXPECT_EQ(tt.bounds.min.x, 100.0);
  EXPECT_EQ(tt.bounds.max.x, 700.0);
  EXPECT_EQ(tt.bounds.max.y, 260.0);
  EXPECT_FALSE(tt.strokes.empty());  // laid out all the same

  // An inverted stroke text is boxed from its strokes, not at the origin.
  TextRecord inverted = Record("R1");
  inverted.inverted = 1;
  Text inv;
  ASSERT_EQ(inv.SetUp({1000.0, 2000.0}, inverted), 1);
  const Text plain = Made("R1");
  EXPECT_EQ(inv.bounds.min.x, plain.bounds.min.x);
  EXPECT_EQ(inv.bounds.max.y, plain.bounds.max.y);
  EXPECT_EQ(inv.HitTest({1010.0, 2010.0}), 1);

  // The box of an empty text stays at zero, so (0, 0), not the anchor, is the point that could be
  // hit by mistake.
  Text empty = Made("");
  EXPECT_EQ(empty.bounds.size.x, 0.0);
  EXPECT_EQ(empty.HitTest({0.0, 0.0}), 0);
}

TEST_F(TextElementTest, ApplyTextRecordLaysOutWhateverChanged) {
  Text cleared;
  // The result is -2 for a text that is not live and 0 when nothing changed; the successful edits
  // below return the text's layer, 1 and later 16.
  EXPECT_EQ(cleared.ApplyTextRecord(Record("X")), -2);

  Text t = Made("R1");
  // Record() does not fill in a position and SetUp takes the anchor separately, so the two are
  // made equal here; the record handed back then holds no change.
  t.record.position = t.position;
  const Bounds before = t.bounds;
  EXPECT_EQ(t.ApplyTextRecord(t.GetTextRecord()), 0);

  TextRecord taller = t.GetTextRecord();
  taller.height = 120.0;
  EXPECT_EQ(t.ApplyTextRecord(taller), 1);
  // The factor stays below 2 because the stroke width does not grow with the height: strokes 40
  // tall with width 10 give a box of 50, and at double height 80 + 10 = 90, a factor of 1.8.
  EXPECT_GT(t.bounds.size.y, before.size.y * 1.5);

  // A new rotation, mirror or position moves the strokes too, so that what is
  // drawn and hit is what is stored.
  TextRecord turned = t.GetTextRecord();
  turned.rotation = 90.0;
  EXPECT_EQ(t.ApplyTextRecord(turned), 1);
  EXPECT_NEAR(t.record.rotation, 90.0, 1e-9);
  const Text expected = Made("R1", {1000.0, 2000.0}, 120.0, 1, 90.0);
  ASSERT_EQ(t.strokes.size(), expected.strokes.size());
  ExpectNear(t.strokes.back().end, expected.strokes.back().end, 1e-9, "turned stroke");
  EXPECT_NEAR(t.bounds.max.x, expected.bounds.max.x, 1e-9);

  TextRecord moved = t.GetTextRecord();
  moved.position = {3000.0, 4000.0};
  moved.mirror = 1;
  moved.layer = 16;
  EXPECT_EQ(t.ApplyTextRecord(moved), 16);
  EXPECT_EQ(t.GetLayer(), 16);
  const Text expectedMoved = Made("R1", {3000.0, 4000.0}, 120.0, 1, 90.0, 1, 16);
  ExpectNear(t.position, {3000.0, 4000.0}, 0.0, "position");
  ExpectNear(t.strokes.front().start, expectedMoved.strokes.front().start, 1e-9, "moved stroke");
  EXPECT_EQ(t.HitTest(expectedMoved.GetCentre()), 1);
}

TEST_F(TextElementTest, MovingAMirroredTextKeepsItsBoxMirrored) {
  Text t = Made("AB", {1000.0, 2000.0}, 60.0, 1, 0.0, 1);
  const Bounds box = t.box;
  t.MoveTo({1500.0, 2100.0});
  EXPECT_NEAR(t.box.min.x, box.min.x + 500.0, 1e-9);
  EXPECT_NEAR(t.box.max.x, box.max.x + 500.0, 1e-9);
  EXPECT_NEAR(t.box.min.y, box.min.y + 100.0, 1e-9);
  EXPECT_NEAR(t.box.max.x, 1500.0 + t.boxOffset.x, 1e-9);  // mirrored side of the anchor
  ExpectNear(t.GetPoint(7), {1500.0, 2100.0}, 1e-9, "point");
  // The copy shares nothing.
  std::unique_ptr<Element> copy = t.Copy();
  t.MoveTo({0.0, 0.0});
  ExpectNear(copy->GetPoint(), {1500.0, 2100.0}, 1e-9, "copy");
}

}  // namespace
}  // namespace drelk::test
