/*
 * Turns a track into a binary record and reads it back, from the current layout or the older
 * fixed-size one. Fields have no names, so their sequence alone gives them meaning. Both readers
 * end in FinishRecordRead.
 */
#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/primitive/record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "elements/primitive/track.h"

namespace drelk {

namespace {
constexpr std::size_t kOldTrackBodySize = 30;
}  // namespace

// A track that is not live gives an empty string and leaves outLength unwritten.
std::string Track::ToBytes(const Point& origin, int* outLength, int withoutNet) const {
  if (!IsLive()) return {};
  RecordWriter out;
  // This sequence must match the reads in FromBytes one for one. The width is a length, so it
  // takes no origin.
  out.Int32(GetLayer());
  out.Coord(start.x, origin.x);
  out.Coord(start.y, origin.y);
  out.Coord(end.x, origin.x);
  out.Coord(end.y, origin.y);
  out.Scaled(width);
  out.Int32(withoutNet ? 0 : NetIdForRecord());
  return out.Finish(static_cast<int>(RecordType::kTrack), outLength);
}

ElementRef Track::FromBytes(std::string_view bytes, RecordInput input) {
  RecordFieldReader in(bytes, RecordFieldStart(bytes, input, static_cast<int>(RecordType::kTrack)));
  // Each read advances the reader, so the reads stay separate statements; layer and net wait in
  // locals until the geometry is complete.
  const std::int32_t layer = in.Int32();
  start.x = in.Scaled();
  start.y = in.Scaled();
  end.x = in.Scaled();
  end.y = in.Scaled();
  width = in.Scaled();
  const std::int32_t net = in.Int32();
  return FinishRecordRead(layer, net);
}

ElementRef Track::FromOldBytes(std::string_view bytes, OldRecordLayout layout) {
  const OldBodyForm form = OldBodyFormOf(bytes, layout, kOldTrackBodySize);
  RecordFieldReader in(bytes, form.start);
  const std::int32_t layer = in.Int16();
  start.x = in.Scaled();
  start.y = in.Scaled();
  end.x = in.Scaled();
  end.y = in.Scaled();
  width = in.Scaled();
  // Only version 2 bodies carry a net here; the others get net 0.
  const std::int32_t net = form.version == 2 ? in.Int32() : 0;
  return FinishRecordRead(layer, net);
}

ElementRef Track::FinishRecordRead(std::int32_t layer, std::int32_t net) {
  // Settling comes first because SetNetById refuses an element without a kind and layer.
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kTrack);
  SetNetById(net);
  return GetIdentity();
}

}  // namespace drelk
