/*
 * Creates GDI+ fonts from a family, a name, a device context or a GDI font description, and reads
 * their properties back. Each font object owns one native font: creating releases the old one
 * first, and SetNativeHandle then updates the typed pointer through the hook. Properties are read
 * by flat queries that give 0 on failure. Calls that wrap several native steps take care which
 * status is left for the caller.
 */
#include "graphics/gdiplus_font.h"

#include "graphics/gdiplus_call.h"
#include "graphics/gdiplus_font_collection.h"
#include "graphics/gdiplus_font_family.h"
#include "graphics/graphics_canvas.h"
#include "platform/gdiplus_font.h"

namespace drelk {

GdiplusFont::~GdiplusFont() { Destroy(); }

GdiplusFont::GdiplusFont(const GdiplusFont& other) : GdiplusObject() {
  // Done in the body, where the virtual hook already reaches this class and font has its initial
  // null.
  SetNativeHandle(CloneNative(other.font, GpCloneFont));
}

GdiplusFont& GdiplusFont::operator=(const GdiplusFont& other) {
  if (this != &other) {
    // The clone is taken before the old font is released. If cloning fails, this object ends up
    // empty.
    GpFont* copy = CloneNative(other.font, GpCloneFont);
    Delete();
    SetNativeHandle(copy);
  }
  return *this;
}

void GdiplusFont::Destroy() { Delete(); }

std::unique_ptr<GdiplusFont> GdiplusFont::Copy() const { return std::make_unique<GdiplusFont>(*this); }

void GdiplusFont::OnNativeHandleSet(GdiplusHandle handle) { font = static_cast<GpFont*>(handle); }

bool GdiplusFont::Delete() {
  if (font == nullptr) return false;
  bool ok = RecordStatus(GpDeleteFont(font));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusFont::CreateFromFamily(const GdiplusFontFamily& family, float emSize, FontStyle style,
                                   std::int32_t unit) {
  Delete();
  return HoldCreated<GpFont>(
      *this, [&](GpFont** made) { return GpCreateFont(NativeOf<GpFontFamily>(family), emSize, style, unit, made); });
}

bool GdiplusFont::CreateDefault() {
  Delete();
  // The description is only needed until the font is made, so each path after this allocation
  // frees it.
  auto* logfont = static_cast<unsigned char*>(Allocate(kLogFontASize));
  if (logfont == nullptr) return false;
  if (!DefaultGuiFontLogfontA(logfont)) {
    Free(logfont);
    return false;
  }
  // The screen's device context gives GDI+ the resolution for the description's logical height; it
  // must be released again.
  DcHandle screen = GetDc(0);
  GpFont* made = nullptr;
  bool ok = RecordStatus(GpCreateFontFromLogfontA(screen, logfont, &made));
  ReleaseDc(0, screen);
  Free(logfont);
  SetNativeHandle(made);
  return ok;
}

bool GdiplusFont::Create(const std::string& familyName, float emSize, FontStyle style, std::int32_t unit) {
  Delete();
  GdiplusFontFamily family;
  {
    // No private collection: the installed fonts are searched.
    GdiplusFontCollection installed;
    // The result is not tested here: a family that was not found is passed on as null, and the
    // status of GpCreateFont decides what the caller gets.
    family.CreateFromName(familyName, installed);
  }
  GpFont* made = nullptr;
  GpStatus status = GpCreateFont(NativeOf<GpFontFamily>(family), emSize, style, unit, &made);
  SetNativeHandle(made);
  family.Delete();
  // What the caller learns is the font's creation, not the family's release.
  return RecordStatus(status);
}

bool GdiplusFont::CreateFromDC(DcHandle dc) {
  Delete();
  return HoldCreated<GpFont>(*this, [&](GpFont** made) { return GpCreateFontFromDC(dc, made); });
}

bool GdiplusFont::CreateFromDCAndFont(DcHandle dc, FontHandle gdiFont) {
  // The GDI layer cannot describe a font handle back as a record, so the
  // font always comes from the device context.
  (void)gdiFont;
  return CreateFromDC(dc);
}

bool GdiplusFont::CreateFromLogFont(DcHandle dc, const void* logfont) {
  // CreateFromDC releases the held font itself, so Delete is needed only on the other path.
  if (logfont == nullptr) return CreateFromDC(dc);
  Delete();
  return HoldCreated<GpFont>(*this, [&](GpFont** made) { return GpCreateFontFromLogfontA(dc, logfont, made); });
}

bool GdiplusFont::Clone(GdiplusFont& target) const {
  GpFont* copy = nullptr;
  bool ok = RecordStatus(GpCloneFont(font, &copy));
  // The old font goes after the clone exists, so a font can be cloned onto itself. The flat call
  // is used instead of Delete because Delete would overwrite the recorded clone status.
  if (target.font != nullptr) GpDeleteFont(target.font);
  target.SetNativeHandle(copy);
  return ok;
}

bool GdiplusFont::GetFamily(GdiplusFontFamily& target) const {
  // The target is meant to be empty; whatever it held is released first.
  target.Delete();
  GpFontFamily* family = nullptr;
  bool ok = RecordStatus(GpGetFamily(font, &family));
  // The family is a new object that the target now owns and releases.
  target.SetNativeHandle(family);
  return ok;
}

// The styles are bits that add up: 3 is bold and italic. Regular is 0, the same value a failed
// query gives.
std::int32_t GdiplusFont::GetStyle() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetFontStyle(font, v); });
}

float GdiplusFont::GetSize() const {
  return QueryValue<float>([&](float* v) { return GpGetFontSize(font, v); });
}

std::int32_t GdiplusFont::GetUnit() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetFontUnit(font, v); });
}

float GdiplusFont::GetHeight(const GraphicsCanvas& graphics) const {
  return QueryValue<float>([&](float* v) { return GpGetFontHeight(font, NativeOf<GpGraphics>(graphics), v); });
}

float GdiplusFont::GetHeightGivenDpi(float dpi) const {
  return QueryValue<float>([&](float* v) { return GpGetFontHeightGivenDPI(font, dpi, v); });
}

bool GdiplusFont::GetLogFont(const GraphicsCanvas& graphics, std::vector<std::uint8_t>& out) const {
  // The buffer grows when too small but never shrinks, so a longer one keeps its size and the
  // bytes past the description.
  if (out.size() < static_cast<std::size_t>(kLogFontASize)) out.resize(kLogFontASize);
  return RecordStatus(GpGetLogFontA(font, NativeOf<GpGraphics>(graphics), out.data()));
}

}  // namespace drelk
