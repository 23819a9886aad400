/*
 * Turns a copper pour into its binary record and back. Both directions follow one field order:
 * layer and settings, the children's byte count, the outline's share of it, outline children,
 * hatch children, then the net. FromBytes hands the counted stretch to ChildrenFromBytes, which
 * fills outline and hatch. Bytes missing at the end read as zeros instead of failing, so the child
 * loops carry their own stops.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/binary_record.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/arc.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr int kTrackChild = 5;
constexpr int kArcChild = 1;

// Byte and int32 reads where bytes past the end read as 0.
int ByteAt(std::string_view bytes, std::size_t position) {
  // Without the unsigned cast, a byte of 0x80 or more could turn negative where char is signed and
  // spoil the bits Int32At joins.
  return position < bytes.size() ? static_cast<unsigned char>(bytes[position]) : 0;
}

std::int32_t Int32At(std::string_view bytes, std::size_t position) {
  // The lowest byte is stored first, so the loop runs from the last: 10 27 00 00 gives 0x2710, or
  // 10000.
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<std::uint32_t>(ByteAt(bytes, position + static_cast<std::size_t>(i)));
  }
  return static_cast<std::int32_t>(value);
}

std::string_view Slice(std::string_view bytes, std::size_t position, std::size_t count) {
  // substr throws for a start past the end, while a count that runs over is merely cut.
  if (position >= bytes.size()) return {};
  return bytes.substr(position, count);
}

// Only 1 counts as set; 2 or -1 reads as 0.
int Flag(std::int32_t value) { return std::fabs(value - 1.0) <= kTol ? 1 : 0; }

}  // namespace

std::string CopperPour::ToBytes(const Point& origin, int* outLength, int) const {
  if (!IsLive()) return {};
  RecordWriter head;
  head.Int32(GetLayer());
  head.Scaled(properties.trackWidth);
  head.Scaled(properties.hatchSpacing);
  head.Int32(properties.scatter);
  head.Int32(properties.avoidTracks);
  head.Int32(properties.fillMode);
  head.Int32(properties.removeDeadCopper);

  // The children always carry their own nets.
  std::string children;
  for (const auto& edge : outline) children += edge->ToBytes(origin, nullptr, 0);
  // Taken before the hatch is appended: 200 bytes of edges and 300 of hatch are written as 500,
  // then 200.
  const auto outlineLength = static_cast<std::int32_t>(children.size());
  for (const auto& track : hatch) children += track->ToBytes(origin, nullptr, 0);
  head.Int32(static_cast<std::int32_t>(children.size()));
  head.Int32(outlineLength);
  head.Bytes(children);
  head.Int32(NetIdForRecord());

  std::string record = head.Finish(static_cast<int>(RecordType::kCopperPour));
  if (outLength) *outLength = static_cast<int>(record.size()) - 5;
  return record;
}

ElementRef CopperPour::FromBytes(std::string_view bytes) {
  // A body starts with its layer (1..34); a whole record with the type byte
  // and the low byte of its length, which read together exceed 255.
  const int leading = ByteAt(bytes, 0) | (ByteAt(bytes, 1) << 8);
  std::size_t position = leading > 255 ? 5 : 0;
  auto next = [&]() {
    const std::int32_t value = Int32At(bytes, position);
    position += 4;
    return value;
  };
  const std::int32_t layer = next();
  properties.trackWidth = next() / 10000.0;
  properties.hatchSpacing = next() / 10000.0;
  properties.scatter = Flag(next());
  properties.avoidTracks = Flag(next());
  properties.fillMode = next();
  properties.removeDeadCopper = Flag(next());
  const std::int32_t childLength = std::max<std::int32_t>(next(), 0);
  // The count leaves out the outline length's own four bytes: with 500 bytes of children the slice
  // is 504 long, and the net id follows it.
  const std::size_t childCount = 4 + static_cast<std::size_t>(childLength);
  ChildrenFromBytes(Slice(bytes, position, childCount));
  position += childCount;

  // Fewer than three edges enclose no area: layer, net, bounds and flags are left alone, though
  // the properties and children read so far stay.
  if (outline.size() < 3) return GetIdentity();
  IsLayerEnabled(layer, 1);
  SetIdentity(0, layer, ElementKind::kCopperPour);
  SetFlags(1);
  SetBounds(ComputeBounds());
  UnmarkCleared();
  SetNetById(Int32At(bytes, position));
  return GetIdentity();
}

void CopperPour::ChildrenFromBytes(std::string_view bytes) {
  const std::int64_t outlineLength = Int32At(bytes, 0);
  std::size_t position = 4;
  // Reads one child of the given type at position (just past the type byte).
  auto readChild = [&](int type, TrackList* into) {
    const std::int32_t length = std::max<std::int32_t>(Int32At(bytes, position), 0);
    position += 4;
    const std::string_view body = Slice(bytes, position, static_cast<std::size_t>(length));
    if (type == kTrackChild) {
      Track work;
      work.FromBytes(body, RecordInput::kBody);
      into->push_back(std::make_unique<Track>(work));
    } else {
      // Arc children are read and dropped: a pour is made of tracks only.
      Arc work;
      work.FromBytes(body, RecordInput::kBody);
    }
    position += static_cast<std::size_t>(length);
  };

  // The guard ends the loop when the outline length points far past the bytes, where each read
  // gives 0 and moves on by one.
  for (std::size_t guard = 0; guard < bytes.size(); ++guard) {
    // 1-based, the outline part ends where position + 1 reaches M + 4.
    if (static_cast<std::int64_t>(position) + 2 >= outlineLength + 4) break;
    const int type = ByteAt(bytes, position);
    position += 1;
    if (type == kTrackChild || type == kArcChild) readChild(type, &outline);
  }
  for (std::size_t guard = 0; guard < bytes.size(); ++guard) {
    const int type = ByteAt(bytes, position);
    position += 1;
    // Past the last child the type reads as 0, which ends the hatch.
    if (type == 0) break;
    if (type == kTrackChild || type == kArcChild) readChild(type, &hatch);
  }
}

}  // namespace drelk
