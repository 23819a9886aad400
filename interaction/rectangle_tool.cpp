/*
 * Draws rectangles as one fill or as four tracks, from two opposite corners or from a first side
 * and a height. Clicks advance clickCount, and each redraw derives the preview from the stored
 * points and the cursor; finishing reruns that preview code and keeps its result. Frame mode also
 * goes through the preview fill, whose corners supply the four sides. Mode, method and line width
 * outlast a single rectangle, while finished shapes wait in two lists until they are handed to the
 * board. The prompt is cached and must be recomposed after a change of step, mode or width.
 */
#include "interaction/rectangle_tool.h"

#include "core/board_document.h"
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
constexpr const char* kFilled = "绘方形填充";
constexpr const char* kFrame = "线框矩形";
constexpr const char* kAskFirst = "请确定矩形的第一个点";
constexpr const char* kAskOpposite = "请确定第二点矩形，并完成矩形绘制";
constexpr const char* kAskSecond = "请确定矩形的第二个点";
constexpr const char* kAskThird = "请确定矩形的第三个点，并完成矩形绘制";

std::string TitleOf(const std::string& mode) { return mode == kFrame ? "【放置线框】" : "【放置填充矩形】"; }

double Width() { return gSettings.elementDefaults.lineWidth; }

}  // namespace

std::unique_ptr<DrawingTool> RectangleTool::Copy() const { return std::make_unique<RectangleTool>(*this); }

// Any mode text other than the frame one counts as filled.
bool RectangleTool::FrameMode() const { return mode == kFrame; }

int RectangleTool::Start(const std::string&) {
  if (active == 1) return 0;
  active = 1;
  title = TitleOf(mode);
  stepPrompt = kAskFirst;
  // The status bar reads the prompt right after the start.
  ComposePrompt();
  return 1;
}

void RectangleTool::ComposePrompt() {
  // Called after every change of title, step or width, since GetPrompt only returns the stored
  // text.
  prompt = title + stepPrompt;
  if (FrameMode()) prompt += "；线宽：" + FormatLengthText(Width());
}

void RectangleTool::OnMouseMove(int) { Redraw(); }

void RectangleTool::Redraw() {
  // The position is refreshed even while the tool is inactive; everything below needs an active
  // command.
  currentPoint = gSettings.cursor.position;
  if (active == 0) return;
  SnapToHotPoint();
  ComposeOutputCanvas();
  DrawArgs fills;
  fills.outline = gSettings.display.fillOutline;
  for (Fill& fill : placedFills) fill.Draw(kDrawTargetOutput, fills);
  DrawArgs tracks;
  tracks.outline = gSettings.display.trackOutline;
  for (Track& track : placedTracks) track.Draw(kDrawTargetOutput, tracks);
  ComposePrompt();
  if (clickCount > 0) {
    if (threePoint == 1) {
      DrawThreePointPreview();
    } else {
      DrawTwoPointPreview();
    }
    // Both preview routines have already drawn the cursor, so the idle drawing below must not
    // follow.
    return;
  }
  if (FrameMode()) DrawWidthGlyph(Width(), currentPoint);
  DrawToolCursor(currentPoint);
}

void RectangleTool::SnapToHotPoint() {
  // The pointers lead into the two vectors and hold only for this call, because a later push_back
  // may move the elements.
  std::vector<Element*> own;
  for (Fill& fill : placedFills) own.push_back(&fill);
  for (Track& track : placedTracks) own.push_back(&track);
  SnapToOwnElements(own, currentPoint, false);
}

void RectangleTool::DrawRectanglePreview() {
  if (!FrameMode()) {
    DrawArgs outline;
    outline.outline = 1;
    previewFill.Draw(kDrawTargetOutput, outline);
    return;
  }
  // The sides stored here are more than drawing data: Finish builds the frame tracks from them.
  // Slot 0 is left alone because it holds the first two clicks of a three-point rectangle.
  std::vector<Point> c;
  previewFill.GetCorners(c);
  pointPairs[4] = {c[0], c[1]};
  pointPairs[1] = {c[1], c[2]};
  pointPairs[2] = {c[2], c[3]};
  pointPairs[3] = {c[3], c[0]};
  for (const int side : {4, 1, 2, 3}) {
    DrawRoundBandOutline(pointPairs[side].start, pointPairs[side].end, Width());
  }
}

void RectangleTool::DrawTwoPointPreview() {
  previewFill.Clear();
  previewFill.SetUp(firstCorner, currentPoint, 0.0, CurrentLayer());
  DrawRectanglePreview();
  DrawToolCursor(currentPoint);
}

void RectangleTool::DrawThreePointPreview() {
  previewFill.Clear();
  const Point p1 = pointPairs[0].start;
  // With one click given there is only a first side to show: a band of the line width for a frame,
  // a guide line for a fill.
  if (clickCount == 1) {
    if (FrameMode()) {
      DrawRoundBandOutline(p1, currentPoint, Width());
    } else {
      DrawWhiteGuideLine(p1, currentPoint);
    }
    DrawToolCursor(currentPoint);
    return;
  }
  const Point p2 = pointPairs[0].end;
  const Geometry g;
  // The first side fixes the rotation and the width w. Turning the cursor by -theta about P1 makes
  // that side horizontal, so the height is a plain difference in y.
  const double theta = g.RadToDeg(g.VectorAngle(p1.x, p1.y, p2.x, p2.y));
  const double w = g.PointDistance(p1, p2);
  // Signed distance of the cursor from the line P1P2, positive on its left.
  const double h = g.RotatePoints(currentPoint, -theta, p1).y - p1.y;
  // The middle of the side is turned level, moved by half the height and turned back, giving the
  // rectangle's centre. For P1 (0,0), P2 (0,100) and the cursor at (-40,70), theta is 90, w is
  // 100, h is 40 and the centre is (-20,50).
  Point z = g.RotatePoints(Point{(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0}, -theta, p1);
  z.y += h / 2.0;
  z = g.RotatePoints(z, theta, p1);
  // a and b are opposite corners of the rectangle before rotation, laid around the centre. In the
  // example they are (-70,30) and (30,70); turned by 90 degrees they cover x from -40 to 0 and y
  // from 0 to 100.
  Point a{z.x - w / 2.0, 0.0};
  Point b{z.x + w / 2.0, 0.0};
  if (h > kTol) {
    a.y = z.y - h / 2.0;
    b.y = z.y + h / 2.0;
  } else {
    // With the cursor right of P1P2, h is negative and the signs swap, so a stays the lower
    // corner: h = -40 puts a.y 20 below the centre.
    a.y = z.y + h / 2.0;
    b.y = z.y - h / 2.0;
  }
  previewFill.SetUp(a, b, theta, CurrentLayer());
  DrawRectanglePreview();
  DrawToolCursor(currentPoint);
}

// Takes the point of the last redraw, already snapped, rather than reading the cursor again.
// Two-point rectangles finish on the second click, three-point ones on the third.
void RectangleTool::OnClick() {
  if (active == 0) return;
  title = TitleOf(mode);
  if (threePoint == 0 && clickCount == 0) {
    firstCorner = currentPoint;
    clickCount = 1;
    stepPrompt = kAskOpposite;
  } else if (threePoint == 1 && clickCount == 0) {
    pointPairs[0].start = currentPoint;
    clickCount = 1;
    stepPrompt = kAskSecond;
  } else if (threePoint == 1 && clickCount == 1) {
    pointPairs[0].end = currentPoint;
    clickCount = 2;
    stepPrompt = kAskThird;
  } else {
    Finish();
  }
  // The controller shows the prompt right after the click.
  ComposePrompt();
}

void RectangleTool::Finish() {
  // The rectangle kept is the one of the clicks given: with no mouse move
  // since the last click the preview still holds an earlier rectangle.
  if (threePoint == 1) {
    DrawThreePointPreview();
  } else {
    DrawTwoPointPreview();
  }
  if (!FrameMode()) {
    // A fill whose setup left no flags is dropped, yet the click sequence still starts over.
    if (previewFill.GetFlags() != 0) placedFills.push_back(previewFill);
  } else {
    for (const int side : {1, 2, 3, 4}) {
      Track track;
      // A side without length is refused and never reaches the board.
      if (track.SetUp(pointPairs[side].start, pointPairs[side].end, Width(), CurrentLayer())) {
        placedTracks.push_back(track);
      }
    }
  }
  Redraw();
  clickCount = 0;
  stepPrompt = kAskFirst;
}

void RectangleTool::OnKey(int key, int) {
  ElementDefaults& defaults = gSettings.elementDefaults;
  switch (key) {
    case 32:
      // The method can change only before the first click, because clickCount and the stored
      // points mean different things in the two methods.
      if (clickCount == 0) threePoint = 1 - threePoint;
      return;
    case '1':
      // Switching modes keeps the clicks already given, so a rectangle begun as a fill can be
      // finished as a frame.
      mode = kFilled;
      title = TitleOf(mode);
      break;
    case '2':
      mode = kFrame;
      title = TitleOf(mode);
      break;
    case 9:
      if (FrameMode()) ShowLineSettingsDialog();
      break;
    case 13:
      OnClick();
      break;
    case 'D':
      // Changes the shared default width, which the next preview reads; frames finished earlier
      // keep the width they were set up with.
      if (FrameMode()) defaults.lineWidth += defaults.adjustStep;
      break;
    case 'A':
      if (!FrameMode()) break;
      defaults.lineWidth = ThinnedSize(defaults.lineWidth, defaults.adjustStep);
      break;
    default:
      break;
  }
  Redraw();
}

int RectangleTool::Close() {
  if (clickCount > 0) {
    // Undoes one click and stays open. A three-point rectangle goes from 2 to 1 and asks for its
    // second point again; from 1 to 0 either method asks for the first.
    clickCount -= 1;
    // The prompt asks again for the point the tool now waits for.
    stepPrompt = clickCount == 0 ? kAskFirst : kAskSecond;
    Redraw();
    return 0;
  }
  HandPlacedToBoard();
  active = 0;
  PresentCanvases();
  return 1;
}

// The fills and tracks placed so far go to the board together.
void RectangleTool::HandPlacedToBoard() {
  std::vector<Element*> placed;
  for (Fill& fill : placedFills) placed.push_back(&fill);
  for (Track& track : placedTracks) placed.push_back(&track);
  HandToBoard(placed);
  // Cleared only after the hand-over, as the list passed on points into these vectors.
  placedFills.clear();
  placedTracks.clear();
}

// Delivers the finished shapes without ending the command: clicks already given for the next
// rectangle stay, and the redraw shows the view with the lists now empty.
bool RectangleTool::HandOverFinished() {
  if (active == 0) return false;
  HandPlacedToBoard();
  Redraw();
  return true;
}

void InitRectangleTool(RectangleTool& tool) { tool.mode = kFilled; }

}  // namespace drelk
