#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/native_window.h"

// The one form layer: every window of the program is a Form made of named
// controls placed at their design boxes. Handlers are bound to control events
// by name; the window reports its close box, deactivation, size changes and its
// end. Nothing above the platform sees the widgets behind it.
namespace drelk {

enum class FormKind {
  kModal,     // a window with a caption and a close box; ShowModal blocks the rest
  kModeless,  // a window with a caption and a close box that does not block
  kPopup,     // no caption; a click outside it deactivates it, and that click is consumed
  kMain,      // the program's resizable top-level window with a menu bar above its client area
  kCaptionless,  // no caption, does not block; losing the focus is reported (onDeactivated), it stays open
};

// A new kind of control (tree, tabs, status bar, menus...) is one more entry
// here, its widget in form.cpp's CreateWidget, and its texts, items and events
// in the accessors below; the window, the test driver and the scripted user
// stay as they are.
enum class ControlKind {
  kLabel,
  kEdit,
  kComboList,  // drop-down list, no edit field
  kComboEdit,  // drop-down with an edit field
  kCheckBox,
  kButton,
  kListBox,
  kGroupBox,      // a frame with a caption that holds other controls
  kUpDown,        // up-down (spin) arrows stepping the whole number of a buddy edit box
  kDrawingPanel,  // shows a canvas presented to its window handle; reports the mouse
  kTree,          // tree view: items with a text, an image of the image list and a value
  kTabs,          // tab control; a control added on one of its pages shows with that page only
  kStatusBar,     // status bar of parts, docked along the bottom of the client area
  kPicture,       // picture box; may hold other controls
  kRadioButton,   // the radio buttons with the same parent (window, group box, picture, page) exclude each other
  kColourBox,     // shows a colour (COLORREF); a click lets the user choose another through the question seam
  kScrollBar,     // vertical scroll bar from 0 to its maximum; a move is reported as a selection change
  kToolBar,       // a row of image buttons with tooltips, separators and drop-down arrows
  kSplitter,      // a thin bar the user drags sideways; reports its new left edge
  kGrid,          // rows of cells under a heading row, each row headed by a text; columns of text, drop-down or check cells
  kHtmlView,      // shows a page of HTML (its text); a link opens in the desktop's browser
  kTextView,      // read-only lines of plain text, unwrapped; scroll bars appear when they do not fit
};

// The cells of one grid column.
enum class GridCellKind {
  kText,      // a text, edited in place unless made read-only
  kDropDown,  // a drop-down list of the column's items
  kCheckBox,  // a check box
};

struct GridColumn {
  std::int32_t width = 0;
  std::string heading;
  GridCellKind cells = GridCellKind::kText;
  std::vector<std::string> items;  // of a drop-down column
};

enum class ToolButtonStyle { kPlain, kSeparator, kDropDown };

// A button of a tool bar: an image of the bar's image list (-1 none).
struct FormToolButton {
  int image = -1;
  ToolButtonStyle style = ToolButtonStyle::kPlain;
  bool hidden = false;
  bool disabled = false;
  std::string tooltip;
};

// A small picture of an image list, rows top-down, pixels 0xAARRGGBB.
struct FormImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
};

// An item of a tree view; 0 is no item (and, as a parent, the top level).
using TreeItem = std::int64_t;

// A menu entry named by the captions from the menu bar (or a pop-up holder)
// down to the entry.
using MenuPath = std::vector<std::string>;
// A menu entry's caption that shows the text as it is (a file name): '&'
// marks no shortcut there. Tab captions and window titles always show their
// text as it is.
std::string PlainMenuCaption(const std::string& text);

struct MenuItemFlags {
  bool hidden = false;
  bool disabled = false;
  bool checked = false;
  char ctrlKey = 0;  // Ctrl + this letter chooses the entry; 0 none
};

// Left, top, width, height in pixels; inside a window's client area or inside
// the group box holding the control.
struct FormBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Mouse buttons and key-state bits of a mouse event: 1 left, 2 right, 4 Shift,
// 8 Ctrl, 16 middle.
enum FormMouseBits : int {
  kMouseLeft = 1,
  kMouseRight = 2,
  kMouseShift = 4,
  kMouseCtrl = 8,
  kMouseMiddle = 16,
};

struct FormMouse {
  std::int32_t x = 0;  // in the control, pixels
  std::int32_t y = 0;
  int button = 0;  // the button pressed or released (one of the button bits), 0 for a move
  int keys = 0;    // the key-state word during the event
};

constexpr int kNoItem = -1;

class Form {
 public:
  // `name` is the window's stored name; `clientWidth` x `clientHeight` its
  // design size.
  Form(std::string name, FormKind kind, std::int32_t clientWidth, std::int32_t clientHeight);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const;
  FormKind kind() const;
  WindowHandle handle() const;

  void SetCaption(const std::string& caption);
  std::string Caption() const;

  // --- Controls -------------------------------------------------------------
  // Adds a control named `name` at `box` inside the window, or inside the group
  // box named `parent`. Names are unique within a window; a second control of
  // the same name is refused (false).
  bool AddControl(ControlKind kind, const std::string& name, FormBox box, const std::string& text = {},
                  const std::string& parent = {});
  // The same on page `page` of the tab control `tabs`: the box is inside the
  // tab control, and the control shows only while that page is current.
  bool AddControlOnPage(ControlKind kind, const std::string& name, FormBox box, const std::string& tabs, int page,
                        const std::string& text = {});
  // Adds up-down arrows named `name` to the right edge of the edit box
  // `buddyName`, stepping its whole number by 1 within [minimum, maximum].
  bool AddUpDown(const std::string& name, const std::string& buddyName, std::int32_t minimum, std::int32_t maximum);
  bool HasControl(const std::string& name) const;
  std::vector<std::string> ControlNames() const;
  ControlKind KindOf(const std::string& name) const;

  // The shown text: caption of labels, buttons, check and group boxes; text of
  // edit boxes and of a combo box's edit field (the selected item's text for a
  // list combo). Unknown names read as empty and ignore writes.
  void SetText(const std::string& name, const std::string& text);
  std::string Text(const std::string& name) const;
  void SelectAllText(const std::string& name);
  // The height of the control's font in pixels.
  void SetFontPixelSize(const std::string& name, int pixels);
  // A label's lines start at its top edge instead of its middle.
  void SetTextAtTop(const std::string& name);
  // Only digits and the minus sign can be typed into a whole-number box.
  void SetWholeNumberOnly(const std::string& name, bool wholeNumberOnly);

  void SetEnabled(const std::string& name, bool enabled);
  bool IsEnabled(const std::string& name) const;
  void SetControlVisible(const std::string& name, bool visible);
  bool IsControlVisible(const std::string& name) const;
  void SetChecked(const std::string& name, bool checked);
  bool IsChecked(const std::string& name) const;
  void SetControlBox(const std::string& name, FormBox box);
  FormBox ControlBox(const std::string& name) const;
  // The window of a control (a drawing panel's canvas presents to it); 0 for
  // unknown names.
  WindowHandle ControlHandle(const std::string& name) const;
  void RepaintControl(const std::string& name);
  // From a mouse press at (x, y) in the control: the control follows the
  // pointer inside its parent while the button stays down, and `dropped` runs
  // once the button is released.
  void DragControl(const std::string& name, std::int32_t x, std::int32_t y, std::function<void()> dropped);
  // Moves a control, with what it holds, into the client area of another
  // form's window at the same box; its name and events stay with this form.
  // nullptr brings it back into this form's client area.
  void MoveControlToWindow(const std::string& name, Form* window);
  // The window a control shows in (another form's, once moved there).
  WindowHandle WindowOfControl(const std::string& name) const;

  // Items of combo and list boxes, counted from 0; kNoItem for none.
  int AddItem(const std::string& name, const std::string& text, std::int64_t data = 0);
  void ClearItems(const std::string& name);
  int ItemCount(const std::string& name) const;
  std::string ItemText(const std::string& name, int index) const;
  std::int64_t ItemData(const std::string& name, int index) const;
  int SelectedItem(const std::string& name) const;
  // kNoItem clears the selection.
  void SelectItem(const std::string& name, int index);
  void SetItemText(const std::string& name, int index, const std::string& text);
  // false for an index that is no item.
  bool RemoveItem(const std::string& name, int index);

  // --- Colour boxes and scroll bars -------------------------------------------
  // COLORREF 0x00BBGGRR. A tab control draws its current tab in its colour.
  void SetColour(const std::string& name, std::uint32_t colour);
  std::uint32_t Colour(const std::string& name) const;
  // The position runs from 0 to maximum; a negative maximum counts as 0. Of a
  // text view, the range of its vertical scroll bar (0: all lines show).
  void SetScrollMaximum(const std::string& name, std::int32_t maximum);
  std::int32_t ScrollMaximum(const std::string& name) const;
  void SetScrollPosition(const std::string& name, std::int32_t position);
  std::int32_t ScrollPosition(const std::string& name) const;

  // --- Tree views -------------------------------------------------------------
  // Appends an item under parent (0: at the top level); 0 when refused.
  TreeItem AddTreeItem(const std::string& name, TreeItem parent, const std::string& text, int image,
                       std::int64_t value = 0);
  void ClearTree(const std::string& name);
  // Removes the item with everything under it.
  bool DeleteTreeItem(const std::string& name, TreeItem item);
  // Items under parent in order (0: the top-level items).
  std::vector<TreeItem> TreeChildren(const std::string& name, TreeItem parent) const;
  TreeItem TreeParent(const std::string& name, TreeItem item) const;
  std::string TreeItemText(const std::string& name, TreeItem item) const;
  int TreeItemImage(const std::string& name, TreeItem item) const;
  std::int64_t TreeItemValue(const std::string& name, TreeItem item) const;
  TreeItem SelectedTreeItem(const std::string& name) const;
  void SelectTreeItem(const std::string& name, TreeItem item);
  void ExpandTreeItem(const std::string& name, TreeItem item, bool expanded);
  bool IsTreeItemExpanded(const std::string& name, TreeItem item) const;
  // The pictures the items' image numbers count into, from 0 (tree views and
  // tool bars).
  void SetImageList(const std::string& name, const std::vector<FormImage>& images);

  // --- Tab controls -----------------------------------------------------------
  // Tabs count from 0. AddTab returns the new tab's index.
  int AddTab(const std::string& name, const std::string& caption);
  // Removes the tab and the page with every control on it.
  bool RemoveTab(const std::string& name, int index);
  // The strip of tabs runs down the left edge (true) or along the top.
  void SetTabsAlongLeft(const std::string& name, bool left);
  int TabCount(const std::string& name) const;
  std::string TabCaption(const std::string& name, int index) const;
  void SetTabCaption(const std::string& name, int index, const std::string& caption);
  // kNoItem when the control has no tab.
  int CurrentTab(const std::string& name) const;
  void SetCurrentTab(const std::string& name, int index);
  void SetTabVisible(const std::string& name, int index, bool visible);
  bool IsTabVisible(const std::string& name, int index) const;
  // The tab under a point of the control; kNoItem when none.
  int TabAt(const std::string& name, std::int32_t x, std::int32_t y) const;

  // --- Tool bars (buttons count from 0, separators included) ----------------
  // Inserts a button before index (ItemCount-like end: appends); false when
  // index is out of range.
  bool InsertToolButton(const std::string& name, int index, const FormToolButton& button);
  bool DeleteToolButton(const std::string& name, int index);
  int ToolButtonCount(const std::string& name) const;
  FormToolButton ToolButtonAt(const std::string& name, int index) const;
  // A button was clicked (its index).
  void OnToolButton(const std::string& name, std::function<void(int index)> handler);
  // The drop-down arrow of a button was clicked: its index and the screen
  // point under the arrow.
  void OnToolDropDown(const std::string& name, std::function<void(int index, std::int32_t x, std::int32_t y)> handler);

  // --- Splitters ---------------------------------------------------------------
  // The user dropped the splitter; the position is its new left edge.
  void OnSplitterMoved(const std::string& name, std::function<void(std::int32_t position)> handler);

  // --- Status bars and pictures -----------------------------------------------
  // Parts from left to right: width in pixels and first text.
  void SetStatusParts(const std::string& name, const std::vector<std::pair<std::int32_t, std::string>>& parts);
  void SetStatusText(const std::string& name, int part, const std::string& text);
  std::string StatusText(const std::string& name, int part) const;
  void SetPicture(const std::string& name, const FormImage& image);
  void ClearPicture(const std::string& name);
  bool HasPicture(const std::string& name) const;

  // --- Grids ------------------------------------------------------------------
  // Row 0 is the heading row and column 0 the column of row headings; data
  // rows and columns count from 1. Setting the columns empties the grid.
  void SetGridColumns(const std::string& name, std::int32_t headingWidth, const std::vector<GridColumn>& columns);
  // Appends a data row headed by the text; returns its number (0 refused).
  int AddGridRow(const std::string& name, const std::string& heading);
  // Back to the heading row alone.
  void ClearGridRows(const std::string& name);
  // Deletes a data row; the rows below move up. false for no such row.
  bool RemoveGridRow(const std::string& name, int row);
  // The data row of the current cell; 0 when no data row is current.
  int CurrentGridRow(const std::string& name) const;
  int GridRowCount(const std::string& name) const;
  // The cell's text; of a drop-down cell the chosen item's text (setting a
  // text that is no item chooses nothing); column 0 the row heading.
  void SetCellText(const std::string& name, int row, int column, const std::string& text);
  std::string CellText(const std::string& name, int row, int column) const;
  void SetCellChecked(const std::string& name, int row, int column, bool checked);
  bool IsCellChecked(const std::string& name, int row, int column) const;
  void SetCellReadOnly(const std::string& name, int row, int column, bool readOnly);
  bool IsCellReadOnly(const std::string& name, int row, int column) const;
  void SetCellRightAligned(const std::string& name, int row, int column, bool right);
  bool IsCellRightAligned(const std::string& name, int row, int column) const;

  // --- Menus (the menu bar of a main window, and pop-up holders in it) --------
  // Appends an entry to the menu at parent (an empty path: the menu bar).
  // false when the parent does not exist.
  bool AddMenuItem(const MenuPath& parent, const std::string& caption, MenuItemFlags flags = {});
  bool AddMenuSeparator(const MenuPath& parent);
  // Deletes every entry and separator of the menu at path (a rebuilt list).
  void ClearMenu(const MenuPath& path);
  bool HasMenuItem(const MenuPath& path) const;
  void OnMenu(const MenuPath& path, std::function<void()> handler);
  void SetMenuEnabled(const MenuPath& path, bool enabled);
  bool IsMenuEnabled(const MenuPath& path) const;
  void SetMenuVisible(const MenuPath& path, bool visible);
  bool IsMenuVisible(const MenuPath& path) const;
  void SetMenuChecked(const MenuPath& path, bool checked);
  bool IsMenuChecked(const MenuPath& path) const;
  // Captions of the entries of the menu at path, separators as "-".
  std::vector<std::string> MenuCaptions(const MenuPath& path) const;
  // Runs the entry's handler as a choice of the user does: only when the entry
  // and every menu above it are visible and enabled. false when not run.
  bool ChooseMenuItem(const MenuPath& path);
  // Pops the menu at path up at the mouse pointer and waits for the user's
  // choice through the question seam; the chosen entry runs.
  void PopUpMenu(const MenuPath& path);

  // --- Control events -------------------------------------------------------
  // A button, check box or up-down arrow was clicked.
  void OnClick(const std::string& name, std::function<void()> handler);
  // A list-box or tree item was double-clicked.
  void OnDoubleClick(const std::string& name, std::function<void()> handler);
  // The control got the keyboard focus. Runs once the event that moved the
  // focus is over, so a whole-text selection made here survives the click.
  void OnFocus(const std::string& name, std::function<void()> handler);
  // The text of an edit box changed: typed by the user or set by the program
  // (SetText raises it once when the text differs from the one shown).
  void OnTextChanged(const std::string& name, std::function<void()> handler);
  // The selected item of a combo box, list box or tree view changed, the
  // current tab of a tab control or the position of a scroll bar (also when
  // the program changes it).
  void OnSelectionChanged(const std::string& name, std::function<void()> handler);
  void OnMouseMove(const std::string& name, std::function<void(const FormMouse&)> handler);
  void OnMouseDown(const std::string& name, std::function<void(const FormMouse&)> handler);
  // The release of a button pressed on the control: the position may lie
  // outside the control.
  void OnMouseUp(const std::string& name, std::function<void(const FormMouse&)> handler);
  // A drawing panel is about to show its picture (uncovered, resized or
  // presented to): the handler may draw it afresh first.
  void OnPaintRequest(const std::string& name, std::function<void()> handler);

  // --- Window events --------------------------------------------------------
  // The close box of a modal or modeless window; false keeps the window open.
  // Without a handler the window closes.
  std::function<bool()> onCloseBox;
  // A pop-up lost the user (a click outside it, another window activated); it
  // closes afterwards whatever the handler does. A captionless window reports
  // losing the focus, and Esc pressed in it, and stays open unless the
  // handler closes it.
  std::function<void()> onDeactivated;
  // The window's client size changed (also when it is first sized).
  std::function<void(std::int32_t width, std::int32_t height)> onResized;
  // The window was moved on the screen (by the user or the program).
  std::function<void()> onMoved;
  // The window is closing and goes away: the last event it reports.
  std::function<void()> onClosed;

  // --- Window ---------------------------------------------------------------
  void SetClientSize(std::int32_t width, std::int32_t height);
  std::int32_t ClientWidth() const;
  std::int32_t ClientHeight() const;
  // Places the window's top-left corner at a screen position.
  void MoveTo(std::int32_t left, std::int32_t top);
  // How the window stands: 0 normal, 2 maximised, 3 full screen. A minimised
  // window reads as the state it comes back to. Set before the window shows,
  // the window shows in that state; other values mean normal.
  int PlacementState() const;
  void SetPlacementState(int state);
  // The window stays above its owner's window and closes with it (nullptr:
  // no owner). Set before the window shows.
  void SetOwner(Form* owner);
  WindowBox ScreenBox() const;

  // Shows the window without waiting.
  void Show();
  // Shows the window modally and returns once it has closed.
  void ShowModal();
  // Handles events until the window has closed; returns at once when it is not
  // shown (it failed to show or has closed already). False in that case.
  bool WaitUntilClosed();
  // Closes the window as the program does: no close-box question.
  void Close();
  // Closes the window as its close box does: onCloseBox may keep it open.
  void RequestClose();
  // Outer size of the window with its frame and menu bar.
  std::int32_t OuterWidth() const;
  std::int32_t OuterHeight() const;
  // The wait pointer over the whole program while set.
  void SetWaitPointer(bool waiting);
  // Enter pressed anywhere in the window clicks this button (an enabled one),
  // unless another button has the focus, which Enter then clicks.
  void SetDefaultButton(const std::string& name);
  // Gives the control the keyboard focus.
  void FocusControl(const std::string& name);
  // The control the window's keys go to (when the window is active).
  bool HasFocus(const std::string& name) const;
  bool IsOpen() const;

  class Impl;
  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// Whoever works the forms that wait (modal windows and waiting pop-ups). The
// real user needs nothing installed; a test installs a scripted user, which
// is handed each such form once it is shown. A form the script leaves open is
// then closed as the user would leave it: a pop-up is dismissed, a window is
// closed with its close box.
class FormUser {
 public:
  virtual ~FormUser() = default;
  virtual void Play(Form& form) = 0;
};

// nullptr: the real user (the event loop runs until the window closes).
FormUser* InstalledFormUser();
FormUser* InstallFormUser(FormUser* user);

// The mouse pointer's screen position (a test may install a fixed one).
struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
using PointerPositionFunction = ScreenPoint (*)();
ScreenPoint MousePointerPosition();
PointerPositionFunction InstallPointerPosition(PointerPositionFunction function);

}  // namespace drelk
