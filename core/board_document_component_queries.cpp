#include <memory>
#include <optional>
#include <vector>

#include <algorithm>
#include <string>

#include "core/board_document.h"
#include "core/board_file_holds.h"
#include "core/element_kind.h"
#include "core/repaint_pipeline.h"
#include "core/zoom_to_box.h"
#include "platform/modal_questions.h"

namespace drelk {

namespace {

Component* FindLiveComponent(const std::vector<std::unique_ptr<Component>>& components,
                             std::int32_t id) {
  for (const auto& component : components)
    if (component->GetId() == id && component->IsLive()) return component.get();
  return nullptr;
}

}  // namespace

void BoardDocument::ListComponentIds(std::vector<std::int32_t>& ids) const {
  for (const auto& component : components)
    if (component->IsLive()) ids.push_back(component->GetId());
}

std::string BoardDocument::GetComponentLabelById(std::int32_t id) const {
  const Component* component = FindLiveComponent(components, id);
  return component ? component->GetDisplayName() : std::string();
}

void BoardDocument::ZoomToComponent(std::int32_t id) {
  const Component* component = FindLiveComponent(components, id);
  if (!component) return;
  ZoomToBox(component->GetBoundsGrown());
  RepaintView(0, PixelRect{});
}

void BoardDocument::EditComponentById(std::int32_t id) {
  Component* component = FindLiveComponent(components, id);
  if (!component) return;
  // Chosen by its row in the component table: the component's own dialog,
  // whatever pad the board cursor happens to lie over and whether or not its
  // parts are locked.
  const std::string before = component->ToBytes();
  component->EditWholeComponent();
  if (component->ToBytes() != before) modified = 1;
  DrawObjectsInRegion(1, component->GetRepaintRect(), std::nullopt);
}

void BoardDocument::RestoreComponentPartFromBytes(const ElementRef& ref, std::string_view bytes) {
  for (const auto& component : components) {
    if (component->GetId() != ref.componentId) continue;
    component->RestorePartFromBytes(ref, bytes);
    modified = 1;
    return;
  }
}

int BoardDocument::CountElementsOfKind(const std::string& kind) const {
  int count = 0;
  for (const BoardLayer& layer : layers)
    for (const auto& element : layer.elements)
      if (element->IsLive() && element->GetKind() == kind) ++count;
  return count;
}

int BoardDocument::CountSelected(int withComponents) const {
  int count = 0;
  for (const BoardLayer& layer : layers)
    for (const auto& element : layer.elements)
      if (element->IsLive() && element->IsSelected()) ++count;
  if (withComponents)
    for (const auto& component : components)
      if (component->IsLive() && component->IsSelected()) ++count;
  return count;
}

void BoardDocument::ExplodeSelectedStrings() {
  ElementList primitives;
  int keptWhole = 0;
  for (BoardLayer& layer : layers) {
    // AddElement may append to this very list; the strings found are the
    // ones listed before the explode began.
    const std::size_t count = layer.elements.size();
    for (std::size_t i = 0; i < count; ++i) {
      Element& text = *layer.elements[i];
      if (!text.IsLive() || text.GetKind() != ElementKind::kText || !text.IsSelected()) continue;
      primitives.clear();
      text.CopyPrimitives(primitives);
      // A string without stroke primitives (a TrueType one) would vanish
      // without a trace; it stays as it is.
      if (primitives.empty()) continue;
      // Strokes of a string reaching past what the board file keeps (a huge
      // height) could never be saved: it stays a string, which the file keeps.
      if (!std::all_of(primitives.begin(), primitives.end(),
                       [](const std::unique_ptr<Element>& stroke) { return BoardFileHolds(*stroke); })) {
        ++keptWhole;
        continue;
      }
      for (auto& primitive : primitives) AddElement(*primitive);
      text.MarkCleared();
    }
  }
  // A picked string taken apart is no longer on the board to be picked.
  ForgetPickOfDeletedElement();
  if (keptWhole > 0)
    ShowMessage(std::string("打散后的图元将") + kBeyondBoardFileText + "，" + std::to_string(keptWhole) +
                    " 个字符没有打散。",
                "提示", kMbOk | kMbIconInformation);
}

void BoardDocument::ExplodeSelectedComponents() {
  ElementList primitives;
  for (const auto& component : components) {
    if (!component->IsLive() || !component->IsSelected()) continue;
    primitives.clear();
    component->CopyPrimitives(primitives);
    for (auto& primitive : primitives) AddElement(*primitive);
    component->MarkCleared();
  }
  ForgetPickOfDeletedElement();
}

}  // namespace drelk
