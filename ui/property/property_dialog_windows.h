#pragma once

#include "core/property_dialogs.h"

namespace drelk {

// The real element property dialogs behind their seam; installed at start-up
// with the main window's other dialogs.
class PropertyDialogWindows final : public PropertyDialogs {
 public:
  void ShowModal(PropertyDialog which) override;
};

}  // namespace drelk
