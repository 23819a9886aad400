/*
 * Guards the global drawing origin with a range check and builds the text for a measured pair of
 * points; the two functions share no state.
 */
#include "interaction/drawing_origin.h"

#include <cmath>

#include "core/geometry.h"
#include "core/length_text.h"
#include "core/view_transform.h"
#include "platform/modal_questions.h"
#include "platform/number_text.h"

namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;

// A length in the current unit, then in the other one in brackets.
std::string BothUnits(double mils) { return FormatLengthText(mils) + " (" + FormatLengthText(mils, 4, true) + ")"; }
}  // namespace

int SetDrawingOriginChecked(const Point& point) {
  // The tolerance widens the range by 1e-7 at both ends, so a point on the border that rounding
  // has moved slightly outside is still accepted.
  if (point.x < -kTolerance || point.y < -kTolerance || point.x - kBoardSpaceExtent > kTolerance ||
      point.y - kBoardSpaceExtent > kTolerance) {
    ShowMessage("设置原点坐标超出页面！！！", "提示", kMbOk | kMbIconStop);
    return 0;
  }
  gDrawingOrigin = point;
  return 1;
}

std::string MeasureText(const Point& p1, const Point& p2) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const Geometry geometry;
  const double angle = geometry.RadToDeg(geometry.VectorAngle(p1.x, p1.y, p2.x, p2.y));
  // X and Y are shown without sign, so the direction is told by the angle alone. From (300,400) to
  // (0,0) the lengths are 500, 300 and 400, the same as the other way round.
  return "总长度：" + BothUnits(length) + "\r\nX长度：" + BothUnits(std::fabs(dx)) + "\r\nY长度：" +
         BothUnits(std::fabs(dy)) + "\r\n角度：" + FormatDouble13(angle) + "度";
}

}  // namespace drelk
