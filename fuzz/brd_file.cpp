// A BRD test-point text imported into an empty board, taken as the File
// menu's command takes it: the bytes up to the first zero byte, as GBK.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/board_document.h"
#include "core/net_table.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  std::string bytes(fuzz::AsText(data, size));
  bytes.resize(std::min(bytes.size(), bytes.find('\0')));
  // The import adds to the table, as into a board that has nets of its own.
  gNetTable.Clear();
  BoardDocument board;
  board.ImportBrdFile(GbkToUtf8(bytes));
  (void)board.GetContentBounds();
  return 0;
}
