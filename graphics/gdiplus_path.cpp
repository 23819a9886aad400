#include "graphics/gdiplus_path.h"

#include <algorithm>
#include <utility>

#include "graphics/gdiplus_font_family.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_string_format.h"
#include "graphics/graphics_canvas.h"
#include "platform/gdiplus_path.h"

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

// A list goes to the flat call as one block; an empty list as no block.
template <typename T>
const T* Block(const std::vector<T>& list) {
  return list.empty() ? nullptr : list.data();
}

template <typename T>
int Count(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

GpRectF ToRectF(const GpRect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
          static_cast<float>(r.height)};
}

}  // namespace

GdiplusPath::~GdiplusPath() { Delete(); }

GdiplusPath::GdiplusPath(const GdiplusPath& other) : GdiplusObject() {
  GpPath* copy = nullptr;
  if (other.path) GpClonePath(other.path, &copy);
  SetNativeHandle(copy);
}

GdiplusPath& GdiplusPath::operator=(const GdiplusPath& other) {
  if (this != &other) {
    Delete();
    GpPath* copy = nullptr;
    if (other.path) GpClonePath(other.path, &copy);
    SetNativeHandle(copy);
  }
  return *this;
}

GdiplusPath::GdiplusPath(GdiplusPath&& other) noexcept : GdiplusObject() {
  SetNativeHandle(other.path);
  other.SetNativeHandle(nullptr);
}

GdiplusPath& GdiplusPath::operator=(GdiplusPath&& other) noexcept {
  if (this != &other) {
    Delete();
    SetNativeHandle(other.path);
    other.SetNativeHandle(nullptr);
  }
  return *this;
}

void GdiplusPath::OnNativeHandleSet(GdiplusHandle handle) { path = static_cast<GpPath*>(handle); }

bool GdiplusPath::Delete() {
  if (!path) return false;
  const bool ok = Record(GpDeletePath(path));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusPath::Create(int fillMode) {
  Delete();
  GpPath* made = nullptr;
  const bool ok = Record(GpCreatePath(fillMode, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusPath::CreateFromPoints(const std::vector<GpPointF>& points, const std::vector<std::uint8_t>& types,
                                   int fillMode) {
  Delete();
  // One type byte per point, whatever the caller gave.
  std::vector<std::uint8_t> typeBlock(types.begin(), types.begin() + std::min(types.size(), points.size()));
  typeBlock.resize(points.size(), 1);
  GpPath* made = nullptr;
  const bool ok = Record(GpCreatePathFromPoints(Block(points), Block(typeBlock), Count(points), fillMode, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusPath::CreateFromPointsI(const std::vector<GpPoint>& points, const std::vector<std::uint8_t>& types,
                                    int fillMode) {
  Delete();
  std::vector<std::uint8_t> typeBlock(types.begin(), types.begin() + std::min(types.size(), points.size()));
  typeBlock.resize(points.size(), 1);
  GpPath* made = nullptr;
  const bool ok = Record(GpCreatePathFromPointsI(Block(points), Block(typeBlock), Count(points), fillMode, &made));
  SetNativeHandle(made);
  return ok;
}

bool GdiplusPath::Clone(GdiplusPath& target) const {
  GpPath* copy = nullptr;
  const GpStatus status = GpClonePath(path, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  return Record(status);
}

bool GdiplusPath::Reset() { return Record(GpResetPath(path)); }

int GdiplusPath::GetFillMode() const {
  int fillMode = 0;
  Record(GpGetPathFillMode(path, &fillMode));
  return fillMode;
}

bool GdiplusPath::SetFillMode(int fillMode) { return Record(GpSetPathFillMode(path, fillMode)); }

bool GdiplusPath::GetData(PathData& data) const {
  int count = 0;
  if (!Record(GpGetPathPointCount(path, &count))) return false;
  data.points.assign(count, GpPointF{});
  data.types.assign(count, 0);
  if (count == 0) return false;
  auto* points = static_cast<GpPointF*>(Allocate(sizeof(GpPointF) * count));
  auto* types = static_cast<std::uint8_t*>(Allocate(count));
  if (!points || !types) {
    Free(points);
    Free(types);
    gGdiplusLastStatus = kGpOutOfMemory;
    return false;
  }
  GpPathData block{count, points, types};
  if (!Record(GpGetPathData(path, &block))) {
    Free(points);
    Free(types);
    return false;
  }
  data.count = block.count;
  std::copy(points, points + block.count, data.points.begin());
  std::copy(types, types + block.count, data.types.begin());
  Free(points);
  Free(types);
  return true;
}

bool GdiplusPath::GetTypes(std::vector<std::uint8_t>& types, int count) const {
  types.assign(count > 0 ? count : 0, 0);
  return Record(GpGetPathTypes(path, types.empty() ? nullptr : types.data(), Count(types)));
}

bool GdiplusPath::GetPoints(std::vector<GpPointF>& points, int count) const {
  points.assign(count > 0 ? count : 0, GpPointF{});
  return Record(GpGetPathPoints(path, points.empty() ? nullptr : points.data(), Count(points)));
}

bool GdiplusPath::StartFigure() { return Record(GpStartPathFigure(path)); }
bool GdiplusPath::CloseFigure() { return Record(GpClosePathFigure(path)); }
bool GdiplusPath::CloseAllFigures() { return Record(GpClosePathFigures(path)); }
bool GdiplusPath::SetMarker() { return Record(GpSetPathMarker(path)); }
bool GdiplusPath::ClearMarkers() { return Record(GpClearPathMarkers(path)); }
bool GdiplusPath::Reverse() { return Record(GpReversePath(path)); }

GpPointF GdiplusPath::GetLastPoint() const {
  GpPointF point{};
  if (!Record(GpGetPathLastPoint(path, &point))) point = {};
  return point;
}

bool GdiplusPath::AddLine(float x1, float y1, float x2, float y2) { return Record(GpAddPathLine(path, x1, y1, x2, y2)); }

bool GdiplusPath::AddLineI(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return Record(GpAddPathLine(path, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                              static_cast<float>(y2)));
}

bool GdiplusPath::AddLines(const std::vector<GpPointF>& points) {
  return Record(GpAddPathLines(path, Block(points), Count(points)));
}

bool GdiplusPath::AddLinesI(const std::vector<GpPoint>& points) {
  return Record(GpAddPathLinesI(path, Block(points), Count(points)));
}

bool GdiplusPath::AddArcF(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  return Record(GpAddPathArc(path, x, y, width, height, startAngle, sweepAngle));
}

bool GdiplusPath::AddArc(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, float startAngle,
                         float sweepAngle) {
  return Record(GpAddPathArc(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                             static_cast<float>(height), startAngle, sweepAngle));
}

bool GdiplusPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return Record(GpAddPathBezier(path, x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdiplusPath::AddBezierI(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                             std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  return Record(GpAddPathBezier(path, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3),
                                static_cast<float>(x4), static_cast<float>(y4)));
}

bool GdiplusPath::AddBeziers(const std::vector<GpPointF>& points) {
  return Record(GpAddPathBeziers(path, Block(points), Count(points)));
}

bool GdiplusPath::AddBeziersI(const std::vector<GpPoint>& points) {
  return Record(GpAddPathBeziersI(path, Block(points), Count(points)));
}

bool GdiplusPath::AddCurve(const std::vector<GpPointF>& points) {
  return Record(GpAddPathCurve(path, Block(points), Count(points), 0, Count(points) - 1, 0.5f));
}

bool GdiplusPath::AddCurve2(const std::vector<GpPointF>& points, float tension) {
  return Record(GpAddPathCurve(path, Block(points), Count(points), 0, Count(points) - 1, tension));
}

bool GdiplusPath::AddCurve3(const std::vector<GpPointF>& points, std::int32_t offset, std::int32_t numberOfSegments,
                            float tension) {
  return Record(GpAddPathCurve(path, Block(points), Count(points), offset, numberOfSegments, tension));
}

bool GdiplusPath::AddCurveI(const std::vector<GpPoint>& points) {
  return Record(GpAddPathCurveI(path, Block(points), Count(points), 0, Count(points) - 1, 0.5f));
}

bool GdiplusPath::AddCurve2I(const std::vector<GpPoint>& points, float tension) {
  return Record(GpAddPathCurveI(path, Block(points), Count(points), 0, Count(points) - 1, tension));
}

bool GdiplusPath::AddCurve3I(const std::vector<GpPoint>& points, std::int32_t offset,
                             std::int32_t numberOfSegments, float tension) {
  return Record(GpAddPathCurveI(path, Block(points), Count(points), offset, numberOfSegments, tension));
}

bool GdiplusPath::AddClosedCurve(const std::vector<GpPointF>& points) {
  return Record(GpAddPathClosedCurve(path, Block(points), Count(points), 0.5f));
}

bool GdiplusPath::AddClosedCurve2(const std::vector<GpPointF>& points, float tension) {
  return Record(GpAddPathClosedCurve(path, Block(points), Count(points), tension));
}

bool GdiplusPath::AddClosedCurveI(const std::vector<GpPoint>& points) {
  return Record(GpAddPathClosedCurveI(path, Block(points), Count(points), 0.5f));
}

bool GdiplusPath::AddClosedCurve2I(const std::vector<GpPoint>& points, float tension) {
  return Record(GpAddPathClosedCurveI(path, Block(points), Count(points), tension));
}

bool GdiplusPath::AddRectangle(float x, float y, float width, float height) {
  return Record(GpAddPathRectangle(path, x, y, width, height));
}

bool GdiplusPath::AddRectangles(const std::vector<GpRectF>& rects) {
  return Record(GpAddPathRectangles(path, Block(rects), Count(rects)));
}

bool GdiplusPath::AddRectangleI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return Record(GpAddPathRectangle(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height)));
}

bool GdiplusPath::AddRectanglesI(const std::vector<GpRect>& rects) {
  return Record(GpAddPathRectanglesI(path, Block(rects), Count(rects)));
}

bool GdiplusPath::AddEllipse(float x, float y, float width, float height) {
  return Record(GpAddPathEllipse(path, x, y, width, height));
}

bool GdiplusPath::AddEllipseI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return Record(GpAddPathEllipse(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                 static_cast<float>(height)));
}

bool GdiplusPath::AddPieI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, float startAngle,
                          float sweepAngle) {
  return Record(GpAddPathPie(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                             static_cast<float>(height), startAngle, sweepAngle));
}

bool GdiplusPath::AddPolygon(const std::vector<GpPointF>& points) {
  return Record(GpAddPathPolygon(path, Block(points), Count(points)));
}

bool GdiplusPath::AddPolygonI(const std::vector<GpPoint>& points) {
  return Record(GpAddPathPolygonI(path, Block(points), Count(points)));
}

bool GdiplusPath::AddPath(const GdiplusPath& other, bool connect) {
  return Record(GpAddPathPath(path, Native<GpPath>(other), connect));
}

bool GdiplusPath::AddString(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                            const GpRectF& layoutRect, std::int32_t style, const GdiplusStringFormat& format) {
  const std::u16string units = TextToUtf16(text);
  const int length = static_cast<int>(units.size()) - 1;
  return Record(GpAddPathString(path, units.c_str(), length, Native<GpFontFamily>(family), style,
                                static_cast<float>(emSize), &layoutRect, Native<GpStringFormat>(format)));
}

bool GdiplusPath::AddString(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                            const GpRectF& layoutRect, const GdiplusStringFormat& format) {
  return AddString(text, family, emSize, layoutRect, 0, format);
}

bool GdiplusPath::AddStringI(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                             const GpRect& layoutRect, std::int32_t style, const GdiplusStringFormat& format) {
  return AddString(text, family, emSize, ToRectF(layoutRect), style, format);
}

bool GdiplusPath::AddStringI(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                             const GpRect& layoutRect, const GdiplusStringFormat& format) {
  return AddString(text, family, emSize, ToRectF(layoutRect), 0, format);
}

bool GdiplusPath::Transform(const GdiplusMatrix& matrix) {
  return Record(GpTransformPath(path, Native<GpMatrix>(matrix)));
}

bool GdiplusPath::Flatten(const GdiplusMatrix& matrix, float flatness) {
  return Record(GpFlattenPath(path, Native<GpMatrix>(matrix), flatness));
}

bool GdiplusPath::Widen(const GdiplusPen& pen, const GdiplusMatrix& matrix, float flatness) {
  return Record(GpWidenPath(path, Native<GpPen>(pen), Native<GpMatrix>(matrix), flatness));
}

bool GdiplusPath::WindingModeOutline(const GdiplusMatrix& matrix, float flatness) {
  return Record(GpWindingModeOutline(path, Native<GpMatrix>(matrix), flatness));
}

bool GdiplusPath::Warp(const std::vector<GpPointF>& destPoints, const GpRectF& srcRect, const GdiplusMatrix& matrix,
                       std::int32_t warpMode, float flatness) {
  return Record(GpWarpPath(path, Native<GpMatrix>(matrix), Block(destPoints), Count(destPoints), srcRect.x,
                           srcRect.y, srcRect.width, srcRect.height, warpMode, flatness));
}

std::int32_t GdiplusPath::GetPointCount() const {
  int count = 0;
  Record(GpGetPathPointCount(path, &count));
  return count;
}

GpRectF GdiplusPath::GetWorldBounds(const GdiplusMatrix& matrix, const GdiplusPen& pen) const {
  GpRectF bounds{};
  if (!Record(GpGetPathWorldBounds(path, &bounds, Native<GpMatrix>(matrix), Native<GpPen>(pen)))) bounds = {};
  return bounds;
}

bool GdiplusPath::IsVisiblePoint(float x, float y, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsVisiblePathPoint(path, x, y, Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusPath::IsVisiblePointI(std::int32_t x, std::int32_t y, const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsVisiblePathPoint(path, static_cast<float>(x), static_cast<float>(y), Native<GpGraphics>(graphics),
                              &result));
  return result;
}

bool GdiplusPath::IsOutlineVisiblePoint(float x, float y, const GdiplusPen& pen,
                                        const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsOutlineVisiblePathPoint(path, x, y, Native<GpPen>(pen), Native<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusPath::IsOutlineVisiblePointI(std::int32_t x, std::int32_t y, const GdiplusPen& pen,
                                         const GraphicsCanvas& graphics) const {
  bool result = false;
  Record(GpIsOutlineVisiblePathPoint(path, static_cast<float>(x), static_cast<float>(y), Native<GpPen>(pen),
                                     Native<GpGraphics>(graphics), &result));
  return result;
}

}  // namespace drelk
