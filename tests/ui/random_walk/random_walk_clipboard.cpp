// The clipboard as a person knows it: what was selected when copied comes
// back on paste with the nets it had, by name, on this board or another.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/clipboard_record.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {
namespace {

std::string NetLine(const Element& e) {
  return e.GetIdentity().kind + " net '" + (e.GetNetId() == 0 ? std::string() : gNetTable.GetNameById(e.GetNetId())) + "'";
}

std::map<std::string, int> Counted(const std::vector<std::string>& lines) {
  std::map<std::string, int> counts;
  for (const std::string& line : lines) ++counts[line];
  return counts;
}

}  // namespace

std::vector<std::string> RandomWalkTest::ElementNets(bool selectedOnly) {
  std::vector<std::string> lines;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e->IsLive() && (!selectedOnly || e->IsSelected() != 0)) lines.push_back(NetLine(*e));
  for (auto& component : gBoard.components) {
    if (!component->IsLive() || (selectedOnly && component->IsSelected() == 0)) continue;
    for (auto& child : component->children)
      if (child->IsLive()) lines.push_back(NetLine(*child));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string RandomWalkTest::ClipboardState() {
  std::string state = std::to_string(gClipboard.elements.size()) + "/" + std::to_string(gClipboard.componentNets.size()) +
                      "/" + std::to_string(gClipboard.componentBytes.size()) + "/" +
                      std::to_string(gClipboard.referencePoint.x) + "," + std::to_string(gClipboard.referencePoint.y);
  for (const std::string& net : gClipboard.elementNets) state += "|" + net;
  return state;
}

void RandomWalkTest::RememberCopy(const std::vector<std::string>& selected, const std::string& clipboardBefore) {
  const std::string now = ClipboardState();
  if (now == clipboardBefore) return;  // nothing was copied: the clipboard holds what it held
  copiedNets_ = selected;
  copiedState_ = now;
  said_ += " (" + std::to_string(selected.size()) + " copied)";
}

void RandomWalkTest::CheckPastedNets(const std::vector<std::string>& before, const std::string& clipboardBefore) {
  const bool known = clipboardBefore == copiedState_ && !copiedNets_.empty();
  const std::vector<std::string> after = ElementNets(false);
  std::vector<std::string> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  // A paste may rewrite the held component records; what they hold stays what was copied.
  if (known) copiedState_ = ClipboardState();
  if (!known) said_ += " (the clipboard is not known)";
  if (!known || added.empty() || added.size() % copiedNets_.size() != 0) return;
  said_ += " (" + std::to_string(added.size()) + " pasted, checked)";
  // Each placing of the clipboard brings each copied element back once, with its net.
  const int times = static_cast<int>(added.size() / copiedNets_.size());
  std::map<std::string, int> expected = Counted(copiedNets_);
  for (auto& [line, count] : expected) count *= times;
  if (Counted(added) == expected) return;
  std::string text = "pasted elements do not carry the nets they were copied with:\n";
  for (const std::string& line : copiedNets_) text += "  copied " + line + "\n";
  for (const std::string& line : added) text += "  pasted " + line + "\n";
  model_.stepFault = Fault{"v", "pasted net", text};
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
    driver().ClickTreeItem("树型框1", Branch("DRelk"), kMouseRight);
    Flush();
    model_.boardsRewritten = true;
  }
  std::vector<std::string> others = Boards();
  others.erase(std::remove(others.begin(), others.end(), shownName), others.end());
  if (others.empty()) {
    said_ += " (no other board)";
    return;
  }
  if (rng.Chance(75)) {
    said_ += " selecting all";
    Menu({"&E.编辑", "&S.选择", "&A.全部"});
  }
  const std::vector<std::string> selected = ElementNets(true);
  const std::string clipboard = ClipboardState();
  said_ += " &C.复制";
  Menu({"&E.编辑", "&C.复制"});
  const PixelPoint from = RandomPixel(rng);
  ClickPixel(from.x, from.y);
  CloseCommand();
  RememberCopy(selected, clipboard);
  const std::string& board = others[static_cast<std::size_t>(rng.Below(static_cast<int>(others.size())))];
  said_ += " then switch to " + board;
  driver().DoubleClickTreeItem("树型框1", driver().FindTreeItem("树型框1", Branch("DRelk"), board));
  Flush();
  driver().HandlePendingEvents();
  if (ShownBoardPath() != model_.shownBoard) model_.mayHavePicked = false;
  if (const std::optional<Fault> fault = CheckAfterStep()) {
    model_.stepFault = fault;
    return;
  }
  // The paste half: a save question from here on is its own.
  walkQuestions_.saveQuestions = 0;
  PasteAtRandomPointAndCheck(rng);
}

void RandomWalkTest::PasteAtRandomPointAndCheck(WalkRng& rng) {
  said_ += " then 粘贴";
  const std::vector<std::string> beforePaste = ElementNets(false);
  const std::string clipboardBeforePaste = ClipboardState();
  Menu({"&E.编辑", "&P.粘贴"});
  const PixelPoint to = RandomPixel(rng);
  MoveToPixel(to.x, to.y);
  ClickPixel(to.x, to.y);
  CloseCommand();
  model_.mayHavePicked = true;
  CheckPastedNets(beforePaste, clipboardBeforePaste);
}

}  // namespace drelk::testing_support
