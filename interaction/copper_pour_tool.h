#pragma once
// The tool behind "绘大铜皮": a copper-pour outline drawn edge by edge with the
// routing of the track tool. The first Esc closes the outline back to its
// first point and hands one pour to the board; the second closes the command.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "elements/primitive/track.h"
#include "interaction/drawing_tool.h"

namespace drelk {

class CopperPourTool final : public DrawingTool {
 public:
  std::unique_ptr<DrawingTool> Copy() const override;
  // 1 started (always in the 45-degree mode); 0 when already active.
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt; }
  void OnMouseMove(int keyFlags) override;
  void OnClick() override;
  void OnKey(int key, int modifiers) override;
  // 0 when only the outline was ended, 1 when the command closes.
  int Close() override;

  void CycleRouteMode();

  Point runStart;
  Point corner;
  int active = 0;
  int cornerSide = 0;
  std::vector<Track> edges;
  Track previewTrack;
  int runActive = 0;
  Point currentPoint;
  int level = 0;
  std::string prompt;
  int routeMode = 0;
  std::int32_t pourNet = 0;

 private:
  void Redraw();
  void SnapToHotPoint();
  void DrawTwoLegPreview();
  void DrawStraightPreview();
  void DrawGlyph();
  // The kept edges, then the given preview legs, then the edge that would
  // close the outline now.
  void DrawOutline(std::vector<Track*> legs);
  std::string PromptText() const;
  void FinishOutline();
};

}  // namespace drelk
