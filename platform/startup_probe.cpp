/*
 * Measures start-up by waiting until a matching window is painted and the outermost event loop
 * goes idle, then prints the moments of installation and idling and ends the program. The event
 * filter remembers the painted window, and the dispatcher's aboutToBlock signal triggers the
 * report.
 */
#include "platform/startup_probe.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace drelk {

namespace {

long long SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class StartupProbeFilter : public QObject {
 public:
  explicit StartupProbeFilter(StartupProbe probe) : probe_(probe), application_(SteadyNanoseconds()) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      // A child's paint counts for its top-level window, which is the one measured and checked for
      // the property.
      QWidget* window = static_cast<QWidget*>(watched)->window();
      if (window->isVisible() &&
          (probe_ == StartupProbe::kFirstWindow || window->property(kMainWindowProperty).toBool()))
        painted_ = window;
    }
    // The filter only watches; returning true would swallow the paint.
    return false;
  }

  // The outermost loop about to wait: everything posted so far, the paints
  // that follow a shown window or a drawn picture among them, is handled.
  // A nested loop (a wait, a modal question) is not the program at rest.
  void OnAboutToBlock() {
    if (reported_ || painted_.isNull() || QThread::currentThread()->loopLevel() != 1) return;
    // Keeps the line to one, should the loop be about to wait again before it ends.
    reported_ = true;
    std::printf("drelk-startup-probe application=%lld idle=%lld window=%dx%d\n", application_, SteadyNanoseconds(),
                painted_->width(), painted_->height());
    std::fflush(stdout);
    QCoreApplication::exit(0);
  }

 private:
  StartupProbe probe_;
  long long application_;
  QPointer<QWidget> painted_;
  bool reported_ = false;
};

}  // namespace

// The match is exact, so an unset, misspelt or differently cased value leaves the probe off.
StartupProbe RequestedStartupProbe() {
  const char* value = std::getenv("DRELK_STARTUP_PROBE");
  if (value == nullptr) return StartupProbe::kNone;
  if (std::strcmp(value, "splash") == 0) return StartupProbe::kFirstWindow;
  if (std::strcmp(value, "main") == 0) return StartupProbe::kMainWindow;
  return StartupProbe::kNone;
}

void InstallStartupProbe(StartupProbe probe) {
  QCoreApplication* application = QCoreApplication::instance();
  if (probe == StartupProbe::kNone || application == nullptr) return;
  auto* filter = new StartupProbeFilter(probe);
  filter->setParent(application);
  application->installEventFilter(filter);
  // With the filter as context, the connection ends when the application destroys it. The
  // dispatcher is the calling thread's, so the call belongs on the main thread.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, filter,
                   [filter] { filter->OnAboutToBlock(); });
}

}  // namespace drelk
