#pragma once

#include <string>

#include "core/board_document.h"

// Saving the board to a path so that a failure never costs the old file: the
// board file is written into a new file beside the target, flushed to disk
// and renamed over the target only when every byte was written. On failure
// the temporary file is removed and the target is left as it was. A symbolic
// link is saved through (its target is replaced), a file this process may
// not write is not replaced, and temporaries a killed save left are removed.
namespace drelk {

enum class BoardFileWrite {
  kSave,    // the board's own file: a save that worked clears the modified flag
  kBackup,  // a copy: the modified flag is never touched
  // The backup beside the board file: a copy that also names the saved state
  // of the board file it grew from (backup_origin.h).
  kAutoBackup,
};

// true when path now holds the board as a version 3.0 board file. false when
// path may not be written or the temporary file could not be made, written,
// flushed or renamed: the old file at path and the board's modified flag are
// unchanged.
bool SaveBoardFile(BoardDocument& board, const std::string& path,
                   BoardFileWrite kind = BoardFileWrite::kSave);

// Whether the board file keeps every element and scan of the board where it
// is; a board that holds one beyond (read from an old file) is never saved.
bool BoardFileKeepsEverything(const BoardDocument& board);

// What is said when SaveBoardFile of board to path just failed: why, when the
// board holds something the file cannot keep, else the system's reason when
// one is known (a full disk, no permission, a read-only file system); and
// that the old file at path is unchanged.
std::string BoardSaveFailedText(const BoardDocument& board, const std::string& path);

}  // namespace drelk
