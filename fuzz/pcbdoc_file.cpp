// A whole PCB ASCII record file imported into an empty board.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/board_document.h"
#include "core/net_table.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  gNetTable.Clear();
  BoardDocument board;
  board.ImportProtelPcbDoc(std::string(fuzz::AsText(data, size)));
  (void)board.GetContentBounds();
  return 0;
}
