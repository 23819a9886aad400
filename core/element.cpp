/*
 * Holds the state shared by the board elements (identity, net, selection, bounds) and the
 * behaviour a class gets when it overrides nothing, mostly a zero or empty result. Bounds change
 * through SetBounds, which also works out how far a label reaches past them and notes the change;
 * the repaint rectangle is derived from the bounds on request. A net is kept as an id with its
 * name, looked up in the net table, and ids that could not be taken are reported to the
 * NetsNotTaken counters alive at that moment. Destroy returns an element to its empty state and
 * also runs from the destructor.
 */
#include "core/element.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/element_changes.h"
#include "core/view_transform.h"
#include "core/net_table.h"

namespace drelk {

namespace {
constexpr double kTolerance = 1e-7;

// A pixel position moved by a margin, held at the int32 limits: the view
// saturates far-off points there, and the margin must not wrap them round.
std::int32_t Widen(std::int32_t pixel, std::int32_t margin) {
  // Summed in 64 bits: INT32_MAX + 2 is 2147483649 here and is held at 2147483647, where a 32-bit
  // sum would overflow.
  const std::int64_t moved = std::int64_t{pixel} + margin;
  if (moved > INT32_MAX) return INT32_MAX;
  if (moved < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(moved);
}
}  // namespace

// Makes a plain Element, so a derived class has to override this for its copy to keep its class.
std::unique_ptr<Element> Element::Copy() const { return std::unique_ptr<Element>(new Element(*this)); }

void Element::SetIdentity(std::int32_t id, std::int32_t layer, const std::string& kind) {
  ref.id = id;
  ref.layer = layer;
  ref.kind = kind;
}

// A negative margin shrinks the box, and past half its width the sides cross: 0..10 with -6 gives
// min 6, max 4 and size 2, as size is taken without sign.
Bounds Element::GetBoundsGrown(double margin) const {
  if (std::fabs(margin) <= kTolerance) return bounds;
  Bounds grown;
  grown.min = {bounds.min.x - margin, bounds.min.y - margin};
  grown.max = {bounds.max.x + margin, bounds.max.y + margin};
  grown.size = {std::fabs(grown.max.x - grown.min.x), std::fabs(grown.max.y - grown.min.y)};
  return grown;
}

PixelRect Element::GetRepaintRect() const {
  PixelRect rect;
  rect.left = Widen(ViewBoardToScreen(bounds.min.x, 1), -2);
  // Board y grows upwards and screen y downwards, so the top edge comes from max.y and the bottom
  // edge from min.y.
  rect.top = Widen(ViewBoardToScreen(bounds.max.y, 2), -2);
  rect.right = Widen(ViewBoardToScreen(bounds.max.x, 1), 2);
  rect.bottom = Widen(ViewBoardToScreen(bounds.min.y, 2), 2);
  if (const std::optional<PixelRect> past = DrawnPastBounds()) {
    rect.left = std::min(rect.left, past->left);
    rect.top = std::min(rect.top, past->top);
    rect.right = std::max(rect.right, past->right);
    rect.bottom = std::max(rect.bottom, past->bottom);
  }
  return rect;
}

std::optional<PixelRect> Element::DrawnPastBounds() const { return std::nullopt; }

void GrowToHold(std::optional<PixelRect>& past, const std::optional<PixelRect>& more) {
  if (!more) return;
  if (!past) {
    past = more;
    return;
  }
  past->left = std::min(past->left, more->left);
  past->top = std::min(past->top, more->top);
  past->right = std::max(past->right, more->right);
  past->bottom = std::max(past->bottom, more->bottom);
}

std::optional<Bounds> Element::LabelBoxAtAnyZoom() const { return std::nullopt; }

Bounds Element::DrawnBounds() const {
  Bounds drawn;
  drawn.min = {bounds.min.x - drawnReach.x, bounds.min.y - drawnReach.y};
  drawn.max = {bounds.max.x + drawnReach.x, bounds.max.y + drawnReach.y};
  drawn.size = {drawn.max.x - drawn.min.x, drawn.max.y - drawn.min.y};
  return drawn;
}

namespace {
// Only copper carries nets; pads and vias span layers and take one anywhere.
bool CarriesNets(const ElementRef& ref) {
  return ref.kind == ElementKind::kPad || ref.kind == ElementKind::kVia ||
         (ref.layer >= 1 && ref.layer <= kLastCopperLayer);
}
}  // namespace

// Head of a chain through outer_: each new counter links to the one before it, so counters must
// end in the reverse order of their making, as scoped locals do.
NetsNotTaken* NetsNotTaken::innermost_ = nullptr;

NetsNotTaken::NetsNotTaken() : outer_(innermost_) { innermost_ = this; }

NetsNotTaken::~NetsNotTaken() { innermost_ = outer_; }

void NetsNotTaken::Note(std::int32_t id) {
  // Id 0 asks for no net, so nothing was lost. Any other id is added to the innermost counter and
  // to those around it.
  if (id == 0) return;
  for (NetsNotTaken* count = innermost_; count != nullptr; count = count->outer_) ++count->count_;
}

// An element that cannot carry nets keeps the net it had. One that can loses its old net when the
// table has no name for the new id: an unknown 7 leaves netId 0, is counted and returns false.
bool Element::SetNetById(std::int32_t id) {
  if (!CarriesNets(ref)) {
    NetsNotTaken::Note(id);
    return false;
  }
  netId = id;
  netName = gNetTable.GetNameById(id);
  if (netName.empty()) netId = 0;
  if (netId == 0) NetsNotTaken::Note(id);
  return netId != 0;
}

std::int32_t Element::NetIdForRecord() const {
  // The table is asked again because netName is a copy that outlives a net removed from the table.
  if (netId == 0 || !CarriesNets(ref) || gNetTable.GetNameById(netId).empty()) return 0;
  return netId;
}

// Takes the net without looking at the element's layer or kind, which NetIdForRecord checks later;
// a failure is told only by the result, not to NetsNotTaken.
bool Element::SetNetByImportNumber(std::int32_t importNumber) {
  netId = gNetTable.FindByImportNumber(importNumber, netName);
  if (netName.empty()) netId = 0;
  return netId != 0;
}

std::string Element::GetNetName(int withLineBreak) const {
  if (netName.empty()) return {};
  return withLineBreak ? "\r\n" + netName : netName;
}

// The net stays as it is, even when the new layer carries none.
int Element::SetLayer(std::int32_t layer) {
  if (layer < 1 || layer > kLayerCount) return 0;
  ref.layer = layer;
  return 1;
}

int Element::CrossingsWithTrack(Element&, PadCrossings&, double) { return 0; }
void Element::AdvanceName(int) {}
void Element::Reserved1(int) {}
int Element::SetPoint(int, const Point&) { return 0; }

void Element::SetSelected(int value, int force) {
  if (!IsLive()) return;
  // Without force, value is ignored and the lowest bit is flipped: 0 becomes 1, 1 becomes 0.
  selected = force ? value : 1 - (selected & 1);
}

Element::~Element() {
  // Derived parts are already gone here, so each class must release its own members in its own
  // destructor.
  Element::Destroy();
  // Needed besides Destroy, since SetBounds notes nothing when the bounds were already empty.
  NoteBoundsSet(this);
}

void Element::Destroy() {
  ref = ElementRef{};
  netId = 0;
  selected = 0;
  flags = 0;
  // When a derived Destroy leads here, this asks that class's LabelBoxAtAnyZoom after its own
  // members were released, so the override must cope with that.
  SetBounds(Bounds{});
  cleared = 0;
  spare = 0;
  netName.clear();
  geometry.Destroy();
}

void Element::SetBounds(const Bounds& box) {
  // What the element draws past its bounds is found with them: a label
  // reaches as far past them as the box it stays in does.
  Point reach;
  // Asked while bounds still holds the old box; an override that reads bounds sees that one.
  if (const std::optional<Bounds> label = LabelBoxAtAnyZoom()) {
    // One reach serves both sides, so the larger wins: box 0..10 with label -5..12 gives max(0, 5,
    // 2) = 5.
    reach.x = std::max({0.0, box.min.x - label->min.x, label->max.x - box.max.x});
    reach.y = std::max({0.0, box.min.y - label->min.y, label->max.y - box.max.y});
    // A box of no numbers reaches nowhere it could be found.
    if (!std::isfinite(reach.x) || !std::isfinite(reach.y)) reach = Point{};
  }
  // An element set up again where it was has moved nothing.
  if (std::memcmp(&bounds, &box, sizeof(Bounds)) == 0 && std::memcmp(&drawnReach, &reach, sizeof(Point)) == 0) return;
  // The comparison above is by bytes, so 0.0 replaced by -0.0 counts as a change.
  bounds = box;
  drawnReach = reach;
  NoteBoundsSet(this);
}

PixelRect Element::MarkCleared() {
  // The element stops being live but keeps its bounds, so the returned rectangle still covers
  // where it was drawn.
  cleared = 1;
  return GetRepaintRect();
}

PixelRect Element::UnmarkCleared() {
  cleared = 0;
  return GetRepaintRect();
}

bool Element::IsInsideRect(const Point& min, const Point& max) const {
  // Touching edges count as inside, unlike in OverlapsRect, where the tolerance works the other
  // way.
  return bounds.min.x >= min.x - kTolerance && bounds.min.y >= min.y - kTolerance &&
         bounds.max.x <= max.x + kTolerance && bounds.max.y <= max.y + kTolerance;
}

int Element::SelectInRect(const Point&, const Point&, int, int) { return 0; }

bool Element::OverlapsAnyRect(const std::vector<Bounds>& rects) const {
  if (!IsLive()) return false;
  for (const Bounds& rect : rects) {
    if (geometry.CentredRectsOverlap(bounds, rect)) return true;
  }
  return false;
}

void Element::Draw(int, const DrawArgs&) {}
void Element::DrawSelection() {}
void Element::DrawXorPreview() {}
int Element::CheckShortWith(Element&, double) { return 0; }
int Element::SnapPoint(const Point&, double, SnapHit&, int*, int) { return 0; }
int Element::Reserved2(int) { return 0; }
int Element::HitTest(const Point&, double) { return 0; }
Point Element::Reserved3(int) { return {}; }
void Element::MoveAndApplyKey(const Point&, int) {}
int Element::OffsetToSide(double, int) { return 0; }
int Element::SideOfPoint(const Point&) { return 0; }
void Element::Rotate(double, const Point&, int) {}
int Element::EditProperties() { return -2; }
void Element::ToProtel28Record(int, int, const std::string&, int) {}
void Element::ToPcbDocRecord(int, int, int, const std::string&, int) {}
Point Element::TakeReferencePoint() { return {}; }
void Element::Mirror(const Point&, int) {}
std::string Element::GetName() const { return {}; }
Point Element::GetPoint(int) const { return {}; }
int Element::EndPointNear(const Point&, double, int) { return 0; }
int Element::IsMirrored() const { return 0; }
LineSegment Element::GetSegment() const { return {}; }
LineCoefficients Element::GetLineCoefficients() const { return {}; }
int Element::WriteToFile(int) { return 0; }
// Reads nothing and hands back the identity as it stands.
ElementRef Element::ReadFromFile(int) { return ref; }
// outLength is left unwritten, so a caller must not rely on it after the base version.
std::string Element::ToBytes(const Point&, int*, int) const { return {}; }
int Element::CopyPrimitives(std::vector<std::unique_ptr<Element>>&) const { return 0; }

}  // namespace drelk
