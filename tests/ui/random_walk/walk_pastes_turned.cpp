// Pastes turned, mirrored and sent to the other board side, as a person gives
// them: what was copied (mostly the whole board, which holds every kind)
// pasted with 粘贴, Space, X, Y and L pressed while the copies follow
// the hand, then the click. Each copied line comes back once, all of them one
// placing: turned by the Space presses (and half a turn by Y) about the click,
// mirrored left to right by X or Y (both: not mirrored), each free element on
// the other side's layer after an odd number of L presses (a via has no side,
// a component keeps its side), the copied reference point landing on the
// click; nothing else changes. The next paste places the copies as this one
// left them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/binary_record.h"
#include "core/board_file_holds.h"
#include "core/clipboard_record.h"
#include "core/settings_record.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"
#include "tests/ui/random_walk/walk_transformed_lines.h"

namespace drelk::testing_support {
namespace {

// A component pasted where its designator is taken is renumbered: a copy is
// known by everything else.
std::string WithoutDesignator(const std::string& line) {
  if (line.rfind("COMP ", 0) != 0) return line;
  std::vector<std::string> fields = PrintFields(line);
  for (std::size_t i = 1; i < fields.size(); ++i)
    if (i == 1 || fields[i - 1] == "designator={") fields[i] = i == 1 ? "*" : "text=\"*\"";
  return JoinedFields(fields);
}

struct PasteKeys {
  int spaces = 0;
  bool x = false;
  bool y = false;
  int ls = 0;
};

// The copies paired with the copied lines under a transform: for each copied
// line the index of its copy in `come`, none where it has no copy (without
// `all`, the pairing stops at the first line with none).
std::vector<std::size_t> PairedCopies(const std::vector<std::string>& copied, const std::vector<std::string>& come,
                                      const LineTransform& t, bool all) {
  constexpr long long kSlack = 4;
  std::vector<bool> used(come.size(), false);
  std::vector<std::size_t> paired(copied.size(), std::string::npos);
  // Copies that lie where the turn puts them are paired first. A board read
  // back from a file may hold twin lines a few units apart; the turn's
  // rounding can put each twin's copy at the edge of the slack from the
  // other's place, and a twin taking the other's copy leaves the other none.
  for (const long long slack : {1LL, kSlack}) {
    for (std::size_t c = 0; c < copied.size(); ++c) {
      if (paired[c] != std::string::npos) continue;
      const std::string& line = copied[c];
      const auto from = FirstPlace(line);
      const auto to = from ? TransformedPlace(from->first, from->second, t) : std::pair<double, double>{};
      const std::string subject = SubjectSent(line, t.otherSide);
      for (std::size_t i = 0; i < come.size() && paired[c] == std::string::npos; ++i) {
        if (used[i] || PrintLineSubject(come[i]) != subject) continue;
        const auto at = FirstPlace(come[i]);
        if (from && at &&
            (std::fabs(static_cast<double>(at->first) - to.first) > static_cast<double>(slack) ||
             std::fabs(static_cast<double>(at->second) - to.second) > static_cast<double>(slack)))
          continue;
        if (TransformedPrintLine(line, come[i], t, slack)) {
          paired[c] = i;
          used[i] = true;
        }
      }
      if (paired[c] == std::string::npos && slack == kSlack && !all) return paired;
    }
  }
  return paired;
}

}  // namespace

void RandomWalkTest::TurnedPasteAction(WalkRng& rng) {
  said_ += " turned paste";
  if (!BoardShown() || gCommandController.IsIdle() == 0) return;
  CopyAsAPerson(rng, 70);
  model_.mayHavePicked = true;
  // Now and then pasted twice: the second from where the first left it.
  const int pastes = rng.Chance(30) ? 2 : 1;
  for (int paste = 0; paste < pastes && !model_.stepFault; ++paste) {
    // The first paste is checked as a step of its own before the second.
    if (paste > 0) CheckAsAStepOfItsOwn("turned paste");
    if (model_.stepFault) return;
    walkQuestions_.BeginPart();
    const std::vector<std::string> before = ElementLines(false);
    const std::string clipboardBefore = ClipboardState();
    const Point reference = gClipboard.referencePoint;
    said_ += " 粘贴";
    Menu({"&E.编辑", "&P.粘贴"});
    PasteKeys keys;
    keys.spaces = rng.Chance(60) ? rng.Between(1, 3) : 0;
    keys.x = rng.Chance(40);
    keys.y = rng.Chance(30);
    keys.ls = rng.Chance(55) ? (rng.Chance(20) ? 2 : 1) : 0;
    std::vector<int> pressed(static_cast<std::size_t>(keys.spaces), 32);
    if (keys.x) pressed.push_back('X');
    if (keys.y) pressed.push_back('Y');
    for (int l = 0; l < keys.ls; ++l) pressed.push_back('L');
    for (std::size_t i = pressed.size(); i > 1; --i)
      std::swap(pressed[i - 1], pressed[static_cast<std::size_t>(rng.Below(static_cast<int>(i)))]);
    // The hand brings the copies into view, then the keys, then the click.
    const PixelPoint on = RandomPixel(rng);
    MoveToPixel(on.x, on.y);
    for (const int key : pressed) {
      said_ += key == 32 ? " Space" : " " + std::string(1, static_cast<char>(key));
      Key(key);
    }
    const PixelPoint at = RandomPixel(rng);
    said_ += " at " + Pixel(at);
    PlayedClick(at);
    CloseCommand();
    const double degrees = keys.spaces * gSettings.elementDefaults.rotationAngle + (keys.y ? 180.0 : 0.0);
    ExpectTurnedPaste(before, clipboardBefore, reference,
                      LineTransform{.degrees = degrees, .mirrored = keys.x != keys.y, .otherSide = keys.ls % 2 == 1},
                      CursorAt(at));
  }
}

void RandomWalkTest::ExpectTurnedPaste(const std::vector<std::string>& before, const std::string& clipboardBefore,
                                       const Point& reference, LineTransform t, const Point& click) {
  if (model_.stepFault || !BoardShown()) return;
  const bool known = clipboardBefore == copiedState_ && !copiedLines_.empty();
  if (!known) {
    said_ += " (the clipboard is not known)";
    return;
  }
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> gone = LinesMinus(before, after);
  std::vector<std::string> come = LinesMinus(after, before);
  DropHatchedAgain(gone, come);
  const auto told = walkQuestions_.PartTold();
  const bool refused = std::any_of(told.begin(), told.end(), [](const auto& one) {
    return one.second.find(kBeyondBoardFileText) != std::string::npos;
  });
  const std::string what = "粘贴 turned by " + std::to_string(t.degrees) + " degrees" + (t.mirrored ? ", mirrored" : "") +
                           (t.otherSide ? ", sent to the other side" : "");
  if (refused) {
    said_ += " (refused: beyond the file's range)";
    if (!gone.empty() || !come.empty())
      model_.stepFault = Fault{"v", "pasted turned", what + " was refused, yet the board changed:\n" +
                                                         Listed("was:  ", gone) + Listed("now:  ", come),
                               PrintLineSubject(!gone.empty() ? gone.front() : come.front()) + " refused"};
    return;
  }
  std::vector<std::string> copied;
  for (const std::string& line : copiedLines_) copied.push_back(WithoutDesignator(line));
  std::vector<std::string> bare;
  for (const std::string& line : come) bare.push_back(WithoutDesignator(line));
  // The shift that puts the copied reference point onto the click's point
  // (the cursor step nearest it, or an element's point it snapped onto).
  const auto turnedReference =
      TransformedPlace(ScaledRecordValue(reference.x), ScaledRecordValue(reference.y), t);
  const double askedX = static_cast<double>(ScaledRecordValue(click.x)) - turnedReference.first;
  const double askedY = static_cast<double>(ScaledRecordValue(click.y)) - turnedReference.second;
  const double reach =
      static_cast<double>(ScaledRecordValue(gSettings.cursor.step + gSettings.snap.distance)) + 8.0;
  // The placings to try: read off the copies of one copied line of each of
  // a few subjects, those that came fewest times first (a kind placed
  // otherwise then leaves the rest paired, and is named), those nearest the
  // hand tried first.
  std::map<std::string, std::size_t> came;
  for (const std::string& line : bare) ++came[PrintLineSubject(line)];
  std::vector<std::size_t> leads;
  for (std::size_t c = 0; c < copied.size(); ++c) {
    if (!FirstPlace(copied[c])) continue;
    const std::string subject = SubjectSent(copied[c], t.otherSide);
    if (std::none_of(leads.begin(), leads.end(),
                     [&](std::size_t l) { return SubjectSent(copied[l], t.otherSide) == subject; }))
      leads.push_back(c);
  }
  std::stable_sort(leads.begin(), leads.end(), [&](std::size_t x, std::size_t y) {
    return came[SubjectSent(copied[x], t.otherSide)] < came[SubjectSent(copied[y], t.otherSide)];
  });
  if (leads.size() > 4) leads.resize(4);
  std::vector<LineTransform> candidates;
  for (const std::size_t lead : leads) {
    const auto p = FirstPlace(copied[lead]);
    const auto turned = TransformedPlace(p->first, p->second, LineTransform{t.degrees, 0.0, 0.0, t.mirrored, t.otherSide});
    for (const std::string& line : bare) {
      const auto q = FirstPlace(line);
      if (!q || PrintLineSubject(line) != SubjectSent(copied[lead], t.otherSide)) continue;
      LineTransform candidate = t;
      candidate.tx = static_cast<double>(q->first) - turned.first;
      candidate.ty = static_cast<double>(q->second) - turned.second;
      candidates.push_back(candidate);
    }
  }
  const auto offHand = [&](const LineTransform& c) { return std::hypot(c.tx - askedX, c.ty - askedY); };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const LineTransform& a, const LineTransform& b) { return offHand(a) < offHand(b); });
  std::optional<LineTransform> found;
  for (std::size_t c = 0; c < candidates.size() && !found; ++c) {
    const std::vector<std::size_t> paired = PairedCopies(copied, bare, candidates[c], false);
    if (std::find(paired.begin(), paired.end(), std::string::npos) == paired.end()) found = candidates[c];
  }
  std::vector<std::string> unpasted;
  std::vector<std::string> copies;
  std::vector<bool> taken(come.size(), false);
  if (found) {
    for (const std::size_t i : PairedCopies(copied, bare, *found, true)) {
      taken[i] = true;
      copies.push_back(come[i]);
    }
  } else {
    // Not one placing: the fewest copied lines any of the first tried leaves.
    unpasted = copiedLines_;
    for (std::size_t c = 0; c < candidates.size() && c < 30; ++c) {
      const std::vector<std::size_t> paired = PairedCopies(copied, bare, candidates[c], true);
      std::vector<std::string> left;
      for (std::size_t k = 0; k < paired.size(); ++k)
        if (paired[k] == std::string::npos) left.push_back(copiedLines_[k]);
      if (left.size() < unpasted.size()) unpasted = left;
    }
  }
  std::vector<std::string> extra;
  for (std::size_t i = 0; i < come.size(); ++i)
    if (!taken[i] && found) extra.push_back(come[i]);
  std::string hand;
  if (found && offHand(*found) > reach)
    hand = "  the copied reference point X" + std::to_string(ScaledRecordValue(reference.x)) + " Y" +
           std::to_string(ScaledRecordValue(reference.y)) + " lands at X" +
           std::to_string(std::llround(turnedReference.first + found->tx)) + " Y" +
           std::to_string(std::llround(turnedReference.second + found->ty)) + ", the click lies at X" +
           std::to_string(ScaledRecordValue(click.x)) + " Y" + std::to_string(ScaledRecordValue(click.y)) +
           " (1/10000 mil, within " + std::to_string(std::llround(reach)) + ")\n";
  if (found && gone.empty() && extra.empty() && hand.empty()) {
    std::sort(copies.begin(), copies.end());
    copiedLines_ = copies;
    copiedState_ = ClipboardState();
    said_ += " (" + std::to_string(copies.size()) + " pasted turned, checked)";
    return;
  }
  const std::string subject = !unpasted.empty() ? SubjectSent(unpasted.front(), t.otherSide) + " pasted"
                              : !gone.empty()   ? PrintLineSubject(gone.front()) + " gone"
                              : !extra.empty()  ? PrintLineSubject(extra.front()) + " extra"
                                                : std::string("paste landing");
  model_.stepFault = Fault{"v", "pasted turned",
                           what + " did not place the copied lines so, one placing, and nothing else:\n" +
                               Listed("no copy: ", unpasted) + Listed("was:  ", gone) +
                               Listed("placed otherwise: ", extra) + hand + Listed("copied: ", copiedLines_) +
                               Listed("came: ", come),
                           subject};
}

}  // namespace drelk::testing_support
