#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/point.h"

namespace drelk {

class GraphicsCanvas;

// The elements of the layers in `order` (bottom first) that meet `visible`,
// drawn on the element canvas with the same pixels a walk of the layers on
// one thread gives: the canvas is cut into bands of rows, each drawn by its
// own thread through a canvas of its own over the same pixels, clipped to
// its band, with the elements that reach into it in the same order.
// `alongside`, when given, is the calling thread's own work, done while the
// other threads draw the bands: it must neither touch the element canvas nor
// change the view.
void DrawElementsInBands(const Bounds& visible, const std::vector<int>& order,
                         const std::function<void()>& alongside = {});

// The elements of the layers in `order` that meet `regions`, looked up among
// the ascending list indices `candidates` (one list a layer, as `order`),
// drawn clipped to the client rectangles `rects` (which must not overlap) in
// bands of rows on several threads, with the same pixels one thread drawing
// through a clip of the rectangles gives, on `canvas` (the element canvas, or
// a screen-sized canvas standing in for it). False when the rows were not
// worth splitting, or the pool was busy: nothing was drawn, the caller draws.
bool DrawElementsInRectsInBands(const std::vector<PixelRect>& rects, const std::vector<Bounds>& regions,
                                const std::vector<int>& order,
                                const std::vector<std::vector<std::uint32_t>>& candidates, GraphicsCanvas& canvas);

// The elements of the layers in `order` that meet `region`, drawn on the
// calling thread's element target in the order DrawElementsInRegion draws
// them layer by layer; on a large board the walk over the lists that finds
// them is shared among the threads (unless bands are switched off).
void DrawElementsMeetingRegion(const Bounds& region, const std::vector<int>& order);

// Bands are drawn unless switched off here; off, everything is drawn on the
// calling thread (to compare the two).
void SetElementBandsEnabled(bool enabled);

}  // namespace drelk
