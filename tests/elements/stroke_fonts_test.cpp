/*
 * Checks the stroke font tables, the glyph look-up and the text layout built on them, from the
 * stored numbers up to placed strokes. A glyph is a flat row of numbers in fractions of the text
 * height: the advance first, then four per stroke, x and y of the start and of the end. The table
 * tests pin character sets, counts, sample rows and number grids; the look-up tests pin which
 * strings match and what is left behind on a miss. The layout tests then scale these rows by the
 * height, so a changed table value can fail tests in both groups.
 */
#include "elements/composite/stroke_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace drelk {
namespace {

// The 95 printable ASCII characters, each once: 62 letters and digits, the space and 32 signs. The
// order does not matter, as the comparison sorts both sides.
const std::string kAllCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
    "~!@#$%^&*()_+|\\=-`[];',./{}:\"<>?";

struct FontCase {
  const char* name;
  const StrokeFont* font;
  // Number of distinct glyph arrays, not of characters: 94 where "O" and "0" share one, 93 where
  // "I", "l" and "|" do, 95 where nothing is shared.
  std::size_t glyphs;
  // Strokes summed over the distinct glyphs, so a shared glyph counts once.
  int strokes;
};

const FontCase kFonts[] = {
    {"DEFAULT", &StrokeFontDefault, 94, 477},
    {"SANSSERIF", &StrokeFontSansSerif, 93, 889},
    {"SERIF", &StrokeFontSerif, 95, 1558},
};

// Returns a value, so it can only use EXPECT: gtest's ASSERT macros need a void function. After a
// miss the test goes on with an empty glyph, so indexing the result relies on the character being
// in the font.
StrokeGlyph Glyph(const StrokeFont& font, const std::string& text) {
  StrokeGlyph glyph;
  EXPECT_EQ(LookUpStrokeGlyph(font, text, glyph), 1) << text;
  return glyph;
}

// Takes the length of the whole row, advance included: 21 numbers are 1 + 5 * 4, so 5 strokes.
int Strokes(const StrokeGlyph& glyph) { return StrokeCountOfGlyphLength(glyph.size()); }

TEST(StrokeFontTables, HoldTheSameCharactersWithTheirGlyphAndStrokeCounts) {
  for (const FontCase& c : kFonts) {
    SCOPED_TRACE(c.name);
    std::string characters;
    std::set<const double*> glyphs;
    int strokes = 0;
    for (const StrokeFontEntry& e : c.font->entries) {
      characters += e.character;
      // The size is unsigned, so an empty glyph wraps to the largest value, whose remainder by 4
      // is 3, and fails here too.
      ASSERT_EQ((e.glyph.size() - 1) % 4, 0u) << e.character;
      // At least one stroke is required, even for the space, which holds one of no length.
      ASSERT_GE(e.glyph.size(), 5u) << e.character;
      // The set is keyed by the address of the numbers; insert reports true only for the first
      // character using an array, which keeps shared strokes from being added twice.
      if (glyphs.insert(e.glyph.data()).second) strokes += StrokeCountOfGlyphLength(e.glyph.size());
    }
    // Sorted, the two strings are equal only if no character is missing, extra or listed twice.
    std::string sorted = characters;
    std::string expected = kAllCharacters;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(glyphs.size(), c.glyphs);
    EXPECT_EQ(strokes, c.strokes);
  }
}

TEST(StrokeFontTables, DefaultListsTheCharactersInItsOwnOrder) {
  std::string characters;
  for (const StrokeFontEntry& e : StrokeFontDefault.entries) characters += e.character;
  // The zero stands right after "O" and the space right before "1", so this order is neither that
  // of ASCII nor that of kAllCharacters.
  EXPECT_EQ(characters,
            "ABCDEFGHIJKLMNO0PQRSTUVWXYZ 123456789abcdefghijklmnopqrstuvwxyz"
            "~!@#$%^&*()_+|\\=-`[];',./{}:\"<>?");
}

TEST(StrokeFontTables, DefaultValuesLieOnSixthsOfTheHeight) {
  for (const StrokeFontEntry& e : StrokeFontDefault.entries) {
    for (std::size_t i = 0; i < e.glyph.size(); ++i) {
      const double v = e.glyph[i];
      if (e.character == 'i' && v == 0.98995) continue;  // the dot of "i" ends at 5.94 sixths
      // The tolerance admits the table's own rounding: 0.66645 is 0.0002 short of four sixths. The
      // advance at index 0 is held to the same grid.
      EXPECT_LE(std::abs(v - std::round(v * 6.0) / 6.0), 0.0005) << e.character << " #" << i;
    }
    EXPECT_GE(e.glyph[0], 0.3333) << e.character;
    EXPECT_LE(e.glyph[0], 1.0) << e.character;
  }
  // The last number is the end y of the last stroke. Pinning it here keeps the exception in the
  // loop tied to a value that really occurs.
  EXPECT_EQ(Glyph(StrokeFontDefault, "i").back(), 0.98995);
}

TEST(StrokeFontTables, DefaultGlyphsAsDrawn) {
  // "A": 0,0 0,4 2,6 4,4 4,0 / 0,3 4,3 in sixths.
  EXPECT_EQ(Glyph(StrokeFontDefault, "A"),
            (StrokeGlyph{1.0, 0, 0, 0, 0.66645, 0, 0.66645, 0.3333, 1.0, 0.3333, 1.0, 0.66645,
                         0.66645, 0.66645, 0.66645, 0.66645, 0, 0, 0.49995, 0.66645, 0.49995}));
  // Five sixths is stored as 0.83306 here and as 0.8331 for the double quote below; both are
  // compared exactly, so neither may be rounded to match the other.
  EXPECT_EQ(Glyph(StrokeFontDefault, "I")[0], 0.83306);
  EXPECT_EQ(Glyph(StrokeFontDefault, " "), (StrokeGlyph{1.0, 0, 0, 0, 0}));
  // One stroke of no length, as for the space, but with an advance of its own.
  EXPECT_EQ(Glyph(StrokeFontDefault, "\""), (StrokeGlyph{0.8331, 0, 0, 0, 0}));
  EXPECT_EQ(Glyph(StrokeFontDefault, "O"), Glyph(StrokeFontDefault, "0"));
  EXPECT_NE(Glyph(StrokeFontDefault, "o"), Glyph(StrokeFontDefault, "O"));
  EXPECT_EQ(Strokes(Glyph(StrokeFontDefault, "O")), 8);
  EXPECT_EQ(Strokes(Glyph(StrokeFontDefault, "&")), 17);
}

TEST(StrokeFontTables, SansSerifRowsAndShape) {
  const StrokeFont& f = StrokeFontSansSerif;
  EXPECT_EQ(Glyph(f, "A"), (StrokeGlyph{0.995, 0, 0, 0.3808, 0.9998, 0.3808, 0.9998, 0.7617, 0,
                                        0.1428, 0.3332, 0.6189, 0.3332}));
  EXPECT_EQ(Glyph(f, "I"), (StrokeGlyph{0.2095, 0, 0, 0, 0.9998}));
  EXPECT_EQ(Glyph(f, "W"), (StrokeGlyph{1.1521, 0, 0.9998, 0.238, 0, 0.238, 0, 0.4761, 0.9998,
                                        0.4761, 0.9998, 0.7141, 0, 0.7141, 0, 0.9522, 0.9998}));
  // Four strokes form a diamond around (0.0476, 0.0476), one unit of the 1/21 grid from its centre
  // to each corner.
  EXPECT_EQ(Glyph(f, "."), (StrokeGlyph{0.3142, 0, 0.0476, 0.0476, 0, 0, 0.0476, 0.0476, 0.0952,
                                        0.0476, 0.0952, 0.0952, 0.0476, 0.0476, 0, 0.0952,
                                        0.0476}));
  EXPECT_EQ(Glyph(f, "~"), (StrokeGlyph{0.7331, 0, 0.7617, 0.238, 0.9045, 0.238, 0.9045, 0.4285,
                                        0.7617, 0.4285, 0.7617, 0.6189, 0.8569}));
  EXPECT_EQ(Glyph(f, " "), (StrokeGlyph{0.7856, 0, 0, 0, 0}));
  EXPECT_EQ(Glyph(f, "e")[0], 0.9284);
  EXPECT_EQ(Glyph(f, "h")[0], 0.8807);
  EXPECT_EQ(Glyph(f, "i")[0], 0.2714);
  // "I", "l" and "|" share one glyph.
  const StrokeFontEntry* shared[3] = {};
  // Compares addresses, not values: three equal copies would pass a comparison of glyphs but break
  // the sharing that brings 95 characters down to 93 glyphs.
  for (const StrokeFontEntry& e : f.entries) {
    if (e.character == 'I') shared[0] = &e;
    if (e.character == 'l') shared[1] = &e;
    if (e.character == '|') shared[2] = &e;
  }
  EXPECT_EQ(shared[0]->glyph.data(), shared[1]->glyph.data());
  EXPECT_EQ(shared[0]->glyph.data(), shared[2]->glyph.data());

  for (const char* one : {" ", "-", "/", "I"}) EXPECT_EQ(Strokes(Glyph(f, one)), 1) << one;
  EXPECT_EQ(Strokes(Glyph(f, "@")), 48);
  // The minimum starts above any advance in the table, while both y limits start on the baseline.
  double minAdvance = 9.0, maxAdvance = 0.0, minY = 0.0, maxY = 0.0;
  int most = 0;
  for (const StrokeFontEntry& e : f.entries) {
    minAdvance = std::min(minAdvance, e.glyph[0]);
    maxAdvance = std::max(maxAdvance, e.glyph[0]);
    most = std::max(most, StrokeCountOfGlyphLength(e.glyph.size()));
    // Coordinates on the 1/21 grid, four decimals.
    for (std::size_t i = 1; i < e.glyph.size(); ++i) {
      // Index 0 is left out because advances do not keep to the grid: 0.995 is 20.895 units.
      const double v = e.glyph[i];
      // The bound is tight: 25 units are 1.19048, stored as 1.1902, which is already 0.00028 off.
      EXPECT_LE(std::abs(v - std::round(v * 21.0) / 21.0), 0.0003) << e.character << " #" << i;
      EXPECT_NEAR(v * 1e4, std::round(v * 1e4), 1e-6) << e.character << " #" << i;
      // With the advance at index 0, odd indices are x and even ones y.
      if (i % 2 == 0) {
        minY = std::min(minY, v);
        maxY = std::max(maxY, v);
      }
    }
  }
  EXPECT_EQ(minAdvance, 0.2095);
  EXPECT_EQ(maxAdvance, 1.3616);
  EXPECT_EQ(most, 48);
  // Descenders go 7 units below the baseline, brackets 25 above it.
  EXPECT_EQ(minY, -0.3332);
  EXPECT_EQ(maxY, 1.1902);
}

TEST(StrokeFontTables, SerifRowsAndShape) {
  const StrokeFont& f = StrokeFontSerif;
  // Six strokes: two feet, the crossbar, two lines for the thick right leg and one for the thin
  // left leg.
  EXPECT_EQ(Glyph(f, "A"), (StrokeGlyph{0.99, 0, 0, 0.29, 0, 0.57, 0, 0.86, 0, 0.19, 0.28, 0.62,
                                        0.28, 0.43, 0.85, 0.71, 0, 0.43, 1, 0.76, 0, 0.1, 0,
                                        0.43, 1}));
  EXPECT_EQ(Glyph(f, "I"),
            (StrokeGlyph{0.52, 0, 0, 0.34, 0, 0, 1, 0.34, 1, 0.19, 0, 0.19, 1, 0.15, 0, 0.15, 1}));
  EXPECT_EQ(Glyph(f, "."), (StrokeGlyph{0.3, 0, 0.05, 0.05, 0.1, 0, 0.05, 0.05, 0, 0.05, 0, 0.1,
                                        0.05, 0.05, 0.1, 0.1, 0.05}));
  // These four are compared by value only. The count of 95 distinct glyphs is taken within one
  // font, so it says nothing about storage shared between fonts.
  for (const char* same : {"~", "{", "}", " "}) {
    EXPECT_EQ(Glyph(f, same), Glyph(StrokeFontSansSerif, same)) << same;
  }
  EXPECT_NE(Glyph(f, "A"), Glyph(StrokeFontSansSerif, "A"));

  for (const char* one : {" ", "-", "_", "|"}) EXPECT_EQ(Strokes(Glyph(f, one)), 1) << one;
  EXPECT_EQ(Strokes(Glyph(f, "Q")), 54);
  double minAdvance = 9.0;
  int most = 0;
  char widest = 0;
  double maxAdvance = 0.0, minY = 0.0, maxX = 0.0;
  for (const StrokeFontEntry& e : f.entries) {
    minAdvance = std::min(minAdvance, e.glyph[0]);
    if (e.glyph[0] > maxAdvance) {
      maxAdvance = e.glyph[0];
      widest = e.character;
    }
    most = std::max(most, StrokeCountOfGlyphLength(e.glyph.size()));
    // The skip comes after the advance and stroke count were taken, so these four still count
    // there, but not in the check of decimals or in the limits of x and y.
    if (e.character == '~' || e.character == '{' || e.character == '}' || e.character == ' ') {
      continue;  // SANSSERIF glyphs, four decimals
    }
    // Two decimals.
    for (std::size_t i = 0; i < e.glyph.size(); ++i) {
      const double v = e.glyph[i];
      EXPECT_NEAR(v * 100.0, std::round(v * 100.0), 1e-9) << e.character << " #" << i;
      // Index 0 is even but holds the advance, hence the test for i > 0.
      if (i > 0 && i % 2 == 0) minY = std::min(minY, v);
      if (i % 2 == 1) maxX = std::max(maxX, v);
    }
  }
  EXPECT_EQ(minAdvance, 0.22);
  EXPECT_EQ(maxAdvance, 1.46);
  EXPECT_EQ(widest, 'm');
  EXPECT_EQ(most, 54);
  EXPECT_EQ(minY, -0.34);
  EXPECT_EQ(maxX, 1.38);
}

TEST(StrokeGlyphLookUp, MatchesExactlyOneByteAndHandsOutACopy) {
  // Filled beforehand, so that the look-up has to empty the glyph on a miss rather than just leave
  // it alone.
  StrokeGlyph glyph{7.0, 7.0};
  EXPECT_EQ(LookUpStrokeGlyph(StrokeFontDefault, "AB", glyph), 0);
  EXPECT_TRUE(glyph.empty());
  glyph = {7.0};
  EXPECT_EQ(LookUpStrokeGlyph(StrokeFontDefault, "", glyph), 0);
  EXPECT_TRUE(glyph.empty());
  for (const char* none : {"\t", "\x7f", "\x80", "\xB5", "\xFF"}) {
    for (const FontCase& c : kFonts) {
      EXPECT_EQ(LookUpStrokeGlyph(*c.font, none, glyph), 0) << c.name;
    }
  }
  // Built with a length of 1, since a "\0" literal would arrive as an empty string and repeat the
  // case above.
  EXPECT_EQ(LookUpStrokeGlyph(StrokeFontDefault, std::string(1, '\0'), glyph), 0);

  EXPECT_NE(Glyph(StrokeFontDefault, "a"), Glyph(StrokeFontDefault, "A"));
  glyph = Glyph(StrokeFontDefault, "A");
  // Writing to the returned glyph must not reach the font table, from which the next look-up reads
  // again.
  glyph[1] = 42.0;
  EXPECT_EQ(Glyph(StrokeFontDefault, "A")[1], 0.0);

  for (int kind : {0, 1, 4, 7, -1}) {
    // Addresses are compared, so the function has to hand out the table itself and not an equal
    // copy. Kinds other than 2 and 3 fall back to DEFAULT.
    EXPECT_EQ(&StrokeFontOfKind(kind), &StrokeFontDefault) << kind;
  }
  EXPECT_EQ(&StrokeFontOfKind(2), &StrokeFontSansSerif);
  EXPECT_EQ(&StrokeFontOfKind(3), &StrokeFontSerif);
  EXPECT_EQ(LookUpStrokeGlyph(3, "I", glyph), 1);
  EXPECT_EQ(glyph[0], 0.52);
}

TEST(StrokeTextLayout, PlacesEachGlyphAtTheSumOfTheAdvances) {
  const StrokeLayout layout = LayOutStrokeText("AB", {1000, 2000}, 60.0, 1, 0.0);
  // "A" has 5 strokes and "B" 10, so index 5 is the first stroke of "B". The advance of "A" is
  // 1.0, which puts that origin at 1000 + 1.0 * 60 = 1060.
  ASSERT_EQ(layout.strokes.size(), 15u);
  EXPECT_DOUBLE_EQ(layout.strokes[0].start.x, 1000.0);
  EXPECT_DOUBLE_EQ(layout.strokes[0].start.y, 2000.0);
  EXPECT_DOUBLE_EQ(layout.strokes[0].end.x, 1000.0);
  EXPECT_DOUBLE_EQ(layout.strokes[0].end.y, 2039.987);
  // "B" starts at its origin (1060, 2000) going up to the top of the capitals.
  EXPECT_DOUBLE_EQ(layout.strokes[5].start.x, 1060.0);
  EXPECT_DOUBLE_EQ(layout.strokes[5].start.y, 2000.0);
  EXPECT_DOUBLE_EQ(layout.strokes[5].end.y, 2060.0);
  EXPECT_DOUBLE_EQ(layout.box.min.x, 1000.0);
  EXPECT_DOUBLE_EQ(layout.box.max.x, 1060.0 + 0.66645 * 60.0);
  EXPECT_DOUBLE_EQ(layout.box.max.y, 2060.0);
  EXPECT_DOUBLE_EQ(layout.boxOffset.x, 0.0);
  EXPECT_DOUBLE_EQ(layout.boxOffset.y, 0.0);
}

TEST(StrokeTextLayout, AdvanceOfIDependsOnTheFont) {
  struct Case {
    int kind;
    double advance;
    // Also the index of the first stroke of "A", as strokes are stored in text order.
    std::size_t strokesOfI;
  } cases[] = {{1, 0.83306, 3}, {2, 0.2095, 1}, {3, 0.52, 4}};
  for (const Case& c : cases) {
    const StrokeLayout layout = LayOutStrokeText("IA", {10, 20}, 50.0, c.kind, 0.0);
    ASSERT_GT(layout.strokes.size(), c.strokesOfI) << c.kind;
    // The first stroke of "A" starts at its origin in all three fonts.
    EXPECT_DOUBLE_EQ(layout.strokes[c.strokesOfI].start.x, 10.0 + c.advance * 50.0) << c.kind;
    EXPECT_DOUBLE_EQ(layout.strokes[c.strokesOfI].start.y, 20.0) << c.kind;
  }
}

TEST(StrokeTextLayout, HeightScalesBothAxes) {
  const StrokeLayout layout = LayOutStrokeText("W", {0, 0}, 100.0, 2, 0.0);
  ASSERT_EQ(layout.strokes.size(), 4u);
  // The fourth stroke of "W" starts at x 0.7141, times 100 gives 71.41: x is scaled by the height
  // too, there being no separate width.
  EXPECT_DOUBLE_EQ(layout.strokes[3].start.x, 71.41);
  EXPECT_DOUBLE_EQ(layout.strokes[3].end.x, 95.22);
  EXPECT_DOUBLE_EQ(layout.strokes[3].end.y, 99.98);
}

TEST(StrokeTextLayout, EndsAtTheFirstByteWithoutAGlyph) {
  for (int kind : {1, 2, 3}) {
    const StrokeLayout r1 = LayOutStrokeText("R1", {5, 5}, 40.0, kind, 8.0);
    // "R1" then a GBK character, a tab, a byte of 128 and the UTF-8 form of a character.
    for (const char* text : {"R1\xB5\xE7", "R1\tAB", "R1\x80Z", "R1\xE7\x94\xB5"}) {
      const StrokeLayout layout = LayOutStrokeText(text, {5, 5}, 40.0, kind, 8.0);
      // The layout stops instead of skipping: the "AB" behind the tab and the "Z" behind the byte
      // of 128 add no strokes.
      ASSERT_EQ(layout.strokes.size(), r1.strokes.size()) << kind << " " << text;
      EXPECT_DOUBLE_EQ(layout.strokes.back().end.x, r1.strokes.back().end.x);
      EXPECT_DOUBLE_EQ(layout.box.max.x, r1.box.max.x);
    }
    for (const char* text : {"\xB5\xE7R1", "\tR1", "\xFF"}) {
      const StrokeLayout layout = LayOutStrokeText(text, {5, 5}, 40.0, kind, 8.0);
      EXPECT_TRUE(layout.strokes.empty()) << kind << " " << text;
      // With no stroke the box stays all zero; it is neither moved to (5, 5) nor grown by half the
      // stroke width of 8.
      EXPECT_EQ(layout.box.min.x, 0.0);
      EXPECT_EQ(layout.box.max.y, 0.0);
      EXPECT_EQ(layout.box.size.x, 0.0);
    }
  }
  EXPECT_TRUE(LayOutStrokeText("", {5, 5}, 40.0, 1, 8.0).strokes.empty());
}

TEST(StrokeTextLayout, UnknownFontKindsLayOutAsDefault) {
  const StrokeLayout reference = LayOutStrokeText("Kind 7?", {3, 4}, 30.0, 1, 2.0);
  for (int kind : {0, 7}) {
    const StrokeLayout layout = LayOutStrokeText("Kind 7?", {3, 4}, 30.0, kind, 2.0);
    ASSERT_EQ(layout.strokes.size(), reference.strokes.size()) << kind;
    for (std::size_t i = 0; i < layout.strokes.size(); ++i) {
      EXPECT_EQ(layout.strokes[i].start.x, reference.strokes[i].start.x);
      EXPECT_EQ(layout.strokes[i].end.y, reference.strokes[i].end.y);
    }
  }
  // Guards the comparison above: the text must give another stroke count in another font, or equal
  // counts would prove little.
  EXPECT_NE(LayOutStrokeText("Kind 7?", {3, 4}, 30.0, 2, 2.0).strokes.size(),
            reference.strokes.size());
}

TEST(StrokeTextLayout, SpacesWidenTheBoxOnlyToTheirOrigin) {
  const StrokeLayout space = LayOutStrokeText(" ", {100, 200}, 60.0, 1, 10.0);
  ASSERT_EQ(space.strokes.size(), 1u);
  // The box grows by half the stroke width, 5, on each side of the strokes. The space's stroke has
  // no length, so its advance of 60 does not show.
  EXPECT_DOUBLE_EQ(space.box.min.x, 95.0);
  EXPECT_DOUBLE_EQ(space.box.min.y, 195.0);
  EXPECT_DOUBLE_EQ(space.box.max.x, 105.0);
  EXPECT_DOUBLE_EQ(space.box.max.y, 205.0);
  // The offset is the position less the lower corner of the box: 100 - 95.
  EXPECT_DOUBLE_EQ(space.boxOffset.x, 5.0);
  EXPECT_DOUBLE_EQ(space.boxOffset.y, 5.0);

  // "A" advances 60, the first space 60 more: the last space sits at 220.
  const StrokeLayout trailing = LayOutStrokeText("A  ", {100, 200}, 60.0, 1, 10.0);
  EXPECT_DOUBLE_EQ(trailing.box.max.x, 225.0);
  EXPECT_DOUBLE_EQ(trailing.box.size.x, 130.0);
  EXPECT_DOUBLE_EQ(trailing.box.max.y, 265.0);
  // Same in SANSSERIF: 0.995 + 0.7856 of the height.
  const StrokeLayout sans = LayOutStrokeText("A  ", {100, 200}, 60.0, 2, 0.0);
  EXPECT_DOUBLE_EQ(sans.box.max.x, 100.0 + (0.995 + 0.7856) * 60.0);
}

TEST(StrokeTextLayout, DescendersReachBelowThePosition) {
  const StrokeLayout layout = LayOutStrokeText("g", {0, 0}, 60.0, 1, 0.0);
  EXPECT_DOUBLE_EQ(layout.box.min.y, -0.3333 * 60.0);
  // The lowest point of "g" is at -19.998, so the offset from the box corner up to the position is
  // positive.
  EXPECT_DOUBLE_EQ(layout.boxOffset.y, 0.3333 * 60.0);
}

}  // namespace
}  // namespace drelk
