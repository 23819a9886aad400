#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/record_fields.h"
#include "elements/primitive/settle_primitive.h"
#include "platform/number_text.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

constexpr std::size_t kOldPadBodySize = 94;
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
  // Top, mid, bottom: not the order of the pad record. The side entries go
  // out as they are held, also those of a pad not set apart: they are what
  // it shows once it is set apart again.
  WriteShape(out, record.top);
  WriteShape(out, record.mid);
  WriteShape(out, record.bottom);
  out.Scaled(record.slotLength);
  out.Byte(record.holeShape);
  out.Int32(withoutNet ? 0 : NetIdForRecord());
  // The record has no field for layers set apart: a pad set apart says so in
  // one byte behind its net, within the record's length, where readers that
  // know only the fields above never look. Any other pad keeps the layout
  // byte for byte.
  if (PadSetApartByLayer(record)) out.Byte(kPadSetApartMark);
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
  record.multiLayer = in.Byte() == kPadSetApartMark ? 1 : 0;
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
  // These layouts keep no flag for layers set apart: every pad shows its mid
  // land, whatever its side entries hold.
  record.multiLayer = 0;
  return FinishRecordRead(net);
}

ElementRef Pad::FinishRecordRead(std::int32_t net) {
  SettlePrimitiveOnLayer(*this, record.layer, ElementKind::kPad);
  SetNetById(net);
  return GetIdentity();
}

}  // namespace drelk
