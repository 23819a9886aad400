#include "core/property_dialogs.h"

#include "core/property_dialog_params.h"

namespace drelk {

TrackDialogParams gTrackDialogParams;
TextDialogParams gTextDialogParams;
ViaDialogParams gViaDialogParams;
PadDialogParams gPadDialogParams;
ArcDialogParams gArcDialogParams;
ComponentDialogParams gComponentDialogParams;
CopperPourDialogParams gCopperPourDialogParams;

namespace {

class CancellingDialogs final : public PropertyDialogs {
 public:
  void ShowModal(PropertyDialog) override {}
};

CancellingDialogs gCancellingDialogs;
PropertyDialogs* gInstalledDialogs = &gCancellingDialogs;

}  // namespace

PropertyDialogs& Dialogs() { return *gInstalledDialogs; }

PropertyDialogs* InstallPropertyDialogs(PropertyDialogs* dialogs) {
  PropertyDialogs* previous = gInstalledDialogs;
  gInstalledDialogs = dialogs ? dialogs : &gCancellingDialogs;
  return previous;
}

}  // namespace drelk
