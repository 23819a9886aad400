#include "files/board_file_save.h"

#include "platform/open_files.h"

namespace drelk {

namespace {

bool WriteInto(const BoardDocument& board, const std::string& path) {
  const int file = OpenFileNumber(path);
  if (file == 0) return false;
  const bool written = board.WriteBoardFile(file) && SyncFileToDisk(file);
  return CloseFileNumber(file) && written;
}

}  // namespace

bool SaveBoardFile(BoardDocument& board, const std::string& path, BoardFileWrite kind) {
  const std::string temporary = CreateFileBeside(path);
  if (temporary.empty()) return false;
  if (!WriteInto(board, temporary) || !ReplaceFile(temporary, path)) {
    RemoveFile(temporary);
    return false;
  }
  if (kind == BoardFileWrite::kSave) board.modified = 0;
  return true;
}

}  // namespace drelk
