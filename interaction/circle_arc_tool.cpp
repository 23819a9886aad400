/*
 * Draws circles, three-point arcs and half circles from one or two clicked points plus the moving
 * cursor. Each move, click and key ends in Redraw, which takes the cursor from gSettings, snaps
 * it, repaints the kept arcs and rebuilds previewArc for the current mode and clickCount. A click
 * places previewArc as the last Redraw left it, so the cursor has to reach the tool before the
 * click does. Finished arcs wait in placedArcs until Close or HandOverFinished gives them to the
 * board.
 */
#include "interaction/circle_arc_tool.h"

#include <cmath>

#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/key_sizes.h"
#include "core/geometry.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "interaction/tool_dialogs.h"
#include "interaction/tool_preview.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr const char* kCircle = "绘正圆";
constexpr const char* kThreePoint = "三点定圆弧";
constexpr const char* kTwoPoint = "两点定圆弧";
constexpr const char* kAskRadius = "移动光标确定半径；";
constexpr const char* kAskCentre = "点击鼠标，确定圆心坐标；";
constexpr const char* kAskCirclePoint = "点击鼠标，确定圆的弧线坐标；";
constexpr const char* kAskArcEnd = "点击鼠标，确定弧线终点坐标；";
constexpr const char* kAskArcSide = "移动光标确定圆弧方位；";

std::string TitleOf(const std::string& mode) {
  if (mode == kCircle) return "【放置正圆】";
  if (mode == kThreePoint) return "【三点圆弧】";
  if (mode == kTwoPoint) return "【放置半圆】";
  return {};
}

double Width() { return gSettings.elementDefaults.lineWidth; }

// A figure the board file could not keep where it is drawn is never placed:
// three clicks nearly in line put the centre far beyond the board.
bool BeyondFile(const Arc& preview) { return preview.GetFlags() != 0 && !BoardFileHolds(preview); }

// Degrees 0..360 of the direction from a to b.
double DirectionDegrees(const Geometry& g, const Point& a, const Point& b) {
  return g.RadToDeg(g.VectorAngle(a.x, a.y, b.x, b.y));
}

// NaN and infinite angles are refused, and so are angles below zero by more than the tolerance:
// -5e-8 passes as a rounding error, -1 does not.
bool UsableAngles(double a, double b) {
  return std::isfinite(a) && std::isfinite(b) && a >= -kTol && b >= -kTol;
}

}  // namespace

void CircleArcTool::Destroy() {
  active = 0;
  currentPoint = {};
  previewArc.Destroy();
  for (Arc& arc : placedArcs) arc.Destroy();
  placedArcs.clear();
  clickCount = 0;
  firstPoint = {};
  secondPoint = {};
  prompt.clear();
  title.clear();
  stepPrompt.clear();
  mode.clear();
}

std::unique_ptr<DrawingTool> CircleArcTool::Copy() const { return std::make_unique<CircleArcTool>(*this); }

int CircleArcTool::Start(const std::string& commandName) {
  if (active == 1) return 0;
  active = 1;
  mode = commandName;
  title = TitleOf(mode);
  // An unknown command name has no title, so the start is taken back and the tool stays closed.
  if (title.empty()) {
    active = 0;
    return 0;
  }
  prompt = title + "线宽：" + FormatLengthText(Width());
  return 1;
}

// Changes the figure but not clickCount or the clicked points, so a figure already begun goes on
// in the new mode from the same first point.
void CircleArcTool::SetMode(const std::string& name) {
  mode = name;
  title = TitleOf(name);
}

void CircleArcTool::OnMouseMove(int) { Redraw(); }

void CircleArcTool::Redraw() {
  // The position is read before the active test, so currentPoint follows the cursor even while the
  // tool is closed.
  currentPoint = gSettings.cursor.position;
  if (active == 0) return;
  SnapToHotPoint();
  // The canvas is composed anew before anything is drawn; the kept arcs are not on the board yet,
  // so they have to be painted over it on each redraw.
  ComposeOutputCanvas();
  DrawArgs kept;
  kept.outline = gSettings.display.arcOutline;
  for (Arc& arc : placedArcs) arc.Draw(kDrawTargetOutput, kept);
  if (clickCount == 0) {
    DrawWidthGlyph(Width(), currentPoint);
    DrawToolCursor(currentPoint);
    return;
  }
  if (mode == kCircle) {
    DrawCirclePreview();
  } else if (clickCount == 1 && (mode == kThreePoint || mode == kTwoPoint)) {
    // Only the chord is known until the second click.
    DrawChordPreview();
  } else if (mode == kThreePoint) {
    DrawThreePointArcPreview();
  } else if (mode == kTwoPoint) {
    DrawTwoPointArcPreview();
  }
  // The preview methods clear previewArc first, so a figure that could not be set up is shown with
  // radius 0 instead of the radius of the one before.
  const double radius = previewArc.GetFlags() != 0 ? previewArc.GetRadius() : 0.0;
  // Said while the cursor is where a click would be refused.
  const std::string step =
      BeyondFile(previewArc) ? std::string("圆弧") + kBeyondBoardFileText + "，不能放置；" : stepPrompt;
  prompt = title + step + "线宽：" + FormatLengthText(Width()) + "；半径：" + FormatLengthText(radius);
}

// The kept arcs are unknown to gBoard until they are handed over, so a snap to the board alone
// would miss them; they are offered here as further snap targets.
void CircleArcTool::SnapToHotPoint() {
  std::vector<Element*> own;
  for (Arc& arc : placedArcs) own.push_back(&arc);
  SnapToOwnElements(own, currentPoint, false);
}

void CircleArcTool::SetUpAndDrawPreview(const Point& centre, double radius, double startAngle, double endAngle) {
  // A NaN or infinite radius of a degenerate figure is refused like radius 0.
  if (std::isfinite(radius) && std::isfinite(centre.x) && std::isfinite(centre.y)) {
    // The figure is kept in the member because OnClick later places exactly this arc, with the
    // width and layer in force at this redraw.
    previewArc.SetUp(centre, Width(), CurrentLayer(), radius, startAngle, endAngle);
  }
  DrawArgs outline;
  outline.outline = 1;
  previewArc.Draw(kDrawTargetOutput, outline);
  DrawToolCursor(currentPoint);
}

void CircleArcTool::DrawArcPreview(const Point& centre, double radius, double startAngle, double endAngle) {
  if (!UsableAngles(startAngle, endAngle)) {
    DrawToolCursor(currentPoint);
    return;
  }
  SetUpAndDrawPreview(centre, radius, startAngle, endAngle);
}

void CircleArcTool::DrawCirclePreview() {
  previewArc.Clear();
  const Geometry g;
  const double radius = g.PointDistance(firstPoint, currentPoint);
  // The radius is the same in both orders and only the centre changes: with the first point at
  // (0,0) and the cursor at (3,4) the radius is 5, centred on (0,0) in order 1 and on (3,4) in
  // order 2.
  const Point centre = circleOrder == 1 ? firstPoint : currentPoint;
  SetUpAndDrawPreview(centre, radius, 0.0, 360.0);
}

void CircleArcTool::DrawChordPreview() {
  previewArc.Clear();
  DrawWhiteGuideLine(firstPoint, currentPoint);
  DrawWidthGlyph(Width(), currentPoint);
  DrawToolCursor(currentPoint);
}

void CircleArcTool::DrawThreePointArcPreview() {
  previewArc.Clear();
  const Geometry g;
  const Point p1 = firstPoint;
  const Point p2 = secondPoint;
  const Point p3 = currentPoint;
  // Turning the cursor about P1 by minus the chord's direction lays the chord level, so comparing
  // q.y with p1.y is enough to tell on which side of the chord P3 lies.
  const Point q = g.RotatePoints(p3, -DirectionDegrees(g, p1, p2), p1);
  // The circumcentre of the three points.
  const double a1 = 2.0 * (p2.x - p1.x);
  // Equal distance from P1 and P2 gives a1*x + b1*y = c1, and from P2 and P3 gives a2*x + b2*y =
  // c2. For (0,0), (2,0) and (1,1) these are 4x = 4 and -2x + 2y = -2, d is -8 and the centre
  // comes out at (1,0).
  const double b1 = 2.0 * (p2.y - p1.y);
  const double c1 = p2.x * p2.x + p2.y * p2.y - p1.x * p1.x - p1.y * p1.y;
  const double a2 = 2.0 * (p3.x - p2.x);
  const double b2 = 2.0 * (p3.y - p2.y);
  const double c2 = p3.x * p3.x + p3.y * p3.y - p2.x * p2.x - p2.y * p2.y;
  const double d = b1 * a2 - b2 * a1;
  if (d == 0.0) {
    // Collinear or coincident points: no circle.
    DrawToolCursor(currentPoint);
    return;
  }
  const Point m{(b1 * c2 - b2 * c1) / d, (a2 * c1 - a1 * c2) / d};
  // In the same example the angles are 180 and 0. P3 lies above the chord, so they are swapped and
  // the arc runs from 0 to 180 through P3 at 90.
  double startAngle = DirectionDegrees(g, m, p1);
  double endAngle = DirectionDegrees(g, m, p2);
  // The counter-clockwise arc from start to end has to pass through P3.
  if (p1.y - q.y < -kTol) std::swap(startAngle, endAngle);
  DrawArcPreview(m, g.PointDistance(m, p3), startAngle, endAngle);
}

void CircleArcTool::DrawTwoPointArcPreview() {
  previewArc.Clear();
  const Geometry g;
  const Point p1 = firstPoint;
  const Point p2 = secondPoint;
  const double a = DirectionDegrees(g, p1, p2);
  const Point q = g.RotatePoints(currentPoint, -a, p1);
  const Point m{(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0};
  // The half circle bulges towards the cursor.
  double startAngle = a;
  double endAngle = a + 180.0;
  // For a chord from (0,0) to (10,0) the angles are 0 and 180, which bulges upwards. A cursor at
  // (5,3) keeps them; one at (5,-3), or on the chord itself, swaps them to 180 and 0.
  if (p1.y - q.y >= -kTol) std::swap(startAngle, endAngle);
  // The end can pass a full turn: a chord direction of 270 gives 450, brought back to 90. A value
  // of 360 itself stays.
  if (startAngle - 360.0 > kTol) startAngle -= 360.0;
  if (endAngle - 360.0 > kTol) endAngle -= 360.0;
  DrawArcPreview(m, g.PointDistance(m, p2), startAngle, endAngle);
}

// Works on currentPoint and previewArc from the last Redraw and does not read the cursor again.
// The closing Redraw then builds the preview for the new step.
void CircleArcTool::OnClick() {
  if (active == 0) return;
  const bool circle = mode == kCircle;
  if (clickCount == 0) {
    firstPoint = currentPoint;
    clickCount = 1;
    if (circle) {
      stepPrompt = circleOrder == 1 ? kAskRadius : kAskCentre;
    } else {
      stepPrompt = kAskArcEnd;
    }
  } else if (BeyondFile(previewArc)) {
    // Refused: the click completes nothing, and the prompt says why.
  } else if (circle) {
    // Also a figure begun as an arc: the circle needs only two points.
    if (previewArc.GetFlags() != 0) placedArcs.push_back(previewArc);
    stepPrompt = circleOrder == 1 ? kAskCentre : kAskCirclePoint;
    firstPoint = currentPoint;
    clickCount = 0;
  } else if (clickCount == 1) {
    secondPoint = currentPoint;
    clickCount = 2;
    stepPrompt = mode == kThreePoint ? kAskRadius : kAskArcSide;
  } else {
    if (previewArc.GetFlags() != 0) placedArcs.push_back(previewArc);
    firstPoint = currentPoint;
    clickCount = 0;
    secondPoint = currentPoint;
  }
  Redraw();
}

void CircleArcTool::OnKey(int key, int) {
  ElementDefaults& defaults = gSettings.elementDefaults;
  switch (key) {
    case 32:
      if (mode != kCircle) break;
      // The order may change in the middle of a circle: the first point stays where it is and
      // turns from centre into a point on the circle, or back.
      circleOrder = circleOrder == 1 ? 2 : 1;
      if (circleOrder == 1) {
        stepPrompt = clickCount == 0 ? kAskCentre : kAskRadius;
      } else {
        stepPrompt = clickCount == 0 ? kAskCirclePoint : kAskCentre;
      }
      break;
    case '1':
      SetMode(kCircle);
      break;
    case '2':
      SetMode(kThreePoint);
      break;
    case '3':
      SetMode(kTwoPoint);
      break;
    case 'D':
      // The width is the shared default, read again at each redraw, so it changes the figure in
      // progress while arcs already placed keep theirs.
      defaults.lineWidth += defaults.adjustStep;
      break;
    case 'A':
      defaults.lineWidth = ThinnedSize(defaults.lineWidth, defaults.adjustStep);
      break;
    case 9:
      ShowLineSettingsDialog();
      break;
    default:
      break;
  }
  Redraw();
}

int CircleArcTool::Close() {
  // One step is undone per call, so an arc with two points given needs three calls: two that
  // return 0 and a third that closes.
  if (clickCount > 0) {
    clickCount -= 1;
    Redraw();
    return 0;
  }
  std::vector<Element*> arcs;
  for (Arc& arc : placedArcs) arcs.push_back(&arc);
  // The pointers aim into placedArcs, so the list may be emptied only after the hand-over.
  HandToBoard(arcs);
  placedArcs.clear();
  active = 0;
  PresentCanvases();
  return 1;
}

// Unlike Close, leaves the tool active and clickCount untouched, so a half-drawn figure goes on.
// Emptying the list keeps Close from handing the same arcs over a second time.
bool CircleArcTool::HandOverFinished() {
  if (active == 0) return false;
  std::vector<Element*> arcs;
  for (Arc& arc : placedArcs) arcs.push_back(&arc);
  HandToBoard(arcs);
  placedArcs.clear();
  Redraw();
  return true;
}

void InitCircleArcTool(CircleArcTool& tool) { tool.circleOrder = 1; }

}  // namespace drelk
