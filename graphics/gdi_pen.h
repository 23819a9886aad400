#pragma once

#include <memory>

#include "platform/gdi.h"

namespace drelk {

// One GDI pen. The wrapper owns its pen; a copy only refers to it and never
// releases it.
class GdiPen {
 public:
  GdiPen() = default;
  virtual ~GdiPen();
  GdiPen(const GdiPen&) = delete;
  GdiPen& operator=(const GdiPen&) = delete;

  virtual void Destroy();
  virtual std::unique_ptr<GdiPen> Copy() const;
  virtual int Delete();
  virtual int Create(int style, int width, ColorRef colour);
  virtual int CreateExtended(int style, const LogBrush& brush);
  virtual PenHandle GetHandle();

 private:
  PenHandle handle_ = 0;
  bool owns_ = true;
};

extern GdiPen gLinePen;

}  // namespace drelk
