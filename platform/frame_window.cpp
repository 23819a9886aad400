/*
 * Provides top-level windows filled by one drawing surface. The public class forwards to a
 * QMainWindow subclass, which calls back through the owner's function members. A close asks
 * onQueryClose, then accepts the event, and the hide that follows reports onClosed. The windows
 * share one static list, used to end the event loop when none is left visible.
 */
#include "platform/frame_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QMainWindow>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/internal/window_surface.h"

namespace drelk {

class FrameWindow::Impl final : public QMainWindow {
 public:
  explicit Impl(FrameWindow* owner) : owner_(owner), board_(new SurfaceWidget(this)) {
    setCentralWidget(board_);
    board_->installEventFilter(this);
    Frames().push_back(this);
  }
  ~Impl() override { std::erase(Frames(), this); }

  SurfaceWidget* board() const { return board_; }
  // The owner is going away: no callbacks from here on.
  void Detach() { owner_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (owner_ && owner_->onQueryClose && !owner_->onQueryClose()) {
      event->ignore();
      return;
    }
    event->accept();
    closing_ = true;
  }

  // The hide that follows an accepted close is the moment the window has
  // closed.
  void hideEvent(QHideEvent* event) override {
    QMainWindow::hideEvent(event);
    // A window hidden for another reason, without an accepted close, reports nothing.
    if (!closing_) return;
    closing_ = false;
    if (owner_ && owner_->onClosed) owner_->onClosed();
    // Checked after onClosed, so a handler that shows another frame keeps the event loop running.
    const bool any_open = std::any_of(Frames().begin(), Frames().end(), [](Impl* f) { return f->isVisible(); });
    if (!any_open) QuitEventLoop();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == board_ && event->type() == QEvent::Resize && owner_ && owner_->onDrawingBoardResized) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      owner_->onDrawingBoardResized(size.width(), size.height());
    }
    return QMainWindow::eventFilter(watched, event);
  }

 private:
  static std::vector<Impl*>& Frames() {
    static std::vector<Impl*> frames;
    return frames;
  }

  FrameWindow* owner_;
  SurfaceWidget* board_;
  bool closing_ = false;
};

FrameWindow::FrameWindow() : impl_(std::make_unique<Impl>(this)) {}

// Has to come before the member is destroyed: tearing down the window can still send events, and
// their callbacks would reach a half-destroyed owner.
FrameWindow::~FrameWindow() { impl_->Detach(); }

WindowHandle FrameWindow::handle() const { return HandleOfWidget(impl_.get()); }

WindowHandle FrameWindow::drawingBoardHandle() const { return impl_->board()->handle(); }

void FrameWindow::SetTitle(const std::string& utf8) { impl_->setWindowTitle(QString::fromStdString(utf8)); }

void FrameWindow::Resize(int width, int height) { impl_->resize(std::max(width, 0), std::max(height, 0)); }

void FrameWindow::Show() { impl_->show(); }

bool FrameWindow::IsVisible() const { return impl_->isVisible(); }

void FrameWindow::Close() { impl_->close(); }

}  // namespace drelk
