// What the tools that only point must do, from the person's clicks, the
// board left as it was: 设置原点 puts the origin on its click, 测量 tells the
// distance between its two clicks, 区域缩放 shows the frame of its two clicks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings_record.h"
#include "core/view_transform.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_print_lines.h"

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

std::string Mil(const Point& p) {
  char text[64];
  std::snprintf(text, sizeof text, "X%.4f Y%.4f mil", p.x, p.y);
  return text;
}

}  // namespace

void RandomWalkTest::ExpectPointingTool(const std::string& tool, const std::vector<std::string>& before,
                                        const std::vector<Point>& clicks, int snaps) {
  if (!BoardShown() || model_.stepFault || clicks.empty()) return;
  ExpectLines(before, tool);
  if (model_.stepFault) return;
  // A click's point lies on the cursor step nearest it, or within the snap
  // distance of that.
  const double reach = gSettings.cursor.step / 2 + (snaps > 0 ? gSettings.snap.distance : 0.0) + 1e-3;
  std::string why;
  if (tool == "&R.设置原点") {
    if (std::fabs(gDrawingOrigin.x - clicks[0].x) > reach || std::fabs(gDrawingOrigin.y - clicks[0].y) > reach)
      why = "the origin is at " + Mil(gDrawingOrigin) + ", not at the click " + Mil(clicks[0]);
  } else if (tool == "测量" && clicks.size() == 2) {
    std::vector<std::string> told;
    for (const auto& [caption, text] : walkQuestions_.told)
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
             off("Y长度：", dy, slack))
      why = "it told \"" + told.front() + "\" for clicks at " + Mil(clicks[0]) + " and " + Mil(clicks[1]);
  } else if (tool == "&A.区域缩放" && clicks.size() == 2) {
    // The frame is shown: both its corners lie in the board area.
    for (const Point& corner : clicks) {
      const PixelPoint at = ViewPointToScreen(corner);
      if (at.x < -2 || at.y < -2 || at.x > gViewClientWidth + 2 || at.y > gViewClientHeight + 2)
        why = "the corner " + Mil(corner) + " of the frame is shown at (" + std::to_string(at.x) + "," +
              std::to_string(at.y) + "), out of the board area";
    }
  }
  if (why.empty()) return;
  model_.stepFault = Fault{"k", "tool", tool + " did not do what its clicks ask: " + why + "\n", tool};
}

}  // namespace drelk::testing_support
