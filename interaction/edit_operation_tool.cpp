/*
 * Turns clicks on board elements into new elements, moving through numbered stages. Start stores
 * the operation name, a first click copies a board element into picked, and a second click fixes
 * secondPoint and runs the operation. Fillets and inserts gather their output in results, which
 * ClearPickedElements hands to the board; an offset hands over its own copies directly. The
 * dynamic fillet alone has a further stage, in which its results are drawn as outlines until a
 * click confirms them or Close steps back.
 */
#include "interaction/edit_operation_tool.h"
#include "interaction/tool_preview.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/key_codes.h"
#include "core/length_text.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/tool_dialogs.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

const char* const kFilletFirstPrompt = "倒圆角:请选择一条线段做为倒圆角的第一条边。";
const char* const kFilletSecondPrompt = "倒圆角:请选择第二条线段做为倒圆角的第二边。";
const char* const kFilletAgainPrompt = "倒圆角:请选择第一条线段做为倒圆角的第一边。";
const char* const kChamferFirstPrompt = "倒斜角:请选择一条线段做为倒斜角的第一条边。";
const char* const kChamferSecondPrompt = "倒斜角:请选择二条线段做为倒斜角的第二边。";
const char* const kChamferAgainPrompt = "倒圆角:请选择第一条线段做为倒斜角的第一边。";
const char* const kInsertFirstPrompt = "插入元素:请选择一个图元做为插入图元的第一点。";
const char* const kInsertSecondPrompt = "插入元素:请选择二个图元做为插入图元的终点。";
const char* const kOffsetPrompt = "元素偏移:请选择一个要偏移的图元。";
const char* const kDynamicRadiusPrompt = "倒圆角动态:前当半径为";
const char* const kFixedRadiusPrompt = "倒圆角:前当半径为";

bool IsFilletOperation(const std::string& operation) {
  return operation == kFilletCommand || operation == kDynamicFilletOperation;
}

bool TakesTracksOnly(const std::string& operation) {
  return IsFilletOperation(operation) || operation == kChamferCommand;
}

}  // namespace

EditOperationTool::EditOperationTool(const EditOperationTool& other)
    : active(other.active),
      currentPoint(other.currentPoint),
      stage(other.stage),
      firstPoint(other.firstPoint),
      secondPoint(other.secondPoint),
      prompt(other.prompt),
      operation(other.operation),
      dynamicBuilt(other.dynamicBuilt),
      dynamicRadius(other.dynamicRadius) {
  for (const auto& element : other.picked) picked.push_back(element->Copy());
  for (const auto& element : other.results) results.push_back(element->Copy());
}

std::unique_ptr<DrawingTool> EditOperationTool::Copy() const {
  return std::make_unique<EditOperationTool>(*this);
}

// Returns 0 when the tool is already active or the name is unknown, else 1. The stage is not set
// here: it is 0 after InitEditOperationTool and again once Close has returned 1.
int EditOperationTool::Start(const std::string& commandName) {
  if (active == 1) return 0;
  active = 1;
  operation = commandName;
  picked.clear();
  results.clear();
  if (commandName == kFilletCommand) {
    prompt = kFilletFirstPrompt;
    ShowEditOperationDialog(kFilletCommand);
  } else if (commandName == kChamferCommand) {
    prompt = kChamferFirstPrompt;
  } else if (commandName == kInsertElementsCommand) {
    ShowEditOperationDialog(kInsertElementsCommand);
    prompt = kInsertFirstPrompt;
  } else if (commandName == kOffsetElementCommand) {
    ShowEditOperationDialog(kOffsetElementCommand);
    prompt = kOffsetPrompt;
  } else {
    active = 0;
    return 0;
  }
  // Cancel in the dialog keeps the previous parameters; the command goes on.
  return 1;
}

void EditOperationTool::DrawCursorAtCurrentPoint() const { DrawCursor(ViewPointToScreen(currentPoint)); }

void EditOperationTool::OnMouseMove(int) {
  currentPoint = gSettings.cursor.position;
  if (active == 0) return;
  SnapToHotPoint();
  // The composed picture comes first, then the outlines of a fillet not yet on the board, and the
  // cursor last so that it lies on top.
  ComposeOutputCanvas();
  if (stage == 2 && operation == kDynamicFilletOperation && dynamicBuilt == 1) {
    DrawArgs outline;
    outline.outline = 1;
    for (const auto& element : results) element->Draw(kDrawTargetOutput, outline);
  }
  DrawCursorAtCurrentPoint();
}

bool EditOperationTool::AcceptPick(const ElementRef& candidate) const {
  if (stage == 0) {
    if (TakesTracksOnly(operation)) return candidate.kind == ElementKind::kTrack;
    // Every copper pour gives the reference point (0, 0), so copies between
    // two pours would all land on the first one.
    if (operation == kInsertElementsCommand) return candidate.kind != ElementKind::kCopperPour;
    return true;
  }
  // A second pick needs the first one's kind and another id; for fillets and chamfers that also
  // means a track, since the first pick had to be one. At stage 2 two picks are held, so the
  // confirming click picks nothing.
  return picked.size() == 1 && candidate.kind == picked.front()->GetKind() &&
         candidate.id != picked.front()->GetId() && operation != kOffsetElementCommand;
}

void EditOperationTool::TakePick(const ElementRef& candidate) {
  gBoard.SelectByRef(candidate, 1, 1);
  picked.push_back(gBoard.CopyElementByRef(candidate));
}

void EditOperationTool::OnClick() {
  if (active == 0) return;
  const ElementRef candidate = gBoard.PickElementAt(currentPoint);
  if (candidate.kind != ElementKind::kComponent && candidate.id > 0) {
    // Leftover picks go before a new first pick. A candidate that is then refused leaves the list
    // empty, and the click ends at the check below.
    if (stage == 0) picked.clear();
    if (AcceptPick(candidate)) TakePick(candidate);
  }
  if (picked.empty()) return;
  // A click that took no element still gets here when something was picked earlier: an offset
  // needs it for the side and a dynamic fillet for the confirmation.
  switch (stage) {
    case 0:
      TakeFirstPick();
      break;
    case 1:
      FinishSecondStep();
      break;
    case 2:
      ConfirmDynamicFillet();
      break;
    default:
      break;
  }
}

void EditOperationTool::TakeFirstPick() {
  firstPoint = gSettings.cursor.position;
  const Element& first = *picked.front();
  if (IsFilletOperation(operation)) {
    // The click may lie beside the track's centre line, so it is moved onto it: on a track from
    // (0, 0) to (10, 0), a click at (4, 0.3) becomes (4, 0). The side tests of the fillet use this
    // point.
    firstPoint = first.geometry.PerpendicularFoot(firstPoint, first.GetPoint(1), first.GetPoint(2));
    stage = 1;
    prompt = kFilletSecondPrompt;
  } else if (operation == kChamferCommand) {
    stage = 1;
    prompt = kChamferSecondPrompt;
  } else if (operation == kInsertElementsCommand) {
    firstPoint = first.GetPoint(0);
    stage = 1;
    prompt = kInsertSecondPrompt;
  } else if (operation == kOffsetElementCommand) {
    stage = 1;
  }
}

// Runs the operation once its input is complete. Without a second pick no branch but the offset's
// applies, so the click is ignored and the stage stays 1.
void EditOperationTool::FinishSecondStep() {
  const bool twoTracks = picked.size() == 2 && picked[0]->GetKind() == ElementKind::kTrack &&
                         picked[1]->GetKind() == ElementKind::kTrack;
  const Point cursor = gSettings.cursor.position;
  if (operation == kFilletCommand && twoTracks) {
    const Element& second = *picked[1];
    secondPoint = second.geometry.PerpendicularFoot(cursor, second.GetPoint(1), second.GetPoint(2));
    ApplyFillet();
    ClearPickedElements();
    stage = 0;
    prompt = kFilletAgainPrompt;
  } else if (operation == kChamferCommand && twoTracks) {
    secondPoint = cursor;
    ApplyChamfer();
    stage = 0;
    prompt = kChamferAgainPrompt;
  } else if (operation == kInsertElementsCommand && picked.size() == 2) {
    secondPoint = picked[1]->GetPoint(0);
    stage = 0;
    ApplyInsertElement();
    ClearPickedElements();
    prompt = kInsertFirstPrompt;
  } else if (operation == kOffsetElementCommand) {
    secondPoint = cursor;
    ApplyElementOffset();
    ClearPickedElements();
    stage = 0;
  } else if (operation == kDynamicFilletOperation && twoTracks) {
    const Element& second = *picked[1];
    secondPoint = second.geometry.PerpendicularFoot(cursor, second.GetPoint(1), second.GetPoint(2));
    const double radius = ApplyDynamicFillet();
    // The flag decides, not the radius, because a sharp corner is a valid build with radius 0.
    if (dynamicBuilt == 0) {
      // Nothing was built: stay at the second pick and leave the radius alone.
      DropSecondPick();
      OnMouseMove();
      return;
    }
    stage = 2;
    prompt = kDynamicRadiusPrompt + FormatLengthText(radius);
    OnMouseMove();
  }
}

// Hands the built tracks and arc to the board and makes the built radius the stored fillet radius,
// which a fixed fillet uses next. The flag has to go back to 0, or ApplyDynamicFillet would return
// at once for the next pair.
void EditOperationTool::ConfirmDynamicFillet() {
  ClearPickedElements();
  gSettings.editOperations.filletRadius = dynamicRadius;
  stage = 0;
  dynamicBuilt = 0;
  OnMouseMove();
}

void EditOperationTool::DropSecondPick() {
  if (picked.size() < 2) return;
  gBoard.DeselectByRef(picked.back()->GetIdentity());
  picked.pop_back();
}

void EditOperationTool::ClearPickedElements() {
  OnMouseMove();
  std::vector<Element*> elements;
  // Borrowed pointers: results still owns the elements, so it may be cleared only after
  // HandToBoard has returned.
  for (const auto& element : results) elements.push_back(element.get());
  HandToBoard(elements);
  results.clear();
  picked.clear();
  PresentCanvases();
}

void EditOperationTool::ApplyInsertElement() {
  const int count = gSettings.editOperations.insertCount;
  if (count <= 0 || picked.size() != 2) return;
  if (count > kMaxEditOperationCopies) {
    ShowMessage("数量过多（超过10000个），操作已取消。", "提示", kMbOk | kMbIconInformation);
    return;
  }
  // The gap is split into count + 1 steps, so no copy lands on a picked element: 3 copies between
  // x = 0 and x = 40 give a step of 10 and lie at 10, 20 and 30.
  const Point step{(secondPoint.x - firstPoint.x) / (count + 1), (secondPoint.y - firstPoint.y) / (count + 1)};
  // The working copy carries the first pick's selection, so every copy is added selected.
  std::unique_ptr<Element> working = picked[0]->Copy();
  for (const auto& pick : picked) {
    gBoard.DeselectByRef(pick->GetIdentity());
    pick->SetSelected(0, 1);
  }
  const bool isPad = working->GetKind() == ElementKind::kPad;
  for (int i = 1; i <= count; ++i) {
    working->MoveAndApplyKey(step, 0);
    if (isPad) working->AdvanceName(gSettings.editOperations.insertIncrement);
    results.push_back(working->Copy());
  }
}

void EditOperationTool::ApplyElementOffset() {
  const int count = gSettings.editOperations.offsetCount;
  const double distance = gSettings.editOperations.offsetDistance;
  if (count <= 0 || distance <= 1e-7 || picked.empty()) return;
  if (count > kMaxEditOperationCopies) {
    ShowMessage("数量过多（超过10000个），操作已取消。", "提示", kMbOk | kMbIconInformation);
    return;
  }
  Element& original = *picked.front();
  std::unique_ptr<Element> working = original.Copy();
  // The side is taken once, from the original. Asked again for each copy it could flip: with a
  // click 5 away and a distance of 2, the third copy lies at 6, beyond the click, and the next
  // would turn back.
  const int side = working->SideOfPoint(secondPoint);
  // Refused whole when the last copies would lie beyond what the board file
  // keeps: none is placed.
  std::unique_ptr<Element> trial = original.Copy();
  for (int i = 1; i <= count; ++i) {
    if (trial->OffsetToSide(distance, side) != 0 && !BoardFileHolds(*trial)) {
      ShowMessage(std::string("偏移的图元将") + kBeyondBoardFileText + "，操作已取消。", "提示",
                  kMbOk | kMbIconInformation);
      return;
    }
  }
  std::vector<std::unique_ptr<Element>> copies;
  for (int i = 1; i <= count; ++i) {
    // A step that returns 0 gives no copy, so fewer than count may result; if there are none, the
    // original stays selected.
    if (working->OffsetToSide(distance, side) != 0) copies.push_back(working->Copy());
  }
  // Before the copies: the original deselected is drawn again, and drawn
  // after a copy it would lie over the copy where they overlap.
  if (!copies.empty()) {
    gBoard.DeselectByRef(original.GetIdentity());
    original.SetSelected(0, 1);
  }
  // These copies bypass results, so the ClearPickedElements call that follows in FinishSecondStep
  // has nothing to hand over and only drops the picks.
  std::vector<Element*> elements;
  for (const auto& copy : copies) elements.push_back(copy.get());
  HandToBoard(elements);
  PresentCanvases();
  DrawCursorAtCurrentPoint();
}

void EditOperationTool::OnKey(int key, int) {
  if (key == kKeySpace) {
    // Space changes only the operation and the prompt; the stage and picks stay, so a first track
    // already picked serves either kind of fillet.
    const std::string radius = FormatLengthText(gSettings.editOperations.filletRadius);
    if (operation == kFilletCommand) {
      operation = kDynamicFilletOperation;
      prompt = kDynamicRadiusPrompt + radius;
    } else if (operation == kDynamicFilletOperation) {
      operation = kFilletCommand;
      prompt = kFixedRadiusPrompt + radius;
    }
  } else if (key == kKeyTab) {
    if (operation == kInsertElementsCommand || operation == kOffsetElementCommand ||
        operation == kFilletCommand) {
      ShowEditOperationDialog(operation);
    }
  }
  OnMouseMove();
}

void EditOperationTool::UndoDynamicFillet() {
  // The rectangles are gathered while both picks are listed, since DropSecondPick removes one of
  // them. The drawing waits until the second track is deselected and results is empty.
  std::vector<PixelRect> restored;
  for (const auto& pick : picked) {
    gBoard.UnclearByRef(pick->GetIdentity());
    // The board's track: the picked copy may have been trimmed by the build.
    if (const Element* track = gBoard.FindElementByRef(pick->GetIdentity())) {
      restored.push_back(track->GetRepaintRect());
    }
  }
  DropSecondPick();
  results.clear();
  // The restored tracks are drawn in their rectangles as a repaint draws
  // them: an outline drawn over the element picture would stay there, and so
  // would the selection band of the second track once it is deselected.
  for (const PixelRect& rect : restored) DrawObjectsInRegion(1, rect, std::nullopt);
  PresentCanvases();
  dynamicBuilt = 0;
  DrawCursorAtCurrentPoint();
  stage = 1;
}

std::vector<ElementRef> EditOperationTool::ElementsHiddenForPreview() const {
  std::vector<ElementRef> hidden;
  // A built dynamic fillet hides both picked tracks until it is confirmed
  // or stepped back.
  if (active != 0 && stage == 2) {
    for (const auto& pick : picked) hidden.push_back(pick->GetIdentity());
  }
  return hidden;
}

// Steps back one stage per call and returns 1 only when the tool has ended: from a built dynamic
// fillet it takes three calls, 2 to 1, 1 to 0, then closed.
int EditOperationTool::Close() {
  if (stage == 2) {
    UndoDynamicFillet();
    return 0;
  }
  if (stage == 1) {
    stage = 0;
    OnMouseMove();
    return 0;
  }
  dynamicBuilt = 0;
  active = 0;
  PresentCanvases();
  return 1;
}

void InitEditOperationTool(EditOperationTool& tool) {
  tool.stage = 0;
  tool.dynamicBuilt = 0;
  tool.dynamicRadius = 0.0;
}

}  // namespace drelk
