/*
 * Wraps one GDI brush handle together with a flag telling whether this object releases it. Each
 * Create method drops the held brush first, then passes the new handle through a shared check that
 * turns zero into a graphics error and a result of 0. A copy shares the handle, so it is usable
 * only until the original releases the brush.
 */
#include "graphics/gdi_brush.h"

#include "graphics/gdiplus_object.h"

namespace drelk {

thread_local GdiBrush gFillBrush;

GdiBrush::~GdiBrush() { GdiBrush::Destroy(); }

void GdiBrush::Destroy() {
  if (handle_ != 0 && owns_) DeleteObject(handle_);
  handle_ = 0;
}

std::unique_ptr<GdiBrush> GdiBrush::Copy() const {
  auto copy = std::make_unique<GdiBrush>();
  copy->handle_ = handle_;
  copy->owns_ = false;
  return copy;
}

namespace {

int Created(BrushHandle handle, const char* message) {
  if (handle == 0) {
    ReplaceGraphicsError(message);
    return 0;
  }
  return 1;
}

}  // namespace

int GdiBrush::CreateSolid(ColorRef colour) {
  Destroy();
  // A copy that is reused has this false; left so, its new brush would never be released.
  owns_ = true;
  handle_ = CreateSolidBrush(colour);
  return Created(handle_, "创建刷子失败（CreateSolidBrush()返回值为0）");
}

int GdiBrush::CreateHatch(int hatch, ColorRef colour) {
  Destroy();
  owns_ = true;
  handle_ = CreateHatchBrush(hatch, colour);
  return Created(handle_, "创建刷子失败（CreateHatchBrush()返回值为0）");
}

int GdiBrush::CreateIndirect(const LogBrush& brush) {
  Destroy();
  owns_ = true;
  handle_ = CreateBrushIndirect(brush);
  return Created(handle_, "创建刷子失败（CreateBrushIndirect()返回值为0）");
}

int GdiBrush::CreatePattern(const GdiBitmapSource& pattern) {
  Destroy();
  owns_ = true;
  handle_ = CreatePatternBrush(pattern.GetBitmapHandle());
  return Created(handle_, "创建刷子失败（CreatePatternBrush()返回值为0）");
}

BrushHandle GdiBrush::GetHandle() {
  if (handle_ == 0) ReplaceGraphicsError("未创建刷子或曾创建刷子但创建失败！");
  return handle_;
}

int GdiBrush::Delete() {
  // A copy reports 0 here, as does a failed DeleteObject; the handle is forgotten either way.
  const int released = owns_ ? (DeleteObject(handle_) ? 1 : 0) : 0;
  handle_ = 0;
  owns_ = true;
  return released;
}

}  // namespace drelk
