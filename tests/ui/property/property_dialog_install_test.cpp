#include <gtest/gtest.h>


#include "core/pick_list_seam.h"
#include "interaction/tool_dialogs.h"
#include "core/property_dialogs.h"
#include "tests/support/scripted_forms.h"
#include "ui/main_window.h"

namespace drelk {
namespace {

// At start-up the main window's dialogs are installed: a double click on an
// element then opens its real window.
TEST(PropertyDialogInstallTest, TheMainWindowInstallsTheRealPropertyWindows) {
  PropertyDialogs* dialogs = InstallPropertyDialogs(nullptr);
  ToolDialogs* tools = InstallToolDialogs(nullptr);
  PickList* pickList = InstallPickList(nullptr);
  InstallMainWindowDialogs();
  testing_support::ScriptedForms user;
  Dialogs().ShowModal(PropertyDialog::kVia);
  InstallPropertyDialogs(dialogs);
  InstallToolDialogs(tools);
  InstallPickList(pickList);
  ASSERT_EQ(user.shown.size(), 1u);
  EXPECT_EQ(user.shown[0].name, "ViaPropertiesDialog");
  EXPECT_EQ(user.shown[0].caption, "过孔设置");
}

}  // namespace
}  // namespace drelk
