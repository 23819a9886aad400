#pragma once

#include <string>

#include "core/board_document.h"
#include "exchange/import_skips.h"

namespace drelk {

// Reads a PCB ASCII record file's text into the board (added, nothing
// cleared) and says what it could not take.
ImportSkips ImportPcbDocText(BoardDocument& board, const std::string& text);

}  // namespace drelk
