#pragma once

#include <functional>

// The seam through which an element shows its property dialog modally. The
// main window installs the real dialogs; a test installs a scripted stand-in
// that plays the user on the parameter block (core/property_dialog_params.h).
namespace drelk {

enum class PropertyDialog {
  kTrack,       // "线段", gTrackDialogParams
  kArc,         // "圆弧设置", gArcDialogParams
  kText,        // "字符设置", gTextDialogParams
  kVia,         // "过孔设置", gViaDialogParams
  kPad,         // "焊盘属性", gPadDialogParams
  kComponent,   // "元件属性", gComponentDialogParams
  kCopperPour,  // "大铜皮设置", gCopperPourDialogParams
};

class PropertyDialogs {
 public:
  virtual ~PropertyDialogs() = default;
  // Shows the dialog modally; returns when it has closed. The dialog reads and
  // writes its global parameter block.
  virtual void ShowModal(PropertyDialog which) = 0;
};

// Never null: without an installed implementation a dialog closes at once
// as if cancelled (the block's accepted flag stays 0).
PropertyDialogs& Dialogs();
// Installs an implementation (the caller keeps it) and returns the previous
// one; nullptr restores the default.
PropertyDialogs* InstallPropertyDialogs(PropertyDialogs* dialogs);

// While it lives, the element whose dialog is open answers here whether the
// values now in its block would leave every part of it where the board file
// keeps it (core/board_file_holds.h). A dialog asks before 确定 closes it and
// stays open on a no, so that no dialog makes a board that cannot be saved.
class DialogValuesCheck {
 public:
  explicit DialogValuesCheck(std::function<bool()> staysInBoardFile);
  ~DialogValuesCheck();
  DialogValuesCheck(const DialogValuesCheck&) = delete;
  DialogValuesCheck& operator=(const DialogValuesCheck&) = delete;

 private:
  friend bool DialogValuesStayInBoardFile();
  std::function<bool()> staysInBoardFile_;
  DialogValuesCheck* outer_;
  static DialogValuesCheck* innermost_;
};

// The answer of the innermost element that asks; true when none does.
bool DialogValuesStayInBoardFile();

}  // namespace drelk
