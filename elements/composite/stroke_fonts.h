#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/point.h"
#include "elements/composite/stroke_glyph.h"

namespace drelk {

// Font numbers of a text record; any other value means the DEFAULT font.
enum FontKind : std::int32_t {
  kFontKindDefault = 1,
  kFontKindSansSerif = 2,
  kFontKindSerif = 3,
};

// One character of a font table and its glyph data (see StrokeGlyph).
struct StrokeFontEntry {
  char character;
  std::span<const double> glyph;
};

// A built-in font: its characters in lookup order. Characters may share data.
struct StrokeFont {
  std::span<const StrokeFontEntry> entries;
};

extern const StrokeFont StrokeFontDefault;
extern const StrokeFont StrokeFontSansSerif;
extern const StrokeFont StrokeFontSerif;

// The table a text record's font kind lays out with.
const StrokeFont& StrokeFontOfKind(std::int32_t fontKind);

// Replaces glyph by an empty array, then looks text up in the table: only a
// text of exactly one byte equal to a table character matches. On a match
// glyph becomes a copy of that character's glyph. 1 found, 0 none.
int LookUpStrokeGlyph(const StrokeFont& font, std::string_view text, StrokeGlyph& glyph);
int LookUpStrokeGlyph(std::int32_t fontKind, std::string_view text, StrokeGlyph& glyph);

// A laid-out stroke in board coordinates.
struct LaidOutStroke {
  Point start;
  Point end;
};

// Stroke text laid out at its position, before mirror and rotation.
struct StrokeLayout {
  std::vector<LaidOutStroke> strokes;
  Bounds box;       // StrokeBox of the strokes
  Point boxOffset;  // position - box.min
};

// Box of strokes drawn with a pen of the given width: the extreme stroke ends
// widened by half the width; all zero when there are no strokes.
Bounds StrokeBox(std::span<const LaidOutStroke> strokes, double strokeWidth);

// Lays text out byte by byte from position, every glyph coordinate scaled by
// height. The layout ends at the first byte without a glyph (tabs, every byte
// of 128 or more), the rest of the text is left out. UTF-8 and GBK agree on
// the ASCII bytes and both give every other character a lead byte of 128 or
// more, so the result is the same for either encoding of a text.
StrokeLayout LayOutStrokeText(std::string_view text, Point position, double height,
                              std::int32_t fontKind, double strokeWidth);

// Whether every byte of the text has a glyph in the font, so that the layout
// draws it whole: Chinese characters and every other character beyond ASCII
// have none.
bool StrokeFontDrawsWholeText(std::string_view text, std::int32_t fontKind);
// Said where such a text is typed.
inline constexpr const char* kUndrawnCharactersNote =
    "注意：字符只能画出字母、数字和符号，汉字等其他字符以及它后面的字符都不会画出。";

}  // namespace drelk
