/*
 * Wraps one native GDI+ pen and turns flat GDI+ calls into methods that return a bool or a value.
 * Setters pass the call's status through RecordStatus; single-value getters hand QueryValue a
 * lambda that writes through a pointer. The held pointer changes through SetNativeHandle and its
 * hook, which creation, cloning and deletion share. A pen has to be created or cloned in before
 * the other calls have anything to work on.
 */
#include "graphics/gdiplus_pen.h"

#include "graphics/gdiplus_call.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_solid_brush.h"
#include "platform/gdiplus_pen.h"
#include "platform/numeric.h"

namespace drelk {

// Inside this destructor virtual calls still reach this class's OnNativeHandleSet, so Delete can
// clear pen; from the base destructor they would not.
GdiplusPen::~GdiplusPen() { Destroy(); }

// The base is default-constructed rather than copied, so the new object doesn't start out with the
// other's handle; it gets its own clone.
GdiplusPen::GdiplusPen(const GdiplusPen& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.pen, GpClonePen));
}

GdiplusPen& GdiplusPen::operator=(const GdiplusPen& other) {
  if (this != &other) {
    GpPen* copy = CloneNative(other.pen, GpClonePen);
    Delete();
    SetNativeHandle(copy);
  }
  return *this;
}

void GdiplusPen::Destroy() { Delete(); }

std::unique_ptr<GdiplusPen> GdiplusPen::Copy() const { return std::make_unique<GdiplusPen>(*this); }

// The one place that assigns pen. SetNativeHandle has to reach this hook, or pen would keep
// pointing at a deleted object after Delete.
void GdiplusPen::OnNativeHandleSet(GdiplusHandle handle) { pen = static_cast<GpPen*>(handle); }

// With no pen held this returns false and records nothing. The handle is cleared even when
// GpDeletePen reports failure, so a second call, such as the destructor's, doesn't delete the same
// pen again.
bool GdiplusPen::Delete() {
  if (pen == nullptr) return false;
  bool ok = RecordStatus(GpDeletePen(pen));
  SetNativeHandle(nullptr);
  return ok;
}

// The old pen goes first, so a failed creation doesn't bring it back; Delete's false for an empty
// wrapper is ignored. The color is packed as alpha, red, green, blue: 0xFF0000FF is opaque blue.
bool GdiplusPen::Create(std::uint32_t argb, float width, std::int32_t unit) {
  Delete();
  return HoldCreated<GpPen>(*this, [&](GpPen** made) { return GpCreatePen(argb, width, unit, made); });
}

bool GdiplusPen::CreateFromBrush(const GdiplusSolidBrush& brush, float width, std::int32_t unit) {
  Delete();
  return HoldCreated<GpPen>(
      *this, [&](GpPen** made) { return GpCreatePenFromBrush(NativeOf<GpBrush>(brush), width, unit, made); });
}

bool GdiplusPen::Clone(GdiplusPen& target) const {
  GpPen* copy = nullptr;
  bool ok = RecordStatus(GpClonePen(pen, &copy));
  // The target is meant to be empty; whatever it held is released, not leaked.
  if (target.pen != nullptr) GpDeletePen(target.pen);
  target.SetNativeHandle(copy);
  return ok;
}

float GdiplusPen::GetWidth() const {
  return QueryValue<float>([&](float* v) { return GpGetPenWidth(pen, v); });
}

bool GdiplusPen::SetWidth(float width) { return RecordStatus(GpSetPenWidth(pen, width)); }

std::int32_t GdiplusPen::GetUnit() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenUnit(pen, v); });
}

bool GdiplusPen::SetUnit(double unit) { return RecordStatus(GpSetPenUnit(pen, TruncateToInt32(unit))); }

bool GdiplusPen::SetLineCap(std::int32_t startCap, std::int32_t endCap, std::int32_t dashCap) {
  return RecordStatus(GpSetPenLineCap(pen, startCap, endCap, dashCap));
}

bool GdiplusPen::SetLineCap2(std::int32_t startCap, std::int32_t endCap, std::int32_t dashCap) {
  return SetLineCap(startCap, endCap, dashCap);
}

bool GdiplusPen::SetStartCap(std::int32_t cap) { return RecordStatus(GpSetPenStartCap(pen, cap)); }

bool GdiplusPen::SetEndCap(std::int32_t cap) { return RecordStatus(GpSetPenEndCap(pen, cap)); }

bool GdiplusPen::SetDashCap(std::int32_t cap) { return RecordStatus(GpSetPenDashCap(pen, cap)); }

std::int32_t GdiplusPen::GetStartCap() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenStartCap(pen, v); });
}

std::int32_t GdiplusPen::GetEndCap() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenEndCap(pen, v); });
}

std::int32_t GdiplusPen::GetDashCap() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenDashCap(pen, v); });
}

std::int32_t GdiplusPen::GetDashCap2() const { return GetDashCap(); }

bool GdiplusPen::SetLineJoin(std::int32_t join) { return RecordStatus(GpSetPenLineJoin(pen, join)); }

std::int32_t GdiplusPen::GetLineJoin() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenLineJoin(pen, v); });
}

// Any GdiplusObject compiles here, and NativeOf takes its handle as a line cap, so the caller must
// pass a wrapper that really holds one.
bool GdiplusPen::SetCustomStartCap(const GdiplusObject& cap) {
  return RecordStatus(GpSetPenCustomStartCap(pen, NativeOf<GpCustomLineCap>(cap)));
}

bool GdiplusPen::GetCustomStartCap(GdiplusObject& target) const {
  GpCustomLineCap* cap = nullptr;
  bool ok = RecordStatus(GpGetPenCustomStartCap(pen, &cap));
  target.SetNativeHandle(cap);
  return ok;
}

bool GdiplusPen::SetCustomEndCap(const GdiplusObject& cap) {
  return RecordStatus(GpSetPenCustomEndCap(pen, NativeOf<GpCustomLineCap>(cap)));
}

bool GdiplusPen::GetCustomEndCap(GdiplusObject& target) const {
  GpCustomLineCap* cap = nullptr;
  bool ok = RecordStatus(GpGetPenCustomEndCap(pen, &cap));
  target.SetNativeHandle(cap);
  return ok;
}

bool GdiplusPen::SetMiterLimit(float limit) { return RecordStatus(GpSetPenMiterLimit(pen, limit)); }

float GdiplusPen::GetMiterLimit() const {
  return QueryValue<float>([&](float* v) { return GpGetPenMiterLimit(pen, v); });
}

bool GdiplusPen::SetAlignment(std::int32_t alignment) { return RecordStatus(GpSetPenMode(pen, alignment)); }

std::int32_t GdiplusPen::GetAlignment() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenMode(pen, v); });
}

bool GdiplusPen::SetTransform(const GdiplusMatrix& matrix) {
  return RecordStatus(GpSetPenTransform(pen, NativeOf<GpMatrix>(matrix)));
}

// GDI+ writes into the matrix the argument already holds, so it must have been created first;
// GetBrush instead replaces its target's handle.
bool GdiplusPen::GetTransform(GdiplusMatrix& matrix) const {
  return RecordStatus(GpGetPenTransform(pen, NativeOf<GpMatrix>(matrix)));
}

bool GdiplusPen::ResetTransform() { return RecordStatus(GpResetPenTransform(pen)); }

bool GdiplusPen::MultiplyTransform(const GdiplusMatrix& matrix, std::int32_t order) {
  return RecordStatus(GpMultiplyPenTransform(pen, NativeOf<GpMatrix>(matrix), order));
}

// Order decides which step a point meets first. On a pen scaled by (2, 1), rotating by 90 with
// order 0 turns (1, 0) into (0, 1), which the scale leaves alone; with order 1 it is scaled to (2,
// 0) first and then turned to (0, 2).
bool GdiplusPen::RotateTransform(float angle, std::int32_t order) {
  return RecordStatus(GpRotatePenTransform(pen, angle, order));
}

bool GdiplusPen::ScaleTransform(float sx, float sy, std::int32_t order) {
  return RecordStatus(GpScalePenTransform(pen, sx, sy, order));
}

bool GdiplusPen::TranslateTransform(float dx, float dy, std::int32_t order) {
  return RecordStatus(GpTranslatePenTransform(pen, dx, dy, order));
}

std::uint32_t GdiplusPen::GetColor() const {
  return QueryValue<std::uint32_t>([&](std::uint32_t* v) { return GpGetPenColor(pen, v); });
}

bool GdiplusPen::SetColor(std::uint32_t argb) { return RecordStatus(GpSetPenColor(pen, argb)); }

bool GdiplusPen::SetBrush(const GdiplusSolidBrush& brush) {
  return RecordStatus(GpSetPenBrushFill(pen, NativeOf<GpBrush>(brush)));
}

bool GdiplusPen::GetBrush(GdiplusSolidBrush& target) const {
  GpBrush* brush = nullptr;
  bool ok = RecordStatus(GpGetPenBrushFill(pen, &brush));
  // The brush fetched above is a separate object that target now owns. The one it held is released
  // here, before its handle is overwritten and lost.
  if (target.GetNativeHandle() != nullptr) GpDeleteBrush(NativeOf<GpBrush>(target));
  target.SetNativeHandle(brush);
  return ok;
}

std::int32_t GdiplusPen::GetPenType() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenFillType(pen, v); });
}

bool GdiplusPen::SetDashStyle(std::int32_t style) { return RecordStatus(GpSetPenDashStyle(pen, style)); }

std::int32_t GdiplusPen::GetDashStyle() const {
  return QueryValue<std::int32_t>([&](std::int32_t* v) { return GpGetPenDashStyle(pen, v); });
}

float GdiplusPen::GetDashOffset() const {
  return QueryValue<float>([&](float* v) { return GpGetPenDashOffset(pen, v); });
}

bool GdiplusPen::SetDashOffset(float offset) { return RecordStatus(GpSetPenDashOffset(pen, offset)); }

std::int32_t GdiplusPen::GetDashPattern(std::vector<float>& out) const {
  std::int32_t count = 0;
  if (!RecordStatus(GpGetPenDashCount(pen, &count))) return 0;
  // Sized first because GDI+ writes count floats straight into this storage.
  out.assign(static_cast<std::size_t>(count), 0.0f);
  RecordStatus(GpGetPenDashArray(pen, out.data(), count));
  return count;
}

// Lengths alternate dash and gap in multiples of the pen width: {3, 1} on a pen 2 wide gives
// dashes of 6 and gaps of 2. GDI+ also switches the dash style to custom.
bool GdiplusPen::SetDashPattern(const std::vector<float>& pattern) {
  return RecordStatus(GpSetPenDashArray(pen, pattern.data(), static_cast<std::int32_t>(pattern.size())));
}

// Splits the stroke lengthwise into stripes, given as rising pairs from 0 to 1 across the width:
// {0, 0.25, 0.75, 1} on a pen 8 wide paints 0 to 2 and 6 to 8.
bool GdiplusPen::SetCompoundArray(const std::vector<float>& values) {
  return RecordStatus(GpSetPenCompoundArray(pen, values.data(), static_cast<std::int32_t>(values.size())));
}

// A 0 can mean a failed count query or a pen without stripes; only in the second case is out
// emptied.
std::int32_t GdiplusPen::GetCompoundArray(std::vector<float>& out) const {
  std::int32_t count = 0;
  if (!RecordStatus(GpGetPenCompoundCount(pen, &count))) return 0;
  out.assign(static_cast<std::size_t>(count), 0.0f);
  RecordStatus(GpGetPenCompoundArray(pen, out.data(), count));
  return count;
}

}  // namespace drelk
