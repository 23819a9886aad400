#include <cmath>
#include <memory>
#include <string>

#include "core/board_document.h"
#include "core/board_document_transform.h"
#include "core/board_file_holds.h"
#include "core/board_move_drawing.h"
#include "core/canvases.h"
#include "core/clipboard_record.h"
#include "core/cursor_snap.h"
#include "core/edit_keys.h"
#include "core/layer_table.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "elements/composite/component_seams.h"
#include "graphics/gdi_pen.h"
#include "platform/modal_questions.h"
#include "platform/mouse_pointer.h"
#include "platform/numeric.h"

// The mode argument of the move operations is the caller's key state: the
// button and modifier mask of a mouse message (1 left, 2 right, 4 Shift,
// 8 Ctrl) or the modifier sum of a key (1 Ctrl, 2 Shift, 4 Alt). The paste
// command passes 2 throughout. Only 2 and 4 mean anything here.
namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;
constexpr int kModeCopy = 2;
constexpr int kModeShift = 4;
constexpr int kGroupPreviewLimit = 1000;

// How far the grabbed part of the moving component lies from the cursor: zero
// when the pointer could be put on the part, else the part keeps its distance
// from the hand.
Point gComponentGrabOffset;

// What a component's own keys ask for ('L' puts the pointer on its origin):
// the logic's pointer is the cursor position.
void MovePointerForComponent(const Point& boardPoint) {
  if (MovePointerToBoardPoint(boardPoint, ViewPointToScreen(gSettings.cursor.position)))
    gComponentGrabOffset = Point{};
}

// The component hook that was installed before the running move.
MovePointerFunction gPointerHookBeforeMove = nullptr;

// The reference chosen by the last pick travels with the board's picked copy
// (for a component part the copy carries the part's reference).
ElementRef PickedReference(const std::unique_ptr<Element>& picked) {
  return picked ? picked->GetIdentity() : ElementRef{};
}

}  // namespace

int MovePointerToBoardPoint(const Point& boardPoint, const PixelPoint& pointer) {
  const PixelPoint s = ViewPointToScreen(boardPoint);
  std::int32_t w = 0;
  std::int32_t h = 0;
  GetBoardViewClientSize(w, h);
  if (s.x < 0 || s.x > w || s.y < 0 || s.y > h) return 0;
  ShiftMousePointer(TruncateToInt32(static_cast<double>(s.x) - pointer.x),
                    TruncateToInt32(static_cast<double>(s.y) - pointer.y));
  // The logic never waits for the real pointer's move event: its own pointer
  // is the cursor position, which is now on the point.
  gSettings.cursor.position = boardPoint;
  return 1;
}

void MovedBoxCorners(const Bounds& box, const Point& offset, double angle, int mirror, Point& a, Point& b) {
  const Geometry geometry;
  const Point& centre = gSettings.cursor.position;
  a = {box.min.x + offset.x, box.min.y + offset.y};
  b = {box.max.x + offset.x, box.max.y + offset.y};
  if (mirror) {
    a = geometry.MirrorPointX(a, centre);
    b = geometry.MirrorPointX(b, centre);
  }
  a = geometry.RotatePoints(a, angle, centre);
  b = geometry.RotatePoints(b, angle, centre);
}

void DrawMoveOutline(const Bounds& box, const Point& offset, double angle, int mirror) {
  Point a;
  Point b;
  MovedBoxCorners(box, offset, angle, mirror, a, b);
  gLinePen.Create(0, 1, 0xFFFFFF);
  const PixelPoint p1 = ViewPointToScreen(Point{a.x, b.y});
  const PixelPoint p2 = ViewPointToScreen(a);
  const PixelPoint p3 = ViewPointToScreen(Point{b.x, a.y});
  const PixelPoint p4 = ViewPointToScreen(b);
  gOutputCanvas.DrawLine(gLinePen, p1.x, p1.y, p2.x, p2.y);
  gOutputCanvas.DrawLine(gLinePen, p2.x, p2.y, p3.x, p3.y);
  gOutputCanvas.DrawLine(gLinePen, p3.x, p3.y, p4.x, p4.y);
  gOutputCanvas.DrawLine(gLinePen, p4.x, p4.y, p1.x, p1.y);
}

void BoardDocument::BeginMove(const PixelPoint& pointer, int single, int mode, int paste) {
  CursorSettings& cursor = gSettings.cursor;
  ReleaseHeldPoint();
  if (single) {
    const ElementRef picked = PickedReference(pickedElement);
    if (picked.id == 0) return;
    // Anchored where the press was, not where the hand had got to while the
    // press waited: the pointer is put on the anchor from there.
    const Point press = CursorGridPointAt(pointer);
    if (picked.kind == ElementKind::kComponent) {
      if (!movingComponent) movingComponent = std::make_unique<Component>();
      movingComponent->Clear();
      if (!movingComponent->FromBytes(ComponentBytesByRef(picked))) return;
      const Point anchor = movingComponent->GetPartPoint(picked.id);
      gComponentGrabOffset = Point{};
      if (MovePointerToBoardPoint(anchor, pointer)) {
        HoldPointUnderPointer(anchor);
        rubberBand[0] = anchor;
        cursor.referencePoint = anchor;
      } else {
        // A part point outside the window cannot take the pointer: it goes
        // on the press point, and the part keeps its distance from it.
        if (MovePointerToBoardPoint(press, pointer))
          HoldPointUnderPointer(press);
        else
          cursor.position = press;
        gComponentGrabOffset = Point{anchor.x - press.x, anchor.y - press.y};
        rubberBand[0] = press;
        cursor.referencePoint = press;
      }
      pickedValid = 0;
      if (mode != kModeCopy) ClearOrDeleteByRef(picked, 1);
      // While the part follows the pointer, the component's own keys move the
      // pointer through the board.
      if (gMovePointerToBoardPoint != MovePointerForComponent)
        gPointerHookBeforeMove = gMovePointerToBoardPoint;
      gMovePointerToBoardPoint = MovePointerForComponent;
      moveActive = 1;
      return;
    }
    if (!pickedElement) return;
    cursor.position = press;
    const Point anchor = pickedElement->TakeReferencePoint();
    rubberBand[0] = anchor;
    rubberBand[1] = anchor;
    cursor.referencePoint = anchor;
    if (!MovePointerToBoardPoint(anchor, pointer)) return;
    HoldPointUnderPointer(anchor);
    pickedValid = 0;
    dragTurned = 0;
    workingCopies[0] = pickedElement->Copy();
    // The snapshot is taken now as well, so that a release before any pointer
    // move adds the element where it was instead of a stale copy.
    workingCopies[1] = pickedElement->Copy();
    if (mode != kModeCopy) ClearOrDeleteByRef(picked, 1);
    moveActive = 1;
    return;
  }
  if (!paste) {
    movingBounds = GetSelectionBounds(kGroupPreviewLimit);
    rubberBand[0] = cursor.position;
    cursor.referencePoint = cursor.position;
  } else {
    movingBounds = gClipboard.bounds;
    rubberBand[0] = gClipboard.referencePoint;
    cursor.referencePoint = gClipboard.referencePoint;
  }
  pickedValid = 0;
  moveActive = 1;
  moveAngle = 0.0;
  moveMirrored = 0;
  moveOtherSide = 0;
  moveGroup = 1;
  movePaste = paste != 0 ? 1 : 0;
}

int BoardDocument::UpdateMove(int key, int mode) {
  if (!moveActive) return 0;
  CursorSettings& cursor = gSettings.cursor;
  SnapSettings& snap = gSettings.snap;

  SnapHit hit;
  int preferred = 0;
  const int skipSelected = (moveGroup == 1 || mode == kModeCopy) ? 1 : 0;
  if (FindSnapPointChecked(CurrentLayer(), cursor.position, snap.distance, hit, preferred,
                           skipSelected)) {
    cursor.position = hit.position;
    snap.snapped = 1;
    snap.snapTarget = hit.label;
  } else {
    snap.snapped = 0;
    snap.snapTarget.clear();
  }

  Point offset{cursor.position.x - rubberBand[0].x, cursor.position.y - rubberBand[0].y};
  if (cursor.axisLock) {
    if (std::fabs(offset.x) - std::fabs(offset.y) < -kTolerance) {
      offset.x = 0.0;
      cursor.position.x = cursor.referencePoint.x;
    } else {
      offset.y = 0.0;
      cursor.position.y = cursor.referencePoint.y;
    }
  }

  ComposeOutputCanvas();

  if (moveGroup == 1) {
    if (key == kKeySpace || key == kKeyY) {
      if (key == kKeyY) moveMirrored ^= 1;
      moveAngle += key == kKeySpace ? gSettings.elementDefaults.rotationAngle : 180.0;
      if (moveAngle - 360.0 > kTolerance) moveAngle -= 360.0;
    } else if (key == kKeyX) {
      moveMirrored ^= 1;
    } else if (key == kKeyOtherSide) {
      moveOtherSide ^= 1;
    }
    if (std::fabs(movingBounds.size.x) <= kTolerance) {
      if (movePaste)
        DrawClipboardPreview(offset, moveAngle, moveMirrored, moveOtherSide);
      else
        DrawTransformedSelection(offset, moveAngle, moveMirrored, moveOtherSide);
    } else {
      DrawMoveOutline(movingBounds, offset, moveAngle, moveMirrored);
    }
  } else {
    const ElementRef picked = PickedReference(pickedElement);
    if (picked.kind == ElementKind::kComponent) {
      if (movingComponent) {
        const Point part = movingComponent->GetPartPoint(picked.id);
        std::unique_ptr<Element> trial = movingComponent->Copy();
        auto& moved = static_cast<Component&>(*trial);
        moved.MovePart(Point{cursor.position.x + gComponentGrabOffset.x - part.x,
                             cursor.position.y + gComponentGrabOffset.y - part.y},
                       key, picked.id);
        // The part stops where the board file could still keep the component.
        if (BoardFileHolds(moved)) {
          trial.release();
          movingComponent.reset(&moved);
        }
        movingComponent->DrawParts(0, 0, kDrawTargetOutput, 0, 1, picked.id);
      }
    } else if (workingCopies[0]) {
      const Point step{cursor.position.x - rubberBand[1].x, cursor.position.y - rubberBand[1].y};
      // The element stops where the board file could still keep it.
      std::unique_ptr<Element> moved = workingCopies[0]->Copy();
      moved->MoveAndApplyKey(step, key);
      if (BoardFileHolds(*moved)) {
        workingCopies[0] = std::move(moved);
        rubberBand[1] = cursor.position;
        if (key == kKeySpace && TurnsOrMirrors(gSettings.elementDefaults.rotationAngle, 0)) dragTurned = 1;
      }
      DrawArgs args;
      args.outline = 1;
      args.alpha = 255;
      workingCopies[0]->Draw(kDrawTargetOutput, args);
      workingCopies[1] = workingCopies[0]->Copy();
    }
  }

  DrawCursor(ViewPointToScreen(cursor.position));
  return 1;
}

void BoardDocument::FinishMove(int commit, int mode, int paste) {
  if (!moveActive) return;
  moveActive = 0;
  ReleaseHeldPoint();
  const ElementRef picked = moveGroup == 1 ? ElementRef{} : PickedReference(pickedElement);
  if (commit) {
    if (mode == kModeShift) mode = kModeCopy;
    if (moveGroup == 1) {
      const Point& cursor = gSettings.cursor.position;
      const Point offset{cursor.x - rubberBand[0].x, cursor.y - rubberBand[0].y};
      // Nothing goes where the board file could not keep it: the whole group
      // stays, and the person is told why.
      const bool stays = paste ? PasteStaysInBoardFile(offset, moveAngle, moveMirrored, moveOtherSide)
                               : SelectionStaysInBoardFile(offset, moveAngle, moveMirrored, moveOtherSide);
      if (!stays)
        ShowMessage(std::string(paste ? "粘贴的图元将" : "移动后的图元将") + kBeyondBoardFileText +
                        (paste ? "，没有粘贴。" : "，没有移动。"),
                    "提示", kMbOk | kMbIconInformation);
      else if (paste)
        PasteClipboard(offset, moveAngle, moveMirrored, moveOtherSide);
      else
        TransformSelection(offset, moveAngle, moveMirrored, moveOtherSide, mode == kModeCopy ? 1 : 0);
      // The group is what the person handles now; a pick held unshown (its
      // element perhaps cut since) must not show again below.
      pickedElement = std::make_unique<Element>();
      RepaintView(0, PixelRect{});
      moveGroup = 0;
    } else if (picked.kind == ElementKind::kComponent) {
      // A component is always moved, never copied: it reloads itself whole
      // from the moved working copy and keeps its id.
      if (movingComponent) {
        ElementRef whole = picked;
        whole.id = kPartWholeComponent;
        RestoreComponentPartFromBytes(whole, movingComponent->ToBytes());
        // Reloaded, it drew itself over everything: its parts go back into
        // the order of their layers.
        ForgetPanSteps();
        RedrawElementsInScreenRects({movingComponent->RepaintRectWithTexts()});
      }
    } else if (workingCopies[1]) {
      if (mode == kModeCopy) {
        UnclearByRef(picked);
        if (pickedElement) {
          pickedElement->Draw(kDrawTargetElement, DrawArgs{});
          RedrawElementsInScreenRects({pickedElement->GetRepaintRect()});
        }
        if (workingCopies[1]->GetKind() == ElementKind::kPad) workingCopies[1]->AdvanceName(1);
      }
      // The moved copy takes the source's place with a fresh id; in a move the
      // source stays cleared.
      AddElement(*workingCopies[1]);
      // A pour turned on the way runs its hatch askew, and one sent to the
      // other side lies among copper it never kept clear of: it is hatched
      // anew where it landed, among the copper it keeps clear of, and picked so.
      const int layer = workingCopies[1]->GetLayer();
      const bool sentOver = pickedElement && pickedElement->GetLayer() != layer;
      if ((dragTurned != 0 || sentOver) && layer >= 1 && layer <= kLayerCount) {
        Element& placed = *layers[static_cast<std::size_t>(layer - 1)].elements.back();
        RehatchTurnedPours({&placed});
        workingCopies[1] = placed.Copy();
      }
      // Added, it drew itself over everything: it goes back into the order
      // of the layers.
      ForgetPanSteps();
      RedrawElementsInScreenRects({workingCopies[1]->GetRepaintRect()});
      pickedElement = workingCopies[1]->Copy();
    }
  } else if (moveGroup != 1) {
    UnclearByRef(picked);
    // Shown again where it was, under the layers drawn after its own.
    if (pickedElement) {
      pickedElement->Draw(kDrawTargetElement, DrawArgs{});
      RedrawElementsInScreenRects({pickedElement->GetRepaintRect()});
    }
  }
  if (gMovePointerToBoardPoint == MovePointerForComponent)
    gMovePointerToBoardPoint = gPointerHookBeforeMove;
  // Picked again before the picture is composed: the marks show at once, as
  // any later repaint draws them. A paste given up shows no pick of an
  // element gone meanwhile (cut while its pick was held unshown).
  pickedValid = 1;
  if (paste) ForgetPickOfDeletedElement();
  PresentCanvases();
  moveGroup = 0;
}

}  // namespace drelk
