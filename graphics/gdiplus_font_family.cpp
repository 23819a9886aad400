/*
 * Finds font families by name or generic kind and reads their metrics. Each object owns one native
 * family: copies clone it, moves hand it over, and Delete releases it and clears the pointer
 * through the handle hook. The metric getters share one helper, and failures leave their reason in
 * the last status.
 */
#include "graphics/gdiplus_font_family.h"

#include <utility>

#include "graphics/gdiplus_call.h"
#include "graphics/gdiplus_font_collection.h"
#include "platform/gdiplus_font_family.h"
#include "platform/gdiplus_startup.h"

namespace drelk {
namespace {

// The four metric calls have the same signature, so the call itself is passed in. A failure gives
// 0 whatever the call may have written.
std::int32_t Metric(GpStatus (*query)(const GpFontFamily*, int, std::uint16_t*), const GpFontFamily* family,
                    FontStyle style) {
  std::uint16_t value = 0;
  if (!RecordStatus(query(family, style, &value))) return 0;
  return value;
}

}  // namespace

GdiplusFontFamily::~GdiplusFontFamily() { Destroy(); }

void GdiplusFontFamily::Destroy() { Delete(); }

std::unique_ptr<GdiplusFontFamily> GdiplusFontFamily::Copy() const { return std::make_unique<GdiplusFontFamily>(*this); }

GdiplusFontFamily::GdiplusFontFamily(const GdiplusFontFamily& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.family, GpCloneFontFamily));
}

GdiplusFontFamily& GdiplusFontFamily::operator=(const GdiplusFontFamily& other) {
  // The old family is released before the clone is made, so without this test a self-assignment
  // would lose the family it is about to copy.
  if (this != &other) {
    Delete();
    SetNativeHandle(CloneNative(other.family, GpCloneFontFamily));
  }
  return *this;
}

// Takes the pointer without cloning. The source is emptied so that only one object releases the
// family; being noexcept lets a vector move its elements when it grows.
GdiplusFontFamily::GdiplusFontFamily(GdiplusFontFamily&& other) noexcept : GdiplusObject() {
  SetNativeHandle(other.family);
  other.SetNativeHandle(nullptr);
}

GdiplusFontFamily& GdiplusFontFamily::operator=(GdiplusFontFamily&& other) noexcept {
  if (this != &other) {
    Delete();
    SetNativeHandle(other.family);
    other.SetNativeHandle(nullptr);
  }
  return *this;
}

void GdiplusFontFamily::OnNativeHandleSet(GdiplusHandle handle) { family = static_cast<GpFontFamily*>(handle); }

bool GdiplusFontFamily::Delete() {
  if (!family) return false;
  const bool ok = RecordStatus(GpDeleteFontFamily(family));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusFontFamily::CreateFromName(const std::string& name, const GdiplusFontCollection& collection) {
  Delete();
  const std::u16string units = TextToUtf16(name);
  return HoldCreated<GpFontFamily>(*this, [&](GpFontFamily** made) {
    // An empty collection object passes null here, which makes GDI+ search the installed fonts.
    return GpCreateFontFamilyFromName(units.c_str(), static_cast<const GpFontCollection*>(collection.GetNativeHandle()),
                                      made);
  });
}

// The generic families are held and released like named ones.
bool GdiplusFontFamily::GetGenericSansSerif() {
  Delete();
  return HoldCreated<GpFontFamily>(*this, [&](GpFontFamily** made) { return GpGetGenericFontFamilySansSerif(made); });
}

bool GdiplusFontFamily::GetGenericSerif() {
  Delete();
  return HoldCreated<GpFontFamily>(*this, [&](GpFontFamily** made) { return GpGetGenericFontFamilySerif(made); });
}

bool GdiplusFontFamily::GetGenericMonospace() {
  Delete();
  return HoldCreated<GpFontFamily>(*this, [&](GpFontFamily** made) { return GpGetGenericFontFamilyMonospace(made); });
}

bool GdiplusFontFamily::Clone(GdiplusFontFamily& target) const {
  GpFontFamily* copy = nullptr;
  // Cloning comes first so that a family can be cloned onto itself. The status waits in a local
  // because the target's Delete records one of its own.
  const GpStatus status = GpCloneFontFamily(family, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  return RecordStatus(status);
}

std::string GdiplusFontFamily::GetFamilyName() const {
  // Zero-filled, so a call that writes nothing yields an empty name. The view ends at the first
  // zero unit, and language 0 asks for the neutral name.
  char16_t name[kFamilyNameUnits] = {};
  RecordStatus(GpGetFamilyName(family, name, 0));
  std::u16string_view units(name);
  return Utf16ToUtf8(units);
}

// False can mean a missing style or a failed query; the last status tells which.
bool GdiplusFontFamily::IsStyleAvailable(FontStyle style) const {
  bool available = false;
  RecordStatus(GpIsStyleAvailable(family, style, &available));
  return available;
}

std::int32_t GdiplusFontFamily::GetEmHeight(FontStyle style) const { return Metric(GpGetEmHeight, family, style); }

std::int32_t GdiplusFontFamily::GetCellAscent(FontStyle style) const {
  return Metric(GpGetCellAscent, family, style);
}

std::int32_t GdiplusFontFamily::GetCellDescent(FontStyle style) const {
  return Metric(GpGetCellDescent, family, style);
}

// The distance between two baselines, which may be more than ascent plus descent.
std::int32_t GdiplusFontFamily::GetLineSpacing(FontStyle style) const {
  return Metric(GpGetLineSpacing, family, style);
}

}  // namespace drelk
