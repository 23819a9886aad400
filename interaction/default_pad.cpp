/*
 * Everything here works on the one default pad record in the settings, so a key or a dialog change
 * shows in the next prompt and in the next pad set up. No pad already set up is touched.
 */
#include "interaction/default_pad.h"

#include "core/key_codes.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "elements/primitive/pad_properties.h"
#include "elements/primitive/pad_size_keys.h"
#include "interaction/placing_tool.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;

}  // namespace

std::string DefaultPadPromptText(const std::string& firstWords) {
  const PadRecord& pad = gSettings.elementDefaults.pad;
  return firstWords + "【宽:" + FormatLengthText(pad.mid.xSize) + "；高:" + FormatLengthText(pad.mid.ySize) +
         "；孔径:" + FormatLengthText(pad.holeSize) + "旋转角度:" + FormatPromptAngle(pad.rotation) + "】";
}

int SetUpDefaultPad(Pad& pad, const Point& at) {
  const PadRecord& d = gSettings.elementDefaults.pad;
  PadSetUpOptions options;
  options.rotation = d.rotation;
  options.multiLayer = d.multiLayer;
  options.topX = d.top.xSize;
  options.topY = d.top.ySize;
  options.topShape = d.top.shape;
  options.bottomX = d.bottom.xSize;
  options.bottomY = d.bottom.ySize;
  options.bottomShape = d.bottom.shape;
  options.holeShape = d.holeShape;
  options.slotLength = d.slotLength;
  // Clearing first keeps values of an earlier set-up out of a pad object that is used again.
  pad.Clear();
  return pad.SetUp(at, d.holeSize, d.layer, d.mid.xSize, d.mid.ySize, d.mid.shape, d.name, options);
}

bool ApplyDefaultPadKey(int key) {
  PadRecord& pad = gSettings.elementDefaults.pad;
  const double step = gSettings.elementDefaults.adjustStep;
  switch (key) {
    case kKeySpace:
      // With a step of 90, 270 becomes 360 and stays there; the next press makes 450, which wraps
      // to 90. One subtraction is enough for steps up to 360.
      pad.rotation += gSettings.elementDefaults.rotationAngle;
      // 360 itself stays: only a turn past it wraps.
      if (pad.rotation - 360.0 > kTolerance) pad.rotation -= 360.0;
      return true;
    default:
      // The result is passed on unchanged, so the caller can tell a key that did nothing from one
      // that needs a redraw.
      return ApplyPadSizeKey(pad, key, step);
  }
}

void EditDefaultPad(Point& position, std::int32_t& net) {
  int selected = 0;
  EditPadProperties(position, gSettings.elementDefaults.pad, selected, net);
}

}  // namespace drelk
