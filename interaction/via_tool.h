#pragma once
// The tool behind "绘过孔": vias of the default via record, one per click.

#include <memory>
#include <string>

#include "elements/primitive/via.h"
#include "interaction/placing_tool.h"

namespace drelk {

class ViaTool final : public PlacingTool {
 public:
  ViaTool() = default;
  ViaTool(const ViaTool&) = default;
  std::unique_ptr<DrawingTool> Copy() const override { return std::make_unique<ViaTool>(*this); }

  void OnKey(int key, int modifiers) override;

  const Via& GetPreview() const { return preview_; }

 protected:
  Element& Preview() override { return preview_; }
  std::string PromptText() const override;
  void RebuildPreview() override;
  int PlacedOutline() const override;

 private:
  Via preview_;
};

}  // namespace drelk
