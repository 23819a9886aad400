#include "files/board_file_save.h"

#include "platform/open_files.h"

namespace drelk {

bool SaveBoardFile(BoardDocument& board, const std::string& path, BoardFileWrite kind) {
  if (!WriteFileBeside(path, [&board](int file) { return board.WriteBoardFile(file); })) return false;
  if (kind == BoardFileWrite::kSave) board.modified = 0;
  return true;
}

}  // namespace drelk
