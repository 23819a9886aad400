/*
 * Measures in mil the boxes around the selection and around the board's whole content, and
 * describes or removes underlay pictures. Both measurements begin with a box whose min lies far
 * out, widen it through Extend and fill in its size last. Pixel sizes are converted at the view's
 * current resolution, so the content box depends on gViewPixelsPerInch whenever a picture is
 * loaded.
 */
#include <cmath>

#include "core/board_document.h"
#include "core/canvases.h"
#include "core/empty_text_box.h"
#include "core/layer_table.h"
#include "core/picture_resolutions.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;
// Starting value of a box's min, so that the first element lying below it replaces it.
constexpr double kEmpty = 999999.0;

// Each coordinate is compared and taken on its own.
void Extend(Bounds& box, const Point& min, const Point& max) {
  if (min.x - box.min.x < -kTolerance) box.min.x = min.x;
  if (min.y - box.min.y < -kTolerance) box.min.y = min.y;
  if (max.x - box.max.x > kTolerance) box.max.x = max.x;
  if (max.y - box.max.y > kTolerance) box.max.y = max.y;
}

void Extend(Bounds& box, const Element& element) {
  const Bounds e = element.GetBoundsGrown(0);
  Extend(box, e.min, e.max);
}

Point AbsoluteSize(const Bounds& box) {
  return {std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y)};
}

}  // namespace

// The factor is a double, so no fraction is lost: at 96 pixels per inch, 48 pixels give 500 mil.
double PixelsToMils(int pixels) { return pixels * 1000.0 / gViewPixelsPerInch; }

Point GetUnderlayPictureSizeMils() {
  return {PixelsToMils(gUnderlayImage.GetWidth()), PixelsToMils(gUnderlayImage.GetHeight())};
}

// Only free elements are counted, not components. The count must exceed limit: with limit 3, three
// selected elements return the zero box and four return their real one.
Bounds BoardDocument::GetSelectionBounds(int limit) const {
  Bounds box{{kEmpty, kEmpty}, {0.0, 0.0}, {0.0, 0.0}};
  int count = 0;
  for (const BoardLayer& layer : layers) {
    for (const auto& element : layer.elements) {
      if (!element->IsLive() || element->selected == 0) continue;
      Extend(box, *element);
      ++count;
    }
  }
  if (count > limit) {
    box.size = AbsoluteSize(box);
  } else {
    // Zero width tells the callers to preview the contents one by one.
    box = Bounds{};
  }
  return box;
}

Bounds BoardDocument::GetContentBounds() const {
  Bounds box{{kEmpty, kEmpty}, {0.0, 0.0}, {0.0, 0.0}};
  for (const BoardLayer& layer : layers) {
    for (const auto& element : layer.elements) {
      if (element->IsLive() && !IsEmptyTextBox(*element)) Extend(box, *element);
    }
  }
  const Point size = GetUnderlayPictureSizeMils();
  const int current = CurrentLayer();
  // The loaded picture is placed by the current layer's position, its top-left corner, with y
  // growing upwards. At (100, 900) a picture of 300 by 200 mil covers (100, 700) to (400, 900).
  if (size.x - 1.0 > kTolerance && current >= 1 && current <= kLayerCount) {
    const Point p = layers[current - 1].underlayPosition;
    Extend(box, {p.x, p.y - size.y}, {p.x + size.x, p.y});
  }
  // Components count with their designator and comment texts.
  for (const auto& component : components) {
    if (!component->IsLive()) continue;
    const Bounds withTexts = component->ComputeBoundsWithTexts();
    Extend(box, withTexts.min, withTexts.max);
  }
  // With nothing to enclose, min is still (999999, 999999) and max (0, 0), so the size reads
  // 999999 each way rather than zero.
  box.size = AbsoluteSize(box);
  return box;
}

std::string BoardDocument::GetUnderlayStatusText() const {
  if (gSettings.display.underlayVisible == 0) return "底图被隐藏";
  return "底图所在层：" + LayerName(underlayLayer) + (gSettings.underlayLocked != 0 ? "【底图已锁】" : "【底图未锁】");
}

void BoardDocument::RemoveUnderlayPicture(const std::string& path) {
  ForgetPictureResolution(path);
  // The picture already loaded goes with its path: kept, it would still be
  // drawn and still set the view's scale.
  const bool loaded = gUnderlayImageLayer >= 1 && gUnderlayImageLayer <= kLayerCount &&
                      layers[gUnderlayImageLayer - 1].underlayFile == path;
  // Every layer naming this file loses it, while its stored position stays. The loaded test has to
  // come before this loop, which clears the name it compares.
  for (BoardLayer& layer : layers) {
    if (layer.underlayFile == path) layer.underlayFile.clear();
  }
  if (loaded) gUnderlayImage.Dispose();
  // Set even when no layer named the path.
  modified = 1;
}

}  // namespace drelk
