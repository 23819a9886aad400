/*
 * Creates, copies and deletes string formats, and stores the layout settings kept in them. Nothing
 * here lays out text; these functions only validate and record values. Setters check their
 * arguments before they touch the format, so a refused call keeps the earlier settings. Formats
 * are made with new and belong to the caller until GpDeleteStringFormat.
 */
#include <cmath>

#include "platform/gdiplus_font.h"
#include "platform/internal/gdiplus_font_impl.h"

namespace drelk {

// Settings other than the flags and the language keep the defaults of GpStringFormat.
GpStatus GpCreateStringFormat(std::int32_t flags, std::int32_t language, GpStringFormat** format) {
  if (format == nullptr) return kGpInvalidParameter;
  *format = new GpStringFormat;
  (*format)->flags = flags;
  (*format)->language = language;
  return kGpOk;
}

GpStatus GpStringFormatGetGenericDefault(GpStringFormat** format) {
  return GpCreateStringFormat(0, 0, format);
}

// Builds on GpCreateStringFormat with the combined flags 0x6004. The caller gets a format of its
// own and must delete it like any other.
GpStatus GpStringFormatGetGenericTypographic(GpStringFormat** format) {
  // Fit black box, line limit, no clip; no trimming.
  GpStatus status = GpCreateStringFormat(0x4000 | 0x2000 | 0x0004, 0, format);
  // The status check comes first because a null slot makes the creation fail, and there is then no
  // format to write to.
  if (status == kGpOk) (*format)->trimming = 0;
  return status;
}

GpStatus GpDeleteStringFormat(GpStringFormat* format) {
  if (format == nullptr) return kGpInvalidParameter;
  delete format;
  return kGpOk;
}

GpStatus GpCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone) {
  if (format == nullptr || clone == nullptr) return kGpInvalidParameter;
  *clone = new GpStringFormat(*format);
  return kGpOk;
}

GpStatus GpSetStringFormatFlags(GpStringFormat* format, std::int32_t flags) {
  // Flags are stored without a range check, unlike the enumerated settings below.
  if (format == nullptr) return kGpInvalidParameter;
  format->flags = flags;
  return kGpOk;
}

GpStatus GpGetStringFormatFlags(const GpStringFormat* format, std::int32_t* flags) {
  if (format == nullptr || flags == nullptr) return kGpInvalidParameter;
  *flags = format->flags;
  return kGpOk;
}

GpStatus GpSetStringFormatAlign(GpStringFormat* format, std::int32_t align) {
  if (format == nullptr || align < 0 || align > 2) return kGpInvalidParameter;
  format->alignment = align;
  return kGpOk;
}

GpStatus GpGetStringFormatAlign(const GpStringFormat* format, std::int32_t* align) {
  if (format == nullptr || align == nullptr) return kGpInvalidParameter;
  *align = format->alignment;
  return kGpOk;
}

GpStatus GpSetStringFormatLineAlign(GpStringFormat* format, std::int32_t align) {
  if (format == nullptr || align < 0 || align > 2) return kGpInvalidParameter;
  format->lineAlignment = align;
  return kGpOk;
}

GpStatus GpGetStringFormatLineAlign(const GpStringFormat* format, std::int32_t* align) {
  if (format == nullptr || align == nullptr) return kGpInvalidParameter;
  *align = format->lineAlignment;
  return kGpOk;
}

GpStatus GpSetStringFormatTrimming(GpStringFormat* format, std::int32_t trimming) {
  if (format == nullptr || trimming < 0 || trimming > 5) return kGpInvalidParameter;
  format->trimming = trimming;
  return kGpOk;
}

GpStatus GpGetStringFormatTrimming(const GpStringFormat* format, std::int32_t* trimming) {
  if (format == nullptr || trimming == nullptr) return kGpInvalidParameter;
  *trimming = format->trimming;
  return kGpOk;
}

GpStatus GpSetStringFormatHotkeyPrefix(GpStringFormat* format, std::int32_t prefix) {
  if (format == nullptr || prefix < 0 || prefix > 2) return kGpInvalidParameter;
  format->hotkeyPrefix = prefix;
  return kGpOk;
}

GpStatus GpGetStringFormatHotkeyPrefix(const GpStringFormat* format, std::int32_t* prefix) {
  if (format == nullptr || prefix == nullptr) return kGpInvalidParameter;
  *prefix = format->hotkeyPrefix;
  return kGpOk;
}

// Replaces the whole list of tab stops. A count of 0 clears it, and stops may then be null; the
// first offset is still stored and must be finite.
GpStatus GpSetStringFormatTabStops(GpStringFormat* format, float first_offset, std::int32_t count,
                                   const float* stops) {
  if (format == nullptr || count < 0 || (count > 0 && stops == nullptr) || !std::isfinite(first_offset)) {
    return kGpInvalidParameter;
  }
  format->firstTabOffset = first_offset;
  format->tabStops.assign(stops, stops + count);
  return kGpOk;
}

GpStatus GpGetStringFormatTabStopCount(const GpStringFormat* format, std::int32_t* count) {
  if (format == nullptr || count == nullptr) return kGpInvalidParameter;
  *count = static_cast<std::int32_t>(format->tabStops.size());
  return kGpOk;
}

// Here count is the room in stops, not a number to fetch. With three stored stops, a count of 2
// fails with nothing written, while a count of 5 writes three and leaves the last two slots alone.
GpStatus GpGetStringFormatTabStops(const GpStringFormat* format, std::int32_t count, float* first_offset,
                                   float* stops) {
  if (format == nullptr || first_offset == nullptr || count < 0 || (count > 0 && stops == nullptr)) {
    return kGpInvalidParameter;
  }
  if (count < static_cast<std::int32_t>(format->tabStops.size())) return kGpInsufficientBuffer;
  *first_offset = format->firstTabOffset;
  for (std::size_t i = 0; i < format->tabStops.size(); ++i) stops[i] = format->tabStops[i];
  return kGpOk;
}

GpStatus GpSetStringFormatDigitSubstitution(GpStringFormat* format, std::int32_t language, std::int32_t method) {
  if (format == nullptr || method < 0 || method > 3) return kGpInvalidParameter;
  format->digitLanguage = language;
  format->digitMethod = method;
  return kGpOk;
}

// Either out-parameter may be null, so a caller can ask for just one of the two values.
GpStatus GpGetStringFormatDigitSubstitution(const GpStringFormat* format, std::int32_t* language,
                                            std::int32_t* method) {
  if (format == nullptr) return kGpInvalidParameter;
  if (language != nullptr) *language = format->digitLanguage;
  if (method != nullptr) *method = format->digitMethod;
  return kGpOk;
}

GpStatus GpSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, std::int32_t count,
                                                    const std::int32_t* ranges) {
  // At most 32 ranges, as the flat API allows.
  if (format == nullptr || count < 0 || (count > 0 && ranges == nullptr)) return kGpInvalidParameter;
  // Tested before the old ranges are cleared, so too large a count leaves them in place.
  if (count > 32) return kGpValueOverflow;
  format->ranges.clear();
  // The input is a flat list of pairs and must hold 2 * count integers: with count 2, the values
  // 0, 5, 8, 3 become (0, 5) and (8, 3). A count of 0 leaves the list empty.
  for (std::int32_t i = 0; i < count; ++i) format->ranges.emplace_back(ranges[2 * i], ranges[2 * i + 1]);
  return kGpOk;
}

GpStatus GpGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, std::int32_t* count) {
  if (format == nullptr || count == nullptr) return kGpInvalidParameter;
  *count = static_cast<std::int32_t>(format->ranges.size());
  return kGpOk;
}

}  // namespace drelk
