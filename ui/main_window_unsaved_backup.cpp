#include <algorithm>
#include <filesystem>

#include "files/board_backup.h"
#include "platform/modal_questions.h"
#include "ui/main_window.h"

namespace drelk {

namespace {

constexpr const char* kUnsavedBackupQuestion =
    "这块电路板的自动备份比电路板文件新，内容也不同，其中可能有上次没有保存的修改（例如程序意外退出）：\r\n";
constexpr const char* kUnsavedBackupChoices =
    "\r\n\r\n是否打开这个备份？\r\n"
    "选“是”打开备份中的电路板，电路板文件暂不改变，保存时才写入；\r\n"
    "选“否”打开电路板文件，备份保留不动，之后的自动备份不会覆盖它，写入前它将改名为：\r\n";

}  // namespace

bool MainWindow::OfferUnsavedBackup(const std::string& path, const std::string& backup) {
  if (!BackupHoldsUnsavedWork(path, backup)) return false;
  // Once asked, it is not asked again in this run: the answer stands.
  const auto held = std::find_if(backupsToKeep_.begin(), backupsToKeep_.end(),
                                 [&backup](const auto& entry) { return entry.first == backup; });
  if (held != backupsToKeep_.end()) return false;
  const std::string kept = KeptBackupPath(backup);
  askingAboutBackup_ = true;
  const int answer = ShowMessage(kUnsavedBackupQuestion + backup + kUnsavedBackupChoices + kept, "重要提示!!!",
                                 kMbYesNo | kMbIconQuestion);
  askingAboutBackup_ = false;
  if (answer == kIdYes) return true;
  backupsToKeep_.emplace_back(backup, kept);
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
