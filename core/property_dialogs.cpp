/*
 * Keeps the dialogs' global parameter blocks, the one current dialog implementation, and a chain
 * of value checks linked through the check objects themselves, of which only the newest is asked.
 */
#include "core/property_dialogs.h"

#include <utility>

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
  // The result may be the built-in default; passing it back later reinstates exactly what was
  // there before.
  PropertyDialogs* previous = gInstalledDialogs;
  gInstalledDialogs = dialogs ? dialogs : &gCancellingDialogs;
  return previous;
}

DialogValuesCheck* DialogValuesCheck::innermost_ = nullptr;

DialogValuesCheck::DialogValuesCheck(std::function<bool()> staysInBoardFile)
    : staysInBoardFile_(std::move(staysInBoardFile)), outer_(innermost_) {
  innermost_ = this;
}

// Checks must end in reverse order of creation: with A then B, ending B makes A innermost again,
// while ending A first would drop B from the chain.
DialogValuesCheck::~DialogValuesCheck() { innermost_ = outer_; }

bool DialogValuesStayInBoardFile() {
  const DialogValuesCheck* check = DialogValuesCheck::innermost_;
  // An empty function counts as a yes, since calling it would throw; outer checks are not
  // consulted.
  return check == nullptr || !check->staysInBoardFile_ || check->staysInBoardFile_();
}

}  // namespace drelk
