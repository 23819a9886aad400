#pragma once
// The tool behind "绘线段": runs of connected track segments, routed straight,
// with a 45-degree leg or orthogonally, with a via where the run changes layer
// and, when automatic nets are on, nets taken, created and merged. A run stays
// in the tool until it ends (first Esc); a second Esc closes the command.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/element_ref.h"
#include "core/point.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "interaction/drawing_tool.h"
#include "interaction/overlay_frame.h"

namespace drelk {

class TrackTool final : public DrawingTool {
 public:
  std::unique_ptr<DrawingTool> Copy() const override;
  // 1 started; 0 when already active.
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt; }
  // Dispatched moves carry no modifier: the controller has taken the Shift
  // width pick-up of the board's elements already.
  void OnMouseMove(int keyFlags) override;
  void OnClick() override;
  void OnKey(int key, int modifiers) override;
  // 0 when only the run was ended, 1 when the command closes.
  int Close() override;
  // During a run: the next or previous shown copper layer, as numpad * and /
  // step; a run off copper, or no other copper layer shown, keeps its layer
  // and the prompt says why.
  bool StepRunLayer(int next) override;

  // Mode 1 -> 2 -> 3 -> 1 (Shift+Space).
  void CycleRouteMode();

  // The corner of a two-leg route; the copper pour tool routes its edges
  // with them too. The 45-degree route from start to end: side 1 puts the
  // axis-parallel leg first, side 2 the diagonal leg. A side of 0 counts as
  // 1; any other side leaves corner as it was.
  static void RouteCornerPoint(const Point& start, const Point& end, Point& corner, int side);
  // The orthogonal route: side 1 (or 0) goes horizontally first, any other
  // side vertically first.
  static void OrthogonalCornerPoint(const Point& start, const Point& end, Point& corner, int side);

  Point runStart;
  Point corner;
  int active = 0;
  int cornerSide = 0;
  std::vector<Track> segments;
  std::vector<Via> vias;
  // For each kept segment: the run's layer before it and whether a via was
  // kept with it, so that Backspace puts the run back as it was.
  struct KeptStep {
    int layerBefore = 0;
    bool withVia = false;
  };
  std::vector<KeptStep> keptSteps;
  Track previewTrack;
  Via previewVia;
  int runActive = 0;
  Point currentPoint;
  int level = 0;
  std::string prompt;
  int runLayer = 0;
  std::int32_t runNet = 0;
  std::int32_t finalNet = 0;
  std::vector<ElementRef> touchedParts;
  std::vector<std::int32_t> runNets;
  int netCreated = 0;
  // Why the run's layer did not change, shown after the prompt until the
  // pointer moves or a click comes.
  std::string layerNotice;

 private:
  // modifier 4 takes over the width of an own segment snapped to.
  void MoveWith(int modifier);
  void SnapToHotPoint(int modifier);
  void DrawTwoLegPreview();
  void DrawStraightPreview();
  // The via joining the run's layer to the given one at the run's last
  // fixed point, set up as the preview's; false where none is needed.
  bool PreviewLayerChangeVia(int layer);
  void DrawGlyph();
  // A layer made current during the run by other means (the Tab dialog, the
  // layer tabs) that a via cannot reach from the run's layer is put back.
  void KeepRunLayerJoinable();
  void DrawKept(bool withVias);
  // The preview's moving box with the box of what DrawKept draws.
  OverlayBoxes WithKept(const PixelRect& moving, bool withVias) const;
  std::string PromptText() const;
  void BeginRun();
  void KeepLeg();
  void RemoveLastSegment();
  void EndRun();
};

}  // namespace drelk
