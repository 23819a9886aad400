#pragma once

#include "core/board_document.h"

// Whether a board's file was read whole. A board read from a file that held
// more than could be read (a header of no known version, a file cut short or
// damaged) is less than its file: that file is never replaced without asking
// and never backed up over a backup. Opening a board file sets the state
// afresh; a board never opened from a file counts as read whole.
namespace drelk {

bool BoardFileReadIncomplete(const BoardDocument& board);
void SetBoardFileReadIncomplete(const BoardDocument& board, bool incomplete);

}  // namespace drelk
