#include "files/board_file_save.h"

#include "core/board_file_holds.h"
#include "platform/open_files.h"
#include "platform/write_failure_reason.h"

namespace drelk {

bool SaveBoardFile(BoardDocument& board, const std::string& path, BoardFileWrite kind) {
  if (!WriteFileBeside(path, [&board](int file) { return board.WriteBoardFile(file); })) return false;
  if (kind == BoardFileWrite::kSave) board.modified = 0;
  return true;
}

std::string BoardSaveFailedText(const BoardDocument& board, const std::string& path) {
  if (!BoardFileKeepsEverything(board))
    return std::string("有图元") + kBeyondBoardFileText + "，文件没有保存，原文件没有改变：" + path;
  return WithWriteFailureReason("文件保存失败，原文件没有改变：" + path);
}

}  // namespace drelk
