#include "graphics/gdi_pen.h"

#include "graphics/gdiplus_object.h"

namespace drelk {

thread_local GdiPen gLinePen;

GdiPen::~GdiPen() { GdiPen::Destroy(); }

void GdiPen::Destroy() {
  if (handle_ != 0 && owns_) DeleteObject(handle_);
  handle_ = 0;
  made_.made = false;
}

std::unique_ptr<GdiPen> GdiPen::Copy() const {
  auto copy = std::make_unique<GdiPen>();
  copy->handle_ = handle_;
  copy->owns_ = false;
  return copy;
}

int GdiPen::Delete() {
  // A copy only forgets the pen; its original releases it.
  const int released = owns_ ? (DeleteObject(handle_) ? 1 : 0) : 0;
  handle_ = 0;
  owns_ = true;
  made_.made = false;
  return released;
}

int GdiPen::Create(int style, int width, ColorRef colour) {
  // A repaint asks for the same pen element after element: a pen is never
  // changed once made, so the one already held serves again.
  if (made_.made && owns_ && handle_ != 0 && made_.style == style && made_.width == width &&
      made_.colour == colour) {
    return 1;
  }
  Destroy();
  owns_ = true;
  handle_ = CreatePen(style, width, colour);
  if (handle_ == 0) {
    ReplaceGraphicsError("创建画笔失败（CreatePen()返回值为0）");
    return 0;
  }
  made_ = Made{true, style, width, colour};
  return 1;
}

int GdiPen::CreateExtended(int style, const LogBrush& brush) {
  Destroy();
  owns_ = true;
  handle_ = ExtCreatePen(style, 1, brush);
  if (handle_ == 0) {
    ReplaceGraphicsError("创建画笔失败（ExtCreatePen()返回值为0）");
    return 0;
  }
  return 1;
}

PenHandle GdiPen::GetHandle() {
  if (handle_ == 0) ReplaceGraphicsError("未创建画笔或曾创建画笔但创建失败！");
  return handle_;
}

}  // namespace drelk
