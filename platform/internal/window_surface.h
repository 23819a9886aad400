#pragma once

// Only platform code includes this header: it hands out the Qt side of a
// window handle.

#include <QImage>
#include <QRect>
#include <QWidget>

#include "platform/native_window.h"

namespace drelk {

// A widget that shows its own back buffer. Nothing draws on the widget outside
// its paint event: presenting copies into the back buffer and asks for a repaint.
class SurfaceWidget : public QWidget {
 public:
  explicit SurfaceWidget(QWidget* parent = nullptr);
  ~SurfaceWidget() override;

  WindowHandle handle() const { return handle_; }
  // Sized to the widget; grows (never shrinks) as the widget is resized.
  QImage& backBuffer();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  WindowHandle handle_;
  QImage back_buffer_;
};

// Every QWidget can be given a handle; a handle outlives nothing: it is
// removed when its widget is destroyed.
WindowHandle HandleOfWidget(QWidget* widget);
QWidget* WidgetOfHandle(WindowHandle window);
// The back buffer of a SurfaceWidget, nullptr for other windows.
QImage* WindowBackBuffer(WindowHandle window);
// The window whose paint event is being handled (0 none): presenting to it
// then needs no further repaint.
WindowHandle& WindowBeingPainted();
// Asks for a repaint of part of a window (the whole window when rect is null).
void InvalidateWindow(WindowHandle window, const QRect& rect);

}  // namespace drelk
