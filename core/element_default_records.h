#pragma once

#include <cstdint>
#include <string>

#include "core/point.h"

// The element records that the settings hold as defaults for new elements.
// Only the fields the settings and the start-up touch are here; the element
// classes add theirs when they are built and take these records over.
namespace drelk {

// One layer's shape of a pad: sizes in mil and the shape code
// ("1" round, "2" rectangle, "3" octagon, "4" rounded rectangle).
struct PadLayerShape {
  double xSize = 0.0;
  double ySize = 0.0;
  std::string shapeCode;
};

struct PadRecord {
  PadLayerShape top;
  PadLayerShape mid;
  PadLayerShape bottom;
  double holeSize = 0.0;
  double rotation = 0.0;
  std::int32_t layer = 0;  // 34 = multi-layer
  std::string name;
};

struct ViaRecord {
  double diameter = 0.0;
  double holeSize = 0.0;
  std::int32_t startLayer = 0;
  std::int32_t endLayer = 0;
  Point centre;
};

struct TextRecord {
  std::int32_t fontKind = 0;
  std::string text;
  double strokeWidth = 0.0;
  double height = 0.0;
  std::int32_t layer = 0;
  Point position;
};

struct ComponentProperties {
  TextRecord designatorText;
  TextRecord commentText;
  std::int32_t designatorShown = 0;
  std::int32_t commentShown = 0;
  std::int32_t side = 0;  // 1 top, 16 bottom
};

struct PourProperties {
  double hatchSpacing = 0.0;
  double trackWidth = 0.0;
  std::int32_t fillMode = 0;
  std::int32_t removeDeadCopper = 0;
  std::int32_t avoidTracks = 0;
  std::int32_t scatter = 0;
};

}  // namespace drelk
