// A person after one value: an arc's start or end angle, a text's height or
// turn, a pad's turn, a component's turn (double-clicking one of its parts),
// typed in the element's dialog, within a turn, at the last value the board
// file keeps and past it. What 确定 must answer and leave is the property
// dialog's expectation (random_walk_dialog_actions.cpp). And a pour hatched
// again: turned (now and then mirrored) in 移动选中图, or its dialog's 确定.
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"
#include "tests/ui/random_walk/random_walk_fixture.h"

namespace drelk::testing_support {

void RandomWalkTest::TypedValueAction(WalkRng& rng) {
  if (!BoardShown()) {
    said_ += " (no board shown)";
    return;
  }
  // Each kind as likely as another, however many of it the board holds.
  std::vector<std::vector<Element*>> kinds(4);
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements) {
      if (!e || !e->IsLive()) continue;
      const std::string& kind = e->GetKind();
      if (kind == ElementKind::kArc) kinds[0].push_back(e.get());
      if (kind == ElementKind::kText) kinds[1].push_back(e.get());
      if (kind == ElementKind::kPad) kinds[2].push_back(e.get());
    }
  for (auto& component : gBoard.components)
    if (component && component->IsLive())
      for (auto& child : component->children)
        if (child && child->IsLive() && child->GetKind() == ElementKind::kPad) kinds[3].push_back(child.get());
  std::erase_if(kinds, [](const std::vector<Element*>& of) { return of.empty(); });
  if (kinds.empty()) {
    said_ += " (no arc, text, pad or component)";
    return;
  }
  const std::vector<Element*>& of = kinds[static_cast<std::size_t>(rng.Below(static_cast<int>(kinds.size())))];
  Element* element = of[static_cast<std::size_t>(rng.Below(static_cast<int>(of.size())))];
  PropertyDialogOn(rng, element, {"编辑框起点角", "编辑框终点角", "编辑框高", "编辑框角度"});
}

void RandomWalkTest::PourHatchedAgainAction(WalkRng& rng) {
  if (!BoardShown()) {
    said_ += " (no board shown)";
    return;
  }
  if (rng.Chance(50)) {
    said_ += " a pour";
    if (!TurnOneOfAKindInPlace(rng, {"PG"})) said_ += " (none framed alone in view)";
    return;
  }
  std::vector<Element*> pours;
  for (BoardLayer& layer : gBoard.layers)
    for (auto& e : layer.elements)
      if (e && e->IsLive() && e->GetKind() == ElementKind::kCopperPour) pours.push_back(e.get());
  if (pours.empty()) {
    said_ += " (no pour)";
    return;
  }
  // A change typed, or 确定 alone (which hatches the pour again all the same).
  const bool alone = rng.Chance(50);
  PropertyDialogOn(rng, pours[static_cast<std::size_t>(rng.Below(static_cast<int>(pours.size())))],
                   alone ? std::vector<std::string>{"确定 alone"} : std::vector<std::string>{});
}

}  // namespace drelk::testing_support
