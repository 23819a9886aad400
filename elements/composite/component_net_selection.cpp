/*
 * Selects (mode 1) or deselects (mode 2) a component's children on one net and appends a label
 * such as U1-3 for each pad there, whatever the mode.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "core/element_kind.h"
#include "elements/composite/component.h"

namespace drelk {

void Component::SelectNetChildren(std::int32_t netId, std::vector<std::string>& labels, int mode) {
  for (auto& child : children) {
    if (!child || child->GetNetId() != netId) continue;
    if (mode == 1) child->SetSelected(1, 1);
    if (mode == 2) child->SetSelected(0, 1);
    if (child->GetKind() == ElementKind::kPad) labels.push_back(designator.GetText() + "-" + child->GetName());
  }
}

}  // namespace drelk
