/*
 * Owns one GDI+ string format and exposes its layout settings as plain integers, floats and
 * vectors. A format is created or cloned first, then adjusted in place by setters that return
 * whether GDI+ accepted the value. Simple getters go through QueryValue, while tab stops are
 * fetched in two calls, a count and then the values. Replacing or deleting the format goes through
 * SetNativeHandle, which keeps the member pointer in step.
 */
#include "graphics/gdiplus_string_format.h"

#include "graphics/gdiplus_call.h"
#include "platform/gdiplus_font.h"

namespace drelk {

GdiplusStringFormat::~GdiplusStringFormat() { Destroy(); }

// The base starts empty instead of being copied, so the two objects never share a handle.
GdiplusStringFormat::GdiplusStringFormat(const GdiplusStringFormat& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.format, GpCloneStringFormat));
}

GdiplusStringFormat& GdiplusStringFormat::operator=(const GdiplusStringFormat& other) {
  if (this != &other) {
    // Cloning comes first, so the old format is given up only after the copy has been attempted.
    GpStringFormat* copy = CloneNative(other.format, GpCloneStringFormat);
    Delete();
    SetNativeHandle(copy);
  }
  return *this;
}

void GdiplusStringFormat::Destroy() { Delete(); }

std::unique_ptr<GdiplusStringFormat> GdiplusStringFormat::Copy() const {
  return std::make_unique<GdiplusStringFormat>(*this);
}

void GdiplusStringFormat::OnNativeHandleSet(GdiplusHandle handle) {
  format = static_cast<GpStringFormat*>(handle);
}

bool GdiplusStringFormat::Delete() {
  // An empty object answers false without calling GDI+, which makes repeated deletion harmless.
  if (format == nullptr) return false;
  bool ok = RecordStatus(GpDeleteStringFormat(format));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusStringFormat::Create(std::int32_t flags, std::int32_t language) {
  // The previous format is given up before the new one is made, so its settings do not carry over.
  Delete();
  return HoldCreated<GpStringFormat>(
      *this, [&](GpStringFormat** made) { return GpCreateStringFormat(flags, language, made); });
}

bool GdiplusStringFormat::CreateGenericDefault() {
  Delete();
  return HoldCreated<GpStringFormat>(*this,
                                     [&](GpStringFormat** made) { return GpStringFormatGetGenericDefault(made); });
}

bool GdiplusStringFormat::CreateGenericTypographic() {
  Delete();
  return HoldCreated<GpStringFormat>(*this,
                                     [&](GpStringFormat** made) { return GpStringFormatGetGenericTypographic(made); });
}

bool GdiplusStringFormat::Clone(GdiplusStringFormat& target) const {
  GpStringFormat* copy = nullptr;
  // The clone is recorded here, and the deletion of the target's old format below is not, so the
  // last status recorded by this function is the clone's. Because the copy already exists by then,
  // the target may be this object itself.
  bool ok = RecordStatus(GpCloneStringFormat(format, &copy));
  if (target.format != nullptr) GpDeleteStringFormat(target.format);
  target.SetNativeHandle(copy);
  return ok;
}

bool GdiplusStringFormat::SetFlags(std::int32_t flags) { return RecordStatus(GpSetStringFormatFlags(format, flags)); }

std::int32_t GdiplusStringFormat::GetFlags() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetStringFormatFlags(format, v); });
}

bool GdiplusStringFormat::SetAlignment(std::int32_t alignment) {
  return RecordStatus(GpSetStringFormatAlign(format, alignment));
}

std::int32_t GdiplusStringFormat::GetAlignment() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetStringFormatAlign(format, v); });
}

// Takes the same near, centre and far values as SetAlignment, but places the lines across the
// layout rectangle instead of the text along its line: for horizontal text, 2 here means the
// bottom.
bool GdiplusStringFormat::SetLineAlignment(std::int32_t alignment) {
  return RecordStatus(GpSetStringFormatLineAlign(format, alignment));
}

std::int32_t GdiplusStringFormat::GetLineAlignment() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetStringFormatLineAlign(format, v); });
}

bool GdiplusStringFormat::SetTrimming(std::int32_t trimming) {
  return RecordStatus(GpSetStringFormatTrimming(format, trimming));
}

std::int32_t GdiplusStringFormat::GetTrimming() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetStringFormatTrimming(format, v); });
}

bool GdiplusStringFormat::SetHotkeyPrefix(std::int32_t prefix) {
  return RecordStatus(GpSetStringFormatHotkeyPrefix(format, prefix));
}

std::int32_t GdiplusStringFormat::GetHotkeyPrefix() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetStringFormatHotkeyPrefix(format, v); });
}

bool GdiplusStringFormat::SetTabStops(float firstTabOffset, const std::vector<float>& tabStops) {
  // The count is taken from the vector itself, so it matches the array passed along with it.
  return RecordStatus(GpSetStringFormatTabStops(format, firstTabOffset, static_cast<std::int32_t>(tabStops.size()),
                                                tabStops.data()));
}

std::int32_t GdiplusStringFormat::GetTabStops(float& firstTabOffset, std::vector<float>& tabStops) const {
  std::int32_t count = 0;
  // Stopping here leaves both outputs as the caller had them.
  if (!RecordStatus(GpGetStringFormatTabStopCount(format, &count))) return 0;
  // The vector must have room for count values before the next call writes into it; anything it
  // held before is replaced.
  tabStops.assign(static_cast<std::size_t>(count), 0.0f);
  RecordStatus(GpGetStringFormatTabStops(format, count, &firstTabOffset, tabStops.data()));
  // This is the number from the first call; whether the values themselves were fetched shows only
  // in the recorded status.
  return count;
}

bool GdiplusStringFormat::SetDigitSubstitution(std::int32_t method, std::int32_t language) {
  // The flat call takes the language first.
  return RecordStatus(GpSetStringFormatDigitSubstitution(format, language, method));
}

bool GdiplusStringFormat::GetDigitSubstitution(std::int32_t& method, std::int32_t& language) const {
  // Language comes before method here as well. Both are 32-bit integers, so the compiler would not
  // notice if they were swapped.
  return RecordStatus(GpGetStringFormatDigitSubstitution(format, &language, &method));
}

bool GdiplusStringFormat::SetMeasurableCharacterRanges(const std::vector<CharacterRange>& ranges) {
  // The flat call takes pairs of integers in one array, so the ranges {2, 5} and {9, 3} become 2,
  // 5, 9, 3.
  std::vector<std::int32_t> block;
  block.reserve(ranges.size() * 2);
  for (const CharacterRange& r : ranges) {
    block.push_back(r.first);
    block.push_back(r.length);
  }
  // The count is in ranges, not integers: 2 for the four numbers of two ranges.
  return RecordStatus(GpSetStringFormatMeasurableCharacterRanges(format, static_cast<std::int32_t>(ranges.size()),
                                                                 block.data()));
}

std::int32_t GdiplusStringFormat::GetMeasurableCharacterRangeCount() const {
  return QueryValue<std::int32_t>(
      [&](std::int32_t* v) { return GpGetStringFormatMeasurableCharacterRangeCount(format, v); });
}

}  // namespace drelk
