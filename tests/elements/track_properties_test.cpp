#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/length_text_changed.h"
#include "core/net_table.h"
#include "core/property_dialog_params.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "tests/support/scripted_dialogs.h"

namespace drelk {
namespace {

using testing_support::ScriptedDialogs;

// What the user does in the track dialog: texts typed over the shown ones
// (width, start X, start Y, end X, end Y), the layer, net and selection
// chosen, and OK or Cancel.
struct UserEdits {
  std::array<std::optional<std::string>, 5> typed;
  std::optional<int> layer;
  std::optional<int> net;
  std::optional<int> selected;
  bool ok = true;
};

// Plays the dialog as it behaves: shows the block's values (coordinates
// relative to the drawing origin), and on OK stores the edited texts, parses
// the changed ones into the block and sets the accepted flag.
void PlayTrackDialog(const UserEdits& user) {
  TrackDialogParams& p = gTrackDialogParams;
  const Point s = OffsetFromDrawingOrigin(p.start);
  const Point e = OffsetFromDrawingOrigin(p.end);
  p.shownTexts = {FormatLengthText(p.width), FormatLengthText(s.x), FormatLengthText(s.y),
                  FormatLengthText(e.x), FormatLengthText(e.y)};
  if (user.layer) p.layer = *user.layer;  // the layer combo writes at once
  if (!user.ok) {
    p.accepted = 0;
    return;
  }
  double* targets[5] = {&p.width, &p.start.x, &p.start.y, &p.end.x, &p.end.y};
  for (std::size_t i = 0; i < 5; ++i) {
    p.editedTexts[i] = user.typed[i].value_or(p.shownTexts[i]);
    std::string probe = p.editedTexts[i];
    if (LengthTextChanged(p.shownTexts[i], probe)) *targets[i] = ParseLengthText(p.editedTexts[i]);
  }
  if (user.net) p.net = *user.net;
  if (user.selected) p.selected = *user.selected;
  p.accepted = 1;
}

class TrackPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSettings = gSettings;
    savedOrigin = gDrawingOrigin;
    gSettings = SettingsRecord{};
    gSettings.unit = "mil";
    InitLayerTable();
    gNetTable.Clear();
    gNetTable.AddNet("GND");
    netId = gNetTable.FindIdByName("GND");
    gDrawingOrigin = {1000, 2000};
    ASSERT_EQ(track.SetUp({1100, 2100}, {1300, 2100}, 10, 1), 1);
  }
  void TearDown() override {
    gSettings = savedSettings;
    gDrawingOrigin = savedOrigin;
    gNetTable.Clear();
  }
  int Edit(const UserEdits& user) {
    ScriptedDialogs dialogs([&user](PropertyDialog which) {
      EXPECT_EQ(which, PropertyDialog::kTrack);
      PlayTrackDialog(user);
    });
    const int result = track.EditProperties();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(gTrackDialogParams.accepted, 0);
    return result;
  }
  void ExpectUntouched() {
    EXPECT_EQ(track.start.x, 1100);
    EXPECT_EQ(track.start.y, 2100);
    EXPECT_EQ(track.end.x, 1300);
    EXPECT_EQ(track.end.y, 2100);
    EXPECT_EQ(track.GetWidth(), 10);
    EXPECT_EQ(track.GetLayer(), 1);
    EXPECT_EQ(track.GetNetId(), 0);
    EXPECT_EQ(track.IsSelected(), 0);
  }
  Track track;
  int netId = 0;
  SettingsRecord savedSettings;
  Point savedOrigin;
};

TEST_F(TrackPropertiesTest, OnlyEditedTextsAreTaken) {
  struct Case {
    const char* name;
    int index;
    const char* typed;
    int result;
    double width, startX, startY, endX;
  };
  const Case cases[] = {
      {"nothing", -1, nullptr, -1, 10, 1100, 2100, 1300},
      {"unit added", 0, "10", -1, 10, 1100, 2100, 1300},  // "10" is "10mil"
      {"other form", 0, "10.0", 0, 10, 1100, 2100, 1300},  // a change, same value
      {"width", 0, "25mil", 0, 25, 1100, 2100, 1300},
      {"width in mm", 0, "0.254mm", 0, 10, 1100, 2100, 1300},
      {"width zero", 0, "0", 0, 0, 1100, 2100, 1300},  // no floor
      {"start x", 1, "150", 0, 10, 1150, 2100, 1300},  // relative to the origin
      {"start y", 2, "-50", 0, 10, 1100, 1950, 1300},
      {"end x", 3, "0", 0, 10, 1100, 2100, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    track.Clear();
    ASSERT_EQ(track.SetUp({1100, 2100}, {1300, 2100}, 10, 1), 1);
    UserEdits user;
    if (c.index >= 0) user.typed[static_cast<std::size_t>(c.index)] = c.typed;
    EXPECT_EQ(Edit(user), c.result);
    EXPECT_NEAR(track.GetWidth(), c.width, 1e-9);
    EXPECT_NEAR(track.start.x, c.startX, 1e-9);
    EXPECT_NEAR(track.start.y, c.startY, 1e-9);
    EXPECT_NEAR(track.end.x, c.endX, 1e-9);
    EXPECT_EQ(track.end.y, 2100);
    // Bounds and line follow the new values.
    EXPECT_NEAR(track.bounds.min.x, std::min(c.startX, c.endX) - c.width / 2, 1e-9);
    EXPECT_NEAR(track.GetLineCoefficients().b, -(c.endX - c.startX), 1e-9);
  }
}

TEST_F(TrackPropertiesTest, CancelChangesNothing) {
  UserEdits user;
  user.typed = {"50", "0", "0", "0", "0"};
  user.layer = 16;
  user.net = netId;
  user.selected = 1;
  user.ok = false;
  EXPECT_EQ(Edit(user), -1);
  ExpectUntouched();
}

TEST_F(TrackPropertiesTest, LayerChangeReturnsTheNewLayer) {
  UserEdits user;
  user.layer = 16;
  EXPECT_EQ(Edit(user), 16);
  EXPECT_EQ(track.GetLayer(), 16);
  EXPECT_EQ(track.start.x, 1100);
  EXPECT_EQ(track.end.x, 1300);
  EXPECT_EQ(track.GetWidth(), 10);
}

TEST_F(TrackPropertiesTest, SelectionAndNet) {
  UserEdits select;
  select.selected = 1;
  EXPECT_EQ(Edit(select), 0);
  EXPECT_EQ(track.IsSelected(), 1);

  UserEdits net;
  net.net = netId;
  EXPECT_EQ(Edit(net), 0);
  EXPECT_EQ(track.GetNetId(), netId);
  EXPECT_EQ(track.GetNetName(), "GND");
  EXPECT_EQ(track.IsSelected(), 1);  // kept: the dialog hands back what it was given

  // A track off the copper layers takes no net, though the dialog reports the change.
  track.Clear();
  ASSERT_EQ(track.SetUp({0, 0}, {10, 0}, 1, 17), 1);
  EXPECT_EQ(Edit(net), 0);
  EXPECT_EQ(track.GetNetId(), 0);
}

TEST_F(TrackPropertiesTest, BlockCarriesTheTrackAndFreshTexts) {
  track.SetSelected(1, 1);
  gTrackDialogParams.editedTexts = {"stale", "stale", "stale", "stale", "stale"};
  gTrackDialogParams.accepted = 1;  // left over: must not count
  bool checked = false;
  ScriptedDialogs dialogs([&checked](PropertyDialog) {
    const TrackDialogParams& p = gTrackDialogParams;
    EXPECT_EQ(p.start.x, 1100);
    EXPECT_EQ(p.end.x, 1300);
    EXPECT_EQ(p.layer, 1);
    EXPECT_EQ(p.width, 10);
    EXPECT_EQ(p.selected, 1);
    EXPECT_EQ(p.net, 0);
    EXPECT_EQ(p.accepted, 0);
    ASSERT_EQ(p.editedTexts.size(), 5u);
    ASSERT_EQ(p.shownTexts.size(), 5u);
    for (const std::string& text : p.editedTexts) EXPECT_EQ(text, "");
    checked = true;
  });
  EXPECT_EQ(track.EditProperties(), -1);
  EXPECT_TRUE(checked);
  EXPECT_EQ(track.IsSelected(), 1);
}

}  // namespace
}  // namespace drelk
