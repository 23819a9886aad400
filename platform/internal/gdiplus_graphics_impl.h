#pragma once

// Only platform code includes this header: what stands behind a GpGraphics.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdiplus_types.h"

namespace drelk {

// The drawing state of a graphics; saved and restored as a whole.
struct GpGraphicsState {
  QTransform world;
  std::int32_t pageUnit = 1;  // display: one pixel
  float pageScale = 1.0f;
  std::int32_t compositingMode = 0;  // 0 source over, 1 source copy
  std::int32_t compositingQuality = 0;
  std::int32_t smoothingMode = 0;
  std::int32_t textRenderingHint = 0;
  std::int32_t interpolationMode = 0;
  std::int32_t pixelOffsetMode = 0;
  std::int32_t originX = 0;
  std::int32_t originY = 0;
  // Clip in device pixels; nothing means unclipped.
  std::optional<QPainterPath> clip;
};

struct GpGraphics {
  // The pixels: either a device context's (fetched again for every call,
  // since the DC may select another bitmap) or an image's.
  std::uintptr_t dc = 0;
  QImage* image = nullptr;
  double dpiX = 96.0;
  double dpiY = 96.0;
  GpGraphicsState state;
  // Saved states and containers, innermost last, each with its number.
  struct Saved {
    std::uint32_t id;
    GpGraphicsState state;
  };
  std::vector<Saved> saved;
  std::uint32_t nextSaveId = 1;
  std::uintptr_t handedOutDc = 0;
};

// Device pixels per page unit (page unit and page scale).
double PixelsPerPageUnit(const GpGraphics& graphics);
// Device pixels per world unit along x, before the world transform.
inline double PixelsPerWorldUnit(const GpGraphics& graphics) { return PixelsPerPageUnit(graphics); }
// World coordinates to device pixels: the world transform, then the page.
QTransform DeviceTransform(const GpGraphics& graphics);
// The surface a graphics draws on now; nullptr when it has none.
QImage* SurfaceOf(const GpGraphics& graphics);

// A painter on the graphics' surface with its transform, clip, smoothing and
// compositing set; not active when there is no surface.
class GraphicsPainter {
 public:
  explicit GraphicsPainter(GpGraphics& graphics);
  ~GraphicsPainter();
  GraphicsPainter(const GraphicsPainter&) = delete;
  GraphicsPainter& operator=(const GraphicsPainter&) = delete;
  bool active() const { return painter_.isActive(); }
  QPainter& operator*() { return painter_; }
  QPainter* operator->() { return &painter_; }

 private:
  GpGraphics& graphics_;
  QPainter painter_;
};

}  // namespace drelk
