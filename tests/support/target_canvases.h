#pragma once

#include <gtest/gtest.h>

#include "core/canvases.h"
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

}  // namespace drelk::test
