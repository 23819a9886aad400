#include "graphics/gdiplus_region.h"

#include <utility>

#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_path.h"
#include "graphics/graphics_canvas.h"
#include "platform/gdiplus_region.h"

namespace drelk {
namespace {

bool Record(GpStatus status) {
  gGdiplusLastStatus = status;
  return status == kGpOk;
}

template <typename T>
T* Native(const GdiplusObject& object) {
  return static_cast<T*>(object.GetNativeHandle());
}

}  // namespace

GdiplusRegion::~GdiplusRegion() { Delete(); }

GdiplusRegion::GdiplusRegion(const GdiplusRegion& other) : GdiplusObject() {
  GpRegion* copy = nullptr;
  if (other.region) GpCloneRegion(other.region, &copy);
  SetNativeHandle(copy);
}

GdiplusRegion& GdiplusRegion::operator=(const GdiplusRegion& other) {
  if (this != &other) {
    Delete();
    GpRegion* copy = nullptr;
    if (other.region) GpCloneRegion(other.region, &copy);
    SetNativeHandle(copy);
  }
  return *this;
}

GdiplusRegion::GdiplusRegion(GdiplusRegion&& other) noexcept : GdiplusObject() {
  SetNativeHandle(other.region);
  other.SetNativeHandle(nullptr);
}

GdiplusRegion& GdiplusRegion::operator=(GdiplusRegion&& other) noexcept {
  if (this != &other) {
    Delete();
    SetNativeHandle(other.region);
    other.SetNativeHandle(nullptr);
  }
  return *this;
}

void GdiplusRegion::OnNativeHandleSet(GdiplusHandle handle) { region = static_cast<GpRegion*>(handle); }

bool GdiplusRegion::Delete() {
  if (!region) return false;
  const bool ok = Record(GpDeleteRegion(region));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusRegion::Create() {
  Delete();
  GpRegion* made = nullptr;
  const bool ok = Record(GpCreateRegion(&made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusRegion::CreateFromRect(const GpRectF& rect) {
  Delete();
  GpRegion* made = nullptr;
  const bool ok = Record(GpCreateRegionRect(&rect, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusRegion::CreateFromRectI(const GpRect& rect) {
  Delete();
  GpRegion* made = nullptr;
  const bool ok = Record(GpCreateRegionRectI(&rect, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusRegion::CreateFromPath(const GdiplusPath& path) {
  Delete();
  GpRegion* made = nullptr;
  const bool ok = Record(GpCreateRegionPath(Native<GpPath>(path), &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusRegion::CreateFromHrgn(RegionHandle hrgn) {
  Delete();
  GpRegion* made = nullptr;
  const bool ok = Record(GpCreateRegionHrgn(hrgn, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusRegion::CreateFromRgnData(const std::vector<std::uint8_t>& data, std::int32_t size) {
  Delete();
  // Never read beyond the block, whatever size the caller names.
  if (size > static_cast<std::int32_t>(data.size())) size = static_cast<std::int32_t>(data.size());
  GpRegion* made = nullptr;
  const bool ok = Record(GpCreateRegionRgnData(data.empty() ? nullptr : data.data(), size, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusRegion::Clone(GdiplusRegion& target) const {
  GpRegion* copy = nullptr;
  const GpStatus status = GpCloneRegion(region, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  return Record(status);
}

bool GdiplusRegion::SetInfinite() { return Record(GpSetInfinite(region)); }
bool GdiplusRegion::SetEmpty() { return Record(GpSetEmpty(region)); }

bool GdiplusRegion::CombineRect(const GpRectF& rect, int mode) { return Record(GpCombineRegionRect(region, &rect, mode)); }

bool GdiplusRegion::CombineRectI(const GpRect& rect, int mode) {
  return Record(GpCombineRegionRectI(region, &rect, mode));
}

bool GdiplusRegion::CombineRegion(const GdiplusRegion& other, int mode) {
  return Record(GpCombineRegionRegion(region, Native<GpRegion>(other), mode));
}

bool GdiplusRegion::CombinePath(const GdiplusPath& path, int mode) {
  return Record(GpCombineRegionPath(region, Native<GpPath>(path), mode));
}

bool GdiplusRegion::Translate(float dx, float dy) { return Record(GpTranslateRegion(region, dx, dy)); }
bool GdiplusRegion::TranslateI(std::int32_t dx, std::int32_t dy) { return Record(GpTranslateRegionI(region, dx, dy)); }

bool GdiplusRegion::Transform(const GdiplusMatrix& matrix) {
  return Record(GpTransformRegion(region, Native<GpMatrix>(matrix)));
}

GpRectF GdiplusRegion::GetBounds(const GraphicsCanvas& graphics) const {
  GpRectF rect{};
  if (!Record(GpGetRegionBounds(region, Native<GpGraphics>(graphics), &rect))) rect = {};
  return rect;
}

GpRect GdiplusRegion::GetBoundsI(const GraphicsCanvas& graphics) const {
  GpRect rect{};
  if (!Record(GpGetRegionBoundsI(region, Native<GpGraphics>(graphics), &rect))) rect = {};
  return rect;
}

std::int32_t GdiplusRegion::GetDataSize() const {
  std::uint32_t size = 0;
  if (!Record(GpGetRegionDataSize(region, &size))) return 0;
  return static_cast<std::int32_t>(size);
}

std::vector<std::uint8_t> GdiplusRegion::GetData(std::int32_t bufferSize, std::int32_t* sizeFilled) const {
  std::vector<std::uint8_t> block(bufferSize > 0 ? bufferSize : 0, 0);
  std::uint32_t filled = 0;
  Record(GpGetRegionData(region, block.empty() ? nullptr : block.data(), static_cast<std::uint32_t>(block.size()),
                         sizeFilled ? &filled : nullptr));
  if (sizeFilled && gGdiplusLastStatus == kGpOk) *sizeFilled = static_cast<std::int32_t>(filled);
  return block;
}

RegionHandle GdiplusRegion::GetHRgn(const GraphicsCanvas& graphics) const {
  RegionHandle hrgn = 0;
  if (!Record(GpGetRegionHRgn(region, Native<GpGraphics>(graphics), &hrgn))) return 0;
  return hrgn;
}

bool GdiplusRegion::IsEmpty(const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsEmptyRegion(region, Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsInfinite(const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsInfiniteRegion(region, Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsEqual(const GdiplusRegion& other, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsEqualRegion(region, Native<GpRegion>(other), Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisiblePoint(const GpPointF& point, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsVisibleRegionPoint(region, point.x, point.y, Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisiblePointI(const GpPoint& point, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsVisibleRegionPointI(region, point.x, point.y, Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusRegion::IsVisibleRect(const GpRectF& rect, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsVisibleRegionRect(region, rect.x, rect.y, rect.width, rect.height, Native<GpGraphics>(graphics),
                               &result));
  return result;
}

bool GdiplusRegion::IsVisibleRectI(const GpRect& rect, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsVisibleRegionRectI(region, rect.x, rect.y, rect.width, rect.height, Native<GpGraphics>(graphics),
                                &result));
  return result;
}

std::int32_t GdiplusRegion::GetScansCount(const GdiplusMatrix& matrix) const {
  std::uint32_t count = 0;
  if (!Record(GpGetRegionScansCount(region, &count, Native<GpMatrix>(matrix)))) return 0;
  return static_cast<std::int32_t>(count);
}

std::int32_t GdiplusRegion::GetScans(const GdiplusMatrix& matrix, std::vector<GpRectF>& rects) const {
  std::uint32_t count = 0;
  if (!Record(GpGetRegionScansCount(region, &count, Native<GpMatrix>(matrix)))) return 0;
  rects.assign(count, GpRectF{});
  std::int32_t written = static_cast<std::int32_t>(count);
  Record(GpGetRegionScans(region, rects.empty() ? nullptr : rects.data(), &written, Native<GpMatrix>(matrix)));
  return written;
}

std::int32_t GdiplusRegion::GetScansI(const GdiplusMatrix& matrix, std::vector<GpRect>& rects) const {
  std::uint32_t count = 0;
  if (!Record(GpGetRegionScansCount(region, &count, Native<GpMatrix>(matrix)))) return 0;
  rects.assign(count, GpRect{});
  std::int32_t written = static_cast<std::int32_t>(count);
  Record(GpGetRegionScansI(region, rects.empty() ? nullptr : rects.data(), &written, Native<GpMatrix>(matrix)));
  return written;
}

}  // namespace drelk
