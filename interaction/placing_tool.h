#pragma once
// The frame shared by the tools that keep what they place until the command
// closes (pads, texts, vias, pad arrays): a preview built from the default
// record follows the cursor, each click keeps a copy of it, and Close hands
// the kept elements to the board in click order.

#include <cstdint>
#include <memory>
#include <string>

#include "core/element.h"
#include "core/point.h"
#include "interaction/drawing_tool.h"

namespace drelk {

class PlacingTool : public DrawingTool {
 public:
  // 1 started; 0 when already active (nothing changes).
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt_; }
  // The net chosen in the Tab dialog stays: the board is the same.
  int Resume(const std::string& commandName) override;
  void OnMouseMove(int keyFlags) override;
  void OnClick() override;
  // Every kept element goes to the board; never refuses.
  int Close() override;

  bool IsActive() const { return active_ != 0; }
  const Point& CurrentPoint() const { return currentPoint_; }
  const ElementList& Placed() const { return placed_; }

 protected:
  PlacingTool() = default;
  PlacingTool(const PlacingTool& other);
  PlacingTool& operator=(const PlacingTool&) = delete;

  virtual Element& Preview() = 0;
  // The status-bar text built from the default record.
  virtual std::string PromptText() const = 0;
  // Clears the preview and sets it up from the default record at currentPoint_.
  virtual void RebuildPreview() = 0;
  // The display setting's outline flag of the kind placed.
  virtual int PlacedOutline() const = 0;
  // The tool's own step before a click keeps the preview.
  virtual void BeforeKeep() {}
  virtual void AfterClose() {}

  // The kept elements on the output canvas over the composed board.
  void DrawPlaced() const;
  // The preview takes the net chosen in the tool's Tab dialog, so that what
  // is placed carries it.
  void GiveChosenNet(Element& preview) const;
  // Moves currentPoint_ onto the nearest hot point of a kept element, unless
  // the board's snap already caught the cursor.
  void SnapToHotPoint();

  int active_ = 0;
  Point currentPoint_;
  ElementList placed_;
  std::string prompt_;
  // The net chosen in the Tab dialog of this command; 0 for none.
  std::int32_t chosenNet_ = 0;
};

// An angle as the prompts show it: rounded to four decimals, all four written.
std::string FormatPromptAngle(double degrees);

}  // namespace drelk
