#pragma once
// The tool behind the four commands that work on elements already on the
// board: "插入元素" (copies between two elements), "元素偏移" (copies to one
// side), "倒圆角" (with "倒圆角动态", the radius taken from the second pick)
// and "倒斜角" (two picks, nothing built). It never changes a board element in
// place: results are added as new elements, and a fillet hides the two board
// tracks it replaces.

#include <memory>
#include <string>

#include "core/element.h"
#include "core/point.h"
#include "interaction/drawing_tool.h"

namespace drelk {

// More copies than this in one insert or offset are refused with a message.
inline constexpr int kMaxEditOperationCopies = 10000;

class EditOperationTool final : public DrawingTool {
 public:
  EditOperationTool() = default;
  EditOperationTool(const EditOperationTool& other);
  EditOperationTool& operator=(const EditOperationTool&) = delete;

  std::unique_ptr<DrawingTool> Copy() const override;
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt; }
  void OnMouseMove(int keyFlags = 0) override;
  void OnClick() override;
  void OnKey(int key, int modifiers = 0) override;
  int Close() override;
  std::vector<ElementRef> ElementsHiddenForPreview() const override;

  // Hands the results to the board and forgets the picks (the board keeps
  // their selection).
  void ClearPickedElements();
  // The tool has no hot points of its own; the controller snaps the cursor.
  void SnapToHotPoint() {}
  void ApplyInsertElement();
  void ApplyElementOffset();
  // 1 built, 0 refused (edit_operation_fillets.cpp).
  int ApplyFillet();
  // What a chamfer should build is open: its two picks change nothing.
  void ApplyChamfer() {}
  // The radius built; 0 when refused or already built. A build with a radius
  // of 0 (a sharp corner) sets dynamicBuilt all the same.
  double ApplyDynamicFillet();

  int active = 0;
  Point currentPoint;
  ElementList picked;   // copies of the picked board elements, in pick order
  ElementList results;  // made by an operation, not yet on the board
  int stage = 0;        // 0 no pick, 1 first pick taken, 2 dynamic fillet built
  Point firstPoint;
  Point secondPoint;
  std::string prompt;
  std::string operation;
  int dynamicBuilt = 0;
  double dynamicRadius = 0.0;

 private:
  // Whether this click may take the candidate (picks of the same kind, no pours for an insert...).
  bool AcceptPick(const ElementRef& candidate) const;
  void TakePick(const ElementRef& candidate);
  void TakeFirstPick();
  void FinishSecondStep();
  void ConfirmDynamicFillet();
  // A refused dynamic build gives the second track back, so another one can be picked.
  void DropSecondPick();
  void UndoDynamicFillet();
  void DrawCursorAtCurrentPoint() const;
};

// Run on the controller's tool right after it is built: no pick taken and no
// dynamic fillet radius yet.
void InitEditOperationTool(EditOperationTool& tool);

// The operation names, as the controller hands them to Start.
inline constexpr const char* kInsertElementsCommand = "插入元素";
inline constexpr const char* kOffsetElementCommand = "元素偏移";
inline constexpr const char* kFilletCommand = "倒圆角";
inline constexpr const char* kDynamicFilletOperation = "倒圆角动态";
inline constexpr const char* kChamferCommand = "倒斜角";

}  // namespace drelk
