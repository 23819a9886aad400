#include "files/board_backup.h"

#include <filesystem>
#include <fstream>

#include "files/board_file_read_state.h"
#include "files/board_file_save.h"

namespace drelk {

std::string AutoBackupPath(const std::string& folder, const std::string& boardEntry) {
  return folder + "/" + boardEntry + kAutoBackupSuffix;
}

AutoBackupResult WriteAutoBackup(BoardDocument& board, const std::string& folder, const std::string& boardEntry) {
  if (boardEntry.empty()) return AutoBackupResult::kNothingToWrite;
  // An unchanged board is already in its file; writing it again could only
  // replace a good backup with whatever the file now holds.
  if (board.modified == 0) return AutoBackupResult::kNothingToWrite;
  const std::string path = AutoBackupPath(folder, boardEntry);
  // A board that is less than its file must not replace a good backup.
  std::error_code error;
  if (BoardFileReadIncomplete(board) && std::filesystem::exists(path, error)) return AutoBackupResult::kKept;
  return SaveBoardFile(board, path, BoardFileWrite::kBackup) ? AutoBackupResult::kWritten : AutoBackupResult::kFailed;
}

namespace {

bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  if (!first || !second) return false;
  constexpr std::size_t kChunk = 1 << 16;
  std::string one(kChunk, '\0');
  std::string two(kChunk, '\0');
  while (true) {
    first.read(one.data(), kChunk);
    second.read(two.data(), kChunk);
    if (first.gcount() != second.gcount()) return false;
    if (first.gcount() == 0) return true;
    if (one.compare(0, static_cast<std::size_t>(first.gcount()), two, 0, static_cast<std::size_t>(first.gcount())) != 0)
      return false;
  }
}

}  // namespace

bool BackupHoldsUnsavedWork(const std::string& boardPath, const std::string& backupPath) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(backupPath, error) || fs::file_size(backupPath, error) == 0 || error) return false;
  const fs::file_time_type backupTime = fs::last_write_time(backupPath, error);
  if (error) return false;
  // A board file gone or unreadable leaves the backup as the only copy.
  const fs::file_time_type boardTime = fs::last_write_time(boardPath, error);
  if (error) return true;
  if (backupTime <= boardTime) return false;
  if (fs::file_size(boardPath, error) != fs::file_size(backupPath, error) || error) return true;
  return !SameBytes(boardPath, backupPath);
}

std::string KeptBackupPath(const std::string& backupPath) {
  std::error_code error;
  std::string kept = backupPath + "（未打开）";
  for (int n = 2; std::filesystem::exists(kept, error) || std::filesystem::is_symlink(kept, error); ++n)
    kept = backupPath + "（未打开" + std::to_string(n) + "）";
  return kept;
}

}  // namespace drelk
