/*
 * Opens the property dialog for a requested kind of element. A switch picks the dialog class, and
 * a small template constructs it on the stack, runs it and destroys it, so a window lives for one
 * call.
 */
#include "ui/property/property_dialog_windows.h"

#include "ui/property/arc_properties_dialog.h"
#include "ui/property/component_properties_dialog.h"
#include "ui/property/copper_pour_properties_dialog.h"
#include "ui/property/pad_properties_dialog.h"
#include "ui/property/text_properties_dialog.h"
#include "ui/property/track_properties_dialog.h"
#include "ui/property/via_properties_dialog.h"

namespace drelk {

namespace {

// Nothing is returned: whatever the user settled on has to be read from the dialog's global
// parameter block afterwards.
template <typename Dialog>
void Run() {
  Dialog dialog;
  dialog.Run();
}

}  // namespace

// Each window is built anew from its parameter block every time it opens.
void PropertyDialogWindows::ShowModal(PropertyDialog which) {
  // Without a default case, a value outside these kinds opens nothing.
  switch (which) {
    case PropertyDialog::kTrack: Run<TrackPropertiesDialog>(); break;
    case PropertyDialog::kArc: Run<ArcPropertiesDialog>(); break;
    case PropertyDialog::kText: Run<TextPropertiesDialog>(); break;
    case PropertyDialog::kVia: Run<ViaPropertiesDialog>(); break;
    case PropertyDialog::kPad: Run<PadPropertiesDialog>(); break;
    case PropertyDialog::kComponent: Run<ComponentPropertiesDialog>(); break;
    case PropertyDialog::kCopperPour: Run<CopperPourPropertiesDialog>(); break;
  }
}

}  // namespace drelk
