#include "files/board_backup.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "files/backup_origin.h"
#include "files/board_file_read_state.h"
#include "files/board_file_save.h"
#include "platform/open_files.h"
#include "platform/replace_file.h"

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
  // A board that is less than its file must not replace a good backup: one
  // there that grew from anything but the file as this board was read from
  // it goes aside under its kept name (named at every opening of the
  // project), and the work done since is backed up all the same, or a crash
  // would lose it. One grown from the file as it is holds this board's own
  // work, written by an earlier timer: it is written over.
  std::error_code error;
  if (BoardFileReadIncomplete(board) && std::filesystem::exists(path, error)) {
    std::string backup;
    const std::optional<SavedBoardState> grewFrom = ReadWholeFile(path, backup) ? BackupOrigin(backup) : std::nullopt;
    const std::optional<SavedBoardState> boardFrom = BoardFileState(board, folder + "/" + boardEntry);
    if (!grewFrom || !boardFrom || *grewFrom != *boardFrom) {
      std::filesystem::rename(path, KeptBackupPath(path), error);
      if (error) return AutoBackupResult::kKept;
    }
  }
  return SaveBoardFile(board, path, BoardFileWrite::kAutoBackup) ? AutoBackupResult::kWritten : AutoBackupResult::kFailed;
}

BackupOffer WhatTheBackupOffers(const std::string& boardPath, const std::string& backupPath) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::string backup;
  if (!fs::is_regular_file(backupPath, error) || !ReadWholeFile(backupPath, backup) || backup.empty())
    return BackupOffer::kNothing;
  // A board file gone or unreadable leaves the backup as the only copy.
  std::string board;
  if (!ReadWholeFile(boardPath, board)) return BackupOffer::kUnsavedWork;
  // An empty board file is a new project's, or is said as emptied.
  if (!board.empty() && !IsWholeBoardFile(board) && IsWholeBoardFile(backup)) return BackupOffer::kWholeBesideDamaged;
  if (const std::optional<SavedBoardState> origin = BackupOrigin(backup)) {
    if (*origin != SavedStateOf(board)) return BackupOffer::kNothing;
    return WithoutBackupOrigin(backup) != board ? BackupOffer::kUnsavedWork : BackupOffer::kNothing;
  }
  const fs::file_time_type backupTime = fs::last_write_time(backupPath, error);
  if (error) return BackupOffer::kNothing;
  const fs::file_time_type boardTime = fs::last_write_time(boardPath, error);
  if (error || backupTime <= boardTime) return BackupOffer::kNothing;
  return backup != board ? BackupOffer::kUnsavedWork : BackupOffer::kNothing;
}

bool TakeInKilledBackupWrite(const std::string& backupPath) {
  namespace fs = std::filesystem;
  const std::string target = WriteTargetOf(backupPath);
  // Another instance writing now owns its temporary; only those of no
  // running process are looked at.
  std::string newest;
  fs::file_time_type newestTime;
  std::error_code error;
  for (const std::string& stale : StaleFilesBeside(target, false)) {
    std::string bytes;
    if (!ReadWholeFile(stale, bytes) || bytes.empty() || !IsWholeBoardFile(bytes)) continue;
    const fs::file_time_type time = fs::last_write_time(stale, error);
    if (error) continue;
    if (newest.empty() || time > newestTime) {
      newest = stale;
      newestTime = time;
    }
  }
  const bool taken = !newest.empty() && ReplaceFile(newest, target);
  std::string backup;
  if (ReadWholeFile(target, backup) && IsWholeBoardFile(backup)) RemoveStaleFilesBeside(target, false);
  return taken;
}

bool TakeInKilledBoardSave(const std::string& boardPath, const std::string& backupPath) {
  namespace fs = std::filesystem;
  const std::string target = WriteTargetOf(boardPath);
  std::string board;
  const bool boardRead = ReadWholeFile(target, board);
  // A running program's temporaries, this one's too, are no killed save's.
  std::string newest;
  std::string newestBytes;
  fs::file_time_type newestTime;
  std::error_code error;
  for (const std::string& stale : StaleFilesBeside(target, false)) {
    std::string bytes;
    if (!ReadWholeFile(stale, bytes) || bytes.empty() || !IsWholeBoardFile(bytes) || (boardRead && bytes == board))
      continue;
    const fs::file_time_type time = fs::last_write_time(stale, error);
    if (error) continue;
    if (newest.empty() || time > newestTime) {
      newest = stale;
      newestBytes = std::move(bytes);
      newestTime = time;
    }
  }
  bool taken = false;
  if (!newest.empty()) {
    // A backup holding work the file lacks stays whole beside the save's.
    bool backupClear = true;
    if (WhatTheBackupOffers(boardPath, backupPath) != BackupOffer::kNothing) {
      fs::rename(backupPath, KeptBackupPath(backupPath), error);
      backupClear = !error;
    }
    // The save was to replace the file as it is now: that is what it grew from.
    taken = backupClear && ReplaceFileContent(backupPath, WithBackupOrigin(newestBytes, SavedStateOf(board)));
  }
  if (newest.empty() || taken) RemoveStaleFilesBeside(target, false);
  return taken;
}

std::string KeptBackupPath(const std::string& backupPath) {
  std::error_code error;
  std::string kept = backupPath + "（未打开）";
  for (int n = 2; std::filesystem::exists(kept, error) || std::filesystem::is_symlink(kept, error); ++n)
    kept = backupPath + "（未打开" + std::to_string(n) + "）";
  return kept;
}

std::vector<std::string> KeptBackupsOf(const std::string& folder, const std::string& boardEntry) {
  namespace fs = std::filesystem;
  const std::string prefix = boardEntry + kAutoBackupSuffix + "（未打开";
  std::vector<std::string> kept;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.ends_with("）") && entry.is_regular_file(error))
      kept.push_back(folder + "/" + name);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::string WaitingBackupsNotice(const std::string& folder, const std::vector<std::string>& boardEntries,
                                 const std::string& shownEntry) {
  std::string kept;
  std::string waiting;
  for (const std::string& entry : boardEntries) {
    for (const std::string& path : KeptBackupsOf(folder, entry)) kept += "\r\n" + path;
    const std::string backup = AutoBackupPath(folder, entry);
    if (entry != shownEntry && WhatTheBackupOffers(folder + "/" + entry, backup) != BackupOffer::kNothing)
      waiting += "\r\n" + backup;
  }
  std::string text;
  if (!waiting.empty())
    text += "以下自动备份中有电路板文件没有的内容，打开它的电路板时会询问是否打开备份：" + waiting;
  if (!kept.empty()) {
    if (!text.empty()) text += "\r\n\r\n";
    text += "以下是没有打开、改名保留的自动备份，其中可能有没有保存的修改；程序不会覆盖或删除它们，不再需要时请自行删除："
            + kept;
  }
  return text;
}

}  // namespace drelk
