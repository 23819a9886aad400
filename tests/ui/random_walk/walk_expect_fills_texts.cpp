// What the rectangle (fill) and text tools must place, from the person's
// clicks and what was typed in 字符设置: the fill tool one fill for each two
// clicks, its corners on the cursor steps of the clicks (or the points they
// snapped to), a pending corner stepped back by Esc or a right click; the
// text tool one text at its click with the string and sizes the default
// record holds after the dialog's answer; both on the current layer, and
// nothing else changes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/binary_record.h"
#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/snap_hit.h"
#include "core/view_transform.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

// The cursor steps nearest a board value on one axis, counted from the
// drawing origin and kept within the board space: both when the value lies
// half way between (the program rounds away from the origin, through noise
// in the last digits the walk cannot tell).
std::vector<double> StepsNear(double value, double origin, double step) {
  const auto kept = [](double v) { return std::clamp(v, 0.0, kBoardSpaceExtent); };
  if (!(step > 1e-7) || !std::isfinite(step)) return {kept(value)};
  const double q = (value - origin) / step;
  const double whole = std::floor(q);
  const double part = q - whole;
  std::vector<double> steps;
  if (part < 0.5 + 1e-6) steps.push_back(kept(whole * step + origin));
  if (part > 0.5 - 1e-6) steps.push_back(kept((whole + 1.0) * step + origin));
  return steps;
}

bool SameValue(const std::string& field, double mil) {
  char* end = nullptr;
  const long long value = std::strtoll(field.c_str(), &end, 10);
  return end != field.c_str() && *end == '\0' && std::llabs(value - ScaledRecordValue(mil)) <= 2;
}

bool SamePlace(long long x, long long y, const Point& p) {
  return std::llabs(x - ScaledRecordValue(p.x)) <= 2 && std::llabs(y - ScaledRecordValue(p.y)) <= 2;
}

std::string Place(const Point& p) {
  char text[96];
  std::snprintf(text, sizeof text, "X%.4f Y%.4f mil", p.x, p.y);
  return text;
}

std::string Places(const std::vector<Point>& points) {
  std::string text;
  for (const Point& p : points) text += (text.empty() ? "" : " or ") + Place(p);
  return text;
}

// A fill's rectangle as the print gives it: its lower-left and upper-right
// corners.
struct Rect {
  long long x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::optional<Rect> RectOf(const std::string& line) {
  Rect r;
  const std::size_t at = line.find(" width=");
  if (at == std::string::npos ||
      std::sscanf(line.c_str() + at, " width=%lld,%lld %lld,%lld", &r.x0, &r.y0, &r.x1, &r.y1) != 4)
    return std::nullopt;
  return r;
}

// Whether a fill set up from corners a and b is no rectangle at all (the
// program refuses one without width and height).
bool Degenerate(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) <= 1e-7 && std::fabs(a.y - b.y) <= 1e-7;
}

bool RectFrom(const Rect& r, const Point& a, const Point& b) {
  return SamePlace(r.x0, r.y0, Point{std::min(a.x, b.x), std::min(a.y, b.y)}) &&
         SamePlace(r.x1, r.y1, Point{std::max(a.x, b.x), std::max(a.y, b.y)});
}

std::string FaultText(const std::string& head, const std::vector<std::string>& unplaced,
                      const std::vector<std::string>& left, const std::vector<std::string>& gone) {
  std::string text = head + ":\n";
  for (const std::string& line : unplaced) text += "  not placed: " + line + "\n";
  for (const std::string& line : left) text += "  placed otherwise: " + line + "\n";
  for (const std::string& line : gone) text += "  gone: " + line + "\n";
  return text;
}

}  // namespace

std::vector<Point> RandomWalkTest::ClickPoints(PixelPoint at) {
  std::vector<Point> points;
  const double step = gSettings.cursor.step;
  for (const double x : StepsNear(ViewScreenToBoard(at.x, 1), gDrawingOrigin.x, step))
    for (const double y : StepsNear(ViewScreenToBoard(at.y, 2), gDrawingOrigin.y, step)) points.push_back(Point{x, y});
  // Where the board offers a point to snap to within the snap distance of
  // the cursor, the cursor goes there (on the current layer, as a tool's
  // mouse move snaps).
  const std::size_t steps = points.size();
  for (std::size_t i = 0; i < steps; ++i) {
    SnapHit hit;
    int preferred = 0;
    if (gBoard.FindSnapPointChecked(CurrentLayer(), points[i], gSettings.snap.distance, hit, preferred, 0, 0) != 0)
      points.push_back(hit.position);
  }
  return points;
}

void RandomWalkTest::ExpectFills(const std::vector<std::string>& before, const std::vector<std::vector<Point>>& clicks,
                                 int escapeAt, int layer) {
  if (!BoardShown() || model_.stepFault) return;
  // The fills the clicks finish: the tool takes a first corner, then the
  // opposite one; Esc steps a pending corner back, or else closes the
  // command (the clicks after it are no longer the tool's). The right clicks
  // that end the step step back and close alike, and every fill finished
  // reaches the board.
  std::vector<std::pair<std::size_t, std::size_t>> finished;
  bool open = true;
  int pending = -1;  // the click that gave the first corner
  const auto escape = [&] {
    if (pending >= 0)
      pending = -1;
    else
      open = false;
  };
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    if (escapeAt == static_cast<int>(i)) escape();
    if (!open) continue;
    if (pending < 0) {
      pending = static_cast<int>(i);
    } else {
      finished.push_back({static_cast<std::size_t>(pending), i});
      pending = -1;
    }
  }
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);
  // A new fill is on the current layer, of no net, unturned.
  const std::string kind = "FF/" + std::to_string(layer) + " net=\"\" ";
  std::vector<std::string> unplaced;
  for (const auto& pair : finished) {
    // Plain names, not a structured binding: clang 14 does not let the
    // lambda below capture one.
    const auto first = pair.first;
    const auto second = pair.second;
    // Corners on one point make no fill.
    bool mayBeNone = false;
    for (const Point& a : clicks[first])
      for (const Point& b : clicks[second]) mayBeNone = mayBeNone || Degenerate(a, b);
    const auto found = std::find_if(come.begin(), come.end(), [&](const std::string& line) {
      const std::optional<Rect> rect = RectOf(line);
      if (line.rfind(kind, 0) != 0 || !rect || PrintLineField(line, "rotation") != "0") return false;
      for (const Point& a : clicks[first])
        for (const Point& b : clicks[second])
          if (!Degenerate(a, b) && RectFrom(*rect, a, b)) return true;
      return false;
    });
    if (found != come.end())
      come.erase(found);
    else if (!mayBeNone)
      unplaced.push_back("a fill with the corners " + Places(clicks[first]) + " and " + Places(clicks[second]));
  }
  if (unplaced.empty() && come.empty() && gone.empty()) return;
  const std::string head = "&F.矩形填充 clicked " + std::to_string(clicks.size()) + " times" +
                           (escapeAt >= 0 ? " with Esc before click " + std::to_string(escapeAt + 1) : "") +
                           " did not place one fill on layer " + std::to_string(layer) +
                           " for each two clicks and nothing else";
  model_.stepFault = Fault{"k", "tool", FaultText(head, unplaced, come, gone),
                           !unplaced.empty() ? "FF unplaced"
                           : !come.empty()   ? PrintLineSubject(come.front()) + " extra"
                                             : PrintLineSubject(gone.front()) + " gone"};
}

RandomWalkTest::TextSet RandomWalkTest::TextSetNow() {
  const TextRecord& r = gSettings.elementDefaults.text;
  return TextSet{CurrentLayer(), r.text, r.height, r.strokeWidth, r.rotation, r.mirror, r.fontKind};
}

void RandomWalkTest::AnswerTextDialog(FormDriver& d, WalkRng& rng) {
  static const char* const kTexts[] = {"R", "C3 100nF", "电源", "测试 点", "地 GND", "版本 V", "J"};
  TextAnswer answer;
  const int how = rng.Weighted({2, 3, 5});  // 取消 after typing, 确定 as shown, 确定 after typing
  if (how != 1) {
    if (rng.Chance(70)) {
      // One draw a statement, so that every compiler draws in this order.
      const int number = rng.Between(1, 99);
      answer.text = std::string(kTexts[rng.Below(7)]) + std::to_string(number);
      d.Retype("编辑框字符", *answer.text);
      said_ += " text '" + *answer.text + "'";
    }
    if (rng.Chance(60)) {
      // Mostly in mil, now and then in mm.
      const bool mm = rng.Chance(25);
      const int figure = mm ? rng.Between(5, 40) : rng.Between(20, 150);
      answer.height = mm ? figure / 10.0 / 0.0254 : figure;
      const std::string typed = mm ? std::to_string(figure / 10) + "." + std::to_string(figure % 10) + "mm"
                                   : std::to_string(figure) + "mil";
      d.Retype("编辑框高", typed);
      said_ += " height " + typed;
    }
    if (rng.Chance(40)) {
      const int figure = rng.Between(4, 20);
      answer.stroke = figure;
      d.Retype("编辑框宽", std::to_string(figure) + "mil");
      said_ += " stroke " + std::to_string(figure) + "mil";
    }
  }
  answer.ok = how != 0;
  said_ += answer.ok ? " 确定" : " 取消";
  d.Click(answer.ok ? "按钮确定" : "按钮取消");
  textAnswer_ = answer;
}

void RandomWalkTest::ExpectText(const std::vector<std::string>& before, const std::vector<std::vector<Point>>& clicks,
                                int escapeAt, const TextSet& set) {
  if (!BoardShown() || model_.stepFault) return;
  // The record the texts come from: as it was, with what 确定 took from the
  // dialog; 取消 takes nothing, whatever was typed.
  TextSet want = set;
  if (textAnswer_ && textAnswer_->ok) {
    if (textAnswer_->text) want.text = *textAnswer_->text;
    if (textAnswer_->height) want.height = *textAnswer_->height;
    if (textAnswer_->stroke) want.stroke = *textAnswer_->stroke;
  }
  const std::string wanted = "FS/" + std::to_string(want.layer) + " text=\"" + want.text + "\" height=" +
                             std::to_string(ScaledRecordValue(want.height)) + " stroke=" + std::to_string(ScaledRecordValue(want.stroke));
  const std::string also = textAnswer_ ? std::string(" after ") + (textAnswer_->ok ? "确定" : "取消") + " in 字符设置" : "";
  // The dialog's answer stays in the record for the texts placed later.
  const TextRecord& now = gSettings.elementDefaults.text;
  if (now.text != want.text || std::llabs(ScaledRecordValue(now.height) - ScaledRecordValue(want.height)) > 2 ||
      std::llabs(ScaledRecordValue(now.strokeWidth) - ScaledRecordValue(want.stroke)) > 2) {
    model_.stepFault =
        Fault{"k", "tool", "&S.字符" + also + " left the tool's text \"" + now.text + "\" height " +
                               std::to_string(ScaledRecordValue(now.height)) + " stroke " + std::to_string(ScaledRecordValue(now.strokeWidth)) +
                               " for the texts to come, not " + wanted + "\n",
              "FS record"};
    return;
  }
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);
  // Each click the open tool took places one text at the cursor (the text's
  // position is the point clicked); an Esc before a click closed the tool.
  std::vector<std::string> unplaced;
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    if (escapeAt >= 0 && escapeAt <= static_cast<int>(i)) break;
    const auto found = std::find_if(come.begin(), come.end(), [&](const std::string& line) {
      long long x = 0;
      long long y = 0;
      if (line.rfind("FS/" + std::to_string(want.layer) + " ", 0) != 0 || PrintLineField(line, "text") != want.text ||
          !SameValue(PrintLineField(line, "height"), want.height) ||
          !SameValue(PrintLineField(line, "stroke"), want.stroke) ||
          !SameValue(PrintLineField(line, "rotation"), want.rotation) ||
          PrintLineField(line, "mirror") != std::to_string(want.mirror) ||
          PrintLineField(line, "font") != std::to_string(want.font) ||
          std::sscanf(PrintLineField(line, "at").c_str(), "%lld,%lld", &x, &y) != 2)
        return false;
      return std::any_of(clicks[i].begin(), clicks[i].end(), [&](const Point& p) { return SamePlace(x, y, p); });
    });
    if (found != come.end())
      come.erase(found);
    else
      unplaced.push_back(wanted + " at " + Places(clicks[i]));
  }
  if (unplaced.empty() && come.empty() && gone.empty()) return;
  model_.stepFault =
      Fault{"k", "tool", FaultText("&S.字符" + also + " did not place its text at the click and nothing else", unplaced, come, gone),
            !unplaced.empty() ? "FS unplaced"
            : !come.empty()   ? PrintLineSubject(come.front()) + " extra"
                              : PrintLineSubject(gone.front()) + " gone"};
}

}  // namespace drelk::testing_support
