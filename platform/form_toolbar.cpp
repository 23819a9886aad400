/*
 * Implements a tool bar and a draggable splitter, and connects both to handlers bound by control
 * name. The bar keeps its button descriptions apart from the widgets made from them: a change that
 * shifts positions or icons deletes the widgets and makes them again, while an appended button
 * only adds its own. Events go from the widget's callback through ConnectToolBarEvents to the
 * handler stored in the form's control record, which is looked up for each event.
 */
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/internal/form_containers.h"
#include "platform/internal/form_impl.h"
#include "platform/internal/form_toolbar.h"

namespace drelk {

namespace {

constexpr int kButtonSize = 24;
constexpr int kArrowWidth = 12;
constexpr int kSeparatorWidth = 8;
constexpr int kGripWidth = 10;

ToolBarWidget* ToolBarOf(const Form::Impl& impl, const std::string& name) {
  return dynamic_cast<ToolBarWidget*>(impl.Widget(name));
}

}  // namespace

// The layout position starts past the grip, so a bar filled only by appending leaves it free
// without ever calling Rebuild.
ToolBarWidget::ToolBarWidget(QWidget* parent) : QWidget(parent), nextX_(kGripWidth) {}

bool ToolBarWidget::Insert(int index, const FormToolButton& button) {
  if (index < 0 || index > count()) return false;
  buttons_.insert(buttons_.begin() + index, button);
  // count() already includes the new button. With three buttons, inserting at 3 gives 4 < 4 and
  // appends, while inserting at 1 gives 2 < 4 and rebuilds, because the buttons behind it get new
  // indexes and positions.
  if (index + 1 < count()) {
    Rebuild();
    return true;
  }
  // A bar is built by appending its buttons one by one: one added at the end
  // shifts no index, so only its own widgets are made.
  mains_.push_back(nullptr);
  arrows_.push_back(nullptr);
  // The empty slots must exist by now, as AddButtonWidgets writes to them by index.
  AddButtonWidgets(index);
  return true;
}

bool ToolBarWidget::Delete(int index) {
  if (index < 0 || index >= count()) return false;
  buttons_.erase(buttons_.begin() + index);
  // The click lambdas hold their index by value, so the buttons after the gap need new widgets,
  // not just new positions.
  Rebuild();
  return true;
}

void ToolBarWidget::SetImages(std::vector<QIcon> icons) {
  icons_ = std::move(icons);
  // Icons are read only while a button's widget is being made, so existing buttons have to be made
  // again to show the new ones.
  Rebuild();
}

// Also null for a separator or a hidden button, which have a place in the list but no button
// widget.
QToolButton* ToolBarWidget::buttonWidget(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return mains_[static_cast<std::size_t>(index)];
}

QToolButton* ToolBarWidget::arrowWidget(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return arrows_[static_cast<std::size_t>(index)];
}

void ToolBarWidget::Rebuild() {
  // widgets_ is the full list of what was made. Separator lines are in neither mains_ nor arrows_,
  // so going by those would leave the lines behind.
  for (QWidget* widget : widgets_) delete widget;
  widgets_.clear();
  mains_.assign(buttons_.size(), nullptr);
  arrows_.assign(buttons_.size(), nullptr);
  // The grip at the left edge stays free of buttons.
  nextX_ = kGripWidth;
  for (int i = 0; i < count(); ++i) AddButtonWidgets(i);
}

// Places button i at nextX_ and moves nextX_ on, so calls have to come in index order. After the
// grip, a plain button sits at 10, a separator at 34, a drop-down button at 42 with its arrow at
// 66, and the next button at 78. A hidden button takes no room.
void ToolBarWidget::AddButtonWidgets(int i) {
  const FormToolButton& button = buttons_[static_cast<std::size_t>(i)];
  if (button.hidden) return;
  int& x = nextX_;
  if (button.style == ToolButtonStyle::kSeparator) {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(x, 2, kSeparatorWidth, kButtonSize - 4);
    // A child created while its parent is already on screen stays hidden until it is shown
    // explicitly.
    line->show();
    widgets_.push_back(line);
    x += kSeparatorWidth;
    return;
  }
  auto* main = new QToolButton(this);
  main->setAutoRaise(true);
  main->setGeometry(x, 1, kButtonSize, kButtonSize);
  // An image number outside the icon list is not an error; the button just has no icon.
  if (button.image >= 0 && button.image < static_cast<int>(icons_.size()))
    main->setIcon(icons_[static_cast<std::size_t>(button.image)]);
  main->setToolTip(QString::fromStdString(button.tooltip));
  main->setEnabled(!button.disabled);
  QObject::connect(main, &QToolButton::clicked, this, [this, i] {
    if (onClicked) onClicked(i);
  });
  main->show();
  widgets_.push_back(main);
  mains_[static_cast<std::size_t>(i)] = main;
  x += kButtonSize;
  if (button.style == ToolButtonStyle::kDropDown) {
    auto* arrow = new QToolButton(this);
    arrow->setAutoRaise(true);
    arrow->setArrowType(Qt::DownArrow);
    arrow->setGeometry(x, 1, kArrowWidth, kButtonSize);
    arrow->setEnabled(!button.disabled);
    QObject::connect(arrow, &QToolButton::clicked, this, [this, i, main] {
      // The point handed on is the lower left corner of the main button in screen coordinates, not
      // that of the arrow, so a menu opened there lines up with the whole button.
      const QPoint below = main->mapToGlobal(QPoint(0, main->height()));
      if (onDropDown) onDropDown(i, below.x(), below.y());
    });
    arrow->show();
    widgets_.push_back(arrow);
    arrows_[static_cast<std::size_t>(i)] = arrow;
    x += kArrowWidth;
  }
}

// QWidget's own handler would ignore the press and let it travel on to the parent; accepting it
// ends it at the bar.
void ToolBarWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ToolBarWidget::paintEvent(QPaintEvent*) {
  // The grip: two rows of dots down the left edge, where the bar is dragged.
  QPainter painter(this);
  // In a bar 26 high, y runs from 4 to 19 in steps of 3, giving six dots in each column. The light
  // pixel below and to the right of the dark one makes a dot look raised.
  for (int y = 4; y + 2 < height() - 2; y += 3) {
    for (const int x : {3, 6}) {
      painter.fillRect(x, y, 1, 1, palette().color(QPalette::Dark));
      painter.fillRect(x + 1, y + 1, 1, 1, palette().color(QPalette::Light));
    }
  }
}

SplitterWidget::SplitterWidget(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeHorCursor);
  setAutoFillBackground(true);
}

void SplitterWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Remembers where inside the splitter it was grabbed, so that this point stays under the pointer
  // during the drag.
  pressX_ = static_cast<int>(event->position().x());
}

void SplitterWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The event position is relative to the splitter, which itself moves, so its current x is added.
  // Grabbed at 2 while standing at 200, with the pointer now at 17, it goes to 200 + 17 - 2 = 215.
  // The left edge stops at 0, and y never changes.
  move(std::max(0, x() + static_cast<int>(event->position().x()) - pressX_), y());
}

void SplitterWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  const int left = std::max(0, x() + static_cast<int>(event->position().x()) - pressX_);
  move(left, y());
  // The move is reported once, on release, and not for the steps of the drag; a press and release
  // without movement reports the unchanged position.
  if (onMoved) onMoved(left);
}

bool Form::InsertToolButton(const std::string& name, int index, const FormToolButton& button) {
  ToolBarWidget* bar = ToolBarOf(*impl_, name);
  return bar != nullptr && bar->Insert(index, button);
}

bool Form::DeleteToolButton(const std::string& name, int index) {
  ToolBarWidget* bar = ToolBarOf(*impl_, name);
  return bar != nullptr && bar->Delete(index);
}

int Form::ToolButtonCount(const std::string& name) const {
  const ToolBarWidget* bar = ToolBarOf(*impl_, name);
  return bar ? bar->count() : 0;
}

FormToolButton Form::ToolButtonAt(const std::string& name, int index) const {
  const ToolBarWidget* bar = ToolBarOf(*impl_, name);
  if (bar == nullptr || index < 0 || index >= bar->count()) return {};
  return bar->at(index);
}

// The handler is stored in the control's record and not in the bar, so it can be replaced at any
// time without connecting the widget again.
void Form::OnToolButton(const std::string& name, std::function<void(int)> handler) {
  if (FormControl* control = impl_->Find(name)) control->onToolButton = std::move(handler);
}

void Form::OnToolDropDown(const std::string& name, std::function<void(int, std::int32_t, std::int32_t)> handler) {
  if (FormControl* control = impl_->Find(name)) control->onToolDropDown = std::move(handler);
}

void Form::OnSplitterMoved(const std::string& name, std::function<void(std::int32_t)> handler) {
  if (FormControl* control = impl_->Find(name)) control->onSplitterMoved = std::move(handler);
}

// Routes the bar's and the splitter's own events to the handlers bound by name.
void ConnectToolBarEvents(Form::Impl& impl, const std::string& name, QWidget* widget) {
  if (auto* bar = dynamic_cast<ToolBarWidget*>(widget)) {
    // The name is copied but impl is held by reference, so impl has to outlive the callbacks set
    // here.
    bar->onClicked = [&impl, name](int index) {
      FormControl* control = impl.Find(name);
      if (control == nullptr || !control->onToolButton) return;
      const std::function<void(int)> handler = control->onToolButton;  // may rebuild the bar
      handler(index);
    };
    bar->onDropDown = [&impl, name](int index, int x, int y) {
      FormControl* control = impl.Find(name);
      if (control == nullptr || !control->onToolDropDown) return;
      // A copy again, so that a handler which binds another in its place does not destroy the
      // function being run.
      const std::function<void(int, std::int32_t, std::int32_t)> handler = control->onToolDropDown;
      handler(index, x, y);
    };
  } else if (auto* splitter = dynamic_cast<SplitterWidget*>(widget)) {
    splitter->onMoved = [&impl, name](int left) {
      FormControl* control = impl.Find(name);
      if (control == nullptr || !control->onSplitterMoved) return;
      const std::function<void(std::int32_t)> handler = control->onSplitterMoved;
      handler(left);
    };
  }
}

}  // namespace drelk
