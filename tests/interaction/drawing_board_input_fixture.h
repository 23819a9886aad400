#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "interaction/main_window_seam.h"
#include "platform/input_driver.h"
#include "platform/mouse_pointer.h"
#include "platform/timer_seam.h"
#include "tests/core/drawing_board_fixture.h"
#include "tests/interaction/recording_tool.h"

namespace drelk::testing_support {

// Records what the canvas logic asks of the main window.
class RecordingMainWindow final : public MainWindowServices {
 public:
  RecordingMainWindow() : previous_(InstallMainWindowServices(this)) {}
  ~RecordingMainWindow() override { InstallMainWindowServices(previous_); }
  void ShowPlaceMenu() override { calls.push_back("place menu"); }
  void ShowLayerOptionsDialog() override { calls.push_back("layer options"); }
  int ShowNetSettingsDialog(int mode, const std::string& netName) override {
    calls.push_back("net settings " + std::to_string(mode) + " " + netName);
    return 0;
  }
  std::vector<std::string> calls;

 private:
  MainWindowServices* previous_;
};

inline int gBeeps = 0;
inline void CountBeep() { ++gBeeps; }
inline void IgnorePointerShift(std::int32_t, std::int32_t) {}

// The real drawing board (600 x 400) hooked by gCanvasWindowHook, fed with
// real Qt events. The view shows 1.2 pixels per mil (1200 ppi, zoom 1) with
// board x 0 at the left edge and board y 0 at the bottom edge; the cursor step
// is 10 mil (12 pixels). Every tool slot holds a recording tool, waits run on
// manual timers, and the events a test queues are delivered one batch per
// wait of the program.
class DrawingBoardInputTest : public test::DrawingBoardTest {
 protected:
  void SetUp() override {
    test::DrawingBoardTest::SetUp();
    previousTimers_ = InstallTimers(&timers_);
    timers_.duringWait = [this] {
      if (waitBatches_.empty()) return;
      const std::function<void()> batch = waitBatches_.front();
      waitBatches_.pop_front();
      batch();
    };
    previousBeep_ = InstallBeep(CountBeep);
    previousShift_ = InstallPointerShift(IgnorePointerShift);
    gBeeps = 0;
    gViewPixelsPerInch = 1200.0;
    gViewZoom = 1.0;
    gViewOrigin = Point{0.0, kHeight};
    gDrawingOrigin = Point{0.0, 0.0};
    gSettings.cursor.step = 10.0;
    gSettings.snap.distance = 0.0;
    InitBoardFlags(gBoard);
    gCommandController = CommandController{};
    InitCommandController();
    tools_ = InstallRecordingTools(gCommandController, log_);
    gShiftDown = gCtrlDown = gAltDown = 0;
    gCanvasWindowHook = CanvasWindowHook{};
    gCanvasWindowHook.HookWindow(board());
  }
  void TearDown() override {
    gCanvasWindowHook.Destroy();
    gCommandController = CommandController{};
    InstallPointerShift(previousShift_);
    InstallBeep(previousBeep_);
    InstallTimers(previousTimers_);
    test::DrawingBoardTest::TearDown();
  }

  WindowHandle board() const { return frame_->drawingBoardHandle(); }
  // The events to deliver during the program's next wait.
  void DuringNextWait(std::function<void()> batch) { waitBatches_.push_back(std::move(batch)); }

  void Press(int button, int x, int y, int held, int modifiers = 0) {
    SendMouseButton(board(), MouseAction::kPress, button, x, y, held, modifiers);
  }
  void Release(int button, int x, int y, int held = 0, int modifiers = 0) {
    SendMouseButton(board(), MouseAction::kRelease, button, x, y, held, modifiers);
  }
  void Move(int x, int y, int held = 0, int modifiers = 0) { SendMouseMove(board(), x, y, held, modifiers); }
  void Key(int key, int modifiers = 0) {
    SendKey(board(), true, key, modifiers);
    SendKey(board(), false, key, modifiers);
  }

  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
  }

  CommandController& c() { return gCommandController; }

  ManualTimers timers_;
  RecordingMainWindow mainWindow_;
  std::vector<std::string> log_;
  std::vector<RecordingTool*> tools_;

 private:
  std::deque<std::function<void()>> waitBatches_;
  TimerSeam* previousTimers_ = nullptr;
  BeepFunction previousBeep_ = nullptr;
  PointerShiftFunction previousShift_ = nullptr;
};

}  // namespace drelk::testing_support
