#pragma once
// The tool behind "绘字符": free texts of the default text record, one per
// click, always on the current layer.

#include <memory>
#include <string>

#include "elements/composite/text.h"
#include "interaction/placing_tool.h"

namespace drelk {

class TextTool final : public PlacingTool {
 public:
  TextTool() = default;
  TextTool(const TextTool&) = default;
  std::unique_ptr<DrawingTool> Copy() const override { return std::make_unique<TextTool>(*this); }

  void OnKey(int key, int modifiers) override;

  const Text& GetPreview() const { return preview_; }

 protected:
  Element& Preview() override { return preview_; }
  std::string PromptText() const override;
  void RebuildPreview() override;
  int PlacedOutline() const override;

 private:
  Text preview_;
};

}  // namespace drelk
