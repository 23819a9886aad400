#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/board_document.h"
#include "core/drawing_board_attachment.h"
#include "core/layer_table.h"
#include "core/net_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/track.h"
#include "files/project_state.h"
#include "interaction/canvas_window_hook.h"
#include "interaction/command_controller.h"
#include "platform/scripted_questions.h"
#include "platform/text_codec.h"
#include "tests/core/temp_program_folder.h"
#include "tests/support/form_driver.h"
#include "tests/support/without_permission_override.h"
#include "ui/main_window.h"

namespace drelk::testing_support {

namespace fs = std::filesystem;

// The real main window, shown offscreen, over a fresh program folder and a
// fresh work folder F; dialogs and questions answered from a script.
class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gSettings = SettingsRecord{};
    gLayerTable.clear();
    gBoard.ClearBoard();
    DropPick();
    gBoard.modified = 0;
    gNetTable.Clear();
    gProjectXml.Release();
    gBoardFileName.clear();
    gProjectFolder.clear();
    work_ = program_.File("F");
    fs::create_directories(work_);
    StartWindow();
  }
  void TearDown() override {
    driver_.reset();
    window_.reset();
    ClearProgramState();
  }
  // The program ends without a word (no question, nothing saved) and starts
  // again.
  void StartAgain() {
    driver_.reset();
    window_.reset();
    ClearProgramState();
    StartWindow();
  }
  void StartWindow() {
    window_ = std::make_unique<MainWindow>();
    window_->Show();
    driver_ = std::make_unique<FormDriver>(window_->form());
  }
  static void ClearProgramState() {
    gProjectXml.Release();
    gBoardFileName.clear();
    gBoard.ClearBoard();
    DropPick();
    gBoard.modified = 0;
    // Opening boards zoomed the view to them.
    gViewOrigin = Point{};
    gDrawingWindowAttached = 0;
    gSettingsFileValid = 0;
    gDrawingWindowHandle = 0;
    gMainWindowHandle = 0;
  }

  // Clearing the board keeps the pick; a test leaves none behind for the next
  // one to draw or act on.
  static void DropPick() {
    gBoard.pickedElement.reset();
    gBoard.pickedMarksRect = PixelRect{};
  }

  // The drawing board hooked as the program hooks it at start-up (keys and
  // clicks reach the window through it), under a fresh controller with its
  // tools; UnhookBoard undoes both.
  void HookBoard() {
    gCanvasWindowHook = CanvasWindowHook{};
    gCanvasWindowHook.HookWindow(window_->drawingBoardHandle());
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
  }
  static void UnhookBoard() {
    gCanvasWindowHook.Destroy();
    gCommandController = CommandController{};
    InitCommandController();
    gCommandController.BuildTools();
  }
  // The view about `milsAcross` wide at 1200 pixels per inch, the point in the
  // middle of the board area.
  static void CentreView(Point centre, double milsAcross) {
    gViewPixelsPerInch = 1200.0;
    gViewZoom = gViewClientWidth * 1000.0 / (gViewPixelsPerInch * milsAcross);
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{std::round(gViewClientWidth / 2.0 - centre.x * scale),
                        std::round(gViewClientHeight / 2.0 + centre.y * scale)};
  }

  Form& form() { return window_->form(); }
  FormDriver& driver() { return *driver_; }
  std::string F(const std::string& name) const { return work_ + "/" + name; }

  // File > New with the save dialog answered by path.
  void NewProject(const std::string& path) {
    questions_.QueueFiles({path});
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&N.新建"}));
  }
  void OpenProjectFile(const std::string& path) {
    questions_.QueueFiles({path});
    ASSERT_TRUE(driver().ChooseMenu({"&F.文件", "&O.打开"}));
  }
  // A track on the board: the board is modified.
  static void ModifyBoard() {
    Track track;
    ASSERT_EQ(track.SetUp({0, 0}, {100, 0}, 10, 1), 1);
    gBoard.AddElement(track);
    ASSERT_EQ(gBoard.modified, 1);
  }
  TreeItem ProjectItem() { return form().TreeChildren("树型框1", 0).empty() ? 0 : form().TreeChildren("树型框1", 0)[0]; }
  TreeItem Branch(const std::string& text) { return driver().FindTreeItem("树型框1", ProjectItem(), text); }
  std::vector<std::string> Boards() { return driver().TreeTexts("树型框1", Branch("DRelk")); }
  std::vector<std::string> Tabs() {
    std::vector<std::string> tabs;
    for (int i = 0; i < form().TabCount("选择夹2"); ++i) tabs.push_back(form().TabCaption("选择夹2", i));
    return tabs;
  }
  std::string Status() { return form().StatusText("状态条1", 4); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& asked : questions_.asked()) texts.push_back(asked.caption + "|" + asked.text);
    return texts;
  }

  TempProgramFolder program_;
  ScriptedQuestions questions_;
  std::string work_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<FormDriver> driver_;
};

}  // namespace drelk::testing_support
