#pragma once

#include <cstdint>

#include "core/point.h"
#include "platform/native_window.h"

// Board mil (y upwards, board space 0..99999 on each axis) and drawing-board
// pixels (y downwards).
namespace drelk {

extern Point gViewOrigin;           // pixel position of board point (0, 0)
extern double gViewPixelsPerInch;   // pixels per inch at zoom 1
extern double gViewZoom;
extern PixelPoint gZoomAnchor;      // screen point kept fixed by the last zoom
extern Point gDrawingOrigin;        // the user's zero point in mil
extern WindowHandle gDrawingWindowHandle;
// The content box, with its margin, that the view was last fitted to: the
// view may show it also where it lies outside the board space. Without a
// fitted content box min and max are both (0, 0).
extern Bounds gFittedContentBox;

inline constexpr double kBoardSpaceExtent = 99999.0;

// axis 1 x position, 2 y position, 3 a length; other axes give 0.
std::int32_t ViewBoardToScreen(double v, int axis);
// axis 1 x, 2 y; other axes give 0.0.
double ViewScreenToBoard(std::int32_t p, int axis);
// The nearest pixel, halves upwards: a pan by whole pixels moves it by as
// many, on and off the screen alike.
PixelPoint ViewPointToScreen(const Point& point);
// The pixel at or left of / above the point: unlike truncation it moves by
// exactly a pan's whole pixels also where the point lies off the left or top
// edge, so something placed by one anchor lands alike in a pan strip and in a
// full repaint. Equals ViewBoardToScreen on the screen itself.
PixelPoint ViewPointToScreenFloor(const Point& point);
// The board area a screen rectangle shows, grown by `margin` pixels each side.
Bounds BoardBoundsOfScreenRect(const PixelRect& rect, int margin);
PixelPoint GetViewOriginPixels();
double GetViewPixelsPerInch();
double GetViewZoom();
Point GetDrawingOrigin();
void SetViewState(const Point& origin, bool setOrigin, const Point& drawingOrigin, bool setDrawingOrigin,
                  double ppi, bool setPpi, double zoom, bool setZoom, const PixelPoint& anchor,
                  bool setAnchor);
void InitViewDefaults();
Bounds GetVisibleBoardRect();
bool GetBoardViewClientSize(std::int32_t& width, std::int32_t& height);
bool GetBoardViewWindowSize(std::int32_t& width, std::int32_t& height);
// Keeps the board space, widened by gFittedContentBox, in view.
bool ClampViewToBoardSpace();

}  // namespace drelk
