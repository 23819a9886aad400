/*
 * Turns clicks into a chain of track segments and, when the run is closed, into one copper pour
 * for the board. Mouse moves and most keys end in Redraw, which takes the cursor point, snaps it
 * and rebuilds previewTrack and corner. OnClick keeps what that preview computed, so a click that
 * adds an edge relies on a redraw before it. level tells Close what to end: 2 while a run is open,
 * 1 when only the command is.
 */
#include "interaction/copper_pour_tool.h"

#include <cmath>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/length_text.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "elements/composite/copper_pour.h"
#include "interaction/route_corner.h"
#include "interaction/track_tool.h"
#include "interaction/tool_preview.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr int kKeptAlpha = 200;

double PourWidth() { return gSettings.elementDefaults.pour.trackWidth; }

}  // namespace

std::unique_ptr<DrawingTool> CopperPourTool::Copy() const { return std::make_unique<CopperPourTool>(*this); }

std::string CopperPourTool::PromptText() const {
  return "放置走线【线宽:" + FormatLengthText(PourWidth()) + "】";
}

int CopperPourTool::Start(const std::string&) {
  if (active == 1) return 0;
  active = 1;
  level = 1;
  routeMode = 2;
  // active has to be set by now, because Redraw returns before drawing while it is 0.
  Redraw();
  prompt = PromptText();
  return 1;
}

void CopperPourTool::CycleRouteMode() {
  routeMode = NextRouteMode(routeMode);
}

void CopperPourTool::OnMouseMove(int) { Redraw(); }

void CopperPourTool::Redraw() {
  currentPoint = gSettings.cursor.position;
  if (active == 0) return;
  SnapToHotPoint();
  if (routeMode == 2 || routeMode == 3) {
    DrawTwoLegPreview();
  } else if (routeMode == 1) {
    DrawStraightPreview();
  }
  prompt = PromptText();
}

void CopperPourTool::SnapToHotPoint() {
  // A cursor already snapped keeps its point; only a free one is tried against this outline's own
  // edges.
  if (gSettings.snap.snapped == 1) return;
  std::vector<Element*> own;
  // These pointers go into edges itself, so they hold only until the vector next changes; the list
  // is built anew for each redraw.
  for (Track& edge : edges) own.push_back(&edge);
  SnapToOwnElements(own, currentPoint, true);
}

void CopperPourTool::DrawGlyph() {
  ComposeOutputCanvas();
  DrawWidthGlyph(PourWidth(), currentPoint);
  DrawToolCursor(currentPoint);
}

void CopperPourTool::DrawOutline(std::vector<Track*> legs) {
  // Declared outside the if because legs keeps its address until the last loop has drawn it.
  Track closing;
  if (edges.size() >= 2) {
    // runStart is the end of the last kept edge, so this leg runs from the outline's first point
    // to where the kept edges stop, not to the cursor.
    closing.SetUp(edges.front().GetPoint(1), runStart, PourWidth(), CurrentLayer());
    closing.SetSelected(1, 1);  // drawn in the selection colour
    legs.push_back(&closing);
  }
  DrawArgs kept;
  kept.alpha = kKeptAlpha;
  for (Track& edge : edges) edge.Draw(kDrawTargetOutput, kept);
  DrawArgs outline;
  outline.outline = 1;
  for (Track* leg : legs) leg->Draw(kDrawTargetOutput, outline);
}

void CopperPourTool::DrawTwoLegPreview() {
  if (runActive == 0) {
    DrawGlyph();
    return;
  }
  if (routeMode == 3) {
    TrackTool::OrthogonalCornerPoint(runStart, currentPoint, corner, cornerSide);
  } else {
    TrackTool::RouteCornerPoint(runStart, currentPoint, corner, cornerSide);
  }
  ComposeOutputCanvas();
  previewTrack.Clear();
  // Only the leg up to the corner goes into previewTrack; the second leg is drawn but never kept.
  // With runStart (0,0), corner (50,0) and cursor (100,50), a click adds (0,0)-(50,0) and the next
  // run starts at (50,0), still free to bend elsewhere.
  previewTrack.SetUp(runStart, corner, PourWidth(), CurrentLayer());
  Track secondLeg;
  secondLeg.SetUp(corner, currentPoint, PourWidth(), CurrentLayer());
  DrawOutline({&previewTrack, &secondLeg});
  DrawToolCursor(currentPoint);
}

void CopperPourTool::DrawStraightPreview() {
  if (runActive == 0) {
    DrawGlyph();
    return;
  }
  ComposeOutputCanvas();
  previewTrack.Clear();
  previewTrack.SetUp(runStart, currentPoint, PourWidth(), CurrentLayer());
  DrawOutline({&previewTrack});
  // OnClick continues from corner in each mode, so a straight leg has to report its end point
  // there.
  corner = currentPoint;
  DrawToolCursor(currentPoint);
}

void CopperPourTool::OnClick() {
  if (active == 0) return;
  if (runActive == 0) {
    // The first click only fixes the start and adds no edge. Raising level to 2 makes the next
    // Close finish the outline instead of ending the command.
    runStart = gSettings.cursor.position;
    runActive = 1;
    cornerSide = 1;
    level = 2;
    return;
  }
  // A click on the run's start, within 1e-7 on both axes, would add an edge without length, so it
  // is ignored.
  if (std::fabs(currentPoint.x - runStart.x) <= kTol && std::fabs(currentPoint.y - runStart.y) <= kTol) return;
  if (previewTrack.GetFlags() != 0) {
    edges.push_back(previewTrack);
    runStart = corner;
  }
  cornerSide = OtherCornerSide(cornerSide);
  Redraw();
}

void CopperPourTool::OnKey(int key, int modifiers) {
  switch (key) {
    case 0:
      break;
    case 32:
      if (modifiers == 2) {
        CycleRouteMode();
      } else {
        cornerSide = OtherCornerSide(cornerSide);
      }
      break;
    case 8:
      if (edges.empty()) return;
      // Read before pop_back removes the edge. With A-B and B-C kept, this drops B-C and the run
      // goes on from B; dropping the first edge too leaves the run open at A.
      runStart = edges.back().GetPoint(1);
      edges.pop_back();
      cornerSide = OtherCornerSide(cornerSide);
      break;
    case 9: {
      // The dialog's layer and selection flag mean nothing for new pours.
      std::int32_t selected = 0;
      std::int32_t layer = CurrentLayer();
      EditCopperPourProperties(gSettings.elementDefaults.pour, selected, pourNet, layer);
      break;
    }
    case '1':
      routeMode = 2;
      break;
    case '2':
      routeMode = 3;
      break;
    case '3':
      routeMode = 1;
      break;
    case 13:
      OnClick();
      // OnClick does its own redraw, so Enter skips the one below.
      return;
    default:
      return;
  }
  Redraw();
}

int CopperPourTool::Close() {
  level -= 1;
  // Cleared before the Redraw below, which then shows the width glyph instead of a leg from the
  // finished run.
  runActive = 0;
  if (level == 0) {
    active = 0;
    prompt.clear();
    return 1;
  }
  FinishOutline();
  PresentCanvases();
  Redraw();
  return 0;
}

void CopperPourTool::FinishOutline() {
  // Two edges are the least that a third can close: (0,0)-(100,0) and (100,0)-(100,100) get
  // (100,100)-(0,0). An outline whose ends already meet within kTol gets no extra edge.
  if (edges.size() >= 2) {
    const Point first = edges.front().GetPoint(1);
    const Point last = edges.back().GetPoint(2);
    if (std::fabs(first.x - last.x) > kTol || std::fabs(first.y - last.y) > kTol) {
      previewTrack.Clear();
      previewTrack.SetUp(last, first, PourWidth(), CurrentLayer());
      edges.push_back(previewTrack);
    }
  }
  gBoard.UnlockInsert();
  CopperPour pour;
  const int made = pour.SetUp(edges, gSettings.elementDefaults.pour, CurrentLayer());
  // The net is set before the insert, so the board receives the pour with its net in place.
  // Without a net, or when SetNetById fails, the pour goes in as SetUp made it.
  if (made && pourNet != 0 && pour.SetNetById(pourNet)) {
    // The outline and the hatch carry the pour's net; the hatch is rebuilt
    // because it keeps clear of other nets only.
    pour.ApplyNetToOutline();
    pour.ApplyLayerAndWidth();
  }
  if (made) gBoard.InsertElement(pour);
  gBoard.LockInsert();
  if (made) pour.Draw(kDrawTargetOutput, {});
  DrawToolCursor(currentPoint);
  // Emptied even when no pour was made, so the next run starts a new outline; pourNet stays and
  // applies to that one too.
  edges.clear();
}

}  // namespace drelk
