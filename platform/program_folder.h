#pragma once

#include <string>
#include <string_view>

namespace drelk {

// The folder of the program's own files: $DRELK_HOME when set and non-empty,
// else $XDG_DATA_HOME/drelk, else $HOME/.local/share/drelk. Created with its
// parents when missing; no trailing slash.
std::string ProgramFolder();
// ProgramFolder() + "/" + relative.
std::string ProgramFilePath(std::string_view relative);

}  // namespace drelk
