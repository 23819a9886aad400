#pragma once

#include <string>

#include "core/point.h"

namespace drelk {

// Makes the point the user's drawing origin when it lies in board space
// (0..99999 mil); otherwise says so and keeps the old origin. 1 when set.
int SetDrawingOriginChecked(const Point& point);

// The text of the measure box for the two points: lengths in both units and
// the angle of p1 -> p2.
std::string MeasureText(const Point& p1, const Point& p2);

}  // namespace drelk
