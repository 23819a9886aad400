#pragma once

#include <string>
#include <string_view>

namespace drelk {

// Writes the whole content beside the file and renames it over the old one,
// so a failed write never leaves a half-written file behind: on false the old
// file is as it was. A link is written through (the new file replaces the
// link's target). Only when no temporary file can be made beside it at all
// (a folder we may not create files in) and inPlaceFallback is set, the file
// itself is rewritten; a temporary file that could not be written fails.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        bool inPlaceFallback = false);

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace drelk
