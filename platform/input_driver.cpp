/*
 * Builds Qt input events on the stack and hands them to the widget behind a window handle. The
 * Send functions translate plain integers into Qt's terms where needed, and all deliver through
 * one helper. Delivery is synchronous, so the widget's handlers have run by the time a call
 * returns. A handle without a widget gets no event.
 */
#include "platform/input_driver.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/internal/virtual_keys.h"
#include "platform/internal/window_surface.h"

namespace drelk {

namespace {

Qt::MouseButton QtButton(int button) {
  switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    case 16: return Qt::MiddleButton;
    default: return Qt::NoButton;
  }
}

// sendEvent leaves ownership with the caller, unlike postEvent, so an event on the stack will do.
void SendTo(WindowHandle window, QEvent& event) {
  if (QWidget* widget = WidgetOfHandle(window)) QCoreApplication::sendEvent(widget, &event);
}

QPointF GlobalOf(WindowHandle window, QPointF local) {
  QWidget* widget = WidgetOfHandle(window);
  return widget ? QPointF(widget->mapToGlobal(local.toPoint())) : local;
}

}  // namespace

void SendMouseButton(WindowHandle window, MouseAction action, int button, int x, int y, int buttons, int modifiers) {
  const QEvent::Type type = action == MouseAction::kPress     ? QEvent::MouseButtonPress
                            : action == MouseAction::kRelease ? QEvent::MouseButtonRelease
                                                              : QEvent::MouseButtonDblClick;
  const QPointF local(x, y);
  QMouseEvent event(type, local, GlobalOf(window, local), QtButton(button), QtButtonsOfFlags(buttons),
                    QtModifiersOfSum(modifiers));
  SendTo(window, event);
}

void SendMouseMove(WindowHandle window, int x, int y, int buttons, int modifiers) {
  const QPointF local(x, y);
  // A move is caused by no button; those held down go in the button set.
  QMouseEvent event(QEvent::MouseMove, local, GlobalOf(window, local), Qt::NoButton, QtButtonsOfFlags(buttons),
                    QtModifiersOfSum(modifiers));
  SendTo(window, event);
}

void SendMouseWheel(WindowHandle window, int delta, int buttons, int modifiers) {
  const QPointF local(0, 0);
  // Qt counts the angle in eighths of a degree, so 120 means 15 degrees. The pixel delta stays
  // null, and the position is the widget's top left corner.
  QWheelEvent event(local, GlobalOf(window, local), QPoint(), QPoint(0, delta), QtButtonsOfFlags(buttons),
                    QtModifiersOfSum(modifiers), Qt::NoScrollPhase, false);
  SendTo(window, event);
}

void SendKey(WindowHandle window, bool press, int virtualKey, int modifiers, bool autoRepeat) {
  bool keypad = false;
  const int key = QtKeyOfVirtualKey(virtualKey, keypad);
  Qt::KeyboardModifiers qtModifiers = QtModifiersOfSum(modifiers);
  if (keypad) qtModifiers |= Qt::KeypadModifier;
  // The event carries no text: a handler must go by the key code.
  QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, qtModifiers, QString(), autoRepeat);
  SendTo(window, event);
}

void SendFocus(WindowHandle window, bool gained) {
  QFocusEvent event(gained ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  SendTo(window, event);
}

void SendResize(WindowHandle window, int width, int height) {
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return;
  // The widget's present size goes in as the old size; its geometry is not changed here.
  QResizeEvent event(QSize(width, height), widget->size());
  SendTo(window, event);
}

}  // namespace drelk
