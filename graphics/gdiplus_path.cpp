/*
 * Owns one native graphics path and forwards building, reshaping and hit testing to the flat API.
 * Creating or assigning releases the held path first; the Add methods then extend that path, and
 * Transform, Flatten, Widen and Warp rewrite it in place. Lists travel as a pointer and a count
 * through Block and Count, and other wrappers lend their handles through NativeOf. Integer
 * variants either widen their numbers to float or use the flat API's integer call. Bool methods
 * return the call's success, except the visibility tests, which return the answer.
 */
#include "graphics/gdiplus_path.h"

#include <algorithm>
#include <utility>

#include "graphics/gdiplus_call.h"
#include "graphics/gdiplus_font_family.h"
#include "graphics/gdiplus_matrix.h"
#include "graphics/gdiplus_pen.h"
#include "graphics/gdiplus_string_format.h"
#include "graphics/graphics_canvas.h"
#include "platform/gdiplus_path.h"

namespace drelk {
namespace {

// A list goes to the flat call as one block; an empty list as no block.
template <typename T>
const T* Block(const std::vector<T>& list) {
  return list.empty() ? nullptr : list.data();
}

template <typename T>
int Count(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

// Lets the integer string overloads share the float one, as the flat string call takes a float
// rectangle.
GpRectF ToRectF(const GpRect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
          static_cast<float>(r.height)};
}

}  // namespace

GdiplusPath::~GdiplusPath() { Destroy(); }

void GdiplusPath::Destroy() { Delete(); }

std::unique_ptr<GdiplusPath> GdiplusPath::Copy() const { return std::make_unique<GdiplusPath>(*this); }

// The base is built empty, not copied, so the two objects never hold the same native path.
GdiplusPath::GdiplusPath(const GdiplusPath& other) : GdiplusObject() {
  SetNativeHandle(CloneNative(other.path, GpClonePath));
}

GdiplusPath& GdiplusPath::operator=(const GdiplusPath& other) {
  // Assigning an object to itself must do nothing, since Delete would release the path before it
  // could be cloned.
  if (this != &other) {
    Delete();
    SetNativeHandle(CloneNative(other.path, GpClonePath));
  }
  return *this;
}

// Takes over the native path without cloning and empties the source, so only one destructor
// deletes it.
GdiplusPath::GdiplusPath(GdiplusPath&& other) noexcept : GdiplusObject() {
  SetNativeHandle(other.path);
  other.SetNativeHandle(nullptr);
}

GdiplusPath& GdiplusPath::operator=(GdiplusPath&& other) noexcept {
  if (this != &other) {
    // The path held so far has to go first, because SetNativeHandle merely overwrites the pointer
    // and does not release anything.
    Delete();
    SetNativeHandle(other.path);
    other.SetNativeHandle(nullptr);
  }
  return *this;
}

void GdiplusPath::OnNativeHandleSet(GdiplusHandle handle) { path = static_cast<GpPath*>(handle); }

// Returns false both for a failed deletion and for an empty object. The pointer is cleared in
// either case, so calling it again does no harm.
bool GdiplusPath::Delete() {
  if (!path) return false;
  const bool ok = RecordStatus(GpDeletePath(path));
  SetNativeHandle(nullptr);
  return ok;
}

bool GdiplusPath::Create(FillMode fillMode) {
  Delete();
  return HoldCreated<GpPath>(*this, [&](GpPath** made) { return GpCreatePath(fillMode, made); });
}

// Builds a path from finished points and their type bytes. The old path is released before the new
// one is tried, so a failure does not bring it back.
bool GdiplusPath::CreateFromPoints(const std::vector<GpPointF>& points, const std::vector<std::uint8_t>& types,
                                   FillMode fillMode) {
  Delete();
  // One type byte per point, whatever the caller gave.
  std::vector<std::uint8_t> typeBlock(types.begin(), types.begin() + std::min(types.size(), points.size()));
  // Missing types are filled with 1, a line to the point. Four points with types {0, 1} get {0, 1,
  // 1, 1}; with six types, the last two are cut off.
  typeBlock.resize(points.size(), 1);
  return HoldCreated<GpPath>(*this, [&](GpPath** made) {
    return GpCreatePathFromPoints(Block(points), Block(typeBlock), Count(points), fillMode, made);
  });
}

bool GdiplusPath::CreateFromPointsI(const std::vector<GpPoint>& points, const std::vector<std::uint8_t>& types,
                                    FillMode fillMode) {
  Delete();
  // Same fitting as in CreateFromPoints: the flat call reads as many types as points, so the block
  // must be exactly that long.
  std::vector<std::uint8_t> typeBlock(types.begin(), types.begin() + std::min(types.size(), points.size()));
  typeBlock.resize(points.size(), 1);
  return HoldCreated<GpPath>(*this, [&](GpPath** made) {
    return GpCreatePathFromPointsI(Block(points), Block(typeBlock), Count(points), fillMode, made);
  });
}

// Clones before the target lets go of its path, so passing this same object as target also works.
bool GdiplusPath::Clone(GdiplusPath& target) const {
  GpPath* copy = nullptr;
  const GpStatus status = GpClonePath(path, &copy);
  // The target takes the copy in place of anything it held.
  target.Delete();
  target.SetNativeHandle(copy);
  // Comes last so that the clone's status, not that of the target's deletion, remains as the last
  // status.
  return RecordStatus(status);
}

// Empties the path but keeps the native object, so new figures can be added without another
// Create.
bool GdiplusPath::Reset() { return RecordStatus(GpResetPath(path)); }

FillMode GdiplusPath::GetFillMode() const {
  return static_cast<FillMode>(QueryValue<int>([&](int* fillMode) { return GpGetPathFillMode(path, fillMode); }));
}

bool GdiplusPath::SetFillMode(FillMode fillMode) { return RecordStatus(GpSetPathFillMode(path, fillMode)); }

// Copies points and types out through temporary blocks from the GDI+ allocator. Every exit after
// the allocation must free both blocks. The vectors are resized before the data is fetched, so
// after a late failure they hold zeroed entries.
bool GdiplusPath::GetData(PathData& data) const {
  int count = 0;
  if (!RecordStatus(GpGetPathPointCount(path, &count))) return false;
  data.points.assign(count, GpPointF{});
  data.types.assign(count, 0);
  // An empty path also returns false, with the status of the successful count call still in place
  // and data.count not written.
  if (count == 0) return false;
  auto* points = static_cast<GpPointF*>(Allocate(sizeof(GpPointF) * count));
  auto* types = static_cast<std::uint8_t*>(Allocate(count));
  // Either allocation may have failed alone, so both pointers are handed back.
  if (!points || !types) {
    Free(points);
    Free(types);
    // Set by hand because no flat call ran that could have reported the shortage.
    gGdiplusLastStatus = kGpOutOfMemory;
    return false;
  }
  // On the way in, the count tells the call how much room the two arrays have; on the way out it
  // tells how much to copy.
  GpPathData block{count, points, types};
  if (!RecordStatus(GpGetPathData(path, &block))) {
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

// The caller supplies the count, normally from GetPointCount. The list is resized to it even if
// the call fails; a count of -3 is taken as 0 and sends a null pointer.
bool GdiplusPath::GetTypes(std::vector<std::uint8_t>& types, int count) const {
  types.assign(count > 0 ? count : 0, 0);
  return RecordStatus(GpGetPathTypes(path, types.empty() ? nullptr : types.data(), Count(types)));
}

// Sizes the list by the caller's count in the same way as GetTypes, so the two lists match when
// given the same count.
bool GdiplusPath::GetPoints(std::vector<GpPointF>& points, int count) const {
  points.assign(count > 0 ? count : 0, GpPointF{});
  return RecordStatus(GpGetPathPoints(path, points.empty() ? nullptr : points.data(), Count(points)));
}

// Ends the current figure without closing it, so the next segment is not joined to it. CloseFigure
// closes just the current figure, CloseAllFigures the open ones together.
bool GdiplusPath::StartFigure() { return RecordStatus(GpStartPathFigure(path)); }
bool GdiplusPath::CloseFigure() { return RecordStatus(GpClosePathFigure(path)); }
bool GdiplusPath::CloseAllFigures() { return RecordStatus(GpClosePathFigures(path)); }
bool GdiplusPath::SetMarker() { return RecordStatus(GpSetPathMarker(path)); }
bool GdiplusPath::ClearMarkers() { return RecordStatus(GpClearPathMarkers(path)); }
bool GdiplusPath::Reverse() { return RecordStatus(GpReversePath(path)); }

GpPointF GdiplusPath::GetLastPoint() const {
  GpPointF point{};
  // A failure gives (0, 0), which can also be a real last point; the last status tells them apart.
  if (!RecordStatus(GpGetPathLastPoint(path, &point))) point = {};
  return point;
}

bool GdiplusPath::AddLine(float x1, float y1, float x2, float y2) {
  return RecordStatus(GpAddPathLine(path, x1, y1, x2, y2));
}

// Shares the float call. A float holds whole numbers exactly up to 16777216, so 16777217 would
// arrive as 16777216.
bool GdiplusPath::AddLineI(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return RecordStatus(GpAddPathLine(path, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                    static_cast<float>(y2)));
}

bool GdiplusPath::AddLines(const std::vector<GpPointF>& points) {
  return RecordStatus(GpAddPathLines(path, Block(points), Count(points)));
}

// Unlike the single-line variant, a list goes to the integer call directly, which avoids building
// a converted copy here.
bool GdiplusPath::AddLinesI(const std::vector<GpPoint>& points) {
  return RecordStatus(GpAddPathLinesI(path, Block(points), Count(points)));
}

// The box bounds the full ellipse and the angles are degrees, clockwise from the x axis. Start 0
// with sweep 90 runs from the rightmost point to the lowest.
bool GdiplusPath::AddArcF(float x, float y, float width, float height, float startAngle, float sweepAngle) {
  return RecordStatus(GpAddPathArc(path, x, y, width, height, startAngle, sweepAngle));
}

bool GdiplusPath::AddArc(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, float startAngle,
                         float sweepAngle) {
  return RecordStatus(GpAddPathArc(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height), startAngle, sweepAngle));
}

bool GdiplusPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return RecordStatus(GpAddPathBezier(path, x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdiplusPath::AddBezierI(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                             std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  return RecordStatus(GpAddPathBezier(path, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                      static_cast<float>(y2), static_cast<float>(x3), static_cast<float>(y3),
                                      static_cast<float>(x4), static_cast<float>(y4)));
}

// Neighbouring curves share an end point, so the list needs 1 + 3 * n points: 4 for one curve, 7
// for two.
bool GdiplusPath::AddBeziers(const std::vector<GpPointF>& points) {
  return RecordStatus(GpAddPathBeziers(path, Block(points), Count(points)));
}

bool GdiplusPath::AddBeziersI(const std::vector<GpPoint>& points) {
  return RecordStatus(GpAddPathBeziersI(path, Block(points), Count(points)));
}

// Runs through the whole list: from point 0 over Count - 1 segments, so four points give three.
// 0.5 is the usual tension of GDI+ curves.
bool GdiplusPath::AddCurve(const std::vector<GpPointF>& points) {
  return RecordStatus(GpAddPathCurve(path, Block(points), Count(points), 0, Count(points) - 1, 0.5f));
}

// Tension sets how tightly the curve bends: 0 gives straight lines between the points.
bool GdiplusPath::AddCurve2(const std::vector<GpPointF>& points, float tension) {
  return RecordStatus(GpAddPathCurve(path, Block(points), Count(points), 0, Count(points) - 1, tension));
}

// Draws only part of the curve, though the full list is passed. With five points, offset 1 and two
// segments, it runs through points 1, 2 and 3. Offset plus segments must stay below the number of
// points.
bool GdiplusPath::AddCurve3(const std::vector<GpPointF>& points, std::int32_t offset, std::int32_t numberOfSegments,
                            float tension) {
  return RecordStatus(GpAddPathCurve(path, Block(points), Count(points), offset, numberOfSegments, tension));
}

bool GdiplusPath::AddCurveI(const std::vector<GpPoint>& points) {
  return RecordStatus(GpAddPathCurveI(path, Block(points), Count(points), 0, Count(points) - 1, 0.5f));
}

bool GdiplusPath::AddCurve2I(const std::vector<GpPoint>& points, float tension) {
  return RecordStatus(GpAddPathCurveI(path, Block(points), Count(points), 0, Count(points) - 1, tension));
}

bool GdiplusPath::AddCurve3I(const std::vector<GpPoint>& points, std::int32_t offset,
                             std::int32_t numberOfSegments, float tension) {
  return RecordStatus(GpAddPathCurveI(path, Block(points), Count(points), offset, numberOfSegments, tension));
}

// Needs no offset or segment count, as the curve returns from the last point to the first: four
// points give four segments.
bool GdiplusPath::AddClosedCurve(const std::vector<GpPointF>& points) {
  return RecordStatus(GpAddPathClosedCurve(path, Block(points), Count(points), 0.5f));
}

bool GdiplusPath::AddClosedCurve2(const std::vector<GpPointF>& points, float tension) {
  return RecordStatus(GpAddPathClosedCurve(path, Block(points), Count(points), tension));
}

bool GdiplusPath::AddClosedCurveI(const std::vector<GpPoint>& points) {
  return RecordStatus(GpAddPathClosedCurveI(path, Block(points), Count(points), 0.5f));
}

bool GdiplusPath::AddClosedCurve2I(const std::vector<GpPoint>& points, float tension) {
  return RecordStatus(GpAddPathClosedCurveI(path, Block(points), Count(points), tension));
}

bool GdiplusPath::AddRectangle(float x, float y, float width, float height) {
  return RecordStatus(GpAddPathRectangle(path, x, y, width, height));
}

bool GdiplusPath::AddRectangles(const std::vector<GpRectF>& rects) {
  return RecordStatus(GpAddPathRectangles(path, Block(rects), Count(rects)));
}

bool GdiplusPath::AddRectangleI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return RecordStatus(GpAddPathRectangle(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                         static_cast<float>(height)));
}

bool GdiplusPath::AddRectanglesI(const std::vector<GpRect>& rects) {
  return RecordStatus(GpAddPathRectanglesI(path, Block(rects), Count(rects)));
}

bool GdiplusPath::AddEllipse(float x, float y, float width, float height) {
  return RecordStatus(GpAddPathEllipse(path, x, y, width, height));
}

bool GdiplusPath::AddEllipseI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  return RecordStatus(GpAddPathEllipse(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                       static_cast<float>(height)));
}

// Adds the arc together with the two lines to the centre, as a closed figure, where AddArc adds
// only the arc.
bool GdiplusPath::AddPieI(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, float startAngle,
                          float sweepAngle) {
  return RecordStatus(GpAddPathPie(path, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height), startAngle, sweepAngle));
}

bool GdiplusPath::AddPolygon(const std::vector<GpPointF>& points) {
  return RecordStatus(GpAddPathPolygon(path, Block(points), Count(points)));
}

bool GdiplusPath::AddPolygonI(const std::vector<GpPoint>& points) {
  return RecordStatus(GpAddPathPolygonI(path, Block(points), Count(points)));
}

// With `connect`, the first figure of the other path is joined to the last open figure here. The
// other path keeps its own native object.
bool GdiplusPath::AddPath(const GdiplusPath& other, bool connect) {
  return RecordStatus(GpAddPathPath(path, NativeOf<GpPath>(other), connect));
}

// Adds the outlines of the letters as figures, so the text can be filled, widened or warped like
// any other shape. The other string overloads end here.
bool GdiplusPath::AddString(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                            const GpRectF& layoutRect, FontStyle style, const GdiplusStringFormat& format) {
  const std::u16string units = TextToUtf16(text);
  // TextToUtf16 appends a NUL that must not be counted: "Ab" gives three units and a length of 2.
  // The length is in UTF-16 units, not in the bytes of `text`.
  const int length = static_cast<int>(units.size()) - 1;
  return RecordStatus(GpAddPathString(path, units.c_str(), length, NativeOf<GpFontFamily>(family), style,
                                      static_cast<float>(emSize), &layoutRect, NativeOf<GpStringFormat>(format)));
}

bool GdiplusPath::AddString(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                            const GpRectF& layoutRect, const GdiplusStringFormat& format) {
  return AddString(text, family, emSize, layoutRect, kFontStyleRegular, format);
}

// Only the layout rectangle is integer here; it is widened and the float overload does the work.
bool GdiplusPath::AddStringI(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                             const GpRect& layoutRect, FontStyle style, const GdiplusStringFormat& format) {
  return AddString(text, family, emSize, ToRectF(layoutRect), style, format);
}

bool GdiplusPath::AddStringI(const std::string& text, const GdiplusFontFamily& family, std::int32_t emSize,
                             const GpRect& layoutRect, const GdiplusStringFormat& format) {
  return AddString(text, family, emSize, ToRectF(layoutRect), kFontStyleRegular, format);
}

bool GdiplusPath::Transform(const GdiplusMatrix& matrix) {
  return RecordStatus(GpTransformPath(path, NativeOf<GpMatrix>(matrix)));
}

// Replaces curves with short lines after applying the matrix. Flatness is the largest distance
// allowed between curve and lines, so a smaller value gives more points.
bool GdiplusPath::Flatten(const GdiplusMatrix& matrix, float flatness) {
  return RecordStatus(GpFlattenPath(path, NativeOf<GpMatrix>(matrix), flatness));
}

// Replaces the path with the outline of the area the pen would cover. The original shape cannot be
// regained from it, so take a Copy first if it is still needed.
bool GdiplusPath::Widen(const GdiplusPen& pen, const GdiplusMatrix& matrix, float flatness) {
  return RecordStatus(GpWidenPath(path, NativeOf<GpPen>(pen), NativeOf<GpMatrix>(matrix), flatness));
}

bool GdiplusPath::WindingModeOutline(const GdiplusMatrix& matrix, float flatness) {
  return RecordStatus(GpWindingModeOutline(path, NativeOf<GpMatrix>(matrix), flatness));
}

// Maps the source rectangle onto the destination points, three for a parallelogram or four for a
// free quadrilateral. The rectangle is passed as four separate numbers.
bool GdiplusPath::Warp(const std::vector<GpPointF>& destPoints, const GpRectF& srcRect, const GdiplusMatrix& matrix,
                       WarpMode warpMode, float flatness) {
  return RecordStatus(GpWarpPath(path, NativeOf<GpMatrix>(matrix), Block(destPoints), Count(destPoints), srcRect.x,
                                 srcRect.y, srcRect.width, srcRect.height, warpMode, flatness));
}

std::int32_t GdiplusPath::GetPointCount() const {
  return QueryValue<int>([&](int* count) { return GpGetPathPointCount(path, count); });
}

// The bounds are those after the matrix and with the pen's stroke taken into account. A failed
// call gives an all-zero rectangle, so partly written values never reach the caller.
GpRectF GdiplusPath::GetWorldBounds(const GdiplusMatrix& matrix, const GdiplusPen& pen) const {
  GpRectF bounds{};
  if (!RecordStatus(GpGetPathWorldBounds(path, &bounds, NativeOf<GpMatrix>(matrix), NativeOf<GpPen>(pen)))) bounds = {};
  return bounds;
}

// Tests the filled area, so the fill mode affects the answer. False may also mean a failed call,
// which shows only in the last status.
bool GdiplusPath::IsVisiblePoint(float x, float y, const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsVisiblePathPoint(path, x, y, NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusPath::IsVisiblePointI(std::int32_t x, std::int32_t y, const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsVisiblePathPoint(path, static_cast<float>(x), static_cast<float>(y), NativeOf<GpGraphics>(graphics),
                                    &result));
  return result;
}

// Tests the line the pen would draw, not the area inside. A point in the middle of a large
// rectangle is visible for IsVisiblePoint but not here, unless the pen is wide enough to reach it.
bool GdiplusPath::IsOutlineVisiblePoint(float x, float y, const GdiplusPen& pen,
                                        const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsOutlineVisiblePathPoint(path, x, y, NativeOf<GpPen>(pen), NativeOf<GpGraphics>(graphics), &result));
  return result;
}

bool GdiplusPath::IsOutlineVisiblePointI(std::int32_t x, std::int32_t y, const GdiplusPen& pen,
                                         const GraphicsCanvas& graphics) const {
  bool result = false;
  RecordStatus(GpIsOutlineVisiblePathPoint(path, static_cast<float>(x), static_cast<float>(y), NativeOf<GpPen>(pen),
                                           NativeOf<GpGraphics>(graphics), &result));
  return result;
}

}  // namespace drelk
