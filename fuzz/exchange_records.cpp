// The Protel PCB 2.80 and PCB ASCII records of the primitives and the nets:
// the first byte picks the reader, the rest is the record text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/net_table.h"
#include "elements/primitive/arc.h"
#include "elements/primitive/fill.h"
#include "elements/primitive/pad.h"
#include "elements/primitive/track.h"
#include "elements/primitive/via.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using namespace drelk;

// Success here is exactly 1; after any other result the primitive is not written.
template <typename Primitive>
void Protel28(const std::string& text) {
  Primitive primitive;
  if (primitive.FromProtel28Record(text) == 1) (void)primitive.ToBytes();
}

template <typename Primitive>
void PcbDoc(const std::string& text) {
  Primitive primitive;
  int componentIndex = 0;
  int polygonIndex = 0;
  int result = 0;
  // Tracks and arcs take a polygon index as well, in a different argument order; if constexpr
  // compiles only the call that the type has.
  if constexpr (std::is_same_v<Primitive, Track> || std::is_same_v<Primitive, Arc>) {
    result = primitive.FromPcbDocRecord(text, polygonIndex, 0, componentIndex, 0);
  } else {
    result = primitive.FromPcbDocRecord(text, componentIndex, 0);
  }
  // Zero counts as success here, unlike in Protel28, and only negative results skip the writing.
  if (result >= 0) (void)primitive.ToBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string text(fuzz::AsText(data + 1, size - 1));
  // A first byte of 17 gives 17 % 12 = 5, the PCB ASCII track reader; remainder 11 falls to
  // default.
  switch (data[0] % 12) {
    case 0: Protel28<Track>(text); break;
    case 1: Protel28<Arc>(text); break;
    case 2: Protel28<Via>(text); break;
    case 3: Protel28<Pad>(text); break;
    case 4: Protel28<Fill>(text); break;
    case 5: PcbDoc<Track>(text); break;
    case 6: PcbDoc<Arc>(text); break;
    case 7: PcbDoc<Via>(text); break;
    case 8: PcbDoc<Pad>(text); break;
    case 9: PcbDoc<Fill>(text); break;
    case 10:
      // The table is global and outlives this call, so nets of the previous input would otherwise
      // mix into this one. Both net cases write the nets in the other format than the one read.
      gNetTable.Clear();
      gNetTable.ImportProtel28Nets(text);
      (void)gNetTable.ToPcbDocRecords();
      break;
    default:
      gNetTable.Clear();
      gNetTable.AddFromPcbDocRecord(text);
      (void)gNetTable.ToProtel28Records();
      break;
  }
  return 0;
}
