#pragma once

// The graphics functions of the GDI+-style drawing layer: rendering state,
// transforms, lines, curves, shapes, fills, strings, pictures, clipping and
// containers on a graphics made over a device context (gdiplus_graphics_dc.h).
// Coordinates are world coordinates; angles are degrees, clockwise on screen.

#include <cstdint>

#include "platform/gdiplus_font.h"
#include "platform/gdiplus_image.h"
#include "platform/gdiplus_pen.h"
#include "platform/gdiplus_types.h"

namespace drelk {

// Callbacks of metafile playback; there are no metafiles on this platform.
using GpEnumerateMetafileProc = void*;

// The modes, hints and units from here on travel as plain 32-bit integers, not enums, so the
// compiler will not catch a value meant for another setter.
GpStatus GpGetCompositingMode(GpGraphics* g, std::int32_t* mode);
GpStatus GpSetCompositingMode(GpGraphics* g, std::int32_t mode);
GpStatus GpGetRenderingOrigin(GpGraphics* g, std::int32_t* x, std::int32_t* y);
GpStatus GpSetRenderingOrigin(GpGraphics* g, std::int32_t x, std::int32_t y);
GpStatus GpGetCompositingQuality(GpGraphics* g, std::int32_t* quality);
GpStatus GpSetCompositingQuality(GpGraphics* g, std::int32_t quality);
// Smoothing also selects how thin lines are made: with antialiasing on, a solid line one pixel
// wide goes through the ordinary stroker, and with it off the line is walked pixel by pixel from
// its own ends.
GpStatus GpSetSmoothingMode(GpGraphics* g, std::int32_t mode);
GpStatus GpGetSmoothingMode(GpGraphics* g, std::int32_t* mode);
GpStatus GpSetTextRenderingHint(GpGraphics* g, std::int32_t hint);
GpStatus GpGetTextRenderingHint(GpGraphics* g, std::int32_t* hint);
GpStatus GpSetInterpolationMode(GpGraphics* g, std::int32_t mode);
GpStatus GpGetInterpolationMode(GpGraphics* g, std::int32_t* mode);
GpStatus GpSetPixelOffsetMode(GpGraphics* g, std::int32_t mode);
GpStatus GpGetPixelOffsetMode(GpGraphics* g, std::int32_t* mode);
// Shapes are handed over in world coordinates and mapped while painting, so a change made here
// affects later calls and leaves pixels already drawn as they are.
GpStatus GpSetWorldTransform(GpGraphics* g, const GpMatrix* matrix);
GpStatus GpGetWorldTransform(GpGraphics* g, GpMatrix* matrix);
GpStatus GpResetWorldTransform(GpGraphics* g);
GpStatus GpMultiplyWorldTransform(GpGraphics* g, const GpMatrix* matrix, std::int32_t order);
GpStatus GpTranslateWorldTransform(GpGraphics* g, float dx, float dy, std::int32_t order);
// Scaling reaches world-unit pens too: a pen of width 1 is 0.5 pixels wide at scale 0.5 and 2
// pixels wide at scale 2, and only the first counts as a one-pixel line.
GpStatus GpScaleWorldTransform(GpGraphics* g, float sx, float sy, std::int32_t order);
GpStatus GpRotateWorldTransform(GpGraphics* g, float angle, std::int32_t order);
// Pens whose unit is not world are sized against the page: their width in pixels is divided by the
// pixels of one page unit before the stroke is made.
GpStatus GpSetPageUnit(GpGraphics* g, std::int32_t unit);
GpStatus GpGetPageUnit(GpGraphics* g, std::int32_t* unit);
GpStatus GpSetPageScale(GpGraphics* g, float scale);
GpStatus GpGetPageScale(GpGraphics* g, float* scale);
// The horizontal resolution is the one used to size pens in units other than world, whatever the
// direction of the line.
GpStatus GpGetDpiX(GpGraphics* g, float* dpi);
GpStatus GpGetDpiY(GpGraphics* g, float* dpi);
// Spaces: 0 world, 1 page, 2 device.
GpStatus GpTransformPoints(GpGraphics* g, std::int32_t dest_space, std::int32_t src_space, GpPointF* points,
                           std::int32_t count);
// The array is both input and output, so a caller that still needs the source points must keep a
// copy.
GpStatus GpTransformPointsI(GpGraphics* g, std::int32_t dest_space, std::int32_t src_space, GpPoint* points,
                            std::int32_t count);
GpStatus GpGetNearestColor(GpGraphics* g, std::uint32_t* argb);

// For this and the other pen calls down to the closed curves, a null graphics or pen answers
// InvalidParameter, and a graphics on which no painter can be started answers GenericError.
GpStatus GpDrawLine(GpGraphics* g, const GpPen* pen, float x1, float y1, float x2, float y2);
// The integers become floats on the way, which is exact up to 16777216; beyond that, neighbouring
// coordinates can fall together.
GpStatus GpDrawLineI(GpGraphics* g, const GpPen* pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2);
// Needs at least two points and leaves the figure open: 4 points give 3 joined lines. Fewer points
// or a null array answer InvalidParameter.
GpStatus GpDrawLines(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count);
GpStatus GpDrawLinesI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count);
// The box must have a width and height above zero, or the answer is InvalidParameter. Angles are
// those seen from the centre of the ellipse, so 45 degrees in a wide box points along the true
// diagonal direction, not at the box corner.
GpStatus GpDrawArc(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height, float start,
                   float sweep);
// Only the box is given in integers; the two angles keep their fractions.
GpStatus GpDrawArcI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, float start, float sweep);
// The first and fourth points are the ends of the curve; the second and third only pull it and in
// general do not lie on it.
GpStatus GpDrawBezier(GpGraphics* g, const GpPen* pen, float x1, float y1, float x2, float y2, float x3, float y3,
                      float x4, float y4);
GpStatus GpDrawBezierI(GpGraphics* g, const GpPen* pen, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
// Each curve starts at the end of the one before, so the count must be 4, 7, 10 and so on. A count
// such as 5 or 6 is refused as a whole and nothing is drawn.
GpStatus GpDrawBeziers(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count);
GpStatus GpDrawBeziersI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count);
// Unlike arcs and pies, rectangles and ellipses are not refused for a zero or negative size.
GpStatus GpDrawRectangle(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height);
GpStatus GpDrawRectangleI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height);
// An empty array is an error here: a count of 0 or less answers InvalidParameter, so callers with
// a list that may be empty must test it first.
GpStatus GpDrawRectangles(GpGraphics* g, const GpPen* pen, const GpRectF* rects, std::int32_t count);
GpStatus GpDrawRectanglesI(GpGraphics* g, const GpPen* pen, const GpRect* rects, std::int32_t count);
// The ellipse is the one that touches the four sides of the box.
GpStatus GpDrawEllipse(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height);
GpStatus GpDrawEllipseI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height);
// Outlines the arc together with the two straight edges to the centre, under the same rule as arcs
// that width and height are above zero.
GpStatus GpDrawPie(GpGraphics* g, const GpPen* pen, float x, float y, float width, float height, float start,
                   float sweep);
GpStatus GpDrawPieI(GpGraphics* g, const GpPen* pen, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, float start, float sweep);
// The closing edge is added here, so the first point need not be repeated at the end. Two points
// are enough for an outline, while filling a polygon takes three.
GpStatus GpDrawPolygon(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count);
GpStatus GpDrawPolygonI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count);
// A null path answers InvalidParameter, just as a null pen or graphics does.
GpStatus GpDrawPath(GpGraphics* g, const GpPen* pen, const GpPath* path);
// The curve passes through each point, starts at the first and ends at the last, with a tension of
// 0.5. At least two points are needed.
GpStatus GpDrawCurve(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count);
GpStatus GpDrawCurveI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count);
// A tension of 0 gives straight lines between the points, and larger values give rounder bends.
GpStatus GpDrawCurve2(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count, float tension);
GpStatus GpDrawCurve2I(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count, float tension);
// Draws only part of the curve: `segments` pieces starting at point `offset`, where offset +
// segments must stay below count. With 5 points and offset 1, up to 3 segments fit. Points outside
// the drawn part still shape its ends, so the piece matches the same stretch of the full curve.
GpStatus GpDrawCurve3(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count,
                      std::int32_t offset, std::int32_t segments, float tension);
GpStatus GpDrawCurve3I(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count,
                       std::int32_t offset, std::int32_t segments, float tension);
// Needs three points or more and adds a last segment from the final point back to the first, so 4
// points give 4 segments. The tension is 0.5.
GpStatus GpDrawClosedCurve(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count);
GpStatus GpDrawClosedCurveI(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count);
// Same closed figure with the tension chosen by the caller; the smallest count is still three.
GpStatus GpDrawClosedCurve2(GpGraphics* g, const GpPen* pen, const GpPointF* points, std::int32_t count,
                            float tension);
GpStatus GpDrawClosedCurve2I(GpGraphics* g, const GpPen* pen, const GpPoint* points, std::int32_t count,
                             float tension);
// Replaces pixels instead of blending over them, so a translucent colour does not let the old
// picture show through. The transform is ignored, but the clip still limits what is cleared.
GpStatus GpGraphicsClear(GpGraphics* g, std::uint32_t argb);
// For this and the other brush calls down to regions, a null graphics or brush answers
// InvalidParameter and a painter that cannot start answers GenericError.
GpStatus GpFillRectangle(GpGraphics* g, const GpBrush* brush, float x, float y, float width, float height);
GpStatus GpFillRectangleI(GpGraphics* g, const GpBrush* brush, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height);
// Rectangles that overlap are filled as one shape, so a translucent brush does not darken the
// shared area. A count of 0 or less answers InvalidParameter.
GpStatus GpFillRectangles(GpGraphics* g, const GpBrush* brush, const GpRectF* rects, std::int32_t count);
GpStatus GpFillRectanglesI(GpGraphics* g, const GpBrush* brush, const GpRect* rects, std::int32_t count);
// Fill modes: 0 alternate, 1 winding.
GpStatus GpFillPolygon(GpGraphics* g, const GpBrush* brush, const GpPointF* points, std::int32_t count,
                       std::int32_t fill_mode);
// Three points are the least, and a fill mode other than 0 or 1 is refused. In a five-pointed star
// drawn with crossing lines, mode 0 leaves the middle empty and mode 1 fills it.
GpStatus GpFillPolygonI(GpGraphics* g, const GpBrush* brush, const GpPoint* points, std::int32_t count,
                        std::int32_t fill_mode);
GpStatus GpFillEllipse(GpGraphics* g, const GpBrush* brush, float x, float y, float width, float height);
GpStatus GpFillEllipseI(GpGraphics* g, const GpBrush* brush, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height);
// Fills the slice between the centre and the arc. A sweep of 360 degrees or more, in either
// direction, is cut to one full turn and fills the whole ellipse.
GpStatus GpFillPie(GpGraphics* g, const GpBrush* brush, float x, float y, float width, float height, float start,
                   float sweep);
GpStatus GpFillPieI(GpGraphics* g, const GpBrush* brush, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, float start, float sweep);
// There is no fill mode argument here, because the rule for overlaps comes with the path.
GpStatus GpFillPath(GpGraphics* g, const GpBrush* brush, const GpPath* path);
// Fixes what the longer variant lets the caller choose: tension 0.5 and fill mode 0, so areas the
// curve encloses twice stay empty.
GpStatus GpFillClosedCurve(GpGraphics* g, const GpBrush* brush, const GpPointF* points, std::int32_t count);
GpStatus GpFillClosedCurveI(GpGraphics* g, const GpBrush* brush, const GpPoint* points, std::int32_t count);
// The checks are those of the filled polygon, at least three points and a fill mode of 0 or 1, and
// the tension itself is not checked.
GpStatus GpFillClosedCurve2(GpGraphics* g, const GpBrush* brush, const GpPointF* points, std::int32_t count,
                            float tension, std::int32_t fill_mode);
GpStatus GpFillClosedCurve2I(GpGraphics* g, const GpBrush* brush, const GpPoint* points, std::int32_t count,
                             float tension, std::int32_t fill_mode);
// Goes through the same fill step as the other shapes, with the region turned into a path first; a
// null region answers InvalidParameter.
GpStatus GpFillRegion(GpGraphics* g, const GpBrush* brush, const GpRegion* region);

// Texts are UTF-16 of `length` units; -1 counts up to the terminating NUL.
GpStatus GpDrawString(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                      const GpRectF* layout, const GpStringFormat* format, const GpBrush* brush);
// Takes the arguments of GpDrawString except the brush, so passing the same text, font, layout and
// format to both keeps measuring and drawing in step.
GpStatus GpMeasureString(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                         const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                         std::int32_t* codepoints_fitted, std::int32_t* lines_filled);
// Fills `count` existing regions, one per character range of the format.
GpStatus GpMeasureCharacterRanges(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                                  const GpRectF* layout, const GpStringFormat* format, std::int32_t count,
                                  GpRegion** regions);
// Flags: 1 the text is characters (not glyph indices), 4 only the first
// position is given and the rest follow the advances.
GpStatus GpDrawDriverString(GpGraphics* g, const char16_t* text, std::int32_t length, const GpFont* font,
                            const GpBrush* brush, const GpPointF* positions, std::int32_t flags,
                            const GpMatrix* matrix);

GpStatus GpDrawImage(GpGraphics* g, GpImage* image, float x, float y);
GpStatus GpDrawImageI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y);
GpStatus GpDrawCachedBitmap(GpGraphics* g, GpCachedBitmap* bitmap, std::int32_t x, std::int32_t y);
GpStatus GpDrawImageRect(GpGraphics* g, GpImage* image, float x, float y, float width, float height);
GpStatus GpDrawImageRectI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height);
// Three points: the destination's upper-left, upper-right and lower-left corners.
GpStatus GpDrawImagePoints(GpGraphics* g, GpImage* image, const GpPointF* points, std::int32_t count);
GpStatus GpDrawImagePointsI(GpGraphics* g, GpImage* image, const GpPoint* points, std::int32_t count);
GpStatus GpDrawImagePointRect(GpGraphics* g, GpImage* image, float x, float y, float src_x, float src_y,
                              float src_width, float src_height, std::int32_t src_unit);
GpStatus GpDrawImagePointRectI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t src_x,
                               std::int32_t src_y, std::int32_t src_width, std::int32_t src_height,
                               std::int32_t src_unit);
GpStatus GpDrawImageRectRect(GpGraphics* g, GpImage* image, float x, float y, float width, float height,
                             float src_x, float src_y, float src_width, float src_height, std::int32_t src_unit,
                             const GpImageAttributes* attributes, void* callback, void* callback_data);
GpStatus GpDrawImageRectRectI(GpGraphics* g, GpImage* image, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, std::int32_t src_x, std::int32_t src_y, std::int32_t src_width,
                              std::int32_t src_height, std::int32_t src_unit, const GpImageAttributes* attributes,
                              void* callback, void* callback_data);
GpStatus GpDrawImagePointsRect(GpGraphics* g, GpImage* image, const GpPointF* points, std::int32_t count,
                               float src_x, float src_y, float src_width, float src_height, std::int32_t src_unit,
                               const GpImageAttributes* attributes, void* callback, void* callback_data);
GpStatus GpDrawImagePointsRectI(GpGraphics* g, GpImage* image, const GpPoint* points, std::int32_t count,
                                std::int32_t src_x, std::int32_t src_y, std::int32_t src_width,
                                std::int32_t src_height, std::int32_t src_unit, const GpImageAttributes* attributes,
                                void* callback, void* callback_data);
// The playback calls differ along three lines: where the picture goes (a point, a set of points or
// a rectangle), whether a source rectangle with its unit is given, and float or integer
// coordinates. The callback is an untyped pointer, so the compiler does not check its signature.
GpStatus GpEnumerateMetafileDestPoint(GpGraphics* g, const GpImage* metafile, const GpPointF* dest,
                                      GpEnumerateMetafileProc callback, void* data,
                                      const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileDestPointI(GpGraphics* g, const GpImage* metafile, const GpPoint* dest,
                                       GpEnumerateMetafileProc callback, void* data,
                                       const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileDestPoints(GpGraphics* g, const GpImage* metafile, const GpPointF* dest,
                                       std::int32_t count, GpEnumerateMetafileProc callback, void* data,
                                       const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileDestPointsI(GpGraphics* g, const GpImage* metafile, const GpPoint* dest,
                                        std::int32_t count, GpEnumerateMetafileProc callback, void* data,
                                        const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileDestRect(GpGraphics* g, const GpImage* metafile, const GpRectF* dest,
                                     GpEnumerateMetafileProc callback, void* data,
                                     const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileDestRectI(GpGraphics* g, const GpImage* metafile, const GpRect* dest,
                                      GpEnumerateMetafileProc callback, void* data,
                                      const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileSrcRectDestPoint(GpGraphics* g, const GpImage* metafile, const GpPointF* dest,
                                             const GpRectF* src, std::int32_t src_unit,
                                             GpEnumerateMetafileProc callback, void* data,
                                             const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileSrcRectDestPointI(GpGraphics* g, const GpImage* metafile, const GpPoint* dest,
                                              const GpRect* src, std::int32_t src_unit,
                                              GpEnumerateMetafileProc callback, void* data,
                                              const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileSrcRectDestPoints(GpGraphics* g, const GpImage* metafile, const GpPointF* dest,
                                              std::int32_t count, const GpRectF* src, std::int32_t src_unit,
                                              GpEnumerateMetafileProc callback, void* data,
                                              const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileSrcRectDestPointsI(GpGraphics* g, const GpImage* metafile, const GpPoint* dest,
                                               std::int32_t count, const GpRect* src, std::int32_t src_unit,
                                               GpEnumerateMetafileProc callback, void* data,
                                               const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileSrcRectDestRect(GpGraphics* g, const GpImage* metafile, const GpRectF* dest,
                                            const GpRectF* src, std::int32_t src_unit,
                                            GpEnumerateMetafileProc callback, void* data,
                                            const GpImageAttributes* attributes);
GpStatus GpEnumerateMetafileSrcRectDestRectI(GpGraphics* g, const GpImage* metafile, const GpRect* dest,
                                             const GpRect* src, std::int32_t src_unit,
                                             GpEnumerateMetafileProc callback, void* data,
                                             const GpImageAttributes* attributes);

// Combine modes: 0 replace, 1 intersect, 2 union, 3 xor, 4 exclude, 5 complement.
GpStatus GpSetClipGraphics(GpGraphics* g, GpGraphics* source, std::int32_t mode);
// The clip limits later strokes, fills and clears, and does not touch what is already drawn.
GpStatus GpSetClipPath(GpGraphics* g, const GpPath* path, std::int32_t mode);
GpStatus GpSetClipRect(GpGraphics* g, float x, float y, float width, float height, std::int32_t mode);
GpStatus GpSetClipRectI(GpGraphics* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        std::int32_t mode);
GpStatus GpSetClipRegion(GpGraphics* g, const GpRegion* region, std::int32_t mode);
// The region handle is passed as an integer, so a GpRegion pointer does not fit here without a
// cast.
GpStatus GpSetClipHrgn(GpGraphics* g, std::uintptr_t hrgn, std::int32_t mode);
// Without a clip, one-pixel lines are bounded only by the edges of the drawing surface.
GpStatus GpResetClip(GpGraphics* g);
GpStatus GpTranslateClip(GpGraphics* g, float dx, float dy);
GpStatus GpTranslateClipI(GpGraphics* g, std::int32_t dx, std::int32_t dy);
GpStatus GpGetClip(GpGraphics* g, GpRegion* region);
GpStatus GpGetClipBounds(GpGraphics* g, GpRectF* rect);
GpStatus GpGetClipBoundsI(GpGraphics* g, GpRect* rect);
GpStatus GpGetVisibleClipBounds(GpGraphics* g, GpRectF* rect);
GpStatus GpGetVisibleClipBoundsI(GpGraphics* g, GpRect* rect);
// The answer to the question is a 32-bit integer behind the pointer; the return value tells only
// whether the call worked.
GpStatus GpIsClipEmpty(GpGraphics* g, std::int32_t* result);
GpStatus GpIsVisibleClipEmpty(GpGraphics* g, std::int32_t* result);
GpStatus GpIsVisiblePoint(GpGraphics* g, float x, float y, std::int32_t* result);
GpStatus GpIsVisiblePointI(GpGraphics* g, std::int32_t x, std::int32_t y, std::int32_t* result);
GpStatus GpIsVisibleRect(GpGraphics* g, float x, float y, float width, float height, std::int32_t* result);
GpStatus GpIsVisibleRectI(GpGraphics* g, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          std::int32_t* result);
// Keep the number written to `state`: it is what GpRestoreGraphics takes to name the saved state.
GpStatus GpSaveGraphics(GpGraphics* g, std::uint32_t* state);
GpStatus GpRestoreGraphics(GpGraphics* g, std::uint32_t state);
GpStatus GpBeginContainer(GpGraphics* g, const GpRectF* dest, const GpRectF* src, std::int32_t unit,
                          std::uint32_t* state);
GpStatus GpBeginContainerI(GpGraphics* g, const GpRect* dest, const GpRect* src, std::int32_t unit,
                           std::uint32_t* state);
GpStatus GpBeginContainer2(GpGraphics* g, std::uint32_t* state);
GpStatus GpEndContainer(GpGraphics* g, std::uint32_t state);
GpStatus GpComment(GpGraphics* g, std::uint32_t size, const std::uint8_t* data);

}  // namespace drelk
