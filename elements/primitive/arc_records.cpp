#include <cmath>
#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/record_fields.h"
#include "elements/primitive/settle_primitive.h"

namespace drelk {

namespace {
constexpr std::size_t kOldArcBodySize = 30;
constexpr std::size_t kOldArcWidthOffset = 26;
constexpr std::size_t kOldArcNetOffset = 30;
constexpr double kTolerance = 1e-7;
}  // namespace

std::string Arc::ToBytes(const Point& origin, int* outLength, int withoutNet) const {
  if (!IsLive()) return {};
  RecordWriter out;
  out.Int32(GetLayer());
  out.Coord(centre.x, origin.x);
  out.Coord(centre.y, origin.y);
  out.Scaled(radius);
  out.Scaled(startAngle);
  out.Scaled(endAngle);
  out.Scaled(width);
  out.Int32(withoutNet ? 0 : NetIdForRecord());
  return out.Finish(static_cast<int>(RecordType::kArc), outLength);
}

ElementRef Arc::FromBytes(std::string_view bytes, RecordInput input) {
  RecordFieldReader in(bytes, RecordFieldStart(bytes, input, static_cast<int>(RecordType::kArc)));
  const std::int32_t layer = in.Int32();
  centre.x = in.Scaled();
  centre.y = in.Scaled();
  radius = in.Scaled();
  startAngle = in.Scaled();
  endAngle = in.Scaled();
  width = in.Scaled();
  const std::int32_t net = in.Int32();
  return FinishRecordRead(layer, net);
}

ElementRef Arc::FromOldBytes(std::string_view bytes, OldRecordLayout layout) {
  const OldBodyForm form = OldBodyFormOf(bytes, layout, kOldArcBodySize);
  RecordFieldReader in(bytes, form.start);
  const std::int32_t layer = in.Int16();
  centre.x = in.Scaled();
  centre.y = in.Scaled();
  radius = in.Scaled();
  startAngle = in.Scaled();
  endAngle = in.Scaled();
  // Guessed from the size, the width and net sit at the end of the bytes;
  // a body of a known version has them at their offsets even when cut short.
  const auto n = static_cast<std::int64_t>(bytes.size());
  const bool fromEnd = layout == OldRecordLayout::kBySize;
  std::int32_t net = 0;
  if (form.version == 2) {
    width = in.Int32At(fromEnd ? n - 8 : kOldArcWidthOffset) / 10000.0;
    net = in.Int32At(fromEnd ? n - 4 : kOldArcNetOffset);
  } else {
    width = in.Int32At(fromEnd ? n - 4 : kOldArcWidthOffset) / 10000.0;
  }
  return FinishRecordRead(layer, net);
}

ElementRef Arc::FinishRecordRead(std::int32_t layer, std::int32_t net) {
  if (std::fabs(startAngle - endAngle) <= kTolerance) {
    startAngle = 0.0;
    endAngle = 360.0;
  }
  ComputeEndPoints();
  ComputeSweep();
  SettlePrimitiveOnLayer(*this, layer, ElementKind::kArc);
  SetNetById(net);
  return GetIdentity();
}

}  // namespace drelk
