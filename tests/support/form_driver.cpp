/*
 * Drives a form's Qt widgets with synthetic mouse, key and input-method events, and reads back
 * what they show. An action typically looks up its widget by name, does nothing if it is missing
 * or of another kind, scrolls the item into view, sends the event at a point taken from the
 * current geometry, and then runs the pending events so that handlers finish before the caller
 * looks. Key actions aimed at a named control pass through Focus first. The readers do not run the
 * event loop, so after a change made outside the driver call HandlePendingEvents before reading.
 */
#include "tests/support/form_driver.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include "platform/internal/form_containers.h"
#include "platform/internal/form_grid.h"
#include "platform/internal/form_impl.h"
#include "platform/internal/form_toolbar.h"
#include "platform/internal/up_down_widget.h"
#include "platform/internal/window_surface.h"

namespace drelk::testing_support {
namespace {

// Null stands for an unknown name. The Qt and dynamic casts used below turn null into null, so one
// check after the cast covers both a missing control and one of the wrong kind.
QWidget* WidgetNamed(Form& form, const std::string& name) { return form.impl().Widget(name); }

// Key events go to the edit field of an editable combo box.
QWidget* KeyTarget(QWidget* widget) {
  // lineEdit() is null for a combo box that is not editable, which then takes the keys itself. A
  // null widget comes back as null, which SelectedText relies on.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) return combo->lineEdit();
  return widget;
}

// Handles what is pending and returns without waiting for events still to come.
void Settle() { QApplication::processEvents(); }

// Letters no key of the keyboard bears (Hangul, an emoji) come as a person
// types them: committed by an input method; the rest key by key.
void TypeKeys(QWidget* target, const QString& text) {
  qsizetype i = 0;
  while (i < text.size()) {
    // Cuts the text into runs of ASCII and non-ASCII characters: "ab한c" is typed as "ab",
    // committed as "한", then typed as "c". Both halves of an emoji's surrogate pair are above
    // 0x80, so they stay in one run.
    qsizetype end = i;
    const bool ascii = text[i].unicode() < 0x80;
    while (end < text.size() && (text[end].unicode() < 0x80) == ascii) ++end;
    const QString run = text.mid(i, end - i);
    if (ascii) {
      QTest::keyClicks(target, run);
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(run);
      // sendEvent returns only after the widget has handled the commit, so the runs arrive in the
      // order of the text and the event may live on the stack.
      QApplication::sendEvent(target, &commit);
    }
    // The run holds at least text[i] itself, so the loop moves on each time.
    i = end;
  }
}

}  // namespace

void FormDriver::Focus(const std::string& name) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  // Qt gives keyboard focus only within the active window; without this setFocus would merely be
  // remembered.
  widget->window()->activateWindow();
  // With the tab reason a QLineEdit would select its whole text, and the next key would replace
  // it. The mouse reason leaves the cursor and selection alone.
  widget->setFocus(Qt::MouseFocusReason);
  // The focus event may come only with the window's activation, and the focus
  // handler runs once that event is over: two rounds, so it has run before
  // any key is typed.
  Settle();
  Settle();
}

void FormDriver::Type(const std::string& name, const std::string& keys) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  Focus(name);
  // The focus goes to the named control, but the keys go to its edit field if it is an editable
  // combo box.
  TypeKeys(KeyTarget(widget), QString::fromStdString(keys));
  Settle();
}

void FormDriver::TypeAtFocus(const std::string& keys) {
  // Lets a window change still under way finish first, since it can alter which control holds the
  // focus.
  Settle();
  QWidget* window = form_.impl().window();
  // focusWidget() also tells which child would get the focus when the window is not active, so
  // this works before activation.
  QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
  // Goes straight to key clicks, without the input-method path of TypeKeys, so pass characters a
  // keyboard can produce.
  QTest::keyClicks(target, QString::fromStdString(keys));
  Settle();
}

void FormDriver::PressEnter(const std::string& name) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  Focus(name);
  // Key_Return is the main Enter key; Qt reports the one on the keypad as Key_Enter.
  QTest::keyClick(KeyTarget(widget), Qt::Key_Return);
  Settle();
}

void FormDriver::PressEscape(const std::string& name) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  Focus(name);
  QTest::keyClick(KeyTarget(widget), Qt::Key_Escape);
  Settle();
}

void FormDriver::Retype(const std::string& name, const std::string& text) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  Focus(name);
  // Ctrl+A selects the whole text, so the first character typed next replaces it.
  QTest::keyClick(KeyTarget(widget), Qt::Key_A, Qt::ControlModifier);
  // An empty text would send no key and leave the old text selected but in place, so Delete
  // removes it.
  if (text.empty())
    QTest::keyClick(KeyTarget(widget), Qt::Key_Delete);
  else
    TypeKeys(KeyTarget(widget), QString::fromStdString(text));
  Settle();
}

void FormDriver::Click(const std::string& name) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  // For a check box 300 wide and 20 high the centre is at x = 149, and the click moves to x = 10,
  // on the mark. One narrower than half its height keeps its centre.
  QPoint at = widget->rect().center();
  // A check box or radio button takes clicks on its mark and caption only,
  // which may end well before the middle of a wide box.
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
    at.setX(std::min(at.x(), widget->height() / 2));
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  Settle();
}

void FormDriver::ClickArrow(const std::string& name, bool up) {
  auto* arrows = dynamic_cast<UpDownWidget*>(WidgetNamed(form_, name));
  if (arrows == nullptr) return;
  QWidget* arrow = up ? static_cast<QWidget*>(arrows->upArrow()) : arrows->downArrow();
  QTest::mouseClick(arrow, Qt::LeftButton, Qt::NoModifier, arrow->rect().center());
  Settle();
}

void FormDriver::ChooseItem(const std::string& name, int index) {
  QWidget* widget = WidgetNamed(form_, name);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    // As chosen from the drop-down: the item becomes current and activated.
    combo->setCurrentIndex(index);
    // setCurrentIndex never emits activated, so it is emitted by hand. Like a user's choice, it
    // also comes when the item was already the current one.
    emit combo->activated(index);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    // item() gives null for an index outside the list.
    QListWidgetItem* item = list->item(index);
    if (item == nullptr) return;
    // Scroll before asking for the rectangle: visualItemRect is in viewport coordinates, and a row
    // scrolled out of view would put the click outside the viewport.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
  }
  Settle();
}

void FormDriver::HandlePendingEvents() const { Settle(); }

std::vector<int> FormDriver::HighlightedRows(const std::string& name) const {
  std::vector<int> rows;
  auto* list = qobject_cast<QListWidget*>(WidgetNamed(form_, name));
  if (list == nullptr) return rows;
  for (int i = 0; i < list->count(); ++i) {
    // A row both selected and current is listed once. With row 1 selected and the focus mark on
    // row 3 the result is 1, 3; currentRow() is -1 when there is none and matches no row.
    if (list->item(i)->isSelected() || list->currentRow() == i) rows.push_back(i);
  }
  return rows;
}

void FormDriver::ChooseCellItem(const std::string& name, int row, int column, int index) {
  auto* grid = dynamic_cast<GridWidget*>(WidgetNamed(form_, name));
  QComboBox* combo = grid ? grid->ComboAt(row, column) : nullptr;
  if (combo == nullptr) return;
  // ComboAt takes row and column counted from 1, item() from 0: row 3, column 2 is item(2, 1). The
  // row's first cell is the scroll target, or the cell itself when the first has no item.
  grid->scrollToItem(grid->item(row - 1, 0) ? grid->item(row - 1, 0) : grid->item(row - 1, column - 1));
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  Settle();
}

void FormDriver::ClickCell(const std::string& name, int row, int column) {
  auto* grid = dynamic_cast<GridWidget*>(WidgetNamed(form_, name));
  QCheckBox* box = grid ? grid->CheckAt(row, column) : nullptr;
  // No check box here means a text cell, which is clicked through the viewport like a list row.
  if (box == nullptr) {
    QTableWidgetItem* item = grid ? grid->item(row - 1, column - 1) : nullptr;
    if (item == nullptr) return;
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(item).center());
    Settle();
    return;
  }
  // A check cell need not have an item behind its box; without one the scrolling is skipped and
  // the box is still clicked.
  if (QTableWidgetItem* item = grid->item(row - 1, column - 1)) grid->scrollToItem(item);
  // On the mark, wherever the style puts it in the cell.
  QStyleOptionButton option;
  // Copies the box's size, state and font metrics into the option, from which the style works out
  // where the mark lies.
  option.initFrom(box);
  const QPoint mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, mark);
  Settle();
}

void FormDriver::DoubleClickItem(const std::string& name, int index) {
  auto* list = qobject_cast<QListWidget*>(WidgetNamed(form_, name));
  if (list == nullptr || list->item(index) == nullptr) return;
  QListWidgetItem* item = list->item(index);
  list->scrollToItem(item);
  // Taken once, after scrolling and before the first click, so both clicks land on the same spot.
  const QPoint at = list->visualItemRect(item).center();
  // A double click as the window system delivers it: press, release, press
  // (the double click), release.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  Settle();
}

namespace {

// Any value other than kMouseRight counts as the left button.
Qt::MouseButton QtButton(int button) { return button == kMouseRight ? Qt::RightButton : Qt::LeftButton; }

QTreeWidgetItem* TreeWidgetItem(QTreeWidget* tree, TreeItem item) {
  if (tree == nullptr) return nullptr;
  // Walks the whole tree, children of collapsed items included, until the iterator yields null.
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    // The item's identity is the number stored in column 0 under Qt::UserRole, not its text or
    // position, so items with equal texts stay distinct.
    if ((*it)->data(0, Qt::UserRole).toLongLong() == item) return *it;
  }
  return nullptr;
}

}  // namespace

void FormDriver::ClickTreeItem(const std::string& name, TreeItem item, int button) {
  auto* tree = qobject_cast<QTreeWidget*>(WidgetNamed(form_, name));
  QTreeWidgetItem* found = TreeWidgetItem(tree, item);
  if (found == nullptr) return;
  // Besides scrolling, Qt expands collapsed parents here. An item inside a closed branch has no
  // rectangle to click until then.
  tree->scrollToItem(found);
  QTest::mouseClick(tree->viewport(), QtButton(button), Qt::NoModifier, tree->visualItemRect(found).center());
  Settle();
}

void FormDriver::DoubleClickTreeItem(const std::string& name, TreeItem item) {
  auto* tree = qobject_cast<QTreeWidget*>(WidgetNamed(form_, name));
  QTreeWidgetItem* found = TreeWidgetItem(tree, item);
  if (found == nullptr) return;
  tree->scrollToItem(found);
  const QPoint at = tree->visualItemRect(found).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  Settle();
}

void FormDriver::ClickTab(const std::string& name, int index, int button) {
  auto* tabs = dynamic_cast<TabsWidget*>(WidgetNamed(form_, name));
  // Checked first because tabRect gives an empty rectangle for an index outside the bar, and its
  // centre would still be clicked.
  if (tabs == nullptr || index < 0 || index >= tabs->bar()->count()) return;
  QTest::mouseClick(tabs->bar(), QtButton(button), Qt::NoModifier, tabs->bar()->tabRect(index).center());
  Settle();
}

void FormDriver::ClickToolButton(const std::string& name, int index) {
  auto* bar = dynamic_cast<ToolBarWidget*>(WidgetNamed(form_, name));
  QToolButton* button = bar ? bar->buttonWidget(index) : nullptr;
  if (button == nullptr) return;
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  Settle();
}

void FormDriver::ClickToolDropDown(const std::string& name, int index) {
  auto* bar = dynamic_cast<ToolBarWidget*>(WidgetNamed(form_, name));
  // The drop-down arrow is looked up as a widget apart from the button, so its own centre is the
  // target.
  QToolButton* arrow = bar ? bar->arrowWidget(index) : nullptr;
  if (arrow == nullptr) return;
  QTest::mouseClick(arrow, Qt::LeftButton, Qt::NoModifier, arrow->rect().center());
  Settle();
}

void FormDriver::DragSplitter(const std::string& name, int dx) {
  QWidget* splitter = WidgetNamed(form_, name);
  if (splitter == nullptr) return;
  const QPoint from = splitter->rect().center();
  QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, from);
  // Made by hand so that it reports the left button as held, as in a drag. With the centre at (2,
  // 100) and dx = 30 the move goes to (32, 100) in the splitter's coordinates.
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)), splitter->mapToGlobal(QPointF(from + QPoint(dx, 0))),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(splitter, &move);
  // The widget has moved by dx: the release lands at the same spot of it.
  QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier, from);
  Settle();
}

bool FormDriver::ChooseMenu(const MenuPath& path) {
  // The form walks the menu path itself; no mouse events are sent here.
  const bool chosen = form_.ChooseMenuItem(path);
  Settle();
  return chosen;
}

TreeItem FormDriver::FindTreeItem(const std::string& name, TreeItem parent, const std::string& text) const {
  for (const TreeItem item : form_.TreeChildren(name, parent)) {
    if (form_.TreeItemText(name, item) == text) return item;
  }
  // Check for 0 before passing the result on as a parent, where 0 means the top level.
  return 0;
}

std::vector<std::string> FormDriver::TreeTexts(const std::string& name, TreeItem parent) const {
  std::vector<std::string> texts;
  for (const TreeItem item : form_.TreeChildren(name, parent)) texts.push_back(form_.TreeItemText(name, item));
  return texts;
}

void FormDriver::MoveMouse(const std::string& name, int x, int y) {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return;
  // Sent to the control itself: a move to where the pointer already is must
  // still be reported.
  const QPointF at(x, y);
  // No button causes a move; the buttons held down are those the application reports at this
  // moment.
  QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, QGuiApplication::mouseButtons(),
                   Qt::NoModifier);
  // Delivered straight to the widget without looking for what lies under the point, so positions
  // outside the control reach it too.
  QApplication::sendEvent(widget, &move);
  Settle();
}

void FormDriver::PressMouse(const std::string& name, int x, int y) {
  // The button stays down until ReleaseMouse, so the two calls belong together, with any MoveMouse
  // between them forming a drag.
  if (QWidget* widget = WidgetNamed(form_, name)) QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  Settle();
}

void FormDriver::ReleaseMouse(const std::string& name, int x, int y) {
  if (QWidget* widget = WidgetNamed(form_, name))
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  Settle();
}

void FormDriver::ClickBesideWindow() {
  QWidget* window = form_.impl().window();
  Settle();
  QWindow* native = window->windowHandle();
  // The handle is null until the window has been created in the window system.
  if (native == nullptr) return;
  // Through the window: the window system hands a click outside an open
  // pop-up to the pop-up, which closes.
  const QPoint beside(window->width() + 20, window->height() + 20);
  QTest::mousePress(native, Qt::LeftButton, Qt::NoModifier, beside);
  // The press alone may have closed the window, and then there is nothing left to release over.
  // For a window of 400 by 300 both events are at (420, 320).
  if (window->isVisible()) QTest::mouseRelease(native, Qt::LeftButton, Qt::NoModifier, beside);
  Settle();
}

void FormDriver::CloseBox() {
  form_.impl().CloseAsUser();
  Settle();
}

std::string FormDriver::SelectedText(const std::string& name) const {
  QWidget* widget = KeyTarget(WidgetNamed(form_, name));
  // Controls without an edit field, and unknown names, give an empty text.
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->selectedText().toStdString();
  return {};
}

std::vector<std::string> FormDriver::ItemTexts(const std::string& name) const {
  std::vector<std::string> texts;
  for (int i = 0; i < form_.ItemCount(name); ++i) texts.push_back(form_.ItemText(name, i));
  return texts;
}

std::uint32_t FormDriver::PanelPixel(const std::string& name, int x, int y) const {
  const QImage* buffer = WindowBackBuffer(form_.ControlHandle(name));
  // No real pixel can equal 0xFFFFFFFF, since the top byte of a colour returned below is 0.
  if (buffer == nullptr || !buffer->rect().contains(x, y)) return 0xFFFFFFFFu;
  const QRgb pixel = buffer->pixel(x, y);
  // QRgb keeps red in the higher bits and blue in the lowest, so the channels swap places: red
  // 0x12, green 0x34, blue 0x56 give 0x00563412.
  return static_cast<std::uint32_t>(qRed(pixel)) | (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
         (static_cast<std::uint32_t>(qBlue(pixel)) << 16);
}

FormBox FormDriver::ShownBox(const std::string& name) const {
  QWidget* widget = WidgetNamed(form_, name);
  if (widget == nullptr) return FormBox{};
  // The bounding box of what is visible: a control 100 wide in a parent that shows 60 of it
  // reports width 60. A control covered only in its middle still reports its full size.
  const QRect shown = widget->visibleRegion().boundingRect();
  return FormBox{shown.left(), shown.top(), shown.width(), shown.height()};
}

std::uint32_t FormDriver::TabPixel(const std::string& name, int index) const {
  auto* tabs = dynamic_cast<TabsWidget*>(WidgetNamed(form_, name));
  if (tabs == nullptr || index < 0 || index >= tabs->bar()->count()) return 0xFFFFFFFFu;
  const QRect tab = tabs->bar()->tabRect(index);
  // grab() draws the bar afresh into a picture. A tab spanning x = 80 to 139 is read at x = 83,
  // halfway down.
  const QRgb pixel = tabs->bar()->grab().toImage().pixel(tab.left() + 3, tab.center().y());
  return static_cast<std::uint32_t>(qRed(pixel)) | (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
         (static_cast<std::uint32_t>(qBlue(pixel)) << 16);
}

namespace {

// A caption as Qt draws it: "&&" shows one '&', a lone '&' is not drawn.
std::string WithoutShortcutMarks(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) {
      shown += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
      // Adds the second '&' and steps over it, so it cannot start another pair: "A&&B" gives
      // "A&B", "&File" gives "File" and "&&&X" gives "&X". A lone '&' at the end is dropped.
      shown += caption[++i];
    }
  }
  return shown.toStdString();
}

}  // namespace

std::string FormDriver::ShownTabCaption(const std::string& name, int index) const {
  auto* tabs = dynamic_cast<TabsWidget*>(WidgetNamed(form_, name));
  if (tabs == nullptr || index < 0 || index >= tabs->bar()->count()) return {};
  return WithoutShortcutMarks(tabs->bar()->tabText(index));
}

std::vector<std::string> FormDriver::ShownMenuCaptions(const MenuPath& path) const {
  std::vector<std::string> shown;
  for (const std::string& caption : form_.MenuCaptions(path)) shown.push_back(WithoutShortcutMarks(QString::fromStdString(caption)));
  return shown;
}

std::string FormDriver::ShownTitle() const {
  // Reads the native window's title rather than the widget's, because Qt resolves the "[*]" mark
  // only on the way there.
  const QWindow* window = form_.impl().window()->windowHandle();
  return window == nullptr ? std::string() : window->title().toStdString();
}

}  // namespace drelk::testing_support
