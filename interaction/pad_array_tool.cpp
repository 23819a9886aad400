/*
 * Spans a grid of copies of one base pad from a fixed first corner to the cursor. phase_ is 0
 * while the corner is being chosen and 1 while the grid is open. Each move or handled key on the
 * active tool recomposes the output, rebuilds the preview from the settings and draws it; the
 * second click copies the pads of the last build into placed_. The pitches carry over from one
 * grid to the next.
 */
#include "interaction/pad_array_tool.h"

#include <array>
#include <cmath>

#include "core/element_kind.h"
#include "core/key_codes.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"
#include "interaction/default_pad.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

constexpr double kTolerance = 1e-7;
constexpr const char* kSecondCornerPrompt = "请确定最后一个焊盘，并完成列阵焊盘绘制";

// Row letters as ball grids name them: no I, O, Q, S, X (nor Z).
constexpr std::array<char, 20> kGridLetters = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'J', 'K',
                                               'L', 'M', 'N', 'P', 'R', 'T', 'U', 'V', 'W', 'Y'};

// A drag of exactly k pitches counts k steps even when the pitch (a length
// typed in mm, taken from the cursor) is not exact in binary.
double Steps(double distance, double pitch) {
  if (pitch <= kTolerance) return 0.0;
  // For example 0.3 / 0.1 comes out just below 3 in binary, and the tolerance lifts it back to 3
  // steps. A drag of 59 at pitch 20 still gives 2.
  return std::floor(std::abs(distance) / pitch + kTolerance);
}

void ShrinkPitch(double& pitch, double step) {
  pitch -= step;
  // The pitch stops at 0: 20 less a step of 25 gives 0, not -5. A remainder within the tolerance
  // is left, and Steps treats it as 0 too.
  if (pitch < -kTolerance) pitch = 0.0;
}

}  // namespace

// The list owns its pads, so they are copied one by one. A field added to the class must be added
// here as well, or copies of the tool start with its default.
PadArrayTool::PadArrayTool(const PadArrayTool& other)
    : PlacingTool(other),
      preview_(other.preview_),
      phase_(other.phase_),
      firstCorner_(other.firstCorner_),
      rowPitch_(other.rowPitch_),
      columnPitch_(other.columnPitch_),
      tooManyCells_(other.tooManyCells_) {
  arrayPreview_.reserve(other.arrayPreview_.size());
  for (const auto& pad : other.arrayPreview_) arrayPreview_.push_back(pad->Copy());
}

std::string PadArrayTool::PromptText() const { return DefaultPadPromptText("列阵焊盘"); }

void PadArrayTool::RebuildPreview() {
  // In phase 1 the base pad stays on the first corner, because the cells are placed by their
  // offset from it.
  SetUpDefaultPad(preview_, phase_ == 1 ? firstCorner_ : currentPoint_);
  GiveChosenNet(preview_);
}

int PadArrayTool::PlacedOutline() const { return gSettings.display.padOutline; }

double PadArrayTool::ColumnSteps() const { return Steps(currentPoint_.x - firstCorner_.x, columnPitch_); }

double PadArrayTool::RowSteps() const { return Steps(currentPoint_.y - firstCorner_.y, rowPitch_); }

void PadArrayTool::OnMouseMove(int) {
  currentPoint_ = gSettings.cursor.position;
  if (active_ == 0) return;
  // Composing first wipes the previous preview; the cursor comes last so that it lies on top.
  ComposeOutputCanvas();
  DrawPlaced();
  BuildArrayPreview();
  DrawCursor(ViewPointToScreen(currentPoint_));
}

void PadArrayTool::BuildArrayPreview() {
  RebuildPreview();
  arrayPreview_.clear();
  tooManyCells_ = false;
  if (phase_ == 1) {
    const double dx = currentPoint_.x - firstCorner_.x;
    const double dy = currentPoint_.y - firstCorner_.y;
    const double nx = ColumnSteps();
    const double ny = RowSteps();
    // A small pitch over a long drag would otherwise build millions of pads.
    tooManyCells_ = (nx + 1.0) * (ny + 1.0) > kMaximumCells;
    // The product was tested in double, before the casts to int below. 100 columns by 100 rows are
    // still built, 101 by 100 are not.
    if (!tooManyCells_) {
      // The quadrant of the drag: 0 for x and y both growing, 1 for x falling, 2 for both falling,
      // 3 for y falling alone. It decides in PadNumberForCell whether columns or rows get the
      // letters.
      int direction = 0;
      if (dx < -kTolerance && dy >= -kTolerance) {
        direction = 1;
      } else if (dx < -kTolerance && dy < -kTolerance) {
        direction = 2;
      } else if (dx > kTolerance && dy < -kTolerance) {
        direction = 3;
      }
      const int columns = static_cast<int>(nx) + 1;
      const int rows = static_cast<int>(ny) + 1;
      const int singleLine = columns == 1 || rows == 1 ? 1 : 0;
      // No travel in x gives -1 too, which does not matter: the single column has offset 0.
      const double sx = dx > kTolerance ? 1.0 : -1.0;
      const double sy = dy > kTolerance ? 1.0 : -1.0;
      arrayPreview_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
      for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
          auto cell = std::make_unique<Pad>(preview_);
          // With pitch 20, a drag of -45 in x makes three columns, at 0, -20 and -40 from the
          // first corner.
          cell->MoveAndApplyKey({sx * columnPitch_ * (c - 1), sy * rowPitch_ * (r - 1)}, 0);
          cell->SetName(PadNumberForCell(r, c, direction, singleLine));
          arrayPreview_.push_back(std::move(cell));
        }
      }
    }
  }
  DrawArgs outline;
  outline.outline = 1;
  // The base pad stands in for a grid that was not built.
  if (phase_ == 0 || tooManyCells_) preview_.Draw(kDrawTargetOutput, outline);
  for (const auto& cell : arrayPreview_) cell->Draw(kDrawTargetOutput, outline);
}

std::string PadArrayTool::PadNumberForCell(int row, int column, int direction, int singleLine) {
  // In a single row the row is 1 and the column counts; in a single column the row counts, and its
  // first cell is 1 either way.
  if (singleLine == 1) return std::to_string(row == 1 ? column : row);
  // Row 3, column 2 is "B3" in directions 0 and 2, and "C2" in 1 and 3.
  if (direction == 0 || direction == 2) return LetterCode(column) + std::to_string(row);
  return LetterCode(row) + std::to_string(column);
}

std::string PadArrayTool::LetterCode(int index) {
  constexpr int kSingles = static_cast<int>(kGridLetters.size());
  if (index < 1 || index > 100) return {};
  if (index <= kSingles) return std::string(1, kGridLetters[index - 1]);
  // Index 21 gives pair 0, "AA"; 41 gives pair 20, "BA"; 100 gives pair 79, "DY". The first letter
  // gets no further than D, so plain counting from 'A' meets none of the left-out letters.
  const int pair = index - kSingles - 1;
  return {static_cast<char>('A' + pair / kSingles), kGridLetters[pair % kSingles]};
}

void PadArrayTool::OnClick() {
  if (active_ == 0) return;
  if (phase_ == 0) {
    firstCorner_ = currentPoint_;
    phase_ = 1;
    // The grid from the first corner shows at once: a second click with no
    // move between places the one pad there.
    OnMouseMove(0);
    prompt_ = kSecondCornerPrompt;
    return;
  }
  if (preview_.GetFlags() != 0) {
    if (tooManyCells_) {
      ShowMessage("数量过多（超过10000个），操作已取消。", "提示", kMbOk | kMbIconInformation);
    } else if (!arrayPreview_.empty()) {
      // Copied, not moved: the redraw below clears and rebuilds arrayPreview_.
      for (const auto& cell : arrayPreview_) placed_.push_back(cell->Copy());
    }
  }
  // Redraws while phase_ is still 1, so the finished grid stays in the picture until the next
  // move.
  OnMouseMove(0);
  phase_ = 0;
  prompt_ = PromptText();
}

void PadArrayTool::ApplyPitchKey(int key) {
  const double step = gSettings.elementDefaults.adjustStep;
  switch (key) {
    case 'D':
      columnPitch_ += step;
      break;
    case 'A':
      ShrinkPitch(columnPitch_, step);
      break;
    case 'W':
      rowPitch_ += step;
      break;
    case 'S':
      ShrinkPitch(rowPitch_, step);
      break;
    default:
      break;
  }
}

// Leaving the switch by break redraws with the new values; return skips that, for Enter because
// OnClick redraws itself and for unknown keys because nothing changed.
void PadArrayTool::OnKey(int key, int) {
  switch (key) {
    case 0:
      break;
    case kKeyEnter:
      OnClick();
      return;
    case kKeyTab:
      if (phase_ == 0) EditDefaultPad(currentPoint_, chosenNet_);
      break;
    case 'D':
    case 'A':
    case 'W':
    case 'S':
      if (phase_ == 1) {
        ApplyPitchKey(key);
      } else {
        ApplyDefaultPadKey(key);
      }
      break;
    case 'X':
      // The cursor's distance becomes the pitch: 50 away from the corner gives pitch 50, one step
      // and so two columns.
      columnPitch_ = std::abs(currentPoint_.x - firstCorner_.x);
      break;
    case 'Y':
      rowPitch_ = std::abs(currentPoint_.y - firstCorner_.y);
      break;
    default:
      if (!ApplyDefaultPadKey(key)) return;
      break;
  }
  OnMouseMove(0);
}

void InitPadArrayTool(PadArrayTool& tool) {
  tool.rowPitch_ = 20.0;
  tool.columnPitch_ = 20.0;
}

}  // namespace drelk
