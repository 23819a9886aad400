#include "files/board_backup.h"

#include "files/board_file_save.h"

namespace drelk {

std::string AutoBackupPath(const std::string& folder, const std::string& boardEntry) {
  return folder + "/" + boardEntry + kAutoBackupSuffix;
}

bool WriteAutoBackup(BoardDocument& board, const std::string& folder, const std::string& boardEntry) {
  if (boardEntry.empty()) return false;
  return SaveBoardFile(board, AutoBackupPath(folder, boardEntry), BoardFileWrite::kBackup);
}

}  // namespace drelk
