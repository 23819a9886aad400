#include <cmath>
#include <string>

#include "core/length_text.h"
#include "core/settings_record.h"
#include "platform/number_text.h"
#include "ui/layer_options_dialog.h"

// The option page: the drawing settings shown and, on OK, taken back.
namespace drelk {

extern const std::array<std::array<const char*, 3>, 6> kDisplayRadios;

namespace {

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

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// A shown length replaces the stored one only when it differs at the shown
// precision, so OK on an untouched box never rounds the stored value.
bool LengthTextChanged(double stored, double typed) {
  return std::fabs(RoundTo(stored, 4) - RoundTo(typed, 4)) > 1e-7;
}

double TakeLength(double stored, const std::string& text) {
  const double typed = ParseLengthText(text);
  if (!LengthTextChanged(stored, typed)) return stored;
  return typed > 1e-7 ? typed : 0.001;
}

}  // namespace

void LayerOptionsDialog::FillOptionControls() {
  Form& f = form_;
  const SettingsRecord& s = gSettings;
  f.SetText("组合框光标步长", FormatLengthText(s.cursor.step, 4));
  f.SetChecked("选择框捕捉", s.snap.enabled != 0);
  f.SetEnabled("组合框捕捉", s.snap.enabled != 0);
  f.SetText("组合框捕捉", FormatLengthText(s.snap.distance, 4));
  f.SetText("组合框微调", FormatLengthText(s.elementDefaults.adjustStep, 4));
  f.SetChecked("选择框屏中缩放", s.zoomAtScreenCentre != 0);
  if (s.grid.shown != 0) {
    f.SetChecked(s.grid.type == 1 ? "单选框格子线型" : "单选框格子点型", true);
  } else {
    f.SetChecked("单选框格子隐藏", true);
    f.SetEnabled("组合框格子", false);
  }
  f.SetText("组合框格子", FormatLengthText(s.grid.size, 4));
  f.SetText("组合框旋转", FormatDouble13(s.elementDefaults.rotationAngle));
  f.SelectItem("组合框光标样式", s.cursor.style);
  f.SetChecked("选择框单层显示", s.display.singleLayer != 0);
  const std::array<DisplayFlags, 6> kinds = DisplayFlagsOfKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const int choice = *kinds[i].hidden != 0 ? 2 : *kinds[i].outline != 0 ? 1 : 0;
    f.SetChecked(kDisplayRadios[i][static_cast<std::size_t>(choice)], true);
  }
  f.SetChecked("选择框孔径清零", s.elementDefaults.zeroSmallHoles != 0);
  f.SetText("组合框孔径清零", FormatLengthText(s.elementDefaults.zeroHoleThreshold, 4));
  f.SetChecked("选择框过孔孔径提醒", s.elementDefaults.warnSmallViaHoles != 0);
  f.SetText("组合框过孔径提醒值", FormatLengthText(s.elementDefaults.viaHoleWarnThreshold, 4));
  f.SetChecked("选择框透明显示", s.transparentDisplay != 0);
  f.SetText("组合框透明度", std::to_string(s.transparency));
  f.SetChecked("选择框锁定轴", s.cursor.axisLock != 0);
  f.SetChecked("选择框自添网络", s.autoAddNet != 0);
}

void LayerOptionsDialog::ApplyLayerOptions() {
  Form& f = form_;
  SettingsRecord& s = gSettings;
  s.cursor.step = TakeLength(s.cursor.step, f.Text("组合框光标步长"));
  s.elementDefaults.adjustStep = TakeLength(s.elementDefaults.adjustStep, f.Text("组合框微调"));
  if (f.IsChecked("选择框捕捉")) {
    s.snap.distance = TakeLength(s.snap.distance, f.Text("组合框捕捉"));
    s.snap.enabled = 1;
  } else {
    s.snap.enabled = 0;
  }
  if (f.IsChecked("单选框格子隐藏")) {
    s.grid.shown = 0;
  } else {
    s.grid.shown = 1;
    s.grid.type = f.IsChecked("单选框格子点型") ? 0 : 1;
    const double typed = ParseLengthText(f.Text("组合框格子"));
    if (LengthTextChanged(s.grid.size, typed)) s.grid.size = static_cast<float>(typed);
  }
  const int style = f.SelectedItem("组合框光标样式");
  if (style >= 0 && style <= 2) s.cursor.style = style;
  const double angle = ParseLeadingNumber(f.Text("组合框旋转"));
  if (std::fabs(RoundTo(s.elementDefaults.rotationAngle, 3) - RoundTo(angle, 3)) > 1e-7)
    s.elementDefaults.rotationAngle = RoundTo(angle, 3);
  s.display.singleLayer = f.IsChecked("选择框单层显示") ? 1 : 0;
  const std::array<DisplayFlags, 6> kinds = DisplayFlagsOfKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (f.IsChecked(kDisplayRadios[i][2])) {
      *kinds[i].hidden = 1;
    } else {
      *kinds[i].hidden = 0;
      *kinds[i].outline = f.IsChecked(kDisplayRadios[i][0]) ? 0 : 1;
    }
  }
  s.elementDefaults.zeroSmallHoles = f.IsChecked("选择框孔径清零") ? 1 : 0;
  s.elementDefaults.zeroHoleThreshold = ParseLengthText(f.Text("组合框孔径清零"));
  s.elementDefaults.warnSmallViaHoles = f.IsChecked("选择框过孔孔径提醒") ? 1 : 0;
  s.elementDefaults.viaHoleWarnThreshold = ParseLengthText(f.Text("组合框过孔径提醒值"));
  s.transparentDisplay = f.IsChecked("选择框透明显示") ? 1 : 0;
  s.transparency = ParseLeadingInteger(f.Text("组合框透明度"));
  if (s.transparency <= 0 || s.transparency >= 256) {
    s.transparency = 255;
    f.SetText("组合框透明度", "255");
  }
  s.zoomAtScreenCentre = f.IsChecked("选择框屏中缩放") ? 1 : 0;
  s.cursor.axisLock = f.IsChecked("选择框锁定轴") ? 1 : 0;
  s.autoAddNet = f.IsChecked("选择框自添网络") ? 1 : 0;
}

}  // namespace drelk
