#pragma once

// Only platform code and the test driver include this header.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace drelk {

constexpr int kUpDownWidth = 16;

// Up-down arrows beside a buddy edit box: each click steps the buddy's whole
// number by one within the range (an empty or unreadable text counts as 0).
class UpDownWidget final : public QWidget {
 public:
  UpDownWidget(QLineEdit* buddy, std::int32_t minimum, std::int32_t maximum, QWidget* parent);

  QToolButton* upArrow() const { return up_; }
  QToolButton* downArrow() const { return down_; }
  // After each step.
  std::function<void()> onStepped;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Step(int delta);

  QLineEdit* buddy_;
  std::int32_t minimum_;
  std::int32_t maximum_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace drelk
