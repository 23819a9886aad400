// The clipboard as a person knows it: what was selected when copied comes
// back on paste with the nets it had, by name, on this board or another.
#include <algorithm>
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

}  // namespace drelk::testing_support
