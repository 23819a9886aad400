/*
 * Opens the about window and the layer options dialog, and on the update command offers to save
 * the shown board.
 */
#include "platform/modal_questions.h"
#include "ui/about_window.h"
#include "ui/layer_options_dialog.h"
#include "ui/main_window.h"

namespace drelk {

void MainWindow::OnMenuAbout() { ShowAboutWindow(false); }

void MainWindow::OnMenuUpdate() {
  if (ShowMessage("升级时需要退出软件，请注意保存数据,是否保存？", "", kMbYesNo | kMbIconQuestion) == kIdYes)
    OnMenuSave();
}

void MainWindow::OnMenuDesignSettings() { ShowLayerOptionsDialogWindow(); }

}  // namespace drelk
