/*
 * Manages a copper pour, which owns two lists of tracks: the outline that bounds it and the hatch
 * that fills it. Setting up takes over the edges, makes the pour live and computes its box before
 * the fill is built. Later changes of layer or width go to the outline first and then have the
 * fill rebuilt. Net changes are passed on to the tracks without a rebuild.
 */
#include "elements/composite/copper_pour.h"

#include <cmath>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;

// The lists hold unique pointers, so each track is cloned; a copied pour shares no track with its
// source.
TrackList DeepCopy(const TrackList& tracks) {
  TrackList copy;
  copy.reserve(tracks.size());
  for (const auto& track : tracks) copy.push_back(std::make_unique<Track>(*track));
  return copy;
}

// Widens box by the min and max of another box, the outline routines' way.
void Gather(const Point& min, const Point& max, Bounds& box) {
  if (min.x - box.min.x < -kTol) box.min.x = min.x;
  if (min.y - box.min.y < -kTol) box.min.y = min.y;
  if (max.x - box.max.x > kTol) box.max.x = max.x;
  if (max.y - box.max.y > kTol) box.max.y = max.y;
}

// Inverted start values for coordinates between 0 and 999999: the first box gathered replaces both
// corners. Points 10,20 and 50,80 end as a size of 40 by 60.
Bounds EmptyOutlineBox() {
  Bounds box;
  box.min = Point{999999.0, 999999.0};
  box.max = Point{0.0, 0.0};
  return box;
}

void FinishSize(Bounds& box) {
  box.size = Point{std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
}

}  // namespace

CopperPour::CopperPour(const CopperPour& other)
    : Element(other),
      spareValue(other.spareValue),
      outline(DeepCopy(other.outline)),
      hatch(DeepCopy(other.hatch)),
      properties(other.properties) {}

CopperPour& CopperPour::operator=(const CopperPour& other) {
  if (this != &other) {
    Element::operator=(other);
    spareValue = other.spareValue;
    outline = DeepCopy(other.outline);
    hatch = DeepCopy(other.hatch);
    properties = other.properties;
  }
  return *this;
}

void CopperPour::Destroy() {
  spareValue = 0;
  for (auto& edge : outline) edge->Destroy();
  outline.clear();
  for (auto& track : hatch) track->Destroy();
  hatch.clear();
  properties = {};
  Element::Destroy();
}

std::unique_ptr<Element> CopperPour::Copy() const { return std::make_unique<CopperPour>(*this); }

// Clones the caller's edges, which stay untouched. The tests are made here as well so that a
// refused call copies nothing.
int CopperPour::SetUp(const std::vector<Track>& edges, const PourProperties& settings, int layer) {
  if (IsLive()) return 0;
  if (IsLayerEnabled(layer, 1) == 0) return 0;
  if (edges.size() < 3) return 0;
  TrackList fresh;
  fresh.reserve(edges.size());
  for (const Track& edge : edges) fresh.push_back(std::make_unique<Track>(edge));
  return SetUp(std::move(fresh), settings, layer);
}

// Returns 0 without changing the pour if it is already live, the layer is not enabled or there are
// fewer than three edges. The list is taken by value, so edges moved in are gone even then.
int CopperPour::SetUp(TrackList edges, const PourProperties& settings, int layer) {
  if (IsLive()) return 0;
  if (IsLayerEnabled(layer, 1) == 0) return 0;
  if (edges.size() < 3) return 0;
  properties = settings;
  outline = std::move(edges);
  SetIdentity(0, layer, ElementKind::kCopperPour);
  SetFlags(1);
  SetBounds(ComputeBounds());
  RebuildFill();
  UnmarkCleared();
  return 1;
}

// Unlike Destroy, this leaves the properties and spareValue as they are.
void CopperPour::Clear() {
  SetIdentity(0, 0, "");
  outline.clear();
  hatch.clear();
  SetBounds(Bounds{});
  // Directly: with the layer already 0 the net setter would refuse.
  netId = 0;
  netName.clear();
  SetFlags(0);
  MarkCleared();
}

Bounds CopperPour::ComputeBounds() const {
  Bounds box = EmptyOutlineBox();
  for (const auto& edge : outline) {
    if (!edge->IsLive()) continue;
    const Bounds edgeBox = edge->GetBoundsGrown(0.0);
    Gather(edgeBox.min, edgeBox.max, box);
  }
  FinishSize(box);
  return box;
}

// Gathers only the start points of live edges, so track width does not count as it does in
// ComputeBounds. This covers all corners only when the outline is closed, each edge starting where
// another ends.
Bounds CopperPour::GetOutlineBox() const {
  Bounds box = EmptyOutlineBox();
  for (const auto& edge : outline) {
    if (!edge->IsLive()) continue;
    const Point start = edge->GetPoint(1);
    Gather(start, start, box);
  }
  FinishSize(box);
  return box;
}

void CopperPour::ApplyNetToOutline() {
  for (auto& edge : outline) edge->SetNetById(GetNetId());
}

// Tells whether any track's net number or name changed; comparing names also catches a net renamed
// under the same number.
bool CopperPour::ApplyNetToParts() {
  bool changed = false;
  auto take = [&](Track& track) {
    const std::int32_t id = track.GetNetId();
    const std::string name = track.netName;
    // Set before the comparison, so every track gets the net even once a change has been found.
    track.SetNetById(GetNetId());
    changed = changed || track.GetNetId() != id || track.netName != name;
  };
  for (auto& edge : outline) take(*edge);
  for (auto& track : hatch) take(*track);
  return changed;
}

void CopperPour::ApplyLayerAndWidth() {
  for (auto& edge : outline) {
    edge->SetLayerOnly(GetLayer());
    edge->SetWidth(properties.trackWidth);
    // Its box follows its width: the pour's box, repaint and pick go by it.
    edge->SetBounds(edge->ComputeBounds());
  }
  Rehatch();
}

// Ends with the pour unmarked, even if it was marked cleared before the call.
void CopperPour::Rehatch() {
  // Cleared while it hatches, so that its own tracks are no obstacles.
  MarkCleared();
  RebuildFill();
  UnmarkCleared();
}

// The list is emptied first, also for a pour that is not live. The caller owns the copies, outline
// edges before hatch tracks.
int CopperPour::CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const {
  out.clear();
  if (!IsLive()) return 0;
  for (const auto& edge : outline) out.push_back(edge->Copy());
  for (const auto& track : hatch) out.push_back(track->Copy());
  return 1;
}

// Takes the cursor position from the settings, not a point of the pour itself.
Point CopperPour::TakeReferencePoint() { return gSettings.cursor.position; }

}  // namespace drelk
