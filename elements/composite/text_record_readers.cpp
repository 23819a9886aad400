#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/composite/text.h"
#include "platform/text_codec.h"

namespace drelk {

ElementRef Text::FromBytes(std::string_view bytes) { return FromRecord(TextElementRecord::Read(bytes)); }

ElementRef Text::FromOldBytes(std::string_view bytes) { return FromOldBody(OldTextBody::Read(bytes)); }

namespace {

// The current record and the old body carry the same fields in different
// widths; both are taken over the same way.
template <typename Stored>
void TakeStoredFields(Point& position, TextRecord& record, const Stored& stored) {
  record.layer = stored.layer;
  position = {stored.x, stored.y};
  record.height = stored.height;
  record.strokeWidth = stored.strokeWidth;
  record.rotation = stored.rotation;
  record.fontKind = stored.fontKind;
  record.mirror = stored.mirror == 1 ? 1 : 0;
  record.text = GbkToUtf8(stored.text);
}

}  // namespace

ElementRef Text::FromRecord(const TextElementRecord& stored) {
  TakeStoredFields(position, record, stored);
  return FinishRead();
}

ElementRef Text::FromOldBody(const OldTextBody& stored) {
  TakeStoredFields(position, record, stored);
  return FinishRead();
}

ElementRef Text::FinishRead() {
  // As every other element read: a text alone on a layer not yet in use
  // would otherwise be kept and saved but never drawn or picked.
  IsLayerEnabled(record.layer, 1);
  LayOutStrokes();
  SetBounds(ComputeBox());
  SetIdentity(0, record.layer, ElementKind::kText);
  SetFlags(1);
  UnmarkCleared();
  return GetIdentity();
}

}  // namespace drelk
