#pragma once

// Only platform code includes this header: the Qt side of a device context.

#include <QImage>
#include <QRegion>
#include <optional>

#include "platform/gdi.h"

namespace drelk {

// The pixels a DC draws on: its selected bitmap (memory DC) or the window's
// back buffer (window DC; window 0: the screen buffer). nullptr when the DC
// has none. The pointer is valid until the next GDI call that changes the
// DC's bitmap or resizes the window; fetch it again for each drawing step.
// Painting on it with QPainter is fine; end the painter before the next GDI
// call on the same DC.
QImage* SurfaceOfDc(DcHandle dc);
// The DC's clip region in surface pixels, nothing when unclipped.
std::optional<QRegion> ClipOfDc(DcHandle dc);
// Reports that pixels of the DC changed outside the GDI calls (for instance
// QPainter drawing), so a window DC schedules a repaint of that part.
void MarkDcChanged(DcHandle dc, const QRect& rect);
// A DC over an image owned by the caller (for a picture's GDI+ graphics
// handing out a DC); deleted with DeleteDc, the image is not freed.
DcHandle CreateDcForImage(QImage* image);
// The image of a bitmap handle, nullptr when it is none.
QImage* ImageOfBitmap(BitmapHandle bitmap);

// The one conversion from COLORREF (0x00BBGGRR) to a Qt pixel (0xFFRRGGBB) and back.
inline QRgb RgbOfColorRef(ColorRef colour) {
  return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
inline ColorRef ColorRefOfRgb(QRgb pixel) {
  return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

}  // namespace drelk
