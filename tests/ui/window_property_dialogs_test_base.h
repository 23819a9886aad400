#pragma once

#include "core/property_dialogs.h"
#include "tests/support/scripted_forms.h"
#include "tests/ui/project_fixture.h"
#include "ui/property/property_dialog_windows.h"

namespace drelk::testing_support {

// The main window with the real element property dialogs behind their seam,
// played by a scripted user.
class WindowPropertyDialogsTest : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    previous_ = InstallPropertyDialogs(&windows_);
  }
  void TearDown() override {
    InstallPropertyDialogs(previous_);
    ProjectTest::TearDown();
  }
  ScriptedForms user;

 private:
  PropertyDialogWindows windows_;
  PropertyDialogs* previous_ = nullptr;
};

}  // namespace drelk::testing_support
