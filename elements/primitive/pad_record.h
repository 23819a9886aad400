#pragma once

#include <cstdint>
#include <string>

namespace drelk {

// The shape of a pad on one layer; shape is a PadShape code text
// ("1" round or oblong, "2" rectangle, "3" octagon, "4" rounded rectangle).
struct PadLayerShape {
  double xSize = 0.0;  // mil, before rotation
  double ySize = 0.0;  // mil, before rotation
  std::string shape;
};

// Every property of a pad but its position.
struct PadRecord {
  PadLayerShape top;     // layer 1 of a multi-layer pad
  PadLayerShape bottom;  // layer 16 of a multi-layer pad
  PadLayerShape mid;     // a single-layer pad; layer 34 of a multi-layer pad
  double holeSize = 0.0;  // mil, 0 = no hole
  std::int32_t holeShape = 0;
  double slotLength = 0.0;  // mil
  double rotation = 0.0;    // degrees, counter-clockwise
  std::int32_t layer = 0;   // 34 = multi-layer
  std::int32_t multiLayer = 0;
  std::string name;  // pin number, UTF-8
};

// Hole forms of PadRecord.holeShape.
enum PadHoleShape : int {
  kPadHoleRound = 0,
  kPadHoleSlot = 1,
  kPadHoleSquare = 2,
};

// The hole's extent along the pad's own y (it turns with the pad): a slot's
// or square hole's length, a round hole's size. Along x it is the hole size.
inline double PadHoleLength(const PadRecord& pad) {
  return pad.holeShape == kPadHoleRound ? pad.holeSize : pad.slotLength;
}

// The byte a pad's binary record holds behind its net when the pad's layers
// are set apart; a record without it is a pad not set apart.
inline constexpr int kPadSetApartMark = 1;

}  // namespace drelk
