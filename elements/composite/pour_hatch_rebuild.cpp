/*
 * Finds the pours whose hatch must make room for other pours and hatches them again.
 * PoursKeepingClearOf searches the board's layers; the add and edit paths pass its result on to be
 * rebuilt and drawn. An edit takes two calls, one before the pour is replaced and one after. The
 * lists hold plain pointers to pours the board owns, so those must stay on the board until the
 * rebuild.
 */
#include "elements/composite/pour_hatch_rebuild.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/repaint_pipeline.h"
#include "elements/composite/pour_keep_outs.h"

namespace drelk {

namespace {

const CopperPour* AsPour(const Element& element) {
  if (element.ref.kind != ElementKind::kCopperPour) return nullptr;
  return dynamic_cast<const CopperPour*>(&element);
}

// Rebuilt where the board is drawn already: drawn again.
void RebuildAndDraw(const std::vector<CopperPour*>& pours) {
  // All are hatched before the first is drawn, since a drawn region may overlap another listed
  // pour that would still have its old hatch.
  RebuildPourHatches(pours);
  for (const CopperPour* pour : pours) DrawObjectsInRegion(1, pour->GetRepaintRect(), std::nullopt);
}

}  // namespace

std::vector<CopperPour*> PoursKeepingClearOf(BoardDocument& board, const std::vector<const CopperPour*>& pours) {
  std::vector<CopperPour*> found;
  if (pours.empty()) return found;
  const std::unordered_set<const CopperPour*> given(pours.begin(), pours.end());
  // The net shortcut in the loop holds only when the given pours share one net: with nets 3 and 5,
  // a pour of net 3 may still have to keep clear of the one on 5.
  std::set<std::int32_t> nets;
  for (const CopperPour* pour : pours) nets.insert(pour->GetNetId());
  for (BoardLayer& layer : board.layers) {
    for (auto& element : layer.elements) {
      auto* pour = element && element->ref.kind == ElementKind::kCopperPour ? dynamic_cast<CopperPour*>(element.get())
                                                                             : nullptr;
      if (!pour || !pour->IsLive() || given.count(pour) != 0) continue;
      // A pour is joined by its own net's: only another net's can matter.
      if (nets.size() == 1 && *nets.begin() == pour->GetNetId()) continue;
      // The candidate is the hatched side and the given pour the obstacle; swapping them would ask
      // a different question.
      const bool meets = std::any_of(pours.begin(), pours.end(),
                                     [pour](const CopperPour* other) { return PourHatchKeepsClearOf(*pour, *other); });
      if (meets) found.push_back(pour);
    }
  }
  return found;
}

void RebuildPourHatches(const std::vector<CopperPour*>& pours) {
  for (CopperPour* pour : pours)
    if (pour->IsLive()) pour->RebuildFill();
}

void RebuildPoursKeepingClearOf(BoardDocument& board, const std::vector<const CopperPour*>& added) {
  RebuildAndDraw(PoursKeepingClearOf(board, added));
}

std::vector<CopperPour*> PoursAroundEdited(BoardDocument& board, const Element& before) {
  const CopperPour* pour = AsPour(before);
  if (!pour) return {};
  return PoursKeepingClearOf(board, {pour});
}

void RebuildPoursAroundEdited(BoardDocument& board, const Element& after, std::vector<CopperPour*> around) {
  if (const CopperPour* pour = AsPour(after)) {
    // A pour near both the old and the new shape is listed once, so it is hatched once.
    for (CopperPour* other : PoursKeepingClearOf(board, {pour}))
      if (std::find(around.begin(), around.end(), other) == around.end()) around.push_back(other);
  }
  RebuildAndDraw(around);
}

}  // namespace drelk
