#pragma once
// The size keys' rule shared by vias and pads, as one table: 'D' and 'A'
// widen and thin the land, 'W' and 'S' the hole. The hole never grows past
// the land, a land never thins into its hole, and a key that thins never makes
// anything larger.

namespace drelk::test {

struct LandHoleKeyCase {
  int key;  // the tools' letter
  double land, hole;
  double wantLand, wantHole;
};

// Step 10 mil.
inline constexpr LandHoleKeyCase kLandHoleKeyCases[] = {
    {'D', 40, 20, 50, 20},
    {'A', 40, 20, 30, 20},
    {'A', 25, 20, 20, 20},  // the land shrinks to its hole, not below
    {'A', 40, 40, 40, 40},
    {'A', 40, 80, 40, 80},  // a land inside an oversized hole is not grown to it
    {'A', 5, 0, 0.1, 0},    // a land without a hole stops at the smallest size
    {'W', 40, 20, 40, 30},
    {'W', 40, 35, 40, 40},  // the hole grows to its land, not past
    {'W', 40, 80, 40, 40},  // an oversized hole from an old file comes back to it
    {'S', 40, 20, 40, 10},
    {'S', 40, 5, 40, 0},    // a hole thins down to none
    {'S', 40, 0, 40, 0},    // none stays none
};

}  // namespace drelk::test
