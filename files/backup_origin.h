#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/board_document.h"

// Which saved state of a board file a backup grew from. A backup is a board
// file; it names the state in the directory's spare bytes, which every board
// file reader passes over, so a backup still opens as the board it holds and
// a backup written before it named its state simply names none.
namespace drelk {

// A board file as saved: its size and a digest of its bytes.
struct SavedBoardState {
  std::uint64_t size = 0;
  std::uint64_t digest = 0;
  bool operator==(const SavedBoardState&) const = default;
};

SavedBoardState SavedStateOf(std::string_view bytes);

// The state of the file at path when the board was last read from or saved
// to it; none when the board's last file was another, or none at all.
std::optional<SavedBoardState> BoardFileState(const BoardDocument& board, const std::string& path);
// Notes the file at path as the board's saved state (none when it cannot be
// read).
void NoteBoardFileState(const BoardDocument& board, const std::string& path);

// Puts state into the open board file just written (in its spare directory
// bytes); false when that could not be written.
bool WriteBackupOrigin(int file, const SavedBoardState& state);
// The state a backup's bytes name; none for an older backup or any other
// board file.
std::optional<SavedBoardState> BackupOrigin(std::string_view bytes);
// The bytes with the state they name taken out: what the board file holds
// when it holds the same board.
std::string WithoutBackupOrigin(std::string bytes);
// The bytes of a board file of version 3.0 naming state as a backup does;
// the bytes unchanged for any other.
std::string WithBackupOrigin(std::string bytes, const SavedBoardState& state);

// Whether the bytes are a whole board file of version 2.0 or 3.0: its three
// sections back to back behind the directory, ending with the file. A file
// cut or stretched by a crash is not; a version 1.0 file, which has no
// directory, counts as whole.
bool IsWholeBoardFile(std::string_view bytes);

}  // namespace drelk
