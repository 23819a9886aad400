#pragma once

#include "interaction/tool_dialogs.h"

namespace drelk {

// The real windows behind the tool-dialog seam; the main window installs them.
class ToolDialogWindows final : public ToolDialogs {
 public:
  void ShowModal(ToolDialog which) override;
};

}  // namespace drelk
