/*
 * Turns a text into its binary record and into the plain tracks that draw its strokes. The bytes
 * come from ToRecord, which gathers the stored fields; both outputs are empty for a text that is
 * not live.
 */
#include "core/element_kind.h"
#include "core/geometry.h"
#include "elements/composite/text.h"
#include "elements/primitive/track.h"
#include "platform/text_codec.h"

namespace drelk {

std::string Text::ToBytes(const Point& origin, int* outLength, int) const {
  // outLength is not written on this path, so go by the empty string.
  if (!IsLive()) return {};
  return ToRecord(origin).ToBytes(outLength);
}

TextElementRecord Text::ToRecord(const Point& origin) const {
  TextElementRecord stored;
  stored.layer = GetLayer();
  // Stored relative to origin: x 150 with origin 100 gives 50.
  stored.x = position.x - origin.x;
  stored.y = position.y - origin.y;
  stored.height = record.height;
  stored.strokeWidth = record.strokeWidth;
  stored.rotation = record.rotation;
  stored.fontKind = record.fontKind;
  stored.mirror = record.mirror != 0 ? 1 : 0;
  // Byte counts change here: a common Chinese character takes three bytes in UTF-8 but two in GBK.
  stored.text = Utf8ToGbk(record.text);
  return stored;
}

int Text::CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const {
  out.clear();
  if (record.useTrueType || !IsLive()) return 0;
  // The track refuses coincident ends, so spaces and dots of zero length give none.
  Track track;
  for (const StrokeSegment& s : strokes) {
    if (track.SetUp(s.start, s.end, record.strokeWidth, GetLayer()) == 1) out.push_back(track.Copy());
    track.Clear();
  }
  return 1;
}

}  // namespace drelk
