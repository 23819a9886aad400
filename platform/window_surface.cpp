/*
 * Maps integer window handles to Qt widgets and gives surface widgets a persistent pixel buffer.
 * The first request for a widget's handle registers it in two opposite tables, and destruction
 * removes it from both. Code holding a handle can draw into the back buffer and invalidate the
 * window; the paint event then copies the exposed part of the buffer to the screen. Handle 0 means
 * no window, except to the box queries, where it means the whole screen.
 */
#include <QGuiApplication>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "platform/internal/window_surface.h"

namespace drelk {
namespace {

// Both tables change together. Handles count up from 4096 in steps of 4 and are not reused when a
// widget goes.
struct Registry {
  QHash<WindowHandle, QPointer<QWidget>> widgets;
  QHash<QWidget*, WindowHandle> handles;
  WindowHandle next = 0x1000;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// May run twice for one widget: a surface widget calls it from its destructor and again through
// destroyed, where nothing is found.
void Forget(QWidget* widget) {
  Registry& registry = TheRegistry();
  const auto it = registry.handles.find(widget);
  if (it == registry.handles.end()) return;
  registry.widgets.remove(it.value());
  registry.handles.erase(it);
}

}  // namespace

WindowHandle HandleOfWidget(QWidget* widget) {
  if (widget == nullptr) return 0;
  Registry& registry = TheRegistry();
  const auto it = registry.handles.find(widget);
  if (it != registry.handles.end()) return it.value();
  const WindowHandle handle = registry.next;
  registry.next += 4;
  registry.widgets.insert(handle, widget);
  registry.handles.insert(widget, handle);
  QObject::connect(widget, &QObject::destroyed, [widget] { Forget(widget); });
  return handle;
}

QWidget* WidgetOfHandle(WindowHandle window) {
  const auto it = TheRegistry().widgets.find(window);
  return it == TheRegistry().widgets.end() ? nullptr : it.value().data();
}

QImage* WindowBackBuffer(WindowHandle window) {
  auto* surface = dynamic_cast<SurfaceWidget*>(WidgetOfHandle(window));
  return surface ? &surface->backBuffer() : nullptr;
}

WindowHandle& WindowBeingPainted() {
  static WindowHandle painting = 0;
  return painting;
}

void InvalidateWindow(WindowHandle window, const QRect& rect) {
  // Qt would schedule another paint for an update made during painting, so the window could
  // repaint without end.
  if (window != 0 && window == WindowBeingPainted()) return;
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return;
  if (rect.isNull())
    widget->update();
  else
    widget->update(rect);
}

bool IsWindowHandle(WindowHandle window) { return WidgetOfHandle(window) != nullptr; }

bool GetWindowBox(WindowHandle window, WindowBox& box) {
  if (window == 0) {
    box = {0, 0, ScreenWidth(), ScreenHeight()};
    return true;
  }
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return false;
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  const QRect frame = widget->isWindow() ? widget->frameGeometry() : QRect(origin, widget->size());
  // QRect::right() is left + width - 1, so the far edges are computed: left 100 and width 50 give
  // 150, not 149.
  box = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
  return true;
}

bool GetClientBox(WindowHandle window, WindowBox& box) {
  if (window == 0) return GetWindowBox(0, box);
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return false;
  box = {0, 0, widget->width(), widget->height()};
  return true;
}

std::int32_t ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().width() : 0;
}

std::int32_t ScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size().height() : 0;
}

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent), handle_(HandleOfWidget(this)) {
  // Qt then skips erasing the background, so paintEvent has to cover every exposed pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

SurfaceWidget::~SurfaceWidget() { Forget(this); }

QImage& SurfaceWidget::backBuffer() {
  // Each dimension only grows: an 800x600 buffer in a 1000x500 widget becomes 1000x600, so
  // shrinking a window loses no pixels. The 1x1 minimum keeps the image non-null for painters.
  const QSize wanted = size().expandedTo(back_buffer_.size()).expandedTo(QSize(1, 1));
  if (back_buffer_.size() != wanted) {
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(Qt::black);
    if (!back_buffer_.isNull()) {
      QPainter painter(&grown);
      painter.drawImage(0, 0, back_buffer_);
    }
    back_buffer_ = std::move(grown);
  }
  return back_buffer_;
}

void SurfaceWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QImage& buffer = backBuffer();
  painter.drawImage(event->rect(), buffer, event->rect());
}

void SurfaceWidget::resizeEvent(QResizeEvent* event) {
  backBuffer();
  QWidget::resizeEvent(event);
}

}  // namespace drelk
