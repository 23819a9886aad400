#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "platform/frame_window.h"

namespace drelk::test {

// Clearing the board keeps the pick; a test leaves none behind for the next
// one to draw or act on.
inline void DropPick() {
  gBoard.pickedElement.reset();
  gBoard.pickedValid = 0;
  gBoard.pickedMarksRect = PixelRect{};
}

// The layers, view and empty board of a fresh start, nothing picked,
// settings as they are.
inline void ResetBoardForDrawing() {
  InitLayerTable();
  InitViewDefaults();
  ResetUnderlayPictureList();
  gBoard.ClearBoard();
  DropPick();
  for (BoardLayer& layer : gBoard.layers) layer = BoardLayer{};
  InitBoardUnderlayLayer(gBoard);
  gUnderlayImageLayer = 0;
}

// Gives back the canvases, the board and the frame a drawing-board test set up.
inline void ReleaseDrawingBoard(std::unique_ptr<FrameWindow>& frame) {
  ReleaseDrawingSurfaces();
  ResetUnderlayPictureList();
  gBoard.ClearBoard();
  DropPick();
  gDrawingWindowHandle = 0;
  gViewClientWidth = gViewClientHeight = 0;
  frame.reset();
}

// A shown frame whose drawing board (600 x 400) owns the six canvases, with
// the settings, layers and view of a fresh start.
class DrawingBoardTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;

  void SetUp() override {
    frame_ = std::make_unique<FrameWindow>();
    frame_->Show();
    frame_->Resize(kWidth, kHeight);
    gDrawingWindowHandle = frame_->drawingBoardHandle();
    GetBoardViewClientSize(gViewClientWidth, gViewClientHeight);
    ASSERT_EQ(gViewClientWidth, kWidth);
    ASSERT_EQ(gViewClientHeight, kHeight);
    CreateDrawingSurfaces(gDrawingWindowHandle);
    gSettings = SettingsRecord{};
    gSettings.display.underlayVisible = 1;
    gSettings.underlayDefaultOrigin = Point{50000.0, 50000.0};
    gSettings.grid = GridSettings{100.0f, 1, 1};
    ResetBoardForDrawing();
    gBoard.modified = 0;
  }
  void TearDown() override { ReleaseDrawingBoard(frame_); }

  // A view `widthMils` wide whose top-left corner shows board point (left, top).
  static void ShowBoardFrom(double left, double top, double widthMils) {
    gViewPixelsPerInch = 1200.0;
    gViewZoom = kWidth * 1000.0 / (gViewPixelsPerInch * widthMils);
    const double scale = gViewPixelsPerInch / 1000.0 * gViewZoom;
    gViewOrigin = Point{-left * scale, top * scale};
  }

  std::unique_ptr<FrameWindow> frame_;
};

}  // namespace drelk::test
