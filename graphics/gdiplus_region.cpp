/*
 * Holds one native GDI+ region and passes shape building, combining, moving and hit testing on to
 * the flat GDI+ functions. The pointer is assigned in OnNativeHandleSet, so creation, copying,
 * moving and deletion all go through SetNativeHandle instead of touching it. The native calls
 * report through RecordStatus, whose bool says whether the call succeeded. An object has to be
 * given a region, by a Create function, a clone, a copy or a move, before the combining calls and
 * queries have anything to work on.
 */
#include "graphics/gdiplus_region.h"

#include <utility>

#include "graphics/gdiplus_call.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "graphics/graphics_canvas.h"
#include "platform/gdiplus_region.h"

namespace drelk {

// The region is released here because once this destructor ends, a virtual call made by the base
// no longer reaches this class's OnNativeHandleSet.
GdiplusRegion::~GdiplusRegion() { Destroy(); }

void GdiplusRegion::Destroy() { Delete(); }

std::unique_ptr<GdiplusRegion> GdiplusRegion::Copy() const { return std::make_unique<GdiplusRegion>(*this); }

// The base is default-constructed instead of copied, so the new object starts without the other's
// handle and then receives a clone of its own.
GdiplusRegion::GdiplusRegion(const GdiplusRegion& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.region, GpCloneRegion));
}

GdiplusRegion& GdiplusRegion::operator=(const GdiplusRegion& other) {
  // Without this test a self-assignment would delete the region first and then try to clone the
  // null left in its place.
  if (this != &other) {
    Delete();
    SetNativeHandle(CloneNative(other.region, GpCloneRegion));
  }
  return *this;
}

GdiplusRegion::GdiplusRegion(GdiplusRegion&& other) noexcept : GdiplusObject() {
  // A move hands the pointer over without cloning. The source must then be set to null, or both
  // destructors would delete the same region.
  SetNativeHandle(other.region);
  other.SetNativeHandle(nullptr);
}

GdiplusRegion& GdiplusRegion::operator=(GdiplusRegion&& other) noexcept {
  if (this != &other) {
    // The old region has to go first, since SetNativeHandle replaces the pointer to it.
    Delete();
    SetNativeHandle(other.region);
    other.SetNativeHandle(nullptr);
  }
  return *this;
}

// The cast is unchecked, so a handle set on this object must be a GpRegion or null.
void GdiplusRegion::OnNativeHandleSet(GdiplusHandle handle) { region = static_cast<GpRegion*>(handle); }

bool GdiplusRegion::Delete() {
  // False has two meanings here: there was no region to delete, or GDI+ refused the deletion.
  if (!region) return false;
  const bool ok = RecordStatus(GpDeleteRegion(region));
  // The pointer is dropped even when the deletion failed, so a second Delete stops at the null
  // test instead of passing the same region again.
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusRegion::Create() {
  // The old region is gone before the new one is attempted, so a failed creation does not bring it
  // back. The other Create functions follow the same order.
  Delete();
  return HoldCreated<GpRegion>(*this, [&](GpRegion** made) { return GpCreateRegion(made); });
}

bool GdiplusRegion::CreateFromRect(const GpRectF& rect) {
  Delete();
  return HoldCreated<GpRegion>(*this, [&](GpRegion** made) { return GpCreateRegionRect(&rect, made); });
}

bool GdiplusRegion::CreateFromRectI(const GpRect& rect) {
  Delete();
  return HoldCreated<GpRegion>(*this, [&](GpRegion** made) { return GpCreateRegionRectI(&rect, made); });
}

bool GdiplusRegion::CreateFromPath(const GdiplusPath& path) {
  Delete();
  return HoldCreated<GpRegion>(*this,
                               [&](GpRegion** made) { return GpCreateRegionPath(NativeOf<GpPath>(path), made); });
}

bool GdiplusRegion::CreateFromHrgn(RegionHandle hrgn) {
  Delete();
  return HoldCreated<GpRegion>(*this, [&](GpRegion** made) { return GpCreateRegionHrgn(hrgn, made); });
}

// The stated size is cut to the length of the block: with 40 bytes of data, a size of 100 becomes
// 40 while a size of 24 stays 24.
bool GdiplusRegion::CreateFromRgnData(const std::vector<std::uint8_t>& data, std::int32_t size) {
  Delete();
  // Never read beyond the block, whatever size the caller names.
  if (size > static_cast<std::int32_t>(data.size())) size = static_cast<std::int32_t>(data.size());
  // An empty vector is passed as null, and by then any positive size has been cut to 0.
  return HoldCreated<GpRegion>(
      *this, [&](GpRegion** made) { return GpCreateRegionRgnData(data.empty() ? nullptr : data.data(), size, made); });
}

bool GdiplusRegion::Clone(GdiplusRegion& target) const {
  GpRegion* copy = nullptr;
  // The clone is made before the target is emptied, so the call also works when the target is this
  // object itself.
  const GpStatus status = GpCloneRegion(region, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  // Recorded last because target.Delete() may record a status of its own, which would otherwise
  // follow the clone's.
  return RecordStatus(status);
}

bool GdiplusRegion::SetInfinite() { return RecordStatus(GpSetInfinite(region)); }
bool GdiplusRegion::SetEmpty() { return RecordStatus(GpSetEmpty(region)); }

// The result replaces this region. With the default intersect mode, a region at (0, 0) sized 10 x
// 10 combined with a rectangle at (5, 5) sized 10 x 10 keeps the 5 x 5 square at (5, 5).
bool GdiplusRegion::CombineRect(const GpRectF& rect, CombineMode mode) {
  return RecordStatus(GpCombineRegionRect(region, &rect, mode));
}

bool GdiplusRegion::CombineRectI(const GpRect& rect, CombineMode mode) {
  return RecordStatus(GpCombineRegionRectI(region, &rect, mode));
}

bool GdiplusRegion::CombineRegion(const GdiplusRegion& other, CombineMode mode) {
  // Only this region changes; the other one is just an operand.
  return RecordStatus(GpCombineRegionRegion(region, NativeOf<GpRegion>(other), mode));
}

bool GdiplusRegion::CombinePath(const GdiplusPath& path, CombineMode mode) {
  return RecordStatus(GpCombineRegionPath(region, NativeOf<GpPath>(path), mode));
}

bool GdiplusRegion::Translate(float dx, float dy) { return RecordStatus(GpTranslateRegion(region, dx, dy)); }
bool GdiplusRegion::TranslateI(std::int32_t dx, std::int32_t dy) {
  return RecordStatus(GpTranslateRegionI(region, dx, dy));
}

bool GdiplusRegion::Transform(const GdiplusMatrix& matrix) {
  return RecordStatus(GpTransformRegion(region, NativeOf<GpMatrix>(matrix)));
}

GpRectF GdiplusRegion::GetBounds(const GraphicsCanvas& graphics) const {
  GpRectF rect{};
  // The rectangle is cleared again on failure, so nothing the call may have written to it gets
  // out.
  if (!RecordStatus(GpGetRegionBounds(region, NativeOf<GpGraphics>(graphics), &rect))) rect = {};
  return rect;
}

GpRect GdiplusRegion::GetBoundsI(const GraphicsCanvas& graphics) const {
  GpRect rect{};
  if (!RecordStatus(GpGetRegionBoundsI(region, NativeOf<GpGraphics>(graphics), &rect))) rect = {};
  return rect;
}

// Gives the byte count to pass to GetData as its buffer size; 0 also stands for a failed query.
std::int32_t GdiplusRegion::GetDataSize() const {
  std::uint32_t size = 0;
  if (!RecordStatus(GpGetRegionDataSize(region, &size))) return 0;
  return static_cast<std::int32_t>(size);
}

std::vector<std::uint8_t> GdiplusRegion::GetData(std::int32_t bufferSize, std::int32_t* sizeFilled) const {
  // A zero or negative size gives an empty block, which goes to GDI+ as null with length 0.
  std::vector<std::uint8_t> block(bufferSize > 0 ? bufferSize : 0, 0);
  std::uint32_t filled = 0;
  RecordStatus(GpGetRegionData(region, block.empty() ? nullptr : block.data(), static_cast<std::uint32_t>(block.size()),
                               sizeFilled ? &filled : nullptr));
  // This test relies on the status of the call just above. On failure *sizeFilled keeps the
  // caller's value. The block keeps the requested length either way: 64 bytes asked for and 40
  // filled still returns 64.
  if (sizeFilled && gGdiplusLastStatus == kGpOk) *sizeFilled = static_cast<std::int32_t>(filled);
  return block;
}

RegionHandle GdiplusRegion::GetHRgn(const GraphicsCanvas& graphics) const {
  RegionHandle hrgn = 0;
  // A failure also gives 0, the same value as an infinite region, so the two differ only in the
  // recorded status.
  if (!RecordStatus(GpGetRegionHRgn(region, NativeOf<GpGraphics>(graphics), &hrgn))) return 0;
  return hrgn;
}

bool GdiplusRegion::IsEmpty(const GraphicsCanvas& graphics) const {
  // Starting from false makes a failed query read as "no". A caller who must tell the two apart
  // has to look at the recorded status; the tests below work the same way.
  bool result = false;
  RecordStatus(GpIsEmptyRegion(region, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsInfinite(const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsInfiniteRegion(region, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsEqual(const GdiplusRegion& other, const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsEqualRegion(region, NativeOf<GpRegion>(other), NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisiblePoint(const GpPointF& point, const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsVisibleRegionPoint(region, point.x, point.y, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisiblePointI(const GpPoint& point, const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsVisibleRegionPointI(region, point.x, point.y, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisibleRect(const GpRectF& rect, const GraphicsCanvas& graphics) const {
  bool result = false;
  // The rectangle is passed as origin plus width and height, not as two corners.
  RecordStatus(
      GpIsVisibleRegionRect(region, rect.x, rect.y, rect.width, rect.height, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisibleRectI(const GpRect& rect, const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(
      GpIsVisibleRegionRectI(region, rect.x, rect.y, rect.width, rect.height, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

// Counts the rectangles that make up the region once the matrix is applied, so another matrix can
// give another count.
std::int32_t GdiplusRegion::GetScansCount(const GdiplusMatrix& matrix) const {
  std::uint32_t count = 0;
  if (!RecordStatus(GpGetRegionScansCount(region, &count, NativeOf<GpMatrix>(matrix)))) return 0;
  return static_cast<std::int32_t>(count);
}

std::int32_t GdiplusRegion::GetScans(const GdiplusMatrix& matrix, std::vector<GpRectF>& rects) const {
  std::uint32_t count = 0;
  // When the count cannot be had, rects keeps its old contents and 0 is returned.
  if (!RecordStatus(GpGetRegionScansCount(region, &count, NativeOf<GpMatrix>(matrix)))) return 0;
  // The vector is sized from the count before the second call writes into it, so both calls must
  // use the same matrix.
  rects.assign(count, GpRectF{});
  // Starts at the counted number, which is what the caller gets back if the second call leaves it
  // unchanged.
  std::int32_t written = static_cast<std::int32_t>(count);
  RecordStatus(GpGetRegionScans(region, rects.empty() ? nullptr : rects.data(), &written, NativeOf<GpMatrix>(matrix)));
  return written;
}

// The same two steps as GetScans, with integer rectangles as output.
std::int32_t GdiplusRegion::GetScansI(const GdiplusMatrix& matrix, std::vector<GpRect>& rects) const {
  std::uint32_t count = 0;
  if (!RecordStatus(GpGetRegionScansCount(region, &count, NativeOf<GpMatrix>(matrix)))) return 0;
  rects.assign(count, GpRect{});
  std::int32_t written = static_cast<std::int32_t>(count);
  RecordStatus(GpGetRegionScansI(region, rects.empty() ? nullptr : rects.data(), &written, NativeOf<GpMatrix>(matrix)));
  return written;
}

}  // namespace drelk
