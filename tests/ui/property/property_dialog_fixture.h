#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/property_dialog_params.h"
#include "core/property_dialogs.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "platform/scripted_questions.h"
#include "tests/support/scripted_forms.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::test {

// The flag each element clears before it shows its dialog and the dialog
// sets when its OK takes the values over.
inline std::int32_t& AcceptedFlag(PropertyDialog which) {
  switch (which) {
    case PropertyDialog::kTrack: return gTrackDialogParams.accepted;
    case PropertyDialog::kArc: return gArcDialogParams.accepted;
    case PropertyDialog::kText: return gTextDialogParams.accepted;
    case PropertyDialog::kVia: return gViaDialogParams.accepted;
    case PropertyDialog::kPad: return gPadDialogParams.accepted;
    case PropertyDialog::kComponent: return gComponentDialogParams.accepted;
    case PropertyDialog::kCopperPour: break;
  }
  return gCopperPourDialogParams.accepted;
}

using testing_support::FormDriver;
using testing_support::ScriptedForms;

// The real property dialogs behind their seam, played by a scripted user:
// unit mil, the layers of a fresh start, nets GND and VCC, and the drawing
// origin at (1000, 2000).
class PropertyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings_ = gSettings;
    savedOrigin_ = gDrawingOrigin;
    gSettings = SettingsRecord{};
    gSettings.unit = "mil";
    gLayerTable = MakeZeroedLayerTable();
    InitLayerTable();
    gLayerCount = kBoardLayerCount;
    gBoard = BoardDocument();
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    gNetTable.AddNet("VCC");
    gnd = gNetTable.FindIdByName("GND");
    vcc = gNetTable.FindIdByName("VCC");
    gDrawingOrigin = {1000.0, 2000.0};
    previous_ = InstallPropertyDialogs(&windows_);
  }
  void TearDown() override {
    InstallPropertyDialogs(previous_);
    gBoard = BoardDocument();
    gNetTable.Clear();
    gSettings = savedSettings_;
    gDrawingOrigin = savedOrigin_;
  }

  // Shows the dialog through the seam; the script plays the user.
  void Open(PropertyDialog which, ScriptedForms::Script script) {
    user.Queue(std::move(script));
    Dialogs().ShowModal(which);
  }

  // The layers in use after set-up, in ascending order.
  static std::vector<std::string> LayersInUse(int last = kBoardLayerCount) {
    std::vector<std::string> names;
    for (int n = 1; n <= last; ++n) {
      if (IsLayerEnabled(n, 0)) names.push_back(LayerName(n));
    }
    return names;
  }
  static std::int64_t SelectedData(FormDriver& driver, const std::string& combo) {
    const int item = driver.form().SelectedItem(combo);
    return item == kNoItem ? -1 : driver.form().ItemData(combo, item);
  }
  // The position of the item with that data; kNoItem when none.
  static int ItemWithData(FormDriver& driver, const std::string& combo, std::int64_t data) {
    for (int i = 0; i < driver.form().ItemCount(combo); ++i) {
      if (driver.form().ItemData(combo, i) == data) return i;
    }
    return kNoItem;
  }

  ScriptedForms user;
  ScriptedQuestions questions;
  std::int32_t gnd = 0;
  std::int32_t vcc = 0;

 private:
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;
  SettingsRecord savedSettings_;
  Point savedOrigin_;
};

}  // namespace drelk::test
