// A Gerber file read onto a layer as the folder import reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/board_document.h"
#include "exchange/gerber/gerber_importer.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  gBoard.ClearBoard();
  GerberImporter importer;
  // A few kilobytes may repeat a block into millions of objects, all of them
  // legitimate; a smaller share keeps each run within the fuzzer's time.
  importer.maxElementsPerFile = 20000;
  importer.ImportText(std::string(fuzz::AsText(data, size)), 1);
  return 0;
}
