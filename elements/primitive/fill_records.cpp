/*
 * Packs a fill into a binary record and unpacks it from current or old bodies. Both readers take
 * the layer themselves, then share ReadPlacement and FinishRecordRead. Fields are read in
 * sequence, so the reading order must match the writing order in ToBytes.
 */
#include <cmath>
#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/record_fields.h"
#include "elements/primitive/settle_primitive.h"

namespace drelk {

namespace {
constexpr std::size_t kOldFillBodySize = 30;
constexpr double kTolerance = 1e-7;
}  // namespace

std::string Fill::ToBytes(const Point& origin, int* outLength, int withoutNet) const {
  if (!IsLive()) return {};
  RecordWriter out;
  out.Int32(GetLayer());
  out.Coord(centre.x, origin.x);
  out.Coord(centre.y, origin.y);
  out.Coord(rect.min.x, origin.x);
  out.Coord(rect.min.y, origin.y);
  out.Coord(rect.max.x, origin.x);
  out.Coord(rect.max.y, origin.y);
  out.Scaled(rotation);
  // The net slot is written even without a net, because the reader takes an Int32 here.
  out.Int32(withoutNet ? 0 : NetIdForRecord());
  return out.Finish(static_cast<int>(RecordType::kFill), outLength);
}

int Fill::FromBytes(std::string_view bytes, RecordInput input) {
  RecordFieldReader in(bytes, RecordFieldStart(bytes, input, static_cast<int>(RecordType::kFill)));
  const std::int32_t layer = in.Int32();
  ReadPlacement(in);
  // Version 2 makes the shared ending read the net.
  return FinishRecordRead(layer, in, 2);
}

int Fill::FromOldBytes(std::string_view bytes, OldRecordLayout layout) {
  const OldBodyForm form = OldBodyFormOf(bytes, layout, kOldFillBodySize);
  RecordFieldReader in(bytes, form.start);
  // Old bodies hold the layer in 16 bits, not 32; reading the wrong width would shift every later
  // field.
  const std::int32_t layer = in.Int16();
  ReadPlacement(in);
  return FinishRecordRead(layer, in, form.version);
}

void Fill::ReadPlacement(RecordFieldReader& in) {
  centre.x = in.Scaled();
  centre.y = in.Scaled();
  rect.min.x = in.Scaled();
  rect.min.y = in.Scaled();
  rect.max.x = in.Scaled();
  rect.max.y = in.Scaled();
  rotation = in.Scaled();
}

int Fill::FinishRecordRead(std::int32_t layer, RecordFieldReader& in, int version) {
  rect.size = {std::fabs(rect.max.x - rect.min.x), std::fabs(rect.max.y - rect.min.y)};
  // Refused only when both sides are near zero: 5 by 0 passes, 0 by 0 returns 0 with the placement
  // already overwritten.
  if (rect.size.x <= kTolerance && rect.size.y <= kTolerance) return 0;
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kFill);
  // Bodies of version 1.0 carry no net.
  SetNetById(version == 1 ? 0 : in.Int32());
  return 1;
}

}  // namespace drelk
