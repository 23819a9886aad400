// What the commands that move things as a whole must do, from what the person
// did: 图片位置对齐 moves the current layer's scan by the two clicks' difference
// and no other scan; 移动选中图 turned with Space turns every selected thing
// about one point and shifts it (a pour too, hatched anew), and nothing else
// changes.
#include <algorithm>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/settings_record.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_fresh_hatch.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"
#include "tests/ui/random_walk/walk_transformed_lines.h"

namespace drelk::testing_support {
namespace {

std::vector<std::string> SplitLines(const std::string& print) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = print.find('\n'); end != std::string::npos; start = end + 1, end = print.find('\n', start))
    lines.push_back(print.substr(start, end - start));
  return lines;
}

// The print without the line about `subject`, and that line ("" when none).
std::pair<std::vector<std::string>, std::string> Without(const std::string& print, const std::string& subject) {
  std::pair<std::vector<std::string>, std::string> split;
  for (const std::string& line : SplitLines(print)) {
    if (PrintLineSubject(line) == subject)
      split.second = line;
    else
      split.first.push_back(line);
  }
  return split;
}

// A turn by `degrees` counter-clockwise about the board origin, then a
// mirror image left to right where `mirrored`, then a shift (file units):
// where each place of a turned thing must lie.
struct Turn {
  double degrees = 0.0;
  double tx = 0.0;
  double ty = 0.0;
  bool mirrored = false;
  // Sent to the other board side ('L'): each free element's layer there.
  bool otherSide = false;
  std::pair<double, double> Of(long long x, long long y) const {
    const double r = degrees * std::numbers::pi / 180.0;
    const double turnedX = std::cos(r) * static_cast<double>(x) - std::sin(r) * static_cast<double>(y);
    return {(mirrored ? -turnedX : turnedX) + tx, std::sin(r) * static_cast<double>(x) + std::cos(r) * static_cast<double>(y) + ty};
  }
};

constexpr long long kFullTurn = 3600000;  // 360 degrees as the file keeps them

// Two angles (file units) the same direction, within rounding.
bool SameDirection(long long a, long long b) {
  const long long d = ((a - b) % kFullTurn + kFullTurn) % kFullTurn;
  return d <= 20 || d >= kFullTurn - 20;
}

long long Number(const std::string& field) {
  long long value = 0;
  NumberIn(field, value);
  return value;
}

// Whether `to` is `from` turned: every place turned and shifted (a fill's
// rectangle carried with its centre, unturned), every angle turned, a whole
// circle still whole, and every other field the same; a pour's hatch is made
// anew.
bool TurnedFields(const std::string& from, const std::string& to, const Turn& turn, long long slack) {
  const std::vector<std::string> a = PrintFields(from);
  const std::vector<std::string> b = PrintFields(to);
  if (a.size() != b.size() || a.empty() || b[0] != (turn.otherSide ? KindOnTheOtherSide(a[0]) : a[0])) return false;
  const bool fill = a[0].rfind("FF/", 0) == 0;
  // A pad as wide as high shows the same at every quarter turn, and the
  // program keeps such a pad at rotation 0.
  bool square = false;
  if (a[0].rfind("FP/", 0) == 0)
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
      if (a[i].rfind("width=", 0) == 0) {
        const std::string& mid = a[i + 1];
        const std::size_t x = mid.find('x');
        square = x != std::string::npos && mid.substr(0, x) == mid.substr(x + 1, mid.find('/') - x - 1);
      }
  const long long turned = std::llround(turn.degrees * 10000.0);
  std::string name;
  std::optional<std::pair<long long, long long>> centreMoved;
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::size_t eq = a[i].find('=');
    if (eq != std::string::npos && a[i].find('"') > eq) {
      name = a[i].substr(0, eq);
      if (b[i].rfind(name + "=", 0) != 0) return false;
    }
    if (name == "hatch" || name == "hatch-nets") continue;
    if (name == "rotation") {
      // Mirrored, a thing turned by r shows turned by -r. A pad, a fill and
      // a component look alike half a turn round; a text mirrored reads
      // backwards along either end of its line.
      const long long expected = turn.mirrored ? -(Number(a[i]) + turned) : Number(a[i]) + turned;
      const bool quarter = SameDirection(expected % 900000, 0);
      const bool halfTurnAlike = turn.mirrored && SameDirection(Number(b[i]), expected + kFullTurn / 2);
      if (!SameDirection(Number(b[i]), expected) && !halfTurnAlike && !(square && quarter && Number(b[i]) == 0))
        return false;
      continue;
    }
    if (name == "mirror" && turn.mirrored) {
      if (Number(b[i]) != 1 - Number(a[i])) return false;
      continue;
    }
    if (name == "angles" && eq != std::string::npos) {
      if (i + 1 >= a.size()) return false;
      const long long s0 = Number(a[i]), e0 = Number(a[i + 1]), s1 = Number(b[i]), e1 = Number(b[i + 1]);
      const bool circle = std::llabs(std::llabs(e0 - s0) - kFullTurn) <= 20;
      // Mirrored, the arc runs the other way round: its end turned and
      // mirrored starts it.
      const long long start = turn.mirrored ? kFullTurn / 2 - (e0 + turned) : s0 + turned;
      const long long end = turn.mirrored ? kFullTurn / 2 - (s0 + turned) : e0 + turned;
      if (circle ? std::llabs(std::llabs(e1 - s1) - kFullTurn) > 20 : !SameDirection(s1, start) || !SameDirection(e1, end))
        return false;
      ++i;
      continue;
    }
    const auto p = PrintPlace(a[i]);
    const auto q = PrintPlace(b[i]);
    if (!p || !q) {
      if (a[i] != b[i]) return false;
      continue;
    }
    std::pair<double, double> expected;
    if (fill && name == "width" && centreMoved) {
      expected = {static_cast<double>(p->first + centreMoved->first), static_cast<double>(p->second + centreMoved->second)};
    } else {
      expected = turn.Of(p->first, p->second);
      if (fill && !centreMoved) centreMoved = std::make_pair(q->first - p->first, q->second - p->second);
    }
    if (std::fabs(static_cast<double>(q->first) - expected.first) > static_cast<double>(slack) ||
        std::fabs(static_cast<double>(q->second) - expected.second) > static_cast<double>(slack))
      return false;
  }
  return true;
}

bool TurnedLine(const std::string& from, const std::string& to, const Turn& sent, long long slack) {
  if (from.rfind("COMP ", 0) != 0 || to.rfind("COMP ", 0) != 0) return TurnedFields(from, to, sent, slack);
  // A component keeps its side: the other-side key reaches free elements only.
  Turn turn = sent;
  turn.otherSide = false;
  const ComponentParts a = SplitComponentLine(from);
  const ComponentParts b = SplitComponentLine(to);
  if (a.parts.size() != b.parts.size() || !TurnedFields(a.head, b.head, turn, slack)) return false;
  std::vector<bool> taken(b.parts.size(), false);
  for (const std::string& part : a.parts) {
    bool matched = false;
    for (std::size_t i = 0; i < b.parts.size() && !matched; ++i)
      if (!taken[i] && TurnedFields(part, b.parts[i], turn, slack)) taken[i] = matched = true;
    if (!matched) return false;
  }
  return true;
}

}  // namespace

bool TransformedPrintLine(const std::string& from, const std::string& to, const LineTransform& t, long long slack) {
  return TurnedLine(from, to, Turn{t.degrees, t.tx, t.ty, t.mirrored, t.otherSide}, slack);
}

std::pair<double, double> TransformedPlace(long long x, long long y, const LineTransform& t) {
  return Turn{t.degrees, t.tx, t.ty, t.mirrored, t.otherSide}.Of(x, y);
}

void RandomWalkTest::ExpectPictureAligned(const std::string& before, int layer,
                                          const std::vector<std::vector<Point>>& clickPoints) {
  if (!BoardShown() || model_.stepFault) return;
  const std::string subject = "UNDER/" + std::to_string(layer);
  const auto [restBefore, was] = Without(before, subject);
  const auto [restNow, now] = Without(BoardPrint(), subject);
  std::string why;
  if (restBefore != restNow)
    why += "  the board changed besides the current layer's scan:\n" + Listed("was: ", LinesMinus(restBefore, restNow)) +
           Listed("now: ", LinesMinus(restNow, restBefore));
  // The scan moves by the second click's cursor point less the first's; a
  // single click (then a right click) moves nothing.
  bool landed = now == was;
  std::string hand;
  // A shift the board file could not keep is refused, said, and moves nothing.
  const bool refused = walkQuestions_.PartAsked("平移后的底图将超出");
  if (clickPoints.size() >= 2 && !was.empty() && !refused) {
    const auto p = PrintPlace(PrintLineField(was, "points"));
    const auto q = PrintPlace(PrintLineField(now, "points"));
    landed = false;
    for (const Point& a : clickPoints[0])
      for (const Point& c : clickPoints[1]) {
        hand += " " + std::to_string(ScaledRecordValue(c.x - a.x)) + "," + std::to_string(ScaledRecordValue(c.y - a.y));
        landed = landed || (p && q && PrintLineField(now, "file") == PrintLineField(was, "file") &&
                            std::llabs(q->first - p->first - ScaledRecordValue(c.x - a.x)) <= 2 &&
                            std::llabs(q->second - p->second - ScaledRecordValue(c.y - a.y)) <= 2);
      }
  }
  if (!landed)
    why += "  the current layer's scan (layer " + std::to_string(layer) + ") was: " + (was.empty() ? "none" : was) +
           "\n  now: " + (now.empty() ? "none" : now) + "\n  the clicks' difference:" + (hand.empty() ? " none" : hand) +
           " (1/10000 mil)\n";
  if (!why.empty())
    model_.stepFault = Fault{"i", "align", "图片位置对齐 did other than the person's clicks ask:\n" + why,
                             restBefore != restNow ? "board" : subject + " points"};
}

bool RandomWalkTest::SameView(const std::pair<Point, double>& view) {
  return gViewOrigin.x == view.first.x && gViewOrigin.y == view.first.y && gViewZoom == view.second;
}

void RandomWalkTest::ExpectTurnedMove(const std::vector<std::string>& before, const std::vector<std::string>& moving,
                                      double degrees, bool mirrored, const std::vector<PixelPoint>& clicked, int snaps,
                                      bool viewKept, bool otherSide) {
  if (model_.stepFault || moving.empty() || clicked.size() < 2) return;
  const Point first = CursorAt(clicked[0]);
  const Point second = CursorAt(clicked[1]);
  const double slackMil = 1.5 * (gSettings.cursor.step + snaps * gSettings.snap.distance);
  // Neither click snapped to an element, in the view they were made in:
  // each lies on its cursor step, so the turn takes the first onto the
  // second exactly.
  std::vector<std::pair<double, double>> onStep;
  if (snaps == 0 && viewKept)
    for (const Point& a : SnappedCursors(clicked[0]))
      for (const Point& b : SnappedCursors(clicked[1])) {
        const auto turned = Turn{degrees, 0.0, 0.0, mirrored}.Of(ScaledRecordValue(a.x), ScaledRecordValue(a.y));
        onStep.emplace_back(static_cast<double>(ScaledRecordValue(b.x)) - turned.first,
                            static_cast<double>(ScaledRecordValue(b.y)) - turned.second);
      }
  const std::vector<std::string> after = ElementLines(false);
  // What was not selected stays (a pour near what moved is hatched again).
  std::vector<std::string> gone = LinesMinus(LinesMinus(before, moving), after);
  std::vector<std::string> come = LinesMinus(after, before);
  // The turn's shift is read off a selected thing's copy (of the subjects
  // the board holds fewest of): each line of those subjects is tried. Lines
  // are looked up by subject and first place, so that a board of thousands
  // of lines is checked in time.
  const long long slack = 4;
  std::map<std::string, std::vector<std::size_t>> bySubject;
  std::vector<std::optional<std::pair<long long, long long>>> places;
  for (std::size_t i = 0; i < after.size(); ++i) {
    bySubject[PrintLineSubject(after[i])].push_back(i);
    places.push_back(FirstPlace(after[i]));
  }
  // The leads: one line of each of a few subjects, those the board holds
  // fewest of first.
  std::vector<std::string> leads;
  for (const std::string& line : moving)
    if (std::none_of(leads.begin(), leads.end(),
                     [&](const std::string& l) { return PrintLineSubject(l) == PrintLineSubject(line); }))
      leads.push_back(line);
  std::sort(leads.begin(), leads.end(), [&](const std::string& x, const std::string& y) {
    return bySubject[SubjectSent(x, otherSide)].size() < bySubject[SubjectSent(y, otherSide)].size();
  });
  if (leads.size() > 4) leads.resize(4);
  // Pairs each selected line with its copy under the turn; the lines left
  // unpaired (all of them, or up to the first). Lines alike but for the
  // file's rounding (twins, copies a few units apart) may each pair with
  // either copy: the pairing is a matching, a line taking another's copy only
  // where that one finds another.
  const auto pair = [&](const Turn& turn, bool all, std::vector<std::size_t>* taken) {
    std::vector<std::vector<std::size_t>> copiesOf(moving.size());
    for (std::size_t k = 0; k < moving.size(); ++k) {
      const std::string& line = moving[k];
      const auto from = FirstPlace(line);
      const auto to = from ? turn.Of(from->first, from->second) : std::pair<double, double>{};
      for (const std::size_t i : bySubject[SubjectSent(line, otherSide)]) {
        if (from && places[i] &&
            (std::fabs(static_cast<double>(places[i]->first) - to.first) > static_cast<double>(slack) ||
             std::fabs(static_cast<double>(places[i]->second) - to.second) > static_cast<double>(slack)))
          continue;
        if (TurnedLine(line, after[i], turn, slack)) copiesOf[k].push_back(i);
      }
    }
    std::vector<std::ptrdiff_t> owner(after.size(), -1);
    std::vector<std::size_t> visited(after.size(), 0);
    std::size_t round = 0;
    const std::function<bool(std::size_t)> take = [&](std::size_t k) {
      for (const std::size_t i : copiesOf[k]) {
        if (visited[i] == round) continue;
        visited[i] = round;
        if (owner[i] < 0 || take(static_cast<std::size_t>(owner[i]))) {
          owner[i] = static_cast<std::ptrdiff_t>(k);
          return true;
        }
      }
      return false;
    };
    std::vector<std::string> unmatched;
    for (std::size_t k = 0; k < moving.size(); ++k) {
      ++round;
      if (take(k)) continue;
      unmatched.push_back(moving[k]);
      if (!all) break;
    }
    if (taken != nullptr)
      for (std::size_t i = 0; i < after.size(); ++i)
        if (owner[i] >= 0) taken->push_back(i);
    return unmatched;
  };
  std::vector<Turn> candidates;
  for (const std::string& lead : leads) {
    const auto p = FirstPlace(lead);
    for (const std::size_t i : bySubject[SubjectSent(lead, otherSide)]) {
      if (!p || !places[i]) continue;
      Turn turn{degrees, 0.0, 0.0, mirrored, otherSide};
      const auto turned = turn.Of(p->first, p->second);
      turn.tx = static_cast<double>(places[i]->first) - turned.first;
      turn.ty = static_cast<double>(places[i]->second) - turned.second;
      candidates.push_back(turn);
    }
  }
  // The turn the clicks ask for: the first click's point goes onto the
  // second's, the turn about the second, where the Space came. A selection
  // alike to other things (one via among vias) pairs under several turns:
  // the one nearest the hand is what the person did, so it is tried first.
  const auto firstTurned = Turn{degrees, 0.0, 0.0, mirrored}.Of(ScaledRecordValue(first.x), ScaledRecordValue(first.y));
  const double askedX = static_cast<double>(ScaledRecordValue(second.x)) - firstTurned.first;
  const double askedY = static_cast<double>(ScaledRecordValue(second.y)) - firstTurned.second;
  const auto offHand = [&](const Turn& t) {
    double off = std::hypot(t.tx - askedX, t.ty - askedY);
    for (const auto& [x, y] : onStep) off = std::min(off, std::hypot(t.tx - x, t.ty - y));
    return off;
  };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Turn& x, const Turn& y) { return offHand(x) < offHand(y); });
  std::optional<Turn> found;
  for (const Turn& turn : candidates) {
    if (!found && pair(turn, false, nullptr).empty()) found = turn;
  }
  std::vector<std::string> left;
  if (found) {
    // The copies are the turned lines; whatever else came is a change.
    std::vector<std::size_t> taken;
    pair(*found, true, &taken);
    std::vector<std::string> copies;
    for (const std::size_t i : taken) copies.push_back(after[i]);
    std::sort(copies.begin(), copies.end());
    come = LinesMinus(come, copies);
  } else {
    // Not turned alike: the fewest lines left over by any of the first turns tried.
    left = moving;
    for (std::size_t c = 0; c < candidates.size() && c < 30; ++c) {
      std::vector<std::string> over = pair(candidates[c], true, nullptr);
      if (over.size() < left.size()) left = over;
    }
  }
  DropHatchedAgain(gone, come);
  std::string hand;
  const auto exactly = [&](const Turn& t) {
    return std::any_of(onStep.begin(), onStep.end(), [&](const std::pair<double, double>& asked) {
      return std::fabs(t.tx - asked.first) <= 8.0 && std::fabs(t.ty - asked.second) <= 8.0;
    });
  };
  if (found && !onStep.empty() && !exactly(*found)) {
    hand = "  the turn takes the first click's point X" + std::to_string(ScaledRecordValue(first.x)) + " Y" +
           std::to_string(ScaledRecordValue(first.y)) + " to X" + std::to_string(std::llround(firstTurned.first + found->tx)) +
           " Y" + std::to_string(std::llround(firstTurned.second + found->ty)) +
           ", not onto the second click's cursor step; the turns onto it (shift in 1/10000 mil):";
    for (const auto& [x, y] : onStep) hand += " " + std::to_string(std::llround(x)) + "," + std::to_string(std::llround(y));
    hand += ", the turn made: " + std::to_string(std::llround(found->tx)) + "," + std::to_string(std::llround(found->ty)) + "\n";
  } else if (found) {
    const double reach = static_cast<double>(ScaledRecordValue(slackMil)) + 4.0;
    if (std::fabs(found->tx - askedX) > reach || std::fabs(found->ty - askedY) > reach)
      hand = "  the turn takes the first click's point X" + std::to_string(ScaledRecordValue(first.x)) + " Y" +
             std::to_string(ScaledRecordValue(first.y)) + " to X" + std::to_string(std::llround(firstTurned.first + found->tx)) +
             " Y" + std::to_string(std::llround(firstTurned.second + found->ty)) + ", the second click lies at X" +
             std::to_string(ScaledRecordValue(second.x)) + " Y" + std::to_string(ScaledRecordValue(second.y)) + " (1/10000 mil, within " +
             std::to_string(std::llround(reach)) + ")\n";
  }
  if (found && gone.empty() && come.empty() && hand.empty()) {
    // Each pour turned, or hatched again by what turned near it, is hatched
    // as one drawn fresh there.
    if (const std::string why = HatchUnlikeAFreshPour(before); !why.empty())
      model_.stepFault = Fault{"k", "移动选中图 turned hatch",
                               "移动选中图 turned by " + std::to_string(degrees) + (mirrored ? " degrees and mirrored" : " degrees") +
                                   " left a pour hatched other than a fresh one:\n" + why,
                               "PG hatch"};
    return;
  }
  model_.stepFault = Fault{
      "k", "移动选中图 turned",
      "移动选中图 turned by " + std::to_string(degrees) + (mirrored ? " degrees and mirrored" : " degrees") +
          (otherSide ? " and sent to the other side" : "") +
          " did not turn the selection about one point and shift it, and nothing else:\n" +
          Listed("not turned with the rest: ", left) + Listed("was:  ", gone) + Listed("now:  ", come) + hand,
      PrintLineSubject(!left.empty() ? left.front() : !gone.empty() ? gone.front() : !come.empty() ? come.front() : moving.front()) +
          (hand.empty() ? " turned" : " landing")};
}

}  // namespace drelk::testing_support
