#include "platform/mouse_pointer.h"

#include <QCursor>
#include <QPoint>

namespace drelk {
namespace {

void ShiftRealPointer(std::int32_t dx, std::int32_t dy) {
  QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
}

PointerShiftFunction gPointerShift = nullptr;

}  // namespace

void ShiftMousePointer(std::int32_t dx, std::int32_t dy) {
  if (gPointerShift)
    gPointerShift(dx, dy);
  else
    ShiftRealPointer(dx, dy);
}

PointerShiftFunction InstallPointerShift(PointerShiftFunction function) {
  PointerShiftFunction previous = gPointerShift;
  gPointerShift = function;
  return previous;
}

}  // namespace drelk
