#include "platform/mouse_pointer.h"

#include <QApplication>
#include <QCursor>
#include <QPoint>
#include <QWidget>

#include "platform/form.h"
#include "platform/internal/window_surface.h"

namespace drelk {
namespace {

void ShiftRealPointer(std::int32_t dx, std::int32_t dy) {
  QCursor::setPos(QCursor::pos() + QPoint(dx, dy));
}

PointerShiftFunction gPointerShift = nullptr;
BeepFunction gBeep = nullptr;
WindowHandle gCaptureWindow = 0;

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

void MovePointerToClientPoint(WindowHandle window, std::int32_t x, std::int32_t y) {
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return;
  const QPoint target = widget->mapToGlobal(QPoint(x, y));
  // Read through the seam, so that a test playing the pointer sees the shift
  // from where it holds it.
  const ScreenPoint now = MousePointerPosition();
  ShiftMousePointer(target.x() - now.x, target.y() - now.y);
}

void CaptureMouse(WindowHandle window) {
  ReleaseMouseCapture();
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return;
  // The board captures only while a button is held, and Qt already sends
  // the events of a held button to the window it went down on: the capture
  // is kept as a mark.
  gCaptureWindow = window;
}

void ReleaseMouseCapture() { gCaptureWindow = 0; }

WindowHandle MouseCaptureWindow() { return gCaptureWindow; }

void Beep() {
  if (gBeep)
    gBeep();
  else
    QApplication::beep();
}

BeepFunction InstallBeep(BeepFunction function) {
  BeepFunction previous = gBeep;
  gBeep = function;
  return previous;
}

}  // namespace drelk
