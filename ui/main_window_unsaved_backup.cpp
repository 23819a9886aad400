#include <algorithm>
#include <filesystem>

#include "files/board_backup.h"
#include "platform/modal_questions.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

constexpr const char* kUnsavedBackupQuestion =
    "这块电路板的自动备份中有电路板文件没有的内容，可能是上次没有保存的修改（例如程序意外退出）：\r\n";
constexpr const char* kDamagedBoardBackupQuestion = "电路板文件没有完整读出，它旁边的自动备份是完整的：\r\n";
constexpr const char* kUnsavedBackupChoices =
    "\r\n\r\n是否打开这个备份？\r\n"
    "选“是”打开备份中的电路板，电路板文件暂不改变，保存时才写入；\r\n"
    "选“否”打开电路板文件，备份改名为下面的名字保留，之后的自动备份不会覆盖它，程序也不会删除它：\r\n";

}  // namespace

bool MainWindow::OfferUnsavedBackup(const std::string& path, const std::string& backup) {
  // A backup write killed before its rename left the newest work beside it.
  TakeInKilledBackupWrite(backup);
  const BackupOffer offer = WhatTheBackupOffers(path, backup);
  if (offer == BackupOffer::kNothing) return false;
  // Once asked, it is not asked again in this run: the answer stands.
  const auto held = std::find_if(backupsToKeep_.begin(), backupsToKeep_.end(),
                                 [&backup](const auto& entry) { return entry.first == backup; });
  if (held != backupsToKeep_.end()) return false;
  const std::string kept = KeptBackupPath(backup);
  const std::string question = offer == BackupOffer::kWholeBesideDamaged ? kDamagedBoardBackupQuestion
                                                                         : kUnsavedBackupQuestion;
  askingAboutBackup_ = true;
  // Enter keeps to the board file: what the backup holds stays in a file
  // either way, while a backup read and saved could replace newer work.
  const int answer = ShowMessage(question + backup + kUnsavedBackupChoices + kept, "重要提示!!!",
                                 kMbYesNo | kMbIconQuestion | kMbDefButton2);
  askingAboutBackup_ = false;
  if (answer == kIdYes) return true;
  // Moved now, not at the next backup: a save or a close first would leave
  // it looking like any old backup to the next run, which writes over it.
  std::error_code error;
  std::filesystem::rename(backup, kept, error);
  if (error) backupsToKeep_.emplace_back(backup, kept);
  return false;
}

bool MainWindow::MoveUnansweredBackupAside(const std::string& backup) {
  const auto held = std::find_if(backupsToKeep_.begin(), backupsToKeep_.end(),
                                 [&backup](const auto& entry) { return entry.first == backup; });
  if (held == backupsToKeep_.end()) return true;
  std::error_code error;
  if (!std::filesystem::exists(backup, error)) {
    backupsToKeep_.erase(held);
    return true;
  }
  // The name said may have been taken since: the next free one is used.
  std::string kept = held->second;
  if (std::filesystem::exists(kept, error) || std::filesystem::is_symlink(kept, error)) kept = KeptBackupPath(backup);
  std::filesystem::rename(backup, kept, error);
  if (error) return false;
  backupsToKeep_.erase(held);
  return true;
}

}  // namespace drelk
