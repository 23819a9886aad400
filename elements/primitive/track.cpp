/*
 * Keeps a track's two ends and width together with what is derived from them, the bounding box and
 * the line coefficients. SetUp fills a track that is not live and settles it, and Clear empties it
 * for another set-up. ComputeBounds produces both the box and the coefficients, so SetPoint and
 * SetLength end by refreshing the bounds. Slope and segment queries read the stored coefficients,
 * while length and angle are worked out from the ends.
 */
#include "elements/primitive/track.h"

#include <cmath>

#include "core/element_kind.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "elements/primitive/settle_primitive.h"
#include "platform/small_block_pool.h"

namespace drelk {

namespace {

constexpr double kTol = 1e-7;
constexpr double kMinWidth = 0.001;

// One axis of the box: the two ends in order, grown by half the width.
void AxisRange(double first, double second, double halfWidth, double& min, double& max, double& size) {
  // Ends 30 and 10 with half width 4 give 6 to 34, size 28, the same as 10 and 30.
  if (first - second <= kTol) {
    min = first - halfWidth;
    max = second + halfWidth;
  } else {
    min = second - halfWidth;
    max = first + halfWidth;
  }
  size = std::fabs(max - min);
}

// Lives as long as the program: threads hand their cached blocks back at their end.
SmallBlockPool& TrackPool() {
  static auto* pool = new SmallBlockPool(sizeof(Track));
  return *pool;
}

}  // namespace

// A class derived from Track is larger and takes the ordinary heap.
void* Track::operator new(std::size_t size) {
  return size == sizeof(Track) ? TrackPool().Allocate() : ::operator new(size);
}

// The size test must match the one in operator new, so that a block goes back to the allocator it
// came from. The virtual destructor makes size that of the object's real class.
void Track::operator delete(void* block, std::size_t size) noexcept {
  if (size == sizeof(Track)) TrackPool().Release(block);
  else ::operator delete(block);
}

void Track::Destroy() {
  start = {};
  end = {};
  width = 0.0;
  line = {};
  shapeGeometry.Destroy();
  Element::Destroy();
}

std::unique_ptr<Element> Track::Copy() const { return std::make_unique<Track>(*this); }

int Track::SetUp(const Point& startPoint, const Point& endPoint, double trackWidth, int layer) {
  if (IsLive()) return 0;
  if (IsLayerEnabled(layer, 1) == 0) return 0;
  // Both axes must agree within the tolerance to refuse: a vertical track has equal x values and
  // is still accepted.
  if (std::fabs(startPoint.x - endPoint.x) <= kTol && std::fabs(startPoint.y - endPoint.y) <= kTol) return 0;
  start = startPoint;
  end = endPoint;
  width = trackWidth;
  // Comes after the ends and width are stored, because settling measures the bounds from them. The
  // layer was already switched on above, so the plain form is enough.
  SettlePrimitive(*this, layer, ElementKind::kTrack);
  return 1;
}

void Track::Clear() {
  SetIdentity(0, 0, "");
  start = {};
  end = {};
  width = 0.0;
  SetBounds(Bounds{});
  // Not through SetNetById: with the layer already 0 it would refuse and the
  // net would survive into the next set-up.
  netId = 0;
  netName.clear();
  SetFlags(0);
  // Directly: the repaint rectangle MarkCleared would work out is not wanted.
  cleared = 1;
  line = {};
}

Bounds Track::ComputeBounds() {
  const double half = width / 2.0;
  Bounds box;
  AxisRange(start.x, end.x, half, box.min.x, box.max.x, box.size.x);
  AxisRange(start.y, end.y, half, box.min.y, box.max.y, box.size.y);
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  // Every point on the line satisfies a*x + b*y + c = 0. From (10, 20) to (40, 60) a is 40, b is
  // -30 and c is 200; the end gives 1600 - 1800 + 200 = 0. The coefficients are not normalised:
  // the length of (a, b) is the track's length, here 50.
  line.a = dy;
  line.b = -dx;
  line.c = dx * start.y - dy * start.x;
  return box;
}

int Track::SetPoint(int index, const Point& point) {
  if (index == 1) {
    start = point;
  } else if (index == 2) {
    end = point;
  } else {
    return 0;
  }
  RefreshBounds();
  return 1;
}

Point Track::GetPoint(int index) const {
  if (index == 1) return start;
  if (index == 2) return end;
  return GetMidpoint();
}

double Track::GetCoordinate(int index) const {
  switch (index) {
    case 2: return start.y;
    case 3: return end.x;
    case 4: return end.y;
    default: return start.x;
  }
}

double Track::GetSlope() const {
  // A vertical track has no finite slope and returns 0, as a horizontal one does; line.b tells the
  // two apart.
  if (std::fabs(line.b) <= kTol) return 0.0;
  return -line.a / line.b;
}

// Lays a point at the new length to the right of the end that stays, then turns it about that end
// to the track's direction. Moving the start needs the opposite direction, hence the 180 degrees:
// for (0, 0) to (100, 0), length 40 and side 1, the point (140, 0) turns to (60, 0). The angle is
// read before either end changes.
void Track::SetLength(double length, int side) {
  const bool startMoves = side == 1;
  const Point fixed = startMoves ? end : start;
  const double angle = startMoves ? GetAngle() + 180.0 : GetAngle();
  const Point moved = shapeGeometry.RotatePoints(Point{fixed.x + length, fixed.y}, angle, fixed);
  if (startMoves) {
    start = moved;
  } else {
    end = moved;
  }
  RefreshBounds();
}

double Track::GetLength() const { return shapeGeometry.PointDistance(start, end); }

double Track::GetAngle() const {
  return shapeGeometry.RadToDeg(shapeGeometry.VectorAngle(start.x, start.y, end.x, end.y));
}

Point Track::GetMidpoint() const {
  return Point{start.x + (end.x - start.x) / 2.0, start.y + (end.y - start.y) / 2.0};
}

void Track::SetWidth(double value) { width = value <= kTol ? kMinWidth : value; }

void Track::StepWidth(int direction) {
  const double step = gSettings.elementDefaults.componentStep;
  if (direction == 1) {
    width += step;
  } else if (direction == -1) {
    width -= step;
    // Keeps the width positive: 5 less a step of 10 becomes 0.001, and the next step up gives
    // 10.001.
    if (width <= kTol) width = kMinWidth;
  }
}

void Track::SetLayerOnly(int layer) { SetLayer(layer); }

int Track::EndPointNear(const Point& point, double distance, int) {
  const double d1 = shapeGeometry.PointDistance(point, start);
  const double d2 = shapeGeometry.PointDistance(point, end);
  // With a distance the start is tested first and wins when both ends are in reach, even if the
  // end is nearer: d1 = 4, d2 = 1 and distance 5 give 1. Without one the nearer end is returned,
  // and a tie goes to the start.
  if (distance > kTol) {
    if (d1 - distance <= kTol) return 1;
    if (d2 - distance <= kTol) return 2;
    return -1;
  }
  return d1 - d2 <= kTol ? 1 : 2;
}

LineSegment Track::GetSegment() const {
  LineSegment segment;
  // Copied, not recomputed: after writing start or end directly, ComputeBounds must run before
  // this matches them.
  segment.coefficients = line;
  segment.start = start;
  segment.end = end;
  segment.width = width;
  segment.layer = GetLayer();
  return segment;
}

LineCoefficients Track::GetLineCoefficients() const { return line; }

}  // namespace drelk
