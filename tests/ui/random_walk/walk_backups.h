#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace drelk::testing_support {

// What the walk knows of the backups its own firings of the backup timer
// left, from what it did: never from the program's rule.
struct WalkBackups {
  struct Backup {
    // What the backup may hold: the walk's print of the board at the timer
    // write, or at an earlier one where the walk cannot tell whether this
    // one wrote (the board touched, its print as its file's).
    std::vector<std::string> prints;
    // The board file's bytes when it was written (none where there was no
    // file): while the file holds them, the work is in no other file.
    std::optional<std::string> fileAtWrite;
  };
  // By board file.
  std::map<std::string, Backup> byBoard;
  // The backups a 否 set aside, under the name the question said, with
  // what each may hold.
  std::map<std::string, std::vector<std::string>> kept;
};

}  // namespace drelk::testing_support
