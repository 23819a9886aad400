#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

constexpr std::size_t kOldPadBodySize = 94;
constexpr int kMultiLayerOfPadRecords = 34;
constexpr std::int64_t kOldPadNameSize = 49;

void WriteShape(RecordWriter& out, const PadLayerShape& entry) {
  out.Scaled(entry.xSize);
  out.Scaled(entry.ySize);
  out.Byte(ParseLeadingInteger(entry.shape));
}

// The current record keeps the shape's number.
void ReadShape(RecordFieldReader& in, PadLayerShape& entry) {
  entry.xSize = in.Scaled();
  entry.ySize = in.Scaled();
  entry.shape = std::to_string(in.Byte());
}

// Old bodies keep the shape code's character.
void ReadOldShape(RecordFieldReader& in, PadLayerShape& entry) {
  entry.xSize = in.Scaled();
  entry.ySize = in.Scaled();
  entry.shape = in.Text(1);
}

}  // namespace

std::string Pad::ToBytes(const Point& origin, int* outLength, int withoutNet) const {
  if (!IsLive()) return {};
  const std::string name = Utf8ToGbk(record.name);
  RecordWriter out;
  out.Int32(GetLayer());
  out.Coord(position.x, origin.x);
  out.Coord(position.y, origin.y);
  out.Scaled(record.holeSize);
  out.Scaled(record.rotation);
  out.Int32(static_cast<std::int32_t>(name.size()));
  out.Bytes(name);
  // Top, mid, bottom: not the order of the pad record. A MultiLayer pad not
  // set apart shows its mid entry on every layer, and its side entries go out
  // as that one: what they held from before (set apart once, or the mid
  // entry sized by keys since) would set it apart when it is read.
  const bool keepSides = record.multiLayer != 0 || GetLayer() != kMultiLayerOfPadRecords;
  WriteShape(out, keepSides ? record.top : record.mid);
  WriteShape(out, record.mid);
  WriteShape(out, keepSides ? record.bottom : record.mid);
  out.Scaled(record.slotLength);
  out.Byte(record.holeShape);
  out.Int32(withoutNet ? 0 : NetIdForRecord());
  return out.Finish(static_cast<int>(RecordType::kPad), outLength);
}

ElementRef Pad::FromBytes(std::string_view bytes, RecordInput input) {
  RecordFieldReader in(bytes, RecordFieldStart(bytes, input, static_cast<int>(RecordType::kPad)));
  record.layer = in.Int32();
  position.x = in.Scaled();
  position.y = in.Scaled();
  record.holeSize = in.Scaled();
  record.rotation = in.Scaled();
  // A negative name length or one past the end leaves the rest of the record
  // unread: every later field is 0.
  const std::int32_t nameLength = in.Int32();
  record.name = GbkToUtf8(in.Text(nameLength));
  ReadShape(in, record.top);
  ReadShape(in, record.mid);
  ReadShape(in, record.bottom);
  record.slotLength = in.Scaled();
  record.holeShape = in.Byte();
  const std::int32_t net = in.Int32();
  return FinishRecordRead(net);
}

ElementRef Pad::FromOldBytes(std::string_view bytes, OldRecordLayout layout) {
  const OldBodyForm form = OldBodyFormOf(bytes, layout, kOldPadBodySize);
  RecordFieldReader in(bytes, form.start);
  record.layer = in.Int16();
  position.x = in.Scaled();
  position.y = in.Scaled();
  record.holeSize = in.Scaled();
  record.rotation = in.Scaled();
  record.name = GbkToUtf8(in.Text(kOldPadNameSize));
  ReadOldShape(in, record.top);
  ReadOldShape(in, record.mid);
  ReadOldShape(in, record.bottom);
  const std::int32_t net = form.version == 2 ? in.Int32() : 0;
  return FinishRecordRead(net);
}

ElementRef Pad::FinishRecordRead(std::int32_t net) {
  // Before the bounds: they take in the side entries of a pad set apart.
  SetPadApartWhereLandsDiffer(record, false);
  SettlePrimitiveOnLayer(*this, record.layer, ElementKind::kPad);
  SetNetById(net);
  return GetIdentity();
}

}  // namespace drelk
