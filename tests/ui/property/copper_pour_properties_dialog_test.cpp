#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/composite/copper_pour.h"
#include "elements/primitive/track.h"
#include "tests/elements/copper_pour_test_support.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

class CopperPourPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    CopperPourDialogParams& p = gCopperPourDialogParams;
    p = CopperPourDialogParams{};
    p.pour.trackWidth = 10.0;
    p.pour.hatchSpacing = 20.0;
    p.pour.fillMode = 2;
    p.pour.avoidTracks = 1;
    p.layer = 16;
    p.net = gnd;
  }
  // The square (0,0)-(100,100) on layer 1: width 10, spacing 20, both passes.
  static void SetUpSquarePour(CopperPour& pour) {
    using pour_test::PourFixture;
    ASSERT_EQ(pour.SetUp(PourFixture::Outline(PourFixture::Square()), PourFixture::Props(), 1), 1);
  }
  // Each text typed into box of the square pour's dialog is refused at 确定
  // with the bad-number message; the pour keeps its width, spacing and hatch.
  void ExpectEachRefused(CopperPour& pour, const char* box, std::initializer_list<const char*> typedTexts) {
    for (const char* typed : typedTexts) {
      SCOPED_TRACE(typed);
      const std::size_t askedBefore = questions.asked().size();
      bool openAfterOk = false;
      user.Queue([&](test::FormDriver& d) {
        d.Retype(box, typed);
        d.Click("按钮确定");
        openAfterOk = d.form().IsOpen();
        d.Click("按钮取消");
      });
      EXPECT_EQ(pour.EditProperties(), -1);
      EXPECT_TRUE(openAfterOk);
      ASSERT_EQ(questions.asked().size(), askedBefore + 1);
      EXPECT_EQ(questions.asked().back().text, "输入的数值不正确！");
      EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, 20.0);
      EXPECT_DOUBLE_EQ(pour.properties.trackWidth, 10.0);
      EXPECT_EQ(pour.hatch.size(), 8u);
      for (const auto& t : pour.hatch) EXPECT_DOUBLE_EQ(t->GetWidth(), 10.0);
    }
  }
};

TEST_F(CopperPourPropertiesDialogTest, ShowsThePourAndOkWithoutEditsChangesNoLength) {
  std::string caption, mode;
  std::vector<std::string> modes, texts;
  std::int64_t layer = 0;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    texts = {d.Text("编辑框线宽"), d.Text("编辑框线距")};
    modes = d.ItemTexts("组合框模式");
    mode = d.Text("组合框模式");
    layer = SelectedData(d, "组合框图层");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kCopperPour);
  EXPECT_EQ(caption, "大铜皮设置");
  EXPECT_EQ(texts, (std::vector<std::string>{"10mil", "20mil"}));
  EXPECT_EQ(modes, (std::vector<std::string>{"90度横竖填充", "横向填充", "竖向填充", "无填充"}));
  EXPECT_EQ(mode, "竖向填充");
  EXPECT_EQ(layer, 16);
  const CopperPourDialogParams& p = gCopperPourDialogParams;
  EXPECT_EQ(p.editedTexts, p.shownTexts);
  EXPECT_EQ(p.accepted, 1);
  EXPECT_EQ(p.net, gnd);
  EXPECT_EQ(p.pour.avoidTracks, 1);  // no control: travels unchanged
}

TEST_F(CopperPourPropertiesDialogTest, TheEditBoxesDoNotSelectTheirTextOnFocus) {
  std::string typed;
  user.Queue([&](test::FormDriver& d) {
    d.Type("编辑框线距", "5");
    typed = d.Text("编辑框线距");
  });
  Dialogs().ShowModal(PropertyDialog::kCopperPour);
  EXPECT_NE(typed, "5");
  EXPECT_NE(typed.find('5'), std::string::npos);
}

TEST_F(CopperPourPropertiesDialogTest, APoursEditPropertiesTakesTheChosenModeAndSpacing) {
  CopperPour pour;
  ASSERT_NO_FATAL_FAILURE(SetUpSquarePour(pour));

  // Cancel after choosing another mode leaves the pour's mode.
  user.Queue([](test::FormDriver& d) {
    d.ChooseItem("组合框模式", 1);
    d.Click("按钮取消");
  });
  EXPECT_EQ(pour.EditProperties(), -1);
  EXPECT_EQ(pour.properties.fillMode, 0);

  user.Queue([](test::FormDriver& d) {
    d.ChooseItem("组合框模式", 3);
    d.Retype("编辑框线距", "25");
    d.ChooseItem("组合框网络", 2);
    d.Click("按钮确定");
  });
  EXPECT_EQ(pour.EditProperties(), 0);
  EXPECT_EQ(pour.properties.fillMode, 3);
  EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, 25.0);
  EXPECT_DOUBLE_EQ(pour.properties.trackWidth, 10.0);
  EXPECT_EQ(pour.GetNetId(), vcc);
}

// At a spacing of nothing the rebuilt hatch would be empty, and the pour
// could no longer be picked inside: such a spacing is refused like any bad
// number, typed or kept from before.
TEST_F(CopperPourPropertiesDialogTest, ASpacingThatLaysNoHatchIsRefusedAndThePourKeepsItsHatch) {
  CopperPour pour;
  ASSERT_NO_FATAL_FAILURE(SetUpSquarePour(pour));
  ASSERT_EQ(pour.hatch.size(), 8u);
  // The board file keeps ten-thousandths of a mil: 1e-8 mm would be stored as 0.
  ExpectEachRefused(pour, "编辑框线距", {"0", "0mm", " 0 mil ", "0.00000001", "1e-8mm", "0.00004"});

  // A spacing of nothing from a file is not taken over with another edit.
  pour.properties.hatchSpacing = 0.0;
  bool openAfterOk = false;
  user.Queue([&](test::FormDriver& d) {
    d.Retype("编辑框线宽", "12");
    d.Click("按钮确定");
    openAfterOk = d.form().IsOpen();
    d.Retype("编辑框线距", "0.5");
    d.Click("按钮确定");
  });
  EXPECT_EQ(pour.EditProperties(), 0);
  EXPECT_TRUE(openAfterOk);
  // Below a mil the scan still moves a whole mil a line.
  EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, 0.5);
  EXPECT_EQ(pour.hatch.size(), 2u * 99u);
}

// A width the board file stores as nothing would come back from it as hatch
// of no width: it is refused as the spacing is, typed or kept from before.
TEST_F(CopperPourPropertiesDialogTest, AWidthTheBoardFileStoresAsNothingIsRefusedAndThePourKeepsItsHatch) {
  CopperPour pour;
  ASSERT_NO_FATAL_FAILURE(SetUpSquarePour(pour));
  ASSERT_EQ(pour.hatch.size(), 8u);
  ExpectEachRefused(pour, "编辑框线宽", {"0", "-0", "1e-8mm", "0.00004", "0.000049", "1e-300"});

  // A width of nothing from a file is not taken over with another edit.
  pour.properties.trackWidth = 0.0;
  bool openAfterOk = false;
  user.Queue([&](test::FormDriver& d) {
    d.Retype("编辑框线距", "25");
    d.Click("按钮确定");
    openAfterOk = d.form().IsOpen();
    d.Retype("编辑框线宽", "12");
    d.Click("按钮确定");
  });
  EXPECT_EQ(pour.EditProperties(), 0);
  EXPECT_TRUE(openAfterOk);
  EXPECT_DOUBLE_EQ(pour.properties.trackWidth, 12.0);
  EXPECT_DOUBLE_EQ(pour.properties.hatchSpacing, 25.0);
  ASSERT_FALSE(pour.hatch.empty());
  for (const auto& t : pour.hatch) EXPECT_DOUBLE_EQ(t->GetWidth(), 12.0);
}

}  // namespace
}  // namespace drelk
