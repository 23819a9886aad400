#include "interaction/via_tool.h"

#include "core/key_codes.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "elements/primitive/via_size_keys.h"

namespace drelk {

void ViaTool::OnKey(int key, int) {
  ViaRecord& via = gSettings.elementDefaults.via;
  const double step = gSettings.elementDefaults.adjustStep;
  switch (key) {
    case 0:
      break;
    case kKeyEnter:
      OnClick();
      return;
    case kKeyTab: {
      std::int32_t selected = 0;
      // The dialog shows where the cursor is, not the kept via the preview
      // may have snapped onto.
      Point at = gSettings.cursor.position;
      EditViaProperties(at, via, selected, chosenNet_);
      break;
    }
    default:
      if (!ApplyViaSizeKey(via, key, step)) return;
      break;
  }
  OnMouseMove(0);
}

std::string ViaTool::PromptText() const {
  const ViaRecord& via = gSettings.elementDefaults.via;
  return "放置过孔【尺寸:" + FormatLengthText(via.diameter) + "；孔径:" + FormatLengthText(via.holeSize) + "】";
}

void ViaTool::RebuildPreview() {
  preview_.Clear();
  // Layers are not switched on for a preview: unused ones fall back to 1 and 16.
  preview_.SetUp(currentPoint_, gSettings.elementDefaults.via, 0);
  GiveChosenNet(preview_);
}

int ViaTool::PlacedOutline() const { return gSettings.display.viaOutline; }

}  // namespace drelk
