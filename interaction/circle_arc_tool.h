#pragma once
// The tool behind "绘正圆", "三点定圆弧" and "两点定圆弧": full circles, arcs
// through three points and half circles over a diameter. Finished arcs stay
// in the tool, drawn over the board, until the command closes.

#include <memory>
#include <string>
#include <vector>

#include "core/point.h"
#include "elements/primitive/arc.h"
#include "interaction/drawing_tool.h"

namespace drelk {

class CircleArcTool final : public DrawingTool {
 public:
  CircleArcTool() = default;
  CircleArcTool(const CircleArcTool&) = default;
  CircleArcTool& operator=(const CircleArcTool&) = default;
  ~CircleArcTool() override { Destroy(); }
  // Releases the preview arc and every kept arc through their own Destroy,
  // the points and the texts; the chosen circle order stays.
  void Destroy();
  std::unique_ptr<DrawingTool> Copy() const override;
  // commandName picks the mode; 1 started, 0 when already active or for a
  // name that is not one of the three.
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt; }
  void OnMouseMove(int keyFlags) override;
  void OnClick() override;
  void OnKey(int key, int modifiers) override;
  // Steps back one click (0); with no click pending hands the arcs to the
  // board and closes (1).
  int Close() override;
  bool HandOverFinished() override;

  int active = 0;
  Point currentPoint;
  Arc previewArc;
  std::vector<Arc> placedArcs;
  int clickCount = 0;
  Point firstPoint;
  Point secondPoint;
  std::string prompt;
  std::string title;
  std::string stepPrompt;
  std::string mode;
  int circleOrder = 1;  // 1 centre first, 2 a point on the circle first

 private:
  void Redraw();
  void SnapToHotPoint();
  void DrawCirclePreview();
  void DrawThreePointArcPreview();
  void DrawTwoPointArcPreview();
  // The chord line and glyph while only the first point of an arc is given.
  void DrawChordPreview();
  void SetUpAndDrawPreview(const Point& centre, double radius, double startAngle, double endAngle);
  // The arc preview, or only the cursor where the angles came out unusable.
  void DrawArcPreview(const Point& centre, double radius, double startAngle, double endAngle);
  void SetMode(const std::string& name);
};

// Run on the controller's tool right after it is built: circles start from
// their centre.
void InitCircleArcTool(CircleArcTool& tool);

}  // namespace drelk
