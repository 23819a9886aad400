#pragma once

#include <cstdint>

#include "platform/gdi.h"
#include "platform/gdiplus_types.h"

// Regions of the GDI+-style layer: areas in world coordinates. A new region
// is infinite. Combine modes: 0 replace, 1 intersect, 2 union, 3 xor,
// 4 exclude (this minus the other), 5 complement (the other minus this).
// Every function answers InvalidParameter for a null region or out slot.
namespace drelk {

GpStatus GpCreateRegion(GpRegion** region);
GpStatus GpCreateRegionRect(const GpRectF* rect, GpRegion** region);
GpStatus GpCreateRegionRectI(const GpRect* rect, GpRegion** region);
GpStatus GpCreateRegionPath(const GpPath* path, GpRegion** region);
// From the bytes GpGetRegionData wrote.
GpStatus GpCreateRegionRgnData(const std::uint8_t* data, int size, GpRegion** region);
// From the pixels of a GDI region.
GpStatus GpCreateRegionHrgn(RegionHandle hrgn, GpRegion** region);
GpStatus GpCloneRegion(const GpRegion* region, GpRegion** clone);
GpStatus GpDeleteRegion(GpRegion* region);
GpStatus GpSetInfinite(GpRegion* region);
GpStatus GpSetEmpty(GpRegion* region);
GpStatus GpCombineRegionRect(GpRegion* region, const GpRectF* rect, int mode);
GpStatus GpCombineRegionRectI(GpRegion* region, const GpRect* rect, int mode);
GpStatus GpCombineRegionPath(GpRegion* region, const GpPath* path, int mode);
GpStatus GpCombineRegionRegion(GpRegion* region, const GpRegion* other, int mode);
GpStatus GpTranslateRegion(GpRegion* region, float dx, float dy);
GpStatus GpTranslateRegionI(GpRegion* region, std::int32_t dx, std::int32_t dy);
GpStatus GpTransformRegion(GpRegion* region, const GpMatrix* matrix);
// The queries that need a graphics answer InvalidParameter without one.
GpStatus GpGetRegionBounds(const GpRegion* region, const GpGraphics* graphics, GpRectF* rect);
GpStatus GpGetRegionBoundsI(const GpRegion* region, const GpGraphics* graphics, GpRect* rect);
GpStatus GpGetRegionDataSize(const GpRegion* region, std::uint32_t* size);
// InsufficientBuffer when the buffer is shorter than the data; size_filled
// may be null.
GpStatus GpGetRegionData(const GpRegion* region, std::uint8_t* buffer, std::uint32_t buffer_size,
                         std::uint32_t* size_filled);
// A new GDI region of the region's pixels; the caller deletes it. An
// infinite region gives no handle (0), meaning no clipping.
GpStatus GpGetRegionHRgn(const GpRegion* region, const GpGraphics* graphics, RegionHandle* hrgn);
GpStatus GpIsEmptyRegion(const GpRegion* region, const GpGraphics* graphics, bool* result);
GpStatus GpIsInfiniteRegion(const GpRegion* region, const GpGraphics* graphics, bool* result);
GpStatus GpIsEqualRegion(const GpRegion* region, const GpRegion* other, const GpGraphics* graphics,
                         bool* result);
// Hit tests; the graphics may be null.
GpStatus GpIsVisibleRegionPoint(const GpRegion* region, float x, float y, const GpGraphics* graphics,
                                bool* result);
GpStatus GpIsVisibleRegionPointI(const GpRegion* region, std::int32_t x, std::int32_t y,
                                 const GpGraphics* graphics, bool* result);
GpStatus GpIsVisibleRegionRect(const GpRegion* region, float x, float y, float width, float height,
                               const GpGraphics* graphics, bool* result);
GpStatus GpIsVisibleRegionRectI(const GpRegion* region, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, const GpGraphics* graphics, bool* result);
// Scans: the pixel rectangles of the region after the matrix (null: none),
// in bands from top to bottom, left to right within a band.
GpStatus GpGetRegionScansCount(const GpRegion* region, std::uint32_t* count, const GpMatrix* matrix);
// `count` receives the number written; rects may be null for no room.
GpStatus GpGetRegionScans(const GpRegion* region, GpRectF* rects, std::int32_t* count, const GpMatrix* matrix);
GpStatus GpGetRegionScansI(const GpRegion* region, GpRect* rects, std::int32_t* count, const GpMatrix* matrix);

}  // namespace drelk
