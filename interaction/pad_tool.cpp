#include "interaction/pad_tool.h"

#include "core/key_codes.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "interaction/default_pad.h"

namespace drelk {

void PadTool::OnKey(int key, int) {
  if (key == kKeyEnter) {
    OnClick();
    return;
  }
  if (key == kKeyTab) {
    // The dialog shows where the cursor is, not the kept pad the preview may
    // have snapped onto; its place is not taken back (the next move sets it).
    Point at = gSettings.cursor.position;
    EditDefaultPad(at, chosenNet_);
  } else if (key != 0 && !ApplyDefaultPadKey(key)) {
    return;
  }
  OnMouseMove(0);
}

void PadTool::AdvancePadNumber() {
  std::string& name = gSettings.elementDefaults.pad.name;
  name = NextSequentialName(name, 0, 1);
}

std::string PadTool::PromptText() const { return DefaultPadPromptText("放置焊盘"); }

void PadTool::RebuildPreview() {
  SetUpDefaultPad(preview_, currentPoint_);
  GiveChosenNet(preview_);
}

int PadTool::PlacedOutline() const { return gSettings.display.padOutline; }

}  // namespace drelk
