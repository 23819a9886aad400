// The layers a board holds things on: after every step each element, each
// component's part, designator and comment, and each end of a via lies on a
// layer in use (one out of use is neither listed nor drawn, so a repaint
// does not show what it lost). 层设置 removes the mid layers ticked in its
// delete list that hold nothing, and keeps those that hold something.
#include <set>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/composite/component.h"
#include "elements/primitive/via.h"
#include "tests/ui/random_walk/random_walk_fixture.h"
#include "tests/ui/random_walk/walk_board_print.h"
#include "tests/ui/random_walk/walk_report_text.h"

namespace drelk::testing_support {
namespace {

constexpr int kFirstMidLayer = 2;
constexpr int kLastMidLayer = 15;

bool InUse(int layer) {
  return layer >= 1 && layer <= kBoardLayerCount && gLayerTable[static_cast<std::size_t>(layer - 1)].inUse != 0;
}

// Each layer something stands on, with the first thing found there.
std::vector<std::pair<int, std::string>> LayersHoldingSomething() {
  std::vector<std::pair<int, std::string>> held;
  std::set<int> seen;
  const auto note = [&](int layer, const std::string& what) {
    if (seen.insert(layer).second) held.push_back({layer, what});
  };
  for (const BoardLayer& layer : gBoard.layers)
    for (const auto& e : layer.elements) {
      if (!e || !e->IsLive()) continue;
      note(e->GetLayer(), PrintElementLine(*e));
      if (e->GetKind() == ElementKind::kVia) {
        const ViaRecord& via = static_cast<const Via&>(*e).record;
        note(via.startLayer, "an end of " + PrintElementLine(*e));
        note(via.endLayer, "an end of " + PrintElementLine(*e));
      }
    }
  for (const auto& c : gBoard.components) {
    if (!c || !c->IsLive()) continue;
    const std::string name = "the component " + c->GetDisplayName();
    note(c->designator.GetLayer(), "the designator of " + name);
    note(c->comment.GetLayer(), "the comment of " + name);
    for (const auto& child : c->children)
      if (child && child->IsLive()) note(child->GetLayer(), "a part of " + name + ": " + PrintElementLine(*child));
  }
  return held;
}

}  // namespace

std::optional<RandomWalkTest::Fault> RandomWalkTest::CheckLayersInUse() {
  if (!BoardShown()) return std::nullopt;
  for (const auto& [layer, what] : LayersHoldingSomething())
    if (!InUse(layer))
      return Fault{"y", "layer out of use",
                   "layer " + std::to_string(layer) + " is not in use (not listed, not drawn), yet holds " + what,
                   "layer " + std::to_string(layer)};
  return std::nullopt;
}

// 设计设置's 图层>>, the delete list, a few mid layers in use ticked and
// 确定删层: those that hold nothing leave the stack, the others stay.
void RandomWalkTest::RemoveMidLayersAction(WalkRng& rng) {
  if (!BoardShown()) return;
  std::vector<int> inUse;
  for (int layer = kFirstMidLayer; layer <= kLastMidLayer; ++layer)
    if (InUse(layer)) inUse.push_back(layer);
  // A board with no mid layer gets one or two first, now and then with a
  // track drawn on it by the next steps' tools.
  if (inUse.empty() || rng.Chance(30)) {
    ShowMoreKindsOfLayers(rng);
    if (model_.stepFault) return;
    inUse.clear();
    for (int layer = kFirstMidLayer; layer <= kLastMidLayer; ++layer)
      if (InUse(layer)) inUse.push_back(layer);
    if (inUse.empty()) return;
  }
  std::set<int> ticked;
  const int count = rng.Between(1, static_cast<int>(std::min<std::size_t>(3, inUse.size())));
  for (int i = 0; i < count; ++i) ticked.insert(inUse[static_cast<std::size_t>(rng.Below(static_cast<int>(inUse.size())))]);
  std::set<int> holding;
  for (const auto& [layer, what] : LayersHoldingSomething()) holding.insert(layer);
  std::string list;
  for (int layer : ticked) list += " " + std::to_string(layer) + (holding.contains(layer) ? "(holds)" : "");
  said_ += " removing mid layers" + list;
  bool clicked = false;
  forms_.Queue([&ticked, &clicked](FormDriver& d) {
    d.Click("按钮增加图层");
    d.ClickTab("选择夹2", 1);
    for (int layer : ticked) {
      const std::string box =
          layer == kFirstMidLayer ? "选择框列表中间层1" : "选择框列表中间层1_" + std::to_string(layer - kFirstMidLayer);
      if (d.form().IsEnabled(box) && !d.form().IsChecked(box)) d.Click(box);
    }
    d.Click("按钮增加图层");
    clicked = true;
    d.Click("按钮确定");
  });
  Menu({"&D.设置", "&O.设计设置"});
  ForgetUnusedAnswers();
  if (!clicked || model_.stepFault) return;
  std::string why;
  for (int layer : ticked) {
    const bool kept = InUse(layer);
    if (holding.contains(layer) && !kept)
      why += "  layer " + std::to_string(layer) + " holds something, yet was removed\n";
    if (!holding.contains(layer) && kept)
      why += "  layer " + std::to_string(layer) + " holds nothing, yet stays\n";
  }
  for (int layer : inUse)
    if (!ticked.contains(layer) && !InUse(layer)) why += "  layer " + std::to_string(layer) + " was not ticked, yet was removed\n";
  if (!InUse(CurrentLayer()) && CurrentLayer() >= 1 && CurrentLayer() <= kBoardLayerCount)
    why += "  the current layer " + std::to_string(CurrentLayer()) + " is no longer in use\n";
  if (!why.empty())
    model_.stepFault = Fault{"y", "layers removed", "确定删层 with mid layers" + list + " ticked:\n" + why, "确定删层"};
}

}  // namespace drelk::testing_support
