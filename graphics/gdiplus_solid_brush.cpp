/*
 * Owns one GDI+ solid brush and reads or changes its colour. A single native brush is kept under
 * two pointers, one for the general brush calls and one for the solid fill calls, and
 * SetNativeHandle has to update both together. Creation, cloning and deletion therefore all go
 * through it.
 */
#include "graphics/gdiplus_solid_brush.h"

#include "graphics/gdiplus_call.h"
#include "platform/gdiplus_pen.h"

namespace drelk {

GdiplusSolidBrush::~GdiplusSolidBrush() { Destroy(); }

GdiplusSolidBrush::GdiplusSolidBrush(const GdiplusSolidBrush& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.brush, GpCloneBrush));
}

GdiplusSolidBrush& GdiplusSolidBrush::operator=(const GdiplusSolidBrush& other) {
  if (this != &other) {
    // The clone is taken while the old brush still exists, and only then is the old one deleted.
    GpBrush* copy = CloneNative(other.brush, GpCloneBrush);
    Delete();
    SetNativeHandle(copy);
  }
  return *this;
}

void GdiplusSolidBrush::Destroy() {
  // The second delete finds nothing and does nothing.
  Delete();
  Delete();
}

std::unique_ptr<GdiplusSolidBrush> GdiplusSolidBrush::Copy() const {
  return std::make_unique<GdiplusSolidBrush>(*this);
}

void GdiplusSolidBrush::OnNativeHandleSet(GdiplusHandle handle) {
  brush = static_cast<GpBrush*>(handle);
  // Passes the same handle on, so that solidFill never points to a brush already deleted through
  // the other pointer.
  OnBrushHandleSet(handle);
}

// This is an alias, not a second brush, so it must not be deleted separately.
void GdiplusSolidBrush::OnBrushHandleSet(GdiplusHandle handle) { solidFill = static_cast<GpBrush*>(handle); }

bool GdiplusSolidBrush::Delete() {
  if (brush == nullptr) return false;
  bool ok = RecordStatus(GpDeleteBrush(brush));
  // Clears both pointers, through the two handle callbacks.
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusSolidBrush::Clone(GdiplusSolidBrush& target) const {
  GpBrush* copy = nullptr;
  bool ok = RecordStatus(GpCloneBrush(brush, &copy));
  // The target is meant to be empty; whatever it held is released, not leaked.
  if (target.brush != nullptr) GpDeleteBrush(target.brush);
  target.SetNativeHandle(copy);
  return ok;
}

std::int32_t GdiplusSolidBrush::GetType() const {
  return QueryValue<std::int32_t>([&](std::int32_t* type) { return GpGetBrushType(brush, type); });
}

bool GdiplusSolidBrush::Create(std::uint32_t argb) {
  Delete();
  // The colour carries its alpha in the top byte: 0xFF0000FF is opaque blue and 0x800000FF the
  // same blue at about half opacity.
  return HoldCreated<GpBrush>(*this, [&](GpBrush** made) { return GpCreateSolidFill(argb, made); });
}

bool GdiplusSolidBrush::SetColor(std::uint32_t argb) { return RecordStatus(GpSetSolidFillColor(solidFill, argb)); }

std::uint32_t GdiplusSolidBrush::GetColor() const {
  return QueryValue<std::uint32_t>([&](std::uint32_t* argb) { return GpGetSolidFillColor(solidFill, argb); });
}

}  // namespace drelk
