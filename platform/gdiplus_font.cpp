/*
 * Creates, copies and measures fonts for the GDI+-style layer, and converts them to and from the
 * 60-byte ANSI font record. A font carries two family names: the one asked for, which is reported
 * back, and the installed one, which Qt draws and measures with. Its size stays in its own unit
 * until FontEmPixels turns it into pixels for a given resolution. Functions that return an object
 * allocate it for the caller to delete, and report bad arguments through the status.
 */
#include "platform/gdiplus_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/numeric.h"
#include "platform/internal/gdiplus_font_family_impl.h"
#include "platform/internal/gdiplus_font_impl.h"
#include "platform/internal/gdiplus_graphics_impl.h"
#include "platform/text_codec.h"

namespace drelk {

namespace {

// Unit 1 is refused; 0 and 2 both count as pixels in FontEmPixels.
bool ValidFontUnit(std::int32_t unit) { return unit == 0 || (unit >= 2 && unit <= 6); }

// Does the installed family have a face with the bold and italic parts of
// `style`? Underline and strikeout are drawn for every face.
bool FamilyOffersStyle(const QString& family, std::int32_t style) {
  // Bold and italic must match in one and the same face: style 3 is not met by a bold face plus a
  // separate italic one. A plain style passes without a look at the database.
  bool bold = (style & 1) != 0;
  bool italic = (style & 2) != 0;
  if (!bold && !italic) return true;
  const QStringList styles = QFontDatabase::styles(family);
  for (const QString& s : styles) {
    bool is_bold = QFontDatabase::weight(family, s) >= QFont::DemiBold;
    bool is_italic = QFontDatabase::italic(family, s);
    if (is_bold == bold && is_italic == italic) return true;
  }
  return false;
}

// The ratio of line spacing to em size of a family.
double LineSpacingPerEm(const GpFont& font) {
  // Measuring at 1000 pixels keeps rounding in the metrics small: a spacing of 1150 gives the
  // ratio 1.15.
  QFont probe(font.qtFamily);
  probe.setPixelSize(1000);
  probe.setBold((font.style & 1) != 0);
  probe.setItalic((font.style & 2) != 0);
  return QFontMetricsF(probe).lineSpacing() / 1000.0;
}

// Copying the bytes works at unaligned addresses, where reading through an int pointer would not
// be allowed.
std::int32_t ReadInt32(const unsigned char* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void WriteInt32(unsigned char* p, std::int32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

// For example, 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels. Page and world scaling is not
// included; callers apply it themselves.
double FontEmPixels(const GpFont& font, double dpi) {
  switch (font.unit) {
    case 3: return font.emSize * dpi / 72.0;
    case 4: return font.emSize * dpi;
    case 5: return font.emSize * dpi / 300.0;
    case 6: return font.emSize * dpi / 25.4;
    default: return font.emSize;  // world and pixel units: one unit is one pixel
  }
}

// The resolution must be that of the device drawn on, since Qt converts the points back with it:
// 12 pixels at 96 dpi become 9 points. Qt rejects point sizes of zero or less, so such sizes
// become a tiny positive one.
QFont QtFontOf(const GpFont& font, double pixels, double device_dpi) {
  QFont result(font.qtFamily);
  // Point sizes keep fractional pixel sizes; pixel sizes in Qt are whole.
  result.setPointSizeF(pixels > 0 ? pixels * 72.0 / device_dpi : 0.01);
  result.setBold((font.style & 1) != 0);
  result.setItalic((font.style & 2) != 0);
  result.setUnderline((font.style & 4) != 0);
  result.setStrikeOut((font.style & 8) != 0);
  result.setStyleStrategy(QFont::NoAntialias);
  return result;
}

GpStatus GpCreateFont(const GpFontFamily* family, float em_size, std::int32_t style, std::int32_t unit,
                      GpFont** font) {
  // Written as !(em_size > 0) the test also catches NaN, which a plain <= 0 would let through.
  if (family == nullptr || font == nullptr || !(em_size > 0) || !std::isfinite(em_size) || !ValidFontUnit(unit)) {
    return kGpInvalidParameter;
  }
  if (!FamilyOffersStyle(family->qtFamily, style)) return kGpFontStyleNotFound;
  *font = new GpFont{family->name, family->qtFamily, em_size, style, unit};
  return kGpOk;
}

// Offsets in the record: height 0, weight 16, italic 20, underline 21, strikeout 22, face name 28.
// The font gets unit 0, so its size is in pixels. Unlike GpCreateFont, this does not ask whether
// the family has a face of that style.
GpStatus GpCreateFontFromLogfontA(GpDcHandle dc, const void* logfont, GpFont** font) {
  if (logfont == nullptr || font == nullptr || (dc != 0 && !IsDc(dc))) return kGpInvalidParameter;
  const auto* bytes = static_cast<const unsigned char*>(logfont);
  std::int32_t height = ReadInt32(bytes);
  std::int32_t weight = ReadInt32(bytes + 16);
  // The name may fill its 32 bytes with no terminator, so the length is bounded.
  std::string face(reinterpret_cast<const char*>(bytes + 28), strnlen(reinterpret_cast<const char*>(bytes + 28), 32));
  std::string name = GbkToUtf8(face);
  std::string installed = InstalledFontFamily(name);
  if (installed.empty()) return kGpNotTrueTypeFont;
  // A negative height is the character height, a positive one the cell
  // height, of which the em takes the part without the internal leading.
  GpFont result{QString::fromStdString(name), QString::fromStdString(installed), 0, 0, 0};
  result.style = (weight >= 600 ? 1 : 0) | (bytes[20] ? 2 : 0) | (bytes[21] ? 4 : 0) | (bytes[22] ? 8 : 0);
  if (height < 0) {
    // Widening before the negation keeps the lowest 32-bit value from overflowing.
    result.emSize = static_cast<float>(-static_cast<double>(height));
  } else if (height > 0) {
    QFont probe(result.qtFamily);
    probe.setPixelSize(1000);
    QFontMetricsF metrics(probe);
    // If the cell is 1200 high at an em of 1000, a height of 24 gives an em of 20.
    result.emSize = static_cast<float>(height * 1000.0 / metrics.height());
  } else {
    result.emSize = 16.0f;  // the size GDI gives a font without a height at 96 dpi
  }
  *font = new GpFont(result);
  return kGpOk;
}

// The font pointer is left unwritten in both cases.
GpStatus GpCreateFontFromDC(GpDcHandle dc, GpFont**) {
  // The GDI emulation does not hand out the font selected into a DC.
  return IsDc(dc) ? kGpNotImplemented : kGpInvalidParameter;
}

GpStatus GpDeleteFont(GpFont* font) {
  if (font == nullptr) return kGpInvalidParameter;
  delete font;
  return kGpOk;
}

GpStatus GpCloneFont(const GpFont* font, GpFont** clone) {
  if (font == nullptr || clone == nullptr) return kGpInvalidParameter;
  *clone = new GpFont(*font);
  return kGpOk;
}

// The family is a new object built from the font's names, so the caller deletes it separately from
// the font.
GpStatus GpGetFamily(const GpFont* font, GpFontFamily** family) {
  if (font == nullptr || family == nullptr) return kGpInvalidParameter;
  *family = new GpFontFamily{font->name, font->qtFamily};
  return kGpOk;
}

GpStatus GpGetFontStyle(const GpFont* font, std::int32_t* style) {
  if (font == nullptr || style == nullptr) return kGpInvalidParameter;
  *style = font->style;
  return kGpOk;
}

GpStatus GpGetFontSize(const GpFont* font, float* size) {
  if (font == nullptr || size == nullptr) return kGpInvalidParameter;
  *size = font->emSize;
  return kGpOk;
}

GpStatus GpGetFontUnit(const GpFont* font, std::int32_t* unit) {
  if (font == nullptr || unit == nullptr) return kGpInvalidParameter;
  *unit = font->unit;
  return kGpOk;
}

GpStatus GpGetFontHeight(const GpFont* font, const GpGraphics* graphics, float* height) {
  if (font == nullptr || height == nullptr) return kGpInvalidParameter;
  if (graphics == nullptr) {
    // Without a graphics the height is in the font's own unit.
    *height = static_cast<float>(font->emSize * LineSpacingPerEm(*font));
    return kGpOk;
  }
  // The height goes to pixels first and then into page units: 12 points at 96 dpi are 16 pixels,
  // and a ratio of 1.15 makes that 18.4 before the division.
  double pixels = FontEmPixels(*font, graphics->dpiY) * LineSpacingPerEm(*font);
  *height = static_cast<float>(pixels / PixelsPerPageUnit(*graphics));
  return kGpOk;
}

GpStatus GpGetFontHeightGivenDPI(const GpFont* font, float dpi, float* height) {
  if (font == nullptr || height == nullptr) return kGpInvalidParameter;
  *height = static_cast<float>(FontEmPixels(*font, dpi) * LineSpacingPerEm(*font));
  return kGpOk;
}

GpStatus GpGetLogFontA(const GpFont* font, const GpGraphics* graphics, void* logfont) {
  if (font == nullptr || graphics == nullptr || logfont == nullptr) return kGpInvalidParameter;
  auto* bytes = static_cast<unsigned char*>(logfont);
  // Clearing the whole record zeroes the fields not set below and supplies the face name's
  // terminator, as at most 31 of its 32 bytes are asked for.
  std::memset(bytes, 0, kLogFontASize);
  double pixels = FontEmPixels(*font, graphics->dpiY) * PixelsPerWorldUnit(*graphics);
  // Negative marks a character height, so GpCreateFontFromLogfontA reads the same em back, rounded
  // to whole pixels.
  WriteInt32(bytes, -RoundToInt32(pixels));
  WriteInt32(bytes + 16, (font->style & 1) ? 700 : 400);
  bytes[20] = (font->style & 2) ? 1 : 0;
  bytes[21] = (font->style & 4) ? 1 : 0;
  bytes[22] = (font->style & 8) ? 1 : 0;
  bytes[23] = 1;  // default character set
  std::string face = Utf8ToGbk(font->name.toStdString());
  std::memcpy(bytes + 28, face.data(), GbkPrefixLength(face, 31));
  return kGpOk;
}

}  // namespace drelk

namespace drelk {

bool DefaultGuiFontLogfontA(void* logfont) {
  if (logfont == nullptr) return false;
  auto* bytes = static_cast<unsigned char*>(logfont);
  std::memset(bytes, 0, kLogFontASize);
  WriteInt32(bytes, -12);       // 9 points at 96 dpi
  WriteInt32(bytes + 16, 400);  // regular weight
  bytes[23] = 134;              // the simplified Chinese character set
  // Two characters take four bytes in GBK, well inside the 32-byte field, so no cut is needed.
  std::string face = Utf8ToGbk("宋体");
  std::memcpy(bytes + 28, face.data(), face.size());
  return true;
}

}  // namespace drelk
