/*
 * Wraps a GDI region handle so that shapes can be created, merged, hit-tested and given to a
 * window. Each create call replaces the region held before, and one object can be reused for many
 * shapes.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/point.h"
#include "platform/gdi.h"

namespace drelk {

// One GDI region. The wrapper owns its region; a copy only refers to it and
// never releases it.
class GdiRegion {
 public:
  GdiRegion() = default;
  virtual ~GdiRegion();
  // Copying is barred because two owning wrappers would delete the same handle; Copy gives a
  // non-owning one instead.
  GdiRegion(const GdiRegion&) = delete;
  GdiRegion& operator=(const GdiRegion&) = delete;

  virtual void Destroy();
  virtual std::unique_ptr<GdiRegion> Copy() const;
  virtual int CreateRect(int x, int y, int width, int height);
  virtual int CreateElliptic(int x, int y, int width, int height);
  virtual int CreateRoundRect(int x, int y, int width, int height, int cornerWidth, int cornerHeight);
  // Without a count the whole list is used; a smaller count takes the leading points.
  virtual int CreatePolygon(const std::vector<PixelPoint>& points, std::optional<int> count = std::nullopt,
                            int fillMode = kAlternate);
  virtual int CreatePolyPolygon(const std::vector<PixelPoint>& points, const std::vector<int>& counts,
                                std::optional<int> polygonCount = std::nullopt, int fillMode = kAlternate);
  virtual int Combine(GdiRegion& a, GdiRegion& b, int mode = kRgnOr);
  virtual int CopyFrom(GdiRegion& source);
  virtual int CopyFromWindow(WindowHandle window);
  virtual bool IsEqual(GdiRegion& other);
  virtual bool Offset(int dx, int dy);
  virtual bool ContainsPoint(const PixelPoint& point);
  virtual bool ContainsXY(int x, int y);
  virtual bool IntersectsRect(const PixelRect& rect);
  virtual int SetWindowRegion(WindowHandle window, bool redraw = true);
  virtual PixelRect GetBounds();
  virtual RegionHandle GetHandle() const;
  virtual int Delete();

 private:
  void ReleaseHeld();
  RegionHandle handle_ = 0;
  // Meaningful only while handle_ is nonzero; it is true for an empty wrapper.
  bool owns_ = true;
};

}  // namespace drelk
