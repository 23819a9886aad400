#include "elements/record_body_fit.h"

#include <cstdint>

#include "core/element_kind.h"
#include "elements/primitive/pad_record.h"

namespace drelk {

namespace {

constexpr std::size_t kTrackBody = 28;
constexpr std::size_t kArcBody = 32;
constexpr std::size_t kViaBody = 28;
constexpr std::size_t kFillBody = 36;
// Behind the pad's name count: three shapes of 9 bytes, slot, hole shape, net.
constexpr std::size_t kPadHead = 24;
constexpr std::size_t kPadTail = 36;
// Behind the text's string count nothing follows.
constexpr std::size_t kTextHead = 30;
// Layer, width, spacing, four options, child byte count, outline byte count;
// the net follows the children.
constexpr std::size_t kPourHead = 36;
constexpr std::size_t kPourTail = 4;

std::int64_t Int32At(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

// A body of head bytes, the last four of them a byte count, that many bytes,
// then tail bytes.
bool CountedBodyFits(std::string_view body, std::size_t head, std::size_t tail) {
  if (body.size() < head + tail) return false;
  const std::int64_t count = Int32At(body, head - 4);
  return count >= 0 && static_cast<std::uint64_t>(count) == body.size() - head - tail;
}

// Whole track (and, in the outline, arc) records filling the bytes exactly.
bool PourChildrenFit(std::string_view bytes, bool arcsAllowed) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 5) return false;
    const auto type = static_cast<RecordType>(bytes[at]);
    const std::int64_t length = Int32At(bytes, at + 1);
    const bool fits = (type == RecordType::kTrack && length == static_cast<std::int64_t>(kTrackBody)) ||
                      (arcsAllowed && type == RecordType::kArc && length == static_cast<std::int64_t>(kArcBody));
    if (!fits || static_cast<std::uint64_t>(length) > bytes.size() - at - 5) return false;
    at += 5 + static_cast<std::size_t>(length);
  }
  return true;
}

bool PourBodyFits(std::string_view body) {
  if (!CountedBodyFits(body, kPourHead - 4, kPourTail + 4)) return false;
  const std::int64_t outlineLength = Int32At(body, kPourHead - 4);
  const std::string_view children = body.substr(kPourHead, body.size() - kPourHead - kPourTail);
  if (outlineLength < 0 || static_cast<std::uint64_t>(outlineLength) > children.size()) return false;
  const auto outline = static_cast<std::size_t>(outlineLength);
  return PourChildrenFit(children.substr(0, outline), true) && PourChildrenFit(children.substr(outline), false);
}

}  // namespace

bool RecordBodyFitsType(int recordType, std::string_view body) {
  switch (static_cast<RecordType>(recordType)) {
    case RecordType::kTrack:
      return body.size() == kTrackBody;
    case RecordType::kArc:
      return body.size() == kArcBody;
    case RecordType::kVia:
      return body.size() == kViaBody;
    case RecordType::kFill:
      return body.size() == kFillBody;
    case RecordType::kPad:
      // A pad set apart by layer marks it in one byte more.
      return CountedBodyFits(body, kPadHead, kPadTail) ||
             (CountedBodyFits(body, kPadHead, kPadTail + 1) &&
              static_cast<unsigned char>(body.back()) == kPadSetApartMark);
    case RecordType::kText:
      return CountedBodyFits(body, kTextHead, 0);
    case RecordType::kCopperPour:
      return PourBodyFits(body);
    default:
      return false;
  }
}

}  // namespace drelk
