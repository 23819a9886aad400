// How a pad shows itself: copper shape, drill hole and label.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/element_drawing_helpers.h"
#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/pad_glyph.h"
#include "elements/primitive/pad_lands.h"
#include "elements/primitive/selection_markers.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kOriginCrossColour = 0x0080E000;

}  // namespace

bool Pad::EntryOfSelector(int layerSelector, PadLayerShape& entry) const {
  if (layerSelector == kPadHoleSelector) {
    entry = PadLayerShape{record.holeSize, record.slotLength, ""};
    return true;
  }
  // Without a selector: the land of a pad not set apart, or the one a pad
  // set apart shows on MultiLayer.
  const PadLayerShape* land = PadLandOnLayer(record, layerSelector == 0 ? kMultiLayer : layerSelector);
  if (land == nullptr) return false;  // a layer the pad does not lie on
  entry = *land;
  return true;
}

namespace {

// The colour of a shape routine: the drill colour for the hole, the selection
// colour for a selected or highlighted pad, else the layer colour.
std::uint32_t ShapeColour(const Pad& pad, int layerSelector, int alpha, int highlight) {
  if (layerSelector == kPadHoleSelector) return ColorToArgb(LayerColor(kDrillHoleColourEntry), 255, 1);
  if (pad.IsSelected() != 0 || highlight != 0) {
    return ColorToArgb(gSettings.elementDefaults.colours.selection, 255, 1);
  }
  return ColorToArgb(LayerColor(pad.GetLayer()), alpha, 1);
}

}  // namespace

void Pad::Draw(int target, const DrawArgs& args) {
  const DisplaySettings& display = gSettings.display;
  if (display.padHidden != 0) return;
  const int outline = args.outline == 0 ? display.padOutline : args.outline;
  if (IsCleared() != 0) return;
  const int alpha = args.alpha < 1 || args.alpha > 255 ? 255 : args.alpha;

  // A multi-layer pad shows the entry of the layer asked; without one, the
  // entry of its own layer 34.
  int selector = args.option5;
  PadLayerShape entry;
  if (PadSetApartByLayer(record) && selector == 0) selector = kMultiLayer;
  if (selector != kPadHoleSelector && EntryOfSelector(selector, entry)) {
    if (entry.shape == "1") {
      DrawRoundShape(target, outline, args.xorMode, args.option4, selector, alpha, args.highlight);
    } else {
      DrawPolygonShape(target, outline, args.xorMode, args.option4, selector, alpha, args.highlight);
    }
  }

  // Holes go over the copper. A slot or square hole of no size is none: its
  // length alone would draw a hairline, past the land when typed longer.
  const bool noLongHole = record.holeShape != kPadHoleRound && record.holeSize <= kTol;
  if (display.padHolesShown == 1 && !noLongHole) {
    switch (record.holeShape) {
      case kPadHoleRound:
        DrawPadGlyph(ViewBoardToScreen(record.holeSize, 3), ViewPointToScreen(position),
                     ColorToArgb(LayerColor(kDrillHoleColourEntry), alpha, 1), target, outline, 0);
        break;
      case kPadHoleSlot:
        DrawRoundShape(target, outline, args.xorMode, args.option4, kPadHoleSelector, alpha, 0);
        break;
      case kPadHoleSquare:
        DrawPolygonShape(target, outline, args.xorMode, args.option4, kPadHoleSelector, alpha, 0);
        break;
      default:
        break;
    }
  }

  DrawPadLabel(EffectiveSize(record.mid.xSize, record.mid.ySize), ViewPointToScreen(position),
               record.name + GetNetName(1), target, outline, kWhite);
}

std::optional<PixelRect> Pad::DrawnPastBounds() const {
  const std::string label = record.name + GetNetName(1);
  if (label.empty()) return std::nullopt;
  return PadLabelRect(EffectiveSize(record.mid.xSize, record.mid.ySize), ViewPointToScreen(position), label);
}

void Pad::DrawRoundShape(int target, int outline, int xorMode, int, int layerSelector, int alpha,
                         int highlight) {
  PadLayerShape entry;
  if (!EntryOfSelector(layerSelector, entry)) return;
  const std::uint32_t colour = ShapeColour(*this, layerSelector, alpha, highlight);
  const double x = entry.xSize;
  const double y = entry.ySize;
  if (std::fabs(x - y) > kTol) {
    // An oblong: a round-ended band along the longer axis.
    Point first;
    double width;
    if (x - y > kTol) {
      first = Point{position.x - (x / 2.0 - y / 2.0), position.y};
      width = y;
    } else {
      first = Point{position.x, position.y - (y / 2.0 - x / 2.0)};
      width = x;
    }
    first = shapeGeometry.RotatePoints(first, record.rotation, position);
    const Point second = shapeGeometry.RotatePoints(first, 180.0, position);
    const PixelPoint p1 = ViewPointToScreen(first);
    const PixelPoint p2 = ViewPointToScreen(second);
    const int pixels = ViewBoardToScreen(width, 3);
    if (p1.x == p2.x && p1.y == p2.y) {
      // Sides that differ by less than a pixel on screen: the band has no
      // length there and the line routines would draw nothing, so the pad
      // shows as the disc it looks like.
      DrawPadGlyph(pixels, ViewPointToScreen(position), colour, target, outline, 0, xorMode);
      return;
    }
    if (outline != 0) {
      DrawRoundSegmentOutline(p1, p2, pixels, colour, target, xorMode);
    } else {
      DrawLineOnTarget(p1, p2, pixels, colour, target, xorMode);
    }
    return;
  }
  DrawPadGlyph(ViewBoardToScreen(y, 3), ViewPointToScreen(position), colour, target, outline, 0, xorMode);
}

void Pad::DrawPolygonShape(int target, int outline, int xorMode, int, int layerSelector, int alpha,
                           int highlight) {
  PadLayerShape entry;
  if (!EntryOfSelector(layerSelector, entry)) return;
  // Round shapes are the round routine's.
  if (layerSelector != kPadHoleSelector && entry.shape == "1") return;
  const std::uint32_t colour = ShapeColour(*this, layerSelector, alpha, highlight);
  // The rectangle and the square hole are boxes; the rounded rectangle and
  // unknown codes have no outline of their own and show their full box.
  const std::vector<Point> corners = PadShapeCorners(position, entry.xSize, entry.ySize,
                                                     layerSelector != kPadHoleSelector && entry.shape == "3");
  std::vector<PixelPoint> points;
  points.reserve(corners.size());
  for (const Point& corner : corners) {
    points.push_back(BoardToScreenPoint(shapeGeometry.RotatePoints(corner, record.rotation, position)));
  }
  FillPolygonOnTarget(points, colour, target, outline, xorMode);
}

namespace {

// Near-upright turns show the pad with its sides swapped.
bool SidesSwapped(double rotation) {
  const double r = rotation;
  return (r - 70.0 > kTol && r - 110.0 < -kTol) || (r - 250.0 > kTol && r - 290.0 < -kTol);
}

}  // namespace

Bounds Pad::EffectiveSize(double x, double y) const {
  Bounds size;
  double width = ViewBoardToScreen(x, 3);
  double height = ViewBoardToScreen(y, 3);
  if (SidesSwapped(record.rotation)) std::swap(width, height);
  size.size = Point{width, height};
  return size;
}

std::optional<Bounds> Pad::LabelBoxAtAnyZoom() const {
  // The label is centred on the pad and drawn only while it is less than
  // twice the pad's sides (as EffectiveSize gives them) on the screen: it
  // stays within those sides around the centre, at any zoom.
  double x = std::fabs(record.mid.xSize);
  double y = std::fabs(record.mid.ySize);
  if (SidesSwapped(record.rotation)) std::swap(x, y);
  Bounds box;
  box.min = Point{position.x - x, position.y - y};
  box.max = Point{position.x + x, position.y + y};
  box.size = Point{2.0 * x, 2.0 * y};
  return box;
}

void Pad::DrawSelection() {
  if (!IsLive()) return;
  DrawBoxOutline(bounds, 1, 0, kWhite);
  DrawOriginCross(position, kOriginCrossColour);
}

}  // namespace drelk
