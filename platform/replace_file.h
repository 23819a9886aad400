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
// is rewritten in place. That is for text files read line by line that take a
// line of blanks for nothing (the settings): the rewrite fills the file with
// such a line while it changes, so that a program killed at any moment leaves
// a file that says what the old text or the new one said, and a rewrite that
// fails puts the old text back, so it never cuts the file.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        bool inPlaceFallback = false);

// For tests: the next rewrite in place stops for good after `steps` of its
// changes to the file, leaving the file as a program killed there would
// (the write reports false); 0 lets every rewrite finish.
void StopNextInPlaceRewriteAfter(int steps);

// The whole file; false when it cannot be opened or read, or is no plain
// file (a folder, device or pipe, also behind a link): those are never read.
bool ReadWholeFile(const std::string& path, std::string& content);

// True when something stands at path (a link is followed) that is no plain
// file: a folder, device or pipe.
bool IsOtherThanAFile(const std::string& path);

// True when a plain file stands at path (a link is followed) that cannot be
// opened for reading (its permissions refuse this user), or when what stands
// there cannot be told because a folder on the way refuses it: something
// may be there that a write would replace unread.
bool IsUnreadableFile(const std::string& path);

}  // namespace drelk
