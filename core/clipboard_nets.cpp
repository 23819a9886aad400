#include "core/clipboard_nets.h"

#include <cstddef>
#include <cstdint>

#include "core/element.h"
#include "core/net_table.h"
#include "elements/composite/component.h"
#include "elements/composite/copper_pour.h"

namespace drelk {

namespace {

std::int32_t BoardNetNamed(const std::string& name) {
  if (name.empty()) return 0;
  std::int32_t id = 0;
  if (gNetTable.FindByName(name, &id)) return id;
  // A paste chooses no net: the one the user chose stays current.
  const std::int32_t chosen = gNetTable.currentId;
  if (gNetTable.AddNet(name)) id = gNetTable.currentId;
  gNetTable.currentId = chosen;
  return id;
}

}  // namespace

std::string NetNameOf(const Element& element) {
  const std::int32_t id = element.GetNetId();
  return id == 0 ? std::string() : gNetTable.GetNameById(id);
}

std::vector<std::string> ChildNetNames(const Component& component) {
  std::vector<std::string> names;
  names.reserve(component.children.size());
  for (const auto& child : component.children) names.push_back(NetNameOf(*child));
  return names;
}

void TakeNetByName(Element& element, const std::string& name) {
  if (!name.empty() || element.GetNetId() != 0) element.SetNetById(BoardNetNamed(name));
  // The tracks a pour owns carry ids of the board copied from as well.
  if (auto* pour = dynamic_cast<CopperPour*>(&element)) pour->ApplyNetToParts();
}

void TakeChildNetsByName(Component& component, const std::vector<std::string>& names) {
  for (std::size_t n = 0; n < component.children.size() && n < names.size(); ++n)
    TakeNetByName(*component.children[n], names[n]);
}

}  // namespace drelk
