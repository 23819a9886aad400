#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/canvases.h"
#include "core/element_drawing_helpers.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/pad_glyph.h"
#include "elements/primitive/via.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "platform/numeric.h"

// How a via shows itself. Drawing also decides whether the via counts as
// shown for selection, picking and snapping.
namespace drelk {

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kSelectionAlpha = 150;
constexpr double kSelectionMargin = 5.0;
}  // namespace

void ViaLayersInView(std::vector<int>& out, int startLayer, int endLayer) {
  out.clear();
  const int first = startLayer <= 0 ? 1 : startLayer;
  const int last = endLayer <= 0 ? 16 : endLayer;
  for (int layer = 1; layer <= kLastCopperLayer; ++layer) {
    if (layer > 1 && layer - 1 >= last) break;
    if (IsLayerVisible(layer) && layer >= first) out.push_back(layer);
  }
}

void DrawViaHighlight(const PixelPoint& p1, const PixelPoint& p2, int size, std::uint32_t argb,
                      int target, int outline, int round, int xorMode) {
  if (!round) {
    if (target != kDrawTargetOutput && target != kDrawTargetElement && target != kDrawTargetScratch) return;
    if (outline) {
      DrawRoundSegmentOutline(p1, p2, size, argb, target, xorMode);
    } else {
      DrawLineOnTarget(p1, p2, size, argb, target, xorMode);
    }
    return;
  }
  GraphicsCanvas* canvas = CanvasOfTarget(target);
  if (canvas == nullptr) return;
  // Floored, as pad glyphs: the disc keeps its place across the left and top edges.
  const int x = FloorToInt32(p1.x - size / 2.0);
  const int y = FloorToInt32(p1.y - size / 2.0);
  const std::uint32_t colour = ArgbToColorref(argb);
  if (outline) {
    gLinePen.Create(0, 1, colour);
    canvas->DrawEllipse(gLinePen, x, y, size, size);
  } else if (target == kDrawTargetOutput) {
    // Only the output canvas shows the translucent disc; the others get GDI.
    gGdiplusBrush.SetColor(argb);
    canvas->GdiplusFillEllipse(gGdiplusBrush, x, y, size, size);
  } else {
    gFillBrush.CreateSolid(colour);
    canvas->FillEllipse(gFillBrush, x, y, size, size);
  }
}

namespace {

// A via on the edge of two bands of a repaint is drawn by two threads at
// once, and both note the same flag: atomically, so neither write is torn.
void NoteShown(std::int32_t& shown, std::int32_t value) {
  std::atomic_ref<std::int32_t>(shown).store(value, std::memory_order_relaxed);
}

}  // namespace

void Via::Draw(int target, const DrawArgs& args) {
  const DisplaySettings& display = gSettings.display;
  if (display.viaHidden) {
    NoteShown(shown, 0);
    return;
  }
  const int outline = args.outline == 0 ? display.viaOutline : args.outline;
  if (!IsLive()) return;
  const int alpha = args.alpha <= 0 || args.alpha > 255 ? 255 : args.alpha;

  const int current = CurrentLayer();
  if (ExcludedBySingleLayer()) {
    NoteShown(shown, 0);
    return;
  }
  if (current != kLayerCount && !IsThroughVia()) {
    // A blind or buried via shows only while one of its end layers is visible.
    std::vector<int> inView;
    ViaLayersInView(inView, record.startLayer, record.endLayer);
    bool endVisible = false;
    for (int layer : inView) endVisible = endVisible || layer == record.startLayer || layer == record.endLayer;
    if (!endVisible) {
      NoteShown(shown, 0);
      return;
    }
  }
  NoteShown(shown, 1);

  const int d = ViewBoardToScreen(record.diameter, 3);
  const PixelPoint c = ViewPointToScreen(record.centre);
  DrawPadGlyph(d, c, ColorToArgb(LayerColor(kLayerCount), alpha, 1), target, outline);
  if (IsSelected() || args.highlight) {
    const std::uint32_t selection = ColorToArgb(gSettings.elementDefaults.colours.selection, 255, 1);
    DrawPadGlyph(TruncateToInt32(d - 2.0), c, selection, target, outline);
  }
  // The hole goes over the selection marks so it stays visible on a selected via.
  if (display.viaHolesShown == 1) {
    const int h = ViewBoardToScreen(record.holeSize, 3);
    if (IsThroughVia()) {
      DrawPadGlyph(h, c, ColorToArgb(LayerColor(kViaColourEntry), alpha, 1), target, outline);
    } else {
      DrawPadGlyph(h, c, ColorToArgb(LayerColor(record.startLayer), alpha, 1), target, outline, 1, 0,
                   ColorToArgb(LayerColor(record.endLayer), alpha, 1));
    }
  }
  DrawPadLabel(LengthsToScreen(record.diameter, record.diameter), c, GetNetName(0), target, outline, 0);
}

std::optional<PixelRect> Via::DrawnPastBounds() const {
  const std::string label = GetNetName(0);
  if (label.empty()) return std::nullopt;
  return PadLabelRect(LengthsToScreen(record.diameter, record.diameter), ViewPointToScreen(record.centre), label);
}

std::optional<Bounds> Via::LabelBoxAtAnyZoom() const {
  // The label is centred on the via and drawn only while it is less than
  // twice the diameter on the screen, at any zoom.
  const double d = std::fabs(record.diameter);
  Bounds box;
  box.min = Point{record.centre.x - d, record.centre.y - d};
  box.max = Point{record.centre.x + d, record.centre.y + d};
  box.size = Point{2.0 * d, 2.0 * d};
  return box;
}

void Via::DrawSelection() {
  if (gSettings.display.viaHidden || IsCleared()) return;
  const int s = ViewBoardToScreen(record.diameter + kSelectionMargin, 3);
  const PixelPoint c = ViewPointToScreen(record.centre);
  DrawViaHighlight(c, c, s, ColorToArgb(kWhite, kSelectionAlpha, 1), kDrawTargetOutput, 0, 1, 0);
}

}  // namespace drelk
