#include "platform/mouse_releases.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>

namespace drelk {
namespace {

std::uint64_t gLeftReleases = 0;

// Watches every event of the application; a release handed on to a parent
// may be counted more than once, which changes nothing of what a change of
// the count says.
class ReleaseCounter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      ++gLeftReleases;
    return QObject::eventFilter(watched, event);
  }
};

QPointer<ReleaseCounter> gCounter;

}  // namespace

std::uint64_t LeftButtonReleaseCount() {
  if (gCounter.isNull()) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
      gCounter = new ReleaseCounter(application);
      application->installEventFilter(gCounter.data());
    }
  }
  return gLeftReleases;
}

}  // namespace drelk
