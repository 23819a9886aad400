#pragma once

#include <string>

#include "core/board_document.h"
#include "exchange/import_skips.h"

namespace drelk {

// Reads the Protel 2.80 file at path into the board, or hands a PCB ASCII
// record file to its reader; any other file is left alone. Says what it
// could not take.
ImportSkips ImportProtelFile(BoardDocument& board, const std::string& path);

}  // namespace drelk
