// A whole Protel PCB 2.80 file imported by path into an empty board; files
// beginning "|RECORD" go on to the PCB ASCII reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/board_document.h"
#include "core/net_table.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  const std::string path = fuzz::WriteWorkFile("import.pcb", fuzz::AsText(data, size));
  gNetTable.Clear();
  BoardDocument board;
  board.ImportProtel28(path);
  (void)board.GetContentBounds();
  return 0;
}
