#pragma once

#include <memory>

#include "platform/gdi.h"

namespace drelk {

// Anything that lends a GDI bitmap (the pattern of a pattern brush, the
// picture of a canvas bitmap blit).
class GdiBitmapSource {
 public:
  virtual ~GdiBitmapSource() = default;
  virtual BitmapHandle GetBitmapHandle() const = 0;
};

// One GDI brush. The wrapper owns its brush; a copy only refers to it and
// never releases it.
class GdiBrush {
 public:
  GdiBrush() = default;
  virtual ~GdiBrush();
  GdiBrush(const GdiBrush&) = delete;
  GdiBrush& operator=(const GdiBrush&) = delete;

  virtual void Destroy();
  virtual std::unique_ptr<GdiBrush> Copy() const;
  virtual int CreateSolid(ColorRef colour);
  virtual int CreateHatch(int hatch, ColorRef colour);
  virtual int CreateIndirect(const LogBrush& brush);
  virtual int CreatePattern(const GdiBitmapSource& pattern);
  virtual BrushHandle GetHandle();
  virtual int Delete();

 private:
  BrushHandle handle_ = 0;
  bool owns_ = true;
};

// Each thread draws with its own: a repaint draws bands on several threads.
extern thread_local GdiBrush gFillBrush;

}  // namespace drelk
