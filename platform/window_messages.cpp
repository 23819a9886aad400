/*
 * Turns Qt events of a subclassed window into numbered messages and hands them to the window's
 * procedure. An event filter on the widget builds each message and delivers it, then lets the
 * event go on to the widget; only a key press taken as a hot key stops there. Filters are found by
 * window handle, so that a new procedure can replace the old one, while hot keys sit in a table of
 * their own, which the filter consults before it reports a key press.
 */
#include "platform/window_messages.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>

#include <map>
#include <memory>

#include "platform/internal/virtual_keys.h"
#include "platform/internal/window_surface.h"

namespace drelk {

namespace {

// Each value is cut to 16 bits before joining; otherwise the sign bits of a negative low word
// would spill into the high one. x = -5 and y = 10 give 0x000AFFFB.
std::uint32_t PackWords(int low, int high) {
  return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
         static_cast<std::uint16_t>(low);
}

int MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  return ButtonFlags(buttons) + ((modifiers & Qt::ShiftModifier) ? 4 : 0) +
         ((modifiers & Qt::ControlModifier) ? 8 : 0);
}

// The message of a button event: the row of the button, the column of the action.
std::uint32_t ButtonMessage(Qt::MouseButton button, QEvent::Type type) {
  std::uint32_t base = 0;
  if (button == Qt::LeftButton) base = kWmLButtonDown;
  else if (button == Qt::RightButton) base = kWmRButtonDown;
  else if (button == Qt::MiddleButton) base = kWmMButtonDown;
  else return 0;
  // The ids of each button follow one another as down, up, double click, so a right release is 516
  // + 1 = 517.
  if (type == QEvent::MouseButtonRelease) return base + 1;
  if (type == QEvent::MouseButtonDblClick) return base + 2;
  return base;
}

struct HotKey {
  WindowHandle window;
  int virtualKey;
};

std::map<int, HotKey>& HotKeys() {
  static std::map<int, HotKey> keys;
  return keys;
}
// Counts up and is not set back when a key is unregistered, so a stale id does not hit a later
// registration. It starts at 1 because 0 means no hot key.
int gNextHotKeyId = 1;
HotKeyHandler gHotKeyHandler;

// The hot key of the window for that key; 0 when none is registered.
int HotKeyOf(WindowHandle window, int virtualKey) {
  for (const auto& [id, key] : HotKeys())
    if (key.window == window && key.virtualKey == virtualKey) return id;
  return 0;
}

// One filter serves one window and is a child of its widget, so it goes when the widget goes.
class MessageFilter final : public QObject {
 public:
  MessageFilter(WindowHandle window, WindowProcedure procedure) : window_(window), procedure_(std::move(procedure)) {}

  bool eventFilter(QObject*, QEvent* event) override {
    WindowMessage message;
    message.heldModifiers = ModifierSum(QGuiApplication::keyboardModifiers());
    switch (event->type()) {
      case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        message.message = kWmSize;
        message.lParam = PackWords(size.width(), size.height());
        break;
      }
      case QEvent::FocusIn:
        message.message = kWmSetFocus;
        break;
      case QEvent::FocusOut:
        message.message = kWmKillFocus;
        break;
      case QEvent::Paint: {
        // Presenting while the window paints must not ask for yet another paint.
        WindowHandle& painting = WindowBeingPainted();
        // The previous mark is put back afterwards, because one window's paint may run inside
        // another's. That is also why this message is delivered here and not at the common end.
        const WindowHandle outer = painting;
        painting = window_;
        message.message = kWmPaint;
        Deliver(message);
        painting = outer;
        return false;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Held keys repeat as further key-downs only.
        if (event->type() == QEvent::KeyRelease && key->isAutoRepeat()) return false;
        const int virtualKey = VirtualKeyOfQtKey(key->key(), key->modifiers());
        if (virtualKey == 0) return false;
        if (event->type() == QEvent::KeyPress) {
          // Only presses are matched; the release of a hot key still reaches the procedure as a
          // key-up.
          if (const int hotKey = HotKeyOf(window_, virtualKey)) {
            if (gHotKeyHandler) gHotKeyHandler(hotKey);
            // The press is consumed even when no handler is installed.
            return true;
          }
        }
        message.message = event->type() == QEvent::KeyPress ? kWmKeyDown : kWmKeyUp;
        message.wParam = static_cast<std::uint32_t>(virtualKey);
        message.heldModifiers = ModifierSum(key->modifiers());
        break;
      }
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        message.message = event->type() == QEvent::MouseMove ? static_cast<std::uint32_t>(kWmMouseMove)
                                                             : ButtonMessage(mouse->button(), event->type());
        // Buttons other than left, right and middle have no message here and are left to the
        // window.
        if (message.message == 0) return false;
        const QPoint at = mouse->position().toPoint();
        // Qt counts a button as held in its own press event but no longer in its release, so a
        // plain left click carries 1 on the way down and 0 on the way up.
        message.wParam = static_cast<std::uint32_t>(MouseKeyFlags(mouse->buttons(), mouse->modifiers()));
        message.lParam = PackWords(at.x(), at.y());
        message.heldModifiers = ModifierSum(mouse->modifiers());
        if (event->type() == QEvent::MouseMove) {
          lastMove_ = at;
        } else if (event->type() != QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
                   at != lastMove_) {
          // The pointer may arrive without a move of its own (after a pop-up
          // closed, or warped there): a left click takes its point from the
          // last move, so the move comes first, as the buttons were before.
          WindowMessage move = message;
          move.message = kWmMouseMove;
          // The button now going down is taken out again: a left press with the right button held
          // carries 3, the move before it 2.
          move.wParam = static_cast<std::uint32_t>(MouseKeyFlags(mouse->buttons() & ~mouse->button(), mouse->modifiers()));
          lastMove_ = at;
          Deliver(move);
        }
        break;
      }
      case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        message.message = kWmMouseWheel;
        // The delta keeps its sign within 16 bits: -120 with no key held gives 0xFF880000.
        message.wParam = PackWords(MouseKeyFlags(wheel->buttons(), wheel->modifiers()), wheel->angleDelta().y());
        // The wheel reports the pointer in screen coordinates, unlike the other mouse messages,
        // which use the window's own.
        const QPoint at = wheel->globalPosition().toPoint();
        message.lParam = PackWords(at.x(), at.y());
        message.heldModifiers = ModifierSum(wheel->modifiers());
        break;
      }
      default:
        return false;
    }
    Deliver(message);
    return false;
  }

 private:
  void Deliver(const WindowMessage& message) {
    // The procedure may restore the window (and so delete this filter).
    const WindowProcedure procedure = procedure_;
    if (procedure) procedure(message);
  }

  WindowHandle window_;
  WindowProcedure procedure_;
  // Where the last pointer move was reported; no move yet: nowhere.
  QPoint lastMove_{-1000000, -1000000};
};

// The pointers turn null by themselves when a widget is destroyed along with its filter, so an
// entry may outlive its window and has to be checked before use.
std::map<WindowHandle, QPointer<MessageFilter>>& Filters() {
  static std::map<WindowHandle, QPointer<MessageFilter>> filters;
  return filters;
}

}  // namespace

bool SubclassWindow(WindowHandle window, WindowProcedure procedure) {
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return false;
  // The earlier filter must go first, or both procedures would receive each event.
  RestoreWindowProcedure(window);
  // Every pointer move reaches the procedure, buttons held or not.
  widget->setMouseTracking(true);
  auto* filter = new MessageFilter(window, std::move(procedure));
  filter->setParent(widget);
  widget->installEventFilter(filter);
  Filters()[window] = filter;
  return true;
}

void RestoreWindowProcedure(WindowHandle window) {
  const auto found = Filters().find(window);
  if (found == Filters().end()) return;
  if (MessageFilter* filter = found->second.data()) {
    // Taken off at once, so no further event reaches the old procedure while the deletion is
    // pending.
    if (QWidget* widget = WidgetOfHandle(window)) widget->removeEventFilter(filter);
    // Deferred, because this call may come from the procedure that the filter is running at this
    // moment.
    filter->deleteLater();
  }
  Filters().erase(found);
}

void SetWindowFocus(WindowHandle window) {
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return;
  // The policy stays in place afterwards, so the window can also take the focus by Tab or click
  // from then on.
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setFocus();
}

// Keys are kept per window, so two windows may register the same key and each gets its own id.
int RegisterHotKey(WindowHandle window, int virtualKey) {
  if (WidgetOfHandle(window) == nullptr) return 0;
  // A second registration replaces the first, so only the newest id answers.
  if (const int old = HotKeyOf(window, virtualKey)) HotKeys().erase(old);
  const int id = gNextHotKeyId++;
  HotKeys()[id] = HotKey{window, virtualKey};
  return id;
}

void UnregisterHotKey(WindowHandle window, int id) {
  const auto found = HotKeys().find(id);
  // Both id and window must match, so a window cannot drop another's hot key; an unknown id is
  // ignored.
  if (found != HotKeys().end() && found->second.window == window) HotKeys().erase(found);
}

// Hands the old handler back so the caller can reinstall it later. An empty handler is allowed and
// ends the notifications.
HotKeyHandler InstallHotKeyHandler(HotKeyHandler handler) {
  HotKeyHandler previous = std::move(gHotKeyHandler);
  gHotKeyHandler = std::move(handler);
  return previous;
}

}  // namespace drelk
