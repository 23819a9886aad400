/*
 * Declares an owning wrapper for a GDI+ region that can be copied, cloned and moved. An object
 * starts empty, is filled by one of the Create functions, and is then reshaped in place by the
 * combining and moving calls. The const queries take a canvas or a matrix where the answer depends
 * on one. The bool results report success, while the tests answer false on failure too.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/gdiplus_modes.h"
#include "graphics/gdiplus_object.h"
#include "platform/gdi.h"

namespace drelk {

// Forward declarations are enough, as these types appear here only as references; the
// implementation includes their full headers.
class GdiplusMatrix;
class GdiplusPath;
class GraphicsCanvas;

// One region: an area in world coordinates; a combination intersects unless
// told otherwise.
class GdiplusRegion : public GdiplusObject {
 public:
  GdiplusRegion() = default;
  ~GdiplusRegion() override;
  // A copy holds a region of its own, so each releases only what it holds.
  GdiplusRegion(const GdiplusRegion& other);
  GdiplusRegion& operator=(const GdiplusRegion& other);
  // The moved-from object is left empty and can be filled again with a Create function.
  GdiplusRegion(GdiplusRegion&& other) noexcept;
  GdiplusRegion& operator=(GdiplusRegion&& other) noexcept;

  void Destroy();
  std::unique_ptr<GdiplusRegion> Copy() const;
  // The one place that assigns the region pointer after construction; an override further down
  // must still call this one.
  void OnNativeHandleSet(GdiplusHandle handle) override;

  // Returns false on an empty object, so the result alone does not signal an error.
  bool Delete();
  bool Create();
  bool CreateFromRect(const GpRectF& rect);
  bool CreateFromRectI(const GpRect& rect);
  bool CreateFromPath(const GdiplusPath& path);
  bool CreateFromHrgn(RegionHandle hrgn);
  // A size beyond the end of data is reduced to the length of data.
  bool CreateFromRgnData(const std::vector<std::uint8_t>& data, std::int32_t size);
  // Replaces whatever the target held, even when the cloning fails.
  bool Clone(GdiplusRegion& target) const;
  bool SetInfinite();
  bool SetEmpty();
  bool CombineRect(const GpRectF& rect, CombineMode mode = kCombineModeIntersect);
  bool CombineRectI(const GpRect& rect, CombineMode mode = kCombineModeIntersect);
  bool CombineRegion(const GdiplusRegion& region, CombineMode mode = kCombineModeIntersect);
  bool CombinePath(const GdiplusPath& path, CombineMode mode = kCombineModeIntersect);
  bool Translate(float dx, float dy);
  bool TranslateI(std::int32_t dx, std::int32_t dy);
  bool Transform(const GdiplusMatrix& matrix);
  GpRectF GetBounds(const GraphicsCanvas& graphics) const;
  GpRect GetBoundsI(const GraphicsCanvas& graphics) const;
  std::int32_t GetDataSize() const;
  // sizeFilled may be null; when given, it is written only on success, so it should be initialised
  // by the caller.
  std::vector<std::uint8_t> GetData(std::int32_t bufferSize, std::int32_t* sizeFilled = nullptr) const;
  // A new GDI region the caller deletes; 0 for an infinite region.
  RegionHandle GetHRgn(const GraphicsCanvas& graphics) const;
  bool IsEmpty(const GraphicsCanvas& graphics) const;
  bool IsInfinite(const GraphicsCanvas& graphics) const;
  bool IsEqual(const GdiplusRegion& region, const GraphicsCanvas& graphics) const;
  bool IsVisiblePoint(const GpPointF& point, const GraphicsCanvas& graphics) const;
  bool IsVisiblePointI(const GpPoint& point, const GraphicsCanvas& graphics) const;
  bool IsVisibleRect(const GpRectF& rect, const GraphicsCanvas& graphics) const;
  bool IsVisibleRectI(const GpRect& rect, const GraphicsCanvas& graphics) const;
  std::int32_t GetScansCount(const GdiplusMatrix& matrix) const;
  // Replaces the contents of rects and returns the number of rectangles; a failed count returns 0
  // and leaves rects alone.
  std::int32_t GetScans(const GdiplusMatrix& matrix, std::vector<GpRectF>& rects) const;
  std::int32_t GetScansI(const GdiplusMatrix& matrix, std::vector<GpRect>& rects) const;

 private:
  // Null while nothing is held, which is the state Delete tests for.
  GpRegion* region = nullptr;
};

}  // namespace drelk
