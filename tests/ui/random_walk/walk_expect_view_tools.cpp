// What the tools that only point must do, from the person's clicks, the
// board left as it was: 设置原点 puts the origin on its click, 测量 tells the
// distance and direction between its two clicks, 区域缩放 shows the frame of its two clicks
// in the middle of the view, filling it when spanned downwards.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

constexpr double kMilPerMm = 1.0 / 0.0254;

// The length after `label` in a message ("总长度：12.5mil (0.3175mm)"), in mil.
std::optional<double> LengthAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return std::nullopt;
  const char* from = text.c_str() + at + label.size();
  char* end = nullptr;
  const double number = std::strtod(from, &end);
  if (end == from) return std::nullopt;
  const std::string unit(end, std::min<std::size_t>(3, std::strlen(end)));
  if (unit.rfind("mil", 0) == 0) return number;
  if (unit.rfind("mm", 0) == 0) return number * kMilPerMm;
  return std::nullopt;
}

// The angle a measure tells is the direction from its first click to its
// second, counterclockwise from +x and under a whole turn; each click may lie
// off its point by the slack, which turns the direction the more the closer
// the clicks lie (too close, any angle may come).
bool AngleOff(const std::string& text, const Point& from, const Point& to, double slack) {
  const std::size_t at = text.find("角度：");
  if (at == std::string::npos) return true;
  const char* start = text.c_str() + at + std::strlen("角度：");
  char* end = nullptr;
  const double told = std::strtod(start, &end);
  if (end == start || std::string(end).rfind("度", 0) != 0 || told < 0 || told >= 360) return true;
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  const double reach = slack * std::sqrt(2.0);
  if (length <= 2 * reach) return false;
  double want = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
  if (want < 0) want += 360;
  const double by = std::asin(std::min(1.0, reach / length)) * 180 / std::numbers::pi + 1e-6;
  const double apart = std::fabs(told - want);
  return std::min(apart, 360 - apart) > by;
}

std::string MilToFourPlaces(const Point& p) {
  char text[64];
  std::snprintf(text, sizeof text, "X%.4f Y%.4f mil", p.x, p.y);
  return text;
}

// 区域缩放 framed its clicks' cursor points and shows the frame: its centre
// on the view's centre, and, spanned downwards, the frame filling the view,
// within a pixel. Where the view reaches an edge of the board space the
// view stops there (the space is kept in view), and that axis is let be.
// A frame of no width or no height zooms nowhere: the view stays as it was.
std::string FrameNotShown(const std::vector<Point>& clicks, double reach, const std::pair<Point, double>& lastView) {
  const std::array<Point, 2>& frame = gBoard.rubberBand;
  for (std::size_t i = 0; i < 2; ++i)
    if (std::fabs(frame[i].x - clicks[i].x) > reach || std::fabs(frame[i].y - clicks[i].y) > reach)
      return "the frame's corner " + MilToFourPlaces(frame[i]) + " is not that of the click " + MilToFourPlaces(clicks[i]);
  if (std::fabs(frame[1].x - frame[0].x) <= 1e-7 || std::fabs(frame[1].y - frame[0].y) <= 1e-7) {
    if (gViewOrigin.x == lastView.first.x && gViewOrigin.y == lastView.first.y && gViewZoom == lastView.second)
      return "";
    return "a frame of no width or height moved the view";
  }
  const double pixel = 1000.0 / gViewPixelsPerInch / gViewZoom;
  const Bounds seen = GetVisibleBoardRect();
  const Point spaceMin{std::min(0.0, gFittedContentBox.min.x), std::min(0.0, gFittedContentBox.min.y)};
  const Point spaceMax{std::max(kBoardSpaceExtent, gFittedContentBox.max.x),
                       std::max(kBoardSpaceExtent, gFittedContentBox.max.y)};
  const bool free[2] = {seen.min.x > spaceMin.x + pixel && seen.max.x < spaceMax.x - pixel,
                        seen.min.y > spaceMin.y + pixel && seen.max.y < spaceMax.y - pixel};
  const double centre[2] = {(frame[0].x + frame[1].x) / 2, (frame[0].y + frame[1].y) / 2};
  const double shown[2] = {(seen.min.x + seen.max.x) / 2, (seen.min.y + seen.max.y) / 2};
  const double span[2] = {std::fabs(frame[1].x - frame[0].x), std::fabs(frame[1].y - frame[0].y)};
  const double window[2] = {seen.max.x - seen.min.x, seen.max.y - seen.min.y};
  const char* axis[2] = {"X", "Y"};
  std::string why;
  for (int a = 0; a < 2 && why.empty(); ++a) {
    if (!free[a]) continue;
    if (std::fabs(centre[a] - shown[a]) > pixel)
      why = std::string("the frame's centre lies ") + std::to_string((centre[a] - shown[a]) / pixel) +
            " px off the view's centre on " + axis[a];
  }
  if (!why.empty() || frame[0].y < frame[1].y) return why;
  // Downwards, the frame fills the view along the side that fits first.
  const double fill = std::max(span[0] / window[0], span[1] / window[1]);
  if (std::fabs(fill - 1.0) * std::max(gViewClientWidth, gViewClientHeight) > 1.0)
    why = "the frame fills " + std::to_string(fill) + " of the view, not all of it";
  return why;
}

}  // namespace

void RandomWalkTest::ExpectPointingTool(const std::string& tool, const std::vector<std::string>& before,
                                        const std::vector<Point>& clicks, int snaps,
                                        const std::pair<Point, double>& lastView) {
  if (!BoardShown() || model_.stepFault || clicks.empty()) return;
  ExpectLines(before, tool);
  if (model_.stepFault) return;
  // A click's point lies on the cursor step nearest it, or within the snap
  // distance of that.
  const double reach = gSettings.cursor.step / 2 + (snaps > 0 ? gSettings.snap.distance : 0.0) + 1e-3;
  std::string why;
  if (tool == "&R.设置原点") {
    if (std::fabs(gDrawingOrigin.x - clicks[0].x) > reach || std::fabs(gDrawingOrigin.y - clicks[0].y) > reach)
      why = "the origin is at " + MilToFourPlaces(gDrawingOrigin) + ", not at the click " + MilToFourPlaces(clicks[0]);
  } else if (tool == "测量" && clicks.size() == 2) {
    std::vector<std::string> told;
    for (const auto& [caption, text] : walkQuestions_.PartTold())
      if (caption == "测量") told.push_back(text);
    const double dx = std::fabs(clicks[1].x - clicks[0].x);
    const double dy = std::fabs(clicks[1].y - clicks[0].y);
    // Each point may be off its click by the reach on each axis; a length
    // is told to a few decimals.
    const double slack = 2 * reach + 0.01;
    const auto off = [&](const std::string& label, double want, double by) {
      const std::optional<double> shown = LengthAfter(told.front(), label);
      return !shown || std::fabs(*shown - want) > by;
    };
    if (told.size() != 1)
      why = std::to_string(told.size()) + " measures told for two clicks";
    else if (off("总长度：", std::hypot(dx, dy), slack * std::sqrt(2.0)) || off("X长度：", dx, slack) ||
             off("Y长度：", dy, slack) || AngleOff(told.front(), clicks[0], clicks[1], slack))
      why = "it told \"" + told.front() + "\" for clicks at " + MilToFourPlaces(clicks[0]) + " and " + MilToFourPlaces(clicks[1]);
  } else if (tool == "&A.区域缩放" && clicks.size() == 2) {
    why = FrameNotShown(clicks, reach, lastView);
  }
  if (why.empty()) return;
  model_.stepFault = Fault{"k", "tool", tool + " did not do what its clicks ask: " + why + "\n", tool};
}

}  // namespace drelk::testing_support
