// Board files of versions 1.0, 2.0 and 3.0 opened as the program opens them,
// then the board written again as a version 3.0 file.
#include <cstddef>
#include <cstdint>

#include "core/board_document.h"
#include "core/net_table.h"
#include "files/board_file_save.h"
#include "fuzz/support/fuzz_support.h"
#include "platform/open_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace drelk;
  const std::string path = fuzz::WriteWorkFile("board.drelk", fuzz::AsText(data, size));
  gBoard.ClearBoard();
  gNetTable.Clear();
  const int file = OpenFileNumber(path);
  if (file == 0) return 0;
  gBoard.OpenBoardFile(file, 0);
  CloseFileNumber(file);
  SaveBoardFile(gBoard, fuzz::WorkFolder() + "/written.drelk", BoardFileWrite::kBackup);
  return 0;
}
