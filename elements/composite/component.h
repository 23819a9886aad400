#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/element.h"
#include "elements/composite/text_record.h"

namespace drelk {

// The placement record of a component, handed to its properties dialog.
struct ComponentProperties {
  TextRecord designatorText;
  TextRecord commentText;
  Point origin;
  std::int32_t designatorShown = 0;
  std::int32_t commentShown = 0;
  double rotation = 0.0;  // degrees
  std::int32_t side = 0;  // 1 top, 16 bottom
};

// A footprint instance: children, designator and comment. So far it holds what
// the board document needs of it; the designator and comment are kept as their
// texts until the text element class takes them over.
class Component : public Element {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component& other);
  std::unique_ptr<Element> Copy() const override;

  // Empties the component (children, texts, origin) and makes it not live.
  void Clear();
  // Reads a binary component record, whole or without its five-byte head.
  // 1 loaded; 0 for an empty record or an unknown child record (reported).
  int FromBytes(std::string_view record);
  // The designator text; empty when the component is not live.
  std::string GetDesignator() const;
  void SetDesignator(const std::string& text);
  // Per layer: pass 0 the children other than pads and vias, pass 1 the pads
  // then the vias. With wholeComponent every live child is drawn.
  void DrawParts(int layer, int pass, int target, const DrawArgs& args, int wholeComponent = 0,
                 int movedPart = 0);
  // The children on the layer that meet one of the rectangles, on the scratch canvas.
  void DrawPartsOnLayer(const std::vector<Bounds>& rects, int layer);
  void DrawHighlight(int part);

  ComponentProperties properties;
  std::string patternName;
  std::string designator;
  std::string comment;
  ElementList children;
  std::int32_t partsLocked = 0;
  Bounds padBox;
};

// Run on every newly built component.
void InitComponent(Component& component);

}  // namespace drelk
