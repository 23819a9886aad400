/*
 * Places free texts by adding keyboard control and a text preview to the shared placing cycle.
 * Keys edit the default text record in the global settings directly, and the redraw that follows
 * rebuilds both preview and prompt from it. Changes therefore last beyond the current text, while
 * texts already kept are copies and do not follow them.
 */
#include "interaction/text_tool.h"

#include "core/drawing_board_attachment.h"
#include "core/key_codes.h"
#include "core/key_sizes.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "elements/composite/stroke_fonts.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

// Only the lowest bit is read, so the result is 0 or 1 whatever the record held: 3 becomes 0.
void ToggleMirror(TextRecord& text) { text.mirror = 1 - (text.mirror & 1); }

}  // namespace

void TextTool::OnKey(int key, int) {
  TextRecord& text = gSettings.elementDefaults.text;
  const double step = gSettings.elementDefaults.adjustStep;
  switch (key) {
    case 0:
      break;
    case kKeyEnter:
      OnClick();
      // OnClick already ends with a redraw, so the one at the end is skipped.
      return;
    case kKeyTab: {
      std::int32_t selected = 0;
      std::int32_t net = 0;
      // Before the first mouse move the record still holds the layer of the
      // settings file, which keeps none: the dialog would show no layer.
      text.layer = CurrentLayer();
      ShowTextPropertiesDialog(currentPoint_, text, selected, net);
      // The layer chosen in the dialog becomes the one texts go to.
      SetCurrentLayer(text.layer, false);
      break;
    }
    case kKeySpace:
      text.rotation += gSettings.elementDefaults.rotationAngle;
      // The tolerance lets a sum just short of a full turn wrap as well: 270 + 90 gives 0, not
      // 360.
      if (text.rotation - 360.0 >= -kTolerance) text.rotation -= 360.0;
      break;
    case '1':
    case '2':
    case '3':
      text.fontKind = key - '0';
      break;
    case 'D':
      text.strokeWidth += step;
      break;
    case 'A':
      text.strokeWidth = ThinnedSize(text.strokeWidth, step);
      break;
    case 'W':
      text.height += step;
      break;
    case 'S':
      text.height = ThinnedSize(text.height, step);
      break;
    case 'X':
      ToggleMirror(text);
      break;
    case 'Y':
      // A half turn together with a mirror flips the text about the other axis, so both must
      // change together. From 200 degrees the sum 380 wraps to 20.
      text.rotation += 180.0;
      if (text.rotation - 360.0 > kTolerance) text.rotation -= 360.0;
      ToggleMirror(text);
      break;
    default:
      // Other keys change nothing, so no redraw is needed.
      return;
  }
  OnMouseMove(0);
}

std::string TextTool::PromptText() const {
  const TextRecord& text = gSettings.elementDefaults.text;
  return "放置字符【宽:" + FormatLengthText(text.strokeWidth) + "；高:" + FormatLengthText(text.height) +
         "；旋转角度:" + FormatPromptAngle(text.rotation) + "】" +
         (text.useTrueType || StrokeFontDrawsWholeText(text.text, text.fontKind) ? "" : kUndrawnCharactersNote);
}

void TextTool::RebuildPreview() {
  preview_.Clear();
  TextRecord& text = gSettings.elementDefaults.text;
  // The layer is written anew at each rebuild, so the preview follows a change of the current
  // layer at the next mouse move.
  text.layer = CurrentLayer();
  preview_.SetUp(currentPoint_, text);
}

int TextTool::PlacedOutline() const { return gSettings.display.textOutline; }

}  // namespace drelk
