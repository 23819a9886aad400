/*
 * Tests the arc settings dialog through the global parameter block it reads and fills, and through
 * an arc's own edit call. A test queues a callback that plays the user, then makes the modal call;
 * the callback retypes boxes and clicks a button, and the checks run once the call has returned.
 * The main subject is the angle texts: which typed values OK rewrites, and which it leaves exactly
 * as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/primitive/arc.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

// Starts each test from the same known arc in the global block.
class ArcPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    ArcDialogParams& p = gArcDialogParams;
    // The block is global, so texts and the accepted flag from an earlier dialog would otherwise
    // carry over into the next one.
    p = ArcDialogParams{};
    p.centre = {1500.0, 2500.0};
    p.width = 10.0;
    p.layer = 1;
    p.radius = 100.0;
    p.startAngle = 30.0;
    p.endAngle = 120.5;
    p.net = gnd;
  }
};

TEST_F(ArcPropertiesDialogTest, ShowsTheBlockWithAnglesToThreeDecimals) {
  std::string caption;
  std::vector<std::string> texts;
  std::int64_t layer = 0, net = 0;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    for (const char* box : {"编辑框线宽", "编辑框半径", "编辑框圆心X", "编辑框圆心Y", "编辑框起点角", "编辑框终点角"})
      texts.push_back(d.Text(box));
    layer = SelectedData(d, "组合框图层");
    net = SelectedData(d, "组合框网络");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kArc);
  EXPECT_EQ(caption, "圆弧设置");
  // The centre boxes are relative to an origin: the stored centre (1500, 2500) is shown as 500 and
  // 500, which puts the origin at (1000, 2000).
  EXPECT_EQ(texts, (std::vector<std::string>{"10mil", "100mil", "500mil", "500mil", "30.000", "120.500"}));
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(net, gnd);
  // OK without edits leaves every text as shown.
  EXPECT_EQ(gArcDialogParams.editedTexts, gArcDialogParams.shownTexts);
  EXPECT_EQ(gArcDialogParams.accepted, 1);
}

TEST_F(ArcPropertiesDialogTest, OkBringsTheTypedAnglesIntoRange) {
  struct Case {
    const char* start;
    const char* end;
    const char* startLeft;
    const char* endLeft;
  };
  // A start of 360 becomes 0, while an end of 360 stays. Values out of range move by a single
  // turn: 370 gives 10, -90 gives 270, and 725 gives only 365. A rewritten angle loses its three
  // decimals; one left alone keeps the typed text.
  const Case cases[] = {
      {"360.000", "90.000", "0", "90.000"},
      {"10.000", "360.000", "10.000", "360.000"},
      {"10.000", "370.000", "10.000", "10"},
      {"-90.000", "-30.000", "270", "330"},
      {"45.000", "45.000", "0", "360"},  // the same text: a full circle
      {"360.000", "0.000", "0", "0.000"},  // texts differ, values agree
      {"725", "90", "365", "90"},  // one turn at most
      {"abc", "90", "abc", "90"},  // reads as 0, in range: left as typed
  };
  for (const Case& c : cases) {
    // Run again for each case so that the angles and texts left by the previous one don't feed
    // into the next.
    SetUp();
    std::string startShown, endShown;
    user.Queue([&](test::FormDriver& d) {
      d.Retype("编辑框起点角", c.start);
      d.Retype("编辑框终点角", c.end);
      d.Click("按钮确定");
      startShown = d.Text("编辑框起点角");
      endShown = d.Text("编辑框终点角");
    });
    Dialogs().ShowModal(PropertyDialog::kArc);
    // Texts follow the order of the boxes: width, radius, centre X, centre Y, start angle, end
    // angle. Index 4 is therefore the start and 5 the end.
    EXPECT_EQ(gArcDialogParams.editedTexts[4], c.startLeft) << c.start << " " << c.end;
    EXPECT_EQ(gArcDialogParams.editedTexts[5], c.endLeft) << c.start << " " << c.end;
    EXPECT_EQ(startShown, c.startLeft);  // the boxes show the changed texts until the window closes
    EXPECT_EQ(endShown, c.endLeft);
  }
}

// A turn leaves an arc starting at 360; OK must not rewrite angles nobody typed.
TEST_F(ArcPropertiesDialogTest, OkLeavesAnUntypedStartAngleOf360AsItIs) {
  Arc arc;
  ASSERT_EQ(arc.SetUp({1500.0, 2500.0}, 10.0, 1, 100.0, 315.0, 0.0), 1);
  // 315 + 45 gives a start of exactly 360, and the end goes from 0 to 45.
  arc.Rotate(45.0, arc.centre);
  ASSERT_DOUBLE_EQ(arc.startAngle, 360.0);
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框线宽", "12");
    d.Click("按钮确定");
  });
  EXPECT_EQ(arc.EditProperties(), 0);
  EXPECT_DOUBLE_EQ(arc.width, 12.0);
  EXPECT_DOUBLE_EQ(arc.startAngle, 360.0);
  EXPECT_DOUBLE_EQ(arc.endAngle, 45.0);

  user.Queue([](test::FormDriver& d) { d.Click("按钮确定"); });
  // -1 reports that nothing changed; 0 means an edit was applied.
  EXPECT_EQ(arc.EditProperties(), -1);
  EXPECT_DOUBLE_EQ(arc.startAngle, 360.0);

  user.Queue([](test::FormDriver& d) {  // typed, it is brought into range
    d.Retype("编辑框起点角", "360");
    d.Click("按钮确定");
  });
  EXPECT_EQ(arc.EditProperties(), 0);
  EXPECT_DOUBLE_EQ(arc.startAngle, 0.0);
}

TEST_F(ArcPropertiesDialogTest, CancelEmptiesBothTextArrays) {
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框半径", "200");
    d.Click("按钮取消");
  });
  Dialogs().ShowModal(PropertyDialog::kArc);
  EXPECT_EQ(gArcDialogParams.accepted, 0);
  // One empty string remains for each of the six boxes, so the typed radius is dropped too.
  EXPECT_EQ(gArcDialogParams.shownTexts, std::vector<std::string>(6));
  EXPECT_EQ(gArcDialogParams.editedTexts, std::vector<std::string>(6));
}

TEST_F(ArcPropertiesDialogTest, ALayerNotInUseIsKeptRatherThanReadAsNoLayer) {
  gArcDialogParams.layer = 5;
  user.Queue([](test::FormDriver& d) { d.Click("按钮确定"); });
  Dialogs().ShowModal(PropertyDialog::kArc);
  EXPECT_EQ(gArcDialogParams.layer, 5);
}

TEST_F(ArcPropertiesDialogTest, AnArcsEditPropertiesTakesTheNormalisedAngles) {
  Arc arc;
  ASSERT_EQ(arc.SetUp({1500.0, 2500.0}, 10.0, 1, 100.0, 30.0, 120.0), 1);
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框起点角", "-90");
    d.Retype("编辑框半径", "150");
    d.Retype("编辑框圆心X", "0");
    d.Click("按钮确定");
  });
  EXPECT_EQ(arc.EditProperties(), 0);
  EXPECT_DOUBLE_EQ(arc.startAngle, 270.0);
  EXPECT_DOUBLE_EQ(arc.endAngle, 120.0);
  EXPECT_DOUBLE_EQ(arc.radius, 150.0);
  // The typed 0 is relative to the origin, so it is stored as 1000; the untouched Y stays 2500.
  EXPECT_DOUBLE_EQ(arc.centre.x, 1000.0);
  EXPECT_DOUBLE_EQ(arc.centre.y, 2500.0);

  user.Queue([](test::FormDriver& d) { d.Click("按钮确定"); });
  EXPECT_EQ(arc.EditProperties(), -1);  // nothing changed
  EXPECT_DOUBLE_EQ(arc.startAngle, 270.0);
}

}  // namespace
}  // namespace drelk
