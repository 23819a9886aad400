#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/property_dialog_params.h"
#include "elements/composite/stroke_fonts.h"
#include "elements/composite/text.h"
#include "tests/core/board_test_elements.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

class TextPropertiesDialogTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    TextDialogParams& p = gTextDialogParams;
    p = TextDialogParams{};
    p.text.text = "R12";
    p.text.strokeWidth = 8.0;
    p.text.height = 60.0;
    p.text.fontKind = 2;
    p.text.layer = 17;
    p.text.rotation = 33.33333;
    p.text.mirror = 1;
    p.position = {1250.0, 2040.0};
    p.net = vcc;
  }
  static std::vector<std::int32_t> Counters() {
    const auto& c = gTextDialogParams.changeCounters;
    return {c[0], c[1], c[2], c[3]};
  }
};

TEST_F(TextPropertiesDialogTest, ShowsTheRecordAndCountsTheFillOncePerBox) {
  std::string caption;
  std::vector<std::string> texts, fonts;
  std::string font;
  std::int64_t layer = 0, net = 0;
  bool mirror = false;
  user.Queue([&](test::FormDriver& d) {
    caption = d.form().Caption();
    for (const char* box : {"编辑框字符", "编辑框高", "编辑框宽", "编辑框角度", "编辑框X", "编辑框Y"})
      texts.push_back(d.Text(box));
    fonts = d.ItemTexts("组合框字体");
    font = d.Text("组合框字体");
    layer = SelectedData(d, "组合框图层");
    net = SelectedData(d, "组合框网络");
    mirror = d.form().IsChecked("选择框镜像");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kText);
  EXPECT_EQ(caption, "字符设置");
  EXPECT_EQ(texts, (std::vector<std::string>{"R12", "60mil", "8mil", "33.333", "250mil", "40mil"}));
  EXPECT_EQ(fonts, (std::vector<std::string>{"Default", "Sans Serif", "Serif"}));
  EXPECT_EQ(font, "Sans Serif");
  EXPECT_EQ(layer, 17);
  EXPECT_EQ(net, vcc);
  EXPECT_TRUE(mirror);
  // OK at once: every counter is 1, so no size or position counts as changed;
  // the rotation comes back from its 3-decimal text.
  EXPECT_EQ(Counters(), (std::vector<std::int32_t>{1, 1, 1, 1}));
  EXPECT_EQ(gTextDialogParams.accepted, 1);
  EXPECT_DOUBLE_EQ(gTextDialogParams.text.rotation, 33.333);
  EXPECT_EQ(gTextDialogParams.text.fontKind, 2);
}

TEST_F(TextPropertiesDialogTest, TypingStoresAtOnceAndCountsEveryKeystroke) {
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框X", "300");
    d.Retype("编辑框X", "250mil");  // the old text again: still a change
    d.Retype("编辑框高", "0.5mm");
    d.Retype("编辑框字符", "C7");
    d.ChooseItem("组合框字体", 2);
    d.ChooseItem("组合框图层", ItemWithData(d, "组合框图层", 1));
    d.Click("选择框镜像");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kText);
  const TextDialogParams& p = gTextDialogParams;
  EXPECT_GT(p.changeCounters[2], 1);
  EXPECT_EQ(p.changeCounters[0], 1);
  EXPECT_DOUBLE_EQ(p.position.x, 250.0);  // relative
  EXPECT_NEAR(p.text.height, 0.5 / 0.0254, 1e-9);
  EXPECT_EQ(p.text.text, "C7");
  EXPECT_EQ(p.text.fontKind, 3);
  EXPECT_EQ(p.text.layer, 1);
  EXPECT_EQ(p.text.mirror, 0);
}

// The stroke fonts have letters, digits and signs only: the text is kept as
// typed, and the user is told that the rest is not drawn.
TEST_F(TextPropertiesDialogTest, CharactersTheFontsCannotDrawAreSaidAtOk) {
  struct Case {
    const char* typed;
    std::size_t notes;
  };
  for (const Case c : {Case{"电源VCC", 1}, Case{"VCC 5V+", 0}, Case{"25°C", 1}}) {
    const std::size_t before = questions.asked().size();
    user.Queue([&](test::FormDriver& d) {
      // Chinese comes from an input method, not from key presses.
      d.form().SetText("编辑框字符", c.typed);
      d.Click("按钮确定");
    });
    Dialogs().ShowModal(PropertyDialog::kText);
    EXPECT_EQ(gTextDialogParams.text.text, c.typed);
    ASSERT_EQ(questions.asked().size() - before, c.notes) << c.typed;
    if (c.notes > 0) {
      EXPECT_EQ(questions.asked().back().text, kUndrawnCharactersNote);
    }
  }
}

// A text without characters could be neither seen nor picked once placed:
// OK refuses it, as the component dialog refuses an empty designator, and the
// window stays open for a text.
TEST_F(TextPropertiesDialogTest, AnEmptyTextIsRefusedAtOk) {
  std::int32_t acceptedAtRefusal = -1;
  user.Queue([&](test::FormDriver& d) {
    d.Retype("编辑框字符", "");
    d.Click("按钮确定");
    acceptedAtRefusal = gTextDialogParams.accepted;
    d.Retype("编辑框字符", " ");
    d.Click("按钮确定");
  });
  Dialogs().ShowModal(PropertyDialog::kText);
  EXPECT_EQ(acceptedAtRefusal, 0);
  ASSERT_EQ(questions.asked().size(), 1u);
  EXPECT_EQ(questions.asked()[0].text, "字符不能为空字符！");
  EXPECT_EQ(questions.asked()[0].caption, "信息：");
  EXPECT_EQ(gTextDialogParams.accepted, 1);
  EXPECT_EQ(gTextDialogParams.text.text, " ");
}

// A font kind without an item shows no selection, which would read back as
// font kind 0; the text keeps its own.
TEST_F(TextPropertiesDialogTest, AnUnknownFontIsKept) {
  gTextDialogParams.text.fontKind = 5;
  user.Queue([](test::FormDriver& d) { d.Click("按钮确定"); });
  Dialogs().ShowModal(PropertyDialog::kText);
  EXPECT_EQ(gTextDialogParams.accepted, 1);
  EXPECT_EQ(gTextDialogParams.text.fontKind, 5);
}

TEST_F(TextPropertiesDialogTest, ATextsEditPropertiesAppliesTouchedNumbersOnly) {
  Text text;
  ASSERT_EQ(text.SetUp({1250.0, 2040.0}, test::StrokeText("R12", 60, 8)), 1);
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框Y", "0");
    d.ChooseItem("组合框字体", 2);
    d.Click("按钮确定");
  });
  EXPECT_EQ(text.EditProperties(), 0);
  EXPECT_DOUBLE_EQ(text.GetPoint().y, 2000.0);  // 0 is the drawing origin
  EXPECT_DOUBLE_EQ(text.GetPoint().x, 1250.0);
  EXPECT_EQ(text.GetTextRecord().fontKind, 3);
  EXPECT_DOUBLE_EQ(text.GetTextRecord().height, 60.0);
  EXPECT_EQ(Counters(), (std::vector<std::int32_t>{0, 0, 0, 0}));

  // Cancel after typing a new height leaves the text as it was.
  user.Queue([](test::FormDriver& d) {
    d.Retype("编辑框高", "99");
    d.Click("按钮取消");
  });
  EXPECT_EQ(text.EditProperties(), -1);
  EXPECT_DOUBLE_EQ(text.GetTextRecord().height, 60.0);
  EXPECT_EQ(gTextDialogParams.accepted, 0);
  EXPECT_EQ(Counters(), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

// OK reads the turn back from its box of three decimals, but a turn at either
// edge of what the board file keeps, whose three decimals would read back past
// it, is kept as it was.
TEST_F(TextPropertiesDialogTest, AnOkLeavingATurnAtTheFilesEdgeKeepsIt) {
  const struct {
    double rotation;
    double readBack;
  } cases[] = {{-214748.3648, -214748.3648}, {214748.3647, 214748.3647}, {214748.3644, 214748.364}};
  for (const auto& c : cases) {
    gTextDialogParams.text.rotation = c.rotation;
    user.Queue([](test::FormDriver& d) {
      d.Click("按钮确定");
      if (d.form().IsOpen()) d.Click("按钮取消");
    });
    Dialogs().ShowModal(PropertyDialog::kText);
    EXPECT_EQ(gTextDialogParams.accepted, 1) << c.rotation;
    EXPECT_DOUBLE_EQ(gTextDialogParams.text.rotation, c.readBack) << c.rotation;
  }
}

}  // namespace
}  // namespace drelk
