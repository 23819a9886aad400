#include "platform/internal/gdi_wide_pen.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <cmath>

namespace drelk {

namespace {

// The fixed-point step the rasteriser works in: coordinates on it stay exact
// when whole pixels are added to them.
constexpr double kGrid = 64.0;

double OnGrid(double v) { return std::round(v * kGrid) / kGrid; }

}  // namespace

QPainterPath WidePenArea(const QPainterPath& path, int width) {
  if (path.isEmpty()) return QPainterPath();
  const QPointF start = path.elementAt(0);
  const QPointF origin(std::floor(start.x()), std::floor(start.y()));
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // Pixel centres sit at +0.5 in fill coordinates.
  const QPainterPath local = stroker.createStroke(path.translated(0.5 - origin.x(), 0.5 - origin.y()));
  QPainterPath placed;
  placed.setFillRule(Qt::WindingFill);
  for (QPolygonF polygon : local.toSubpathPolygons()) {
    for (QPointF& point : polygon) point = QPointF(OnGrid(point.x()) + origin.x(), OnGrid(point.y()) + origin.y());
    placed.addPolygon(polygon);
    placed.closeSubpath();
  }
  return placed;
}

}  // namespace drelk
