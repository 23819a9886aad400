#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/canvases.h"
#include "core/point.h"
#include "platform/native_window.h"

// The drawing board is never drawn on directly: the background and the
// elements are drawn on their canvases, composed, finished on the output
// canvas and presented (core/canvases.h holds the canvases).
namespace drelk {

// The client size of the drawing board, measured by the main window's full
// redraw; every blit of the pipeline copies this much.
extern std::int32_t gViewClientWidth;
extern std::int32_t gViewClientHeight;
// The layer whose picture gUnderlayImage holds; 0 none.
extern std::int32_t gUnderlayImageLayer;

// The six canvases at screen size for the window, then the GDI+ pen (round
// caps) and brush.
void CreateDrawingSurfaces(WindowHandle window);
// Releases the canvases, the GDI+ pen and brush and the underlay picture.
void ReleaseDrawingSurfaces();

// Canvas 101, 103 or 104 painted black; 0 for any other id. Clearing 101 or
// 103 starts that canvas over whole, whatever pan steps left pending on it.
int ClearCanvasById(int id);
void NoteCanvasClearedWhole(int id);

void RepaintView(int useRegion, const PixelRect& region);
void DrawObjectsInRegion(int useRegion, const PixelRect& region, const std::optional<Bounds>& bounds);
int DrawLayerElements(int layer);
// Underlay picture, board frame and grid on the background canvas; 1 when a
// grid was drawn.
int DrawBackground(float gridSize, int gridType);
int DrawUnderlayPicture();
// Whether drawing the underlay picture now would set the view's scale to the
// picture's resolution.
bool UnderlayPictureSetsTheScale();
// Whether the background holds a picture: the underlay is shown and the
// current layer's picture is loaded. A layer named without a picture draws none.
bool UnderlayPictureShown();
// Whether the picture, drawn last at the view before a shift, lands at the
// current view exactly that shift further, at the same size, so the drawn
// picture may be moved along instead of drawn again.
bool UnderlayPictureFollowsShift(const PixelPoint& shift);
// The visible grid positions in board mil along x or y; the list is replaced.
void ListGridPositionsX(std::vector<float>& list, float step, int enabled);
void ListGridPositionsY(std::vector<float>& list, float step, int enabled);
void EmptyRegionHook(const PixelRect& rect, int a, int b);
void PresentCanvases();
// The elements that reach into the client rectangles (which must not overlap)
// drawn again on the element canvas (or on `canvas`, drawn as on the element
// canvas), inside the rectangles only (blacked out first). The elements are
// looked up by where they lay when first asked.
void RedrawElementsInScreenRects(const std::vector<PixelRect>& rects, GraphicsCanvas& canvas = gElementCanvas);
// The client rectangles a view shift uncovers: a band along the top or bottom
// the full width, and one along the left or right beside it, not overlapping.
std::vector<PixelRect> RectsUncoveredByShift(const PixelPoint& shift);
// The element picture after a view shift: moved along, the exposed client
// rectangles drawn again. With `mayStayBehind`, a step whose output will move
// along by itself (see PresentScrolledCanvases) as it did at the step before
// leaves the element canvas where it is and draws the exposed rectangles on
// the scratch canvas only, which the step composes from; the element canvas
// catches up once (moved by all the steps' shift, what that uncovers drawn)
// before anything else draws on it or reads it.
void MoveElementsAlong(const PixelPoint& shift, const std::vector<PixelRect>& exposed, bool mayStayBehind);
// Brings the element canvas up to the view when pan steps left it behind.
void CatchUpElementCanvas();
// Brings the canvases pan steps left behind up to the view, at the start and
// end of a gesture. The output may still hold only what the last step or
// whole present composed (nothing drew on it or presented it since): then the
// next gesture's first step moves it along as the later steps do.
void SettlePanSteps();
// SettlePanSteps, and the output no longer counts as composed by the last
// step or present: called by every other drawing of the elements.
void ForgetPanSteps();
// After a view shift with no picture, or one whose picture follows it: the
// background moved along and drawn again only along the exposed client
// rectangles. With `mayStayBehind`, a step whose output will move along by
// itself (see PresentScrolledCanvases) as it did at the step before leaves
// the background canvas where it is and draws the exposed rectangles on the
// compose canvas only (composed whole again before it is next read), which
// the step composes from; the background canvas catches up once (moved by all
// the steps' shift, what that uncovers drawn) before anything else reads it.
void MoveBackgroundAlong(const PixelPoint& shift, const std::vector<PixelRect>& exposed, bool mayStayBehind);
// DrawBackground onto another screen-sized canvas standing in for the
// background canvas.
int DrawBackgroundOn(GraphicsCanvas& canvas, float gridSize, int gridType);
// After a view shift that moved the element canvas along and drew the
// background again: the composed picture moved too, the exposed client
// rectangles composed again, the output finished and presented. With
// outputMayMove (nothing but the pan draws on the output between its steps),
// the output itself moves along whenever it holds only what the last step or
// whole present composed, and the compose canvas is composed again only when
// next read. False when the composed picture could not be moved; nothing was
// presented then.
bool PresentScrolledCanvases(const PixelPoint& shift, const std::vector<PixelRect>& exposed, bool outputMayMove);
void ComposeOutputCanvas(bool skipPicked = false);
void DrawOriginMarker();
// False when the picture is too large to hold or its pixels do not decode:
// the user has been told, and gUnderlayImage is empty.
bool LoadUnderlayImageOfCurrentLayer(bool force);
inline constexpr const char* kUndecodablePictureMessage = "图片文件已损坏，无法读取，不能作为底图载入：\r\n";
// The pictures of the other layers decoded in the background, the other
// copper layer's first, so that a layer switch finds them decoded; the
// interface does not wait for them.
void KeepUnderlayPicturesInBackground();
// The background redrawn and presented when the grid is shown or force is set.
void RedrawGridCanvas(int force);

// The cursor cross over the output while a command is open, else the output
// as it is, presented to the drawing board.
bool RefreshCursor();
bool DrawCursor(const PixelPoint& p);
// The cursor drawn and presented anew where it was, where it goes and over
// `changed`, the only part of the output canvas changed since the last cursor
// drawing.
bool DrawCursorOverChange(const PixelPoint& p, const PixelRect& changed);

// Counts the whole presents of the output canvas. A drawer that keeps track of
// its own changes in rectangles trusts them only while the count stays.
std::uint64_t WholeOutputPresents();
// Counted by whatever presents or replaces the output canvas as a whole.
void NoteWholeOutputPresent();
// The output canvas composed again inside one client rectangle only, picked
// element and origin marker included, and left clipped to it (and to the
// canvas past the client area, which a whole compose draws on unclipped) for
// the caller's overlay; LiftOutputClip ends that.
void ComposeOutputInRect(const PixelRect& rect);
void LiftOutputClip();
// The rectangle in order and cut to the client area.
PixelRect ClientPartOfRect(const PixelRect& rect);
// The smallest rectangle holding both; an empty one counts as nothing.
PixelRect UnionOfRects(const PixelRect& a, const PixelRect& b);

}  // namespace drelk
