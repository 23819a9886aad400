#include <gtest/gtest.h>

#include <string>

#include "core/property_dialog_params.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

// The texts the board file keeps are stored as GBK: a character outside it
// would come back as '?'. The dialog where such a text is typed refuses it,
// says which characters and stays open; a text the file holds is taken.
class UnstorableTextRefusalTest : public test::PropertyDialogTest {
 protected:
  void SetUp() override {
    PropertyDialogTest::SetUp();
    ResetBlocks();
  }
  static void ResetBlocks() {
    gTextDialogParams = TextDialogParams{};
    gTextDialogParams.text.text = "A";
    gTextDialogParams.text.height = 60.0;
    gPadDialogParams = PadDialogParams{};
    gPadDialogParams.pad.mid.xSize = gPadDialogParams.pad.top.xSize = gPadDialogParams.pad.bottom.xSize = 60.0;
    gPadDialogParams.pad.mid.ySize = gPadDialogParams.pad.top.ySize = gPadDialogParams.pad.bottom.ySize = 60.0;
    gComponentDialogParams = ComponentDialogParams{};
    gComponentDialogParams.designator.text = "U1";
    gComponentDialogParams.comment.text = "LM358";
    gComponentDialogParams.footprintName = "SO8";
  }
  // The text each box's OK hands on.
  static std::string Taken(PropertyDialog dialog, const std::string& box) {
    if (dialog == PropertyDialog::kPad) return gPadDialogParams.pad.name;
    if (dialog == PropertyDialog::kText) return gTextDialogParams.text.text;
    if (box == "编辑框封装") return gComponentDialogParams.footprintName;
    if (box == "编辑框型号" || box == "编辑框字符1") return gComponentDialogParams.comment.text;
    return gComponentDialogParams.designator.text;
  }
};

TEST_F(UnstorableTextRefusalTest, EveryStoredTextIsRefusedWhereItIsTyped) {
  struct Box {
    PropertyDialog dialog;
    const char* name;
    int page;    // where it is typed, -1 for a dialog without pages
    int okPage;  // where OK is pressed
    const char* what;
  };
  const Box boxes[] = {
      {PropertyDialog::kPad, "编辑框编号", 0, 1, "脚位编号"},
      {PropertyDialog::kText, "编辑框字符", -1, -1, "字符"},
      {PropertyDialog::kComponent, "编辑框编号", 0, 2, "元件编号"},
      {PropertyDialog::kComponent, "编辑框字符", 1, 1, "元件编号"},
      {PropertyDialog::kComponent, "编辑框型号", 0, 1, "元件型号"},
      {PropertyDialog::kComponent, "编辑框字符1", 2, 2, "元件型号"},
      {PropertyDialog::kComponent, "编辑框封装", 0, 0, "封装名"},
  };
  const std::string said = "中有文件无法保存的字符：한😀\r\n只能使用简体中文、英文、数字和常用符号，请修改。";
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.name + std::string(" page ") + std::to_string(box.page));
    for (const std::string typed : {"R한1😀한", "电阻R1·αБ"}) {
      const bool refused = typed != "电阻R1·αБ";
      ResetBlocks();
      const std::size_t askedBefore = questions.asked().size();
      bool openAfterOk = false, focused = false;
      int pageAfterOk = -1;
      user.Queue([&](test::FormDriver& d) {
        if (box.page >= 0) d.ClickTab("选择夹1", box.page);
        d.Retype(box.name, typed);
        if (box.okPage >= 0) d.ClickTab("选择夹1", box.okPage);
        d.Click("按钮确定");
        openAfterOk = d.form().IsOpen();
        focused = d.form().HasFocus(box.name);
        if (box.page >= 0) pageAfterOk = d.form().CurrentTab("选择夹1");
        if (openAfterOk) d.Click("按钮取消");
      });
      Dialogs().ShowModal(box.dialog);
      EXPECT_EQ(openAfterOk, refused) << typed;
      EXPECT_EQ(test::AcceptedFlag(box.dialog), refused ? 0 : 1) << typed;
      if (!refused) {
        // The text dialog may still note what its stroke font leaves blank.
        for (std::size_t i = askedBefore; i < questions.asked().size(); ++i)
          EXPECT_EQ(questions.asked()[i].text.find("无法保存"), std::string::npos) << typed;
        EXPECT_EQ(Taken(box.dialog, box.name), typed);
        continue;
      }
      ASSERT_EQ(questions.asked().size(), askedBefore + 1);
      EXPECT_EQ(questions.asked().back().text, box.what + said);
      EXPECT_EQ(questions.asked().back().caption, "信息：");
      EXPECT_EQ(questions.asked().back().style, static_cast<unsigned>(kMbOk));
      // The refused box is in front with the focus, to be put right.
      EXPECT_TRUE(focused);
      EXPECT_EQ(pageAfterOk, box.page);
    }
  }
}

}  // namespace
}  // namespace drelk
