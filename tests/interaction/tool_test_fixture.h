#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "interaction/drawing_tool.h"
#include "interaction/tool_dialogs.h"
#include "tests/core/board_elements_fixture.h"

namespace drelk::test {

// Plays the user of the tools' dialogs: records which window was shown and
// runs the action (setting gMergeNetChoice, changing the width...).
class ScriptedToolDialogs final : public ToolDialogs {
 public:
  explicit ScriptedToolDialogs(std::function<void(ToolDialog)> action = {})
      : action_(std::move(action)), previous_(InstallToolDialogs(this)) {}
  ~ScriptedToolDialogs() override { InstallToolDialogs(previous_); }
  ScriptedToolDialogs(const ScriptedToolDialogs&) = delete;
  ScriptedToolDialogs& operator=(const ScriptedToolDialogs&) = delete;

  void ShowModal(ToolDialog which) override {
    shown.push_back(which);
    if (which == ToolDialog::kMergeNets) offered = gMergeNetCandidates;
    if (action_) action_(which);
  }

  std::vector<ToolDialog> shown;
  std::vector<int> offered;

 private:
  std::function<void(ToolDialog)> action_;
  ToolDialogs* previous_;
};

// A drawing tool on the real board (view x 0..1500, y 1000..0, nets GND 1 and
// VCC 2) with the defaults of a fresh start: 10 mil lines, a step of 1 mil,
// the 45-degree mode, vias 50/28 mil, a command open on layer 1.
class ToolTest : public BoardElementsTest {
 protected:
  void SetUp() override {
    BoardElementsTest::SetUp();
    gCurrentLayer = 1;
    gSettings.unit = "mil";
    ElementDefaults& d = gSettings.elementDefaults;
    d.lineWidth = 10.0;
    d.adjustStep = 1.0;
    d.cornerMode = 2;
    d.via.diameter = 50.0;
    d.via.holeSize = 28.0;
    d.via.startLayer = 1;
    d.via.endLayer = 16;
    d.pour.trackWidth = 10.0;
    d.pour.hatchSpacing = 20.0;
    d.colours.selection = 0x00FFFF;
    gSettings.snap.distance = 0.0;
    gSettings.cursor.commandActive = 1;
    gBoard.LockInsert();
  }

  // What the controller does on a move: the cursor point set, no board snap.
  static void MoveTo(DrawingTool& tool, Point p) {
    gSettings.cursor.position = p;
    gSettings.snap.snapped = 0;
    gSettings.snap.snapTarget.clear();
    tool.OnMouseMove(0);
  }
  static void ClickAt(DrawingTool& tool, Point p) {
    MoveTo(tool, p);
    tool.OnClick();
  }

  // The live elements of a layer list, placeholder left out.
  static std::vector<Element*> LiveOn(int layer) {
    std::vector<Element*> out;
    for (auto& e : gBoard.layers[layer - 1].elements) {
      if (e->IsLive()) out.push_back(e.get());
    }
    return out;
  }
};

}  // namespace drelk::test
