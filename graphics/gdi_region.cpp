/*
 * Builds, combines and queries GDI regions through one handle and a flag that says who deletes it.
 * The shape-creating methods first let go of the held region, store the new handle and pass it to
 * Made, which turns a zero handle into an error message and a 0 result. Queries use the handle as
 * it stands, so a region has to be created first for a meaningful answer.
 */
#include "graphics/gdi_region.h"

#include "graphics/gdiplus_object.h"

namespace drelk {

GdiRegion::~GdiRegion() { GdiRegion::Destroy(); }

// A borrowed handle is only forgotten. Ownership returns to true because the next handle stored
// here comes from a create call and this wrapper must delete it.
void GdiRegion::ReleaseHeld() {
  if (handle_ != 0 && owns_) DeleteObject(handle_);
  handle_ = 0;
  owns_ = true;
}

void GdiRegion::Destroy() { ReleaseHeld(); }

// The copy shares the handle, so Offset on either object moves the region both see, and the copy
// is usable only while that region exists.
std::unique_ptr<GdiRegion> GdiRegion::Copy() const {
  auto copy = std::make_unique<GdiRegion>();
  copy->handle_ = handle_;
  copy->owns_ = false;
  return copy;
}

namespace {

int Made(RegionHandle handle, const char* message) {
  if (handle == 0) {
    AppendGraphicsError(message);
    return 0;
  }
  return 1;
}

// Clamping at both ends keeps the iterators inside the list: with 5 points, a count of 3 takes the
// first 3, -1 takes none and 7 takes all 5.
std::vector<PixelPoint> FirstPoints(const std::vector<PixelPoint>& points, std::optional<int> count) {
  const std::size_t wanted = count ? static_cast<std::size_t>(std::max(*count, 0)) : points.size();
  return std::vector<PixelPoint>(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min(wanted, points.size())));
}

}  // namespace

// GDI takes edges rather than sizes, and right and bottom are exclusive: x 10 with width 20 gives
// 10 to 30, covering pixels 10 through 29.
int GdiRegion::CreateRect(int x, int y, int width, int height) {
  ReleaseHeld();
  handle_ = CreateRectRgn(x, y, x + width, y + height);
  return Made(handle_, "创建矩形区域失败(CreateRectRgn()返回值为0)");
}

int GdiRegion::CreateElliptic(int x, int y, int width, int height) {
  ReleaseHeld();
  handle_ = CreateEllipticRgn(x, y, x + width, y + height);
  return Made(handle_, "创建椭圆区域失败(CreateEllipticRgn()返回值为0)");
}

int GdiRegion::CreateRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight) {
  ReleaseHeld();
  handle_ = CreateRoundRectRgn(x, y, x + width, y + height, cornerWidth, cornerHeight);
  return Made(handle_, "创建圆角矩形区域失败(CreateRoundRectRgn()返回值为0)");
}

int GdiRegion::CreatePolygon(const std::vector<PixelPoint>& points, std::optional<int> count, int fillMode) {
  ReleaseHeld();
  // A count beyond the list is refused by the call rather than read past the end.
  const bool countFits = !count || (*count >= 0 && static_cast<std::size_t>(*count) <= points.size());
  const std::vector<PixelPoint> used = FirstPoints(points, count);
  handle_ = countFits ? CreatePolygonRgn(used.data(), static_cast<std::int32_t>(used.size()), fillMode) : 0;
  return Made(handle_, "创建多边形区域失败(CreatePolygonRgn()返回值为0)");
}

int GdiRegion::CreatePolyPolygon(const std::vector<PixelPoint>& points, const std::vector<int>& counts,
                                 std::optional<int> polygonCount, int fillMode) {
  ReleaseHeld();
  const int polygons = polygonCount ? *polygonCount : static_cast<int>(counts.size());
  bool fits = polygons >= 0 && static_cast<std::size_t>(polygons) <= counts.size();
  std::size_t total = 0;
  // Adds up the points the polygons need and stops at a negative count. Counts of 3 and 4 need 7
  // points, so a list of 6 makes the call be skipped.
  for (int i = 0; fits && i < polygons; ++i) {
    if (counts[static_cast<std::size_t>(i)] < 0) fits = false;
    total += static_cast<std::size_t>(std::max(counts[static_cast<std::size_t>(i)], 0));
  }
  fits = fits && total <= points.size();
  std::vector<std::int32_t> packedCounts(counts.begin(), counts.end());
  handle_ = fits ? CreatePolyPolygonRgn(points.data(), packedCounts.data(), polygons, fillMode) : 0;
  return Made(handle_, "创建多个多边形区域失败(CreatePolyPolygonRgn()返回值为0)");
}

int GdiRegion::Combine(GdiRegion& a, GdiRegion& b, int mode) {
  // CombineRgn writes into an existing region, so an empty one is made when none is held. Its own
  // result code is returned, not the 1 or 0 of the create methods.
  if (handle_ == 0) CreateRect(0, 0, 0, 0);
  return CombineRgn(handle_, a.GetHandle(), b.GetHandle(), mode);
}

int GdiRegion::CopyFrom(GdiRegion& source) {
  ReleaseHeld();
  handle_ = CreateRectRgn(0, 0, 0, 0);
  // A destination that received no copy is released, so that Made sees zero and reports the
  // failure.
  if (handle_ != 0 && CombineRgn(handle_, source.GetHandle(), 0, kRgnCopy) == kRegionError) {
    ReleaseHeld();
  }
  return Made(handle_, "复制区域失败(CombineRgn()返回值为0)");
}

int GdiRegion::CopyFromWindow(WindowHandle window) {
  ReleaseHeld();
  handle_ = CreateRectRgn(0, 0, 0, 0);
  if (handle_ != 0 && GetWindowRgn(window, handle_) == kRegionError) ReleaseHeld();
  return Made(handle_, "取窗口区域失败(GetWindowRgn()返回值为0)");
}

bool GdiRegion::IsEqual(GdiRegion& other) { return EqualRgn(handle_, other.GetHandle()); }

bool GdiRegion::Offset(int dx, int dy) { return OffsetRgn(handle_, dx, dy) != kRegionError; }

bool GdiRegion::ContainsPoint(const PixelPoint& point) { return PtInRegion(handle_, point.x, point.y); }

bool GdiRegion::ContainsXY(int x, int y) { return PtInRegion(handle_, x, y); }

bool GdiRegion::IntersectsRect(const PixelRect& rect) { return RectInRegion(handle_, rect); }

int GdiRegion::SetWindowRegion(WindowHandle window, bool redraw) {
  if (SetWindowRgn(window, handle_, redraw) == 0) {
    AppendGraphicsError("设置窗口区域失败(SetWindowRgn()返回值为0)");
    return 0;
  }
  // The window owns the region from now on.
  handle_ = 0;
  owns_ = true;
  return 1;
}

PixelRect GdiRegion::GetBounds() {
  PixelRect box;
  GetRgnBox(handle_, box);
  return box;
}

RegionHandle GdiRegion::GetHandle() const { return handle_; }

// Tells whether a region was really deleted: a borrowed handle is dropped and gives 0.
int GdiRegion::Delete() {
  const int released = owns_ ? (DeleteObject(handle_) ? 1 : 0) : 0;
  handle_ = 0;
  owns_ = true;
  return released;
}

}  // namespace drelk
