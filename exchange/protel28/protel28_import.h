#pragma once

#include <string>

#include "core/board_document.h"
#include "exchange/import_skips.h"

namespace drelk {

// Reads the Protel 2.80 file at path into the board, or hands a PCB ASCII
// record file to its reader; any other file, and one that cannot be read,
// adds nothing and is refused. Says what it could not take.
ImportSkips ImportProtelFile(BoardDocument& board, const std::string& path);

inline constexpr const char* kImportUnknownFile =
    "这个文件不是导入PCB能读取的格式（Protel 2.80 或 PCB ASCII 文件），没有导入任何内容：";
inline constexpr const char* kImportUnreadableFile = "文件无法读取，没有导入任何内容：";
// A pour record is stepped over; the tracks written after it come in alone.
inline constexpr const char* kPourReadAsTracks = "铺铜（Protel 2.80 格式中的铺铜，它的边框和填充线已作为单独的走线导入）";

}  // namespace drelk
