#pragma once

// The font and string format functions of the GDI+-style drawing layer.

#include <cstdint>

#include "platform/gdiplus_types.h"

namespace drelk {

// The device context handle of the GDI emulation, as an opaque value.
using GpDcHandle = std::uintptr_t;

// The size of the ANSI font description record the font functions read and write.
inline constexpr int kLogFontASize = 60;

GpStatus GpCreateFont(const GpFontFamily* family, float em_size, std::int32_t style, std::int32_t unit,
                      GpFont** font);
// `logfont` is a 60-byte ANSI font description (face name in GBK).
GpStatus GpCreateFontFromLogfontA(GpDcHandle dc, const void* logfont, GpFont** font);
GpStatus GpCreateFontFromDC(GpDcHandle dc, GpFont** font);
GpStatus GpDeleteFont(GpFont* font);
GpStatus GpCloneFont(const GpFont* font, GpFont** clone);
GpStatus GpGetFamily(const GpFont* font, GpFontFamily** family);
GpStatus GpGetFontStyle(const GpFont* font, std::int32_t* style);
GpStatus GpGetFontSize(const GpFont* font, float* size);
GpStatus GpGetFontUnit(const GpFont* font, std::int32_t* unit);
GpStatus GpGetFontHeight(const GpFont* font, const GpGraphics* graphics, float* height);
GpStatus GpGetFontHeightGivenDPI(const GpFont* font, float dpi, float* height);
GpStatus GpGetLogFontA(const GpFont* font, const GpGraphics* graphics, void* logfont);

GpStatus GpCreateStringFormat(std::int32_t flags, std::int32_t language, GpStringFormat** format);
GpStatus GpStringFormatGetGenericDefault(GpStringFormat** format);
GpStatus GpStringFormatGetGenericTypographic(GpStringFormat** format);
GpStatus GpDeleteStringFormat(GpStringFormat* format);
GpStatus GpCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone);
GpStatus GpSetStringFormatFlags(GpStringFormat* format, std::int32_t flags);
GpStatus GpGetStringFormatFlags(const GpStringFormat* format, std::int32_t* flags);
GpStatus GpSetStringFormatAlign(GpStringFormat* format, std::int32_t align);
GpStatus GpGetStringFormatAlign(const GpStringFormat* format, std::int32_t* align);
GpStatus GpSetStringFormatLineAlign(GpStringFormat* format, std::int32_t align);
GpStatus GpGetStringFormatLineAlign(const GpStringFormat* format, std::int32_t* align);
GpStatus GpSetStringFormatTrimming(GpStringFormat* format, std::int32_t trimming);
GpStatus GpGetStringFormatTrimming(const GpStringFormat* format, std::int32_t* trimming);
GpStatus GpSetStringFormatHotkeyPrefix(GpStringFormat* format, std::int32_t prefix);
GpStatus GpGetStringFormatHotkeyPrefix(const GpStringFormat* format, std::int32_t* prefix);
GpStatus GpSetStringFormatTabStops(GpStringFormat* format, float first_offset, std::int32_t count,
                                   const float* stops);
GpStatus GpGetStringFormatTabStopCount(const GpStringFormat* format, std::int32_t* count);
GpStatus GpGetStringFormatTabStops(const GpStringFormat* format, std::int32_t count, float* first_offset,
                                   float* stops);
GpStatus GpSetStringFormatDigitSubstitution(GpStringFormat* format, std::int32_t language, std::int32_t method);
GpStatus GpGetStringFormatDigitSubstitution(const GpStringFormat* format, std::int32_t* language,
                                            std::int32_t* method);
// `ranges` holds `count` {first, length} pairs.
GpStatus GpSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, std::int32_t count,
                                                    const std::int32_t* ranges);
GpStatus GpGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, std::int32_t* count);

}  // namespace drelk

namespace drelk {

// The ANSI font description of the default GUI font (the stock font the
// system hands out for dialogs); false when `logfont` is null.
bool DefaultGuiFontLogfontA(void* logfont);

}  // namespace drelk
