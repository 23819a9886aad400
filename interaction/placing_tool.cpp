/*
 * Runs the common cycle of tools that place one element per click and hold the results until the
 * command closes. A mouse move takes the cursor position, snaps it, repaints the output canvas and
 * rebuilds the preview; a click copies that preview into the kept list; closing passes the list to
 * the board. Derived tools supply the preview, the prompt and the display flag through virtual
 * methods. The prompt is cached, so it has to be rebuilt whenever the defaults it shows change.
 */
#include "interaction/placing_tool.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/board_document.h"
#include "core/element_kind.h"
#include "core/repaint_pipeline.h"
#include "core/settings_record.h"
#include "core/view_transform.h"

namespace drelk {

// Kept elements are copied one by one, so that the two tools do not share them. The preview
// belongs to the derived class and is copied there.
PlacingTool::PlacingTool(const PlacingTool& other)
    : DrawingTool(other),
      active_(other.active_),
      currentPoint_(other.currentPoint_),
      prompt_(other.prompt_),
      chosenNet_(other.chosenNet_) {
  placed_.reserve(other.placed_.size());
  for (const auto& element : other.placed_) placed_.push_back(element->Copy());
}

int PlacingTool::Start(const std::string&) {
  if (active_ != 0) return 0;
  active_ = 1;
  // A net chosen belongs to the board it was chosen on: each command starts
  // with none.
  chosenNet_ = 0;
  prompt_ = PromptText();
  return 1;
}

int PlacingTool::Resume(const std::string& commandName) {
  // Start resets the net, so it is saved first. If Start refuses, it returns before that reset and
  // the net is still in place.
  const std::int32_t net = chosenNet_;
  const int started = Start(commandName);
  if (started != 0) chosenNet_ = net;
  return started;
}

void PlacingTool::OnMouseMove(int) {
  currentPoint_ = gSettings.cursor.position;
  if (active_ == 0) return;
  // Snapping must come before the preview is rebuilt, because the preview is set up at
  // currentPoint_. The drawing order then puts the kept elements over the board, the preview over
  // them and the cursor on top.
  SnapToHotPoint();
  ComposeOutputCanvas();
  DrawPlaced();
  RebuildPreview();
  DrawArgs outline;
  outline.outline = 1;
  Preview().Draw(kDrawTargetOutput, outline);
  DrawCursor(ViewPointToScreen(currentPoint_));
  prompt_ = PromptText();
}

void PlacingTool::OnClick() {
  if (active_ == 0) return;
  // A preview that could not be set up (its layer cannot be switched on) is
  // not kept, and the name series does not advance for it.
  if (Preview().GetFlags() != 0) {
    // The tool's own step runs before the copy, so whatever it changes in the preview is part of
    // the kept element.
    BeforeKeep();
    placed_.push_back(Preview().Copy());
  }
  OnMouseMove(0);
}

int PlacingTool::Close() {
  std::vector<Element*> elements;
  // These pointers refer to elements owned by placed_, which is therefore cleared only after the
  // insertion has returned.
  for (auto& element : placed_) elements.push_back(element.get());
  gBoard.UnlockInsert();
  gBoard.InsertElements(elements);
  gBoard.LockInsert();
  prompt_.clear();
  placed_.clear();
  active_ = 0;
  AfterClose();
  PresentCanvases();
  return 1;
}

void PlacingTool::DrawPlaced() const {
  DrawArgs args;
  args.outline = PlacedOutline();
  for (const auto& element : placed_) element->Draw(kDrawTargetOutput, args);
}

void PlacingTool::GiveChosenNet(Element& preview) const {
  if (chosenNet_ != 0) preview.SetNetById(chosenNet_);
}

// Collects a hit from each kept element that offers one, then takes the nearest. With no hit the
// snap flag and target are cleared, so an old target name does not linger.
void PlacingTool::SnapToHotPoint() {
  SnapSettings& snap = gSettings.snap;
  if (snap.snapped == 1) return;
  std::vector<SnapHit> hits;
  for (const auto& element : placed_) {
    SnapHit hit;
    if (element->SnapPoint(currentPoint_, snap.distance, hit)) hits.push_back(hit);
  }
  SnapHit chosen;
  if (!hits.empty() && PickNearestPoint(currentPoint_, hits, {}, chosen)) {
    currentPoint_ = chosen.position;
    snap.snapped = 1;
    snap.snapTarget = chosen.label;
    return;
  }
  snap.snapped = 0;
  snap.snapTarget.clear();
}

std::string FormatPromptAngle(double degrees) {
  // Rounding first turns a tiny negative into negative zero: -0.00003 becomes -0.3, then -0, which
  // the next line replaces with plain zero. 45.00006 gives 45.0001.
  double rounded = std::round(degrees * 10000.0) / 10000.0;
  if (rounded == 0.0) rounded = 0.0;  // no "-0.0000"
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", rounded);
  return text;
}

}  // namespace drelk
