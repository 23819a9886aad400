#pragma once

#include <string>

#include "core/board_document.h"
#include "exchange/import_skips.h"

namespace drelk {

// What an import says of a pad whose file gave it a hole beyond a land.
inline constexpr const char* kPadHoleCutToLand = "超出焊盘的焊盘孔（已缩到焊盘以内：孔径不大于焊盘的宽，孔长不大于焊盘的高）";

// Reads a PCB ASCII record file's text into the board (added, nothing
// cleared) and says what it could not take.
ImportSkips ImportPcbDocText(BoardDocument& board, const std::string& text);

}  // namespace drelk
