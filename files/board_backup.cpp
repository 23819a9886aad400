#include "files/board_backup.h"

#include <filesystem>

#include "files/board_file_read_state.h"
#include "files/board_file_save.h"

namespace drelk {

std::string AutoBackupPath(const std::string& folder, const std::string& boardEntry) {
  return folder + "/" + boardEntry + kAutoBackupSuffix;
}

bool WriteAutoBackup(BoardDocument& board, const std::string& folder, const std::string& boardEntry) {
  if (boardEntry.empty()) return false;
  // An unchanged board is already in its file; writing it again could only
  // replace a good backup with whatever the file now holds.
  if (board.modified == 0) return false;
  const std::string path = AutoBackupPath(folder, boardEntry);
  // A board that is less than its file must not replace a good backup.
  std::error_code error;
  if (BoardFileReadIncomplete(board) && std::filesystem::exists(path, error)) return false;
  return SaveBoardFile(board, path, BoardFileWrite::kBackup);
}

}  // namespace drelk
