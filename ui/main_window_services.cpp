/*
 * Passes the layer options and net settings requests on to their dialogs, returning the net
 * dialog's result code unchanged.
 */
#include "ui/main_window_services.h"

#include "ui/layer_options_dialog.h"
#include "ui/net_settings_dialog.h"

namespace drelk {

void MainWindowWindows::ShowLayerOptionsDialog() { ShowLayerOptionsDialogWindow(); }

int MainWindowWindows::ShowNetSettingsDialog(int mode, const std::string& netName) {
  return ShowNetSettingsDialogWindow(mode, netName);
}

}  // namespace drelk
