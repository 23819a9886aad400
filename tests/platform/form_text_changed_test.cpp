#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "tests/support/form_driver.h"
#include "tests/support/scripted_forms.h"

namespace drelk {
namespace {

using testing_support::FormDriver;
using testing_support::ScriptedForms;

// An edit box reports every change of its text, the program's and the user's
// keystrokes alike, with the text already in the box.
TEST(FormTextChangedTest, AnEditBoxReportsEachChangeOfItsText) {
  Form form("TextChangedDialog", FormKind::kModal, 200, 80);
  form.AddControl(ControlKind::kEdit, "编辑框1", {10, 10, 120, 20});
  std::vector<std::string> seen;
  form.OnTextChanged("编辑框1", [&] { seen.push_back(form.Text("编辑框1")); });

  form.SetText("编辑框1", "10mil");
  form.SetText("编辑框1", "10mil");  // the same text: no change
  EXPECT_EQ(seen, std::vector<std::string>{"10mil"});

  ScriptedForms user;
  user.Queue([](FormDriver& driver) { driver.Retype("编辑框1", "25"); });
  form.ShowModal();
  EXPECT_EQ(seen, (std::vector<std::string>{"10mil", "2", "25"}));
}

}  // namespace
}  // namespace drelk
