#include "core/cursor_snap.h"

#include <cmath>

#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {
namespace {
constexpr double kTolerance = 1e-7;
// In mil: far below what a pixel or a file value tells apart.
constexpr double kHalfTolerance = 1e-9;
// How far the held point lies from the board point its pixel reads as: at
// most half a pixel.
Point gHeldPointShift;
// The steps are counted from the held point's step point while a point is
// held: a drag by a half step and back rounds away from it both ways.
bool gHolding = false;
Point gHeldStepPoint;

Point StepPointNear(const Point& p, const Point& from) {
  const double step = gSettings.cursor.step;
  return Point{RoundToCursorStep(p.x - from.x, step) + from.x, RoundToCursorStep(p.y - from.y, step) + from.y};
}
}  // namespace

void HoldPointUnderPointer(const Point& held) {
  const PixelPoint pixel = ViewPointToScreen(held);
  gHeldPointShift = Point{held.x - ViewScreenToBoard(pixel.x, 1), held.y - ViewScreenToBoard(pixel.y, 2)};
  gHeldStepPoint = StepPointNear(held, gDrawingOrigin);
  gHolding = true;
}

void ReleaseHeldPoint() {
  gHeldPointShift = Point{};
  gHolding = false;
}

double RoundToCursorStep(double v, double step) {
  if (!(step > kTolerance) || !std::isfinite(step)) return v;
  const double quotient = v / step;
  double whole = std::trunc(quotient);
  // A half read from pixels far out on the board carries the rounding of
  // board coordinates near 100,000 mil (some 1e-11): it is a half all the
  // same, rounded away from zero both ways.
  if (std::fabs(quotient - whole) + kHalfTolerance / step >= 0.5) whole += quotient < 0 ? -1.0 : 1.0;
  return whole * step;
}

double ClampToBoardExtent(double v) {
  if (v < -kTolerance) return 0.0;
  if (v - kBoardSpaceExtent > kTolerance) return kBoardSpaceExtent;
  return v;
}

Point CursorGridPointAt(const PixelPoint& pointer) {
  const Point board{ViewScreenToBoard(pointer.x, 1) + gHeldPointShift.x,
                    ViewScreenToBoard(pointer.y, 2) + gHeldPointShift.y};
  const Point p = StepPointNear(board, gHolding ? gHeldStepPoint : gDrawingOrigin);
  return Point{ClampToBoardExtent(p.x), ClampToBoardExtent(p.y)};
}

int MoveCursorTo(const Point& p) {
  CursorSettings& cursor = gSettings.cursor;
  if (std::fabs(p.x - cursor.position.x) > kTolerance || std::fabs(p.y - cursor.position.y) > kTolerance) {
    cursor.position = p;
    cursor.moved = 1;
    return 1;
  }
  cursor.moved = 0;
  return 0;
}

}  // namespace drelk
