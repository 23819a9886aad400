#pragma once
// The tool behind "绘焊盘": free pads one click at a time, named along a
// series (1, 2, 3 ...), all of the default pad record of the settings.

#include <memory>
#include <string>

#include "elements/primitive/pad.h"
#include "interaction/placing_tool.h"

namespace drelk {

class PadTool final : public PlacingTool {
 public:
  PadTool() = default;
  PadTool(const PadTool&) = default;
  std::unique_ptr<DrawingTool> Copy() const override { return std::make_unique<PadTool>(*this); }

  void OnKey(int key, int modifiers) override;
  // The default pad's name := the next name of its series.
  void AdvancePadNumber();

  const Pad& GetPreview() const { return preview_; }

 protected:
  Element& Preview() override { return preview_; }
  std::string PromptText() const override;
  void RebuildPreview() override;
  int PlacedOutline() const override;
  void BeforeKeep() override { AdvancePadNumber(); }

 private:
  Pad preview_;
};

}  // namespace drelk
