#include <cmath>
#include <string>

#include "core/geometry.h"
#include "tests/elements/text_test_support.h"

namespace drelk::test {
namespace {

using TextLayoutTest = TextTest;

TEST_F(TextLayoutTest, LaysOutAbCharacterByCharacterFromTheAnchor) {
  Text t = Made("AB");
  ASSERT_EQ(t.strokes.size(), 15u);  // five of "A", ten of "B"
  // The stored sixths lie within 0.0005 of the height of the exact value.
  const double tolerance = 0.0005 * 60.0;
  ExpectNear(t.strokes[0].start, {1000.0, 2000.0}, 1e-9, "first stroke start");
  ExpectNear(t.strokes[0].end, {1000.0, 2039.987}, tolerance, "first stroke end");
  EXPECT_NEAR(t.strokes[0].end.y, 2000.0 + 0.66645 * 60.0, 1e-9);
  // "B" starts at its origin, one advance of "A" (1.0 x 60) further on.
  ExpectNear(t.strokes[5].start, {1060.0, 2000.0}, 1e-9, "B start");
  // Layout box: the strokes widened by half the stroke width.
  EXPECT_NEAR(t.box.min.x, 995.0, 1e-9);
  EXPECT_NEAR(t.box.min.y, 1995.0, 1e-9);
  EXPECT_NEAR(t.box.max.x, 1060.0 + 4.0 * 10.0 + 5.0, tolerance);
  EXPECT_NEAR(t.boxOffset.x, 5.0, 1e-9);
  EXPECT_EQ(t.bounds.min.x, t.box.min.x);
}

TEST_F(TextLayoutTest, ByteWithoutGlyphEndsTheLayoutButTheStringIsKept) {
  const Text plain = Made("R1");
  struct Case {
    const char* text;
    std::size_t strokes;
  } cases[] = {
      {"R1\xe4\xb8\xad", plain.strokes.size()},  // a GBK character after "R1"
      {"R1\tX", plain.strokes.size()},
      {"\xe4\xb8\xad" "R1", 0u},
      {"", 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text t = Made(c.text);
    EXPECT_EQ(t.strokes.size(), c.strokes);
    EXPECT_EQ(t.GetText(), c.text);
    EXPECT_EQ(t.LayOutStrokes(), c.strokes ? 1 : 0);
    // An empty text has no box; one that draws nothing has its
    // characters' box, so that it can still be picked.
    if (c.strokes == 0) {
      EXPECT_EQ(t.box.max.x == 0.0, c.text[0] == '\0');
      EXPECT_EQ(t.bounds.max.y == 0.0, c.text[0] == '\0');
    }
  }
  // The whole string survives the binary record.
  Text read;
  read.FromBytes(Made("R1\xe4\xb8\xad").ToBytes());
  EXPECT_EQ(read.GetText(), "R1\xe4\xb8\xad");
}

TEST_F(TextLayoutTest, AdvanceOfAnIDependsOnTheFont) {
  struct Case {
    int font;
    double advance;
  } cases[] = {{1, 0.83306}, {2, 0.2095}, {3, 0.52}, {0, 0.83306}, {7, 0.83306}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    const Text one = Made("I", {0.0, 0.0}, 100.0, c.font);
    const Text two = Made("II", {0.0, 0.0}, 100.0, c.font);
    ASSERT_EQ(two.strokes.size(), 2 * one.strokes.size());
    EXPECT_NEAR(two.strokes[one.strokes.size()].start.x - one.strokes[0].start.x, c.advance * 100.0, 0.01);
  }
}

TEST_F(TextLayoutTest, SpacesGiveZeroLengthStrokesAndWidenTheBoxOfOtherStrokesOnlyToTheirOrigin) {
  const Text space = Made(" ");
  ASSERT_EQ(space.strokes.size(), 1u);
  EXPECT_EQ(space.strokes[0].start.x, space.strokes[0].end.x);
  // Alone, spaces draw nothing: the text stands as the box of its character.
  EXPECT_NEAR(space.box.min.x, 995.0, 1e-9);
  EXPECT_NEAR(space.box.max.x, 1065.0, 1e-9);
  const Text trailing = Made("A  ");
  EXPECT_NEAR(trailing.box.max.x, 1000.0 + 2.0 * 60.0 + 5.0, 1e-9);  // origin of the last space
  // "O" and "0" share a glyph in DEFAULT; "o" does not.
  EXPECT_EQ(Made("O").bounds.max.x, Made("0").bounds.max.x);
  EXPECT_EQ(Made("O").strokes.size(), Made("0").strokes.size());
  EXPECT_NE(Made("O").bounds.max.y, Made("o").bounds.max.y);
}

TEST_F(TextLayoutTest, RotationIsFoldedIntoZeroTo360) {
  const Text upright = Made("AB");
  struct Case {
    double given;
    double stored;
    double turn;
  } cases[] = {{450.0, 90.0, 90.0}, {-90.0, 270.0, 270.0}, {360.0, 360.0, 0.0}, {0.0, 0.0, 0.0}};
  Geometry g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const Text t = Made("AB", {1000.0, 2000.0}, 60.0, 1, c.given);
    EXPECT_NEAR(t.record.rotation, c.stored, 1e-9);
    ASSERT_EQ(t.strokes.size(), upright.strokes.size());
    for (std::size_t i = 0; i < t.strokes.size(); ++i) {
      ExpectNear(t.strokes[i].end, g.RotatePoints(upright.strokes[i].end, c.turn, {1000.0, 2000.0}), 1e-6,
                 "stroke end");
    }
  }
}

TEST_F(TextLayoutTest, MirrorComesBeforeRotation) {
  const Point at{1000.0, 2000.0};
  const Text upright = Made("R1", at);
  const Text t = Made("R1", at, 60.0, 1, 90.0, 1);
  Geometry g;
  ASSERT_EQ(t.strokes.size(), upright.strokes.size());
  for (std::size_t i = 0; i < t.strokes.size(); ++i) {
    const Point expected = g.RotatePoints(g.MirrorPointX(upright.strokes[i].start, at), 90.0, at);
    ExpectNear(t.strokes[i].start, expected, 1e-6, "stroke start");
  }
  EXPECT_EQ(t.record.mirror, 1);
  EXPECT_NEAR(t.record.rotation, 90.0, 1e-9);
  // The mirrored text reads leftwards: every stroke lies below the anchor
  // after the quarter turn, and the box is the mirror image of the layout box.
  for (const StrokeSegment& s : t.strokes) EXPECT_LE(s.start.y, at.y + 1e-6);
  EXPECT_NEAR(t.box.max.x, at.x + upright.boxOffset.x, 1e-9);
  EXPECT_NEAR(t.box.min.x, at.x + upright.boxOffset.x - upright.box.size.x, 1e-9);
}

}  // namespace
}  // namespace drelk::test
