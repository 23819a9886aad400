#include "interaction/tool_dialog_windows.h"

#include "interaction/edit_operation_dialog.h"
#include "interaction/line_settings_dialog.h"
#include "interaction/merge_nets_dialog.h"

namespace drelk {

// Each window is built anew from the globals every time it opens.
void ToolDialogWindows::ShowModal(ToolDialog which) {
  switch (which) {
    case ToolDialog::kLineSettings: {
      LineSettingsDialog dialog;
      dialog.Run();
      break;
    }
    case ToolDialog::kMergeNets: {
      MergeNetsDialog dialog;
      dialog.Run();
      break;
    }
    case ToolDialog::kEditOperation: {
      EditOperationDialog dialog;
      dialog.Run();
      break;
    }
  }
}

}  // namespace drelk
