/*
 * Copies the drawing settings between gSettings and the dialog's controls in both directions.
 * FillOptionControls loads the page, and ShowLength remembers the exact text each length box ends
 * up with. CheckLengths and TakeLength compare against that memory, so an untouched box is neither
 * judged nor converted back. ApplyLayerOptions writes straight into gSettings without validating
 * lengths or undoing anything, so CheckLengths has to pass first.
 */
#include <cmath>
#include <string>

#include "core/length_input.h"
#include "core/length_text.h"
#include "core/settings_record.h"
#include "platform/number_text.h"
#include "ui/layer_options_dialog.h"

// The option page: the drawing settings shown and, on OK, taken back.
namespace drelk {

// Column 0 is the plain display, column 1 the outline and column 2 hidden; both directions index
// the radios this way.
extern const std::array<std::array<const char*, 3>, 6> kDisplayRadios;

namespace {

// The pointers lead into gSettings itself, so a write through them changes the live setting at
// once.
struct DisplayFlags {
  std::int32_t* hidden;
  std::int32_t* outline;
};

// In the order of kDisplayRadios: tracks, arcs, fills, pads, vias, texts.
std::array<DisplayFlags, 6> DisplayFlagsOfKinds() {
  DisplaySettings& d = gSettings.display;
  return {{{&d.trackHidden, &d.trackOutline},
           {&d.arcHidden, &d.arcOutline},
           {&d.fillHidden, &d.fillOutline},
           {&d.padHidden, &d.padOutline},
           {&d.viaHidden, &d.viaOutline},
           {&d.textHidden, &d.textOutline}}};
}

// Halves round away from zero: with 3 decimals, 45.0006 becomes 45.001 and 45.0004 becomes 45.
double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A typed length replaces the stored one only when it differs at the shown
// precision of mil, so typing the shown text again keeps the stored value.
bool LengthValueChanged(double stored, double typed) {
  return std::fabs(RoundTo(stored, 4) - RoundTo(typed, 4)) > 1e-7;
}

// The length boxes of the option page, what each holds and whether it is
// taken at OK. The steps, the snap distance and the grid need a size; a
// threshold of 0 warns of nothing.
struct OptionLength {
  const char* box;
  LengthKind kind;
  const char* onlyWhenChecked;    // nullptr: no condition
  const char* onlyWhenUnchecked;  // nullptr: no condition
};
// The conditions mirror the branches in ApplyLayerOptions that skip a box; change both together,
// or an ignored box could block OK or an unchecked one be taken. The order decides which bad box
// is reported first.
constexpr OptionLength kOptionLengths[] = {
    {"组合框光标步长", LengthKind::kSize, nullptr, nullptr},
    {"组合框微调", LengthKind::kSize, nullptr, nullptr},
    {"组合框捕捉", LengthKind::kSize, "选择框捕捉", nullptr},
    {"组合框格子", LengthKind::kSize, nullptr, "单选框格子隐藏"},
    {"组合框孔径清零", LengthKind::kSizeOrNone, nullptr, nullptr},
    {"组合框过孔径提醒值", LengthKind::kSizeOrNone, nullptr, nullptr},
};

}  // namespace

void LayerOptionsDialog::ShowLength(const char* box, double value) {
  // The text is read back from the control, so later comparisons use the form the control itself
  // returns.
  form_.SetText(box, FormatLengthText(value, 4));
  shownLengths_[box] = form_.Text(box);
}

double LayerOptionsDialog::TakeLength(double stored, const char* box, LengthRule rule) const {
  const std::string text = form_.Text(box);
  // In millimetres the shown text is rounded: taken back it would move the
  // stored mil value although nobody touched it.
  const auto shown = shownLengths_.find(box);
  if (shown != shownLengths_.end() && shown->second == text) return stored;
  const double typed = ParseLengthText(text);
  // The rules differ in what they do with small input. Typing 0 over a stored 5 gives 0 under
  // kExact and kRounded but 0.001 under kAtLeastSmallest, which also lifts negative values. kExact
  // skips the comparison at 4 decimals, so even a tiny edit is stored.
  if (rule == LengthRule::kExact) return typed;
  if (!LengthValueChanged(stored, typed)) return stored;
  return rule == LengthRule::kAtLeastSmallest && typed <= 1e-7 ? 0.001 : typed;
}

// Stops at the first box that cannot be read, leaving it focused with its text selected for
// retyping. No setting is changed here: mil is discarded and TakeLength parses the text again.
bool LayerOptionsDialog::CheckLengths() {
  for (const OptionLength& length : kOptionLengths) {
    if (length.onlyWhenChecked != nullptr && !form_.IsChecked(length.onlyWhenChecked)) continue;
    if (length.onlyWhenUnchecked != nullptr && form_.IsChecked(length.onlyWhenUnchecked)) continue;
    const std::string text = form_.Text(length.box);
    const auto shown = shownLengths_.find(length.box);
    if (shown != shownLengths_.end() && shown->second == text) continue;
    double mil = 0.0;
    if (ReadLengthInput(text, length.kind, mil)) continue;
    form_.SetCurrentTab("选择夹1", 1);
    ShowBadNumberMessage();
    form_.FocusControl(length.box);
    form_.SelectAllText(length.box);
    return false;
  }
  return true;
}

void LayerOptionsDialog::FillOptionControls() {
  Form& f = form_;
  const SettingsRecord& s = gSettings;
  ShowLength("组合框光标步长", s.cursor.step);
  f.SetChecked("选择框捕捉", s.snap.enabled != 0);
  f.SetEnabled("组合框捕捉", s.snap.enabled != 0);
  ShowLength("组合框捕捉", s.snap.distance);
  ShowLength("组合框微调", s.elementDefaults.adjustStep);
  f.SetChecked("选择框屏中缩放", s.zoomAtScreenCentre != 0);
  if (s.grid.shown != 0) {
    f.SetChecked(s.grid.type == 1 ? "单选框格子线型" : "单选框格子点型", true);
  } else {
    f.SetChecked("单选框格子隐藏", true);
    f.SetEnabled("组合框格子", false);
  }
  ShowLength("组合框格子", s.grid.size);
  f.SetText("组合框旋转", FormatDouble13(s.elementDefaults.rotationAngle));
  f.SelectItem("组合框光标样式", s.cursor.style);
  f.SetChecked("选择框单层显示", s.display.singleLayer != 0);
  const std::array<DisplayFlags, 6> kinds = DisplayFlagsOfKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Hidden wins over outline: with both flags set the choice is 2, with outline alone 1, with
    // neither 0.
    const int choice = *kinds[i].hidden != 0 ? 2 : *kinds[i].outline != 0 ? 1 : 0;
    f.SetChecked(kDisplayRadios[i][static_cast<std::size_t>(choice)], true);
  }
  f.SetChecked("选择框孔径清零", s.elementDefaults.zeroSmallHoles != 0);
  ShowLength("组合框孔径清零", s.elementDefaults.zeroHoleThreshold);
  f.SetChecked("选择框过孔孔径提醒", s.elementDefaults.warnSmallViaHoles != 0);
  ShowLength("组合框过孔径提醒值", s.elementDefaults.viaHoleWarnThreshold);
  f.SetChecked("选择框透明显示", s.transparentDisplay != 0);
  f.SetText("组合框透明度", std::to_string(s.transparency));
  f.SetChecked("选择框锁定轴", s.cursor.axisLock != 0);
  f.SetChecked("选择框自添网络", s.autoAddNet != 0);
}

void LayerOptionsDialog::ApplyLayerOptions() {
  Form& f = form_;
  SettingsRecord& s = gSettings;
  s.cursor.step = TakeLength(s.cursor.step, "组合框光标步长", LengthRule::kAtLeastSmallest);
  s.elementDefaults.adjustStep = TakeLength(s.elementDefaults.adjustStep, "组合框微调", LengthRule::kAtLeastSmallest);
  // While snapping is off, the box's text is ignored and the earlier distance is kept.
  if (f.IsChecked("选择框捕捉")) {
    s.snap.distance = TakeLength(s.snap.distance, "组合框捕捉", LengthRule::kAtLeastSmallest);
    s.snap.enabled = 1;
  } else {
    s.snap.enabled = 0;
  }
  if (f.IsChecked("单选框格子隐藏")) {
    s.grid.shown = 0;
  } else {
    s.grid.shown = 1;
    // Any type other than 1 was shown as the dot radio, so it comes back as 0.
    s.grid.type = f.IsChecked("单选框格子点型") ? 0 : 1;
    const double size = TakeLength(s.grid.size, "组合框格子", LengthRule::kRounded);
    // An untouched or equal size comes back as the stored value itself, so the narrowing to float
    // happens only for a real change.
    if (size != s.grid.size) s.grid.size = static_cast<float>(size);
  }
  const int style = f.SelectedItem("组合框光标样式");
  // A selection outside 0 to 2 keeps the current style.
  if (style >= 0 && style <= 2) s.cursor.style = style;
  const double angle = ParseLeadingNumber(f.Text("组合框旋转"));
  // Angles count as changed only at 3 decimals: 45.0004 typed over 45 keeps 45, while 45.0006
  // stores 45.001.
  if (std::fabs(RoundTo(s.elementDefaults.rotationAngle, 3) - RoundTo(angle, 3)) > 1e-7)
    s.elementDefaults.rotationAngle = RoundTo(angle, 3);
  s.display.singleLayer = f.IsChecked("选择框单层显示") ? 1 : 0;
  const std::array<DisplayFlags, 6> kinds = DisplayFlagsOfKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Hiding a kind leaves its outline flag as it was; either other choice rewrites both flags.
    if (f.IsChecked(kDisplayRadios[i][2])) {
      *kinds[i].hidden = 1;
    } else {
      *kinds[i].hidden = 0;
      *kinds[i].outline = f.IsChecked(kDisplayRadios[i][0]) ? 0 : 1;
    }
  }
  s.elementDefaults.zeroSmallHoles = f.IsChecked("选择框孔径清零") ? 1 : 0;
  // Both thresholds are taken even when their check box is off, unlike the snap distance.
  s.elementDefaults.zeroHoleThreshold = TakeLength(s.elementDefaults.zeroHoleThreshold, "组合框孔径清零", LengthRule::kExact);
  s.elementDefaults.warnSmallViaHoles = f.IsChecked("选择框过孔孔径提醒") ? 1 : 0;
  s.elementDefaults.viaHoleWarnThreshold = TakeLength(s.elementDefaults.viaHoleWarnThreshold, "组合框过孔径提醒值", LengthRule::kExact);
  s.transparentDisplay = f.IsChecked("选择框透明显示") ? 1 : 0;
  s.transparency = ParseLeadingInteger(f.Text("组合框透明度"));
  // Only 1 to 255 is kept; 0 or 256 becomes 255, and the box is rewritten to match the setting.
  if (s.transparency <= 0 || s.transparency >= 256) {
    s.transparency = 255;
    f.SetText("组合框透明度", "255");
  }
  s.zoomAtScreenCentre = f.IsChecked("选择框屏中缩放") ? 1 : 0;
  s.cursor.axisLock = f.IsChecked("选择框锁定轴") ? 1 : 0;
  s.autoAddNet = f.IsChecked("选择框自添网络") ? 1 : 0;
}

}  // namespace drelk
