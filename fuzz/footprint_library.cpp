// A footprint library file read as the side tab, the placing tool and the
// preview read it, then a footprint deleted and the library saved. The input
// is an int16 count of header and directory bytes, those bytes (the rest of
// the directory stays zero), then the bodies, which start at byte 96,032 as
// every writer puts them, so short inputs still reach the bodies.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/footprint_library_format.h"
#include "exchange/library/footprint_library.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  const std::string_view input = fuzz::AsText(data, size);
  if (input.size() < 2) return 0;
  const std::size_t head = std::min<std::size_t>(static_cast<std::uint8_t>(input[0]) |
                                                     (static_cast<std::uint8_t>(input[1]) << 8),
                                                 input.size() - 2);
  std::string file(input.substr(2, head));
  if (file.size() < kFootprintBodiesStart) file.resize(kFootprintBodiesStart, '\0');
  file.append(input.substr(2 + head));

  FootprintLibrary library;
  if (!library.Open(fuzz::WriteWorkFile("library/fuzz.DKlib", file))) return 0;
  std::vector<FootprintEntry> entries;
  library.GetEntries(entries);
  for (const FootprintEntry& entry : entries) {
    library.SetCurrentEntry(entry.position);
    (void)library.GetCurrentName();
    (void)library.GetFootprintBytes(entry.name);
    library.ShowCurrentFootprint();
  }
  if (!entries.empty()) library.DeleteFootprint(entries.front().name);
  library.Save();
  return 0;
}
