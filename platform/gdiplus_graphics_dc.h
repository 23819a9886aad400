#pragma once

// The GDI+-style graphics object as the canvas makes it on a device context.
// Defined with the rest of the graphics functions.

#include "platform/gdi.h"
#include "platform/gdiplus_types.h"

namespace drelk {

GpStatus GpCreateFromHdc(DcHandle dc, GpGraphics** graphics);
GpStatus GpDeleteGraphics(GpGraphics* graphics);
// A DC over the graphics' pixels; handed back with GpReleaseDc.
GpStatus GpGetDc(GpGraphics* graphics, DcHandle* dc);
GpStatus GpReleaseDc(GpGraphics* graphics, DcHandle dc);

}  // namespace drelk
