#include "core/repaint_pipeline.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/board_document.h"
#include "core/canvas_clip.h"
#include "core/canvases.h"
#include "core/element_bands.h"
#include "core/element_position_index.h"
#include "core/layer_table.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_region.h"

namespace drelk {

namespace {

void DrawObjectsInRegionAlongside(int useRegion, const PixelRect& region, const std::optional<Bounds>& bounds,
                                  const std::function<void()>& alongside);

}  // namespace

void RepaintView(int useRegion, const PixelRect& region) {
  // Both canvases are drawn again whole: what pan steps left pending on them
  // goes without being caught up.
  NoteCanvasClearedWhole(101);
  NoteCanvasClearedWhole(103);
  ForgetPanSteps();
  ClearCanvasById(103);
  ClampViewToBoardSpace();
  ClearCanvasById(101);
  const auto background = [] { DrawBackground(gSettings.grid.size, gSettings.grid.type); };
  if (useRegion == 1 || UnderlayPictureSetsTheScale()) {
    // A region repaint shows what was drawn before it; and the elements must
    // be drawn at the scale the picture sets.
    background();
    DrawObjectsInRegion(useRegion, region, std::nullopt);
    return;
  }
  // The view is settled: the background and the elements, on canvases of
  // their own, are drawn at the same time.
  DrawObjectsInRegionAlongside(useRegion, region, std::nullopt, background);
}

void EmptyRegionHook(const PixelRect&, int, int) {}

namespace {

std::uint64_t gWholeOutputPresents = 0;

// The rectangle in order and cut to the client area; nothing of it shows
// when it comes out empty.
PixelRect ClientPart(const PixelRect& rect) {
  return PixelRect{std::max(0, std::min(rect.left, rect.right)), std::max(0, std::min(rect.top, rect.bottom)),
                   std::min(gViewClientWidth, std::max(rect.left, rect.right)),
                   std::min(gViewClientHeight, std::max(rect.top, rect.bottom))};
}

bool IsEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return PixelRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

// What was drawn on the background and element canvases since they were last
// presented; the box is started again.
PixelRect TakeUnpresentedRect() {
  return Union(gBackgroundCanvas.TakeDrawnRect(), gElementCanvas.TakeDrawnRect());
}

// Composing of one client rectangle from the background and element canvases
// onto the target (the compose canvas, or the output while it moves along with
// a pan); `background` and `elements` hold the two pictures of the rectangle.
void ComposeRectOnto(GraphicsCanvas& target, const PixelRect& r, GraphicsCanvas& background = gBackgroundCanvas,
                     GraphicsCanvas& elements = gElementCanvas) {
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  if (gSettings.transparentDisplay == 0) {
    target.BlitRectFrom(background.GetMemoryDC(), r.left, r.top, w, h, r.left, r.top);
    target.TransparentBlitFrom(elements.GetMemoryDC(), r.left, r.top, w, h, r.left, r.top, w, h, 0);
  } else {
    GraphicsCanvas blend;
    blend.CreateForWindow(gComposeCanvas.GetWindow(), w, h);
    blend.BlitRectFrom(background.GetMemoryDC(), 0, 0, w, h, r.left, r.top);
    blend.TransparentBlitFrom(elements.GetMemoryDC(), 0, 0, w, h, r.left, r.top, w, h, 0);
    target.BlitRectFrom(background.GetMemoryDC(), r.left, r.top, w, h, r.left, r.top);
    target.AlphaBlendRectFrom(blend.GetMemoryDC(), r.left, r.top, w, h, 0, 0, gSettings.transparency);
    blend.Release();
  }
}

void ComposeRect(const PixelRect& r) { ComposeRectOnto(gComposeCanvas, r); }

// A canvas that pan steps moving the output along leave where it is, drawing
// their strips elsewhere: how far behind the view it is, and the client size
// it was left at.
struct LeftBehind {
  bool behind = false;
  PixelPoint shift;
  PixelPoint clientSize;

  void Add(const PixelPoint& step) {
    if (!behind) clientSize = PixelPoint{gViewClientWidth, gViewClientHeight};
    behind = true;
    shift = PixelPoint{shift.x + step.x, shift.y + step.y};
  }
  void Drop() { *this = LeftBehind{}; }
  // Whether nothing of the canvas can be moved into view: it is drawn whole.
  bool DrawnWhole() const {
    const bool sameSize = clientSize.x == gViewClientWidth && clientSize.y == gViewClientHeight;
    return !sameSize || std::abs(shift.x) >= gViewClientWidth || std::abs(shift.y) >= gViewClientHeight;
  }
};

// The background's strips go on the compose canvas, the elements' on the
// scratch canvas.
LeftBehind gBackgroundLeft;
LeftBehind gElementsLeft;

// Brings a canvas left behind up to the view: drawn whole, or moved by the
// steps' shift and what that uncovers drawn. Catching up draws nothing the
// composed picture lacks: it counts as unpresented only when something else
// was drawn there before.
template <typename Whole, typename Move>
void CatchUp(LeftBehind& left, GraphicsCanvas& canvas, const Whole& drawWhole, const Move& move) {
  if (!left.behind) return;
  const LeftBehind was = left;
  left.Drop();
  const bool drawnBefore = !IsEmpty(canvas.TakeDrawnRect());
  if (was.DrawnWhole()) {
    drawWhole();
  } else {
    move(was.shift, RectsUncoveredByShift(was.shift));
  }
  if (!drawnBefore) canvas.TakeDrawnRect();
}

// Defined with the pan steps below.
void CatchUpBackground();

// Pan steps may move the output along instead of the compose canvas, which is
// then behind: it is composed again whole before anything reads it.
bool gComposeBehind = false;

void CatchUpCompose() {
  if (!gComposeBehind) return;
  gComposeBehind = false;
  CatchUpBackground();
  CatchUpElementCanvas();
  ComposeRect(PixelRect{0, 0, gViewClientWidth, gViewClientHeight});
}

// The output as the last pan step or whole present left it: composed from
// the background and element canvases, the origin marker over it. While the
// whole-present count and the output's own change count stay, and the client
// keeps its size, it holds that and nothing else, so that the next pan step,
// in this gesture or the next, may move it along.
struct OutputComposed {
  bool known = false;
  // Left by a pan step: the canvases may stay behind the view at the next
  // one too. After a whole present that step moves them.
  bool byPanStep = false;
  std::uint64_t presents = 0;
  DcHandle dc = 0;
  std::uint64_t changes = 0;
  PixelPoint clientSize;

  bool Holds() const {
    return known && presents == gWholeOutputPresents && dc == gOutputCanvas.GetMemoryDC() &&
           changes == gOutputCanvas.ChangeCount() && clientSize.x == gViewClientWidth &&
           clientSize.y == gViewClientHeight;
  }
  void Note(bool panStep) {
    *this = OutputComposed{true, panStep, gWholeOutputPresents, gOutputCanvas.GetMemoryDC(),
                           gOutputCanvas.ChangeCount(), PixelPoint{gViewClientWidth, gViewClientHeight}};
  }
};
OutputComposed gOutputComposed;

// Composing and presenting of one rectangle: the rest of every canvas and of
// the window already holds what a whole present would give it.
void PresentCanvasesInRect(const PixelRect& region) {
  const PixelRect r = ClientPart(region);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  CatchUpCompose();
  CatchUpBackground();
  CatchUpElementCanvas();
  ComposeRect(r);
  ++gWholeOutputPresents;
  gOutputCanvas.BlitRectFrom(gComposeCanvas.GetMemoryDC(), r.left, r.top, w, h, r.left, r.top);
  SetCanvasClip(gOutputCanvas, r);
  gBoard.DrawPickedElement();
  if (gSettings.originMarkerShown != 0) DrawOriginMarker();
  LiftCanvasClip(gOutputCanvas);
  if (gSettings.cursor.commandActive != 0) {
    // The cross lies on the cursor canvas wherever it was drawn last: drawn again whole.
    RefreshCursor();
  } else {
    gOutputCanvas.PresentRectToWindow(r.left, r.top, w, h);
  }
}

// The board area a screen rectangle shows. The margin takes in pens that reach
// a pixel or two past an element's bounds, and labels rounded to whole pixels
// past the box they keep to (Element::ReachesIntoRect).
Bounds BoardBoundsOfScreenRect(const PixelRect& r) {
  constexpr int kMargin = 4;
  return drelk::BoardBoundsOfScreenRect(r, kMargin);
}

// Only the rectangle is drawn again, so only the elements that reach into it
// are drawn, and only inside it: the rest of the canvas already holds the same
// pixels, and an element drawn whole could cover a later one outside the
// rectangle.
void DrawElementsClippedToRect(const PixelRect& region, const std::vector<int>& order) {
  const Bounds regionBounds = BoardBoundsOfScreenRect(region);
  SetCanvasClip(gElementCanvas, region);
  DrawElementsMeetingRegion(regionBounds, order);
  LiftCanvasClip(gElementCanvas);
}

}  // namespace

void NoteCanvasClearedWhole(int id) {
  if (id == 103) gBackgroundLeft.Drop();
  if (id == 101) gElementsLeft.Drop();
}

void SettlePanSteps() {
  CatchUpBackground();
  CatchUpElementCanvas();
}

void ForgetPanSteps() {
  SettlePanSteps();
  gOutputComposed = OutputComposed{};
}

void RedrawElementsInScreenRects(const std::vector<PixelRect>& rects, GraphicsCanvas& canvas) {
  std::vector<PixelRect> parts;
  std::vector<Bounds> regions;
  gFillBrush.CreateSolid(0);
  for (const PixelRect& rect : rects) {
    const PixelRect r = ClientPart(rect);
    if (IsEmpty(r)) continue;
    canvas.FillRectangle(gFillBrush, r.left, r.top, r.right - r.left, r.bottom - r.top);
    parts.push_back(r);
    regions.push_back(BoardBoundsOfScreenRect(r));
  }
  if (regions.empty()) return;
  std::vector<int> order;
  BuildLayerDrawOrder(order);
  // One look-up of each layer serves every rectangle; they do not overlap,
  // so no pixel is drawn twice.
  std::vector<std::vector<std::uint32_t>> candidates;
  for (int layer : order) candidates.push_back(BoardElementPositions().Candidates(gBoard, layer, regions));
  if (DrawElementsInRectsInBands(parts, regions, order, candidates, canvas)) return;
  // The elements draw on the element target: it names `canvas` meanwhile.
  if (&canvas != &gElementCanvas) SetThreadElementCanvas(&canvas);
  SetCanvasClipToRects(canvas, parts);
  for (std::size_t i = 0; i < order.size(); ++i) gBoard.DrawElementsInRegions(regions, order[i], &candidates[i]);
  LiftCanvasClip(canvas);
  if (&canvas != &gElementCanvas) SetThreadElementCanvas(nullptr);
}

std::vector<PixelRect> RectsUncoveredByShift(const PixelPoint& d) {
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  std::vector<PixelRect> rects;
  int top = 0;
  int bottom = h;
  if (d.y > 0) {
    rects.push_back(PixelRect{0, 0, w, d.y});
    top = d.y;
  } else if (d.y < 0) {
    rects.push_back(PixelRect{0, h + d.y, w, h});
    bottom = h + d.y;
  }
  if (d.x > 0) {
    rects.push_back(PixelRect{0, top, d.x, bottom});
  } else if (d.x < 0) {
    rects.push_back(PixelRect{w + d.x, top, w, bottom});
  }
  return rects;
}

namespace {

// The grid leaves out lines lying right on the client edge: the old edge
// pixels next to an exposed strip are drawn again as well.
constexpr int kEdge = 2;

PixelRect WithEdge(const PixelRect& r) {
  return ClientPart(PixelRect{r.left - kEdge, r.top - kEdge, r.right + kEdge, r.bottom + kEdge});
}

// A shift the edge longer on each axis it moves: the rectangles it uncovers
// are those a shift uncovers taken with their edges, without overlaps.
PixelPoint WithEdge(const PixelPoint& shift) {
  const auto longer = [](int d) { return d > 0 ? d + kEdge : (d < 0 ? d - kEdge : 0); };
  return PixelPoint{longer(shift.x), longer(shift.y)};
}

// A shift to the left or up moves old pixels onto the client's first column
// or row, where the grid leaves out a line lying right on the edge: those
// `width` columns or rows are drawn again too. Apart from the rectangles the
// shift uncovers and from each other, as those must be.
std::vector<PixelRect> EdgesReachedByShift(const PixelPoint& d, int width) {
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  std::vector<PixelRect> edges;
  if (d.x < 0) {
    const int top = d.y > 0 ? d.y : 0;
    const int bottom = d.y < 0 ? h + d.y : h;
    edges.push_back(PixelRect{0, d.y < 0 ? width : top, std::min(width, w + d.x), bottom});
  }
  if (d.y < 0) {
    const int left = d.x > 0 ? d.x : 0;
    const int right = d.x < 0 ? w + d.x : w;
    edges.push_back(PixelRect{left, 0, right, std::min(width, h + d.y)});
  }
  return edges;
}

// The exposed rectangles with the edges the shift reaches.
std::vector<PixelRect> WithEdgesReached(std::vector<PixelRect> rects, const PixelPoint& shift, int width) {
  for (const PixelRect& edge : EdgesReachedByShift(shift, width))
    if (!IsEmpty(edge)) rects.push_back(edge);
  return rects;
}

}  // namespace

namespace {

// Whether the output holds nothing but what the last pan step or whole
// present composed and the origin marker, all lying on the board, so that it
// may move along with the view by itself.
bool OutputMovesAlong(bool outputMayMove) {
  return outputMayMove && gOutputComposed.Holds() &&
         !(gBoard.pickedValid == 1 && gBoard.pickedElement && !gBoard.pickedElement->ref.kind.empty());
}

// Whether a step whose output moves along may leave the background and
// element canvases behind: from the second step after a whole present on.
bool CanvasesMayStayBehind() { return OutputMovesAlong(true) && gOutputComposed.byPanStep; }

// The element canvas moved along by a shift and what that uncovers drawn,
// with the edges it reaches: an element cut by the client edge draws there
// what the same element lying inside does not.
void MoveElementCanvas(const PixelPoint& shift, const std::vector<PixelRect>& exposed) {
  gElementCanvas.BlitFrom(gElementCanvas.GetMemoryDC(), shift.x, shift.y, gViewClientWidth, gViewClientHeight);
  RedrawElementsInScreenRects(WithEdgesReached(exposed, shift, 1));
}

}  // namespace

void MoveElementsAlong(const PixelPoint& shift, const std::vector<PixelRect>& exposed, bool mayStayBehind) {
  const bool stays = mayStayBehind && CanvasesMayStayBehind();
  // Behind already, the canvas catches up to the view this step has taken.
  if (stays || gElementsLeft.behind) gElementsLeft.Add(shift);
  if (stays) {
    // The step composes the exposed rectangles and the edges reached, each
    // with its margin.
    RedrawElementsInScreenRects(WithEdgesReached(RectsUncoveredByShift(WithEdge(shift)), WithEdge(shift), 1 + kEdge),
                                gScratchCanvas);
  } else if (gElementsLeft.behind) {
    CatchUpElementCanvas();
  } else {
    MoveElementCanvas(shift, exposed);
  }
}

void CatchUpElementCanvas() {
  // Drawn whole when nothing of it stays in view, or the client changed size
  // meanwhile (what lies past the old size was never drawn).
  CatchUp(
      gElementsLeft, gElementCanvas,
      [] { RedrawElementsInScreenRects({PixelRect{0, 0, gViewClientWidth, gViewClientHeight}}); },
      MoveElementCanvas);
}


namespace {

// The background drawn again on `canvas` inside the exposed rectangles and
// their edges. One rectangle at a time: a scaled picture drawn through a
// rectangular clip takes the same source pixel for a screen pixel as when
// drawn whole, and the overlap of two rectangles only gets the same pixels
// again.
void DrawBackgroundInRects(const std::vector<PixelRect>& exposed, GraphicsCanvas& canvas) {
  gFillBrush.CreateSolid(0);
  for (const PixelRect& strip : exposed) {
    const PixelRect r = WithEdge(strip);
    if (IsEmpty(r)) continue;
    SetCanvasClip(canvas, r);
    canvas.FillRectangle(gFillBrush, r.left, r.top, r.right - r.left, r.bottom - r.top);
    DrawBackgroundOn(canvas, gSettings.grid.size, gSettings.grid.type);
  }
  LiftCanvasClip(canvas);
}

void MoveBackgroundCanvas(const PixelPoint& shift, const std::vector<PixelRect>& exposed) {
  gBackgroundCanvas.BlitFrom(gBackgroundCanvas.GetMemoryDC(), shift.x, shift.y, gViewClientWidth, gViewClientHeight);
  DrawBackgroundInRects(WithEdgesReached(exposed, shift, 1), gBackgroundCanvas);
}

void CatchUpBackground() {
  // Each step's picture landed pixel for pixel where its shift put it, so it
  // does where the whole shift puts it.
  CatchUp(
      gBackgroundLeft, gBackgroundCanvas,
      [] {
        ClearCanvasById(103);
        DrawBackground(gSettings.grid.size, gSettings.grid.type);
      },
      MoveBackgroundCanvas);
}

}  // namespace

void MoveBackgroundAlong(const PixelPoint& shift, const std::vector<PixelRect>& exposed, bool mayStayBehind) {
  const bool stays = mayStayBehind && CanvasesMayStayBehind();
  // Behind already, the canvas catches up to the view this step has taken.
  if (stays || gBackgroundLeft.behind) gBackgroundLeft.Add(shift);
  if (stays) {
    // The compose canvas is composed whole again before it is next read.
    gComposeBehind = true;
    DrawBackgroundInRects(WithEdgesReached(exposed, shift, 1), gComposeCanvas);
  } else if (gBackgroundLeft.behind) {
    CatchUpBackground();
  } else {
    MoveBackgroundCanvas(shift, exposed);
  }
}

bool PresentScrolledCanvases(const PixelPoint& shift, const std::vector<PixelRect>& uncovered, bool outputMayMove) {
  // The background was drawn again at the edges reached as well.
  const std::vector<PixelRect> exposed = WithEdgesReached(uncovered, shift, 1);
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  // The output holds nothing but what the last pan step composed and the
  // origin marker, all lying on the board: it moves along with the view
  // itself, and the compose canvas is left behind.
  const bool moveOutput = OutputMovesAlong(outputMayMove);
  // The strips of elements lie on the scratch canvas while the element canvas
  // stays behind; only a step that moves the output composes from there.
  if ((gElementsLeft.behind || gBackgroundLeft.behind) && !moveOutput) return false;
  GraphicsCanvas& elements = gElementsLeft.behind ? gScratchCanvas : gElementCanvas;
  GraphicsCanvas& background = gBackgroundLeft.behind ? gComposeCanvas : gBackgroundCanvas;
  if (moveOutput) {
    if (!gOutputCanvas.BlitFrom(gOutputCanvas.GetMemoryDC(), shift.x, shift.y, w, h)) return false;
    TakeUnpresentedRect();
    gComposeBehind = true;
    for (const PixelRect& r : exposed) ComposeRectOnto(gOutputCanvas, WithEdge(r), background, elements);
    // The marker again over the composed rectangles; it drew the same pixels
    // where they overlap.
    for (const PixelRect& r : exposed) {
      const PixelRect strip = WithEdge(r);
      if (gSettings.originMarkerShown == 0 || IsEmpty(strip)) continue;
      SetCanvasClip(gOutputCanvas, strip);
      DrawOriginMarker();
      LiftCanvasClip(gOutputCanvas);
    }
    NoteWholeOutputPresent();
  } else {
    // The composed picture moves along with the view: its background and
    // elements did, the exposed rectangles aside.
    if (gComposeBehind) return false;
    if (!gComposeCanvas.BlitFrom(gComposeCanvas.GetMemoryDC(), shift.x, shift.y, w, h)) return false;
    TakeUnpresentedRect();
    for (const PixelRect& r : exposed) ComposeRect(WithEdge(r));
    ComposeOutputCanvas(false);
  }
  if (gSettings.cursor.commandActive != 0) {
    RefreshCursor();
  } else {
    // The output goes to the window whole at every step: the window shares
    // its pixels, and the next step moves them into a buffer of their own in
    // the same pass instead of copying them to the window again.
    gOutputCanvas.PresentSharingToWindow(w, h);
  }
  gOutputComposed.Note(true);
  return true;
}

void DrawObjectsInRegion(int useRegion, const PixelRect& region, const std::optional<Bounds>& bounds) {
  DrawObjectsInRegionAlongside(useRegion, region, bounds, {});
}

namespace {

// DrawObjectsInRegion with the calling thread's `alongside` work (drawing on
// other canvases than the element canvas) done before the elements are
// presented, while other threads draw them where they can.
void DrawObjectsInRegionAlongside(int useRegion, const PixelRect& region, const std::optional<Bounds>& bounds,
                                  const std::function<void()>& alongside) {
  ForgetPanSteps();
  // Whatever was drawn on the canvases outside the pipeline since the last
  // present is shown along with the region, as a whole present would show it.
  const PixelRect unpresented = TakeUnpresentedRect();
  std::vector<int> order;
  BuildLayerDrawOrder(order);
  Bounds drawBounds;
  std::int32_t windowWidth = 0;
  std::int32_t windowHeight = 0;
  GetBoardViewWindowSize(windowWidth, windowHeight);
  const PixelRect window{0, 0, windowWidth, windowHeight};
  if (useRegion == 1) {
    EmptyRegionHook(region, 0, 0);
    gFillBrush.CreateSolid(0);
    gElementCanvas.FillRectangle(gFillBrush, region.left, region.top, std::abs(region.left - region.right),
                                 std::abs(region.top - region.bottom));
    drawBounds = bounds ? *bounds : GetVisibleBoardRect();
  } else {
    // The full repaint has cleared the element canvas already. The margin takes
    // in elements whose pens reach into the window from just outside it.
    EmptyRegionHook(window, 0, 0);
    drawBounds = BoardBoundsOfScreenRect(PixelRect{0, 0, gViewClientWidth, gViewClientHeight});
  }
  const bool clipped = useRegion == 1 && !bounds;
  if (useRegion != 1) {
    DrawElementsInBands(drawBounds, order, alongside);
  } else {
    if (alongside) alongside();
    if (clipped) {
      DrawElementsClippedToRect(region, order);
    } else {
      DrawElementsMeetingRegion(drawBounds, order);
    }
  }
  if (useRegion == 1) EmptyRegionHook(window, 0, 0);
  // Only the region changed on the element canvas: only it is composed and shown again.
  if (clipped) {
    TakeUnpresentedRect();  // the region's own drawing, inside the region
    PresentCanvasesInRect(Union(ClientPart(region), ClientPart(unpresented)));
  } else {
    PresentCanvases();
  }
}

}  // namespace

int DrawLayerElements(int layer) {
  ForgetPanSteps();
  if (layer >= 1 && layer <= gLayerCount && IsLayerDrawable(layer)) {
    gBoard.DrawElementsInRegion(GetVisibleBoardRect(), layer);
  }
  return 0;
}

void PresentCanvases() {
  CatchUpBackground();
  CatchUpElementCanvas();
  TakeUnpresentedRect();
  gComposeBehind = false;
  const int w = gViewClientWidth;
  const int h = gViewClientHeight;
  if (gSettings.transparentDisplay == 0) {
    gComposeCanvas.BlitFrom(gBackgroundCanvas.GetMemoryDC(), 0, 0, w, h);
    gComposeCanvas.TransparentBlitFrom(gElementCanvas.GetMemoryDC(), 0, 0, w, h, 0, 0, w, h, 0);
  } else {
    // Elements laid over the background first, so that blending them in
    // keeps the background where no element is.
    GraphicsCanvas blend;
    blend.CreateForWindow(gComposeCanvas.GetWindow(), w, h);
    blend.BlitFrom(gBackgroundCanvas.GetMemoryDC(), 0, 0, w, h);
    blend.TransparentBlitFrom(gElementCanvas.GetMemoryDC(), 0, 0, w, h, 0, 0, w, h, 0);
    gComposeCanvas.BlitFrom(gBackgroundCanvas.GetMemoryDC(), 0, 0, w, h);
    gComposeCanvas.AlphaBlendFrom(blend.GetMemoryDC(), 0, 0, w, h, gSettings.transparency);
    blend.Release();
  }
  ComposeOutputCanvas(false);
  RefreshCursor();
  gOutputComposed.Note(false);
}

std::uint64_t WholeOutputPresents() { return gWholeOutputPresents; }

void NoteWholeOutputPresent() { ++gWholeOutputPresents; }

PixelRect ClientPartOfRect(const PixelRect& rect) { return ClientPart(rect); }

PixelRect UnionOfRects(const PixelRect& a, const PixelRect& b) { return Union(a, b); }

void ComposeOutputInRect(const PixelRect& rect) {
  CatchUpCompose();
  const PixelRect r = ClientPart(rect);
  if (!IsEmpty(r)) {
    gOutputCanvas.BlitRectFrom(gComposeCanvas.GetMemoryDC(), r.left, r.top, r.right - r.left, r.bottom - r.top,
                               r.left, r.top);
  }
  // A whole compose leaves the canvas past the client area as it is and draws
  // there unclipped: that part stays open to drawing here too.
  const int cw = gViewClientWidth;
  const int ch = gViewClientHeight;
  const int w = std::max(gOutputCanvas.GetWidth(), cw);
  const int h = std::max(gOutputCanvas.GetHeight(), ch);
  const PixelRect parts[] = {r, PixelRect{cw, 0, w, h}, PixelRect{0, ch, cw, h}};
  GdiRegion clip;
  clip.CreateRect(0, 0, 0, 0);
  bool first = true;
  for (const PixelRect& part : parts) {
    if (IsEmpty(part)) continue;
    const int pw = part.right - part.left;
    const int ph = part.bottom - part.top;
    GdiRegion piece;
    piece.CreateRect(part.left, part.top, pw, ph);
    clip.Combine(clip, piece, kRgnOr);
    piece.Delete();
    gOutputCanvas.SetClipRectI(part.left, part.top, pw, ph, first ? 0 : 2);
    first = false;
  }
  if (first) gOutputCanvas.SetClipRectI(0, 0, 0, 0);
  gOutputCanvas.SetClipRegion(clip);
  clip.Delete();
  gBoard.DrawPickedElement();
  if (gSettings.originMarkerShown != 0) DrawOriginMarker();
}

void LiftOutputClip() { LiftCanvasClip(gOutputCanvas); }

void ComposeOutputCanvas(bool skipPicked) {
  CatchUpCompose();
  ++gWholeOutputPresents;
  gOutputCanvas.BlitFrom(gComposeCanvas.GetMemoryDC(), 0, 0, gViewClientWidth, gViewClientHeight);
  if (!skipPicked) gBoard.DrawPickedElement();
  if (gSettings.originMarkerShown != 0) DrawOriginMarker();
}

void DrawOriginMarker() {
  gLinePen.Create(kPsSolid, 1, 0xFFFFFF);
  const PixelPoint p = ViewPointToScreen(gDrawingOrigin);
  gOutputCanvas.DrawEllipse(gLinePen, p.x - 18, p.y - 18, 36, 36);
  gOutputCanvas.DrawLine(gLinePen, p.x - 20, p.y - 20, p.x + 20, p.y + 20);
  gOutputCanvas.DrawLine(gLinePen, p.x + 20, p.y - 20, p.x - 20, p.y + 20);
}

}  // namespace drelk
