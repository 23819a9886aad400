#pragma once
// The tool behind "绘元件": copies of the footprint chosen in the open
// footprint library, each added to the board at its click with the next
// designator of the series. The designator or the comment can be grabbed
// instead of the whole component to put it in place before the next click.

#include <memory>
#include <string>

#include "core/point.h"
#include "elements/composite/component.h"
#include "interaction/drawing_tool.h"

namespace drelk {

class ComponentTool final : public DrawingTool {
 public:
  ComponentTool();
  ComponentTool(const ComponentTool&) = default;
  std::unique_ptr<DrawingTool> Copy() const override { return std::make_unique<ComponentTool>(*this); }

  // 0 when already active or when the library has no chosen footprint.
  int Start(const std::string& commandName) override;
  std::string GetPrompt() const override { return prompt_; }
  std::string StartRefusal() const override { return refusal_; }
  // The modifier flags are not read.
  void OnMouseMove(int) override { MoveGrabbedPart(0); }
  void OnClick() override;
  void OnKey(int key, int modifiers) override;
  // Keeps the preview's properties as the defaults of the next run.
  int Close() override;

  // component -> designator -> comment -> component, skipping a text that is
  // hidden (or, for the comment, empty).
  void CycleGrabPoint();

  bool IsActive() const { return active_ != 0; }
  int GetGrabPart() const { return grabPart_; }
  const Point& CurrentPoint() const { return currentPoint_; }
  const Component& GetPreview() const { return preview_; }

 private:
  // The mouse-move step; a key is applied to the grabbed part as it moves.
  void MoveGrabbedPart(int key);
  // The grabbed part's point becomes the cursor point.
  void TakeGrabPoint();
  // A click places the preview: it is there and the board file keeps it.
  bool PlaceableHere() const;

  int active_ = 0;
  Point currentPoint_;
  Component preview_;
  Point grabAnchor_;
  std::string prompt_;
  std::string refusal_;
  int grabPart_;
};

}  // namespace drelk
