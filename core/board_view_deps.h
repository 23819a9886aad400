#pragma once

#include <string>
#include <vector>

// What the element base and the board's drawing take from the view transform,
// the layer table and the length-text helpers. They are defined with those
// modules; only the declarations the board needs are repeated here.
namespace drelk {

// Board mil to screen pixels: axis 1 x, axis 2 y, axis 3 a length.
int ViewBoardToScreen(double value, int axis);
// The layers to draw, first drawn first; the list is replaced.
void BuildLayerDrawOrder(std::vector<int>& list);
// The next name of a numbered series (R1 -> R2, A -> A1).
std::string NextSequentialName(const std::string& text, int form, int step);

}  // namespace drelk
