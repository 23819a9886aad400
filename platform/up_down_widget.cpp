/*
 * Two stacked arrow buttons step the whole number shown in a line edit. The number is kept only as
 * the edit's text, so each click reads it, clamps the new value, writes it back and then calls
 * onStepped.
 */
#include "platform/internal/up_down_widget.h"

#include <QResizeEvent>

#include <algorithm>

namespace drelk {

UpDownWidget::UpDownWidget(QLineEdit* buddy, std::int32_t minimum, std::int32_t maximum, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  QObject::connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  QObject::connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDownWidget::resizeEvent(QResizeEvent* event) {
  const int half = event->size().height() / 2;
  up_->setGeometry(0, 0, event->size().width(), half);
  // The lower arrow takes the odd pixel: a height of 25 gives 12 and 13.
  down_->setGeometry(0, half, event->size().width(), event->size().height() - half);
  QWidget::resizeEvent(event);
}

void UpDownWidget::Step(int delta) {
  bool ok = false;
  const long long value = buddy_->text().toLongLong(&ok);
  // Text that is no number counts as 0. With bounds 1 to 10, "abc" stepped up gives 1, and 99
  // stepped down gives 10.
  const long long stepped = std::clamp<long long>((ok ? value : 0) + delta, minimum_, maximum_);
  buddy_->setText(QString::number(stepped));
  if (onStepped) {
    // A copy, so the handler may replace onStepped while it runs.
    const std::function<void()> handler = onStepped;
    handler();
  }
}

}  // namespace drelk
