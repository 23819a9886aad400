#pragma once

#include <cstdint>

#include "platform/gdiplus_types.h"

// Paths of the GDI+-style layer: figures of lines and cubic Bezier segments
// kept as points with one type byte each (0 start, 1 line, 3 Bezier; 0x20
// marker, 0x80 closes the figure). Fill modes: 0 alternate, 1 winding.
// Every function answers InvalidParameter for a null path or out slot.
namespace drelk {

struct GpPathData {
  std::int32_t count = 0;
  GpPointF* points = nullptr;
  std::uint8_t* types = nullptr;
};

GpStatus GpCreatePath(int fill_mode, GpPath** path);
GpStatus GpCreatePathFromPoints(const GpPointF* points, const std::uint8_t* types, int count, int fill_mode,
                                GpPath** path);
GpStatus GpCreatePathFromPointsI(const GpPoint* points, const std::uint8_t* types, int count, int fill_mode,
                                 GpPath** path);
GpStatus GpClonePath(const GpPath* path, GpPath** clone);
GpStatus GpDeletePath(GpPath* path);
// Empties the path and sets it back to alternate filling.
GpStatus GpResetPath(GpPath* path);
GpStatus GpGetPathFillMode(const GpPath* path, int* fill_mode);
GpStatus GpSetPathFillMode(GpPath* path, int fill_mode);
GpStatus GpGetPathPointCount(const GpPath* path, int* count);
// data->count is the room of the two blocks; it becomes the number of
// points written. InsufficientBuffer when the room is short.
GpStatus GpGetPathData(const GpPath* path, GpPathData* data);
GpStatus GpGetPathTypes(const GpPath* path, std::uint8_t* types, int count);
GpStatus GpGetPathPoints(const GpPath* path, GpPointF* points, int count);
GpStatus GpStartPathFigure(GpPath* path);
GpStatus GpClosePathFigure(GpPath* path);
GpStatus GpClosePathFigures(GpPath* path);
GpStatus GpSetPathMarker(GpPath* path);
GpStatus GpClearPathMarkers(GpPath* path);
GpStatus GpReversePath(GpPath* path);
// InvalidParameter for an empty path.
GpStatus GpGetPathLastPoint(const GpPath* path, GpPointF* point);

// Angles are degrees, clockwise on the screen, measured from the positive x
// axis to the point of the ellipse.
GpStatus GpAddPathLine(GpPath* path, float x1, float y1, float x2, float y2);
GpStatus GpAddPathLines(GpPath* path, const GpPointF* points, int count);
GpStatus GpAddPathLinesI(GpPath* path, const GpPoint* points, int count);
GpStatus GpAddPathArc(GpPath* path, float x, float y, float width, float height, float start_angle,
                      float sweep_angle);
GpStatus GpAddPathBezier(GpPath* path, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4);
// 3n + 1 points, n at least 1.
GpStatus GpAddPathBeziers(GpPath* path, const GpPointF* points, int count);
GpStatus GpAddPathBeziersI(GpPath* path, const GpPoint* points, int count);
// Cardinal splines through the points; offset and segments choose a stretch.
GpStatus GpAddPathCurve(GpPath* path, const GpPointF* points, int count, int offset, int segments,
                        float tension);
GpStatus GpAddPathCurveI(GpPath* path, const GpPoint* points, int count, int offset, int segments,
                         float tension);
GpStatus GpAddPathClosedCurve(GpPath* path, const GpPointF* points, int count, float tension);
GpStatus GpAddPathClosedCurveI(GpPath* path, const GpPoint* points, int count, float tension);
GpStatus GpAddPathRectangle(GpPath* path, float x, float y, float width, float height);
GpStatus GpAddPathRectangles(GpPath* path, const GpRectF* rects, int count);
GpStatus GpAddPathRectanglesI(GpPath* path, const GpRect* rects, int count);
GpStatus GpAddPathEllipse(GpPath* path, float x, float y, float width, float height);
GpStatus GpAddPathPie(GpPath* path, float x, float y, float width, float height, float start_angle,
                      float sweep_angle);
GpStatus GpAddPathPolygon(GpPath* path, const GpPointF* points, int count);
GpStatus GpAddPathPolygonI(GpPath* path, const GpPoint* points, int count);
// connect: the first figure of `other` continues the open figure of `path`.
GpStatus GpAddPathPath(GpPath* path, const GpPath* other, bool connect);
// The outlines of a text laid out in the rectangle; em_size is the height of
// the em in world units, style the font style bits (1 bold, 2 italic,
// 4 underline, 8 strikeout); length -1 reads the text up to its NUL.
GpStatus GpAddPathString(GpPath* path, const char16_t* text, int length, const GpFontFamily* family, int style,
                         float em_size, const GpRectF* layout, const GpStringFormat* format);

// A null matrix transforms nothing.
GpStatus GpTransformPath(GpPath* path, const GpMatrix* matrix);
// Bezier segments become lines no farther than `flatness` from the curve.
GpStatus GpFlattenPath(GpPath* path, const GpMatrix* matrix, float flatness);
// The path becomes the (flattened) outline of what the pen paints along it;
// it is filled with the winding rule afterwards.
GpStatus GpWidenPath(GpPath* path, const GpPen* pen, const GpMatrix* matrix, float flatness);
// The path becomes the outline of its area under the winding rule.
GpStatus GpWindingModeOutline(GpPath* path, const GpMatrix* matrix, float flatness);
// Maps the source rectangle onto 3 or 4 destination points (upper-left,
// upper-right, lower-left, lower-right); warp mode 0 perspective, 1 bilinear.
GpStatus GpWarpPath(GpPath* path, const GpMatrix* matrix, const GpPointF* dest_points, int count, float src_x,
                    float src_y, float src_width, float src_height, int warp_mode, float flatness);
// Bounds of the points after the matrix, widened by what the pen paints.
GpStatus GpGetPathWorldBounds(const GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen);
// Hit tests in the path's own coordinates; the graphics may be null.
GpStatus GpIsVisiblePathPoint(const GpPath* path, float x, float y, const GpGraphics* graphics, bool* result);
GpStatus GpIsOutlineVisiblePathPoint(const GpPath* path, float x, float y, const GpPen* pen,
                                     const GpGraphics* graphics, bool* result);

}  // namespace drelk
