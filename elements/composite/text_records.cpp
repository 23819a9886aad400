#include <cmath>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/geometry.h"
#include "elements/composite/text.h"
#include "platform/text_codec.h"

namespace drelk {

// Nothing makes tracks until the track class is linked in and installs its
// factory; until then a text breaks into no track elements.
StrokeTrackFactory gStrokeTrackFactory = nullptr;

std::string Text::ToBytes(const Point& origin, int* outLength, int) const {
  if (!IsLive()) return {};
  const std::string bytes = Utf8ToGbk(record.text);
  RecordWriter writer;
  writer.Int32(GetLayer());
  writer.Coord(position.x, origin.x);
  writer.Coord(position.y, origin.y);
  writer.Scaled(record.height);
  writer.Scaled(record.strokeWidth);
  writer.Scaled(record.rotation);
  writer.Byte(record.fontKind);
  writer.Byte(record.mirror != 0 ? 1 : 0);
  writer.Int32(static_cast<std::int32_t>(bytes.size()));
  writer.Bytes(bytes);
  std::string result = writer.Finish(static_cast<int>(RecordType::kText));
  if (outLength != nullptr) *outLength = static_cast<int>(result.size());
  return result;
}

std::vector<StrokeTrack> Text::StrokeTracks() const {
  std::vector<StrokeTrack> tracks;
  if (record.useTrueType || !IsLive()) return tracks;
  for (const StrokeSegment& s : strokes) {
    // A track refuses ends that coincide: spaces give none.
    if (std::abs(s.start.x - s.end.x) <= kGeometryTolerance &&
        std::abs(s.start.y - s.end.y) <= kGeometryTolerance) {
      continue;
    }
    tracks.push_back({s.start, s.end, record.strokeWidth, GetLayer()});
  }
  return tracks;
}

int Text::CopyPrimitives(std::vector<std::unique_ptr<Element>>& out) const {
  out.clear();
  if (record.useTrueType || !IsLive()) return 0;
  // SEAM: the track objects come from the factory the track class installs.
  for (const StrokeTrack& stroke : StrokeTracks()) {
    if (gStrokeTrackFactory == nullptr) break;
    if (std::unique_ptr<Element> track = gStrokeTrackFactory(stroke)) out.push_back(std::move(track));
  }
  return 1;
}

}  // namespace drelk
