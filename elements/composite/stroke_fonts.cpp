/*
 * Turns text into strokes on the board by looking each byte up in a font table and scaling its
 * glyph. The layout and the whole-text check use the same font choice and lookup, so they agree on
 * which bytes can be drawn. Only the tables are shared; each call builds its own glyph and result.
 */
#include "elements/composite/stroke_fonts.h"

#include <algorithm>
#include <cmath>

namespace drelk {

const StrokeFont& StrokeFontOfKind(std::int32_t fontKind) {
  switch (fontKind) {
    case kFontKindSansSerif:
      return StrokeFontSansSerif;
    case kFontKindSerif:
      return StrokeFontSerif;
    default:
      return StrokeFontDefault;
  }
}

int LookUpStrokeGlyph(const StrokeFont& font, std::string_view text, StrokeGlyph& glyph) {
  glyph.clear();
  // The first matching entry wins if a character is listed twice.
  for (const StrokeFontEntry& entry : font.entries) {
    if (text.size() == 1 && text[0] == entry.character) {
      glyph.assign(entry.glyph.begin(), entry.glyph.end());
      return 1;
    }
  }
  return 0;
}

int LookUpStrokeGlyph(std::int32_t fontKind, std::string_view text, StrokeGlyph& glyph) {
  return LookUpStrokeGlyph(StrokeFontOfKind(fontKind), text, glyph);
}

Bounds StrokeBox(std::span<const LaidOutStroke> strokes, double strokeWidth) {
  Bounds box;
  if (strokes.empty()) return box;
  double minX = strokes.front().start.x;
  double maxX = minX;
  double minY = strokes.front().start.y;
  double maxY = minY;
  for (const LaidOutStroke& s : strokes) {
    minX = std::min({minX, s.start.x, s.end.x});
    maxX = std::max({maxX, s.start.x, s.end.x});
    minY = std::min({minY, s.start.y, s.end.y});
    maxY = std::max({maxY, s.start.y, s.end.y});
  }
  // The pen reaches half its width beyond the stroke ends: ends at 0 and 100 with width 10 give
  // -5..105, a size of 110.
  const double half = strokeWidth / 2.0;
  box.min = {minX - half, minY - half};
  box.max = {maxX + half, maxY + half};
  box.size = {std::abs(box.max.x - box.min.x), std::abs(box.max.y - box.min.y)};
  return box;
}

StrokeLayout LayOutStrokeText(std::string_view text, Point position, double height,
                              std::int32_t fontKind, double strokeWidth) {
  StrokeLayout layout;
  const StrokeFont& font = StrokeFontOfKind(fontKind);
  StrokeGlyph glyph;
  Point pen = position;
  double advanceSum = 0.0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!LookUpStrokeGlyph(font, text.substr(i, 1), glyph)) break;
    pen.x = position.x + advanceSum;
    // Added after pen.x is set, so it moves only the next character: at height 50, advances of 0.8
    // and 0.6 put the second character at +40 and the third at +70. Every table glyph must hold at
    // least this element.
    advanceSum += glyph[0] * height;
    const int strokes = StrokeCountOfGlyphLength(glyph.size());
    for (int k = 0; k < strokes; ++k) {
      // Skips the advance: a glyph of 9 values has 2 strokes, starting at elements 1 and 5.
      const double* v = &glyph[1 + 4 * static_cast<std::size_t>(k)];
      layout.strokes.push_back({{pen.x + v[0] * height, pen.y + v[1] * height},
                                {pen.x + v[2] * height, pen.y + v[3] * height}});
    }
  }
  layout.box = StrokeBox(layout.strokes, strokeWidth);
  // Without strokes the box is all zero, so the offset equals position itself.
  layout.boxOffset = {position.x - layout.box.min.x, position.y - layout.box.min.y};
  return layout;
}

bool StrokeFontDrawsWholeText(std::string_view text, std::int32_t fontKind) {
  const StrokeFont& font = StrokeFontOfKind(fontKind);
  StrokeGlyph glyph;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!LookUpStrokeGlyph(font, text.substr(i, 1), glyph)) return false;
  }
  return true;
}

}  // namespace drelk
