#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "elements/composite/component.h"
#include "elements/composite/footprint_body.h"
#include "elements/element_records.h"
#include "platform/modal_questions.h"

namespace drelk {

int Component::BodyToBytes(std::string& out) const {
  if (!IsLive()) return 0;
  // The readers build a body as the top-side footprint at angle 0 and then
  // turn and flip it as the component lies; a body written as a turned or
  // flipped component lies would be turned and flipped twice when placed or
  // swapped in. A copy is brought back to that frame first.
  std::unique_ptr<Element> upright;
  const Component* source = this;
  if (std::abs(properties.rotation) > 1e-7 || properties.side != 1) {
    upright = Copy();
    auto& copy = static_cast<Component&>(*upright);
    if (copy.properties.side != 1) copy.FlipSide();
    if (std::abs(copy.properties.rotation) > 1e-7) copy.RotateComponent(-copy.properties.rotation, copy.properties.origin);
    source = &copy;
  }
  FootprintBody body;
  for (const auto& child : source->children) {
    ElementRecordEntry record;
    if (ElementRecordEntry::FromRecord(child->ToBytes(source->properties.origin, nullptr, 0), record)) {
      body.records.push_back(std::move(record));
    }
  }
  out = body.ToBytes();
  return static_cast<int>(out.size());
}

template <typename MakeElement>
void Component::FromFootprintEntries(const ComponentProperties& given, const std::string& pattern,
                                     const std::vector<ElementRecordEntry>& entries, bool whole,
                                     const char* message, MakeElement makeElement) {
  properties = given;
  patternName = pattern;
  const Point offset = given.origin;
  for (const ElementRecordEntry& entry : entries) {
    if (std::unique_ptr<Element> element = makeElement(entry)) {
      // A body keeps the net numbers of the board it was made from; on this
      // board the same numbers name other nets, so a footprint comes without.
      element->SetNetById(0);
      element->MoveAndApplyKey(offset, 0);
      children.push_back(std::move(element));
    }
  }
  if (!whole) {
    if (message != nullptr) ShowMessage(message, "错误", kMbOk | kMbIconStop);
    return;
  }

  SetBounds(ComputeBounds());
  const Bounds b = GetBoundsGrown(0.0);
  const double dW = given.designatorText.strokeWidth;
  const double dH = given.designatorText.height;
  const double cW = given.commentText.strokeWidth;
  if (designator.SetUp({b.min.x + dW / 2.0, b.max.y + dW / 2.0}, given.designatorText)) {
    designator.SetId(kPartDesignator);
  }
  if (comment.SetUp({b.min.x + dW / 2.0, b.max.y + cW / 2.0 + dW / 2.0 + dH + 5.0},
                    given.commentText)) {
    comment.SetId(kPartComment);
  }
  SetIdentity(0, properties.side, ElementKind::kComponent);
  flags = 1;
  UnmarkCleared();

  if (std::abs(properties.rotation) > 1e-7) {
    properties.rotation = 0.0;
    RotateComponent(given.rotation, properties.origin);
  }
  if (properties.side != 1) {
    properties.side = 1;
    SetLayer(1);
    FlipSide();
  }
}

void Component::FromLibraryBytes(const ComponentProperties& given, const std::string& pattern,
                                 std::string_view body, bool reportDamage) {
  if (IsLive() || body.empty()) return;
  FootprintBody read;
  const bool whole = FootprintBody::Read(body, read);
  FromFootprintEntries(given, pattern, read.records, whole, reportDamage ? kFootprintBodyDamaged : nullptr,
                       [](const ElementRecordEntry& entry) { return ElementFromRecordBody(entry.type, entry.body); });
}

void Component::FromOldLibraryBytes(const ComponentProperties& given, const std::string& pattern,
                                    std::string_view body, bool reportDamage) {
  if (IsLive() || body.empty()) return;
  OldFootprintBody read;
  const bool whole = OldFootprintBody::Read(body, read);
  FromFootprintEntries(given, pattern, read.entries, whole, reportDamage ? kOldFootprintBodyDamaged : nullptr,
                       [](const ElementRecordEntry& entry) {
                         return ElementFromOldRecordBody(entry.type, entry.body, OldRecordLayout::kVersion1);
                       });
}

}  // namespace drelk
