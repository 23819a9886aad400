#pragma once

// Only platform code and the test driver include this header: it hands out the
// Qt side of a form.

#include <QAction>
#include <QEventLoop>
#include <QMargins>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/form.h"

namespace drelk {

class FormWindowWidget;

struct FormControl {
  ControlKind kind = ControlKind::kLabel;
  QPointer<QWidget> widget;
  std::function<void()> onClick;
  std::function<void()> onDoubleClick;
  std::function<void()> onFocus;
  std::function<void()> onSelectionChanged;
  std::function<void(const FormMouse&)> onMouseMove;
  std::function<void(const FormMouse&)> onMouseDown;
  std::function<void(const FormMouse&)> onMouseUp;
  std::function<void()> onTextChanged;
  std::function<void()> onPaintRequest;
  std::function<void(int)> onToolButton;
  std::function<void(int, std::int32_t, std::int32_t)> onToolDropDown;
  std::function<void(std::int32_t)> onSplitterMoved;
};

class Form::Impl final : public QObject {
 public:
  Impl(Form& owner, std::string name, FormKind kind, int width, int height);
  ~Impl() override;

  Form& owner;
  const std::string name;
  const FormKind kind;

  QWidget* window() const;
  // Where the controls go: the client area below the menu bar of a main
  // window, the window itself otherwise.
  QWidget* client() const;
  // The menu bar of a main window (nullptr for other kinds).
  QMenuBar* menuBar() const { return menuBar_; }

  // Menu entries by their captions joined with '\n'.
  struct MenuEntry {
    QAction* action = nullptr;
    std::function<void()> handler;
    bool checked = false;
  };
  std::map<std::string, MenuEntry>& menuEntries() { return menuEntries_; }
  const std::map<std::string, MenuEntry>& menuEntries() const { return menuEntries_; }
  // nullptr for unknown names.
  FormControl* Find(const std::string& controlName);
  const FormControl* Find(const std::string& controlName) const;
  QWidget* Widget(const std::string& controlName) const;
  std::map<std::string, FormControl>& controls() { return controls_; }
  const std::map<std::string, FormControl>& controls() const { return controls_; }

  // Registers a created widget under its stored name and routes its events.
  void Register(const std::string& controlName, ControlKind controlKind, QWidget* widget);

  // The button Enter clicks; "" for none.
  std::string defaultButton;
  // Clicks the focused push button or else the default button for Enter;
  // false when there is none to click.
  bool PressForEnter();

  void Show();
  bool WaitUntilClosed();
  void Close();
  // Closes as the user does: the close box of a window, a click outside a
  // pop-up (its deactivation).
  void CloseAsUser();
  bool IsOpen() const { return open_; }

  // From the window widget.
  bool OnCloseRequested();
  void OnResized(int width, int height);
  // The window's outer size, frame included: what its layout is made for.
  QSize OuterSize() const;
  // Lays the window out again when its frame changed since the last layout
  // without a resize: the window manager's frame arrives after the first
  // show, and maximising or a move may bring other frame margins.
  void FollowFrame();
  // Added to the frame the window system reports; tests stand in for a
  // window manager with it.
  QMargins extraFrameForTest;
  // A captionless window lost the focus.
  void OnDeactivated();
  void OnMoved();

  // The control follows the pointer from the grab point until the release.
  void StartDrag(const std::string& controlName, QPoint grab, std::function<void()> dropped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Finish();
  void DispatchMouse(const std::string& controlName, QEvent* event);
  // true when the event moved or dropped the dragged control.
  bool FollowDrag(const std::string& controlName, QEvent* event);

  struct ControlDrag {
    std::string controlName;
    QPoint grab;
    std::function<void()> dropped;
  };
  std::optional<ControlDrag> drag_;

  QPointer<FormWindowWidget> window_;
  QPointer<QWidget> client_;
  QMenuBar* menuBar_ = nullptr;
  std::map<std::string, MenuEntry> menuEntries_;
  std::map<std::string, FormControl> controls_;
  std::map<QObject*, std::string> names_;
  bool open_ = false;
  bool programmaticClose_ = false;
  bool inCloseEvent_ = false;
  // The outer size the last layout was made for.
  QSize laidOutSize_;
  QEventLoop* waitLoop_ = nullptr;
};

// Binds a tool bar's or a splitter's events to the handlers stored by name.
void ConnectToolBarEvents(Form::Impl& impl, const std::string& name, QWidget* widget);

}  // namespace drelk
