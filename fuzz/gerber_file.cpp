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
  importer.ImportText(std::string(fuzz::AsText(data, size)), 1);
  return 0;
}
