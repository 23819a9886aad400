#pragma once

#include <gtest/gtest.h>

#include "core/canvases.h"
#include "core/point.h"
#include "graphics/graphics_canvas.h"

namespace drelk::test {

// The output, element and scratch canvases at size x size, cleared black.
// A failure is fatal: call it under ASSERT_NO_FATAL_FAILURE.
inline void OpenTargetCanvases(int size) {
  for (GraphicsCanvas* canvas : {&gOutputCanvas, &gElementCanvas, &gScratchCanvas}) {
    ASSERT_EQ(canvas->CreateForWindow(0, size, size), 1);
    canvas->Clear();
  }
}

inline void ReleaseTargetCanvases() {
  for (GraphicsCanvas* canvas : {&gOutputCanvas, &gElementCanvas, &gScratchCanvas}) canvas->Release();
}

// How many pixels of a size x size canvas are not black.
inline int CountNonBlack(GraphicsCanvas& canvas, int size) {
  int count = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) count += canvas.ReadPixel(x, y) != 0 ? 1 : 0;
  return count;
}

// How many pixels of a size x size canvas drawn on lie outside the rectangle
// (right and bottom edges excluded): what a repaint of it would leave behind.
inline int LitPixelsOutside(GraphicsCanvas& canvas, int size, const PixelRect& r) {
  int count = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (canvas.ReadPixel(x, y) != 0 && (x < r.left || x >= r.right || y < r.top || y >= r.bottom)) ++count;
  return count;
}

}  // namespace drelk::test
