#pragma once

#include <string>

#include "core/board_document.h"
#include "exchange/import_skips.h"

namespace drelk {

// Reads a BRD test-point text into the board (added; the file's nets join
// the table) and says what it could not take.
ImportSkips ImportBrdText(BoardDocument& board, const std::string& text);

}  // namespace drelk
