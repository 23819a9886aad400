/*
 * Plays a scripted user against the real track property window and checks what it shows and what
 * it leaves in gTrackDialogParams. The fixture fills that global block, a test queues its script,
 * and ShowModal then plays it, so the script has to be queued first. The last test lets a Track
 * run the same window through EditProperties, which covers the way from typed text back to board
 * coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/primitive/track.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

// With the drawing origin at (1000, 2000) the end point shows as 300 and -49.5, which covers a
// negative and a fractional offset. The width has more decimals than its box shows, so a needless
// trip through the text would change it.
class TrackPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    TrackDialogParams& p = gTrackDialogParams;
    p = TrackDialogParams{};
    p.start = {1100.0, 2100.0};
    p.end = {1300.0, 1950.5};
    p.width = 12.34567;
    p.layer = 16;
    p.net = vcc;
    p.selected = 1;
  }
};

TEST_F(TrackPropertiesDialogTest, ShowsTheBlockRelativeToTheDrawingOrigin) {
  std::string caption;
  std::vector<std::string> texts, layers, nets;
  std::int64_t layer = 0, net = 0;
  bool selected = false;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    for (const char* box : {"编辑框线宽", "编辑框起点X", "编辑框起点Y", "编辑框终点X", "编辑框终点Y"})
      texts.push_back(d.Text(box));
    layers = d.ItemTexts("组合框图层");
    nets = d.ItemTexts("组合框网络");
    layer = SelectedData(d, "组合框图层");
    net = SelectedData(d, "组合框网络");
    selected = d.form().IsChecked("选择框选择");
  });
  Dialogs().ShowModal(PropertyDialog::kTrack);
  EXPECT_EQ(caption, "线段");
  EXPECT_EQ(texts, (std::vector<std::string>{"12.3457mil", "100mil", "100mil", "300mil", "-49.5mil"}));
  // The block keeps the texts in box order: width, start X, start Y, end X, end Y.
  EXPECT_EQ(gTrackDialogParams.shownTexts, texts);
  EXPECT_EQ(layers, LayersInUse());
  EXPECT_EQ(layer, 16);
  EXPECT_EQ(nets, (std::vector<std::string>{"No Net", "GND", "VCC"}));
  EXPECT_EQ(net, vcc);
  EXPECT_TRUE(selected);
  EXPECT_EQ(gTrackDialogParams.accepted, 0);  // closed by its frame
}

// A number is parsed only when its text differs from the one shown. Untouched coordinates
// therefore stay absolute (1100), while a typed one is stored relative to the drawing origin: "0"
// gives 0.0, not 1000. Lengths are converted to mil, so 0.254mm becomes 0.254 / 0.0254 = 10.
TEST_F(TrackPropertiesDialogTest, OkParsesOnlyTheChangedTexts) {
  struct Case {
    const char* box;
    const char* typed;
    double width, startX, startY, endX, endY;
  };
  const Case cases[] = {
      {nullptr, nullptr, 12.34567, 1100.0, 2100.0, 1300.0, 1950.5},  // nothing typed: the block's own numbers
      {"编辑框线宽", "12.3457", 12.34567, 1100.0, 2100.0, 1300.0, 1950.5},  // unit appended: the same text
      {"编辑框线宽", "12.3457000", 12.3457, 1100.0, 2100.0, 1300.0, 1950.5},  // another text of the value
      {"编辑框线宽", "0.254mm", 10.0, 1100.0, 2100.0, 1300.0, 1950.5},
      {"编辑框起点X", "0", 12.34567, 0.0, 2100.0, 1300.0, 1950.5},  // relative, as typed
      {"编辑框终点Y", "-50", 12.34567, 1100.0, 2100.0, 1300.0, -50.0},
  };
  for (const Case& c : cases) {
    SetUp();
    user.Queue([&](test::FormDriver& d) {
      if (c.box) d.Type(c.box, c.typed);  // focusing selects the whole text: typing replaces it
      d.Click("按钮确定");
    });
    Dialogs().ShowModal(PropertyDialog::kTrack);
    const TrackDialogParams& p = gTrackDialogParams;
    EXPECT_EQ(p.accepted, 1) << (c.typed ? c.typed : "none");
    EXPECT_DOUBLE_EQ(p.width, c.width) << (c.typed ? c.typed : "none");
    EXPECT_DOUBLE_EQ(p.start.x, c.startX);
    EXPECT_DOUBLE_EQ(p.start.y, c.startY);
    EXPECT_DOUBLE_EQ(p.end.x, c.endX);
    EXPECT_DOUBLE_EQ(p.end.y, c.endY);
    if (c.box) {
      // The edited texts keep what was typed, without the unit appended: "0", not "0mil".
      EXPECT_NE(std::find(p.editedTexts.begin(), p.editedTexts.end(), c.typed), p.editedTexts.end());
    }
  }
}

TEST_F(TrackPropertiesDialogTest, OkTakesNetAndSelectionAndTheLayerIsStoredWhenChosen) {
  int layerWhileOpen = 0;
  user.Queue([&](test::FormDriver& d) {
    d.ChooseItem("组合框图层", ItemWithData(d, "组合框图层", 1));
    // Read inside the script, before OK, to show that choosing a layer writes the block at once.
    layerWhileOpen = gTrackDialogParams.layer;
    d.ChooseItem("组合框网络", 1);
    d.Click("选择框选择");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kTrack);
  EXPECT_EQ(layerWhileOpen, 1);
  EXPECT_EQ(gTrackDialogParams.net, gnd);
  EXPECT_EQ(gTrackDialogParams.selected, 0);
  EXPECT_EQ(gTrackDialogParams.accepted, 1);
}

// Cancel clears the accepted flag, but the close box leaves it alone, so a caller has to clear it
// before showing the dialog. Either way the typed width is not parsed.
TEST_F(TrackPropertiesDialogTest, CancelAndTheCloseBoxLeaveTheBlockUnaccepted) {
  for (const bool cancel : {true, false}) {
    SetUp();
    gTrackDialogParams.accepted = 1;  // Cancel clears it whatever it was
    user.Queue([&](test::FormDriver& d) {
      d.Retype("编辑框线宽", "50");
      if (cancel) {
        d.Click("按钮取消");
      } else {
        d.CloseBox();
      }
    });
    Dialogs().ShowModal(PropertyDialog::kTrack);
    EXPECT_EQ(gTrackDialogParams.accepted, cancel ? 0 : 1);
    EXPECT_DOUBLE_EQ(gTrackDialogParams.width, 12.34567);
  }
}

TEST_F(TrackPropertiesDialogTest, AnEmptyNetTableOffersNoNetAlone) {
  gNetTable.Clear();
  std::vector<std::string> nets;
  user.Queue([&](test::FormDriver& d) {
    nets = d.ItemTexts("组合框网络");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kTrack);
  EXPECT_EQ(nets, std::vector<std::string>{"No Net"});
  // The block still held the id of VCC, which no longer has an item; OK replaces it with 0.
  EXPECT_EQ(gTrackDialogParams.net, 0);
}

// Layer 5 has no item, so SelectedData returns -1. OK must not write that back: the layer changes
// on a choice in the list, not on OK.
TEST_F(TrackPropertiesDialogTest, ALayerNotInUseShowsNoSelectionAndStaysTheTracks) {
  gTrackDialogParams.layer = 5;
  std::int64_t shown = 0;
  user.Queue([&](test::FormDriver& d) {
    shown = SelectedData(d, "组合框图层");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kTrack);
  EXPECT_EQ(shown, -1);
  EXPECT_EQ(gTrackDialogParams.layer, 5);
}

// A real track, edited through its own property edit and the real window.
TEST_F(TrackPropertiesDialogTest, ATracksEditPropertiesTakesWhatTheUserChanged) {
  Track track;
  ASSERT_EQ(track.SetUp({1100.0, 2100.0}, {1300.0, 2100.0}, 10.0, 1), 1);
  user.Queue([&](test::FormDriver& d) {
    d.Retype("编辑框线宽", "25");
    d.Retype("编辑框终点X", "0");
    d.ChooseItem("组合框图层", ItemWithData(d, "组合框图层", 16));
    d.ChooseItem("组合框网络", 1);
    d.Click("按钮确定");
  });
  EXPECT_EQ(track.EditProperties(), 16);
  EXPECT_DOUBLE_EQ(track.GetWidth(), 25.0);
  // The dialog hands on a relative 0, and the edit adds the origin: 0 + 1000. The untouched start
  // X is not shifted again.
  EXPECT_DOUBLE_EQ(track.end.x, 1000.0);  // 0 is the drawing origin
  EXPECT_DOUBLE_EQ(track.start.x, 1100.0);
  EXPECT_EQ(track.GetLayer(), 16);
  EXPECT_EQ(track.GetNetId(), gnd);

  // Cancel after choosing another layer leaves the track where it was.
  user.Queue([&](test::FormDriver& d) {
    d.ChooseItem("组合框图层", ItemWithData(d, "组合框图层", 1));
    d.Retype("编辑框线宽", "99");
    d.Click("按钮取消");
  });
  EXPECT_EQ(track.EditProperties(), -1);
  // The block already held layer 1 when Cancel was pressed, so the track must go by the accepted
  // flag and not by the block's layer.
  EXPECT_EQ(track.GetLayer(), 16);
  EXPECT_DOUBLE_EQ(track.GetWidth(), 25.0);
}

}  // namespace
}  // namespace drelk
