#pragma once

// Only platform code includes this header: pixels a bitmap shares with the
// window it was presented to (PresentSharingPixels), and what keeps the
// copies this takes off fresh pages.

#include <QImage>
#include <QPoint>

#include "platform/gdi.h"

namespace drelk {

// The image holds its pixels alone afterwards: when it shares them, it takes a
// copy into a spare buffer (on a few cores), leaving the others theirs.
void TakeOwnPixels(QImage& image);

// A same-size self-blit (a scroll) of a screen-sized bitmap, or of one whose
// pixels a window shares: the moved picture is written into a spare buffer
// that the bitmap then holds, in one pass; a window sharing the old pixels
// keeps them, else they become the next spare. False when the DC is no such
// bitmap or its drawable part is not one rectangle; nothing changed then.
bool ScrollBitmapIntoSpare(DcHandle dc, int x, int y, int width, int height, const QPoint& offset);

}  // namespace drelk
