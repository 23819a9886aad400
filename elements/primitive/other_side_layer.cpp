/*
 * Swaps a layer number for its partner, so applying it twice returns the original.
 */
#include "elements/primitive/other_side_layer.h"

namespace drelk {

int OtherSideLayer(int layer) {
  switch (layer) {
    case 1: return 16;
    case 16: return 1;
    case 17: return 18;
    case 18: return 17;
    case 21: return 22;
    case 22: return 21;
    default: return layer;
  }
}

}  // namespace drelk
