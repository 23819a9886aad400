#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/settings_record.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "interaction/edit_operation_tool.h"
#include "interaction/tool_dialogs.h"
#include "platform/scripted_questions.h"
#include "tests/core/board_reference_fixture.h"
#include "tests/support/scripted_pick_list.h"

namespace drelk::test {

// Plays the user of the edit-operation window: while it lives, every window
// shown records its operation name and, when an action is set, runs it on
// gSettings and leaves the window with 确认.
class ScriptedEditOperationDialog final : public ToolDialogs {
 public:
  ScriptedEditOperationDialog() : previous_(InstallToolDialogs(this)) {}
  ~ScriptedEditOperationDialog() override { InstallToolDialogs(previous_); }
  ScriptedEditOperationDialog(const ScriptedEditOperationDialog&) = delete;
  ScriptedEditOperationDialog& operator=(const ScriptedEditOperationDialog&) = delete;

  void ShowModal(ToolDialog which) override {
    if (which != ToolDialog::kEditOperation) return;
    shown.push_back(gEditOperationName);
    if (action) {
      action(gSettings.editOperations);
      gEditOperationAccepted = 1;
    }
  }

  std::function<void(EditOperationSettings&)> action;
  std::vector<std::string> shown;

 private:
  ToolDialogs* previous_;
};

// The edit-operation tool on a real drawing board (x 0..1500, y 0..1000
// shown), driven as the controller drives it; dialogs, the pick list and
// message boxes scripted.
class EditOperationToolTest : public BoardReferenceTest {
 protected:
  void SetUp() override {
    BoardReferenceTest::SetUp();
    gSettings.unit = "mil";
  }

  // The controller's part of a click: the cursor point, a move, the click.
  void ClickAt(Point at) {
    MoveTo(at);
    tool.OnClick();
  }
  void MoveTo(Point at) {
    gSettings.cursor.position = at;
    tool.OnMouseMove(0);
  }

  void StartWith(const std::string& command, std::function<void(EditOperationSettings&)> values = {}) {
    dialog.action = std::move(values);
    ASSERT_EQ(tool.Start(command), 1);
  }

  static Pad& AddPad(Point at, const std::string& name) {
    Pad pad;
    EXPECT_EQ(pad.SetUp(at, 0, 1, 60, 60, "1", name), 1);
    gBoard.AddElement(pad);
    return static_cast<Pad&>(*gBoard.layers[0].elements.back());
  }
  static Arc& AddArc(Point centre, double radius) {
    Arc arc;
    EXPECT_EQ(arc.SetUp(centre, 10.0, 1, radius, 0.0, 90.0), 1);
    gBoard.AddElement(arc);
    return static_cast<Arc&>(*gBoard.layers[0].elements.back());
  }

  // The live elements of a kind on layer 1, in list order.
  template <class T>
  static std::vector<T*> Live(const char* kind) {
    std::vector<T*> found;
    for (const auto& element : gBoard.layers[0].elements) {
      if (element->IsLive() && element->GetKind() == kind) found.push_back(static_cast<T*>(element.get()));
    }
    return found;
  }
  static int CountLive() {
    int count = 0;
    for (const auto& element : gBoard.layers[0].elements) count += element->IsLive() ? 1 : 0;
    return count;
  }

  ScriptedEditOperationDialog dialog;
  testing_support::ScriptedPickList pickList;
  ScriptedQuestions questions;
  EditOperationTool tool;
};

}  // namespace drelk::test
