#pragma once

// Only platform code and the test driver include this header: the Qt side of
// the tool bar and the splitter of a form.

#include <QIcon>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/form.h"

namespace drelk {

// A tool bar: its buttons left to right at a fixed size, each a tool button
// with an image and a tooltip; a drop-down button has a narrow arrow beside it.
class ToolBarWidget final : public QWidget {
 public:
  explicit ToolBarWidget(QWidget* parent);

  bool Insert(int index, const FormToolButton& button);
  bool Delete(int index);
  int count() const { return static_cast<int>(buttons_.size()); }
  const FormToolButton& at(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  void SetImages(std::vector<QIcon> icons);
  // The widgets of button index (nullptr for separators and bad indexes).
  QToolButton* buttonWidget(int index) const;
  QToolButton* arrowWidget(int index) const;

  std::function<void(int)> onClicked;
  std::function<void(int, int, int)> onDropDown;

 protected:
  // A press on the bar itself (its grip) stays with the bar, so a drag that
  // starts there keeps reaching it.
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The widgets are made again after every change but an append: the
  // indexes shift.
  void Rebuild();
  // Makes button i's widgets at nextX_ and moves it on.
  void AddButtonWidgets(int i);

  std::vector<FormToolButton> buttons_;
  std::vector<QWidget*> widgets_;
  std::vector<QToolButton*> mains_;
  std::vector<QToolButton*> arrows_;
  std::vector<QIcon> icons_;
  int nextX_;  // where the next button's widgets go
};

// A splitter: dragged with the left button, it follows the pointer sideways
// and reports its new left edge when dropped.
class SplitterWidget final : public QWidget {
 public:
  explicit SplitterWidget(QWidget* parent);
  std::function<void(int)> onMoved;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool dragging_ = false;
  int pressX_ = 0;
};

}  // namespace drelk
