#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/form.h"

namespace drelk::testing_support {

// Plays the user of a form through real input events, finding every control
// by its stored name, and reads back what the form shows.
class FormDriver {
 public:
  explicit FormDriver(Form& form) : form_(form) {}

  Form& form() { return form_; }

  // Gives the control the focus (its focus handler runs) and types the keys
  // at the cursor, replacing a selected text.
  void Type(const std::string& name, const std::string& keys);
  // Types the keys into the form's window as a user goes on typing there
  // without clicking anything first (the window system hands the keys back
  // to the window once another one closes): they reach the control holding
  // the window's focus, or the window itself when none does.
  void TypeAtFocus(const std::string& keys);
  // The same after selecting the control's whole text: the text is replaced.
  void Retype(const std::string& name, const std::string& text);
  // Gives the control the focus and presses Enter there.
  void PressEnter(const std::string& name);
  // Gives the control the focus and presses Esc there.
  void PressEscape(const std::string& name);
  // A left click at the control's centre (buttons, check boxes).
  void Click(const std::string& name);
  // A click on the up or down arrow of an up-down control.
  void ClickArrow(const std::string& name, bool up);
  // Chooses an item of a combo box or clicks an item of a list box.
  void ChooseItem(const std::string& name, int index);
  void DoubleClickItem(const std::string& name, int index);
  // Clicks a tree item with a mouse button (kMouseLeft or kMouseRight);
  // double-clicks it with the left button.
  void ClickTreeItem(const std::string& name, TreeItem item, int button = kMouseLeft);
  void DoubleClickTreeItem(const std::string& name, TreeItem item);
  // Clicks a tab of a tab control with a mouse button.
  void ClickTab(const std::string& name, int index, int button = kMouseLeft);
  // Clicks a tool-bar button, or its drop-down arrow (buttons count from 0).
  void ClickToolButton(const std::string& name, int index);
  void ClickToolDropDown(const std::string& name, int index);
  // Drags a splitter sideways by dx pixels and drops it.
  void DragSplitter(const std::string& name, int dx);
  // Grid cells (data rows and columns from 1): chooses an item of a drop-down
  // cell; clicks the box of a check cell, or a text cell (its row becomes the
  // current one).
  void ChooseCellItem(const std::string& name, int row, int column, int index);
  void ClickCell(const std::string& name, int row, int column);
  // Chooses a menu entry as the user does through the menu bar; false when it
  // could not be chosen (hidden or disabled on the way).
  bool ChooseMenu(const MenuPath& path);
  // Lets the window handle the events waiting for it (paints among them).
  void HandlePendingEvents() const;
  // The rows of a list box drawn highlighted: the selected ones and the one
  // holding the focus mark.
  std::vector<int> HighlightedRows(const std::string& name) const;
  // The first item under parent (0: the top level) with that text; 0 none.
  TreeItem FindTreeItem(const std::string& name, TreeItem parent, const std::string& text) const;
  // The texts of the items under parent, in order.
  std::vector<std::string> TreeTexts(const std::string& name, TreeItem parent) const;
  // Mouse events at a position in the control (it may lie outside it).
  void MoveMouse(const std::string& name, int x, int y);
  void PressMouse(const std::string& name, int x, int y);
  void ReleaseMouse(const std::string& name, int x, int y);
  // A left click on the screen beside the window, through the window system:
  // it dismisses a pop-up.
  void ClickBesideWindow();
  // The window's close box.
  void CloseBox();

  std::string Text(const std::string& name) const { return form_.Text(name); }
  std::string SelectedText(const std::string& name) const;
  std::vector<std::string> ItemTexts(const std::string& name) const;
  // The pixel a drawing panel shows, as 0x00BBGGRR.
  std::uint32_t PanelPixel(const std::string& name, int x, int y) const;
  // The pixel a tab control shows inside its tab, near the tab's left edge
  // (clear of the caption), as 0x00BBGGRR.
  std::uint32_t TabPixel(const std::string& name, int index) const;
  // The part of a control the window shows (not covered or cut off by the
  // controls it lies on), in the control's own coordinates; empty when none.
  FormBox ShownBox(const std::string& name) const;
  // What the user reads on a tab, on the entries of a menu, and in the
  // window's title bar (Qt takes a lone '&' as a shortcut mark and "[*]" as
  // the modified mark's place).
  std::string ShownTabCaption(const std::string& name, int index) const;
  std::vector<std::string> ShownMenuCaptions(const MenuPath& path) const;
  std::string ShownTitle() const;


 private:
  void Focus(const std::string& name);

  Form& form_;
};

}  // namespace drelk::testing_support
