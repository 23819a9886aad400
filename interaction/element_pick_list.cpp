/*
 * Asks which of several candidate elements a pick means, by a pop-up list with one row for each.
 * ChooseRow stores the candidates, and ShowElementPickList builds the window and blocks until it
 * has closed. Meanwhile moving over a row highlights its element on the board, and releasing on
 * one records the row and closes the window. The handlers share the list's state through globals,
 * so one list can be open at a time and gPickListOpen turns a second away.
 */
#include "interaction/element_pick_list.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/board_document.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/view_transform.h"
#include "elements/composite/component_seams.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "graphics/graphics_canvas.h"
#include "interaction/pick_list_icons.h"
#include "platform/form.h"

namespace drelk {

int gPickListOpen = 0;
int gPickHoverRow = 0;
int gPickRowHeight = 25;
// 0 while the shown list is unanswered. A release sets it to 1 before the window closes, which
// keeps OnDestroy from wiping the choice.
int gPickDone = 0;
int gPickHighlightedRow = 0;
// Points to the local window of ShowElementPickList and is null while no list is shown, so it
// never outlives that call.
Form* gPickPanel = nullptr;

namespace {

constexpr char kWindowName[] = "ElementPickList";
constexpr char kPanelName[] = "画板列表";
constexpr int kWindowWidth = 160;
constexpr int kWindowHeight = 166;
constexpr int kBelowRows = 20;

constexpr ColorRef kPanelBackground = 0xF0F0F0;
constexpr ColorRef kHoverFill = 0xF7E3C8;
constexpr ColorRef kHoverFrame = 0xD77800;
constexpr ColorRef kSeparatorGrey = 0x606060;  // red, green and blue 96
constexpr ColorRef kSeparatorWhite = 0xFFFFFF;
constexpr ColorRef kLabelColour = 0x000000;

// The row the list was answered with; kNoPickRow until a row is released on.
std::int32_t gChosenRow = kNoPickRow;
// The width of the shown list: the design width, wider when a row's text
// would not fit (long layer names).
int gListWidth = kWindowWidth;

constexpr int kTextLeft = 40;

GdiFontSpec RowFont() {
  GdiFontSpec font;
  font.height = -14;  // character height in pixels
  font.weight = 400;
  font.textColour = kLabelColour;
  return font;
}

std::string RowText(const ElementRef& candidate) { return LayerName(candidate.layer) + PickRowLabel(candidate); }

// Measures with the font and text that the rows are painted with. A widest text of 150 pixels
// gives 40 + 150 + 4 = 194, while one of 100 stays at the design width of 160.
int ListWidthFor(const std::vector<ElementRef>& candidates) {
  GraphicsCanvas measure;
  if (!measure.CreateDib(1, 1)) return kWindowWidth;
  int widest = 0;
  for (const ElementRef& candidate : candidates)
    widest = std::max(widest, measure.MeasureText(RowFont(), RowText(candidate)).cx);
  return std::max(kWindowWidth, kTextLeft + widest + 4);
}

int PanelHeight() { return gPickRowHeight * gPickCount; }

// The handlers of the pop-up window.
struct ElementPickList {
  // The window opens beside the pointer, towards the middle of the board.
  static void OnShown(Form& window);
  static void OnPanelMouseMove(const FormMouse& mouse);
  static void OnPanelMouseUp(const FormMouse& mouse);
  static void OnDeactivate();
  static void OnDestroy();
};

void ElementPickList::OnShown(Form& window) {
  std::int32_t boardWidth = gViewClientWidth;
  std::int32_t boardHeight = gViewClientHeight;
  GetBoardViewClientSize(boardWidth, boardHeight);
  const ScreenPoint pointer = MousePointerPosition();
  const std::int32_t width = window.ClientWidth();
  const std::int32_t height = window.ClientHeight();
  // On a board 1000 wide, a pointer at 700 is past the middle and a window 160 wide opens at 540,
  // to its left; a pointer at 300 opens it at 300. The height works the same way.
  const std::int32_t left = pointer.x - boardWidth / 2.0 >= -1e-7 ? pointer.x - width : pointer.x;
  const std::int32_t top = pointer.y - boardHeight / 2.0 >= -1e-7 ? pointer.y - height : pointer.y;
  window.MoveTo(left, top);
}

void ElementPickList::OnPanelMouseMove(const FormMouse& mouse) {
  PaintElementPickList(mouse.x, mouse.y);
  if (gPickHoverRow == gPickHighlightedRow) return;
  if (gPickHoverRow < 0 || gPickHoverRow >= gPickCount) return;
  // Composing the picture again removes the previous row's highlight before the new one is drawn.
  ComposeOutputCanvas(true);
  gBoard.DrawElementByRef(gPickCandidates[static_cast<std::size_t>(gPickHoverRow)], 1);
  RefreshCursor();
  gPickHighlightedRow = gPickHoverRow;
}

void ElementPickList::OnPanelMouseUp(const FormMouse& mouse) {
  // Only a release on a row chooses; a release beside the rows (the button
  // went down on the panel) chooses nothing.
  const bool onRow = mouse.x >= 0 && mouse.x < gListWidth && mouse.y >= 0 && mouse.y < PanelHeight();
  if (onRow) {
    // The bounds above keep the index valid: with 3 rows of 25 pixels, y = 74 gives row 2 and y =
    // 75 is already outside.
    const int row = mouse.y / gPickRowHeight;
    gPickChosen = gPickCandidates[static_cast<std::size_t>(row)];
    gChosenRow = row;
  } else {
    gPickChosen = ElementRef{};
    gChosenRow = kNoPickRow;
  }
  gPickCandidates.clear();
  gPickListOpen = 0;
  gPickDone = 1;
  gPickCount = 0;
  gPickHighlightedRow = 0;
  gPickHoverRow = 0;
  if (gPickPanel) gPickPanel->Close();
}

// Leaves gPickDone alone, so if no row was released on, OnDestroy records that nothing was chosen.
void ElementPickList::OnDeactivate() {
  gPickListOpen = 0;
  if (gPickPanel) gPickPanel->Close();
}

void ElementPickList::OnDestroy() {
  gPickCount = 0;
  gPickHighlightedRow = 0;
  gPickHoverRow = 0;
  gPickListOpen = 0;
  if (gPickDone == 0) {
    gPickChosen = ElementRef{};
    gChosenRow = kNoPickRow;
    gPickDone = 1;
  }
  gPickCandidates.clear();
  if (gPickChosen.id == 0) {
    // The hover highlight goes with the list.
    ComposeOutputCanvas();
    RefreshCursor();
  }
}

}  // namespace

void PaintElementPickList(int x, int y) {
  (void)x;
  gPickHoverRow = y / gPickRowHeight;
  const int top = gPickRowHeight * gPickHoverRow;
  if (gPickPanel == nullptr) return;
  // Below the last row the rows are not drawn again: with 3 rows, y = 80 gives row 3 and top 75,
  // equal to the panel height.
  if (top - PanelHeight() < -1e-7) {
    GraphicsCanvas canvas;
    if (!canvas.CreateForWindow(gPickPanel->ControlHandle(kPanelName), gListWidth, PanelHeight())) return;
    GdiBrush background;
    background.CreateSolid(kPanelBackground);
    canvas.FillRectangle(background, 0, 0, gListWidth + 1, PanelHeight() + 1);
    GdiPen hoverFrame;
    hoverFrame.Create(0, 1, kHoverFrame);
    GdiBrush hoverFill;
    hoverFill.CreateSolid(kHoverFill);
    canvas.FillRectangle(hoverFill, 33, top, gListWidth - 33, gPickRowHeight);
    canvas.DrawRectangle(hoverFrame, 33, top, gListWidth - 33, gPickRowHeight);
    GdiPen grey;
    grey.Create(0, 1, kSeparatorGrey);
    GdiPen white;
    white.Create(0, 1, kSeparatorWhite);
    const GdiFontSpec font = RowFont();
    for (int i = 1; i <= gPickCount; ++i) {
      const ElementRef& candidate = gPickCandidates[static_cast<std::size_t>(i - 1)];
      // rowY lies 8 below the row's top. For the second row it is 33, so its text box starts at 30
      // and its separators run from 25 to 58, past the row's end at 50, which leaves no gap.
      const int rowY = 8 + gPickRowHeight * (i - 1);
      canvas.DrawLine(grey, 30, rowY - 8, 30, rowY + 25);
      canvas.DrawLine(white, 31, rowY - 8, 31, rowY + 25);
      DrawPickIcon(canvas, PickRowIcon(candidate), 5, rowY - 4);
      canvas.DrawTextInRect(font, kPanelBackground, false, RowText(candidate),
                            PixelRect{kTextLeft, rowY - 3, gListWidth, rowY + 17},
                            0x20 /* single line, left, top */);
    }
    canvas.CopyToWindow();
  }
  gPickPanel->RepaintControl(kPanelName);
}

void ShowElementPickList() {
  if (gPickListOpen != 0) return;
  if (gPickCount < 2) return;
  gPickListOpen = 1;
  Form window(kWindowName, FormKind::kPopup, kWindowWidth, kWindowHeight);
  window.AddControl(ControlKind::kDrawingPanel, kPanelName, {0, 0, kWindowWidth, kWindowHeight});
  window.OnMouseMove(kPanelName, ElementPickList::OnPanelMouseMove);
  window.OnMouseUp(kPanelName, ElementPickList::OnPanelMouseUp);
  window.onDeactivated = ElementPickList::OnDeactivate;
  window.onClosed = ElementPickList::OnDestroy;
  window.onResized = [&window](std::int32_t, std::int32_t) { ElementPickList::OnShown(window); };
  gPickPanel = &window;
  gChosenRow = 0;  // the first candidate until a row is chosen
  gPickRowHeight = 25;
  gListWidth = ListWidthFor(gPickCandidates);
  window.SetControlBox(kPanelName, {0, 0, gListWidth, PanelHeight()});
  window.SetClientSize(gListWidth, PanelHeight() + kBelowRows);
  ElementPickList::OnShown(window);
  // With 0 here, OnPanelMouseMove would take the first row for already highlighted and skip it.
  gPickHighlightedRow = -1;  // nothing is highlighted on the board yet
  gPickDone = 0;
  window.Show();
  PaintElementPickList(0, 0);
  // The wait ends whenever the window goes, also when it never showed.
  window.WaitUntilClosed();
  if (gPickDone == 0) ElementPickList::OnDestroy();
  gPickPanel = nullptr;
  gPickListOpen = 0;
}

// Returns an index into rows, or kNoPickRow. A single row is answered with 0 without a window.
std::int32_t ElementPickListWindow::ChooseRow(const std::vector<ElementRef>& rows) {
  // A second pick while one waits gets no list and no answer.
  if (gPickListOpen != 0) return kNoPickRow;
  // Equal lists are left alone, which also covers a caller passing gPickCandidates itself:
  // clearing it could empty rows before they were read.
  if (rows != gPickCandidates) {
    ClearPickCandidates();
    for (const ElementRef& row : rows) AddPickCandidate(row);
  }
  if (rows.size() < 2) return rows.empty() ? kNoPickRow : 0;
  ShowElementPickList();
  return gChosenRow;
}

}  // namespace drelk
