/*
 * Drives the component properties dialog through scripted user input and checks both what its
 * boxes show and what OK or Cancel leaves behind. Most tests fill the global
 * gComponentDialogParams, queue a script, then call ShowModal, which runs the script while the
 * window is open; the assertions read the same global afterwards. The script has to be queued
 * before the modal call and has to end by closing the window. The last test goes through a real
 * Component instead, so it also covers the way from the dialog back into the element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/composite/component.h"
#include "elements/primitive/pad.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

// Leaves the position at its default: SetUp assigns one afterwards, while Make passes the point to
// the text's own SetUp.
TextRecord Record(const std::string& text, int layer) {
  TextRecord r;
  r.text = text;
  r.height = 60.0;
  r.strokeWidth = 10.0;
  r.fontKind = 1;
  r.layer = layer;
  return r;
}

class ComponentPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    ComponentDialogParams& p = gComponentDialogParams;
    // The block is global and outlives a test, so accepted, lastTab and edited texts from an
    // earlier run must be wiped before the values below are set.
    p = ComponentDialogParams{};
    p.component.origin = {1500.0, 2500.0};
    p.component.rotation = 90.0;
    p.component.side = 1;
    p.component.designatorShown = 1;
    p.component.commentShown = 1;
    p.designator = Record("U1", 17);
    p.designator.position = {1500.0, 2600.0};
    // Differs from the 1 that Record gives and the comment keeps, so a dialog that mixed up the
    // two texts' fonts would show.
    p.designator.fontKind = 3;
    p.comment = Record("10k", 17);
    p.comment.position = {1500.0, 2700.0};
    p.footprintName = "DIP8";
  }
  // A top-side footprint at (1500, 2500) with one pad, designator U1 and
  // comment 10k on the top overlay.
  static Component Make() {
    Component c;
    InitComponent(c);
    c.properties.origin = {1500.0, 2500.0};
    c.properties.side = 1;
    c.properties.designatorShown = 1;
    c.properties.commentShown = 1;
    c.patternName = "DIP8";
    Pad pad;
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void and this one returns the component.
    EXPECT_EQ(pad.SetUp({1500.0, 2500.0}, 0, 1, 60, 60, "1", "1"), 1);
    // The component gets a copy, as the local pad is destroyed when Make returns.
    c.children.push_back(pad.Copy());
    EXPECT_EQ(c.designator.SetUp({1500.0, 2600.0}, Record("U1", 17)), 1);
    EXPECT_EQ(c.comment.SetUp({1500.0, 2700.0}, Record("10k", 17)), 1);
    EXPECT_TRUE(c.FinishLoad());
    return c;
  }
};

TEST_F(ComponentPropertiesDialogTest, ShowsTheComponentAndItsTwoTexts) {
  std::string caption, designator, designatorPage, footprint, rotation, x, font;
  std::vector<std::string> sides, designatorTexts;
  int side = 0;
  bool shown = false, shownOnPage = false;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    designator = d.Text("编辑框编号");
    designatorPage = d.Text("编辑框字符");
    footprint = d.Text("编辑框封装");
    rotation = d.Text("编辑框角度");
    x = d.Text("编辑框X");
    sides = d.ItemTexts("组合框图层");
    side = d.form().SelectedItem("组合框图层");
    // Stroke width, height, angle, X and Y of the designator, in the order the expected list below
    // uses.
    for (const char* box : {"编辑框宽", "编辑框高", "编辑框角度1", "编辑框X1", "编辑框Y1"})
      designatorTexts.push_back(d.Text(box));
    font = d.Text("组合框字体");
    shown = d.form().IsChecked("选择框显示2");
    shownOnPage = d.form().IsChecked("选择框显示");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kComponent);
  EXPECT_EQ(caption, "元件属性");
  EXPECT_EQ(designator, "U1");
  EXPECT_EQ(designatorPage, "U1");
  EXPECT_EQ(footprint, "DIP8");
  EXPECT_EQ(rotation, "90.000");
  // Boxes show coordinates relative to an origin at (1000, 2000): the stored x of 1500 reads
  // 500mil, and the designator's y of 2600 reads 600mil.
  EXPECT_EQ(x, "500mil");
  EXPECT_EQ(sides, (std::vector<std::string>{LayerName(1), LayerName(16)}));
  EXPECT_EQ(side, 0);
  EXPECT_EQ(designatorTexts, (std::vector<std::string>{"10mil", "60mil", "0.000", "500mil", "600mil"}));
  EXPECT_EQ(font, "Serif");
  EXPECT_TRUE(shown);
  EXPECT_TRUE(shownOnPage);
  // OK at once stores nothing new.
  const ComponentDialogParams& p = gComponentDialogParams;
  EXPECT_EQ(p.accepted, 1);
  EXPECT_DOUBLE_EQ(p.component.origin.x, 1500.0);
  EXPECT_DOUBLE_EQ(p.designator.position.y, 2600.0);
  EXPECT_EQ(p.designator.fontKind, 3);
  EXPECT_EQ(p.designator.layer, 17);
  EXPECT_EQ(p.lastTab, 0);
}

TEST_F(ComponentPropertiesDialogTest, OpensOnTheLastPageAndRemembersThePageOfOk) {
  gComponentDialogParams.lastTab = 2;
  // Starts at a value no page has, so a script that never ran cannot pass for a page number.
  int opened = -1;
  user.Queue([&](test::FormDriver& d) {
    opened = d.form().CurrentTab("选择夹1");
    d.ClickTab("选择夹1", 1);
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kComponent);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(gComponentDialogParams.lastTab, 1);
}

TEST_F(ComponentPropertiesDialogTest, AnEmptyDesignatorIsRefusedOnEitherPageAndTheWindowStaysOpen) {
  // The designator shows on page 0 and on its own page 1; either box may clear it.
  const struct {
    int page;
    const char* box;
  } cases[] = {{0, "编辑框编号"}, {1, "编辑框字符"}};
  for (const auto& c : cases) {
    // Gives both passes the same start, whatever the first one left in the block.
    gComponentDialogParams.designator.text = "U1";
    const std::size_t askedBefore = questions.asked().size();
    bool openAfterOk = false;
    user.Queue([&](test::FormDriver& d) {
      d.ClickTab("选择夹1", c.page);
      d.Retype(c.box, "");
      d.ClickTab("选择夹1", 0);
      // A valid edit made beside the empty designator. If the refused OK stored the boxes it could
      // read, x would become 1000 instead of staying 1500.
      d.Retype("编辑框X", "0");
      d.Click("按钮确定");
      openAfterOk = d.form().IsOpen();
      // The refused window is still open, and ShowModal returns only once it is closed.
      d.Click("按钮取消");
    });
    Dialogs().ShowModal(PropertyDialog::kComponent);
    EXPECT_TRUE(openAfterOk) << c.box;
    // Questions add up over the passes, hence the count relative to askedBefore. Fatal, because
    // back() on an empty list would be undefined.
    ASSERT_EQ(questions.asked().size(), askedBefore + 1) << c.box;
    EXPECT_EQ(questions.asked().back().text, "元件编号不能为空字符！");
    EXPECT_EQ(questions.asked().back().caption, "信息：");
    EXPECT_EQ(gComponentDialogParams.accepted, 0);
    EXPECT_DOUBLE_EQ(gComponentDialogParams.component.origin.x, 1500.0);
  }
}

TEST_F(ComponentPropertiesDialogTest, AnEmptyCommentOpensWithItsShowBoxesClear) {
  // SetUp has commentShown at 1, so the clear boxes and the stored 0 can only come from the empty
  // text.
  gComponentDialogParams.comment.text.clear();
  bool page0 = true, page2 = true;
  user.Queue([&](test::FormDriver& d) {
    page0 = d.form().IsChecked("选择框显示3");
    page2 = d.form().IsChecked("选择框显示1");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kComponent);
  EXPECT_FALSE(page0);
  EXPECT_FALSE(page2);
  EXPECT_EQ(gComponentDialogParams.component.commentShown, 0);
}

TEST_F(ComponentPropertiesDialogTest, TwinBoxesAgreeAndTextsFollowAcrossPages) {
  bool twinOfPage0 = true, twinOfPage2 = false;
  std::string designatorOnPage0, commentOnPage2;
  user.Queue([&](test::FormDriver& d) {
    // Both texts start as shown, so one click on either twin clears the pair. The script edits in
    // both directions: page 0 to 1 and page 2 to 0 for the check boxes, page 1 to 0 and page 0 to
    // 2 for the texts.
    d.Click("选择框显示2");
    d.ClickTab("选择夹1", 1);
    twinOfPage0 = d.form().IsChecked("选择框显示");
    d.Retype("编辑框字符", "U7");
    d.ClickTab("选择夹1", 0);
    designatorOnPage0 = d.Text("编辑框编号");
    d.Retype("编辑框型号", "22k");
    d.ClickTab("选择夹1", 2);
    commentOnPage2 = d.Text("编辑框字符1");
    d.Click("选择框显示1");
    twinOfPage2 = d.form().IsChecked("选择框显示3");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kComponent);
  EXPECT_FALSE(twinOfPage0);
  EXPECT_EQ(designatorOnPage0, "U7");
  EXPECT_EQ(commentOnPage2, "22k");
  EXPECT_FALSE(twinOfPage2);
  const ComponentDialogParams& p = gComponentDialogParams;
  EXPECT_EQ(p.designator.text, "U7");
  EXPECT_EQ(p.comment.text, "22k");
  EXPECT_EQ(p.component.designatorShown, 0);
  EXPECT_EQ(p.component.commentShown, 0);
}

// A box is compared with the value it showed, and the stored number is replaced only on a real
// difference. This keeps an untouched or merely reformatted box from shifting the stored value:
// 1.524mm is 60 mil, so the height stays 60, while 500.001 is a real change and gives x = 1000 +
// 500.001 = 1500.001.
TEST_F(ComponentPropertiesDialogTest, NumbersAreStoredOnlyWhenTheyDifferFromTheShownValue) {
  struct Case {
    const char* box;
    const char* typed;
    double designatorX, designatorHeight, rotation;
  };
  const Case cases[] = {
      {"编辑框X1", "500.00000001", 1500.0, 60.0, 90.0},  // within 1e-7
      {"编辑框X1", "500.001", 1500.001, 60.0, 90.0},
      {"编辑框高", "1.524mm", 1500.0, 60.0, 90.0},  // the same length in another unit
      {"编辑框高", "70", 1500.0, 70.0, 90.0},
      {"编辑框角度", "90", 1500.0, 60.0, 90.0},
      {"编辑框角度", "180.5", 1500.0, 60.0, 180.5},
  };
  for (const Case& c : cases) {
    // Run again for each case, since an accepted edit stays in the global block and would become
    // the next case's shown value.
    SetUp();
    user.Queue([&](test::FormDriver& d) {
      // The rotation box is on page 0, where the window opens after SetUp; the designator's boxes
      // are on page 1.
      if (std::string(c.box) != "编辑框角度") d.ClickTab("选择夹1", 1);
      d.Retype(c.box, c.typed);
      d.Click("按钮确定");
    });
    Dialogs().ShowModal(PropertyDialog::kComponent);
    const ComponentDialogParams& p = gComponentDialogParams;
    // The tolerance must stay below the 1e-8 typed in the first case, or storing 1500.00000001
    // would go unnoticed.
    EXPECT_NEAR(p.designator.position.x, c.designatorX, 1e-9) << c.typed;
    EXPECT_NEAR(p.designator.height, c.designatorHeight, 1e-9) << c.typed;
    EXPECT_DOUBLE_EQ(p.component.rotation, c.rotation) << c.typed;
  }
}

TEST_F(ComponentPropertiesDialogTest, ABottomSideComponentShowsTheSecondSide) {
  // Sides are stored as layer numbers 1 and 16 but chosen as items 0 and 1, so 16 has to show as
  // item 1 and picking item 0 has to store 1.
  gComponentDialogParams.component.side = 16;
  int side = -1;
  user.Queue([&](test::FormDriver& d) {
    side = d.form().SelectedItem("组合框图层");
    d.ChooseItem("组合框图层", 0);
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kComponent);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(gComponentDialogParams.component.side, 1);
}

// A combo without a selection would store item data -1 as a layer or font.
TEST_F(ComponentPropertiesDialogTest, ATextLayerNotInUseAndAnUnknownFontAreKept) {
  gComponentDialogParams.designator.layer = 5;
  gComponentDialogParams.comment.fontKind = 7;
  // Neither start value equals what an empty selection reports, so both checks below depend on the
  // script having read the combos.
  std::int64_t layerShown = 0;
  int fontShown = 0;
  user.Queue([&](test::FormDriver& d) {
    layerShown = SelectedData(d, "组合框图层1");
    fontShown = d.form().SelectedItem("组合框字体1");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kComponent);
  EXPECT_EQ(layerShown, -1);
  EXPECT_EQ(fontShown, kNoItem);
  EXPECT_EQ(gComponentDialogParams.designator.layer, 5);
  EXPECT_EQ(gComponentDialogParams.comment.fontKind, 7);
}

TEST_F(ComponentPropertiesDialogTest, AComponentsPropertyEditMovesItAndRenamesIt) {
  Component c = Make();
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框编号", "U9");
    d.Retype("编辑框X", "600");
    d.Click("选择框选择");
    d.Click("按钮确定");
  });
  c.EditComponentProperties(0);
  EXPECT_EQ(c.GetDesignatorTextRecord().text, "U9");
  // The typed 600 is relative to the origin at x = 1000. The component thus moves by 100 from
  // 1500, and the designator, also at 1500, has to move by the same amount.
  EXPECT_DOUBLE_EQ(c.GetProperties().origin.x, 1600.0);
  EXPECT_DOUBLE_EQ(c.designator.GetPoint().x, 1600.0);  // its texts move with it
  EXPECT_EQ(c.IsSelected(), 1);

  // Cancel applies nothing.
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框编号", "U10");
    d.Click("按钮取消");
  });
  c.EditComponentProperties(0);
  // Still the name from the accepted edit, neither the cancelled U10 nor the U1 that Make gave.
  EXPECT_EQ(c.GetDesignatorTextRecord().text, "U9");
}

}  // namespace
}  // namespace drelk
