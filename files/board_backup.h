#pragma once

#include <string>

#include "core/board_document.h"

namespace drelk {

inline constexpr int kAutoBackupIntervalMs = 600000;
inline constexpr const char* kAutoBackupSuffix = "_的备份";
inline constexpr const char* kAutoBackupStatusText = "正在为您保存为DRelk格式文件，请耐心等待。。。";

// folder + "/" + boardEntry + "_的备份".
std::string AutoBackupPath(const std::string& folder, const std::string& boardEntry);

// Writes the board as a board file at AutoBackupPath when it changed since it
// was opened or last saved (the modified flag); the flag stays as it is, so
// closing still asks and the board file still gets the changes. A failed
// write keeps the previous backup, and so does a board whose file was not
// read whole (BoardFileReadIncomplete). false when nothing was written.
bool WriteAutoBackup(BoardDocument& board, const std::string& folder, const std::string& boardEntry);

}  // namespace drelk
