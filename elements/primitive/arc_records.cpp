#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/arc_sweep.h"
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
constexpr std::int32_t kFullTurn = 3600000;  // 360 degrees as a record holds it

struct RecordAngles {
  std::int32_t start = 0;
  std::int32_t end = 0;
};

// The angles as written when they read back as this arc; else its folded
// twin: an angle past the record's range, or two angles the record's
// resolution would make equal (a ring) or another arc, are written as the
// start's direction and the start plus the sweep, at least a step apart.
RecordAngles AnglesForRecord(double startAngle, double endAngle) {
  const ArcSweep drawn(startAngle, endAngle);
  RecordAngles angles{ScaledRecordValue(startAngle), ScaledRecordValue(endAngle)};
  if (RecordKeepsValue(startAngle) && RecordKeepsValue(endAngle) && SteppedAnglesReadBackAs(angles.start, angles.end, 10000.0, drawn))
    return angles;
  angles.start = ScaledRecordValue(drawn.start);
  if (angles.start >= kFullTurn) angles.start = 0;
  const std::int32_t span =
      drawn.whole ? kFullTurn : std::clamp<std::int32_t>(ScaledRecordValue(drawn.span), 1, kFullTurn - 1);
  angles.end = angles.start + span;
  return angles;
}

}  // namespace

std::string Arc::ToBytes(const Point& origin, int* outLength, int withoutNet) const {
  if (!IsLive()) return {};
  const RecordAngles angles = AnglesForRecord(startAngle, endAngle);
  RecordWriter out;
  out.Int32(GetLayer());
  out.Coord(centre.x, origin.x);
  out.Coord(centre.y, origin.y);
  out.Scaled(radius);
  out.Int32(angles.start);
  out.Int32(angles.end);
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
