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

// A same-size self-blit of a bitmap whose pixels a window shares: the moved
// picture is written into a spare buffer that the bitmap then holds, in one
// pass, and the window keeps the picture it shows. False when the DC is not
// such a bitmap or its drawable part is not one rectangle; nothing changed then.
bool ScrollSharedBitmap(DcHandle dc, int x, int y, int width, int height, const QPoint& offset);

}  // namespace drelk
