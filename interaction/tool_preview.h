#pragma once
// Drawing and snapping helpers the placing tools share: previews go on the
// output canvas only, which every move restores from the composed picture.

#include <vector>

#include "core/element.h"
#include "core/point.h"

namespace drelk {

// The round outline glyph of a line width at a board point, in the current
// layer's colour.
void DrawWidthGlyph(double widthMils, const Point& at);
// The cursor cross (with the snap marker) at a board point, shown at once.
void DrawToolCursor(const Point& at);
// A one-pixel opaque white line between two board points.
void DrawWhiteGuideLine(const Point& from, const Point& to);
// The outline of a round-ended band of a line width between two board points,
// in the current layer's colour.
void DrawRoundBandOutline(const Point& from, const Point& to, double widthMils);

// Asks each element for a hot point near `point` within the snap distance and
// moves `point` to the nearest answer. With endsFirst, end points win over
// points on lines; otherwise every answer counts alike. Sets the snap flag and
// label of the settings; 1 and the answer in `chosen` when one was taken.
int SnapToOwnElements(const std::vector<Element*>& elements, Point& point, bool endsFirst,
                      SnapHit* chosen = nullptr);

// Hands copies of the elements to the board (each gets a new id there).
void HandToBoard(const std::vector<Element*>& elements);

}  // namespace drelk
