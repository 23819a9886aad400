/*
 * Writes a via as a binary record and fills one from the current or the older body form. The
 * fields carry no tags, so writer and readers must agree on their order: centre, diameter, hole,
 * layers, net. Both readers fill the record first and then hand the net to FinishRecordRead.
 */
#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/primitive/record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "elements/primitive/via.h"

namespace drelk {

namespace {
// Two bytes that the reader skips, then seven fields of four bytes: 2 + 28.
constexpr std::size_t kOldViaBodySize = 30;
}  // namespace

std::string Via::ToBytes(const Point& origin, int* outLength, int withoutNet) const {
  if (!IsLive()) return {};
  RecordWriter out;
  // Coordinates are written relative to origin. FromBytes adds nothing back, so the via returns in
  // that shifted frame.
  out.Coord(record.centre.x, origin.x);
  out.Coord(record.centre.y, origin.y);
  out.Scaled(record.diameter);
  out.Scaled(record.holeSize);
  out.Int32(record.startLayer);
  out.Int32(record.endLayer);
  // Leaving the net out writes 0 rather than dropping the field, which keeps the body length the
  // same.
  out.Int32(withoutNet ? 0 : NetIdForRecord());
  return out.Finish(static_cast<int>(RecordType::kVia), outLength);
}

ElementRef Via::FromBytes(std::string_view bytes, RecordInput input) {
  // A via body starts with a coordinate, which no leading-byte test can tell
  // from a record head; unless told otherwise the bytes are a bare body.
  RecordFieldReader in(bytes, input == RecordInput::kWholeRecord ? 5 : 0);
  record.centre.x = in.Scaled();
  record.centre.y = in.Scaled();
  record.diameter = in.Scaled();
  record.holeSize = in.Scaled();
  record.startLayer = in.Int32();
  record.endLayer = in.Int32();
  const std::int32_t net = in.Int32();
  return FinishRecordRead(net);
}

ElementRef Via::FromOldBytes(std::string_view bytes, OldRecordLayout layout) {
  const OldBodyForm form = OldBodyFormOf(bytes, layout, kOldViaBodySize);
  RecordFieldReader in(bytes, form.start);
  in.Skip(2);
  record.centre.x = in.Scaled();
  record.centre.y = in.Scaled();
  record.diameter = in.Scaled();
  record.holeSize = in.Scaled();
  record.startLayer = in.Int32();
  record.endLayer = in.Int32();
  // Only version 2 bodies have a net read from them; others get 0.
  const std::int32_t net = form.version == 2 ? in.Int32() : 0;
  return FinishRecordRead(net);
}

// Call this last, once the record is filled: the layer calls and the settling work on its values.
ElementRef Via::FinishRecordRead(std::int32_t net) {
  IsLayerEnabled(record.startLayer, 1);
  IsLayerEnabled(record.endLayer, 1);
  SettlePrimitive(*this, kLayerCount, ElementKind::kVia);
  SetNetById(net);
  NormalizeLayerRange();
  return GetIdentity();
}

}  // namespace drelk
