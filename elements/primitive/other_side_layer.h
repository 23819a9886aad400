#pragma once

namespace drelk {

// The layer of the other board side: top and bottom copper (1, 16), overlay
// (17, 18) and solder mask (21, 22) swap; every other layer stays.
int OtherSideLayer(int layer);

}  // namespace drelk
