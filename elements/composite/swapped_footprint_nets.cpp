#include "elements/composite/swapped_footprint_nets.h"

#include <memory>
#include <optional>

#include "core/element_kind.h"
#include "core/geometry_ex.h"
#include "core/line_segment.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/via.h"

namespace drelk {

namespace {

bool IsPad(const Element& part) { return part.GetKind() == ElementKind::kPad; }

// The record that tells where a part lies and what it is, net left out.
std::string PlaceOf(const Element& part) { return part.GetKind() + part.ToBytes({}, nullptr, 1); }

// The copper of a track, or of a via on one of its layers, as a wide segment
// on the pad's layer; nothing where the part has no copper there.
std::optional<LineSegment> CopperOnPadLayer(const Element& part, const Pad& pad) {
  const int padLayer = pad.record.layer;
  if (part.GetKind() == ElementKind::kTrack) {
    LineSegment segment = part.GetSegment();
    if (padLayer != kMultiLayer && segment.layer != padLayer) return std::nullopt;
    return segment;
  }
  if (part.GetKind() == ElementKind::kVia) {
    const ViaRecord& via = static_cast<const Via&>(part).record;
    const int layer = padLayer == kMultiLayer ? via.startLayer : padLayer;
    if (layer < via.startLayer || layer > via.endLayer) return std::nullopt;
    LineSegment dot;
    dot.start = dot.end = part.GetPoint(1);
    dot.width = via.diameter;
    dot.layer = layer;
    return dot;
  }
  return std::nullopt;
}

// The one net of the pads with a net that the part touches; 0 for none, or
// for pads of several nets.
std::int32_t NetOfTouchedPads(const Element& part, const ElementList& parts) {
  const GeometryEx geometry;
  std::int32_t net = 0;
  for (const auto& other : parts) {
    if (!other || !IsPad(*other) || other->GetNetId() == 0) continue;
    const auto& pad = static_cast<const Pad&>(*other);
    const std::optional<LineSegment> copper = CopperOnPadLayer(part, pad);
    if (!copper || geometry.PadTouchesWideSegment(*copper, pad.record, pad.position, 0.0) == 0) continue;
    if (net != 0 && net != pad.GetNetId()) return 0;
    net = pad.GetNetId();
  }
  return net;
}

}  // namespace

SwappedFootprintNets::SwappedFootprintNets(const ElementList& oldParts) {
  for (const auto& part : oldParts) {
    if (!part || !part->IsLive()) continue;
    if (IsPad(*part)) {
      if (part->GetName().empty()) continue;
      const auto [known, added] = padNets_.emplace(part->GetName(), part->GetNetId());
      if (!added && known->second != part->GetNetId()) known->second = 0;
    } else if (part->GetNetId() != 0) {
      // Two parts alike on different nets tell no net for the place.
      const auto [known, added] = partNets_.emplace(PlaceOf(*part), part->GetNetId());
      if (!added && known->second != part->GetNetId()) known->second = 0;
    }
  }
}

void SwappedFootprintNets::GiveTo(const ElementList& newParts) const {
  for (const auto& part : newParts) {
    if (!part || !IsPad(*part)) continue;
    const auto known = padNets_.find(part->GetName());
    if (known != padNets_.end() && known->second != 0) part->SetNetById(known->second);
  }
  for (const auto& part : newParts) {
    if (!part || !part->IsLive() || IsPad(*part) || part->GetNetId() != 0) continue;
    const auto known = partNets_.find(PlaceOf(*part));
    const std::int32_t net = known != partNets_.end() && known->second != 0 ? known->second
                                                                            : NetOfTouchedPads(*part, newParts);
    if (net != 0) part->SetNetById(net);
  }
}

}  // namespace drelk
