#pragma once
// The tool behind "绘方形填充": filled rectangles (one fill each) or frames
// (four tracks each), given by two opposite corners or by a first side and a
// height. Finished rectangles stay in the tool until the command closes.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/track.h"
#include "interaction/drawing_tool.h"

namespace drelk {

struct PointPair {
  Point start;
  Point end;
};

class RectangleTool final : public DrawingTool {
 public:
  std::unique_ptr<DrawingTool> Copy() const override;
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt; }
  void OnMouseMove(int keyFlags) override;
  void OnClick() override;
  void OnKey(int key, int modifiers) override;
  // Steps back one click (0); with no click pending hands the fills, then the
  // frame tracks, to the board and closes (1).
  int Close() override;
  bool HandOverFinished() override;

  int active = 0;
  Point currentPoint;
  Fill previewFill;
  std::vector<Fill> placedFills;
  int clickCount = 0;
  // [0]: first and second click of a three-point rectangle; [1]..[4]: the frame
  // sides c2-c3, c3-c4, c4-c1, c1-c2.
  std::array<PointPair, 5> pointPairs;
  std::vector<Track> placedTracks;
  Point firstCorner;
  std::string stepPrompt;
  std::string prompt;
  std::string mode = "绘方形填充";
  int threePoint = 0;
  std::string title;

 private:
  bool FrameMode() const;
  void Redraw();
  void HandPlacedToBoard();
  void ComposePrompt();
  void SnapToHotPoint();
  void DrawTwoPointPreview();
  void DrawThreePointPreview();
  // The fill outline (filled mode) or the frame sides from its corners.
  void DrawRectanglePreview();
  void Finish();
};

// Run on the controller's tool right after it is built: the first command
// opens in filled mode.
void InitRectangleTool(RectangleTool& tool);

}  // namespace drelk
