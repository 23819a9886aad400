#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interaction/command_controller.h"
#include "interaction/drawing_tool.h"

namespace drelk::testing_support {

// A drawing tool that writes every call it receives into a shared log:
// "Start 绘线段", "Move 4", "Click", "Key 32 2", "Close", "Prompt".
class RecordingTool final : public DrawingTool {
 public:
  RecordingTool(std::string label, std::vector<std::string>& log) : label_(std::move(label)), log_(&log) {}

  std::unique_ptr<DrawingTool> Copy() const override { return std::make_unique<RecordingTool>(*this); }
  int Start(const std::string& commandName) override {
    Log("Start " + commandName);
    return startResult;
  }
  std::string GetPrompt() const override {
    Log("Prompt");
    return label_ + " prompt " + std::to_string(++prompts_);
  }
  void OnMouseMove(int keyFlags) override { Log("Move " + std::to_string(keyFlags)); }
  void OnClick() override { Log("Click"); }
  void OnKey(int key, int modifiers) override { Log("Key " + std::to_string(key) + " " + std::to_string(modifiers)); }
  int Close() override {
    Log("Close");
    // Steps back while levels are left, then closes.
    if (levels > 0) {
      --levels;
      return 0;
    }
    return 1;
  }

  int startResult = 1;
  int levels = 0;  // Close calls answered with 0 before the one that closes

 private:
  void Log(const std::string& entry) const { log_->push_back(label_ + ": " + entry); }
  std::string label_;
  std::vector<std::string>* log_;
  mutable int prompts_ = 0;
};

// Fills every slot of the controller with a recording tool named after its
// slot number ("T0".."T9") and returns the tools by slot.
inline std::vector<RecordingTool*> InstallRecordingTools(CommandController& controller,
                                                         std::vector<std::string>& log) {
  std::vector<RecordingTool*> tools;
  for (int n = 0; n < kDrawingToolCount; ++n) {
    auto tool = std::make_unique<RecordingTool>("T" + std::to_string(n), log);
    tools.push_back(tool.get());
    controller.SetTool(static_cast<DrawingToolSlot>(n), std::move(tool));
  }
  return tools;
}

}  // namespace drelk::testing_support
