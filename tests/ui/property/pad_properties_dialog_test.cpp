#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/primitive/pad.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

constexpr const char* kPerLayerControls[] = {"编辑框顶层宽", "编辑框顶层高", "组合框顶层形状",
                                             "编辑框多层宽", "编辑框多层高", "组合框多层形状",
                                             "编辑框底层宽", "编辑框底层高", "组合框底层形状"};

class PadPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  // A pad at (1500, 2500): 60 x 40 rectangle, slot 30 x 12, pin "7"; per layer a
  // 100 x 90 round top and an 80 x 70 octagon bottom.
  static Pad Make(int layer = 1, int multiLayer = 0, const std::string& shape = "2") {
    PadSetUpOptions options;
    options.multiLayer = multiLayer;
    options.rotation = 33.33333;
    options.holeShape = 1;  // a slot keeps its own length
    options.slotLength = 12.0;
    if (multiLayer) {
      options.topX = 100;
      options.topY = 90;
      options.topShape = "1";
      options.bottomX = 80;
      options.bottomY = 70;
      options.bottomShape = "3";
    }
    Pad pad;
    EXPECT_EQ(pad.SetUp({1500, 2500}, 30, layer, 60, 40, shape, "7", options), 1);
    return pad;
  }
  static std::vector<bool> PerLayerEnabled(test::FormDriver& d) {
    std::vector<bool> enabled;
    for (const char* name : kPerLayerControls) enabled.push_back(d.form().IsEnabled(name));
    return enabled;
  }
};

TEST_F(PadPropertiesDialogTest, ASimplePadOffersOneSizeForAllLayers) {
  Pad pad = Make();
  std::string caption, shape, holeShape, rotation;
  std::vector<bool> perLayer;
  bool widthEnabled = false, shapeEnabled = false;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    perLayer = PerLayerEnabled(d);
    widthEnabled = d.form().IsEnabled("编辑框宽") && d.form().IsEnabled("编辑框高");
    shapeEnabled = d.form().IsEnabled("组合框形状");
    shape = d.Text("组合框形状");
    holeShape = d.Text("组合框孔外形");
    rotation = d.Text("编辑框角度");
    d.Retype("编辑框宽", "75");
    d.ChooseItem("组合框形状", 2);
    d.Click("按钮确定");
  });
  EXPECT_EQ(pad.EditProperties(), 0);
  EXPECT_EQ(caption, "焊盘属性");
  EXPECT_EQ(perLayer, std::vector<bool>(9, false));
  EXPECT_TRUE(widthEnabled);
  EXPECT_TRUE(shapeEnabled);
  EXPECT_EQ(shape, "四边形");
  EXPECT_EQ(holeShape, "槽孔");
  EXPECT_EQ(rotation, "33.333");
  const PadRecord r = pad.GetPadRecord();
  for (const PadLayerShape& entry : {r.top, r.mid, r.bottom}) {
    EXPECT_DOUBLE_EQ(entry.xSize, 75.0);
    EXPECT_DOUBLE_EQ(entry.ySize, 40.0);
    EXPECT_EQ(entry.shape, "3");
  }
  // OK takes the rotation back from its 3-decimal text.
  EXPECT_DOUBLE_EQ(r.rotation, 33.333);
  EXPECT_DOUBLE_EQ(r.slotLength, 12.0);
}

TEST_F(PadPropertiesDialogTest, OkAtOnceChangesNoLength) {
  Pad pad = Make(34, 1);
  user.Queue([](test::FormDriver& d) { d.Click("按钮确定"); });
  pad.EditProperties();
  EXPECT_EQ(gPadDialogParams.editedTexts, gPadDialogParams.shownTexts);
  const PadRecord r = pad.GetPadRecord();
  EXPECT_DOUBLE_EQ(r.top.xSize, 100.0);
  EXPECT_DOUBLE_EQ(r.bottom.ySize, 70.0);
  EXPECT_DOUBLE_EQ(r.mid.xSize, 60.0);
  EXPECT_DOUBLE_EQ(r.holeSize, 30.0);
  EXPECT_DOUBLE_EQ(r.slotLength, 12.0);
  EXPECT_DOUBLE_EQ(pad.position.x, 1500.0);
}

TEST_F(PadPropertiesDialogTest, APerLayerPadShowsAndEditsEachLayer) {
  Pad pad = Make(34, 1);
  std::vector<bool> perLayer;
  std::string midWidth, plainWidth, topShape, bottomShape;
  bool plainEnabled = true;
  user.Queue([&](test::FormDriver& d) {
    d.ClickTab("选择夹1", 1);
    perLayer = PerLayerEnabled(d);
    plainEnabled = d.form().IsEnabled("编辑框宽");
    midWidth = d.Text("编辑框多层宽");
    plainWidth = d.Text("编辑框宽");
    topShape = d.Text("组合框顶层形状");
    bottomShape = d.Text("组合框底层形状");
    d.Retype("编辑框底层高", "55");
    d.ChooseItem("组合框顶层形状", 2);
    d.Click("按钮确定");
  });
  EXPECT_EQ(pad.EditProperties(), 0);
  EXPECT_EQ(perLayer, std::vector<bool>(9, true));
  EXPECT_FALSE(plainEnabled);
  EXPECT_EQ(midWidth, "60mil");
  EXPECT_EQ(midWidth, plainWidth);
  EXPECT_EQ(topShape, "圆形");
  EXPECT_EQ(bottomShape, "八角形");
  const PadRecord r = pad.GetPadRecord();
  EXPECT_DOUBLE_EQ(r.bottom.ySize, 55.0);
  EXPECT_DOUBLE_EQ(r.bottom.xSize, 80.0);
  EXPECT_DOUBLE_EQ(r.top.xSize, 100.0);
  EXPECT_DOUBLE_EQ(r.top.ySize, 90.0);
  EXPECT_DOUBLE_EQ(r.mid.ySize, 40.0);
  EXPECT_EQ(r.top.shape, "3");
  EXPECT_EQ(r.mid.shape, "2");
}

TEST_F(PadPropertiesDialogTest, ARoundedRectangleShowsNoShapeAndKeepsItsCode) {
  Pad pad = Make(1, 0, "4");
  int shown = 0;
  user.Queue([&](test::FormDriver& d) {
    shown = d.form().SelectedItem("组合框形状");
    d.Retype("编辑框编号", "A1");
    d.Click("按钮确定");
  });
  pad.EditProperties();
  EXPECT_EQ(shown, kNoItem);
  EXPECT_EQ(pad.GetPadRecord().mid.shape, "4");
  EXPECT_EQ(pad.GetPadRecord().name, "A1");
}

TEST_F(PadPropertiesDialogTest, PerLayerModeIsKeptOnlyOnTheMultiLayer) {
  // Ticked on a pad of layer 1: the controls open, the record stays single.
  Pad top = Make(1, 0);
  std::vector<bool> perLayer;
  user.Queue([&](test::FormDriver& d) {
    d.Click("选择框分层");
    perLayer = PerLayerEnabled(d);
    d.Click("按钮确定");
  });
  top.EditProperties();
  EXPECT_EQ(perLayer, std::vector<bool>(9, true));
  EXPECT_EQ(top.GetPadRecord().multiLayer, 0);
}

// Switching per-layer mode on leaves the top and bottom texts unstored; they
// would read as sizes of 0. The sizes shown in their boxes are kept instead.
TEST_F(PadPropertiesDialogTest, SwitchingPerLayerModeOnKeepsTheTopAndBottomSizes) {
  Pad pad = Make(34, 0);
  user.Queue([](test::FormDriver& d) {
    d.Click("选择框分层");
    d.Click("按钮确定");
  });
  pad.EditProperties();
  const PadRecord r = pad.GetPadRecord();
  EXPECT_EQ(r.multiLayer, 1);
  EXPECT_DOUBLE_EQ(r.top.xSize, 60.0);
  EXPECT_DOUBLE_EQ(r.top.ySize, 40.0);
  EXPECT_DOUBLE_EQ(r.bottom.xSize, 60.0);
  EXPECT_DOUBLE_EQ(r.bottom.ySize, 40.0);

  // A size typed after switching on is taken.
  Pad typed = Make(34, 0);
  user.Queue([](test::FormDriver& d) {
    d.Click("选择框分层");
    d.Retype("编辑框顶层宽", "120");
    d.Click("按钮确定");
  });
  typed.EditProperties();
  EXPECT_DOUBLE_EQ(typed.GetPadRecord().top.xSize, 120.0);
  EXPECT_DOUBLE_EQ(typed.GetPadRecord().bottom.xSize, 60.0);
}

TEST_F(PadPropertiesDialogTest, CancelLeavesThePadAsItWas) {
  Pad pad = Make();
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框编号", "99");
    d.ChooseItem("组合框图层", ItemWithData(d, "组合框图层", 16));
    d.Click("按钮取消");
  });
  EXPECT_EQ(pad.EditProperties(), -1);
  EXPECT_EQ(gPadDialogParams.accepted, 0);
  EXPECT_EQ(pad.GetPadRecord().name, "7");
  EXPECT_EQ(pad.GetLayer(), 1);
}

// OK refuses, at the box typed, what would leave the hole (its size across
// the pad, a slot's or square hole's length along it, a round hole's size
// both ways) beyond a land the pad shows; the pad keeps what it had.
TEST_F(PadPropertiesDialogTest, AHoleBeyondALandIsRefusedWhereItWasTyped) {
  struct Case {
    const char* name;
    int multiLayer;
    int holeShape;  // item of 组合框孔外形
    const char* box;
    const char* typed;
    const char* refusedAt;  // empty: taken
    const char* holeTyped = nullptr;  // typed into 编辑框孔径 first
  };
  // The pad: land 60 x 40, hole 30 wide and 12 long; set apart, top
  // 100 x 90 and bottom 80 x 70. A hole of no width keeps its length.
  const Case cases[] = {
      {"round hole in a lower land", 0, 0, "编辑框高", "25", "编辑框高"},
      {"round hole made wider than the land is high", 0, 0, "编辑框孔径", "45", "编辑框孔径"},
      {"slot in a land as high as it is long", 0, 1, "编辑框高", "12", ""},
      {"slot longer than the land is high", 0, 1, "编辑框孔长", "50", "编辑框孔长"},
      {"slot wider than the land", 0, 1, "编辑框孔径", "70", "编辑框孔径"},
      {"square hole in a narrower land", 0, 2, "编辑框宽", "20", "编辑框宽"},
      {"square hole as wide as the land", 0, 2, "编辑框宽", "30", ""},
      {"slot longer than the bottom land", 1, 1, "编辑框底层高", "10", "编辑框底层高"},
      {"slot longer than the mid land set apart", 1, 1, "编辑框孔长", "45", "编辑框孔长"},
      {"slot of no width longer than the land is high", 0, 1, "编辑框孔长", "50", "编辑框孔长", "0"},
      {"square hole of no width longer than the land is high", 0, 2, "编辑框孔长", "50", "编辑框孔长", "0"},
      {"land lower than a slot of no width", 0, 1, "编辑框高", "10", "编辑框高", "0"},
      {"slot of no width as long as the land is high", 0, 1, "编辑框孔长", "40", "", "0"},
      {"round hole of no width, whatever its slot length", 0, 0, "编辑框孔长", "50", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pad pad = Make(c.multiLayer ? 34 : 1, c.multiLayer);
    const PadRecord before = pad.GetPadRecord();
    const std::size_t askedBefore = questions.asked().size();
    bool open = false;
    bool focused = false;
    user.Queue([&](test::FormDriver& d) {
      d.ChooseItem("组合框孔外形", c.holeShape);
      if (c.holeTyped != nullptr) d.Retype("编辑框孔径", c.holeTyped);
      const bool onLayersPage = std::string(c.box).find("层") != std::string::npos;
      if (onLayersPage) d.ClickTab("选择夹1", 1);
      d.Retype(c.box, c.typed);
      if (onLayersPage) d.ClickTab("选择夹1", 0);
      d.Click("按钮确定");
      open = d.form().IsOpen();
      if (open) {
        focused = d.form().HasFocus(c.refusedAt);
        d.Click("按钮取消");
      }
    });
    const int result = pad.EditProperties();
    const bool refused = c.refusedAt[0] != '\0';
    EXPECT_EQ(open, refused);
    if (!refused) {
      EXPECT_NE(result, -1);
      continue;
    }
    EXPECT_TRUE(focused);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(questions.asked().size(), askedBefore + 1);
    EXPECT_NE(questions.asked().back().text.find("孔超出焊盘"), std::string::npos);
    EXPECT_DOUBLE_EQ(pad.record.mid.ySize, before.mid.ySize);
    EXPECT_DOUBLE_EQ(pad.record.slotLength, before.slotLength);
    EXPECT_EQ(pad.record.holeShape, before.holeShape);
  }
  // A pad that came so (a file gave it) is not refused a 确定 that leaves its
  // hole and lands as they were.
  Pad given = Make();
  given.record.holeSize = 0;
  given.record.slotLength = 50;
  const std::size_t askedBefore = questions.asked().size();
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框编号", "8");
    d.Click("按钮确定");
  });
  EXPECT_EQ(given.EditProperties(), 0);
  EXPECT_EQ(questions.asked().size(), askedBefore);
  EXPECT_EQ(given.record.name, "8");
  EXPECT_DOUBLE_EQ(given.record.slotLength, 50);
}

// OK reads the turn back from its box of three decimals, but a turn at either
// edge of what the board file keeps, whose three decimals would read back past
// it, is kept as it was: an OK with nothing changed is neither refused nor a
// change.
TEST_F(PadPropertiesDialogTest, AnOkLeavingATurnAtTheFilesEdgeKeepsIt) {
  const struct {
    double rotation;
    double readBack;
  } cases[] = {{-214748.3648, -214748.3648}, {214748.3647, 214748.3647}, {214748.3644, 214748.364}};
  for (const auto& c : cases) {
    Pad pad = Make();
    pad.record.rotation = c.rotation;
    user.Queue([](test::FormDriver& d) {
      d.Click("按钮确定");
      if (d.form().IsOpen()) d.Click("按钮取消");
    });
    pad.EditProperties();
    EXPECT_EQ(gPadDialogParams.accepted, 1) << c.rotation;
    EXPECT_DOUBLE_EQ(pad.record.rotation, c.readBack) << c.rotation;
  }
}

// A turn at either last value the board file keeps shows rounded past it;
// an OK that leaves the box alone keeps the turn instead of refusing it.
TEST_F(PadPropertiesDialogTest, AnUntouchedTurnAtTheFilesEdgeIsKept) {
  for (const double rotation : {214748.3647, -214748.3648}) {
    SCOPED_TRACE(rotation);
    Pad pad = Make();
    PadRecord record = pad.GetPadRecord();
    record.rotation = rotation;
    pad.record = record;
    bool openAfterOk = true;
    user.Queue([&](test::FormDriver& d) {
      d.Retype("编辑框编号", "8");
      d.Click("按钮确定");
      openAfterOk = d.form().IsOpen();
      if (openAfterOk) d.Click("按钮取消");
    });
    pad.EditProperties();
    EXPECT_FALSE(openAfterOk);
    EXPECT_EQ(pad.GetPadRecord().name, "8");
    EXPECT_DOUBLE_EQ(pad.GetPadRecord().rotation, rotation);
  }
}

}  // namespace
}  // namespace drelk
