#pragma once

#include <string>
#include <vector>

#include "core/board_document.h"

namespace drelk {

inline constexpr int kAutoBackupIntervalMs = 600000;
inline constexpr const char* kAutoBackupSuffix = "_的备份";
inline constexpr const char* kAutoBackupStatusText = "正在为您保存为DRelk格式文件，请耐心等待。。。";
inline constexpr const char* kAutoBackupFailedStatusText = "自动备份失败，原来的备份文件没有改变：";
// The same, where no backup was there before.
inline constexpr const char* kFirstAutoBackupFailedStatusText = "自动备份失败，还没有备份文件：";

// folder + "/" + boardEntry + "_的备份".
std::string AutoBackupPath(const std::string& folder, const std::string& boardEntry);

enum class AutoBackupResult {
  kWritten,
  kNothingToWrite,  // no board, or nothing changed since it was read or saved
  kKept,            // the board is less than its file, the backup there could not be set aside: it stays
  kFailed,          // the write failed: the previous backup stays
};

// Writes the board as a board file at AutoBackupPath when it changed since it
// was opened or last saved (the modified flag); the flag stays as it is, so
// closing still asks and the board file still gets the changes. A failed
// write keeps the previous backup; a board whose file was not read whole
// (BoardFileReadIncomplete) moves a backup it did not grow from to its kept
// name (KeptBackupPath) before writing its own.
AutoBackupResult WriteAutoBackup(BoardDocument& board, const std::string& folder, const std::string& boardEntry);

// What the backup beside a board file holds that the file does not.
enum class BackupOffer {
  kNothing,
  // Work the board file lacks: the backup grew from the file as it is now
  // and differs from it (a program killed after the backup and before the
  // save), whatever the files' times say; or the file is gone.
  kUnsavedWork,
  // The board file cannot be read whole (cut, stretched, of no known
  // version) and the backup is a whole board file.
  kWholeBesideDamaged,
};
// A backup that grew from another saved state of the board is one the file
// holds or supersedes (saved since); a backup that names no state (written
// before backups named one) holds unsaved work when it is newer than the
// file and differs from it.
BackupOffer WhatTheBackupOffers(const std::string& boardPath, const std::string& backupPath);
// A backup write killed after the last byte and before its rename left the
// newest backup under its temporary name: the newest such whole file takes
// the backup's name. The other temporaries the backup's writes left go once
// the backup is whole. true when a temporary became the backup.
bool TakeInKilledBackupWrite(const std::string& backupPath);
// At an opening: a save of the board killed after its temporary was whole
// and before its rename left work the board file lacks under the temporary's
// name. The newest such temporary becomes the backup, naming the file as it
// is as what it grew from, so that it is offered as a backup is; a backup
// there that holds work of its own is kept first under KeptBackupPath. The
// other temporaries a killed save left go, and so does one the file already
// holds or one cut short; a temporary not taken in stays. true when one was.
bool TakeInKilledBoardSave(const std::string& boardPath, const std::string& backupPath);
// A name beside the backup that no file has: where a backup the person chose
// not to open is kept, out of the way of the next backup.
std::string KeptBackupPath(const std::string& backupPath);
// The kept backups of the board entry in folder (KeptBackupPath's names), by
// name.
std::vector<std::string> KeptBackupsOf(const std::string& folder, const std::string& boardEntry);
// What opening a project names: the kept backups of its boards, and the
// backups of boards other than the one shown that hold what their board file
// does not (each is asked about when its board opens). "" when none.
std::string WaitingBackupsNotice(const std::string& folder, const std::vector<std::string>& boardEntries,
                                 const std::string& shownEntry);

}  // namespace drelk
