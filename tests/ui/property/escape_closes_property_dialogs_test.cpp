#include <gtest/gtest.h>

#include "core/property_dialog_params.h"
#include "tests/ui/property/property_dialog_fixture.h"

namespace drelk {
namespace {

class EscapeClosesPropertyDialogsTest : public test::PropertyDialogTest {};

// Esc typed into a box after a change closes the dialog at once, as its
// Cancel button does: nothing is taken over.
TEST_F(EscapeClosesPropertyDialogsTest, EscInAnEditBoxClosesTheDialogAsCancel) {
  const struct {
    PropertyDialog which;
    const char* box;
  } cases[] = {
      {PropertyDialog::kTrack, "编辑框线宽"},   {PropertyDialog::kArc, "编辑框起点角"},
      {PropertyDialog::kText, "编辑框字符"},    {PropertyDialog::kVia, "编辑框孔径"},
      {PropertyDialog::kPad, "编辑框顶层宽"},   {PropertyDialog::kComponent, "编辑框编号"},
      {PropertyDialog::kCopperPour, "编辑框线距"},
  };
  for (const auto& c : cases) {
    test::AcceptedFlag(c.which) = 0;
    bool openAfterEsc = true;
    std::string caption;
    Open(c.which, [&](test::FormDriver& d) {
      caption = d.form().Caption();
      d.Retype(c.box, "12");
      d.PressEscape(c.box);
      openAfterEsc = d.form().IsOpen();
    });
    EXPECT_FALSE(openAfterEsc) << caption;
    EXPECT_EQ(test::AcceptedFlag(c.which), 0) << caption;
  }
  EXPECT_TRUE(questions.asked().empty());
}

}  // namespace
}  // namespace drelk
