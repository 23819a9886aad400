/*
 * Converts board coordinates to screen pixels for the placing tools' previews, and snaps a point
 * to a tool's own elements. The drawing helpers keep no state, while snapping publishes its result
 * in the shared settings. Finished elements leave through a short unlocked stretch of the board.
 */
#include "interaction/tool_preview.h"

#include "core/board_document.h"
#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/pad_glyph.h"

namespace drelk {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Looked up on each call, so a preview follows a layer change at the next draw.
std::uint32_t CurrentLayerArgb() { return ColorToArgb(LayerColor(CurrentLayer())); }

}  // namespace

void DrawWidthGlyph(double widthMils, const Point& at) {
  DrawPadGlyph(ViewBoardToScreen(widthMils, 3), ViewPointToScreen(at), CurrentLayerArgb(), kDrawTargetOutput, 1);
}

void DrawToolCursor(const Point& at) { DrawCursor(ViewPointToScreen(at)); }

void DrawWhiteGuideLine(const Point& from, const Point& to) {
  // The width 1 is already in pixels and skips the view conversion, so zooming does not thicken
  // the line.
  DrawLineOnTarget(ViewPointToScreen(from), ViewPointToScreen(to), 1, ColorToArgb(kWhite), kDrawTargetOutput);
}

void DrawRoundBandOutline(const Point& from, const Point& to, double widthMils) {
  DrawRoundSegmentOutline(ViewPointToScreen(from), ViewPointToScreen(to), ViewBoardToScreen(widthMils, 3),
                          CurrentLayerArgb(), kDrawTargetOutput);
}

int SnapToOwnElements(const std::vector<Element*>& elements, Point& point, bool endsFirst, SnapHit* chosen) {
  std::vector<SnapHit> preferred;
  // Filled only with endsFirst, by hits that are not ends; otherwise it stays empty and no hit is
  // put second.
  std::vector<SnapHit> others;
  for (Element* element : elements) {
    SnapHit hit;
    int isEnd = 0;
    if (element->SnapPoint(point, gSettings.snap.distance, hit, &isEnd) == 0) continue;
    (endsFirst && isEnd == 0 ? others : preferred).push_back(hit);
  }
  SnapHit best;
  const int found = PickNearestPoint(point, preferred, others, best);
  if (found) {
    point = best.position;
    if (chosen) *chosen = best;
  }
  // Written on a miss too, which clears the flag and label of an earlier snap.
  gSettings.snap.snapped = found ? 1 : 0;
  gSettings.snap.snapTarget = found ? best.label : std::string();
  return found;
}

void HandToBoard(const std::vector<Element*>& elements) {
  gBoard.UnlockInsert();
  gBoard.InsertElements(elements);
  gBoard.LockInsert();
}

}  // namespace drelk
