/*
 * Turns letter keys pressed on the drawing board into pop-up menus and commands, and keeps the
 * position and prompt in the status bar current. It also holds menu handlers for units,
 * footprints, exploding, the calculator and the manual. The editing state lives in gCommandFacade,
 * which the handlers ask to begin or carry out the work.
 */
#include <filesystem>
#include <system_error>

#include "core/length_text.h"
#include "core/settings_record.h"
#include "exchange/library/create_footprint_dialog.h"
#include "interaction/command_facade.h"
#include "platform/desktop_opener.h"
#include "platform/modal_questions.h"
#include "platform/program_folder.h"
#include "ui/main_window.h"
#include "ui/user_manual.h"

namespace drelk {

namespace {

constexpr int kDeleteKey = 46;

}  // namespace

void MainWindow::OnWorkAreaKey(int key, int modifiers) {
  SetStatusText(gCommandFacade.GetCommandPrompt());
  // Read once, before a key acts. Letters that would start other work are ignored while a command
  // is open; G and Q still work, so step and unit can change in the middle of a command.
  const bool idle = gCommandFacade.IsIdle() != 0;
  // With a command open the canvas only lets go of the picked element.
  if (key == kDeleteKey && modifiers == 1) {
    if (idle) gCommandFacade.DeleteSelection();
    return;
  }
  switch (key) {
    case 'G': form_.PopUpMenu({"G快捷键"}); break;
    case 'Q':
      if (gCommandFacade.GetUnit() == "mil")
        OnMenuUnitMm();
      else
        OnMenuUnitMil();
      break;
    case 'C':
      if (!idle) break;
      gCommandFacade.MakeFootprintFromSelection();
      // Gives the keyboard back to the board so that the next letter key arrives here again.
      form_.FocusControl("画板工作区");
      break;
    case 'J':
      if (idle) form_.PopUpMenu({"&E.编辑", "&J.查找"});
      break;
    case 'M':
      if (idle) form_.PopUpMenu({"&E.编辑", "&M.移动"});
      break;
    case 'P':
      if (idle) form_.PopUpMenu({"&P.放置"});
      break;
    case 'S':
      if (idle) form_.PopUpMenu({"&E.编辑", "&S.选择"});
      break;
    case 'V':
      if (idle) form_.PopUpMenu({"&V.视图"});
      break;
    case 'X':
      if (idle) form_.PopUpMenu({"&E.编辑", "&E.取消选择"});
      break;
    default: break;
  }
}

void MainWindow::OnWorkAreaMouseMove() {
  // The position shown is relative to the drawing origin, not the board's absolute zero.
  const Point at = OffsetFromDrawingOrigin(gSettings.cursor.position);
  form_.SetStatusText("状态条1", 1, "X:" + FormatLengthText(at.x));
  form_.SetStatusText("状态条1", 2, "Y:" + FormatLengthText(at.y));
  SetStatusText(gCommandFacade.GetCommandPrompt());
}

void MainWindow::OnMenuUnitMil() {
  gCommandFacade.SetUnit("mil");
  // The two ticks behave as a pair, so both are set on each change, as in OnMenuUnitMm.
  form_.SetMenuChecked({"&T.工具", "单位", "公制mm"}, false);
  form_.SetMenuChecked({"&T.工具", "单位", "英制mil"}, true);
}

void MainWindow::OnPlaceFootprintClick() {
  gCommandFacade.BeginComponent();
  ShowCommandPrompt();
  form_.FocusControl("画板工作区");
}

void MainWindow::OnMenuNewFootprint() { gCommandFacade.BeginCreateFootprint(); }

void MainWindow::OnMenuNewFootprintOneClick() { gCommandFacade.MakeFootprintFromSelection(); }

void MainWindow::OnMenuExplodeSelectedComponents() {
  if (ShowMessage("是否要打散选中元件？", "", kMbYesNo | kMbIconQuestion) == kIdYes)
    gCommandFacade.ExplodeSelectedComponents();
}

void MainWindow::OnMenuExplodeSelectedTexts() {
  if (ShowMessage("是否要打散选中字符？", "", kMbYesNo | kMbIconQuestion) == kIdYes)
    gCommandFacade.ExplodeSelectedStrings();
}

int AskCustomCursorStep() {
  // The dialog takes its mode from a global, so this is set before it is constructed; the answer
  // comes back through another global.
  gCreateFootprintDialogMode = kCursorStepMode;
  CreateFootprintDialog dialog;
  dialog.Run();
  return gCreateFootprintDialogAccepted;
}

void MainWindow::OnMenuCalculator() {
  if (!StartCalculator()) ShowMessage(kNoCalculatorMessage, "提示", kMbOk | kMbIconWarning);
}

void MainWindow::OnMenuManual() {
  const std::string path = UserManualPath();
  std::error_code error;
  // With the error code overload a failed lookup returns false and does not throw, so it is
  // reported like a missing manual.
  if (!std::filesystem::is_regular_file(std::filesystem::u8path(path), error)) {
    ShowMessage(kManualMissingMessage + path, "提示", kMbOk | kMbIconWarning);
    return;
  }
  if (!OpenWithDesktop(path)) ShowMessage(kNoOpenerMessage + path, "提示", kMbOk | kMbIconWarning);
}

}  // namespace drelk
