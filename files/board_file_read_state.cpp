#include "files/board_file_read_state.h"

#include <set>

namespace drelk {

namespace {

// Kept beside the boards rather than in them: only the file commands ask.
std::set<const BoardDocument*>& IncompleteBoards() {
  static std::set<const BoardDocument*> boards;
  return boards;
}

}  // namespace

bool BoardFileReadIncomplete(const BoardDocument& board) { return IncompleteBoards().contains(&board); }

void SetBoardFileReadIncomplete(const BoardDocument& board, bool incomplete) {
  if (incomplete)
    IncompleteBoards().insert(&board);
  else
    IncompleteBoards().erase(&board);
}

}  // namespace drelk
