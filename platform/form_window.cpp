/*
 * Carries a form's window from creation to closing: it builds the top-level widget for the form's
 * kind, keeps the controls by name, and turns Qt events into calls of the form's handlers. Window
 * events come in through the widget subclass, control events through signals and the event filter.
 * Closing by the user and closing by the program both end in Finish, which marks the form closed,
 * reports it and ends a waiting loop. Show has to come before WaitUntilClosed, which returns at
 * once for a form that isn't open. Handlers are copied before they are called, so one may replace
 * itself while running.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

#include "platform/internal/form_containers.h"
#include "platform/internal/form_impl.h"
#include "platform/internal/window_surface.h"
#include "platform/keys_home.h"
#include "platform/startup_probe.h"

namespace drelk {

// The top-level widget of a form: it hands the close request and size changes
// to the form.
class FormWindowWidget final : public QWidget {
 public:
  FormWindowWidget(Form::Impl& form, Qt::WindowFlags flags) : QWidget(nullptr, flags), form_(form) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Closes started by the program arrive here as well; OnCloseRequested tells them apart by
    // programmaticClose_.
    if (form_.OnCloseRequested())
      event->accept();
    else
      event->ignore();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The window's own size, not the event's: under X11 a window maximised
    // at start-up can be told its former size along with the new one.
    form_.OnResized(width(), height());
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Edit boxes pass Enter on: it reaches the window, as in a dialog.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric pad carries KeypadModifier, so that bit is masked out and the key
    // counts as plain Enter; Shift+Enter does not. When no button takes the key, it goes on to the
    // default handling.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && form_.PressForEnter()) {
      event->accept();
      return;
    }
    // Esc cancels a dialog: it works the close box, which every dialog
    // handles as its Cancel. Controls that use Esc themselves (an open
    // drop-down list, a cell being edited) take it before it gets here.
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    if (escape && form_.kind == FormKind::kModal) {
      event->accept();
      form_.CloseAsUser();
      return;
    }
    // A captionless window has no close box: Esc sends it away as a click
    // elsewhere does, when its handler lets it go.
    if (escape && form_.kind == FormKind::kCaptionless) {
      event->accept();
      form_.OnDeactivated();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    // ActivationChange is sent both when the window becomes active and when it stops being so;
    // only the loss is passed on.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) form_.OnDeactivated();
    if (event->type() == QEvent::WindowStateChange) form_.FollowFrame();
  }
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    form_.FollowFrame();
    form_.OnMoved();
  }

 private:
  Form::Impl& form_;
};

namespace {

// The last return serves the kinds not tested above, modal forms among them: a dialog of fixed
// size with a title and a close box.
Qt::WindowFlags FlagsOf(FormKind kind) {
  if (kind == FormKind::kPopup) return Qt::Popup | Qt::FramelessWindowHint;
  if (kind == FormKind::kMain) return Qt::Window;
  if (kind == FormKind::kCaptionless) return Qt::Window | Qt::FramelessWindowHint;
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

int ButtonBit(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return kMouseLeft;
    case Qt::RightButton: return kMouseRight;
    case Qt::MiddleButton: return kMouseMiddle;
    default: return 0;
  }
}

// Combines everything held down into one mask: the left button with Ctrl gives kMouseLeft |
// kMouseCtrl.
int KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  int keys = 0;
  if (buttons & Qt::LeftButton) keys |= kMouseLeft;
  if (buttons & Qt::RightButton) keys |= kMouseRight;
  if (buttons & Qt::MiddleButton) keys |= kMouseMiddle;
  if (modifiers & Qt::ShiftModifier) keys |= kMouseShift;
  if (modifiers & Qt::ControlModifier) keys |= kMouseCtrl;
  return keys;
}

FormUser* gFormUser = nullptr;

}  // namespace

FormUser* InstalledFormUser() { return gFormUser; }

// Returns the former user so that the caller can put it back. Only the pointer is kept, so the
// object has to outlive its installation.
FormUser* InstallFormUser(FormUser* user) {
  FormUser* previous = gFormUser;
  gFormUser = user;
  return previous;
}

// Width and height are those of the client area, at least 1 each. A main window adds the menu
// bar's height on top: 800 x 600 with a bar 20 high makes a window of 800 x 620, and OnResized
// takes the 20 off again.
Form::Impl::Impl(Form& form, std::string formName, FormKind formKind, int width, int height)
    : owner(form), name(std::move(formName)), kind(formKind), window_(new FormWindowWidget(*this, FlagsOf(formKind))) {
  window_->setObjectName(QString::fromStdString(name));
  if (kind == FormKind::kMain) {
    window_->setProperty(kMainWindowProperty, true);
    menuBar_ = new QMenuBar(window_);
    // The bar has to stay inside the window, since the height of the client area is worked out
    // from it.
    menuBar_->setNativeMenuBar(false);
    client_ = new QWidget(window_);
    client_->setObjectName(QStringLiteral("client"));
    window_->resize(std::max(width, 1), std::max(height, 1) + menuBar_->sizeHint().height());
  } else {
    window_->setFixedSize(std::max(width, 1), std::max(height, 1));
  }
  // The click that dismisses a pop-up must not reach the window below it.
  if (kind == FormKind::kPopup) window_->setAttribute(Qt::WA_NoMouseReplay);
}

Form::Impl::~Impl() {
  // No handler runs for a form that is going away.
  for (auto& [controlName, control] : controls_) {
    // The entry keeps its kind and widget, so lookups by name still work while the window is torn
    // down; only the handlers are dropped.
    FormControl bare;
    bare.kind = control.kind;
    bare.widget = control.widget;
    control = std::move(bare);
  }
  // With the form marked as closed, events sent while the window is deleted no longer reach the
  // owner's close, move or deactivation handlers.
  open_ = false;
  delete window_.data();
}

QWidget* Form::Impl::window() const { return window_.data(); }

// A push button with the focus comes before the default button. If the button chosen is disabled
// or hidden, nothing is clicked and false lets the key travel on; a focused button that can't be
// clicked does not fall back to the default one.
bool Form::Impl::PressForEnter() {
  QWidget* focused = window_ ? window_->focusWidget() : nullptr;
  auto* button = qobject_cast<QPushButton*>(focused);
  if (button == nullptr && !defaultButton.empty()) button = qobject_cast<QPushButton*>(Widget(defaultButton));
  if (button == nullptr || !button->isEnabled() || !button->isVisible()) return false;
  button->click();
  return true;
}

// Only the name is stored and it is looked up at each Enter, so the button may be added later.
void Form::SetDefaultButton(const std::string& name) { impl_->defaultButton = name; }

QWidget* Form::Impl::client() const { return client_ ? client_.data() : window_.data(); }

FormControl* Form::Impl::Find(const std::string& controlName) {
  const auto found = controls_.find(controlName);
  return found == controls_.end() ? nullptr : &found->second;
}

const FormControl* Form::Impl::Find(const std::string& controlName) const {
  const auto found = controls_.find(controlName);
  return found == controls_.end() ? nullptr : &found->second;
}

QWidget* Form::Impl::Widget(const std::string& controlName) const {
  const FormControl* control = Find(controlName);
  return control ? control->widget.data() : nullptr;
}

// Records the control in both directions: controls_ leads from name to widget and handlers, names_
// from widget back to name for eventFilter. Registering a name again replaces its entry, and the
// handlers bound to the old one are lost.
void Form::Impl::Register(const std::string& controlName, ControlKind controlKind, QWidget* widget) {
  widget->setObjectName(QString::fromStdString(controlName));
  FormControl registered;
  registered.kind = controlKind;
  registered.widget = widget;
  controls_[controlName] = std::move(registered);
  names_[widget] = controlName;
  widget->installEventFilter(this);
  ConnectToolBarEvents(*this, controlName, widget);
  // Events come back by name, so a handler may be bound after the control.
  auto call = [this, controlName](std::function<void()> FormControl::* slot) {
    FormControl* control = Find(controlName);
    if (control == nullptr || !(control->*slot)) return;
    const std::function<void()> handler = control->*slot;  // may rebind itself
    handler();
  };
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // clicked comes from the user or from click(), as in PressForEnter, but not from a check state
    // set by the program.
    QObject::connect(button, &QAbstractButton::clicked, this, [call] { call(&FormControl::onClick); });
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // textChanged is also emitted for text set by the program, so an onTextChanged handler that
    // sets the text can cause itself to be called again.
    QObject::connect(edit, &QLineEdit::textChanged, this, [call] { call(&FormControl::onTextChanged); });
  } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
    QObject::connect(bar, &QScrollBar::valueChanged, this, [call] { call(&FormControl::onSelectionChanged); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, this,
                     [call] { call(&FormControl::onSelectionChanged); });
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QObject::connect(list, &QListWidget::itemSelectionChanged, this,
                     [call] { call(&FormControl::onSelectionChanged); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, this, [call] { call(&FormControl::onDoubleClick); });
    // Item views receive mouse events on their viewport, not on the widget itself, so the viewport
    // is watched too and mapped to the same name.
    list->viewport()->installEventFilter(this);
    names_[list->viewport()] = controlName;
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    QObject::connect(tree, &QTreeWidget::currentItemChanged, this,
                     [call] { call(&FormControl::onSelectionChanged); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [call] { call(&FormControl::onDoubleClick); });
    tree->viewport()->installEventFilter(this);
    names_[tree->viewport()] = controlName;
  } else if (auto* tabs = dynamic_cast<TabsWidget*>(widget)) {
    QObject::connect(tabs->bar(), &QTabBar::currentChanged, this, [call] { call(&FormControl::onSelectionChanged); });
    // Clicks on the strip count as clicks on the control; the strip lies at
    // the control's corner.
    tabs->bar()->installEventFilter(this);
    names_[tabs->bar()] = controlName;
  }
}

// Handlers run before the widget sees the event, and the event then goes on to it. The exception
// is a move or release that belongs to a drag, which is consumed here.
bool Form::Impl::eventFilter(QObject* watched, QEvent* event) {
  const auto found = names_.find(watched);
  if (found == names_.end()) return QObject::eventFilter(watched, event);
  // Copied because a handler may destroy the widget, and its Destroy event erases the entry that
  // holds the name.
  const std::string controlName = found->second;
  switch (event->type()) {
    case QEvent::FocusIn: {
      FormControl* control = Find(controlName);
      if (control && control->onFocus && control->widget) {
        // Put off until control returns to the event loop, so the handler runs after the focus
        // change is complete and may move the focus itself. The timer belongs to the widget and
        // lapses with it; the name is looked up again because the entry may have changed
        // meanwhile.
        QTimer::singleShot(0, control->widget.data(), [this, controlName] {
          FormControl* focused = Find(controlName);
          if (focused && focused->onFocus) {
            const std::function<void()> handler = focused->onFocus;
            handler();
          }
        });
      }
      break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (FollowDrag(controlName, event)) return true;
      DispatchMouse(controlName, event);
      break;
    case QEvent::MouseButtonPress: DispatchMouse(controlName, event); break;
    case QEvent::Paint: {
      FormControl* control = Find(controlName);
      if (control && control->onPaintRequest && control->widget) {
        // What the handler presents lands in the picture this paint shows;
        // it must not ask for yet another paint.
        WindowHandle& painting = WindowBeingPainted();
        // Saved and put back, rather than cleared, so that a paint inside another paint leaves the
        // outer one's mark intact.
        const WindowHandle outer = painting;
        painting = HandleOfWidget(control->widget.data());
        const std::function<void()> handler = control->onPaintRequest;
        handler();
        painting = outer;
      }
      break;
    }
    // A later object could get the same address and would otherwise be taken for this control.
    case QEvent::Destroy: names_.erase(found); break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void Form::Impl::DispatchMouse(const std::string& controlName, QEvent* event) {
  FormControl* control = Find(controlName);
  if (control == nullptr) return;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  FormMouse info;
  info.x = static_cast<std::int32_t>(mouse->position().x());
  info.y = static_cast<std::int32_t>(mouse->position().y());
  // Positions beyond a control report the truncation of their real value, as
  // negative pixels must stay negative.
  if (mouse->position().x() < 0 && info.x == 0) info.x = -1;
  if (mouse->position().y() < 0 && info.y == 0) info.y = -1;
  // button names the one that changed, keys those still held: releasing the left button with
  // nothing else down gives kMouseLeft and 0. A move changes no button.
  info.button = event->type() == QEvent::MouseMove ? 0 : ButtonBit(mouse->button());
  info.keys = KeyState(mouse->buttons(), mouse->modifiers());
  std::function<void(const FormMouse&)> handler;
  if (event->type() == QEvent::MouseMove) handler = control->onMouseMove;
  if (event->type() == QEvent::MouseButtonPress) handler = control->onMouseDown;
  if (event->type() == QEvent::MouseButtonRelease) handler = control->onMouseUp;
  if (handler) handler(info);
}

// Starting a drag replaces one still under way, whose dropped callback is then not called.
void Form::Impl::StartDrag(const std::string& controlName, QPoint grab, std::function<void()> dropped) {
  if (Widget(controlName) == nullptr) return;
  drag_ = ControlDrag{controlName, grab, std::move(dropped)};
}

bool Form::Impl::FollowDrag(const std::string& controlName, QEvent* event) {
  if (!drag_ || drag_->controlName != controlName) return false;
  QWidget* widget = Widget(controlName);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The mouse position is relative to the control, so adding its distance from the grab point
  // keeps that point under the pointer. With the control at (100, 50), grabbed at (5, 5) and the
  // mouse now at (8, 5), it moves to (103, 50).
  if (widget != nullptr) widget->move(widget->pos() + mouse->position().toPoint() - drag_->grab);
  if (event->type() == QEvent::MouseButtonRelease) {
    // The callback is moved out and the drag ended first, so that the callback can start another
    // drag.
    const std::function<void()> dropped = std::move(drag_->dropped);
    drag_.reset();
    if (dropped) dropped();
  }
  return true;
}

void Form::Impl::Show() {
  // Set before the window appears, because the events that showing it causes are ignored for a
  // form that isn't open.
  open_ = true;
  // Qt applies a change of modality only when a window is next shown, so this has to precede
  // show().
  if (kind == FormKind::kModal) window_->setWindowModality(Qt::ApplicationModal);
  // A window opens over the one the user works in, not wherever the window
  // system puts windows without an owner; an owned window is placed by the
  // program.
  if (kind != FormKind::kPopup && kind != FormKind::kMain && !window_->isVisible() && !window_->parentWidget()) {
    if (const QWidget* active = QApplication::activeWindow(); active && active != window_) {
      const QRect over = active->frameGeometry();
      // Centres the form on the active window: around a centre of (500, 400), a form of 200 x 100
      // gets its corner at (400, 350).
      window_->move(over.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
  }
  window_->show();
  if (kind != FormKind::kPopup) window_->activateWindow();
}

// Returns false without waiting when the form is not open or not visible. Otherwise an installed
// FormUser works the form in place of the person, or a nested event loop runs until Finish ends
// it.
bool Form::Impl::WaitUntilClosed() {
  if (!open_) return false;
  if (!window_->isVisible()) {
    // A window that failed to show closes at once: nobody could answer it.
    Close();
    return false;
  }
  const ModalTurn turn;
  if (FormUser* user = InstalledFormUser()) {
    user->Play(owner);
    // A form left open is first closed as a user would, so its handler gets its say; if that
    // refuses, Close ends it regardless.
    if (open_) CloseAsUser();
    if (open_) Close();
    return true;
  }
  QEventLoop loop;
  // Finish reaches the local loop through waitLoop_, so the former pointer is put back before the
  // loop goes out of scope.
  QEventLoop* outer = std::exchange(waitLoop_, &loop);
  if (open_) loop.exec();
  waitLoop_ = outer;
  return true;
}

// Closes without asking onCloseBox. Called from within a close handler, it only sets the flag, and
// OnCloseRequested finishes the job once the handler returns.
void Form::Impl::Close() {
  if (!open_) return;
  programmaticClose_ = true;
  if (!inCloseEvent_) {
    if (window_->isVisible()) window_->close();
    // Not shown, or the window system sent no close request: still closed.
    if (open_) Finish();
    window_->hide();
    programmaticClose_ = false;
  }
}

// Gives the form's handler the chance to refuse, so the form may still be open afterwards. A
// hidden window puts the question directly.
void Form::Impl::CloseAsUser() {
  if (!open_) return;
  if (window_->isVisible()) {
    window_->close();
  } else if (OnCloseRequested()) {
    window_->hide();
  }
}

// Tells whether the window may close. A pop-up reports to onDeactivated and can't refuse; other
// kinds stay open when onCloseBox returns false, and close when no handler is set.
bool Form::Impl::OnCloseRequested() {
  if (!open_) return true;
  if (!programmaticClose_) {
    inCloseEvent_ = true;
    bool keepOpen = false;
    if (kind == FormKind::kPopup) {
      if (owner.onDeactivated) {
        const std::function<void()> handler = owner.onDeactivated;
        handler();
      }
    } else if (owner.onCloseBox) {
      const std::function<bool()> handler = owner.onCloseBox;
      keepOpen = !handler();
    }
    inCloseEvent_ = false;
    // A handler that closed the window itself wins over its answer.
    if (keepOpen && !programmaticClose_) return false;
  }
  Finish();
  programmaticClose_ = false;
  return true;
}

void Form::Impl::Finish() {
  if (!open_) return;
  // Cleared before the handler runs, so a Close from inside onClosed does nothing and onClosed is
  // called only once per opening.
  open_ = false;
  if (owner.onClosed) {
    const std::function<void()> handler = owner.onClosed;
    handler();
  }
  if (waitLoop_) waitLoop_->quit();
}

// Serves captionless windows only; pop-ups get the same handler through OnCloseRequested. The form
// stays open unless the handler closes it.
void Form::Impl::OnDeactivated() {
  if (kind != FormKind::kCaptionless || !open_ || !owner.onDeactivated) return;
  const std::function<void()> handler = owner.onDeactivated;
  handler();
}

void Form::Impl::OnMoved() {
  if (!open_ || !owner.onMoved) return;
  const std::function<void()> handler = owner.onMoved;
  handler();
}

void Form::Impl::OnResized(int width, int height) {
  if (menuBar_) {
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width, menuHeight);
    // The handler is given the client area: a window 620 high with a menu bar of 20 reports 600. A
    // window lower than its bar reports 0.
    height = std::max(height - menuHeight, 0);
    client_->setGeometry(0, menuHeight, width, height);
  }
  // Noted before the handler runs, so that FollowFrame does not repeat the layout for the same
  // outer size.
  laidOutSize_ = OuterSize();
  if (owner.onResized) {
    const auto handler = owner.onResized;
    handler(width, height);
  }
}

QSize Form::Impl::OuterSize() const {
  const QRect frame = window_->frameGeometry().marginsAdded(extraFrameForTest);
  return frame.size();
}

// Lays the form out again when the outer size, borders and title bar included, differs from the
// one last handled. This catches a frame that changed while the client size stayed the same.
void Form::Impl::FollowFrame() {
  if (!window_ || !window_->isVisible() || !owner.onResized || OuterSize() == laidOutSize_) return;
  OnResized(window_->width(), window_->height());
}

}  // namespace drelk

namespace drelk {

// Full screen is tested first, so a window that is both full screen and maximised gives 3. A
// window that is only minimised gives 0, like a normal one.
int Form::PlacementState() const {
  const Qt::WindowStates state = impl_->window()->windowState();
  if (state & Qt::WindowFullScreen) return 3;
  if (state & Qt::WindowMaximized) return 2;
  return 0;
}

void Form::SetPlacementState(int state) {
  Qt::WindowStates states = Qt::WindowNoState;
  if (state == 2) states = Qt::WindowMaximized;
  if (state == 3) states = Qt::WindowFullScreen;
  impl_->window()->setWindowState(states);
}

// The owner's window becomes the Qt parent, so Show no longer centres this form. Changing the
// parent hides the window; a visible one has to be shown again.
void Form::SetOwner(Form* owner) {
  QWidget* window = impl_->window();
  const Qt::WindowFlags flags = window->windowFlags();
  // A tool window of its owner stays above it.
  window->setParent(owner ? owner->impl().window() : nullptr, owner ? (flags | Qt::Tool) : flags);
}

// x and y are the grab point within the control, not a target position.
void Form::DragControl(const std::string& name, std::int32_t x, std::int32_t y, std::function<void()> dropped) {
  impl_->StartDrag(name, QPoint(x, y), std::move(dropped));
}

// The control stays registered with this form, so its name and handlers keep working here. Qt
// moves a reparented widget to (0, 0) and hides it, hence the saved box and the show. A null
// window brings it back to this form.
void Form::MoveControlToWindow(const std::string& name, Form* window) {
  QWidget* widget = impl_->Widget(name);
  if (widget == nullptr) return;
  const QRect box = widget->geometry();
  widget->setParent(window ? window->impl().client() : impl_->client());
  widget->setGeometry(box);
  widget->show();
}

WindowHandle Form::WindowOfControl(const std::string& name) const {
  QWidget* widget = impl_->Widget(name);
  return widget ? HandleOfWidget(widget->window()) : 0;
}

}  // namespace drelk
