/*
 * Gives pens and solid brushes a flat interface of free functions, in which a creating call writes
 * a pointer into the caller's slot and later calls take that pointer as their first argument.
 * Setters take a mutable object and queries a const one, so a signature shows which calls may
 * change it. The return value carries only the status, so check it before reading an
 * out-parameter. Caps, joins, styles and units travel as plain std::int32_t, which leaves the
 * compiler unable to tell one kind from another.
 */
#pragma once

// The pen and solid brush functions of the GDI+-style drawing layer. Each
// returns the status of the call; queries write into their out-parameter.

#include <cstdint>

#include "platform/gdiplus_types.h"

namespace drelk {

// Line caps with a shape of their own; this platform has none to offer, so
// the functions taking one report kGpNotImplemented.
struct GpCustomLineCap;

GpStatus GpCreatePen(std::uint32_t argb, float width, std::int32_t unit, GpPen** pen);
GpStatus GpCreatePenFromBrush(const GpBrush* brush, float width, std::int32_t unit, GpPen** pen);
GpStatus GpDeletePen(GpPen* pen);
GpStatus GpClonePen(const GpPen* pen, GpPen** clone);
GpStatus GpGetPenWidth(const GpPen* pen, float* width);
GpStatus GpSetPenWidth(GpPen* pen, float width);
GpStatus GpGetPenUnit(const GpPen* pen, std::int32_t* unit);
GpStatus GpSetPenUnit(GpPen* pen, std::int32_t unit);
// Three integers of the same type in a row: a swapped start, end and dash cap still compiles.
GpStatus GpSetPenLineCap(GpPen* pen, std::int32_t start_cap, std::int32_t end_cap, std::int32_t dash_cap);
GpStatus GpSetPenStartCap(GpPen* pen, std::int32_t cap);
GpStatus GpSetPenEndCap(GpPen* pen, std::int32_t cap);
GpStatus GpSetPenDashCap(GpPen* pen, std::int32_t cap);
GpStatus GpGetPenStartCap(const GpPen* pen, std::int32_t* cap);
GpStatus GpGetPenEndCap(const GpPen* pen, std::int32_t* cap);
GpStatus GpGetPenDashCap(const GpPen* pen, std::int32_t* cap);
GpStatus GpSetPenLineJoin(GpPen* pen, std::int32_t join);
GpStatus GpGetPenLineJoin(const GpPen* pen, std::int32_t* join);
GpStatus GpSetPenCustomStartCap(GpPen* pen, const GpCustomLineCap* cap);
GpStatus GpGetPenCustomStartCap(const GpPen* pen, GpCustomLineCap** cap);
GpStatus GpSetPenCustomEndCap(GpPen* pen, const GpCustomLineCap* cap);
GpStatus GpGetPenCustomEndCap(const GpPen* pen, GpCustomLineCap** cap);
GpStatus GpSetPenMiterLimit(GpPen* pen, float limit);
GpStatus GpGetPenMiterLimit(const GpPen* pen, float* limit);
GpStatus GpSetPenMode(GpPen* pen, std::int32_t alignment);
GpStatus GpGetPenMode(const GpPen* pen, std::int32_t* alignment);
GpStatus GpSetPenTransform(GpPen* pen, const GpMatrix* matrix);
GpStatus GpGetPenTransform(const GpPen* pen, GpMatrix* matrix);
GpStatus GpResetPenTransform(GpPen* pen);
// The order matters because matrix products do not commute: scaling by 2 and then moving by 10
// takes x = 1 to 12, while moving first takes it to 22.
GpStatus GpMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, std::int32_t order);
GpStatus GpRotatePenTransform(GpPen* pen, float angle, std::int32_t order);
GpStatus GpScalePenTransform(GpPen* pen, float sx, float sy, std::int32_t order);
GpStatus GpTranslatePenTransform(GpPen* pen, float dx, float dy, std::int32_t order);
GpStatus GpGetPenColor(const GpPen* pen, std::uint32_t* argb);
GpStatus GpSetPenColor(GpPen* pen, std::uint32_t argb);
GpStatus GpSetPenBrushFill(GpPen* pen, const GpBrush* brush);
GpStatus GpGetPenBrushFill(const GpPen* pen, GpBrush** brush);
GpStatus GpGetPenFillType(const GpPen* pen, std::int32_t* type);
GpStatus GpSetPenDashStyle(GpPen* pen, std::int32_t style);
GpStatus GpGetPenDashStyle(const GpPen* pen, std::int32_t* style);
GpStatus GpGetPenDashOffset(const GpPen* pen, float* offset);
GpStatus GpSetPenDashOffset(GpPen* pen, float offset);
GpStatus GpGetPenDashCount(const GpPen* pen, std::int32_t* count);
// The array carries no length of its own, so the caller passes its size in count;
// GpGetPenDashCount is the query to size it from.
GpStatus GpGetPenDashArray(const GpPen* pen, float* dashes, std::int32_t count);
GpStatus GpSetPenDashArray(GpPen* pen, const float* dashes, std::int32_t count);
GpStatus GpGetPenCompoundCount(const GpPen* pen, std::int32_t* count);
// Pairs with GpGetPenCompoundCount in the same way as the dash array with its count.
GpStatus GpGetPenCompoundArray(const GpPen* pen, float* values, std::int32_t count);
GpStatus GpSetPenCompoundArray(GpPen* pen, const float* values, std::int32_t count);

GpStatus GpCreateSolidFill(std::uint32_t argb, GpBrush** brush);
// Brushes have their own delete function; a GpPen goes to GpDeletePen instead.
GpStatus GpDeleteBrush(GpBrush* brush);
GpStatus GpCloneBrush(const GpBrush* brush, GpBrush** clone);
GpStatus GpGetBrushType(const GpBrush* brush, std::int32_t* type);
GpStatus GpSetSolidFillColor(GpBrush* brush, std::uint32_t argb);
GpStatus GpGetSolidFillColor(const GpBrush* brush, std::uint32_t* argb);

}  // namespace drelk
