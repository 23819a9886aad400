#pragma once
// The tool behind "列阵焊盘": a rectangular grid of pads of the default pad
// record in two clicks. The first click fixes the first corner, the cursor
// spans the grid at the column and row pitch, the second click keeps every
// pad, each named by its cell.

#include <memory>
#include <string>

#include "elements/primitive/pad.h"
#include "interaction/placing_tool.h"

namespace drelk {

class PadArrayTool final : public PlacingTool {
 public:
  // A grid above this many cells is neither built nor placed.
  static constexpr double kMaximumCells = 10000.0;

  PadArrayTool() = default;
  PadArrayTool(const PadArrayTool& other);
  std::unique_ptr<DrawingTool> Copy() const override { return std::make_unique<PadArrayTool>(*this); }

  void OnMouseMove(int keyFlags) override;
  void OnClick() override;
  void OnKey(int key, int modifiers) override;

  // Rebuilds the base pad and the grid's pads and draws them.
  void BuildArrayPreview();
  // The name of the cell at row r, column c (both from 1).
  static std::string PadNumberForCell(int row, int column, int direction, int singleLine);
  // A, B ... Y (without I O Q S X), then AA ... DY; "" outside 1..100.
  static std::string LetterCode(int index);

  int GetPhase() const { return phase_; }
  double GetRowPitch() const { return rowPitch_; }
  double GetColumnPitch() const { return columnPitch_; }
  const ElementList& GetArrayPreview() const { return arrayPreview_; }
  const Pad& GetPreview() const { return preview_; }

 protected:
  Element& Preview() override { return preview_; }
  std::string PromptText() const override;
  void RebuildPreview() override;
  int PlacedOutline() const override;
  void AfterClose() override { phase_ = 0; }

 private:
  // Column and row steps from the first corner to the cursor; a pitch of 0
  // leaves that axis with one column or row.
  double ColumnSteps() const;
  double RowSteps() const;
  void ApplyPitchKey(int key);

  Pad preview_;
  ElementList arrayPreview_;
  int phase_ = 0;
  Point firstCorner_;
  double rowPitch_ = 20.0;
  double columnPitch_ = 20.0;
  // Set when the last build refused a grid above kMaximumCells.
  bool tooManyCells_ = false;

  friend void InitPadArrayTool(PadArrayTool& tool);
};

// Run on the controller's tool right after it is built: both pitches 20 mil.
void InitPadArrayTool(PadArrayTool& tool);

}  // namespace drelk
