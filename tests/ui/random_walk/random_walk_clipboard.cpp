// The clipboard as a person knows it: what was selected when copied comes
// back on paste as it was, moved to where it was placed, with the nets it
// had, by name, on this board or another.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/clipboard_record.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_print_lines.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

// The lines pasted, found by what a copy must have alike with its original
// and by where it lies: a board of thousands of pasted lines is searched
// near the place the shift puts each copy, not line by line.
class PlacedLines {
 public:
  explicit PlacedLines(const std::vector<std::string>& placed) : placed_(placed), taken_(placed.size(), false) {
    for (std::size_t p = 0; p < placed.size(); ++p) {
      const std::string key = ShiftlessKey(placed[p], kSetAnew);
      byKey_[key].push_back(p);
      if (const auto place = FirstPlace(placed[p])) byPlace_[{key, Cell(place->first), Cell(place->second)}].push_back(p);
    }
  }
  // Each untaken line that may be a copy of `line`.
  const std::vector<std::size_t>& Alike(const std::string& line) const {
    static const std::vector<std::size_t> kNone;
    const auto found = byKey_.find(ShiftlessKey(line, kSetAnew));
    return found == byKey_.end() ? kNone : found->second;
  }
  // Takes the untaken copy of `line` moved by `shift`, if there is one.
  bool TakeCopy(const std::string& line, std::optional<PrintShift>& shift) {
    const auto place = FirstPlace(line);
    if (!place || !shift) {
      for (std::size_t p : Alike(line))
        if (Take(line, p, shift)) return true;
      return false;
    }
    const std::string key = ShiftlessKey(line, kSetAnew);
    const long long x = Cell(place->first + shift->x);
    const long long y = Cell(place->second + shift->y);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto cell = byPlace_.find({key, x + dx, y + dy});
        if (cell == byPlace_.end()) continue;
        for (std::size_t p : cell->second)
          if (Take(line, p, shift)) return true;
      }
    return false;
  }
  bool Take(const std::string& line, std::size_t p, std::optional<PrintShift>& shift) {
    if (taken_[p] || !ShiftedLine(line, placed_[p], shift, kSetAnew)) return false;
    taken_[p] = true;
    return true;
  }
  void Release() { std::fill(taken_.begin(), taken_.end(), false); }
  std::vector<std::string> Untaken() const {
    std::vector<std::string> left;
    for (std::size_t p = 0; p < placed_.size(); ++p)
      if (!taken_[p]) left.push_back(placed_[p]);
    return left;
  }

 private:
  static constexpr SetAnew kSetAnew{.designator = true};
  // A cell far wider than the slack a place may be off its shift by.
  static long long Cell(long long v) { return v >= 0 ? v / 1000 : -((-v + 999) / 1000); }
  const std::vector<std::string>& placed_;
  std::vector<bool> taken_;
  std::map<std::string, std::vector<std::size_t>> byKey_;
  std::map<std::tuple<std::string, long long, long long>, std::vector<std::size_t>> byPlace_;
};

// Takes from `placed` one shifted copy of every copied line, all by one
// shift, found from the first; false when no shift brings them all.
bool TakeOnePlacing(const std::vector<std::string>& copied, std::vector<std::string>& placed) {
  PlacedLines lines(placed);
  for (std::size_t first : lines.Alike(copied.front())) {
    lines.Release();
    std::optional<PrintShift> shift;
    if (!lines.Take(copied.front(), first, shift)) continue;
    bool whole = true;
    for (std::size_t c = 1; c < copied.size() && whole; ++c) whole = lines.TakeCopy(copied[c], shift);
    if (!whole) continue;
    placed = lines.Untaken();
    return true;
  }
  return false;
}

// Where no placing takes every copied line: the copied lines the shift that
// takes the most of them leaves without a copy. The first is the line that
// differs, which a placing read off the first copied line cannot name.
std::vector<std::string> CopiedWithoutCopy(const std::vector<std::string>& copied,
                                           const std::vector<std::string>& placed) {
  std::vector<std::string> best = copied;
  std::vector<PrintShift> tried;
  for (const std::string& from : copied)
    for (const std::string& to : placed) {
      std::optional<PrintShift> shift;
      if (!ShiftedLine(from, to, shift, SetAnew{.designator = true}) || !shift) continue;
      if (std::any_of(tried.begin(), tried.end(),
                      [&](const PrintShift& t) { return t.x == shift->x && t.y == shift->y; }))
        continue;
      tried.push_back(*shift);
      std::vector<bool> taken(placed.size(), false);
      std::vector<std::string> missing;
      for (const std::string& line : copied) {
        bool found = false;
        for (std::size_t p = 0; p < placed.size() && !found; ++p) {
          std::optional<PrintShift> same = shift;
          if (!taken[p] && ShiftedLine(line, placed[p], same, SetAnew{.designator = true})) taken[p] = found = true;
        }
        if (!found) missing.push_back(line);
      }
      if (missing.size() < best.size()) best = std::move(missing);
    }
  return best;
}

// The pasted line most like `line`: of its kind and layer, the most fields
// the same.
std::optional<std::string> MostLike(const std::string& line, const std::vector<std::string>& pasted) {
  const std::string kind = line.substr(0, line.find(' '));
  const std::vector<std::string> fields = PrintFields(line);
  std::optional<std::string> best;
  std::size_t bestSame = 0;
  for (const std::string& candidate : pasted) {
    if (candidate.substr(0, candidate.find(' ')) != kind) continue;
    const std::vector<std::string> other = PrintFields(candidate);
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(fields.size(), other.size()); ++i) same += fields[i] == other[i] ? 1 : 0;
    if (!best || same > bestSame) {
      best = candidate;
      bestSame = same;
    }
  }
  return best;
}

}  // namespace

std::vector<std::string> RandomWalkTest::ElementLines(bool selectedOnly) { return PrintElementLines(gBoard, selectedOnly); }

std::string RandomWalkTest::ClipboardState() {
  std::string state = std::to_string(gClipboard.elements.size()) + "/" + std::to_string(gClipboard.componentNets.size()) +
                      "/" + std::to_string(gClipboard.componentBytes.size()) + "/" +
                      std::to_string(gClipboard.referencePoint.x) + "," + std::to_string(gClipboard.referencePoint.y);
  for (const std::string& net : gClipboard.elementNets) state += "|" + net;
  // What is held, not only how much: copying the same number of elements
  // again, moved since, is a copy.
  for (const auto& element : gClipboard.elements) state += "\n" + PrintElementLine(*element);
  state += "\n" + std::to_string(std::hash<std::string>{}(gClipboard.componentBytes));
  return state;
}

void RandomWalkTest::CopyAsAPerson(WalkRng& rng, int allChance) {
  if (rng.Chance(allChance)) SelectAllToCopy();
  const std::vector<std::string> selected = SelectionToCopy(rng);
  const std::string clipboard = ClipboardState();
  said_ += " &C.复制";
  Menu({"&E.编辑", "&C.复制"});
  PlayedClick(RandomPixel(rng));
  CloseCommand();
  RememberCopy(selected, clipboard);
}

void RandomWalkTest::RememberCopy(const std::vector<std::string>& selected, const std::string& clipboardBefore) {
  const std::string now = ClipboardState();
  if (now == clipboardBefore) return;  // nothing was copied: the clipboard holds what it held
  copiedLines_ = selected;
  copiedState_ = now;
  said_ += " (" + std::to_string(selected.size()) + " copied)";
}

// Each placing of the clipboard brings back every element and component
// the person copied, each as it was when copied, all moved by one shift:
// its kind, layer, places, widths, holes, sizes, texts and net by name.
void RandomWalkTest::CheckPastedCopies(const std::vector<std::string>& before, const std::string& clipboardBefore) {
  const bool known = clipboardBefore == copiedState_ && !copiedLines_.empty();
  const std::vector<std::string> after = ElementLines(false);
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  // A pour the copies landed by is hatched again: it is no copy.
  std::vector<std::string> gone;
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
  for (const std::string& was : gone) {
    const auto same = std::find_if(added.begin(), added.end(), [&](const std::string& line) {
      std::optional<PrintShift> still = PrintShift{};
      return ShiftedLine(was, line, still, SetAnew{});
    });
    if (same != added.end()) added.erase(same);
  }
  // A paste may rewrite the held component records; what they hold stays what was copied.
  if (known) copiedState_ = ClipboardState();
  if (!known) said_ += " (the clipboard is not known)";
  if (!known || added.empty()) return;
  std::vector<std::string> left = added;
  int placings = 0;
  while (!left.empty() && TakeOnePlacing(copiedLines_, left)) ++placings;
  if (left.empty()) {
    said_ += " (" + std::to_string(placings) + " x " + std::to_string(copiedLines_.size()) + " pasted, checked)";
    return;
  }
  std::string text = "the pasted elements are not shifted copies of what was copied:\n";
  const std::vector<std::string> differing = CopiedWithoutCopy(copiedLines_, left);
  for (const std::string& line : differing) {
    text += "  differs: copied " + line + "\n";
    if (const std::optional<std::string> like = MostLike(line, left)) text += "    pasted most like it: " + *like + "\n";
  }
  for (const std::string& line : copiedLines_) text += "  copied " + line + "\n";
  for (const std::string& line : added) text += "  pasted " + line + "\n";
  model_.stepFault =
      Fault{"v", "pasted copy", text, PrintLineSubject(!differing.empty() ? differing.front() : left.front())};
}

// Copy on the board shown, switch to another board of the project, paste
// there. The boards number their nets each in its own order, so only a paste
// that gives each copy its net by name keeps the names that were copied. The
// switch is checked as a step of its own (the board left, the board read),
// then the paste on the board read.
void RandomWalkTest::PasteOnAnotherBoardAction(WalkRng& rng) {
  if (!BoardShown() || ProjectItem() == 0 || Branch("DRelk") == 0) {
    said_ += " (no board shown)";
    return;
  }
  const std::string shownName = std::filesystem::path(ShownBoardPath()).filename().string();
  // With no other board, the person makes one: its net table starts empty.
  if (Boards().size() < 2) {
    said_ += " 新建DRELK";
    walkQuestions_.popups.push_back({"新建DRELK"});
    driver().ClickTreeItem(kProjectTree, Branch("DRelk"), kMouseRight);
    Flush();
    model_.boardsRewritten = true;
  }
  std::vector<std::string> others = Boards();
  others.erase(std::remove(others.begin(), others.end(), shownName), others.end());
  if (others.empty()) {
    said_ += " (no other board)";
    return;
  }
  CopyAsAPerson(rng, 75);
  const std::string& board = others[static_cast<std::size_t>(rng.Below(static_cast<int>(others.size())))];
  said_ += " then switch to " + board;
  driver().DoubleClickTreeItem(kProjectTree, driver().FindTreeItem(kProjectTree, Branch("DRelk"), board));
  Flush();
  driver().HandlePendingEvents();
  if (ShownBoardPath() != model_.shownBoard) model_.mayHavePicked = false;
  if (const std::optional<Fault> fault = CheckAfterStep()) {
    model_.stepFault = fault;
    return;
  }
  // The paste half: its questions are its own (the check began its part).
  PasteAtRandomPointAndCheck(rng);
}

void RandomWalkTest::PasteAtRandomPointAndCheck(WalkRng& rng) {
  said_ += " then 粘贴";
  const std::vector<std::string> beforePaste = ElementLines(false);
  const std::string clipboardBeforePaste = ClipboardState();
  Menu({"&E.编辑", "&P.粘贴"});
  PlayedClick(RandomPixel(rng));
  CloseCommand();
  model_.mayHavePicked = true;
  CheckPastedCopies(beforePaste, clipboardBeforePaste);
}

}  // namespace drelk::testing_support
