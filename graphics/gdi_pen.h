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
  // What the pen was made with by Create; `made` is false for any other pen.
  struct Made {
    bool made = false;
    int style = 0;
    int width = 0;
    ColorRef colour = 0;
  } made_;
};

// Each thread draws with its own: a repaint draws bands on several threads.
extern thread_local GdiPen gLinePen;

}  // namespace drelk
