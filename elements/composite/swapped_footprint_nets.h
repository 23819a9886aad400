#pragma once
// The nets a footprint swap carries from the parts it takes away to the parts
// of the new footprint: the new footprint comes without nets, and the copper
// the person had connected must stay connected.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/element.h"

namespace drelk {

class SwappedFootprintNets {
 public:
  // Taken from the parts before they go.
  explicit SwappedFootprintNets(const ElementList& oldParts);

  // A pad takes the net the pads of its name had (none where they had
  // several); any other part takes the net of an old part on a net that lay
  // where it lies (the same record but the net), else the net of the pads
  // that keep a net and that it touches (none where they are of several).
  void GiveTo(const ElementList& newParts) const;

 private:
  std::map<std::string, std::int32_t> padNets_;
  // The record, net left out, of each old part on a net but the pads.
  std::map<std::string, std::int32_t> partNets_;
};

}  // namespace drelk
