#pragma once

#include <string>
#include <string_view>

namespace drelk {

// Writes the whole content beside the file, syncs it and renames it over the
// old one, so a failed write never leaves a half-written file behind: on
// false the old file is as it was. A link is written through (the new file
// replaces the link's target). Temporaries a killed write left beside the
// file are removed first. Only when inPlaceFallback is set and the folder
// refuses new files while the file itself may be read and written, the file
// is rewritten in place; that rewrite first takes the room for the new text
// and puts the old text back when it fails, so it never cuts the file.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        bool inPlaceFallback = false);

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace drelk
